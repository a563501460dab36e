#pragma once
// Frame-by-frame animations of an interface image, an interface raw image and a world picture (an image on a
// world-space canvas). The frames play at `_fps` (frame i shows from i / fps; one run lasts count / fps
// seconds), `_loopCount` times (-1: endlessly) with `_loopType`, on game time. The sequence is built when the
// component is created; enabling restarts it from the first frame, disabling pauses it, destroying kills it.
// UIImageAnimated also tells each frame shown, its start, stop and rewind, and can play itself backwards and
// then hide its object.

#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace ostrel {

class UIImageAnimated : public MonoUICached {
 public:
  static void Describe(engine::Fields<UIImageAnimated>& fields);
  /// The animation, built when missing (none without an image or frames).
  engine::Sequence sequence();
  /// Shows the object and plays back to the first frame, then hides it again.
  void PlayReverse();

  engine::Event<> OnRewind;
  engine::Event<> OnStart;
  engine::Event<int, int> OnAnimated;  ///< 1-based number of the frame just shown, and the number of frames.
  engine::Event<> OnStop;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> _frames;  ///< Sprite paths.
  int _fps = 30;
  int _loopCount = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::Ref<engine::Image> _image;
  engine::Sequence _sequence;
};

class UIRawImageAnimated : public MonoUICached {
 public:
  static void Describe(engine::Fields<UIRawImageAnimated>& fields);
  engine::Sequence sequence();

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> _frames;  ///< Texture paths.
  int _fps = 30;
  int _loopCount = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::Ref<engine::RawImage> _rawImage;
  engine::Sequence _sequence;
};

class SpriteRendererAnimated : public MonoCached {
 public:
  static void Describe(engine::Fields<SpriteRendererAnimated>& fields);
  engine::Sequence sequence();

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<std::string> _frames;  ///< Sprite paths.
  int _fps = 30;
  int _loopCount = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
  engine::Ref<engine::Image> _spriteRenderer;  ///< The picture in the world.
  engine::Sequence _sequence;
};

}  // namespace ostrel
