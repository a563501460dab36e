#pragma once
// Pet rarity: the enumeration, a uniform redraw that leaves some values out, each rarity's look (cell frame,
// text colour and outline, glow sprite and glow effect) and the badge that names a rarity on screen.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/scene/behaviour.h"
#include "framework/core/scriptable_object_singleton.h"

namespace engine {
class Text;
class SceneObject;
}  // namespace engine

namespace game {

enum class RarityType : int32_t { Common = 0, Epic = 1, Legendary = 2, Mythic = 3, Divine = 4, Unique = 5, None = 404 };

class RarityTypeHelper {
 public:
  /// Every rarity but None, in value order.
  static const std::array<RarityType, 6> All;
  /// A uniform pick among All without `excludes`; None when nothing is left.
  static RarityType GetRandomExcept(const std::vector<RarityType>& excludes);
  /// "Common" … "Unique", "None".
  static const char* Name(RarityType type);
};

/// The look of one rarity. An absent rarity reads as the all-empty record (transparent colour, no sprites).
struct RarityConfig {
  static void Describe(engine::Fields<RarityConfig>& fields);
  RarityType Type = RarityType::Common;
  std::string Frame;                          ///< Cell frame sprite path.
  engine::Color Color{0, 0, 0, 0};            ///< Rarity text colour.
  engine::Color MaterialOutline{0, 0, 0, 0};  ///< Outline colour of the rarity text (alpha 0: no outline).
  std::string Glow;                           ///< Glow sprite path.
  std::string VfxGlow;                        ///< Glow effect template; empty when the rarity has none.
};

class FactoryRarity : public ostrel::ScriptableObjectSingleton<FactoryRarity> {
 public:
  static void Describe(engine::Fields<FactoryRarity>& fields);
  /// The configured look, or the all-empty record.
  static RarityConfig Get(RarityType type);
  /// The look of an empty inventory cell.
  static RarityConfig Default();

 protected:
  void OnInitialize() override;

 private:
  std::vector<RarityConfig> _configs;
  RarityConfig _default;
  std::map<RarityType, RarityConfig> _dict;
};

/// The rarity badge: the Divine and Unique objects for those two rarities, otherwise the name in its colour.
class Rarity : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<Rarity>& fields);
  void Show(RarityType type);

 private:
  engine::Ref<engine::Text> _txtRarity;
  engine::Ref<engine::SceneObject> _goDivine;
  engine::Ref<engine::SceneObject> _goUnique;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::RarityType> {
  static constexpr std::pair<game::RarityType, const char*> values[] = {{game::RarityType::Common, "Common"},
                                                                        {game::RarityType::Epic, "Epic"},
                                                                        {game::RarityType::Legendary, "Legendary"},
                                                                        {game::RarityType::Mythic, "Mythic"},
                                                                        {game::RarityType::Divine, "Divine"},
                                                                        {game::RarityType::Unique, "Unique"},
                                                                        {game::RarityType::None, "None"}};
};
}  // namespace engine
