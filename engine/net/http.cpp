/*
 * Runs HTTP GETs on one worker thread through a libcurl multi handle and gives the answers back on
 * the thread that calls BeginFrame. Get keeps the callback on its own side, queues a Start under
 * the lock and wakes the worker. Run turns it into a Transfer, drives it, and queues a Done that
 * BeginFrame matches to the callback by id. The callbacks map is not shared with the worker, so a
 * Done without an entry there is simply dropped. Fetch wraps the same path in a coroutine.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/log.h"

#ifndef VANTER_VERSION
#define VANTER_VERSION "0"
#endif

namespace engine {

namespace {

constexpr int kPollMilliseconds = 100;  // the worker's longest sleep; wake-ups cut it short
constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";

// Owns what libcurl needs for one request. libcurl keeps raw pointers to this object, its error
// buffer and its header list, so it is held by unique_ptr and must not move while the handle
// lives.
struct Transfer {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  size_t maxBody = 0;
  double timeout = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first because it still refers to the header list.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before the append, so body never grows past maxBody; a body of exactly maxBody bytes
  // passes. The flag lets Finish tell this stop from other write errors.
  if (transfer->body.size() + bytes > transfer->maxBody) {
    transfer->tooLarge = true;
    return 0;  // aborts the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

bool Unreachable(CURLcode code) {
  return code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT ||
         code == CURLE_OPERATION_TIMEDOUT;
}

}  // namespace

/// The background thread and what it shares with the main thread (under `lock`).
struct HttpClient::Worker {
  struct Start {
    RequestId id;
    std::string url;
    HttpOptions options;
  };
  struct Done {
    RequestId id;
    HttpResponse response;
    bool unreachable = false;
  };

  std::mutex lock;
  std::deque<Start> starts;
  std::vector<RequestId> cancels;
  std::vector<Done> finished;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread thread;

  Worker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The multi handle must exist before the thread starts, since Run uses it without checking for
    // it.
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
  }
  ~Worker() {
    {
      std::lock_guard guard(lock);
      stopping = true;
    }
    // Cuts the worker's poll short, so the join need not wait out the sleep. The join has to come
    // before the cleanup because Run uses multi until it returns.
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
    curl_global_cleanup();
  }
  void Wake() { curl_multi_wakeup(multi); }

  std::unique_ptr<Transfer> Begin(Start& start) {
    auto t = std::make_unique<Transfer>();
    t->id = start.id;
    t->maxBody = start.options.maxBodyBytes;
    t->timeout = start.options.timeoutSeconds;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, start.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);  // the address goes out as given
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kProtocols);
    // Redirects have a protocol list of their own; without this line one could lead to a scheme
    // outside kProtocols.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // libcurl reads 0 as no time limit, so the value is kept at 1 ms or more; 5.0 s becomes 5000.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, start.options.timeoutSeconds * 1000)));
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(start.options.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "VanterHeights/" VANTER_VERSION);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (const std::string& header : start.options.headers) t->headers = curl_slist_append(t->headers, header.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
  }

  // Needs the easy handle still alive, and moves the body out of the transfer on success. The size
  // branch comes before the general one because a stop by Collect arrives as a plain write error.
  // A 404 gives ok false, status 404 and an error text, yet does not count as unreachable.
  static Done Finish(Transfer& t, CURLcode code) {
    Done done;
    done.id = t.id;
    HttpResponse& r = done.response;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    done.unreachable = Unreachable(code);
    if (code == CURLE_OK && status >= 200 && status < 300) {
      r.ok = true;
      r.body = std::move(t.body);
    } else if (code == CURLE_OK) {
      r.error = "HTTP status " + std::to_string(status);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "body larger than " + std::to_string(t.maxBody) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      r.error = "no answer within " + std::to_string(t.timeout) + " s";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
      r.error = "refused: only http and https are allowed";
    } else {
      r.error = curl_easy_strerror(code);  // the error buffer may quote the address, which may hold a key
    }
    return done;
  }

  void Run() {
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
    // Swapped with the shared lists each turn, so an idle turn allocates nothing.
    std::deque<Start> newStarts;
    std::vector<RequestId> newCancels;
    for (;;) {
      newStarts.clear();
      newCancels.clear();
      {
        std::lock_guard guard(lock);
        if (stopping) break;
        newStarts.swap(starts);
        newCancels.swap(cancels);
      }
      for (Start& start : newStarts) {
        auto t = Begin(start);
        curl_multi_add_handle(multi, t->easy);
        active.emplace(start.id, std::move(t));
      }
      // Handled after the starts: a request begun and cancelled within one turn is already in
      // active here, while the other order would miss it and let it run on.
      for (RequestId id : newCancels) {
        auto it = active.find(id);
        if (it == active.end()) continue;
        curl_multi_remove_handle(multi, it->second->easy);
        active.erase(it);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Comes before the removal because libcurl's message does not outlive
        // curl_multi_remove_handle. The handle then leaves multi before the erase destroys it.
        Done done = Finish(*t, message->data.result);
        curl_multi_remove_handle(multi, t->easy);
        active.erase(t->id);
        std::lock_guard guard(lock);
        finished.push_back(std::move(done));
      }
      // Sleeps without holding the lock until a socket is ready, a wake-up comes or the time runs
      // out.
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
  }
};

HttpClient::HttpClient() : worker(std::make_unique<Worker>()) {}

HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::Get(std::string url, Callback done, HttpOptions options) {
  const RequestId id = nextId++;
  callbacks.emplace(id, std::move(done));
  {
    std::lock_guard guard(worker->lock);
    worker->starts.push_back({id, std::move(url), std::move(options)});
  }
  worker->Wake();
  return id;
}

void HttpClient::Cancel(RequestId id) {
  // Erasing the callback is what keeps it from running, even if the answer already waits in
  // finished. The worker is told only so that it stops the transfer.
  if (callbacks.erase(id) == 0) return;
  {
    std::lock_guard guard(worker->lock);
    worker->cancels.push_back(id);
  }
  worker->Wake();
}

void HttpClient::BeginFrame() {
  std::vector<Worker::Done> finished;
  {
    std::lock_guard guard(worker->lock);
    // Swapped out so that the callbacks run without the lock: one that calls Get or Cancel would
    // otherwise block on a mutex its own thread holds.
    finished.swap(worker->finished);
  }
  for (Worker::Done& done : finished) {
    auto it = callbacks.find(done.id);
    if (it == callbacks.end()) continue;  // cancelled meanwhile
    Callback callback = std::move(it->second);
    callbacks.erase(it);  // before the call: the callback may start or cancel requests
    // Set before the call, so the callback sees the new value. Cancelled requests leave it as it
    // was.
    reachable = !done.unreachable;
    Runtime::Guard("http callback", [&] { callback(done.response); });
  }
}

namespace {

/// Cancels the request if the task ends before the answer (stopped, or its token cancelled).
struct CancelUnlessAnswered {
  HttpClient* client;
  HttpClient::RequestId id;
  std::shared_ptr<std::optional<HttpResponse>> answer;
  ~CancelUnlessAnswered() {
    if (!answer->has_value()) client->Cancel(id);
  }
};

}  // namespace

Task<HttpResponse> HttpClient::Fetch(std::string url, HttpOptions options, CancellationToken token) {
  auto answer = std::make_shared<std::optional<HttpResponse>>();
  const RequestId id =
      Get(std::move(url), [answer](const HttpResponse& response) { *answer = response; }, std::move(options));
  CancelUnlessAnswered guard{this, id, answer};
  co_await Until([answer] { return answer->has_value(); }, std::move(token));
  // The moved-from optional still has a value, so guard finds an answer and does not cancel.
  co_return std::move(**answer);
}

}  // namespace engine
