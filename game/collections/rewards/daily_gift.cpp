/*
 * Drives the play-time gifts from clock to card. The manager adds to the counted online seconds
 * and has DataDailyGift refresh the claim status; the cards and the badge read that status from
 * the gift configs and the data record. The popup pairs cards with gifts by index. A tap claims
 * the gift, then posts Event_DailyGift_Claimed, to which the popup answers by revealing a pet.
 * Skipping changes the data first and then posts Event_DailyGift_SkipAll, so that the cards redraw
 * from the new state.
 */
#include "game/collections/rewards/daily_gift.h"

#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/audio/audio_manager.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "framework/presentation/ui/ui_text_base.h"
#include "game/collections/rewards/reward_icon.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/reward_records.h"
#include "game/foundation/ui_buttons.h"

namespace game {

VANTER_TYPE(game::DailyGift_Manager, "Game.DailyGift_Manager", engine::Behaviour);
VANTER_TYPE(game::DailyGift_Item, "Game.DailyGift_Item", engine::Behaviour);
VANTER_TYPE(game::DailyGift_Popup, "Game.DailyGift_Popup", engine::Behaviour);
VANTER_TYPE(game::DailyGift_Button, "Game.DailyGift_Button", engine::Behaviour);

// A card that ran out refreshes again after this long, once the counted seconds have caught up.
constexpr float kTimeUpRecheck = 0.5f;

// ---- manager ----

void DailyGift_Manager::Describe(engine::Fields<DailyGift_Manager>& f) {
  f.Method("ResetAndLoopGifts", &DailyGift_Manager::ResetAndLoopGifts).Method("Reset", &DailyGift_Manager::Reset);
}

void DailyGift_Manager::OnCreated() {
  MonoSingleton::OnCreated();
  // Only the instance that holds the singleton installs the hook; a duplicate must not replace it.
  if (Instance() != this) return;
  engine::Ref<DailyGift_Manager> self(this);
  // The hook sits in static storage and can outlive this object, hence the reference that is
  // checked on each call.
  DailyGift_Static::SwitchGiftTierAndReset() = [self] {
    if (DailyGift_Manager* manager = self.Get()) manager->SwitchGiftTierAndReset();
  };
}

void DailyGift_Manager::OnDestroyed() {
  // Only the current instance clears the hook, so a duplicate being destroyed leaves the live
  // manager's hook in place. The test needs Instance(), so it runs before the base class tears
  // down.
  if (hasInstance() && Instance() == this) DailyGift_Static::SwitchGiftTierAndReset() = nullptr;
  MonoSingleton::OnDestroyed();
}

void DailyGift_Manager::OnStart() {
  // Load comes before the reset check, the same order as in SwitchNextFrame.
  DailyGift_Static::Load();
  ResetAndLoopGifts();
}

void DailyGift_Manager::OnUpdate() {
  _timer += engine::Engine().GetTime().deltaTime;
  // With frames of 0.4 s the timer reaches 1.2 on the third one: one second is counted and the
  // timer starts again from 0.
  if (_timer < 1) return;
  _timer = 0;  // the excess over a second is dropped
  ostrel::CValue<int>& seconds = DataDailyGift::OnlineSecondsToday();
  seconds.value(seconds.value() + 1);
  // Follows the increment, so the status is worked out from the new count.
  DataDailyGift::UpdateClaimStatus();
}

void DailyGift_Manager::SwitchGiftTierAndReset() {
  // Nothing changes in the calling frame: the routine waits one frame before it loads and resets,
  // so code after this call still sees the old gifts.
  StartRoutine(SwitchNextFrame(engine::Ref<DailyGift_Manager>(this)));
}

engine::Task<> DailyGift_Manager::SwitchNextFrame(engine::Ref<DailyGift_Manager> self) {
  co_await engine::NextFrame();
  DailyGift_Static::Load();
  DataDailyGift::Reset();
}

void DailyGift_Manager::ResetAndLoopGifts() {
  if (DataDailyGift::IsNeedReset()) DataDailyGift::Reset();
}

void DailyGift_Manager::Reset() {
  DataDailyGift::Reset();
}

// ---- card ----

void DailyGift_Item::Describe(engine::Fields<DailyGift_Item>& f) {
  f.Add("_frame", &DailyGift_Item::_frame)
      .Add("_thumbnail", &DailyGift_Item::_thumbnail)
      .Add("_txtDesc", &DailyGift_Item::_txtDesc)
      .Add("_textCountdown", &DailyGift_Item::_textCountdown)
      .Add("_goClaimable", &DailyGift_Item::_goClaimable)
      .Add("_goClaimed", &DailyGift_Item::_goClaimed)
      .Add("_maxSize", &DailyGift_Item::_maxSize)
      .Add("_frameDefault", &DailyGift_Item::_frameDefault)
      .Add("_frameCountdown", &DailyGift_Item::_frameCountdown);
}

void DailyGift_Item::OnCreated() {
  UIButtonBase::OnCreated();
  ostrel::StaticBus<Event_DailyGift_SkipAll>::Subscribe(this, &DailyGift_Item::StaticBus_SkipAll);
}

void DailyGift_Item::OnDestroy() {
  ostrel::StaticBus<Event_DailyGift_SkipAll>::Unsubscribe(this, &DailyGift_Item::StaticBus_SkipAll);
}

// Can run again with another gift. _initialized keeps the time-up handler from being added twice,
// while the countdown restarts from the new gift's remaining seconds. With a null config the card
// keeps its current look.
void DailyGift_Item::Init(DailyGift_Config* config) {
  _config = engine::Ref<DailyGift_Config>(config);
  if (!_initialized && _textCountdown) _textCountdown->EventTimeUp.Add(this, &DailyGift_Item::Event_TimeUp);
  if (_textCountdown && config) _textCountdown->Construct(static_cast<float>(config->RemainSeconds()));
  InitGUI();
  _initialized = true;
}

void DailyGift_Item::InitGUI() {
  const DailyGift_Config* config = _config.Get();
  if (!config) return;
  if (_thumbnail) {
    ShowRewardIcon(*_thumbnail, config->Thumbnail(), config->Pet.Get());
    // Follows ShowRewardIcon, so the limit applies to the icon just set.
    ApplyThumbnailSizeLimit(*_thumbnail, _maxSize.x, _maxSize.y);
  }
  if (_txtDesc) _txtDesc->SetText(config->Desc());
  UpdateGUI();
}

// A gift is in one of three states here: claimable, claimed or counting down. Both markers are off
// while it counts down, and only then does the card use the countdown frame.
void DailyGift_Item::UpdateGUI() {
  const DailyGift_Config* config = _config.Get();
  if (!config) return;
  const bool claimable = config->IsClaimable();
  const bool claimed = config->IsClaimed();
  if (_goClaimable) _goClaimable->SetActive(claimable);
  if (_goClaimed) _goClaimed->SetActive(claimed);
  if (_frame) _frame->SetSprite(claimed || claimable ? _frameDefault : _frameCountdown);
}

void DailyGift_Item::StaticBus_SkipAll(const Event_DailyGift_SkipAll*) {
  // The skip has changed the remaining time, so the countdown is rebuilt from the config instead
  // of running on from its old value.
  if (_textCountdown && _config) _textCountdown->Construct(static_cast<float>(_config->RemainSeconds()));
  UpdateGUI();
}

// The countdown text and the manager's once-a-second count run separately, so the text can reach
// zero while the gift is not yet claimable. The card therefore redraws now and once more after the
// delay.
void DailyGift_Item::Event_TimeUp() {
  UpdateGUI();
  // The card may be destroyed before the delayed call runs.
  engine::Ref<DailyGift_Item> self(this);
  engine::tween::DelayedCall(
      kTimeUpRecheck,
      [self] {
        if (DailyGift_Item* item = self.Get()) item->UpdateGUI();
      },
      true);
}

// Sorts the tap into its cases before anything is paid: a gift still counting down gives a
// message, a claimed one does nothing more, and a pet without a free slot gives a message. The
// slot check has to precede Claim, or the gift would be used up with no room for the pet.
void DailyGift_Item::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  DailyGift_Config* config = _config.Get();
  if (!config) return;
  if (!config->IsClaimable() && !config->IsClaimed()) {
    ostrel::UINotificationText::Push(GameConstants::NotEnoughTime);
    return;
  }
  if (config->IsClaimed()) return;
  if (config->Type == Reward_Type::Pet && !DataInventory::IsPetSlotAvailable()) {
    ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);  // it stays claimable
    return;
  }
  config->Claim();
  ostrel::AudioConfig* sound = nullptr;
  switch (config->Type) {
    case Reward_Type::Cup:
      sound = FactoryAudio::SfxCupClaim();
      break;
    case Reward_Type::Gem:
      sound = FactoryAudio::SfxGemClaim();
      break;
    case Reward_Type::Coin:
      sound = FactoryAudio::SfxCoinClaim();
      break;
    // A pet plays no sound here; the popup reveals it in response to the event posted below.
    case Reward_Type::Pet:
      break;
  }
  if (sound) ostrel::AudioManager::Play(sound);
  // Posted after Claim, so that subscribers already find the gift claimed.
  ostrel::StaticBus<Event_DailyGift_Claimed>::Post(Event_DailyGift_Claimed(config));
  UpdateGUI();
}

