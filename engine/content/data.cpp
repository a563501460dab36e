#include "engine/content/data.h"

#include <yaml-cpp/yaml.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {
constexpr int kMaxDepth = 200;  // deeper saved data is refused, whatever it claims

/// Builds a Data tree from nlohmann's SAX events, refusing absurd nesting without recursion.
class DataSax : public nlohmann::json_sax<nlohmann::json> {
 public:
  Data root;
  std::vector<Data*> stack;
  std::string pendingKey;
  bool haveKey = false;

  bool null() override { return Add(Data()); }
  bool boolean(bool v) override { return Add(Data(v)); }
  bool number_integer(number_integer_t v) override { return Add(Data(static_cast<int64_t>(v))); }
  bool number_unsigned(number_unsigned_t v) override { return Add(Data(static_cast<uint64_t>(v))); }
  bool number_float(number_float_t v, const string_t&) override { return Add(Data(static_cast<double>(v))); }
  bool string(string_t& v) override { return Add(Data(std::move(v))); }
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
    if (stack.size() >= kMaxDepth) {
      error = "nested too deeply";
      return false;
    }
    Data* placed = Place(std::move(value));
    if (!placed) return false;
    stack.push_back(placed);
    return true;
  }
  bool Close() {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
};

nlohmann::json ToNlohmann(const Data& d) {
  switch (d.GetKind()) {
    case Data::Kind::Null:
      return nullptr;
    case Data::Kind::Bool:
      return d.AsBool();
    case Data::Kind::Int:
      return d.AsInt();
    case Data::Kind::Double:
      return d.AsDouble();
    case Data::Kind::String:
      return d.AsString();
    case Data::Kind::List: {
      auto a = nlohmann::json::array();
      for (const Data& item : d.Items()) a.push_back(ToNlohmann(item));
      return a;
    }
    case Data::Kind::Map: {
      auto o = nlohmann::json::object();
      for (const auto& [k, v] : d.Entries()) o[k] = ToNlohmann(v);
      return o;
    }
  }
  return nullptr;
}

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
      if (!std::isfinite(v)) {
        out += "null";
        return;
      }
      char buffer[32];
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

Data FromYamlNode(const YAML::Node& node, const std::shared_ptr<const std::string>& file) {
  Data out;
  switch (node.Type()) {
    case YAML::NodeType::Undefined:
    case YAML::NodeType::Null:
      out = Data();
      break;
    case YAML::NodeType::Scalar: {
      const std::string& s = node.Scalar();
      if (node.Tag() == "!") {  // quoted: always text
        out = Data(s);
        break;
      }
      int64_t i = 0;
      double dv = 0;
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
          SourceLocation where{file, entry.first.Mark().line + 1};
          throw ContentError(where, key, "field given twice");
        }
        out.Entries().emplace_back(key, FromYamlNode(entry.second, file));
      }
      break;
  }
  out.where = SourceLocation{file, node.Mark().line + 1};
  return out;
}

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
  std::string out = file ? *file : std::string("<data>");
  if (line > 0) out += ":" + std::to_string(line);
  return out;
}

ContentError::ContentError(const SourceLocation& where, const std::string& field, const std::string& message)
    : std::runtime_error(where.Describe() + (field.empty() ? "" : ": " + field) + ": " + message),
      where(where),
      field(field),
      detail(message) {}

void Data::Fail(std::string_view field, const std::string& message) const {
  throw ContentError(where, std::string(field), message);
}

bool Data::AsBool(std::string_view field) const {
  if (kind == Kind::Bool) return integer != 0;
  Fail(field, std::string("expected true or false, found ") + KindName(kind));
}
int64_t Data::AsInt(std::string_view field) const {
  if (kind == Kind::Int) return integer;
  if (kind == Kind::Double && std::floor(real) == real && std::abs(real) < 9.0e18) return static_cast<int64_t>(real);
  Fail(field, std::string("expected a whole number, found ") + KindName(kind));
}
double Data::AsDouble(std::string_view field) const {
  if (kind == Kind::Double) return real;
  if (kind == Kind::Int) return static_cast<double>(integer);
  Fail(field, std::string("expected a number, found ") + KindName(kind));
}
const std::string& Data::AsString(std::string_view field) const {
  if (kind == Kind::String) return text;
  Fail(field, std::string("expected a text, found ") + KindName(kind));
}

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
  return std::move(sax.root);
}

std::vector<uint8_t> Data::ToCbor() const {
  return nlohmann::json::to_cbor(ToNlohmann(*this));
}

Data Data::FromCbor(const std::vector<uint8_t>& bytes) {
  DataSax sax;
  bool ok = false;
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
