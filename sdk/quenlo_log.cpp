/*
 * Turns events into request URLs and carries them to the log server. OnAwake loads identity and
 * settings, SessionStart asks for a session id, and only then does Send go straight to the
 * network; until that point it fills pendingRequests, which ProcessPending empties one entry at a
 * time. Requests run through DoRequest, whose callbacks change sessionId, baseUrl, disableLog and
 * processPending, the state the other methods test first. The static Log and SetProperties find
 * the object through Instance and do nothing while there is none.
 */
#include "sdk/quenlo_log.h"

#include <fmt/format.h>

#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/static_state.h"
#include "engine/math/random.h"
#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/quenlo_config.h"

VANTER_TYPE(quenlo::QuenloLog, "Quenlo.QuenloLog", engine::Behaviour);

namespace quenlo {

namespace {
// Returns a reference so that OnAwake and OnDestroy can assign the pointer. The static flag
// registers the hook once, on the first call; the hook clears a pointer that would otherwise
// survive a StaticState reset.
QuenloLog*& TheInstance() {
  static QuenloLog* instance = nullptr;
  static bool registered = [] {
    engine::StaticState::OnReset([] { instance = nullptr; });
    return true;
  }();
  (void)registered;
  return instance;
}

// Printable characters that Escape must still encode. '%' and '+' are among them because Escape
// writes both as its own marks, ';' because it separates array elements.
constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

template <class T>
std::string Number(T v) {
  return fmt::format("{}", v);
}

template <class T>
std::string Joined(const std::vector<T>& items, std::string (*each)(const T&)) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ";" : "") + each(items[i]);
  return out;
}

std::string FlagText(bool v) {
  return v ? "True" : "False";
}
}  // namespace

std::string LogValueText(const LogValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Tested before the size() branch: a string has size() too and would be joined character
        // by character.
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, bool>) {
          return FlagText(v);
        } else if constexpr (std::is_same_v<V, std::vector<bool>>) {
          std::string out;
          for (size_t i = 0; i < v.size(); ++i) out += (i ? ";" : "") + FlagText(v[i]);
          return out;
        } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
          return Joined<std::string>(v, [](const std::string& s) { return s; });
        } else if constexpr (requires { v.size(); }) {
          return Joined<typename V::value_type>(v, [](const typename V::value_type& n) { return Number(n); });
        } else {
          return Number(v);
        }
      },
      value);
}

engine::Data LogValueData(const LogValue& value) {
  return std::visit(
      [](const auto& v) -> engine::Data {
        using V = std::decay_t<decltype(v)>;
        if constexpr (requires { v.size(); } && !std::is_same_v<V, std::string>) {
          engine::Data list = engine::Data::List();
          for (auto item : v) list.Push(engine::Data(static_cast<typename V::value_type>(item)));
          return list;
        } else {
          return engine::Data(v);
        }
      },
      value);
}

// With {"a", 1, "b", 2, "a", 3} the second "a" finds the first, giving a=3, b=2. Keys are compared
// as text, so the number 1 and the text "1" are one key.
LogParams ToParams(const LogPairs& pairs) {
  LogParams params;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    std::string key = LogValueText(pairs[i]);
    auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
    if (it != params.end())
      it->second = pairs[i + 1];
    else
      params.emplace_back(std::move(key), pairs[i + 1]);
  }
  return params;
}

