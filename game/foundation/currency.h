#pragma once
// The wallet: the player's three currencies as observable amounts in the saved record DataCurrency. Givers
// add to an amount and then post Event_Currency_SpreadStart; buyers compare, then assign the difference.

#include <array>
#include <map>

#include "framework/core/c_value.h"
#include "framework/core/data_block.h"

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

class DataCurrency : public ostrel::CDataBlock<DataCurrency> {
 public:
  static void Describe(engine::Fields<DataCurrency>& fields);
  /// The amount of a currency; created at 0 on first request. The same object for as long as the record
  /// stays loaded.
  static ostrel::CValue<double>& Get(CurrencyType type);

 protected:
  void Init() override;

 private:
  std::map<CurrencyType, ostrel::CValue<double>> _data;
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
}  // namespace engine
