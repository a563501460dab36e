/*
 * Registers four plain records and ties their members to field names. They nest: DataTest holds a
 * list of slots and one SkinData, whose `def` map leads through two levels of string keys to an
 * ItemData.
 */
#include "sdk/sample_records.h"

#include "engine/object/type_info.h"

VANTER_RECORD(quenlo::ItemData, "Quenlo.ItemData");
VANTER_RECORD(quenlo::SlotData, "Quenlo.SlotData");
VANTER_RECORD(quenlo::SkinData, "Quenlo.SkinData");
VANTER_RECORD(quenlo::DataTest, "Quenlo.DataTest");

namespace quenlo {

void ItemData::Describe(engine::Fields<ItemData>& f) {
  f.Add("x", &ItemData::x).Add("y", &ItemData::y).Add("width", &ItemData::width).Add("height", &ItemData::height);
}

void SlotData::Describe(engine::Fields<SlotData>& f) {
  f.Add("name", &SlotData::name).Add("bone", &SlotData::bone).Add("attachment", &SlotData::attachment);
}

void SkinData::Describe(engine::Fields<SkinData>& f) {
  f.Add("def", &SkinData::def);
}

void DataTest::Describe(engine::Fields<DataTest>& f) {
  f.Add("slots", &DataTest::slots).Add("skins", &DataTest::skins);
}

}  // namespace quenlo
