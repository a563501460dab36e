#pragma once
// Non-blocking HTTP(S) GET. Transfers run on one background thread; their results are handed over on the main
// thread in BeginFrame, never inside the call that started them. Only http and https are spoken, redirects
// included; certificates are verified; an HTTP error status, a time-out or a body over the limit is a failure.
// Destroying the client cancels whatever is in flight and returns at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/runtime.h"
#include "engine/tasks/task.h"

namespace engine {

struct HttpResponse {
  bool ok = false;    ///< A 2xx answer arrived whole within the limits.
  int status = 0;     ///< The final HTTP status; 0 when no answer came.
  std::string body;   ///< Empty on failure.
  std::string error;  ///< Why it failed, for logs; empty when ok. Never contains the address.
};

struct HttpOptions {
  static constexpr double kDefaultTimeout = 5.0;
  static constexpr size_t kDefaultMaxBody = 1 << 20;

  double timeoutSeconds = kDefaultTimeout;  ///< Real seconds from the start to the last byte.
  size_t maxBodyBytes = kDefaultMaxBody;    ///< A longer body is a failure.
  std::vector<std::string> headers;         ///< Extra "Name: value" lines.
};

class HttpClient : public RuntimeModule {
 public:
  using RequestId = uint64_t;
  using Callback = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET of `url`, sent as given. `done` runs on the main thread in a later frame's BeginFrame,
  /// unless the request is cancelled first. Exceptions from `done` are logged.
  RequestId Get(std::string url, Callback done, HttpOptions options = {});
  /// The same as a task. Cancelling `token`, or stopping the task, cancels the request.
  Task<HttpResponse> Fetch(std::string url, HttpOptions options = {}, CancellationToken token = {});
  /// Drops a request: its callback never runs. Harmless for finished or unknown ids.
  void Cancel(RequestId id);
  /// Requests whose callback has not run yet.
  size_t PendingCount() const { return callbacks.size(); }

  /// False once a request could not reach its server (no name, no route, refused or timed out); true again
  /// after any answer. True before the first request.
  bool IsReachable() const { return reachable; }

  /// Hands finished requests to their callbacks.
  void BeginFrame() override;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker;
  std::unordered_map<RequestId, Callback> callbacks;
  RequestId nextId = 1;
  bool reachable = true;
};

}  // namespace engine
