/*
 * Converts a Data tree to and from text and bytes: YAML is only read, while JSON and CBOR go both
 * ways. The JSON and CBOR readers share one event handler that grows the tree through an explicit
 * stack; YAML is first parsed into yaml-cpp nodes, then copied recursively so that values carry
 * their file and line. Both writers walk the finished tree by kind. Parser errors and typed reads
 * of the wrong kind surface as ContentError, so callers have one type to catch.
 */
#include "engine/content/data.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
constexpr int kMaxDepth = 200;  // deeper saved data is refused, whatever it claims

/// Builds a Data tree from nlohmann's SAX events, refusing absurd nesting without recursion.
class DataSax : public nlohmann::json_sax<nlohmann::json> {
 public:
  Data root;
  // The lists and maps still open, outermost first. The pointers reach into the parents' vectors
  // and stay valid because a parent only gains an element once the child above it has been closed.
  std::vector<Data*> stack;
  std::string pendingKey;
  bool haveKey = false;

  bool null() override { return Add(Data()); }
  bool boolean(bool v) override { return Add(Data(v)); }
  bool number_integer(number_integer_t v) override { return Add(Data(static_cast<int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Add(Data(static_cast<uint64_t>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Data(static_cast<double>(v))); }
  bool string(string_t& v) override { return Add(Data(std::move(v))); }
  // Byte strings become texts, so they would be written back as CBOR text.
  bool binary(binary_t& v) override { return Add(Data(std::string(v.begin(), v.end()))); }
  bool start_object(std::size_t) override { return Open(Data::Map()); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Data::List()); }
  bool end_array() override { return Close(); }
  bool key(string_t& v) override {
    pendingKey = std::move(v);
    haveKey = true;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }
  std::string error;

 private:
  // Attaches a value where the parse stands: as the root, under the pending key of an open map, or
  // at the end of an open list. Returns its final address, which Open needs for the stack, or null
  // when a map value arrives without a key; that null becomes false and stops the parse.
  Data* Place(Data value) {
    if (stack.empty()) {
      root = std::move(value);
      return &root;
    }
    Data* top = stack.back();
    if (top->IsMap()) {
      if (!haveKey) return nullptr;
      haveKey = false;
      top->Entries().emplace_back(std::move(pendingKey), std::move(value));
      return &top->Entries().back().second;
    }
    top->Items().push_back(std::move(value));
    return &top->Items().back();
  }
  bool Add(Data value) { return Place(std::move(value)) != nullptr; }
  bool Open(Data value) {
    // Counts open containers only: with 200 open, a number still fits but a 201st list or map is
    // refused. The limit also bounds the recursion of the writers on a tree read this way.
    if (stack.size() >= kMaxDepth) {
      error = "nested too deeply";
      return false;
    }
    Data* placed = Place(std::move(value));
    if (!placed) return false;
    stack.push_back(placed);
    return true;
  }
  // The finished container already sits in its parent, so closing only drops the pointer.
  bool Close() {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
};

/// Writes CBOR byte for byte as the save format has always had it: the shortest head for every length and
/// integer, a float in four bytes when that loses nothing (else eight), NaN and the infinities as half floats,
/// and map keys in bytewise order, the last of equal keys kept. Saves of earlier versions re-encode to the same
/// bytes, so an unchanged record is recognised and never rewritten.
class CborWriter {
 public:
  explicit CborWriter(std::vector<uint8_t>& out) : out(out) {}

  void Write(const Data& d) {
    switch (d.GetKind()) {
      case Data::Kind::Null:
        out.push_back(0xF6);
        return;
      case Data::Kind::Bool:
        out.push_back(d.AsBool() ? 0xF5 : 0xF4);
        return;
      case Data::Kind::Int: {
        const int64_t n = d.AsInt();
        // CBOR stores a negative n as -1 - n: -500 becomes 499, written 39 01 F3. This form cannot
        // overflow, even for the smallest int64_t, where plain negation would.
        if (n >= 0)
          Head(kUnsigned, static_cast<uint64_t>(n));
        else
          Head(kNegative, static_cast<uint64_t>(-1 - n));
        return;
      }
      case Data::Kind::Double:
        Real(d.AsDouble());
        return;
      case Data::Kind::String:
        Text(d.AsString());
        return;
      case Data::Kind::List:
        Head(kList, d.Items().size());
        for (const Data& item : d.Items()) Write(item);
        return;
      case Data::Kind::Map:
        Map(d.Entries());
        return;
    }
  }

 private:
  static constexpr uint8_t kUnsigned = 0x00, kNegative = 0x20, kText = 0x60, kList = 0x80, kMap = 0xA0;

  // Writes the type bits and a count or value. Up to 23 the number sits in the head byte itself;
  // above that the low bits 0x18 to 0x1B announce 1, 2, 4 or 8 bytes that follow. As an unsigned
  // integer, 10 gives 0A, 24 gives 18 18 and 500 gives 19 01 F4.
  void Head(uint8_t major, uint64_t n) {
    if (n <= 0x17) {
      out.push_back(static_cast<uint8_t>(major + n));
    } else if (n <= UINT8_MAX) {
      out.push_back(major + 0x18);
      BigEndian(static_cast<uint8_t>(n));
    } else if (n <= UINT16_MAX) {
      out.push_back(major + 0x19);
      BigEndian(static_cast<uint16_t>(n));
    } else if (n <= UINT32_MAX) {
      out.push_back(major + 0x1A);
      BigEndian(static_cast<uint32_t>(n));
    } else {
      out.push_back(major + 0x1B);
      BigEndian(n);
    }
  }
  template <class U>
  void BigEndian(U v) {
    // The shift has to be signed, or the loop would never end after reaching 0. A 16-bit 0x01F4
    // goes out as 01, then F4.
    for (int shift = 8 * (static_cast<int>(sizeof(U)) - 1); shift >= 0; shift -= 8)
      out.push_back(static_cast<uint8_t>(v >> shift));
  }
  void Real(double v) {
    // NaN and the infinities are handled first, so the float test below sees finite values only.
    // That test checks the range before it casts, since casting a double outside float's range is
    // undefined. 1.5 survives the round trip and takes FA plus four bytes; 0.1 does not and takes
    // FB plus eight.
    if (std::isnan(v)) {
      out.insert(out.end(), {0xF9, 0x7E, 0x00});
    } else if (std::isinf(v)) {
      out.insert(out.end(), {0xF9, static_cast<uint8_t>(v > 0 ? 0x7C : 0xFC), 0x00});
    } else if (v >= std::numeric_limits<float>::lowest() && v <= std::numeric_limits<float>::max() &&
               static_cast<double>(static_cast<float>(v)) == v) {
      out.push_back(0xFA);
      BigEndian(std::bit_cast<uint32_t>(static_cast<float>(v)));
    } else {
      out.push_back(0xFB);
      BigEndian(std::bit_cast<uint64_t>(v));
    }
  }
  void Text(std::string_view text) {
    Head(kText, text.size());
    out.insert(out.end(), text.begin(), text.end());
  }
  void Map(const std::vector<Data::Entry>& entries) {
    // The sorted order goes on one shared stack; a nested map sorts its own keys above this one's.
    const size_t base = order.size();
    for (const Data::Entry& e : entries) order.push_back(&e);
    const size_t end = order.size();
    // Entries of one map lie in one array, so their addresses keep the order of equal keys.
    std::sort(order.begin() + static_cast<ptrdiff_t>(base), order.end(),
              [](const Data::Entry* a, const Data::Entry* b) {
                // Compares content before length, so "aa" sorts ahead of "b".
                const int c = a->first.compare(b->first);
                return c < 0 || (c == 0 && std::less<>()(a, b));
              });
    // After sorting, equal keys are neighbours, and an entry is dropped when the next one has the
    // same key. Entries b=2, a=1, a=3 are written as a=3, b=2. CBOR puts the entry count in front,
    // so the survivors are counted before anything is written.
    auto superseded = [&](size_t i) { return i + 1 < end && order[i + 1]->first == order[i]->first; };
    size_t count = 0;
    for (size_t i = base; i < end; ++i) count += superseded(i) ? 0 : 1;
    Head(kMap, count);
    for (size_t i = base; i < end; ++i) {
      if (superseded(i)) continue;
      // Refers to the entry itself, not to its slot in the order stack: the nested Write may push
      // onto that stack and move its storage.
      const Data::Entry& e = *order[i];
      Text(e.first);
      Write(e.second);
    }
    // Hands the stack back as it was found, which the enclosing map relies on for its own indices.
    order.resize(base);
  }

  std::vector<uint8_t>& out;
  std::vector<const Data::Entry*> order;
};

// A negative indent gives one compact line; otherwise each element starts a line with indent
// spaces per level. With indent 2, a list holding 1 becomes "[", then "  1", then "]" on three
// lines, and an empty list stays "[]".
void WriteJson(const Data& d, std::string& out, int indent, int depth) {
  auto newline = [&](int level) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent * level), ' ');
  };
  switch (d.GetKind()) {
    case Data::Kind::Null:
      out += "null";
      return;
    case Data::Kind::Bool:
      out += d.AsBool() ? "true" : "false";
      return;
    case Data::Kind::Int:
      out += std::to_string(d.AsInt());
      return;
    case Data::Kind::Double: {
      double v = d.AsDouble();
      // JSON has no NaN or infinity, so these read back as null.
      if (!std::isfinite(v)) {
        out += "null";
        return;
      }
      char buffer[32];
      // The shortest form drops a zero fraction: 2.0 prints as "2" and reads back as an Int, which
      // AsDouble accepts as well.
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
      out.append(buffer, end);
      return;
    }
    case Data::Kind::String:
      out += nlohmann::json(d.AsString()).dump();
      return;
    case Data::Kind::List: {
      out += '[';
      bool first = true;
      for (const Data& item : d.Items()) {
        if (!first) out += indent < 0 ? "," : ",";
        first = false;
        newline(depth + 1);
        WriteJson(item, out, indent, depth + 1);
      }
      if (!d.Items().empty()) newline(depth);
      out += ']';
      return;
    }
    case Data::Kind::Map: {
      out += '{';
      bool first = true;
      for (const auto& [k, v] : d.Entries()) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        out += nlohmann::json(k).dump();
        out += indent < 0 ? ":" : ": ";
        WriteJson(v, out, indent, depth + 1);
      }
      if (!d.Entries().empty()) newline(depth);
      out += '}';
      return;
    }
  }
}

