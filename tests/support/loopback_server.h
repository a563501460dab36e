#pragma once
// A test server script of tests/ run on a free loopback port: it writes its port to `port` and what it was sent
// to `lines` in the given folder. With TLS it serves a self-signed certificate for 127.0.0.1, made first. A script
// that can be restarted binds the port its environment's LOOPBACK_PORT names, when set.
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
#include <vector>

extern char** environ;

namespace vanter::test {

class LoopbackServer {
 public:
  ~LoopbackServer() { Stop(); }

  /// Starts `script` (a path under tests/, "sdk/log_server.py") and waits for its port; a failure fails the test.
  void Start(const std::filesystem::path& dir, const std::string& script, bool tls) { Spawn(dir, script, tls, {}); }
  /// Stops the server and starts the same script again on the port it had, as a restarted server would.
  void Restart() { Spawn(dir, script, tls, port); }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
  }

  std::string port;
  /// The program that runs the scripts; one that needs the system's packaged libraries names its interpreter.
  std::string interpreter = "python3";

 private:
  void Spawn(const std::filesystem::path& at, const std::string& name, bool secure, std::string wantedPort) {
    dir = at;
    script = name;
    tls = secure;
    std::filesystem::create_directories(dir);
    Stop();
    port.clear();  // a restart writes a port of its own
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    if (tls && wantedPort.empty()) {
      const std::string make =
          "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
          "-addext subjectAltName=IP:127.0.0.1 -keyout " +
          key + " -out " + cert + " >/dev/null 2>&1";
      ASSERT_EQ(std::system(make.c_str()), 0);
    }
    const std::string path = std::string(VANTER_SOURCE_DIR) + "/tests/" + script;
    const std::string portFile = (dir / "port").string(), linesFile = (dir / "lines").string();
    std::filesystem::remove(portFile);  // the last run's port must not pass for this one's
    const char* argv[] = {interpreter.c_str(),          path.c_str(), portFile.c_str(), linesFile.c_str(),
                          tls ? cert.c_str() : nullptr, key.c_str(),  nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("LOOPBACK_PORT=", 0) != 0) env.emplace_back(*e);
    if (!wantedPort.empty()) env.push_back("LOOPBACK_PORT=" + wantedPort);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    ASSERT_EQ(posix_spawnp(&pid, interpreter.c_str(), nullptr, nullptr, const_cast<char**>(argv), envp.data()), 0);
    for (int i = 0; i < 500 && port.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::ifstream(portFile) >> port;
    }
    ASSERT_FALSE(port.empty()) << script << " did not start";
  }

  pid_t pid = 0;
  std::filesystem::path dir;
  std::string script;
  bool tls = false;
};

}  // namespace vanter::test
