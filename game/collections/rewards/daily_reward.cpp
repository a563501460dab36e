/*
 * Shows a week of login rewards and claims the current one. The popup asks for the configs that
 * belong to the stored reward index and hands one to each card. A tapped card updates the data
 * record, pays the reward and then posts Event_DailyReward_Claimed. Every card redraws on that
 * event, and the popup uses it to move on to a new week or to reveal a pet. The order matters, as
 * the subscribers read the index that the claim has just changed.
 */
#include "game/collections/rewards/daily_reward.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/rewards/reward_icon.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rarity.h"
#include "game/foundation/reward_records.h"
#include "game/foundation/ui_buttons.h"

namespace game {

VANTER_TYPE(game::DailyReward_Item, "Game.DailyReward_Item", engine::Behaviour);
VANTER_TYPE(game::DailyReward_Popup, "Game.DailyReward_Popup", engine::Behaviour);
VANTER_TYPE(game::DailyReward_Button, "Game.DailyReward_Button", engine::Behaviour);

// ---- card ----

void DailyReward_Item::Describe(engine::Fields<DailyReward_Item>& f) {
  f.Add("_frame", &DailyReward_Item::_frame)
      .Add("_txtDay", &DailyReward_Item::_txtDay)
      .Add("_thumbnail", &DailyReward_Item::_thumbnail)
      .Add("_txtDesc", &DailyReward_Item::_txtDesc)
      .Add("_goClaimed", &DailyReward_Item::_goClaimed)
      .Add("_rarity", &DailyReward_Item::_rarity)
      .Add("_isSmall", &DailyReward_Item::_isSmall)
      .Add("_maxNativeSize", &DailyReward_Item::_maxNativeSize)
      .Add("_frameDefault", &DailyReward_Item::_frameDefault)
      .Add("_frameToday", &DailyReward_Item::_frameToday)
      .Add("_colorDefault", &DailyReward_Item::_colorDefault)
      .Add("_colorToday", &DailyReward_Item::_colorToday);
}

void DailyReward_Item::OnCreated() {
  UIButtonBase::OnCreated();
  ostrel::StaticBus<Event_DailyReward_Claimed>::Subscribe(this, &DailyReward_Item::StaticBus_Claimed);
}

void DailyReward_Item::OnDestroy() {
  ostrel::StaticBus<Event_DailyReward_Claimed>::Unsubscribe(this, &DailyReward_Item::StaticBus_Claimed);
}

// One claim can change how other cards look, so each card redraws whichever of them was tapped.
void DailyReward_Item::StaticBus_Claimed(const Event_DailyReward_Claimed*) {
  UpdateDisplay();
}

void DailyReward_Item::Init(DailyReward_Config* config) {
  _config = engine::Ref<DailyReward_Config>(config);
  UpdateDisplay();
}

// Rebuilds the whole card from its config and the data record, so it can be called at any time and
// repeatedly. A card without a config returns at once and keeps what it showed.
void DailyReward_Item::UpdateDisplay() {
  const DailyReward_Config* config = _config.Get();
  if (!config) return;
  if (_thumbnail) ShowRewardIcon(*_thumbnail, config->Thumbnail(), config->Pet.Get());
  if (_txtDesc) _txtDesc->SetText(config->Desc());
  if (_goClaimed) _goClaimed->SetActive(config->IsClaimed());
  const bool today = config->IsToday();
  // Being today's card is not enough: once the day's claim is used, the card next in line is not
  // ready yet. It then keeps the default frame and reads "Next Day" below.
  const bool ready = today && DataDailyReward::IsReadyToClaim();
  if (_frame) _frame->SetSprite(ready ? _frameToday : _frameDefault);
  if (_txtDay) {
    // Resets the colour first, because an earlier redraw may have left the highlight on.
    _txtDay->SetColor(_colorDefault);
    if (!today) {
      // Days run on past the first week, while the label starts again each week. With a loop of
      // seven, day 7 gives 6 % 7 + 1 = 7, day 8 gives 1 and day 10 gives 3.
      _txtDay->SetText("Day " + std::to_string((config->Day - 1) % FactoryDailyReward::DailyRewardLoop + 1));
    } else if (ready) {
      _txtDay->SetText("Today");
      _txtDay->SetColor(_colorToday);
    } else {
      _txtDay->SetText("Next Day");
    }
  }
  // Both limits equal: the larger side at most _maxNativeSize.
  if (_isSmall && _thumbnail) ApplyThumbnailSizeLimit(*_thumbnail, _maxNativeSize, _maxNativeSize);
  // The rarity display is touched only for a pet reward with a pet assigned.
  if (config->Type == DailyReward_Type::Pet && _rarity && config->Pet) _rarity->Show(config->Pet->RarityType);
}

void DailyReward_Item::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  DailyReward_Config* config = _config.Get();
  if (!config) return;
  if (config->IsReadyToClaim()) {
    // Checked before ClaimToday, since that call uses up the day even if the pet had no room.
    if (config->Type == DailyReward_Type::Pet && !DataInventory::IsPetSlotAvailable()) {
      ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);  // the day stays claimable
      return;
    }
    // The day is marked as claimed before the reward is paid and announced, so handlers of the
    // event below already read the advanced index.
    DataDailyReward::ClaimToday();
    config->HandleClaim();
    // A pet gets no claim sound; its reveal comes from the popup.
    ostrel::AudioConfig* sound = config->Type == DailyReward_Type::Gem    ? FactoryAudio::SfxGemClaim()
                                 : config->Type == DailyReward_Type::Coin ? FactoryAudio::SfxCoinClaim()
                                                                          : nullptr;
    if (sound) ostrel::AudioManager::Play(sound);
    ostrel::StaticBus<Event_DailyReward_Claimed>::Post(Event_DailyReward_Claimed(config));
  } else if (!config->IsClaimed()) {
    ostrel::UINotificationText::Push(GameConstants::ComeBackTomorrow);
  }
}

