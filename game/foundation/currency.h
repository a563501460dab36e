#pragma once
// The wallet: the player's three currencies as observable amounts in the saved record DataCurrency. Givers
// add to an amount and then post Event_Currency_SpreadStart; buyers compare, then assign the difference.
// FactoryCurrency carries each currency's icons and its fly-to-bar tuning.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/c_value.h"
#include "framework/core/data_block.h"
#include "framework/core/scriptable_object_singleton.h"

namespace game {

enum class CurrencyType : int32_t { Coin = 0, Gem = 1, Cup = 2 };

/// The icon size a reward asks of Currency_Info::Thumbnail.
enum class Thumbnail_Type : int32_t { Small = 0, Medium = 1, Large = 2 };

class CurrencyTypeHelper {
 public:
  static const std::array<CurrencyType, 3>& All() {
    static const std::array<CurrencyType, 3> _all = {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cup};
    return _all;
  }
};

/// The amounts are shared: a counter or listener that holds one keeps it alive after a clear-all has dropped
/// the record, so nothing is left pointing at a freed value (the next Get then makes a fresh one at 0).
using SharedAmount = std::shared_ptr<ostrel::CValue<double>>;

class DataCurrency : public ostrel::CDataBlock<DataCurrency> {
 public:
  static void Describe(engine::Fields<DataCurrency>& fields);
  /// The amount of a currency; created at 0 on first request. The same object for as long as the record
  /// stays loaded.
  static ostrel::CValue<double>& Get(CurrencyType type) { return *GetShared(type); }
  /// The same amount, for holders that keep it across frames.
  static SharedAmount GetShared(CurrencyType type);

 protected:
  void Init() override;

 private:
  std::map<CurrencyType, SharedAmount> _data;
};

class CurrencySpreadConfig;

/// One currency's icons, as sprite paths.
struct Currency_Info {
  static void Describe(engine::Fields<Currency_Info>& fields);
  CurrencyType Type = CurrencyType::Coin;
  std::string ThumbnailSmall;
  std::string ThumbnailMedium;
  std::string ThumbnailLarge;
  /// Large for Large, Medium for Medium, Small for every other value.
  const std::string& Thumbnail(Thumbnail_Type type) const;
};

class FactoryCurrency : public ostrel::ScriptableObjectSingleton<FactoryCurrency> {
 public:
  static void Describe(engine::Fields<FactoryCurrency>& fields);
  /// The currency's fly-to-bar tuning; none when not configured.
  static CurrencySpreadConfig* Get(CurrencyType type);
  /// The currency's icons; an empty set (Type Coin) when not configured.
  static Currency_Info GetInfo(CurrencyType type);

 protected:
  void OnInitialize() override;

 private:
  std::vector<engine::Ref<CurrencySpreadConfig>> _spreadConfigs;
  std::vector<Currency_Info> _info;
  std::map<CurrencyType, engine::Ref<CurrencySpreadConfig>> _dict;
  std::map<CurrencyType, Currency_Info> _infoDict;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::CurrencyType> {
  static constexpr std::pair<game::CurrencyType, const char*> values[] = {
      {game::CurrencyType::Coin, "Coin"}, {game::CurrencyType::Gem, "Gem"}, {game::CurrencyType::Cup, "Cup"}};
};
template <>
struct EnumNames<game::Thumbnail_Type> {
  static constexpr std::pair<game::Thumbnail_Type, const char*> values[] = {{game::Thumbnail_Type::Small, "Small"},
                                                                            {game::Thumbnail_Type::Medium, "Medium"},
                                                                            {game::Thumbnail_Type::Large, "Large"}};
};
/// A shared amount is saved as its value alone.
template <>
struct FieldCodec<game::SharedAmount> {
  static void Read(game::SharedAmount& v, const Data& d, ReadContext& c) {
    double value = 0;
    FieldCodec<double>::Read(value, d, c);
    v = std::make_shared<ostrel::CValue<double>>(value);
  }
  static Data Write(const game::SharedAmount& v, WriteContext& c) {
    return FieldCodec<double>::Write(v ? v->value() : 0.0, c);
  }
};
}  // namespace engine
