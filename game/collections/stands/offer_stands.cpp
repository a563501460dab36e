/*
 * Runs the map stands that offer a pet, a wing or a skin. A stand spins and bobs its model, which
 * is loaded in the background, and opens a confirm popup when the player steps into its trigger.
 * The open popup is registered in GameStatic, where a later entry, the exit and the payment find
 * it again. Yes leads to OnConfirm, which either shows a rewarded advertisement or takes gems, and
 * both ways end in Grant. The callbacks hold references instead of plain pointers, because the
 * stand may be gone by the time they run.
 */
#include "game/collections/stands/offer_stands.h"

#include <cmath>

#include "engine/content/asset_reference.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/shops/ui_popup_confirm.h"
#include "game/collections/stands/received_pet.h"
#include "game/collections/stands/stand_popups.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/currency.h"
#include "game/foundation/factory_prefab.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/rarity.h"

namespace game {

VANTER_TYPE(game::Stand_Pet_Special, "Game.Stand_Pet_Special", engine::Behaviour);
VANTER_TYPE(game::Stand_Wing_Special, "Game.Stand_Wing_Special", engine::Behaviour);
VANTER_TYPE(game::Stand_CharacterSkin_Special, "Torvane.Stand_CharacterSkin_Special", engine::Behaviour);

namespace {

constexpr float kTwoPi = 6.2831855f;
const std::string kTitle = "Unlock Confirm";

// Any other unlock type is offered for an advertisement.
bool IsCurrencyUnlock(UnlockType type) {
  return type == UnlockType::Coin || type == UnlockType::Gem || type == UnlockType::Cup;
}

void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

/// Runs `grant` once the registered offer popup has closed, or at once when none is registered. The grant is
/// bound to the popup's own life, so it runs even when the popup is torn down with its scene: it was paid for.
void GrantAfterClose(ostrel::Popup* popup, std::function<void()> grant) {
  // No popup means no close to wait for, and the payment has been taken, so the grant must not be
  // dropped.
  if (!popup) {
    grant();
    return;
  }
  // Added before the close is asked for, so that a close which ends at once still runs the grant.
  popup->onCloseEnd().Add(*popup, std::move(grant));
  CloseStandPopup(popup);
}

/// The parts every offer shares: the title, the two answers bound to the stand's life, and either the
/// advertisement or the gem price of `noun` ("pet", "wing").
template <class Info, class Stand>
void FillOffer(Info& info, Stand& stand, bool priced, const std::string& noun, const std::string& price) {
  // The popup can outlive the stand. Each answer tests this reference first and does nothing once
  // the stand is gone.
  engine::Ref<Stand> self(&stand);
  info.Title = kTitle;
  info.OnConfirm = [self] {
    if (self) self->OnConfirm();
  };
  info.OnRefuse = [self] {
    if (self) self->OnRefuse();
  };
  info.IsAds = !priced;
  info.UseCurrency = priced;
  // The priced text starts with a space because the amount stands before it: noun "pet" and price
  // "500" read "500 to get this pet?". The other case reads "Watch Ad to get this pet?".
  info.Description = priced ? " to get this " + noun + "?" : "Watch Ad to get this " + noun + "?";
  // The coin value for an advertisement is not displayed, since the popup reads the currency type
  // for priced offers alone.
  info.CurrencyType = priced ? CurrencyType::Gem : CurrencyType::Coin;
  if (priced) info.CurrenyValue = price;
}

/// The toast of a rewarded advertisement's answer; true when the reward was earned.
bool ToastRewardAnswer(bool rewarded) {
  // The toast is pushed for both answers, and the answer is passed through so the caller can grant
  // in the same condition.
  ostrel::UINotificationText::Push(rewarded ? GameConstants::WatchRewardSuccessMsg
                                            : GameConstants::WatchRewardFailedMsg);
  return rewarded;
}

}  // namespace

// ---- the shared stand ----

void Stand_Special::OnStart() {
  // A random phase within one full wave keeps neighbouring stands from bobbing in step.
  _hoverTimeOffset = engine::Random::Shared().Range(0.0f, kTwoPi);
  // A stand with nothing left to offer is emptied here and starts neither the spin nor a load.
  if (StartsBare()) {
    DisableModel();
    return;
  }
  StartSpin();
  LoadCurrent();
}

// Bobs the model each frame. The height is set and not added to, so it swings around local height
// 0, between minus and plus the amplitude; x and z are kept. With amplitude 0.2, speed 2 and
// offset 0, the height at time 0.5 is 0.2 * sin(1), about 0.17.
void Stand_Special::OnUpdate() {
  engine::Transform* animated = _animated.Get();
  // An amplitude of zero or less leaves the height as placed in the scene.
  if (!animated || _hoverAmplitude <= 0) return;
  glm::vec3 p = animated->LocalPosition();
  float t = static_cast<float>(engine::GameTime().time);
  p.y = _hoverAmplitude * std::sin(t * _hoverSpeed + _hoverTimeOffset);
  animated->SetLocalPosition(p);
}

// Cancelling tells a load that is still waiting to release its template and stop. The spin loops
// without end, so it has to be killed here.
void Stand_Special::OnDestroy() {
  if (_cts) _cts->Cancel();
  _cts.reset();
  StopSpin();
}

// Turns the model a full circle around y, over and over. The end angle equals the start angle, so
// each restart joins without a jump, and the linear ease keeps the speed even across the join.
void Stand_Special::StartSpin() {
  engine::Transform* animated = _animated.Get();
  if (!_enableRotate || !animated) return;
  glm::vec3 start = animated->LocalEulerAngles();
  // The target is 360 degrees on, the same orientation as the start; the rotate mode makes the
  // tween go all the way round instead of staying where it is.
  _rotateTween = engine::tween::LocalRotate(*animated, start + glm::vec3(0, 360, 0), _rotateDuration,
                                            engine::RotateMode::FastBeyond360)
                     .SetEase(engine::Ease::Linear)
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetTarget(*animated);
}

void Stand_Special::StopSpin() {
  // Also reached when StartSpin made no tween, as on a stand that starts bare.
  _rotateTween.Kill();
}

// Empties the stand for good: triggers test _isBare and open no more offers. The pending load must
// be cancelled too, for Load switches the container back on when it finishes and would bring the
// model back.
void Stand_Special::DisableModel() {
  _isBare = true;
  StopSpin();
  if (engine::Transform* a = _animated.Get()) a->Owner().SetActive(false);
  if (engine::SceneObject* canvas = _goCanvas.Get()) canvas->SetActive(false);
  if (engine::Transform* c = _container.Get()) {
    c->Owner().SetActive(false);
    for (engine::SceneObject* child : c->Owner().Children()) engine::Engine().Destroy(*child);
  }
  // A stand bare from the start never loaded anything, so it may have no load to cancel.
  if (_cts) _cts->Cancel();
  _cts.reset();
}

// Replaces the model. The earlier load is cancelled and the new one gets a source of its own, so
// when loads overlap, an older one that finishes late cannot add a second model.
void Stand_Special::LoadModel(const std::string& templatePath) {
  if (_cts) _cts->Cancel();
  _cts = std::make_shared<engine::CancellationSource>();
  if (engine::Transform* c = _container.Get()) {
    const auto& children = c->Owner().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) engine::Engine().Destroy(**it);
  }
  // Nothing waits for the load, so its failures show up in the log alone.
  Load(engine::Ref<Stand_Special>(this), templatePath, _cts).Forget();
}

