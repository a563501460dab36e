#include "engine/services/local_ads_mediation.h"

#include <cmath>

#include "engine/object/object.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

/// Counts a full-screen house advertisement down in real time and closes it at zero.
class HouseAdView : public Behaviour {
 public:
  static void Describe(Fields<HouseAdView>&) {}
  std::weak_ptr<bool> alive;
  LocalAdsMediation* mediation = nullptr;
  Text* countdown = nullptr;
  float remaining = 0;

 protected:
  void OnUpdate() override {
    if (alive.expired()) return;
    remaining -= Engine().GetTime().unscaledDeltaTime;
    if (remaining <= 0) {
      mediation->Finish(true);
      return;
    }
    if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
  }
};

VANTER_TYPE(engine::HouseAdView, "Engine.HouseAdView", engine::Behaviour);

namespace {
// The kit's palette: a deep night backdrop, a warm cream card, the gold of the coin button.
constexpr Color kBackdrop{0.05f, 0.07f, 0.16f, 0.94f};
constexpr Color kCard{1.0f, 0.96f, 0.86f, 1};
constexpr Color kAccent{1.0f, 0.74f, 0.16f, 1};
constexpr Color kInk{0.20f, 0.14f, 0.10f, 1};
constexpr float kBannerHeight = 36;  // reference pixels: slim, under the bottom controls' tap areas
constexpr glm::vec2 kMRecSize{300, 250};
constexpr int kFullScreenOrder = 30000;
constexpr int kBannerOrder = 29000;

SceneObject& Child(SceneObject& parent, std::string_view name) {
  SceneObject& o = parent.GetScene()->CreateObject(name, &TypeRegistry::Of<RectTransform>());
  o.SetParent(&parent, false);
  return o;
}

RectTransform& Rect(SceneObject& o) {
  return *o.GetComponent<RectTransform>();
}

void Stretch(SceneObject& o) {
  Rect(o).SetAnchors({0, 0}, {1, 1});
  Rect(o).SetOffsetMin({0, 0});
  Rect(o).SetOffsetMax({0, 0});
}

// The kit's own shapes: the rounded panel (nine-sliced) and the round button.
constexpr const char* kPanelSprite = "sprites/panel.svg";
constexpr const char* kRoundSprite = "sprites/button_round.svg";
constexpr const char* kCloseIcon = "sprites/icon_close.svg";

Image& Panel(SceneObject& o, const Color& color, bool takesTaps, const char* sprite = nullptr) {
  Image& image = o.AddComponent<Image>();
  if (sprite) {
    image.SetSprite(sprite);
    if (sprite == kPanelSprite) image.SetImageType(ImageType::Sliced);
  }
  image.SetColor(color);
  image.SetRaycastTarget(takesTaps);
  return image;
}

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
  if (showing) Finish(false);
  if (banner) Engine().Destroy(banner.Get());
  if (mrec) Engine().Destroy(mrec.Get());
}

void LocalAdsMediation::Initialize(std::function<void()> onInitialized) {
  if (onInitialized) onInitialized();
}

void LocalAdsMediation::Load(AdFormat format, const std::string& unit) {
  if (int& failures = loadFailures[format]; failures > 0) {
    --failures;
    ready.erase({format, unit});
    if (listener.loadFailed) listener.loadFailed(format, unit);
    return;
  }
  ready.insert({format, unit});
  if (listener.loaded) listener.loaded(format, unit);
}

bool LocalAdsMediation::IsReady(AdFormat format, const std::string& unit) const {
  return !unit.empty() && ready.contains({format, unit});
}

SceneObject* LocalAdsMediation::BuildOverlay(const std::string& name, int sortOrder) {
  if (!Runtime::Exists()) return nullptr;
  SceneObject& root = Engine().PersistentScene().CreateObject(name, &TypeRegistry::Of<RectTransform>());
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.SetSortOrder(sortOrder);
  return &root;
}

