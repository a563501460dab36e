/*
 * Draws house advertisements as canvases in the persistent scene and reports their course to the
 * listener. Load marks a format and unit as ready; Show uses that mark up, stops game time, builds
 * the overlay and attaches a HouseAdView to it. The view's countdown and the close button both end
 * in Finish, which restores time, removes the overlay and reports the outcome. The banner and the
 * medium rectangle are separate overlays that need no Load and send no reports. Listener calls run
 * inside the method that causes them.
 */
#include "engine/services/local_ads_mediation.h"

#include <cmath>

#include "engine/object/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

/// Counts a full-screen house advertisement down in real time and closes it at zero.
class HouseAdView : public Behaviour {
 public:
  static void Describe(Fields<HouseAdView>&) {}
  // The mediation holds the only shared_ptr to this token, so it expires with the mediation, and
  // the raw pointer below must not be followed after that.
  std::weak_ptr<bool> alive;
  LocalAdsMediation* mediation = nullptr;
  Text* countdown = nullptr;
  float remaining = 0;

 protected:
  void OnUpdate() override {
    if (alive.expired()) return;
    // Show sets the time scale to 0, so the countdown has to run on unscaled time or it would
    // never end.
    remaining -= Engine().GetTime().unscaledDeltaTime;
    if (remaining <= 0) {
      mediation->Finish(true);
      // Finish has passed this view's own overlay to Destroy, so the countdown text is left alone
      // from here on.
      return;
    }
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; a 0 is never written because the
    // show ends first.
    if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
  }
};

VANTER_TYPE(engine::HouseAdView, "Engine.HouseAdView", engine::Behaviour);

namespace {
// The kit's palette: a deep night backdrop, a warm cream card, the gold of the coin button; the full-screen
// advertisement uses the popups' blue panel, outlined white text and the red close button.
constexpr Color kBackdrop{0.05f, 0.07f, 0.16f, 0.94f};
constexpr Color kCard{1.0f, 0.96f, 0.86f, 1};
constexpr Color kAccent{1.0f, 0.74f, 0.16f, 1};
constexpr Color kInk{0.20f, 0.14f, 0.10f, 1};
constexpr Color kPanelBlue{0.455f, 0.722f, 1.0f, 1};
constexpr Color kPictureBack{0.84f, 0.91f, 1.0f, 1};
constexpr Color kOutline{0.12f, 0.20f, 0.45f, 1};
constexpr Color kCloseRed{0.95f, 0.25f, 0.25f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kTextOutline = 3;
constexpr glm::vec2 kAdCardSize{640, 440};
constexpr float kBannerHeight = 36;  // reference pixels: slim, under the bottom controls' tap areas
constexpr glm::vec2 kMRecSize{300, 250};
constexpr glm::vec2 kReferenceResolution{1280, 720};
constexpr int kFullScreenOrder = 30000;
// Ranks below kFullScreenOrder, which keeps the banner and the medium rectangle under a running
// show.
constexpr int kBannerOrder = 29000;

SceneObject& Child(SceneObject& parent, std::string_view name) {
  SceneObject& o = parent.GetScene()->CreateObject(name, &TypeRegistry::Of<RectTransform>());
  o.SetParent(&parent, false);
  return o;
}

// The object must have been created with a RectTransform, as Child and BuildOverlay do; the
// component is dereferenced unchecked.
RectTransform& Rect(SceneObject& o) {
  return *o.GetComponent<RectTransform>();
}

// Anchors on the parent's opposite corners with zero offsets make the object fill its parent.
// Callers that want a margin set the offsets again afterwards.
void Stretch(SceneObject& o) {
  Rect(o).SetAnchors({0, 0}, {1, 1});
  Rect(o).SetOffsetMin({0, 0});
  Rect(o).SetOffsetMax({0, 0});
}

// The kit's own shapes: the rounded panel (nine-sliced) and the round button.
constexpr const char* kPanelSprite = "sprites/panel.svg";
constexpr const char* kRoundSprite = "sprites/button_round.svg";
constexpr const char* kCloseIcon = "sprites/icon_close.svg";
constexpr const char* kPictureSprite = "sprites/worlds/meadow.svg";

Image& Panel(SceneObject& o, const Color& color, bool takesTaps, const char* sprite = nullptr) {
  Image& image = o.AddComponent<Image>();
  if (sprite) {
    image.SetSprite(sprite);
    // This compares addresses, not text: pass the kPanelSprite constant itself to get the
    // nine-sliced panel.
    if (sprite == kPanelSprite) image.SetImageType(ImageType::Sliced);
  }
  image.SetColor(color);
  image.SetRaycastTarget(takesTaps);
  return image;
}

// `at` is measured from the parent's centre. The label starts in kInk and lets taps through;
// callers recolour the returned text where the background needs it.
Text& Label(SceneObject& parent, std::string_view name, std::string_view text, float size, glm::vec2 at,
            glm::vec2 box) {
  SceneObject& o = Child(parent, name);
  Rect(o).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(o).SetAnchoredPosition(at);
  Rect(o).SetSizeDelta(box);
  Text& label = o.AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(kInk);
  label.SetAlignment(TextAnchor::MiddleCenter);
  label.SetRaycastTarget(false);
  return label;
}

const char* Title(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Watch to the end for your reward!";
    case AdFormat::AppOpen:
      return "Welcome back to Vanter Heights!";
    default:
      return "Try Vanter Heights' sky pets!";
  }
}
}  // namespace

