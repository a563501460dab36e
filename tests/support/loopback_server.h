#pragma once
// A test server script of tests/ run on a free loopback port: it writes its port to `port` and what it was sent
// to `lines` in the given folder. With TLS it serves a self-signed certificate for 127.0.0.1, made first.
// Shared by the test programs of every layer (their targets define VANTER_SOURCE_DIR).

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace vanter::test {

class LoopbackServer {
 public:
  ~LoopbackServer() { Stop(); }

  /// Starts `script` (a path under tests/, "sdk/log_server.py") and waits for its port; a failure fails the test.
  void Start(const std::filesystem::path& dir, const std::string& script, bool tls) {
    std::filesystem::create_directories(dir);
    Stop();
    port.clear();  // a restart writes a port of its own
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    if (tls) {
      const std::string make =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
          "-addext subjectAltName=IP:127.0.0.1 -keyout " +
          key + " -out " + cert + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(make.c_str()), 0);
    }
    const std::string path = std::string(VANTER_SOURCE_DIR) + "/tests/" + script;
    const std::string portFile = (dir / "port").string(), linesFile = (dir / "lines").string();
    const char* argv[] = {"python3",   path.c_str(), portFile.c_str(), linesFile.c_str(), tls ? cert.c_str() : nullptr,
                          key.c_str(), nullptr};
    ASSERT_EQ(posix_spawnp(&pid, "python3", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    for (int i = 0; i < 500 && port.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream(portFile) >> port;
    }
    ASSERT_FALSE(port.empty()) << script << " did not start";
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
  }

  std::string port;

 private:
  pid_t pid = 0;
};

}  // namespace vanter::test