// ---- popup ----

void DailyGift_Popup::Describe(engine::Fields<DailyGift_Popup>& f) {
  f.Add("_items", &DailyGift_Popup::_items)
      .Add("_goSkip", &DailyGift_Popup::_goSkip)
      .Add("_btnSkip", &DailyGift_Popup::_btnSkip);
}

ostrel::Popup* DailyGift_Popup::popup() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

void DailyGift_Popup::OnAwake() {
  ostrel::StaticBus<Event_DailyGift_Claimed>::Subscribe(this, &DailyGift_Popup::StaticBus_Claimed);
  Init();
  if (_btnSkip) _btnSkip->onClick.AddListener(this, &DailyGift_Popup::ButtonSkip_OnClick);
}

void DailyGift_Popup::OnDestroy() {
  // Set first, so that a close which comes with the destruction can tell from Destroying() that no
  // pet is to be revealed.
  _destroying = true;
  ostrel::StaticBus<Event_DailyGift_Claimed>::Unsubscribe(this, &DailyGift_Popup::StaticBus_Claimed);
}

void DailyGift_Popup::Init() {
  const auto& gifts = DailyGift_Static::Gifts();
  // Stops at the shorter list: gifts beyond the cards are not shown, and cards beyond the gifts
  // stay as authored.
  for (size_t i = 0; i < gifts.size() && i < _items.size(); ++i)
    if (DailyGift_Item* item = _items[i].Get()) item->Init(gifts[i].Get());
  if (_goSkip) _goSkip->SetActive(DataDailyGift::IsContainWaiting());
}

