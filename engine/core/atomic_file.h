#pragma once
// Whole-file writes that leave either the old file or the new one, never a cut one: the bytes go to a
// temporary file beside the target, which is flushed to disk, renamed over the target, and the folder is
// flushed too (without flushes, the two trade places: see SetFlushToDisk). The replaced file is freed on a
// thread of the process's own, off the caller's time. Failures are returned, never thrown. Tests inject
// failures through SetFailureHook. The flushes to disk can be switched off for the whole process (measuring the
// rest of a save); they are on by default.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  enum class Step { Open, Write, Sync, Rename, SyncFolder };
  /// Returns true when the step should fail (as if the disk were full or the folder read-only).
  using FailureHook = std::function<bool(Step step)>;

  /// Writes `bytes` to `path`, creating missing folders. False when any step failed; the old file then stays.
  static bool Write(const std::string& path, const std::vector<uint8_t>& bytes);
  static bool Write(const std::string& path, const std::string& text);
  /// The whole file, or nullopt when it cannot be read.
  static std::optional<std::vector<uint8_t>> Read(const std::string& path);
  static void SetFailureHook(FailureHook hook);
  /// Off: writes skip every flush to disk (the Sync and SyncFolder steps, and the one a file system may start
  /// itself when a rename replaces a file), keeping the temporary file and the atomic replace, so a reader or a
  /// killed writer still leaves the old file or the new one whole; but a power cut may lose the latest write, or
  /// leave that file empty. Only for measuring the rest of a save: the game always flushes.
  static void SetFlushToDisk(bool enabled);
  static bool FlushToDisk();
};

}  // namespace engine
