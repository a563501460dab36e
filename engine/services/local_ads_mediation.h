#pragma once
// Local mediation: our own house advertisements. A full-screen show (interstitial, rewarded, app-open) covers
// the screen for a few seconds of real time with a countdown, at whose end it closes by itself, and a close
// button; a rewarded show grants its reward only when watched out. Game time stands still meanwhile (the
// time scale is 0 and restored on close). The banner is a slim strip along the bottom edge that takes no
// taps, so it never covers a control; the medium rectangle is a 300 x 250 card at its position. Loads succeed
// at once unless a test has injected failures.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/object/object.h"
#include "engine/services/ads_mediation_client.h"

namespace engine {

class SceneObject;

class LocalAdsMediation : public IAdsMediationClient {
 public:
  static constexpr float kInterstitialSeconds = 3;  ///< Real seconds an interstitial or app-open stays up.
  static constexpr float kRewardedSeconds = 5;      ///< Real seconds a rewarded advertisement must be watched.
  static constexpr const char* kNetwork = "House";

  ~LocalAdsMediation() override;
  void SetListener(AdsMediationListener value) override { listener = std::move(value); }
  void Initialize(std::function<void()> onInitialized) override;
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;
  void ShowMRec(const std::string& unit, AdViewPosition position) override;
  void HideMRec(const std::string& unit) override;

  /// The next `count` loads of `format` fail.
  void InjectLoadFailures(AdFormat format, int count) { loadFailures[format] += count; }
  /// The next `count` shows of `format` fail to display.
  void InjectDisplayFailures(AdFormat format, int count) { displayFailures[format] += count; }
  bool IsShowing() const { return showing != nullptr; }
  /// Ends the running full-screen show as the close button does (true: as if watched out).
  void CloseShowing(bool watchedOut);

 private:
  friend class HouseAdView;
  void Finish(bool watchedOut);
  SceneObject* BuildOverlay(const std::string& name, int sortOrder);
  AdsMediationListener listener;
  std::map<AdFormat, int> loadFailures;
  std::map<AdFormat, int> displayFailures;
  std::set<std::pair<AdFormat, std::string>> ready;
  Ref<SceneObject> showing;  ///< The running full-screen show's overlay, owned by the persistent scene.
  AdFormat showingFormat = AdFormat::Interstitial;
  std::string showingUnit;
  float savedTimeScale = 1;
  // Weak: the engine may already have freed the overlays when the service is let go at shutdown.
  Ref<SceneObject> banner;
  Ref<SceneObject> mrec;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace engine