// Copies one yaml-cpp node and everything below it. All values share one file name string through
// the pointer.
Data FromYamlNode(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
  Data out;
  switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
      out = Data();
      break;
    case YAML::NodeType::Scalar: {
      const std::string& s = node.Scalar();
      // yaml-cpp gives quoted scalars the tag "!", so "12" in quotes stays a text while a bare 12
      // becomes a number.
      if (node.Tag() == "!") {  // quoted: always text
        out = Data(s);
        break;
      }
      int64_t i = 0;
      double dv = 0;
      // Tries whole number, then real, then the literals, and falls back to text. A parse counts
      // only if it consumes the entire scalar: 1.5 stops at the dot as an integer and becomes a
      // Double, and 12px stays a text. A whole number too large for int64_t also ends up as a
      // Double.
      auto [pi, eci] = std::from_chars(s.data(), s.data() + s.size(), i);
      if (eci == std::errc() && pi == s.data() + s.size() && !s.empty()) {
        out = Data(i);
      } else if (auto [pd, ecd] = std::from_chars(s.data(), s.data() + s.size(), dv);
                 ecd == std::errc() && pd == s.data() + s.size() && !s.empty()) {
        out = Data(dv);
      } else if (s == "true" || s == "yes") {
        out = Data(true);
      } else if (s == "false" || s == "no") {
        out = Data(false);
      } else if (s == "null" || s == "~") {
        out = Data();
      } else {
        out = Data(s);
      }
      break;
    }
    case YAML::NodeType::Sequence:
      out = Data::List();
      for (const auto& item : node) out.Push(FromYamlNode(item, file));
      break;
    case YAML::NodeType::Map:
      out = Data::Map();
      for (const auto& entry : node) {
        std::string key = entry.first.Scalar();
        if (out.Find(key)) {
          // Points at the repeated key, not at the map; yaml-cpp counts lines from 0.
          SourceLocation where{file, entry.first.Mark().line + 1};
          throw ContentError(where, key, "field given twice");
        }
        out.Entries().emplace_back(key, FromYamlNode(entry.second, file));
      }
      break;
  }
  // Set last, because the assignments above replace the whole value, location included.
  out.where = SourceLocation{file, node.Mark().line + 1};
  return out;
}

