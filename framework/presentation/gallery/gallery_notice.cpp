/*
 * Counts taps and drags on a pad and shows a hint while the pad is pressed. OnAwake subscribes to
 * the pad's events, whose handlers either raise a counter and rewrite the label or toggle the
 * hint. The offer is set up in OnEnable instead, so it restarts at each opening while the counters
 * carry on.
 */
#include "framework/presentation/gallery/gallery_notice.h"

#include "engine/core/text_format.h"
#include "engine/ui/text.h"
#include "framework/presentation/ui/ui_group.h"
#include "framework/presentation/ui/ui_text_base.h"
#include "framework/presentation/ui/ui_touch_detector.h"

namespace ostrel {

VANTER_TYPE(ostrel::GalleryNotice, "Ostrel.GalleryNotice", engine::Behaviour);

void GalleryNotice::Describe(engine::Fields<GalleryNotice>& fields) {
  fields.Add("_pad", &GalleryNotice::_pad)
      .Add("_counts", &GalleryNotice::_counts)
      .Add("_hint", &GalleryNotice::_hint)
      .Add("_offer", &GalleryNotice::_offer)
      .Add("_offerSeconds", &GalleryNotice::_offerSeconds);
}

void GalleryNotice::OnAwake() {
  if (_pad) {
    _pad->eventPointerClick.Add(this, &GalleryNotice::OnTap);
    _pad->eventPointerDown.Add(this, &GalleryNotice::OnDown);
    _pad->eventPointerUp.Add(this, &GalleryNotice::OnUp);
    _pad->eventEndDrag.Add(this, &GalleryNotice::OnDragEnd);
  }
  // Writes the zero counts at once, so the label does not show its initial text until the first
  // tap.
  ShowCounts();
}

void GalleryNotice::OnEnable() {
  if (_offer) _offer->Construct(_offerSeconds);
}

void GalleryNotice::OnTap(engine::PointerEventData&) {
  ++_taps;
  ShowCounts();
}

void GalleryNotice::OnDown(engine::PointerEventData&) {
  if (_hint) _hint->Show();
}

void GalleryNotice::OnUp(engine::PointerEventData&) {
  if (_hint) _hint->Hide();
}

void GalleryNotice::OnDragEnd(engine::PointerEventData&) {
  ++_drags;
  ShowCounts();
}

void GalleryNotice::ShowCounts() {
  if (_counts) _counts->SetText(engine::TextFormat::Format("TAPS {0}   DRAGS {1}", _taps, _drags));
}

}  // namespace ostrel
