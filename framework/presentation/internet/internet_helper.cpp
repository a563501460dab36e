/*
 * Finds out whether the internet can be reached by fetching a probe address, and opens or closes a
 * view to match. One-off checks await a single Probe, while CheckInternetAvailable starts a retry
 * loop on a host object inside a cancellation scope. Both leave their result in one shared flag,
 * which HandleView reads, so the flag must be settled before it is called. While a check is
 * running the flag reads false.
 */
#include "framework/presentation/internet/internet_helper.h"

#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "framework/core/c_factory.h"
#include "framework/core/safe_cancellation_scope.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"

namespace ostrel {

VANTER_TYPE(ostrel::InternetHelper, "Ostrel.InternetHelper", engine::Behaviour);

namespace {

constexpr double kRetrySpacing = 0.5;  // game seconds between two attempts of the periodic check

struct State {
  engine::Ref<View> internetView;
  bool isInternetAvailable = false;
  engine::Ref<InternetHelper> _instance;  // the host, made on demand
  SafeCancellationScope _scope;           // paces the periodic check
  std::string probeAddress = InternetHelper::kDefaultProbeAddress;
};
State& GetState() {
  return engine::ResettableState<State>();
}

}  // namespace

bool InternetHelper::IsInternetAvailable() {
  return GetState().isInternetAvailable;
}

void InternetHelper::IsInternetAvailable(bool value) {
  GetState().isInternetAvailable = value;
}

engine::Ref<View>& InternetHelper::InternetView() {
  return GetState().internetView;
}

void InternetHelper::SetProbeAddress(std::string address) {
  GetState().probeAddress = std::move(address);
}

const std::string& InternetHelper::ProbeAddress() {
  return GetState().probeAddress;
}

InternetHelper* InternetHelper::EnsureInstanceExists() {
  State& s = GetState();
  // A Ref to a destroyed host tests false, so a lost host is replaced here.
  if (!s._instance) {
    engine::SceneObject& object = engine::Engine().ActiveScene().CreateObject("[InternetHelper]");
    s._instance = engine::Ref<InternetHelper>(&object.AddComponent<InternetHelper>());
    // The object is created in the active scene and would otherwise go away with it at the next
    // scene load.
    engine::Engine().DontDestroyOnLoad(object);
  }
  return s._instance.Get();
}

engine::Task<bool> InternetHelper::Request(engine::CancellationToken token) {
  // Copied, because SetProbeAddress may replace the shared string while the fetch is suspended.
  const std::string address = ProbeAddress();
  // An empty address switches probing off: the result is online, and no request is sent.
  if (address.empty()) co_return true;
  engine::HttpClient* http = engine::Engine().FindModule<engine::HttpClient>();
  if (!http) co_return false;
  engine::HttpOptions options;
  options.timeoutSeconds = RequestTimeOut;
  bool ok = false;
  try {
    engine::HttpResponse response = co_await http->Fetch(address, options, token);
    ok = response.ok;
  } catch (const engine::OperationCanceled&) {
    // Passed on, so the retry loop can tell a stopped check from an unreachable address.
    throw;
  } catch (const std::exception&) {
    ok = false;  // unreachable, whatever the reason
  }
  co_return ok;
}

engine::Task<> InternetHelper::Probe() {
  // Lowered before the wait, so an earlier success is not read as the result of this check.
  IsInternetAvailable(false);
  bool ok = false;
  try {
    ok = co_await Request({});
  } catch (const std::exception&) {
    ok = false;
  }
  IsInternetAvailable(ok);
}

engine::Task<bool> InternetHelper::CheckInternetWithoutView() {
  EnsureInstanceExists();
  co_await Probe();
  co_return IsInternetAvailable();
}

engine::Task<bool> InternetHelper::CheckInternetWithView() {
  EnsureInstanceExists();
  co_await Probe();
  // Without a host, HandleView simply awaits the push and has no lifetime to watch.
  co_await HandleView({}, {});
  co_return IsInternetAvailable();
}

engine::Task<> InternetHelper::HandleView(engine::Ref<InternetHelper> host, engine::CancellationToken token) {
  View* shown = InternetView().Get();
  if (IsInternetAvailable()) {
    if (shown) shown->Close();
    co_return;
  }
  // The view is already up, so a second one is not pushed.
  if (shown && shown->Owner().ActiveInHierarchy()) co_return;
  const engine::AssetReference& reference = CFactory::InternetChecking();
  if (!reference.RuntimeKeyIsValid()) co_return;
  engine::Task<engine::Ref<View>> push = ViewHelper::PushAsync(reference);
  // WasSet separates a host that was given, even if it has since been destroyed, from none at all.
  // With a host the push is polled rather than awaited, so that the wait can end when the host
  // goes.
  if (host.WasSet() && !push.IsCompleted()) {
    co_await engine::Until([&push, host] { return push.IsCompleted() || !host; }, token);
    if (!push.IsCompleted()) throw engine::OperationCanceled();  // the host went while the view loaded
  }
  // Kept so that a later successful check can close this view.
  InternetView() = co_await push;
}

void InternetHelper::CheckInternetAvailable() {
  InternetHelper* host = EnsureInstanceExists();
  State& s = GetState();
  if (!s._scope.ShouldRun(MinCheckInterval)) return;
  engine::Ref<InternetHelper> ref(host);
  s._scope.Run([ref](engine::CancellationToken token) -> engine::Task<> {
    // The host is resolved again when the scope runs the callback; if it is gone, an empty task is
    // returned.
    if (InternetHelper* h = ref.Get()) return h->HandleCheckInternetConnection(std::move(token));
    return engine::Task<>();
  });
}

engine::Task<> InternetHelper::HandleCheckInternetConnection(engine::CancellationToken token) {
  // The host may be destroyed while this runs: only `self` is read after the first wait.
  const engine::Ref<InternetHelper> self(this);
  const double start = engine::GameTime().time;
  IsInternetAvailable(false);
  try {
    // The window limits when an attempt may start. Each request has a timeout of the same length,
    // so one begun near the end can finish after the window.
    while (engine::GameTime().time - start < RequestTimeOut) {
      if (token.IsCancellationRequested() || !self) break;
      bool ok = false;
      try {
        ok = co_await Request(token);
      } catch (const engine::OperationCanceled&) {
        break;
      } catch (const std::exception&) {
        ok = false;
      }
      if (ok) {
        IsInternetAvailable(true);
        break;
      }
      // Keeps attempts that fail at once from following each other without a pause.
      co_await engine::Seconds(kRetrySpacing, token);
    }
  } catch (const std::exception&) {
    // a cancelled or failed wait ends the retries like the window does
  }
  // Running out of time goes on to show the view, but a destroyed host or a cancelled check ends
  // here and leaves the view as it is.
  if (!self || token.IsCancellationRequested()) co_return;
  co_await HandleView(self, token);
}

}  // namespace ostrel
