/*
 * Keeps the process-wide index of declared types and does the field work driven by it.
 * TypeRegistry::Add enters a TypeInfo under its full name and its C++ type, and both Find
 * overloads and Of read those two maps. Lookups of fields and methods climb the base chain from
 * the derived type. Reading content goes entry by entry through FindField, while writing goes
 * through AllFields, so one declared list serves both directions.
 */
#include "engine/object/type_info.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
/// Looks names up without making a string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};
struct Index {
  std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};
// Built on first use, because types register from static initialisers in other source files, whose
// order is not fixed.
Index& GetIndex() {
  static Index index;
  return index;
}
}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

std::unique_ptr<Object> TypeInfo::Create() const {
  if (!factory) throw std::logic_error("type " + fullName + " cannot be created");
  return factory();
}

// The nearest declaration wins: a field that repeats a base's name hides the base's here, though
// AllFields still lists both.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == name) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == name) return &m;
  return nullptr;
}

// The chain is collected derived first and walked in reverse, so for C : B : A the fields come out
// as A's, B's, then C's.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const FieldInfo& f : (*it)->fields) out.push_back(&f);
  return out;
}

void TypeInfo::ReadFields(void* self, const Data& map, ReadContext& context,
                          const std::vector<std::string>& skip) const {
  // Null counts as an empty map, leaving the fields as they are.
  if (map.IsNull()) return;
  if (!map.IsMap()) map.Fail(fullName, "expected a map of fields");
  for (const auto& [key, value] : map.Entries()) {
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    const FieldInfo* field = FindField(key);
    if (!field) value.Fail(key, "unknown field of " + fullName);
    try {
      field->read(self, value, context);
    } catch (const ContentError& e) {
      // A nested read has already named its field, so the innermost name survives.
      if (!e.field.empty()) throw;
      throw ContentError(e.where.line ? e.where : value.where, key, e.detail);
    } catch (const std::exception& e) {
      value.Fail(key, e.what());
    }
  }
}

Data TypeInfo::WriteFields(const void* self, WriteContext& context) const {
  Data out = Data::Map();
  for (const FieldInfo* f : AllFields()) out.Set(f->name, f->write(self, context));
  return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) {
  auto& index = GetIndex();
  auto it = index.byName.find(fullName);
  return it == index.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  auto& index = GetIndex();
  auto it = index.byType.find(type);
  return it == index.byType.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Of(const Object& object) {
  // Matches the exact dynamic type; a miss gives one shared, empty TypeInfo.
  if (const TypeInfo* t = Find(typeid(object))) return *t;
  static TypeInfo unregistered;
  return unregistered;
}

void TypeRegistry::Add(TypeInfo& info, std::type_index type) {
  auto& index = GetIndex();
  index.byName[info.fullName] = &info;
  index.byType.emplace(type, &info);
  // Types that set no order inherit their base's (a subclass of the hub keeps order 100).
  if (!info.orderSet && info.base) info.executionOrder = info.base->executionOrder;
}

}  // namespace engine
