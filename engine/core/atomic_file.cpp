#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/static_state.h"

namespace engine {

namespace {
std::mutex hookMutex;
std::atomic<bool> flushToDisk{true};
AtomicFile::FailureHook& Hook() {
  static AtomicFile::FailureHook hook;
  return hook;
}
bool Fails(AtomicFile::Step step) {
  std::lock_guard lock(hookMutex);
  return Hook() && Hook()(step);
}
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

/// Closes the last descriptors of replaced files on a thread of its own. That close frees the old contents,
/// which can keep the caller most of a millisecond per file (ext4 waits for their write-back to end). The
/// thread lives as long as the process, so a write from any moment, exit included, may use it; descriptors
/// still queued at exit are closed by the system. A forked child, which has no such thread, closes at once.
class Releaser {
 public:
  static Releaser& Get() {
    static Releaser* releaser = new Releaser;  // never destroyed: see above
    return *releaser;
  }
  void Release(int fd) {
    if (::getpid() != owner) {
      ::close(fd);
      return;
    }
    std::lock_guard lock(mutex);
    if (!started) {
      std::thread([this] { Run(); }).detach();
      started = true;
    }
    fds.push_back(fd);
    wake.notify_one();
  }

 private:
  [[noreturn]] void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return !fds.empty(); });
      const int fd = fds.front();
      fds.pop_front();
      lock.unlock();
      ::close(fd);
      lock.lock();
    }
  }

  const pid_t owner = ::getpid();
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<int> fds;
  bool started = false;
};

/// Puts `temp` in the place of `path`. The file it replaces is held open across the rename and let go by the
/// Releaser. Without flushes, the two names trade their files at once instead of a rename, which on some file
/// systems (ext4) starts writing the new contents to disk when it replaces a file; the old contents, now under
/// `temp`, lose that name. A writer killed in between leaves the new file in place and the old one beside it,
/// both whole; the next write replaces the temporary one.
bool Replace(const std::string& temp, const std::string& path, bool flush) {
  const int old = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  bool ok = false;
  if (!flush && old >= 0 && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    ok = ::unlink(temp.c_str()) == 0 || errno != EISDIR;
    // The target was a folder, which a rename refuses to replace: trade back and fail the same way.
    if (!ok) ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE);
  } else {
    ok = ::rename(temp.c_str(), path.c_str()) == 0;
  }
  if (old >= 0) {
    if (ok)
      Releaser::Get().Release(old);
    else
      ::close(old);
  }
  return ok;
}

}  // namespace

void AtomicFile::SetFailureHook(FailureHook hook) {
  std::lock_guard lock(hookMutex);
  Hook() = std::move(hook);
}

void AtomicFile::SetFlushToDisk(bool enabled) {
  flushToDisk.store(enabled, std::memory_order_relaxed);
}

bool AtomicFile::FlushToDisk() {
  return flushToDisk.load(std::memory_order_relaxed);
}

bool AtomicFile::Write(const std::string& path, const std::string& text) {
  return Write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool AtomicFile::Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  fs::path target(path);
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string temp = path + ".tmp";
  auto open = [&] { return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644); };
  if (Fails(Step::Open)) return false;
  int fd = open();
  if (fd < 0 && errno == ENOENT) {
    // The folder is made on the first write only: a save of many records asks nothing more of the disk.
    std::error_code ec;
    fs::create_directories(folder, ec);
    fd = open();
  }
  if (fd < 0) return false;
  bool ok = true;
  if (Fails(Step::Write)) {
    // A short write: half the bytes reach the temporary file, which is then abandoned.
    WriteAll(fd, bytes.data(), bytes.size() / 2);
    ok = false;
  } else {
    ok = WriteAll(fd, bytes.data(), bytes.size());
  }
  const bool flush = FlushToDisk();
  if (ok && flush) ok = !Fails(Step::Sync) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = !Fails(Step::Rename) && Replace(temp, path, flush);
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (!flush) return true;
  // The rename is durable only once the folder itself is on disk.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    bool synced = !Fails(Step::SyncFolder) && ::fsync(dir) == 0;
    ::close(dir);
    return synced;
  }
  return false;
}

std::optional<std::vector<uint8_t>> AtomicFile::Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace engine