// The arguments are taken by value because they must last across the wait, during which the stand
// may be destroyed. For the same reason the code goes through self after the wait and tests it.
engine::Task<> Stand_Special::Load(engine::Ref<Stand_Special> self, std::string templatePath,
                                   std::shared_ptr<engine::CancellationSource> cts) {
  engine::AssetReference reference{templatePath};
  engine::TemplateHandle handle = co_await engine::LoadTemplateAsync(reference);
  // Tested first after the wait: a cancelled load has been replaced or its stand emptied, so its
  // result no longer matters.
  if (cts->IsCancellationRequested()) {
    engine::Log::Info("offer stand: the load of {} was cancelled", templatePath);
    handle.Release();
    co_return;
  }
  if (!handle.Succeeded()) {
    engine::Log::Error("offer stand: {} did not load", templatePath);
    co_return;
  }
  Stand_Special* stand = self.Get();
  engine::Transform* container = stand ? stand->_container.Get() : nullptr;
  // The stand may have been destroyed or switched off during the wait. The template is then
  // released without making a model.
  if (!stand || !stand->Owner().ActiveInHierarchy() || !container) {
    handle.Release();
    co_return;
  }
  engine::SceneObject& model = handle.Instantiate(&container->Owner());
  // The handle was needed to make the instance and is given back straight after, as on the other
  // ways out of a successful load.
  handle.Release();
  engine::Transform& t = model.GetTransform();
  t.SetLocalPosition(glm::vec3(0));
  // The quaternion takes w first, so this is no rotation. Whatever placement the template's root
  // had is replaced, and the stand's _scale applies evenly to all three axes.
  t.SetLocalRotation(glm::quat(1, 0, 0, 0));
  t.SetLocalScale(glm::vec3(stand->_scale));
  // Switched on last, when the model is already in place and scaled.
  container->Owner().SetActive(true);
}

