#pragma once
// Whether the device reaches the internet: one plain GET of the probe address through the engine's HTTP client,
// counted as online exactly when a 2xx answer arrives whole within RequestTimeOut seconds. A failed probe is
// never an error and logs nothing. The checks that take the view open the configured no-connection view
// (CFactory::InternetChecking) when offline and close it when online.
//
// The probe address is a setting (SetProbeAddress, the command line's --probe-url); the shipped default is
// empty, which counts as online without a request, so a build without an address never covers the game.
// Everything is class-wide and resets with the engine; the host component only anchors the periodic check's
// lifetime: destroying it ends that check without touching the view. Main thread only.

#include <string>

#include "engine/tasks/task.h"
#include "framework/core/mono_cached.h"

namespace ostrel {

class View;

class InternetHelper : public MonoCached {
 public:
  static void Describe(engine::Fields<InternetHelper>& fields) {}

  static constexpr int RequestTimeOut = 5;         ///< Seconds: each request's time-out and the retry window.
  static constexpr float MinCheckInterval = 5.0f;  ///< Game seconds between two starts of the periodic check.
  static constexpr const char* kDefaultProbeAddress = "";

  /// One probe; yields its outcome. Never touches a view.
  static engine::Task<bool> CheckInternetWithoutView();
  /// One probe, then closes the no-connection view when online or opens it when offline and not showing.
  /// A failure of the view's push reaches the caller.
  static engine::Task<bool> CheckInternetWithView();
  /// Starts the periodic check unless one runs or one started less than MinCheckInterval game seconds ago;
  /// returns at once.
  static void CheckInternetAvailable();

  /// The outcome of the latest probe; false from the start of every probe until it succeeds.
  static bool IsInternetAvailable();
  static void IsInternetAvailable(bool value);
  /// The no-connection view pushed last (none when that push yielded nothing); reads as none once destroyed.
  static engine::Ref<View>& InternetView();

  /// The address every check probes ("http://" or "https://"); empty counts as online without a request.
  static void SetProbeAddress(std::string address);
  static const std::string& ProbeAddress();

 private:
  static InternetHelper* EnsureInstanceExists();
  engine::Task<> HandleCheckInternetConnection(engine::CancellationToken token);
  /// One GET of the probe address; true on success. Cancellation of `token` throws OperationCanceled.
  static engine::Task<bool> Request(engine::CancellationToken token);
  static engine::Task<> Probe();
  /// Closes or opens the view for the current outcome. With `host` set, a push in flight is abandoned once
  /// the host is gone or `token` is cancelled.
  static engine::Task<> HandleView(engine::Ref<InternetHelper> host, engine::CancellationToken token);
};

}  // namespace ostrel