void DailyGift_Popup::StaticBus_Claimed(const Event_DailyGift_Claimed* e) {
  // Other rewards leave the popup open; only a pet closes it for the reveal.
  if (!e || !e->Config || e->Config->Type != Reward_Type::Pet) return;
  ostrel::Popup* p = popup();
  if (!p) return;
  CloseThenShowPet(*p, *this, e->Config->Pet.Get());
}

void DailyGift_Popup::ButtonSkip_OnClick() {
  // Disabled while the advertisement is pending, so that a second tap cannot request another. A
  // failed view enables it again; after a rewarded one the skip object is hidden instead.
  if (_btnSkip) _btnSkip->SetInteractable(false);
  engine::Ref<DailyGift_Popup> self(this);
  AdsHelper::ShowRewarded(
      [self](bool rewarded) {
        DailyGift_Popup* popup = self.Get();
        if (!rewarded) {
          if (popup && popup->_btnSkip) popup->_btnSkip->SetInteractable(true);
          return;
        }
        // Earned is earned, even when the popup has gone meanwhile.
        ostrel::UINotificationText::Push(GameConstants::WatchRewardSuccessMsg);
        // The data must change before the event goes out, because the cards read their remaining
        // seconds and claim state inside the handler.
        DataDailyGift::SkipAll();
        if (popup && popup->_goSkip) popup->_goSkip->SetActive(false);
        // The event carries no data: the cards' handler ignores its argument, so null is enough.
        ostrel::StaticBus<Event_DailyGift_SkipAll>::Post(nullptr);
      },
      AdsPlacement::UI_Popup_DailyGift_SkippAll);
}

// ---- entry button ----

void DailyGift_Button::Describe(engine::Fields<DailyGift_Button>& f) {
  f.Add("_iconNotify", &DailyGift_Button::_iconNotify);
}

void DailyGift_Button::OnUpdate() {
  // Polled every frame, so the badge needs no event when a gift falls due or is claimed.
  if (_iconNotify) _iconNotify->SetActive(DataDailyGift::IsContainClaim());
}

}  // namespace game