// Takes the cost in one step or takes nothing. A balance equal to the cost is enough: 5 gems pay a
// price of 5 and leave 0, while 4 gems open the more-gems popup and return false.
bool Stand_Special::PayGems(double cost) {
  ostrel::CValue<double>& gems = DataCurrency::Get(CurrencyType::Gem);
  if (gems.value() < cost) {
    FactoryPrefab::CreateMoreGem();
    return false;
  }
  gems.value(gems.value() - cost);
  return true;
}

// ---- pet ----

void Stand_Pet_Special::Describe(engine::Fields<Stand_Pet_Special>& f) {
  // The shared motion and spin fields are registered around the stand's own, so the order of these
  // calls is the order of the fields.
  DescribeMotion(f);
  f.Add("_txtName", &Stand_Pet_Special::_txtName)
      .Add("_txtCoin", &Stand_Pet_Special::_txtCoin)
      .Add("_petConfig", &Stand_Pet_Special::_petConfig);
  DescribeSpin(f);
  f.Add("_unlockType", &Stand_Pet_Special::_unlockType).Add("_unlockCurrency", &Stand_Pet_Special::_unlockCurrency);
}

double Stand_Pet_Special::UnlockCurrencyCost() const {
  // The same text is shown as the price in the popup, so the price shown and the price taken come
  // from one field.
  return ostrel::UtilsNumber::ParseCompactNumber(_unlockCurrency);
}
bool Stand_Pet_Special::IsUnlockCurrency() const {
  return IsCurrencyUnlock(_unlockType);
}

void Stand_Pet_Special::LoadPet(Pet_Config* config) {
  if (!config) {
    engine::Log::Warning("{}: the pet offer stand has no pet", Owner().Path());
    return;
  }
  if (engine::Text* name = _txtName.Get()) {
    name->SetText(config->Name);
    // The name takes the legendary colour whatever the pet's own rarity is.
    name->SetColor(FactoryRarity::Get(RarityType::Legendary).Color);
  }
  SetLabel(_txtCoin, config->CoinFactorMsg());
  LoadModel(config->AssetReference.path);
}

// Opens the offer for the player and for no other character. There is no unlocked test as on the
// other stands, so a pet can be offered again after it was bought.
void Stand_Pet_Special::OnTriggerEnterFunc(VanterCharacter& character) {
  Pet_Config* pet = _petConfig.Get();
  if (!character.IsPlayer() || !pet) return;
  // One pet offer is registered at a time. If one is still there, it is kept and no second popup
  // is made on top of it.
  if (UIPopupConfirm_Pet* open = GameStatic::Get().PopupConfirmPet.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  UIPopupConfirm_Pet* offer = FactoryPet::GetConfirm();
  if (!offer) return;
  Confirm_Pet_Info info;
  info.PetConfig = pet;
  FillOffer(info, *this, IsUnlockCurrency(), "pet", _unlockCurrency);
  offer->Construct(std::move(info));
  // Registered once it is filled; the trigger exit and OnConfirm reach the popup through this
  // reference.
  GameStatic::Get().PopupConfirmPet = engine::Ref<UIPopupConfirm_Pet>(offer);
}

void Stand_Pet_Special::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) GameStatic::ClosePopupConfirmPet();
}

// For an advertisement this runs after the popup has closed, for a price while it is still open.
// Each early return on the priced way therefore leaves the popup open for another try.
void Stand_Pet_Special::OnConfirm() {
  engine::Ref<Pet_Config> pet = _petConfig;
  if (!pet) return;
  // A full inventory could not keep the pet: refuse before anything is paid or watched.
  if (!DataInventory::IsPetSlotAvailable()) {
    ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);
    return;
  }
  if (!IsUnlockCurrency()) {
    // The callback holds the pet and not the stand, so a reward earned after the stand is gone is
    // still granted.
    AdsHelper::ShowRewarded(
        [pet](bool rewarded) {
          if (ToastRewardAnswer(rewarded)) Grant(pet);
        },
        AdsPlacement::Map_ShopStand_PetSpecial_Unlock);
    return;
  }
  // Returns with nothing taken when the gems are short.
  if (!PayGems(UnlockCurrencyCost())) return;
  UIPopupConfirm_Pet* offer = GameStatic::Get().PopupConfirmPet.Get();
  // The gems are gone by now. The popup closes first, so the received pet is not presented
  // underneath it.
  GrantAfterClose(offer ? offer->Popup() : nullptr, [pet] { Grant(pet); });
}

