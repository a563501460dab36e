/*
 * Names the saved fields of the world progress and the game-wide switches, and gives access to a
 * single world's record by number.
 */
#include "game/foundation/data_records.h"

namespace game {

VANTER_RECORD(game::World_Data, "Game.World_Data");
VANTER_RECORD(game::DataWorld, "Game.DataWorld");
VANTER_RECORD(game::DataMaster, "Game.DataMaster");

void World_Data::Describe(engine::Fields<World_Data>& fields) {
  fields.Add("_isUnlocked", &World_Data::_isUnlocked);
}

// Fields read by name over the defaults above, so a member an older file lacks keeps its default.
void DataWorld::Describe(engine::Fields<DataWorld>& fields) {
  fields.Add("_data", &DataWorld::_data)
      .Add("_bestWorld", &DataWorld::_bestWorld)
      .Add("_worldIndex", &DataWorld::_worldIndex);
}

World_Data& DataWorld::Get(int ID) {
  // The map's operator[] inserts a missing entry, so merely asking about a world adds a record for
  // it. Later insertions do not move existing entries, so a returned reference stays valid as
  // other worlds are added.
  return instance()._data[ID];
}

void DataMaster::Describe(engine::Fields<DataMaster>& fields) {
  fields.Add("_adsRewardSkip", &DataMaster::_adsRewardSkip)
      .Add("_adsInterSkip", &DataMaster::_adsInterSkip)
      .Add("_adsBannerSkip", &DataMaster::_adsBannerSkip)
      .Add("_uiHidden", &DataMaster::_uiHidden)
      .Add("_ratingDone", &DataMaster::_ratingDone)
      .Add("_ratingShowCount", &DataMaster::_ratingShowCount);
}

}  // namespace game
