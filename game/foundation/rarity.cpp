/*
 * Picks, names and draws rarities. FactoryRarity turns its configured list into a map when it
 * initializes, and Get answers from that map, so a change to the list shows after the next
 * initialization. The badge asks Get for a look on each Show and takes the name from the same
 * EnumNames table that the enumeration declares.
 */
#include "game/foundation/rarity.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace game {

VANTER_RECORD(game::RarityConfig, "Game.RarityConfig");
VANTER_TYPE(game::FactoryRarity, "Game.FactoryRarity", engine::Asset);
VANTER_TYPE(game::Rarity, "Game.Rarity", engine::Behaviour);

// GetRandomExcept draws from this list, so a new rarity missing here is never picked; its name
// comes from EnumNames instead.
const std::array<RarityType, 6> RarityTypeHelper::All = {RarityType::Common, RarityType::Epic,   RarityType::Legendary,
                                                         RarityType::Mythic, RarityType::Divine, RarityType::Unique};

// The outline a rarity name gets when its look sets an outline colour.
constexpr float kRarityOutlineWidth = 0.18f;

// Builds the list of what is left and draws one index into it. Excluding Common and Epic leaves
// four values, each as likely as the others; repeats in `excludes` change nothing.
RarityType RarityTypeHelper::GetRandomExcept(const std::vector<RarityType>& excludes) {
  std::vector<RarityType> left;
  for (RarityType r : All)
    if (std::find(excludes.begin(), excludes.end(), r) == excludes.end()) left.push_back(r);
  // Must come before the draw, since an empty list has no element to index.
  if (left.empty()) return RarityType::None;
  return left[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(left.size())))];
}

const char* RarityTypeHelper::Name(RarityType type) {
  for (const auto& [value, name] : engine::EnumNames<RarityType>::values)
    if (value == type) return name;
  return "None";
}

void RarityConfig::Describe(engine::Fields<RarityConfig>& f) {
  f.Add("Type", &RarityConfig::Type)
      .Add("Frame", &RarityConfig::Frame)
      .Add("Color", &RarityConfig::Color)
      .Add("MaterialOutline", &RarityConfig::MaterialOutline)
      .Add("Glow", &RarityConfig::Glow)
      .Add("VfxGlow", &RarityConfig::VfxGlow);
}

void FactoryRarity::Describe(engine::Fields<FactoryRarity>& f) {
  f.Add("_configs", &FactoryRarity::_configs).Add("_default", &FactoryRarity::_default);
}

void FactoryRarity::OnInitialize() {
  ScriptableObjectSingleton::OnInitialize();
  // emplace does not replace an existing key, so without the clear a second initialization would
  // keep the old looks.
  _dict.clear();
  for (const RarityConfig& c : _configs) _dict.emplace(c.Type, c);  // the first look of a rarity wins
}

RarityConfig FactoryRarity::Get(RarityType type) {
  FactoryRarity* f = Instance();
  auto it = f->_dict.find(type);
  return it == f->_dict.end() ? RarityConfig{} : it->second;
}

RarityConfig FactoryRarity::Default() {
  return Instance()->_default;
}

void Rarity::Describe(engine::Fields<Rarity>& f) {
  f.Add("_txtRarity", &Rarity::_txtRarity).Add("_goDivine", &Rarity::_goDivine).Add("_goUnique", &Rarity::_goUnique);
}

void Rarity::Show(RarityType type) {
  const bool special = type == RarityType::Divine || type == RarityType::Unique;
  // Both objects are set on each call, so a badge reused for another rarity drops the object it
  // showed before.
  if (_goUnique) _goUnique->SetActive(type == RarityType::Unique);
  if (_goDivine) _goDivine->SetActive(type == RarityType::Divine);
  if (!_txtRarity) return;
  // Divine and Unique hide the text's own object and stop here; a later ordinary rarity switches
  // it on again.
  _txtRarity->Owner().SetActive(!special);
  if (special) return;
  const RarityConfig look = FactoryRarity::Get(type);
  _txtRarity->SetColor(look.Color);
  _txtRarity->SetOutline(look.MaterialOutline, look.MaterialOutline.a > 0 ? kRarityOutlineWidth : 0);
  _txtRarity->SetText(RarityTypeHelper::Name(type));
}

}  // namespace game