std::string QuenloLog::Escape(std::string_view text) {
  std::string out;
  // Bytes are read as unsigned; a negative char would be printed as a signed hex number. "a b&é"
  // in UTF-8 becomes "a+b%26%c3%a9".
  for (unsigned char c : text) {
    if (c == ' ') {
      out += '+';
    } else if (c < 32 || c > 126 || kEscaped.find(static_cast<char>(c)) != std::string_view::npos) {
      out += fmt::format("%{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// A lower-case tag marks a single value, an upper-case one an array, and plain text has none: 3
// gives "_i3", {1, 2} gives "_I1;2".
std::string QuenloLog::ConvertValue(const LogValue& value) {
  struct Visitor {
    std::string operator()(int32_t v) const { return "_i" + std::to_string(v); }
    std::string operator()(float v) const { return "_f" + Number(v); }
    std::string operator()(bool v) const { return "_b" + FlagText(v); }
    std::string operator()(int64_t v) const { return "_l" + std::to_string(v); }
    std::string operator()(double v) const { return "_d" + Number(v); }
    std::string operator()(const std::vector<int32_t>& v) const { return "_I" + LogValueText(v); }
    std::string operator()(const std::vector<float>& v) const { return "_F" + LogValueText(v); }
    std::string operator()(const std::vector<bool>& v) const { return "_B" + LogValueText(v); }
    std::string operator()(const std::vector<int64_t>& v) const { return "_L" + LogValueText(v); }
    std::string operator()(const std::vector<double>& v) const { return "_D" + LogValueText(v); }
    // Elements are escaped before joining, so a ';' inside one cannot pass for a separator:
    // {"a;b", "c"} gives "_Sa%3bb;c".
    std::string operator()(const std::vector<std::string>& v) const {
      return "_S" + Joined<std::string>(v, [](const std::string& s) { return Escape(s); });
    }
    std::string operator()(const std::string& v) const { return Escape(v); }
  };
  return std::visit(Visitor{}, value);
}

std::string QuenloLog::BuildParams(const LogParams& parameters) {
  std::string query;
  for (size_t i = 0; i < parameters.size(); ++i)
    query += (i ? "&" : "") + parameters[i].first + "=" + ConvertValue(parameters[i].second);
  return query;
}

std::string QuenloLog::Query(const LogParams& parameters) {
  std::string query = BuildParams(parameters);
  return query.empty() ? query : "?" + query;
}

std::string QuenloLog::BuildUrl(const std::string& base, const std::string& path, const LogPairs& pairs) {
  return base + "/" + path + Query(ToParams(pairs));
}

void QuenloLog::Init() {
  engine::SceneObject& o = engine::Engine().ActiveScene().CreateObject("QuenloLog");
  o.AddComponent<QuenloLog>();
}

QuenloLog* QuenloLog::Instance() {
  return TheInstance();
}

int32_t QuenloLog::GetAppVersion() {
  return AppUtils::CurrentAppVersion();
}

void QuenloLog::OnAwake() {
  TheInstance() = this;
  engine::Engine().DontDestroyOnLoad(Owner());
  platform = 4;
  clientId = engine::Preferences::GetString(CLIENT_ID);
  // Saved as soon as it is drawn, so later runs find it and go on naming the same client.
  if (clientId.empty()) {
    std::string_view chars = CHARS;
    for (int i = 0; i < CLIENT_ID_LENGTH; ++i)
      clientId += chars[engine::Random::Shared().Range(0, static_cast<int>(chars.size()))];
    engine::Preferences::SetString(CLIENT_ID, clientId);
  }
  QuenloConfig* config = QuenloConfig::CONFIG();  // none: the defaults, so no host
  QuenloConfig defaults;
  appToken = (config ? config : &defaults)->appToken;
  baseUrl = (config ? config : &defaults)->logHost;
  appVersion = GetAppVersion();
  if (baseUrl.empty()) {
    engine::Log::Info("QuenloLog: no log host configured; logs stay on this device");
    return;
  }
  // Comes last because the request is built from the token, client id, version, platform and
  // address set above.
  if (autoStart) SessionStart();
}

void QuenloLog::Describe(engine::Fields<QuenloLog>& f) {
  f.Add("autoStart", &QuenloLog::autoStart);
}

void QuenloLog::OnDestroy() {
  if (TheInstance() == this) TheInstance() = nullptr;
}

void QuenloLog::VerboseLine(const std::string& line) const {
  if (IsVerbose()) engine::Log::Info("{}", line);
}

// Without an HTTP module `done` runs inside this call, otherwise when the response arrives.
// Callers must therefore have their state in order before they make a request.
void QuenloLog::DoRequest(const std::string& url, std::function<void(const engine::Data*)> done) {
  VerboseLine(url);
  engine::HttpClient* http = engine::Engine().FindModule<engine::HttpClient>();
  if (!http) return done(nullptr);
  engine::HttpOptions options;
  options.timeoutSeconds = kRequestTimeout;
  // The callers' callbacks hold a plain `this`, so the reply is checked against this reference
  // first. Once the object is destroyed, `done` is not called at all.
  engine::Ref<QuenloLog> self(this);
  http->Get(
      url,
      [self, done = std::move(done)](const engine::HttpResponse& response) {
        if (!self) return;
        if (!response.ok) return done(nullptr);
        self->VerboseLine(response.body);
        std::optional<engine::Data> body;
        try {
          body = engine::Data::FromJson(response.body);
          if (!body->IsMap()) throw std::runtime_error("not a JSON object");
        } catch (const std::exception& e) {
          WarnUnreadable(e.what());
          return done(nullptr);
        }
        // Outside the try, so an exception from the receiver is not taken for an unreadable body.
        // The pointer is to a local and is valid only during the call.
        done(&*body);
      },
      options);
}

void QuenloLog::WarnUnreadable(const char* why) {
  engine::Log::Warning("QuenloLog: unreadable reply: {}", why);
}

namespace {
/// A text member of a reply; absent or null reads as empty.
std::string TextOf(const engine::Data& body, const char* key) {
  const engine::Data* v = body.Find(key);
  return v && !v->IsNull() ? v->AsString() : std::string();
}
}  // namespace

// An absent or null status leaves the record's 0, which SessionStart reads as STATUS_OK.
void QuenloLog::ReadReply(const engine::Data& body, Response& reply) {
  if (const engine::Data* v = body.Find("status"); v && !v->IsNull()) reply.status = static_cast<int>(v->AsInt());
  reply.message = TextOf(body, "message");
}

void QuenloLog::ReadReply(const engine::Data& body, SessionStartResponse& reply) {
  // The cast selects the base overload; without it this function would call itself without end.
  ReadReply(body, static_cast<Response&>(reply));
  reply.sessionId = TextOf(body, "sessionId");
  reply.baseUrl = TextOf(body, "baseUrl");
}

void QuenloLog::SessionStart() {
  if (sessionId || baseUrl.empty()) return;
  std::string path =
      fmt::format("session_start/{}/{}?version=_i{}&platform=_i{}", appToken, clientId, appVersion, platform);
  Request<SessionStartResponse>(baseUrl + "/" + path, [this](std::optional<SessionStartResponse> reply) {
    using R = SessionStartResponse;
    // An unknown status counts like no reply. These retries have no limit, unlike those of queued
    // logs.
    if (!reply || (reply->status != R::STATUS_OK && reply->status != R::STATUS_REDIRECT &&
                   reply->status != R::STATUS_DISABLE_LOG)) {
      DelayCall(SESSION_START_RETRY_TIME, [this] { SessionStart(); });
    } else if (reply->status == R::STATUS_DISABLE_LOG) {
      disableLog = true;
      engine::Log::Info("Quenlo log disabled");
    } else if (reply->status == R::STATUS_REDIRECT) {
      baseUrl = reply->baseUrl;
      // sessionId is still unset, so the guard at the top lets this second call through to the new
      // address.
      SessionStart();
    } else {
      sessionId = reply->sessionId;
      VerboseLine("sessionId: " + *sessionId);
      ProcessPending();
    }
  });
}

void QuenloLog::Log(const std::string& eventName, const LogPairs& pairs) {
  QuenloLog* log = Instance();
  if (!log || log->disableLog) return;
  log->Send(BuildUrl(log->baseUrl, fmt::format("log/{}/{}/{}", log->appToken, log->clientId, eventName), pairs), true);
}

void QuenloLog::SetProperties(const LogPairs& pairs) {
  QuenloLog* log = Instance();
  if (!log || log->disableLog) return;
  log->Send(BuildUrl(log->baseUrl, fmt::format("set/{}/{}", log->appToken, log->clientId), pairs), false);
}

void QuenloLog::Send(const std::string& url, bool inspectReply) {
  if (!sessionId) {
    VerboseLine("add queue: " + url);
    Enqueue({url, 0});
    return;
  }
  Request<Response>(url, [this, url, inspectReply](std::optional<Response> reply) {
    if (!reply) {
      Enqueue({url, 1});
      ProcessPending();
    } else if (inspectReply && reply->status == SessionStartResponse::STATUS_DISABLE_LOG) {
      disableLog = true;
      engine::Log::Info("Quenlo log disabled");
    }
  });
}

// The front is the oldest entry. A loop is needed because ProcessPending puts retries back without
// this check: 64 waiting plus one put back makes 65, the next request 66, and two must go.
void QuenloLog::Enqueue(UrlEntry entry) {
  pendingRequests.push_back(std::move(entry));
  // Bounded: with no server to drain it, only the newest requests are kept.
  while (pendingRequests.size() > kMaxQueued) pendingRequests.pop_front();
}

void QuenloLog::ProcessPending() {
  if (processPending || disableLog) return;
  VerboseLine(fmt::format("queue: {}", pendingRequests.size()));
  if (pendingRequests.empty()) return;
  UrlEntry entry = pendingRequests.front();
  pendingRequests.pop_front();
  // Set before the request, since the reply may come inside the call: set afterwards, it would
  // overwrite the callback's false and block the queue for good. The entry is already off the
  // deque, so Enqueue cannot trim it while it is in flight.
  processPending = true;
  Request<Response>(entry.url, [this, entry](std::optional<Response> reply) mutable {
    processPending = false;
    if (!reply) {
      // An entry queued at 0 is put back with counts 1 to 5; its sixth failure makes 6 and drops
      // it. One that failed in Send starts at 1 for that attempt, so it also gets six in all. It
      // returns to the front to keep its turn.
      if (++entry.retryCount <= MAX_LOG_RETRIES) {
        pendingRequests.push_front(entry);
        DelayCall(LOG_RETRY_TIME, [this] { ProcessPending(); });
        return;
      }
      VerboseLine("discard log: " + entry.url);
    }
    ProcessPending();
  });
}

void QuenloLog::DelayCall(double seconds, std::function<void()> action) {
  StartRoutine(Delay(engine::Ref<QuenloLog>(this), seconds, std::move(action)));
}

// Static, with everything passed by value, so the coroutine's frame owns what it needs during the
// wait. The actions use a plain `this`, hence the check after the wait: if the object has gone,
// the action is dropped.
engine::Task<> QuenloLog::Delay(engine::Ref<QuenloLog> self, double seconds, std::function<void()> action) {
  co_await engine::Seconds(seconds);
  if (self) action();
}

}  // namespace quenlo