LocalAdsMediation::~LocalAdsMediation() {
  *alive = false;
  if (!Runtime::Exists()) return;
  // Ending a running show here restores the time scale and still calls the listener's hidden,
  // without a reward, so whatever the listener refers to must outlive this object.
  if (showing) Finish(false);
  if (banner) Engine().Destroy(banner.Get());
  if (mrec) Engine().Destroy(mrec.Get());
}

void LocalAdsMediation::Initialize(std::function<void()> onInitialized) {
  // There is nothing to start up, so the callback runs before Initialize returns.
  if (onInitialized) onInitialized();
}

void LocalAdsMediation::Load(AdFormat format, const std::string& unit) {
  if (int& failures = loadFailures[format]; failures > 0) {
    --failures;
    // An injected failure also withdraws the readiness left by an earlier load of the same pair.
    ready.erase({format, unit});
    if (listener.loadFailed) listener.loadFailed(format, unit);
    return;
  }
  // `ready` is a set, so loading the same pair twice still allows just one show.
  ready.insert({format, unit});
  if (listener.loaded) listener.loaded(format, unit);
}

// Load accepts an empty unit, but it never counts as ready and so cannot be shown.
bool LocalAdsMediation::IsReady(AdFormat format, const std::string& unit) const {
  return !unit.empty() && ready.contains({format, unit});
}