// Phrases that complete the "expected ..., found ..." messages of the typed reads.
const char* KindName(Data::Kind kind) {
  switch (kind) {
    case Data::Kind::Null:
      return "nothing";
    case Data::Kind::Bool:
      return "a boolean";
    case Data::Kind::Int:
      return "a whole number";
    case Data::Kind::Double:
      return "a number";
    case Data::Kind::String:
      return "a text";
    case Data::Kind::List:
      return "a list";
    case Data::Kind::Map:
      return "a map";
  }
  return "?";
}
}  // namespace

std::string SourceLocation::Describe() const {
  // Gives "menu.yaml:12", or just the file name when the line is unknown.
  std::string out = file ? *file : std::string("<data>");
  if (line > 0) out += ":" + std::to_string(line);
  return out;
}

// Joins location, field and message, as in "menu.yaml:12: layer: unknown name"; an empty field is
// left out together with its colon. The parts are also kept separately for callers that build
// their own message.
ContentError::ContentError(const SourceLocation& where, const std::string& field, const std::string& message)
    : std::runtime_error(where.Describe() + (field.empty() ? "" : ": " + field) + ": " + message),
      where(where),
      field(field),
      detail(message) {}

void Data::Fail(std::string_view field, const std::string& message) const {
  throw ContentError(where, std::string(field), message);
}