// ---- popup ----

void DailyReward_Popup::Describe(engine::Fields<DailyReward_Popup>& f) {
  f.Add("_items", &DailyReward_Popup::_items);
}

ostrel::Popup* DailyReward_Popup::popup() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

void DailyReward_Popup::OnAwake() {
  Initialize();
  ostrel::StaticBus<Event_DailyReward_Claimed>::Subscribe(this, &DailyReward_Popup::StaticBus_Claimed);
}

void DailyReward_Popup::OnDestroy() {
  // Set before anything else, so that a close during destruction sees it through Destroying() and
  // reveals no pet.
  _destroying = true;
  ostrel::StaticBus<Event_DailyReward_Claimed>::Unsubscribe(this, &DailyReward_Popup::StaticBus_Claimed);
}

void DailyReward_Popup::Initialize() {
  // The stored index selects the week, so calling this again after a claim is enough to turn the
  // page.
  const auto week = FactoryDailyReward::GetCurrentWeekConfigs(DataDailyReward::DailyRewardIndex().value());
  // Unlike a loop over the configs, this one reaches every card: those beyond the week get null,
  // which drops their old config, so a tap on them claims nothing.
  for (size_t i = 0; i < _items.size(); ++i)
    if (DailyReward_Item* item = _items[i].Get()) item->Init(i < week.size() ? week[i].Get() : nullptr);
}

void DailyReward_Popup::ForceUpdate() {
  for (const auto& item : _items)
    if (item) item->ForceUpdateDisplay();
}

void DailyReward_Popup::OnUpdate() {
  // The testing shortcut: make the next day claimable now.
  const engine::Input* input = engine::Input::Find();
  if (!input || !input->GetKeyDown("T")) return;
  DataDailyReward::AddFakeDay(DataDailyReward::DailyRewardIndex().value() + 1);
  // The cards do not poll the data, so they have to be told to redraw.
  ForceUpdate();
}

void DailyReward_Popup::StaticBus_Claimed(const Event_DailyReward_Claimed* e) {
  if (!e || !e->Config) return;
  // The seventh claim starts a new week: the cards show that week's rewards, not the old week's first day.
  if (DataDailyReward::DailyRewardIndex().value() % FactoryDailyReward::DailyRewardLoop == 0) Initialize();
  if (e->Config->Type != DailyReward_Type::Pet) return;
  ostrel::Popup* p = popup();
  if (!p) return;
  CloseThenShowPet(*p, *this, e->Config->Pet.Get());
}

// ---- entry button ----

void DailyReward_Button::Describe(engine::Fields<DailyReward_Button>& f) {
  f.Add("_goNotify", &DailyReward_Button::_goNotify);
}

void DailyReward_Button::OnLateUpdate() {
  // Polled each frame, so the badge follows both a claim and the change of day.
  if (_goNotify) _goNotify->SetActive(DataDailyReward::IsReadyToClaim());
}

}  // namespace game
