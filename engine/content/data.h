#pragma once
// A small tree of authored or saved values. YAML content, JSON and CBOR saves all pass through it, so every
// class lists its fields once and third-party parsers stay inside engine sources.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Where a value came from; line is 1-based, 0 when unknown (a save file, a value built in code).
struct SourceLocation {
  std::shared_ptr<const std::string> file;
  int line = 0;
  std::string Describe() const;
};

/// A content or data error: names the file, the line and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(const SourceLocation& where, const std::string& field, const std::string& message);
  SourceLocation where;
  std::string field;
  std::string detail;  ///< The message without location and field.
};

class Data {
 public:
  enum class Kind { Null, Bool, Int, Double, String, List, Map };
  using Entry = std::pair<std::string, Data>;

  Data() = default;
  Data(bool value) : kind(Kind::Bool), integer(value) {}
  Data(int value) : kind(Kind::Int), integer(value) {}
  Data(int64_t value) : kind(Kind::Int), integer(value) {}
  Data(uint64_t value) : kind(Kind::Int), integer(static_cast<int64_t>(value)) {}
  Data(float value) : kind(Kind::Double), real(value) {}
  Data(double value) : kind(Kind::Double), real(value) {}
  Data(std::string value) : kind(Kind::String), text(std::move(value)) {}
  Data(const char* value) : kind(Kind::String), text(value) {}
  static Data List() {
    Data d;
    d.kind = Kind::List;
    return d;
  }
  static Data Map() {
    Data d;
    d.kind = Kind::Map;
    return d;
  }

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsMap() const { return kind == Kind::Map; }
  bool IsList() const { return kind == Kind::List; }
  bool IsString() const { return kind == Kind::String; }
  bool IsNumber() const { return kind == Kind::Int || kind == Kind::Double; }

  /// Typed reads; each throws ContentError (with `field` and this value's location) on a wrong kind.
  bool AsBool(std::string_view field = {}) const;
  int64_t AsInt(std::string_view field = {}) const;
  double AsDouble(std::string_view field = {}) const;
  const std::string& AsString(std::string_view field = {}) const;

  // Lists.
  const std::vector<Data>& Items() const { return items; }
  std::vector<Data>& Items() { return items; }
  void Push(Data value) {
    kind = Kind::List;
    items.push_back(std::move(value));
  }
  size_t Size() const { return kind == Kind::Map ? entries.size() : items.size(); }

  // Maps keep their keys in insertion order.
  const std::vector<Entry>& Entries() const { return entries; }
  std::vector<Entry>& Entries() { return entries; }
  const Data* Find(std::string_view key) const;
  Data* Find(std::string_view key);
  /// Inserts or replaces.
  Data& Set(std::string_view key, Data value);
  bool Erase(std::string_view key);

  SourceLocation where;

  /// Throws ContentError naming this value's location.
  [[noreturn]] void Fail(std::string_view field, const std::string& message) const;

  /// Compact JSON text (the driver's queries and logs). Doubles print in shortest round-trip form.
  std::string ToJson(int indent = -1) const;
  static Data FromJson(std::string_view text);  // throws ContentError
  std::vector<uint8_t> ToCbor() const;
  static Data FromCbor(const std::vector<uint8_t>& bytes);  // throws ContentError on cut or garbled input
  /// Parses YAML keeping line numbers; throws ContentError on bad YAML.
  static Data FromYaml(std::string_view text, std::string fileName);
  static Data LoadYamlFile(const std::string& path);

 private:
  Kind kind = Kind::Null;
  int64_t integer = 0;
  double real = 0;
  std::string text;
  std::vector<Data> items;
  std::vector<Entry> entries;
};

}  // namespace engine
