#pragma once
// The advertisement-mediation client: loads, readiness and shows of five formats by unit id, with its events
// reported on the main thread through one listener. LocalAdsMediation is the local implementation (house
// advertisements drawn with the interface kit); it lets tests inject load and display failures.

#include <functional>
#include <string>

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner, MRec, AppOpen };

/// Where a medium rectangle stands on the screen.
enum class AdViewPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8
};

struct AdImpression {
  std::string unit;
  std::string network;
  std::string placement;
  double revenue = 0;  ///< In US dollars.
};

/// The client's events; any may be left empty.
struct AdsMediationListener {
  std::function<void(AdFormat, const std::string& unit)> loaded;
  std::function<void(AdFormat, const std::string& unit)> loadFailed;
  std::function<void(AdFormat, const std::string& unit)> displayFailed;
  std::function<void(AdFormat, const std::string& unit)> displayed;
  std::function<void(AdFormat, const std::string& unit)> hidden;
  std::function<void(const std::string& unit)> rewardReceived;
  std::function<void(AdFormat, const AdImpression&)> revenuePaid;
};

class IAdsMediationClient {
 public:
  virtual ~IAdsMediationClient() = default;
  virtual void SetListener(AdsMediationListener listener) = 0;
  /// Starts the client; `onInitialized` is called once it can load.
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  /// Shows a loaded full-screen advertisement (interstitial, rewarded, app-open).
  virtual void Show(AdFormat format, const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void ShowMRec(const std::string& unit, AdViewPosition position) = 0;
  virtual void HideMRec(const std::string& unit) = 0;
};

}  // namespace engine
