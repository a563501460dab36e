#pragma once
// An append-only file of JSON lines in the data folder, bounded in size: when an append would pass the bound,
// the older half of the lines is dropped first, so the newest records always survive. A failed write is
// logged as a warning and the record is lost; the caller never waits on it beyond one small file write.

#include <cstddef>
#include <string>

namespace engine {

class JsonLinesFile {
 public:
  static constexpr size_t kDefaultMaxBytes = 256 * 1024;

  /// `path` is the whole file path; `maxBytes` bounds the file (at least one line is always kept).
  explicit JsonLinesFile(std::string path, size_t maxBytes = kDefaultMaxBytes);
  /// Appends one line; `jsonObject` must be a single-line JSON text (no newline).
  void Append(const std::string& jsonObject);
  const std::string& Path() const { return path; }

 private:
  void Trim(size_t incoming);
  std::string path;
  size_t maxBytes;
};

}  // namespace engine
