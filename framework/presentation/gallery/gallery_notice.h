#pragma once
// The framework gallery's notice card: a pad that counts taps and drags (a tap that ends a drag is not a tap), a
// hint bubble that fades in while a finger holds the pad and out when it lets go, and an offer countdown in hours,
// minutes and seconds that starts again each time the notice opens.

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Text;
}

namespace ostrel {

class UIGroup;
class UITouchDetector;
class UI_Text_TimeCountdownHMS;

class GalleryNotice : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<GalleryNotice>& fields);

  int Taps() const { return _taps; }
  int Drags() const { return _drags; }

 protected:
  void OnAwake() override;
  void OnEnable() override;

 private:
  void OnTap(engine::PointerEventData&);
  void OnDown(engine::PointerEventData&);
  void OnUp(engine::PointerEventData&);
  void OnDragEnd(engine::PointerEventData&);
  void ShowCounts();

  engine::Ref<UITouchDetector> _pad;
  engine::Ref<engine::Text> _counts;
  engine::Ref<UIGroup> _hint;
  engine::Ref<UI_Text_TimeCountdownHMS> _offer;
  float _offerSeconds = 3600;
  int _taps = 0;
  int _drags = 0;
};

}  // namespace ostrel