void LocalAdsMediation::Show(AdFormat format, const std::string& unit) {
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
  ready.erase({format, unit});
  showing = root;
  showingFormat = format;
  showingUnit = unit;
  Time& time = Engine().GetTime();
  savedTimeScale = time.timeScale;
  time.timeScale = 0;

  SceneObject& backdrop = Child(*root, "Backdrop");
  Stretch(backdrop);
  Panel(backdrop, kBackdrop, true);  // swallows every tap meant for the game beneath
  SceneObject& card = Child(*root, "Card");
  Rect(card).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  Rect(card).SetSizeDelta({560, 360});
  Panel(card, kCard, false, kPanelSprite);
  Label(card, "Title", Title(format), 34, {0, 60}, {520, 120}).SetWrap(true);
  float seconds = format == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
  Text& countdown = Label(card, "Countdown", std::to_string(static_cast<int>(seconds)), 56, {0, -80}, {200, 80});
  countdown.SetColor(kAccent);

  SceneObject& close = Child(*root, "HouseAdClose");
  Rect(close).SetAnchors({1, 1}, {1, 1});
  Rect(close).SetPivot({1, 1});
  Rect(close).SetAnchoredPosition({-24, -24});
  Rect(close).SetSizeDelta({72, 72});
  Panel(close, kAccent, true, kRoundSprite);
  close.AddComponent<Button>().onClick.AddListener([weak = std::weak_ptr<bool>(alive), this] {
    if (!weak.expired()) CloseShowing(false);
  });
  SceneObject& icon = Child(close, "Icon");
  Stretch(icon);
  Rect(icon).SetOffsetMin({14, 14});
  Rect(icon).SetOffsetMax({-14, -14});
  Panel(icon, kInk, false, kCloseIcon);

  HouseAdView& view = root->AddComponent<HouseAdView>();
  view.alive = alive;
  view.mediation = this;
  view.countdown = &countdown;
  view.remaining = seconds;

  if (listener.displayed) listener.displayed(format, unit);
  if (listener.revenuePaid)
    listener.revenuePaid(format, {unit, kNetwork, format == AdFormat::Rewarded ? "Rewarded" : "Interstitial", 0});
}

void LocalAdsMediation::CloseShowing(bool watchedOut) {
  if (showing) Finish(watchedOut);
}

void LocalAdsMediation::Finish(bool watchedOut) {
  SceneObject* root = showing.Get();
  showing = nullptr;
  if (!root) return;
  Engine().GetTime().timeScale = savedTimeScale;
  Engine().Destroy(root);
  AdFormat format = showingFormat;
  std::string unit = showingUnit;
  if (watchedOut && format == AdFormat::Rewarded && listener.rewardReceived) listener.rewardReceived(unit);
  if (listener.hidden) listener.hidden(format, unit);
}

void LocalAdsMediation::ShowBanner(const std::string& unit) {
  if (banner || unit.empty()) return;
  banner = BuildOverlay("HouseBanner", kBannerOrder);
  if (!banner) return;
  SceneObject& strip = Child(*banner, "Strip");
  Rect(strip).SetAnchors({0, 0}, {1, 0});
  Rect(strip).SetPivot({0.5f, 0});
  Rect(strip).SetSizeDelta({0, kBannerHeight});
  Panel(strip, kBackdrop, false);
  Label(strip, "Text", "Vanter Heights: climb higher with wings!", 20, {0, 0}, {900, kBannerHeight}).SetColor(kCard);
}

void LocalAdsMediation::HideBanner(const std::string&) {
  if (banner && Runtime::Exists()) Engine().Destroy(banner.Get());
  banner = nullptr;
}

void LocalAdsMediation::ShowMRec(const std::string& unit, AdViewPosition position) {
  HideMRec(unit);
  if (unit.empty()) return;
  mrec = BuildOverlay("HouseMRec", kBannerOrder);
  if (!mrec) return;
  int index = static_cast<int>(position);
  // Rows top, centre, bottom and columns left, centre, right, in the order of AdViewPosition.
  static constexpr glm::vec2 kAnchors[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0.5f, 0.5f}, {0, 0.5f},
                                           {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
  glm::vec2 anchor = kAnchors[index >= 0 && index < 9 ? index : 3];
  SceneObject& card = Child(*mrec, "Card");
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
