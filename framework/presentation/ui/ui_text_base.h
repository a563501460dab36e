#pragma once
// Bases of text components: the text widget on the same object, fetched when missing; a ticking variant over
// the callback hub; countdown texts that format the time left every frame; and the base of floating texts, which
// also finds its canvas group (its own, else the nearest above). Two empty markers complete the family.

#include <string>

#include "engine/object/event.h"
#include "framework/core/mono_cached.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace ostrel {

class UITextBase : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<UITextBase>& fields);
  engine::Text* text();

 protected:
  void OnAwake() override { OnCreated(); }
  virtual void OnCreated() { text(); }

 private:
  engine::Ref<engine::Text> _text;
};

class UITextBaseMono : public MonoBase {
 public:
  static void Describe(engine::Fields<UITextBaseMono>& fields);
  engine::Text* text();

 protected:
  void OnAwake() override { OnCreated(); }
  virtual void OnCreated() { text(); }

 private:
  engine::Ref<engine::Text> _text;
};

/// Counts down in real or game time and shows what is left; at zero it hides its text and raises EventTimeUp.
class UI_Text_TimeCountdown : public UITextBaseMono {
 public:
  static void Describe(engine::Fields<UI_Text_TimeCountdown>& fields);

  void Construct(float timeLeft);
  void SetEnabled(bool isEnabled);
  float TimeRemain() const { return _timeRemain; }
  engine::Event<> EventTimeUp;

 protected:
  void Tick() override;
  virtual void UpdateTimeDisplay(float timeToDisplay) {}

 private:
  bool _unscaledTime = true;
  float _timeRemain = 0;  ///< Seconds.
};

/// "00:01:00": hours, minutes and seconds, one second added unless exactly zero.
class UI_Text_TimeCountdownHMS : public UI_Text_TimeCountdown {
 public:
  static constexpr const char* kDefaultFormat = "{0:00}:{1:00}:{2:00}";
  static void Describe(engine::Fields<UI_Text_TimeCountdownHMS>& fields);
  static std::string FormatTime(float t, const std::string& format);

 protected:
  void UpdateTimeDisplay(float timeToDisplay) override;

 private:
  std::string _textFormat;
};

/// "62:05": whole minutes and seconds, rounded up to the second.
class UI_Text_TimeCountdownMS : public UI_Text_TimeCountdown {
 public:
  static constexpr const char* kDefaultFormat = "{0:00}:{1:00}";
  static void Describe(engine::Fields<UI_Text_TimeCountdownMS>& fields);
  static std::string FormatTime(float t, const std::string& format);

 protected:
  void UpdateTimeDisplay(float timeToDisplay) override;

 private:
  std::string _textFormat;
};

class UI_TextBase_Floating : public MonoUICached {
 public:
  static void Describe(engine::Fields<UI_TextBase_Floating>& fields);
  /// The text on the object, else the first in its active children.
  engine::Text* text();
  /// The canvas group on the object, else the nearest above it.
  virtual engine::CanvasGroup* CanvasGroup();
  /// Seconds a floating text stays; set by the subclasses.
  virtual float liveTime() const { return 0; }

 protected:
  void OnAwake() override { OnCreated(); }
  virtual void OnCreated() { text(); }

 private:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
};

class SpriteSizeChecker : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SpriteSizeChecker>& fields) {}
};

class SpriteRendererFitSize : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SpriteRendererFitSize>& fields) {}
};

}  // namespace ostrel
