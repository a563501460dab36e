/*
 * Appends records to a text file, trimming it first whenever the next record would take it past
 * maxBytes. Append makes the folder, calls Trim with the record's length plus its newline, and
 * only then opens the file, so no append stream is open while Trim swaps it.
 */
#include "engine/services/json_lines_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {

JsonLinesFile::JsonLinesFile(std::string path, size_t maxBytes) : path(std::move(path)), maxBytes(maxBytes) {}

void JsonLinesFile::Trim(size_t incoming) {
  std::error_code error;
  uintmax_t size = std::filesystem::file_size(path, error);
  // A file that does not exist yet ends here with an error: there is nothing to trim.
  if (error || size + incoming <= maxBytes) return;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  in.close();
  // Keep the newer half, and fewer while even that with the new line passes the bound.
  size_t first = lines.size() / 2;
  // With a bound of 100, four lines of 24 bytes and 30 coming in, the last two count 50 with their
  // newlines and both stay.
  size_t kept = 0;
  for (size_t i = first; i < lines.size(); ++i) kept += lines[i].size() + 1;
  while (first < lines.size() && kept + incoming > maxBytes) kept -= lines[first++].size() + 1;
  std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (size_t i = first; i < lines.size(); ++i) out << lines[i] << '\n';
  }
  std::filesystem::rename(temp, path, error);
  if (error) Log::Warning("Could not trim {}: {}", path, error.message());
}

void JsonLinesFile::Append(const std::string& jsonObject) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  Trim(jsonObject.size() + 1);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << jsonObject << '\n';
  if (!out) Log::Warning("Could not append to {}", path);
}

}  // namespace engine