// Returns null without a runtime; callers must check before adding children.
SceneObject* LocalAdsMediation::BuildOverlay(const std::string& name, int sortOrder) {
  if (!Runtime::Exists()) return nullptr;
  SceneObject& root = Engine().PersistentScene().CreateObject(name, &TypeRegistry::Of<RectTransform>());
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetSortOrder(sortOrder);
  // Laid out in the game's reference pixels, like its own popups, so the card keeps its size against them on
  // any window and fits whole from 4:3 to 21:9.
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.SetMode(CanvasScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(kReferenceResolution);
  scaler.SetMatchMode(ScreenMatchMode::Expand);
  return &root;
}

void LocalAdsMediation::Show(AdFormat format, const std::string& unit) {
  // A refused show leaves the pair ready. With one injected failure, the first Show of a loaded
  // unit reports displayFailed and the next one displays it without another Load.
  if (int& failures = displayFailures[format]; failures > 0 || showing || !IsReady(format, unit)) {
    if (failures > 0) --failures;
    if (listener.displayFailed) listener.displayFailed(format, unit);
    return;
  }
  SceneObject* root = BuildOverlay("HouseAd", kFullScreenOrder);
  if (!root) {
    if (listener.displayFailed) listener.displayFailed(format, unit);
    return;
  }
  // Used up only once the overlay exists, so a Show without a runtime does not cost the loaded
  // advertisement.
  ready.erase({format, unit});
  showing = root;
  showingFormat = format;
  showingUnit = unit;
  Time& time = Engine().GetTime();
  // The check on `showing` above protects this value: a second show on top of the first would save
  // the 0 set below, and the game would stay frozen after closing.
  savedTimeScale = time.timeScale;
  time.timeScale = 0;

  SceneObject& backdrop = Child(*root, "Backdrop");
  Stretch(backdrop);
  Panel(backdrop, kBackdrop, true);  // swallows every tap meant for the game beneath
  // The card: the game's name, a picture of the meadow's tower, the message and the seconds left on a gold coin.
  SceneObject& card = Child(*root, "Card");
  Rect(card).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(card).SetSizeDelta(kAdCardSize);
  Panel(card, kPanelBlue, false, kPanelSprite);
  Text& name = Label(card, "Name", "VANTER HEIGHTS", 48, {0, 174}, {560, 64});
  name.SetColor(kWhite);
  name.SetOutline(kOutline, kTextOutline + 1);
  SceneObject& frame = Child(card, "Picture");
  Rect(frame).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(frame).SetAnchoredPosition({0, 48});
  Rect(frame).SetSizeDelta({256, 176});
  Panel(frame, kPictureBack, false, kPanelSprite);
  SceneObject& picture = Child(frame, "Image");
  Stretch(picture);
  // A 10 pixel margin on each side leaves 236 x 156 of the 256 x 176 frame for the picture.
  Rect(picture).SetOffsetMin({10, 10});
  Rect(picture).SetOffsetMax({-10, -10});
  Panel(picture, kWhite, false, kPictureSprite).SetPreserveAspect(true);
  Text& title = Label(card, "Title", Title(format), 32, {0, -76}, {580, 80});
  title.SetWrap(true);
  title.SetColor(kWhite);
  title.SetOutline(kOutline, kTextOutline);
  // An app-open show shares the interstitial's length.
  float seconds = format == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  SceneObject& coin = Child(card, "Timer");
  Rect(coin).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(coin).SetAnchoredPosition({0, -158});
  Rect(coin).SetSizeDelta({84, 84});
  Panel(coin, kAccent, false, kRoundSprite);
  // Shows the full length until the view's first update takes over the text.
  Text& countdown = Label(coin, "Countdown", std::to_string(static_cast<int>(seconds)), 48, {0, 2}, {84, 84});
  countdown.SetColor(kWhite);
  countdown.SetOutline(kInk, kTextOutline);

  // A child of the root rather than the card, so it sits in the screen's corner. With anchor and
  // pivot both at the top right, the negative position moves it 24 pixels inwards.
  SceneObject& close = Child(*root, "HouseAdClose");
  Rect(close).SetAnchors({1, 1}, {1, 1});
  Rect(close).SetPivot({1, 1});
  Rect(close).SetAnchoredPosition({-24, -24});
  Rect(close).SetSizeDelta({90, 90});
  Panel(close, kCloseRed, true, kRoundSprite);
  // The listener captures `this`, so it tests the token before using it. Closing by the button
  // passes false, which forfeits a rewarded show's reward.
  close.AddComponent<Button>().onClick.AddListener([weak = std::weak_ptr<bool>(alive), this] {
    if (!weak.expired()) CloseShowing(false);
  });
  SceneObject& icon = Child(close, "Icon");
  Stretch(icon);
  Rect(icon).SetOffsetMin({18, 18});
  Rect(icon).SetOffsetMax({-18, -18});
  Panel(icon, kWhite, false, kCloseIcon);

  HouseAdView& view = root->AddComponent<HouseAdView>();
  view.alive = alive;
  view.mediation = this;
  view.countdown = &countdown;
  view.remaining = seconds;

  // Reported last, when the overlay, the saved time scale and the view are all in place, so a
  // listener that asks IsShowing gets true.
  if (listener.displayed) listener.displayed(format, unit);
  if (listener.revenuePaid)
    listener.revenuePaid(format, {unit, kNetwork, format == AdFormat::Rewarded ? "Rewarded" : "Interstitial", 0});
}

void LocalAdsMediation::CloseShowing(bool watchedOut) {
  if (showing) Finish(watchedOut);
}

void LocalAdsMediation::Finish(bool watchedOut) {
  SceneObject* root = showing.Get();
  // Cleared before any listener runs: a listener may start the next show at once, and a repeated
  // Finish finds nothing and returns.
  showing = nullptr;
  if (!root) return;
  // Restored before the listeners too, so a show started from one of them saves the game's own
  // scale and not 0.
  Engine().GetTime().timeScale = savedTimeScale;
  Engine().Destroy(root);
  // Copied because a show started from rewardReceived overwrites both fields, while hidden must
  // still name the show that ended.
  AdFormat format = showingFormat;
  std::string unit = showingUnit;
  // The reward comes before hidden, so a listener already knows the outcome when it hears of the
  // closing.
  if (watchedOut && format == AdFormat::Rewarded && listener.rewardReceived) listener.rewardReceived(unit);
  if (listener.hidden) listener.hidden(format, unit);
}

void LocalAdsMediation::ShowBanner(const std::string& unit) {
  // A banner that is already up stays as it is, even when another unit is asked for.
  if (banner || unit.empty()) return;
  banner = BuildOverlay("HouseBanner", kBannerOrder);
  if (!banner) return;
  SceneObject& strip = Child(*banner, "Strip");
  // Anchored along the whole bottom edge, so the width of 0 below means exactly the parent's
  // width; the pivot at the bottom makes the height grow upwards.
  Rect(strip).SetAnchors({0, 0}, {1, 0});
  Rect(strip).SetPivot({0.5f, 0});
  Rect(strip).SetSizeDelta({0, kBannerHeight});
  Panel(strip, kBackdrop, false);
  Label(strip, "Text", "Vanter Heights: climb higher with wings!", 20, {0, 0}, {900, kBannerHeight}).SetColor(kCard);
}

// The unit is ignored, as there is one banner at most. Clearing the reference lets the next
// ShowBanner build a new one.
void LocalAdsMediation::HideBanner(const std::string&) {
  if (banner && Runtime::Exists()) Engine().Destroy(banner.Get());
  banner = nullptr;
}

void LocalAdsMediation::ShowMRec(const std::string& unit, AdViewPosition position) {
  // Removing the old card first lets a repeated call move it to a new position; with an empty unit
  // the call only hides.
  HideMRec(unit);
  if (unit.empty()) return;
  mrec = BuildOverlay("HouseMRec", kBannerOrder);
  if (!mrec) return;
  int index = static_cast<int>(position);
  // Rows top, centre, bottom and columns left, centre, right, in the order of AdViewPosition.
  static constexpr glm::vec2 kAnchors[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0.5f, 0.5f}, {0, 0.5f},
                                           {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
  // A position outside the table falls back to entry 3, the centre.
  glm::vec2 anchor = kAnchors[index >= 0 && index < 9 ? index : 3];
  SceneObject& card = Child(*mrec, "Card");
  // Anchor and pivot share one point, which keeps the card flush with its edge: entry 7, {0.5, 0},
  // puts its bottom centre on the screen's bottom centre.
  Rect(card).SetAnchors(anchor, anchor);
  Rect(card).SetPivot(anchor);
  Rect(card).SetSizeDelta(kMRecSize);
  Panel(card, kCard, false, kPanelSprite);
  Label(card, "Text", "Hatch a sky pet today!", 26, {0, 0}, kMRecSize - glm::vec2(20));
}

void LocalAdsMediation::HideMRec(const std::string&) {
  if (mrec && Runtime::Exists()) Engine().Destroy(mrec.Get());
  mrec = nullptr;
}

}  // namespace engine