bool Data::AsBool(std::string_view field) const {
  // Booleans share the integer member, holding 0 or 1.
  if (kind == Kind::Bool) return integer != 0;
  Fail(field, std::string("expected true or false, found ") + KindName(kind));
}
int64_t Data::AsInt(std::string_view field) const {
  if (kind == Kind::Int) return integer;
  // Accepts a Double without a fraction: 3.0 reads as 3, while 3.5 fails. The bound lies just
  // under the int64_t limit of about 9.22e18, which keeps the cast defined; infinity fails the
  // bound and NaN fails the comparison with its floor.
  if (kind == Kind::Double && std::floor(real) == real && std::abs(real) < 9.0e18) return static_cast<int64_t>(real);
  Fail(field, std::string("expected a whole number, found ") + KindName(kind));
}
double Data::AsDouble(std::string_view field) const {
  if (kind == Kind::Double) return real;
  if (kind == Kind::Int) return static_cast<double>(integer);
  Fail(field, std::string("expected a number, found ") + KindName(kind));
}
// Numbers are not converted, so a text field authored as a bare 12 throws; it needs quotes in the
// YAML.
const std::string& Data::AsString(std::string_view field) const {
  if (kind == Kind::String) return text;
  Fail(field, std::string("expected a text, found ") + KindName(kind));
}

// A linear search that returns the first match. The pointer is good only until entries are added
// or removed.
const Data* Data::Find(std::string_view key) const {
  for (const auto& e : entries)
    if (e.first == key) return &e.second;
  return nullptr;
}
Data* Data::Find(std::string_view key) {
  for (auto& e : entries)
    if (e.first == key) return &e.second;
  return nullptr;
}
Data& Data::Set(std::string_view key, Data value) {
  // Turns a value of any kind into a map, so a default-constructed Data can be filled directly. An
  // existing key keeps its position and only its value changes.
  kind = Kind::Map;
  if (Data* existing = Find(key)) {
    *existing = std::move(value);
    return *existing;
  }
  entries.emplace_back(std::string(key), std::move(value));
  return entries.back().second;
}
bool Data::Erase(std::string_view key) {
  for (auto it = entries.begin(); it != entries.end(); ++it)
    if (it->first == key) {
      entries.erase(it);
      return true;
    }
  return false;
}

std::string Data::ToJson(int indent) const {
  std::string out;
  WriteJson(*this, out, indent, 0);
  return out;
}

Data Data::FromJson(std::string_view text) {
  DataSax sax;
  bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &sax, nlohmann::json::input_format_t::json,
                                      true);  // nothing may follow the value
  if (!ok) throw ContentError({}, "", "bad JSON: " + sax.error);
  // A member is not moved implicitly on return; without the move the whole tree would be copied.
  return std::move(sax.root);
}

std::vector<uint8_t> Data::ToCbor() const {
  std::vector<uint8_t> out;
  CborWriter(out).Write(*this);
  return out;
}

Data Data::FromCbor(const std::vector<uint8_t>& bytes) {
  DataSax sax;
  bool ok = false;
  // Library exceptions that escape the parse are turned into ContentError too, so both ways of
  // failing look alike to the caller.
  try {
    ok = nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &sax, nlohmann::json::input_format_t::cbor, true);
  } catch (const std::exception& e) {
    throw ContentError({}, "", std::string("bad record: ") + e.what());
  }
  if (!ok) throw ContentError({}, "", "bad record: " + sax.error);
  return std::move(sax.root);
}

Data Data::FromYaml(std::string_view text, std::string fileName) {
  auto file = std::make_shared<const std::string>(std::move(fileName));
  try {
    YAML::Node node = YAML::Load(std::string(text));
    return FromYamlNode(node, file);
  } catch (const YAML::Exception& e) {
    throw ContentError(SourceLocation{file, e.mark.line + 1}, "", "bad YAML: " + e.msg);
  }
}

Data Data::LoadYamlFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(SourceLocation{std::make_shared<const std::string>(path), 0}, "", "cannot read file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  return FromYaml(buffer.str(), path);
}

}  // namespace engine