// The end of both ways to pay. ReceivePet can still refuse, and the pet is presented after it was
// taken in.
void Stand_Pet_Special::Grant(engine::Ref<Pet_Config> pet) {
  Pet_Config* config = pet.Get();
  if (!config) return;
  // The inventory may have filled while the gems were paid or the advertisement ran: then there is no pet to
  // show.
  if (!GameStatic::ReceivePet(config)) {
    ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);
    return;
  }
  PresentReceivedPet(config);
}

// ---- wing ----

void Stand_Wing_Special::Describe(engine::Fields<Stand_Wing_Special>& f) {
  DescribeMotion(f);
  // _goCanvas belongs to the base class, so its type is given explicitly. DisableModel hides this
  // object together with the model.
  f.Add("_txtName", &Stand_Wing_Special::_txtName)
      .Add("_txtEnergy", &Stand_Wing_Special::_txtEnergy)
      .template Add<engine::Ref<engine::SceneObject>>("_goCanvas", &Stand_Wing_Special::_goCanvas)
      .Add("_wingConfig", &Stand_Wing_Special::_wingConfig);
  DescribeSpin(f);
  f.Add("_unlockType", &Stand_Wing_Special::_unlockType).Add("_unlockCurrency", &Stand_Wing_Special::_unlockCurrency);
}

double Stand_Wing_Special::UnlockCurrencyCost() const {
  return ostrel::UtilsNumber::ParseCompactNumber(_unlockCurrency);
}
bool Stand_Wing_Special::IsUnlockCurrency() const {
  return IsCurrencyUnlock(_unlockType);
}

// No wing, or one the player already owns, leaves nothing to offer.
bool Stand_Wing_Special::StartsBare() const {
  Wing_Config* wing = _wingConfig.Get();
  return !wing || wing->IsUnlocked();
}

void Stand_Wing_Special::LoadWing() {
  Wing_Config* wing = _wingConfig.Get();
  if (!wing) {
    engine::Log::Warning("{}: the wing offer stand has no wing", Owner().Path());
    return;
  }
  SetLabel(_txtName, wing->WingName);
  // The energy is kept as text, so "20" is shown as "+20".
  SetLabel(_txtEnergy, "+" + wing->Energy);
  LoadModel(wing->AssetReference.path);
}

