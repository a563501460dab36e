#pragma once
// Plain sample records of the SDK's test scene, read and written by field name like any other record.

#include <map>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"

namespace quenlo {

struct ItemData {
  static void Describe(engine::Fields<ItemData>& fields);
  float x = 0, y = 0, width = 0, height = 0;
};

struct SlotData {
  static void Describe(engine::Fields<SlotData>& fields);
  std::string name, bone, attachment;
};

struct SkinData {
  static void Describe(engine::Fields<SkinData>& fields);
  std::map<std::string, std::map<std::string, ItemData>> def;
};

struct DataTest {
  static void Describe(engine::Fields<DataTest>& fields);
  std::vector<SlotData> slots;
  SkinData skins;
};

}  // namespace quenlo
