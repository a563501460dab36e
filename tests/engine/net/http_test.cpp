// The HTTP client against a tiny server on 127.0.0.1 that the test runs on a thread of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

namespace {

/// Answers by path: /ok, /missing (404), /slow (never answers), /big and /big-stream (2 MiB, with and without a
/// length), /to-ftp (redirects to an ftp: address), /to-ok (redirects to /ok).
class TinyServer {
 public:
  // Port 0 lets the system choose a free port, which getsockname then reads back for Url.
  // Listening begins before the thread starts, so a client that connects early waits in the queue
  // instead of being refused.
  TinyServer() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    listen(listener, 16);
    thread = std::thread([this] { Serve(); });
  }
  ~TinyServer() {
    // The thread uses both the listener and heldOpen, so it must be joined before any of these
    // sockets is closed.
    stop = true;
    thread.join();
    for (int held : heldOpen) close(held);
    close(listener);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  static constexpr size_t kBig = 2 << 20;

  void Serve() {
    while (!stop) {
      pollfd waiting{listener, POLLIN, 0};
      // The 20 ms limit lets the loop look at stop again even when nobody connects; a plain accept
      // could block the join in the destructor for good.
      if (poll(&waiting, 1, 20) <= 0) continue;
      const int client = accept(listener, nullptr, nullptr);
      // Clients are answered one after another on this thread.
      if (client >= 0) Answer(client);
    }
  }
  // A client that gives up closes its end early. Without MSG_NOSIGNAL, writing to that socket
  // would raise SIGPIPE and end the whole test program.
  void Send(int client, const std::string& text) { send(client, text.data(), text.size(), MSG_NOSIGNAL); }
  void Answer(int client) {
    std::string request;
    char buffer[1024];
    // A request may arrive in pieces, so reading goes on until the blank line that ends the
    // headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = recv(client, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<size_t>(got));
    }
    // The path lies between the first two spaces: in "GET /ok HTTP/1.1" it starts at 4, the next
    // space is at 7, and three characters are taken.
    const size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    // This name hides the close function, which is why the call at the end is written ::close.
    const std::string close = "Connection: close\r\n";
    if (path == "/ok") {
      Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n" + close + "\r\nhello");
    } else if (path == "/slow") {
      // Returning here skips the close below, so the client sees an open connection that stays
      // silent. The destructor closes it.
      heldOpen.push_back(client);
      return;
    } else if (path == "/big" || path == "/big-stream") {
      // With a length the client can refuse at once; without one it can only notice the excess by
      // counting bytes as they arrive.
      Send(client, "HTTP/1.1 200 OK\r\n" + close +
                       (path == "/big" ? "Content-Length: " + std::to_string(kBig) + "\r\n" : std::string()) + "\r\n");
      const std::string chunk(64 * 1024, 'x');
      // 32 chunks of 64 KiB make up the 2 MiB. The loop stops at the first failed send, as when
      // the client has hung up.
      for (size_t sent = 0; sent < kBig; sent += chunk.size())
        if (send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
    } else if (path == "/to-ftp" || path == "/to-ok") {
      const std::string target = path == "/to-ftp" ? "ftp://127.0.0.1/welcome" : Url("/ok");
      Send(client, "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n" + close + "\r\n");
    } else {
      Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n" + close + "\r\nnope");
    }
    ::close(client);
  }

  int listener = -1;
  int port = 0;
  // Written by the test's thread while the server thread reads it.
  std::atomic<bool> stop = false;
  std::vector<int> heldOpen;  // only touched by the server thread until it is joined
  std::thread thread;
};

/// A port on loopback that nobody listens on.
int ClosedPort() {
  // Binding picks a free port, and closing the socket without ever listening leaves connections to
  // that port to be refused.
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  close(s);
  return ntohs(address.sin_port);
}

using Clock = std::chrono::steady_clock;

}  // namespace

class HttpTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    http = &runtime->AddModule(std::make_unique<HttpClient>());
  }
  /// Runs frames until `done` or a few seconds of real time pass.
  template <class Done>
  void FramesUntil(Done done, double seconds = 5.0) {
    // The limit is in real time because each frame advances the engine by a fixed 1/60 s however
    // quickly it runs. The short sleep gives the server and the transfer time to progress.
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  HttpResponse GetAndWait(const std::string& url, HttpOptions options = {}) {
    std::optional<HttpResponse> answer;
    http->Get(url, [&](const HttpResponse& r) { answer = r; }, std::move(options));
    // Checked before any frame has run: even an immediate refusal has to wait to be reported.
    EXPECT_FALSE(answer) << "never answered inside the call";
    FramesUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(answer) << url;
    // A missing answer has already failed the check above; the default response lets the caller
    // carry on without reading an empty optional.
    return answer.value_or(HttpResponse{});
  }

  // Built with the fixture before SetUp and destroyed after TearDown, so the server outlives the
  // client that talks to it.
  TinyServer server;
  HttpClient* http = nullptr;
};

