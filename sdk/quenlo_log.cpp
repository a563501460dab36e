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
QuenloLog*& TheInstance() {
  static QuenloLog* instance = nullptr;
  static bool registered = [] {
    engine::StaticState::OnReset([] { instance = nullptr; });
    return true;
  }();
  (void)registered;
  return instance;
}

constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";

template <class T>
std::string Number(T v) {
  return fmt::format("{}", v);
}
}  // namespace

std::string QuenloLog::Escape(std::string_view text) {
  std::string out;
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

std::string QuenloLog::ConvertValue(const LogValue& value) {
  struct Visitor {
    std::string operator()(int32_t v) const { return "_i" + std::to_string(v); }
    std::string operator()(float v) const { return "_f" + Number(v); }
    std::string operator()(bool v) const { return v ? "_bTrue" : "_bFalse"; }
    std::string operator()(int64_t v) const { return "_l" + std::to_string(v); }
    std::string operator()(double v) const { return "_d" + Number(v); }
    std::string operator()(const std::string& v) const { return Escape(v); }
  };
  return std::visit(Visitor{}, value);
}

std::string QuenloLog::BuildUrl(const std::string& base, const std::string& path, const LogPairs& pairs) {
  // Keys keep their first position and take the later value; keys are written as they are.
  std::vector<std::pair<std::string, std::string>> params;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    std::string key =
        std::holds_alternative<std::string>(pairs[i]) ? std::get<std::string>(pairs[i]) : ConvertValue(pairs[i]);
    std::string value = ConvertValue(pairs[i + 1]);
    auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == key; });
    if (it != params.end())
      it->second = value;
    else
      params.emplace_back(std::move(key), std::move(value));
  }
  std::string url = base + "/" + path;
  for (size_t i = 0; i < params.size(); ++i) url += (i ? "&" : "?") + params[i].first + "=" + params[i].second;
  return url;
}

void QuenloLog::Init() {
  engine::SceneObject& o = engine::Engine().ActiveScene().CreateObject("QuenloLog");
  o.AddComponent<QuenloLog>();
}

QuenloLog* QuenloLog::Instance() {
  return TheInstance();
}

int32_t QuenloLog::GetAppVersion() {
  return AppUtils::GetAppVersion();
}

void QuenloLog::OnAwake() {
  TheInstance() = this;
  engine::Engine().DontDestroyOnLoad(Owner());
  platform = 4;
  clientId = engine::Preferences::GetString(CLIENT_ID);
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
  SessionStart();
}

void QuenloLog::OnDestroy() {
  if (TheInstance() == this) TheInstance() = nullptr;
}

void QuenloLog::Request(const std::string& url, Done done) {
  engine::HttpClient* http = engine::Engine().FindModule<engine::HttpClient>();
  if (!http) {
    done(std::nullopt);
    return;
  }
  engine::HttpOptions options;
  options.timeoutSeconds = kRequestTimeout;
  engine::Ref<QuenloLog> self(this);
  http->Get(
      url,
      [self, done = std::move(done)](const engine::HttpResponse& response) {
        if (!self) return;
        if (!response.ok) return done(std::nullopt);
        try {
          engine::Data d = engine::Data::FromJson(response.body);
          if (!d.IsMap()) return done(std::nullopt);
          Reply reply;
          if (const engine::Data* v = d.Find("status")) reply.status = static_cast<int>(v->AsInt());
          if (const engine::Data* v = d.Find("sessionId"); v && !v->IsNull()) reply.sessionId = v->AsString();
          if (const engine::Data* v = d.Find("baseUrl"); v && !v->IsNull()) reply.baseUrl = v->AsString();
          done(reply);
        } catch (const std::exception& e) {
          engine::Log::Warning("QuenloLog: unreadable reply: {}", e.what());
          done(std::nullopt);
        }
      },
      options);
}

void QuenloLog::SessionStart() {
  if (sessionId || baseUrl.empty()) return;
  std::string url = fmt::format("{}/session_start/{}/{}?version=_i{}&platform=_i{}", baseUrl, appToken, clientId,
                                appVersion, platform);
  Request(url, [this](std::optional<Reply> reply) {
    if (!reply ||
        (reply->status != STATUS_OK && reply->status != STATUS_REDIRECT && reply->status != STATUS_DISABLE_LOG)) {
      DelayCall(SESSION_START_RETRY_TIME, [this] { SessionStart(); });
    } else if (reply->status == STATUS_DISABLE_LOG) {
      disableLog = true;
      engine::Log::Info("Quenlo log disabled");
    } else if (reply->status == STATUS_REDIRECT) {
      baseUrl = reply->baseUrl;
      SessionStart();
    } else {
      sessionId = reply->sessionId;
      ProcessPending();
    }
  });
}

void QuenloLog::Log(const std::string& eventName, const LogPairs& pairs) {
  if (QuenloLog* log = Instance()) log->SendLog(eventName, pairs);
}

void QuenloLog::SendLog(const std::string& eventName, const LogPairs& pairs) {
  if (disableLog) return;
  std::string url = BuildUrl(baseUrl, fmt::format("log/{}/{}/{}", appToken, clientId, eventName), pairs);
  if (!sessionId) {
    Enqueue({url, 0});
    return;
  }
  Request(url, [this, url](std::optional<Reply> reply) {
    if (!reply) {
      Enqueue({url, 1});
      ProcessPending();
    } else if (reply->status == STATUS_DISABLE_LOG) {
      disableLog = true;
      engine::Log::Info("Quenlo log disabled");
    }
  });
}

void QuenloLog::Enqueue(UrlEntry entry) {
  pendingRequests.push_back(std::move(entry));
  // Bounded: with no server to drain it, only the newest requests are kept.
  while (pendingRequests.size() > kMaxQueued) pendingRequests.pop_front();
}

void QuenloLog::ProcessPending() {
  if (processPending || disableLog || pendingRequests.empty()) return;
  UrlEntry entry = pendingRequests.front();
  pendingRequests.pop_front();
  processPending = true;
  Request(entry.url, [this, entry](std::optional<Reply> reply) mutable {
    processPending = false;
    if (!reply) {
      if (++entry.retryCount <= MAX_LOG_RETRIES) {
        pendingRequests.push_front(entry);
        DelayCall(LOG_RETRY_TIME, [this] { ProcessPending(); });
        return;
      }
    }
    ProcessPending();
  });
}

void QuenloLog::DelayCall(double seconds, std::function<void()> action) {
  StartRoutine(Delay(engine::Ref<QuenloLog>(this), seconds, std::move(action)));
}

engine::Task<> QuenloLog::Delay(engine::Ref<QuenloLog> self, double seconds, std::function<void()> action) {
  co_await engine::Seconds(seconds);
  if (self) action();
}

}  // namespace quenlo