void Stand_Wing_Special::OnTriggerEnterFunc(VanterCharacter& character) {
  Wing_Config* wing = _wingConfig.Get();
  // Both tests are needed: _isBare is set when this stand is emptied, while the wing may also be
  // unlocked elsewhere with the model still on show.
  if (!character.IsPlayer() || _isBare || !wing || wing->IsUnlocked()) return;
  if (UIPopupConfirm_Wing* open = GameStatic::Get().PopupConfirmWing.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  UIPopupConfirm_Wing* offer = FactoryWing::GetConfirm();
  if (!offer) return;
  Confirm_Wing_Info info;
  info.WingConfig = wing;
  FillOffer(info, *this, IsUnlockCurrency(), "wing", _unlockCurrency);
  offer->Construct(std::move(info));
  GameStatic::Get().PopupConfirmWing = engine::Ref<UIPopupConfirm_Wing>(offer);
}

void Stand_Wing_Special::OnTriggerExitFunc(VanterCharacter& character) {
  if (character.IsPlayer()) GameStatic::ClosePopupConfirmWing();
}

// Unlike the pet stand, the callbacks carry the stand as well, because Grant has to empty it after
// the unlock.
void Stand_Wing_Special::OnConfirm() {
  engine::Ref<Wing_Config> wing = _wingConfig;
  engine::Ref<Stand_Wing_Special> self(this);
  if (!wing) return;
  if (!IsUnlockCurrency()) {
    AdsHelper::ShowRewarded(
        [wing, self](bool rewarded) {
          if (ToastRewardAnswer(rewarded)) Grant(wing, self);
        },
        AdsPlacement::Map_ShopStand_WingSpecial_Unlock);
    return;
  }
  // A failed payment leaves the offer open, so Yes can be tapped again.
  if (!PayGems(UnlockCurrencyCost())) return;
  UIPopupConfirm_Wing* offer = GameStatic::Get().PopupConfirmWing.Get();
  GrantAfterClose(offer ? offer->Popup() : nullptr, [wing, self] { Grant(wing, self); });
}

// The two steps are tested separately: the wing is unlocked even when the stand no longer exists,
// and the stand is emptied so the same wing is not offered twice.
void Stand_Wing_Special::Grant(engine::Ref<Wing_Config> wing, engine::Ref<Stand_Wing_Special> stand) {
  if (Wing_Config* w = wing.Get()) w->Unlock();
  if (Stand_Wing_Special* s = stand.Get()) s->DisableModel();
}

// ---- skin ----

void Stand_CharacterSkin_Special::Describe(engine::Fields<Stand_CharacterSkin_Special>& f) {
  f.Add("_root", &Stand_CharacterSkin_Special::_root);
  DescribeMotion(f);
  f.Add("_skinConfig", &Stand_CharacterSkin_Special::_skinConfig);
  DescribeSpin(f);
}

// The same rule as for wings: a missing or owned skin starts the stand empty.
bool Stand_CharacterSkin_Special::StartsBare() const {
  CharacterSkin_Config* skin = _skinConfig.Get();
  return !skin || skin->IsUnlocked();
}

void Stand_CharacterSkin_Special::LoadSkin() {
  CharacterSkin_Config* skin = _skinConfig.Get();
  if (!skin) {
    engine::Log::Warning("{}: the skin offer stand has no skin", Owner().Path());
    return;
  }
  // There is no name or price label to fill here, so loading the model is all that is done.
  LoadModel(skin->AssetReference.path);
}

void Stand_CharacterSkin_Special::OnTriggerEnterFunc(VanterCharacter& character) {
  CharacterSkin_Config* skin = _skinConfig.Get();
  if (!character.IsPlayer() || _isBare || !skin || skin->IsUnlocked()) return;
  if (UIPopupConfirm_CharacterSkin* open = GameStatic::Get().PopupConfirmCharacterSkin.Get()) {
    KeepStandPopup(open->Popup());
    return;
  }
  UIPopupConfirm_CharacterSkin* offer = FactoryCharacterSkin::GetConfirm();
  if (!offer) return;
  engine::Ref<Stand_CharacterSkin_Special> self(this);
  // Filled by hand because this info has no currency fields, which FillOffer would need to
  // compile.
  Confirm_CharacterSkin_Info info;
  info.Title = kTitle;
  info.Description = "Watch Ad to get this character skin?";
  info.SkinConfig = skin;
  info.OnConfirm = [self] {
    if (self) self->OnConfirm();
  };
  info.OnRefuse = [self] {
    if (self) self->OnRefuse();
  };
  info.IsAds = true;
  offer->Construct(std::move(info));
  GameStatic::Get().PopupConfirmCharacterSkin = engine::Ref<UIPopupConfirm_CharacterSkin>(offer);
}

void Stand_CharacterSkin_Special::OnTriggerExitFunc(VanterCharacter& character) {
  // The player walking away closes the offer without an answer being given.
  if (character.IsPlayer()) GameStatic::ClosePopupConfirmCharacterSkin();
}

// A skin is given for an advertisement alone, so there is no payment step. The popup has already
// closed when this runs, and a failed advertisement leaves the stand as it was, ready for the next
// entry.
void Stand_CharacterSkin_Special::OnConfirm() {
  engine::Ref<CharacterSkin_Config> skin = _skinConfig;
  engine::Ref<Stand_CharacterSkin_Special> self(this);
  if (!skin) return;
  AdsHelper::ShowRewarded(
      [skin, self](bool rewarded) {
        if (ToastRewardAnswer(rewarded)) Grant(skin, self);
      },
      AdsPlacement::Map_ShopStand_SkinSpecial_Unlock);
}

void Stand_CharacterSkin_Special::Grant(engine::Ref<CharacterSkin_Config> skin,
                                        engine::Ref<Stand_CharacterSkin_Special> stand) {
  // The unlock does not depend on the stand: if the scene changed during the advertisement, the
  // skin is still given.
  if (CharacterSkin_Config* s = skin.Get()) s->Unlock();
  if (Stand_CharacterSkin_Special* st = stand.Get()) st->DisableModel();
}

}  // namespace game