TEST_F(HttpTest, AnswersAndFailuresByCase) {
  struct Case {
    const char* path;
    bool ok;
    int status;
    const char* body;
    const char* error;
  };
  // The error column is a fragment to look for, and an empty one matches any text. Failures must
  // come with an empty body, so the "nope" sent with the 404 is not passed on.
  const Case cases[] = {
      {"/ok", true, 200, "hello", ""},
      {"/to-ok", true, 200, "hello", ""},
      {"/missing", false, 404, "", "HTTP status 404"},
      {"/big", false, 200, "", "body larger than"},
      {"/big-stream", false, 200, "", "body larger than"},
      {"/to-ftp", false, 302, "", "only http and https"},
  };
  for (const Case& c : cases) {
    const HttpResponse r = GetAndWait(server.Url(c.path));
    EXPECT_EQ(r.ok, c.ok) << c.path;
    EXPECT_EQ(r.body, c.body) << c.path;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
    if (c.ok) EXPECT_EQ(r.status, c.status) << c.path;
  }
  EXPECT_FALSE(GetAndWait("file:///etc/hostname").ok) << "other schemes are refused from the start";
  // Neither an error status nor a refused scheme marks the server as unreachable.
  EXPECT_TRUE(http->IsReachable());
  EXPECT_EQ(http->PendingCount(), 0u);
}

TEST_F(HttpTest, TimesOutInRealTimeAndMarksTheServerUnreachable) {
  HttpOptions quick;
  // Far below the two seconds allowed further down, so a pass shows that this option set the
  // limit.
  quick.timeoutSeconds = 0.3;
  const auto start = Clock::now();
  const HttpResponse r = GetAndWait(server.Url("/slow"), quick);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no answer within"), std::string::npos) << r.error;
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_FALSE(http->IsReachable());
  EXPECT_TRUE(GetAndWait(server.Url("/missing")).status == 404);
  EXPECT_TRUE(http->IsReachable()) << "any answer means the server is there";
  // A refused connection counts as unreachable, just like a timeout.
  EXPECT_FALSE(GetAndWait("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/").ok);
  EXPECT_FALSE(http->IsReachable());
}

TEST_F(HttpTest, CancelledRequestsNeverAnswerAndQuittingDoesNotWait) {
  bool called = false;
  const auto id = http->Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
  http->Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
  http->Cancel(id);
  http->Cancel(id);  // twice is harmless
  // The cancelled request leaves the count at once, before any frame runs.
  EXPECT_EQ(http->PendingCount(), 1u);
  Frames(3);
  const auto start = Clock::now();
  // Destroys the client as well, so http must not be used after this. The later reset in TearDown
  // then finds nothing left to destroy.
  runtime.reset();  // with one transfer still in flight
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(called);
}

namespace {

// The address and token are taken by value so that the coroutine keeps its own copies while
// suspended. The two result pointers are not copied that way: what they point to must live until
// the task ends.
Task<> FetchInto(HttpClient* http, std::string url, CancellationToken token, std::optional<HttpResponse>* out,
                 bool* canceled) {
  try {
    *out = co_await http->Fetch(std::move(url), {}, std::move(token));
  } catch (const OperationCanceled&) {
    *canceled = true;
  }
}

}  // namespace

TEST_F(HttpTest, FetchAsATaskAndCancelItThroughItsToken) {
  std::optional<HttpResponse> answer;
  bool canceled = false;
  // Nobody awaits this task, so its outcome is seen only through answer and canceled.
  FetchInto(http, server.Url("/ok"), {}, &answer, &canceled).Forget();
  FramesUntil([&] { return answer.has_value(); });
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "hello");

  CancellationSource source;
  // Cleared so that the last check on answer speaks of the second fetch alone.
  answer.reset();
  FetchInto(http, server.Url("/slow"), source.Token(), &answer, &canceled).Forget();
  Frames(2);
  EXPECT_EQ(http->PendingCount(), 1u);
  source.Cancel();
  // Cancelling reaches the waiting coroutine as OperationCanceled, which FetchInto turns into the
  // flag; these frames give it the chance to arrive.
  Frames(2);
  EXPECT_TRUE(canceled);
  EXPECT_FALSE(answer);
  EXPECT_EQ(http->PendingCount(), 0u) << "cancelling the task cancels the request";
}

}  // namespace engine::test
