/*
 * Runs the prize wheel, from buying or earning a spin to paying the prize. Init loads the configs
 * and a parallel list of weights; SpinRoutine draws the winning index first and only then turns
 * the wheel so that it stops at that segment. Claim pays the stored index, either at the end of
 * the turn or from OnDestroy if the wheel goes away before it. _spinning marks a drawn but unpaid
 * prize and also blocks a second spin. Two smaller behaviours show the spin badge and decide
 * whether the wheel is available at all.
 */
#include "game/collections/rewards/lucky_wheel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/static_bus.h"
#include "framework/core/utils_app.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/collections/rewards/reward_icon.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/data_records.h"
#include "game/foundation/factory_prefab.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/pet_records.h"
#include "game/foundation/reward_records.h"

namespace game {

VANTER_TYPE(game::LuckyWheel_Item, "Game.LuckyWheel_Item", engine::Behaviour);
VANTER_TYPE(game::LuckyWheel, "Game.LuckyWheel", engine::Behaviour);
VANTER_TYPE(game::LuckyWheel_Button, "Game.LuckyWheel_Button", engine::Behaviour);
VANTER_TYPE(game::LuckyWheel_Checker, "Game.LuckyWheel_Checker", engine::Behaviour);

namespace {
constexpr float kKickOffset = 23;   // degrees turned before the first pointer kick
constexpr float kKickSpacing = 60;  // degrees between kicks
constexpr int kType1HatchesForWheel = 15;

/// a when negative, else a - 360: every spin turns the wheel clockwise.
float Neg(float a) {
  return a < 0 ? a : a - 360;
}
}  // namespace

// ---- segment ----

void LuckyWheel_Item::Describe(engine::Fields<LuckyWheel_Item>& f) {
  f.Add("_root", &LuckyWheel_Item::_root)
      .Add("_thumbnail", &LuckyWheel_Item::_thumbnail)
      .Add("_amountText", &LuckyWheel_Item::_amountText)
      .Add("_maxSize", &LuckyWheel_Item::_maxSize);
}

void LuckyWheel_Item::Construct(LuckyWheel_Config* config) {
  // Segments beyond the configs are given null; UpdateGUI then leaves them as authored.
  _config = engine::Ref<LuckyWheel_Config>(config);
  UpdateGUI();
}

void LuckyWheel_Item::UpdateGUI() {
  const LuckyWheel_Config* config = _config.Get();
  if (!config) return;
  if (_thumbnail) {
    ShowRewardIcon(*_thumbnail, config->Thumbnail(), config->PetConfig());
    ApplyThumbnailSizeLimit(*_thumbnail, _maxSize, _maxSize);
  }
  if (_amountText) _amountText->SetText(config->Desc());
}

engine::RectTransform* LuckyWheel_Item::ThumbnailTrans() const {
  return _thumbnail ? _thumbnail->Owner().GetComponent<engine::RectTransform>() : nullptr;
}

// ---- wheel ----

void LuckyWheel::Describe(engine::Fields<LuckyWheel>& f) {
  f.Add("_rotatePivot", &LuckyWheel::_rotatePivot)
      .Add("_items", &LuckyWheel::_items)
      .Add("_pointer", &LuckyWheel::_pointer)
      .Add("_goButton", &LuckyWheel::_goButton)
      .Add("_btnTrans", &LuckyWheel::_btnTrans)
      .Add("_btnSpin", &LuckyWheel::_btnSpin)
      .Add("_buttonAdsReward", &LuckyWheel::_buttonAdsReward)
      .Add("_btnBuyGem", &LuckyWheel::_btnBuyGem)
      .Add("_buttonClose", &LuckyWheel::_buttonClose)
      .Add("_txtSpinLeft", &LuckyWheel::_txtSpinLeft)
      .Add("_txtBuyAmount", &LuckyWheel::_txtBuyAmount)
      .Add("_txtBuyGemCost", &LuckyWheel::_txtBuyGemCost)
      .Add("_rotateDuration", &LuckyWheel::_rotateDuration)
      .Add("_numRound", &LuckyWheel::_numRound)
      .Add("_rotateCurve", &LuckyWheel::_rotateCurve)
      .Add("tolerance", &LuckyWheel::tolerance)
      .Add("_shakePointer", &LuckyWheel::_shakePointer)
      .Add("_pointerShakeDuration", &LuckyWheel::_pointerShakeDuration)
      .Add("_pointerShakeEase", &LuckyWheel::_pointerShakeEase)
      .Add("_shakeAngle", &LuckyWheel::_shakeAngle)
      .Add("_scaleDuration", &LuckyWheel::_scaleDuration)
      .Add("_scaleDelay", &LuckyWheel::_scaleDelay)
      .Add("_scaleEase", &LuckyWheel::_scaleEase)
      .Method("Spin", &LuckyWheel::Spin);
}

void LuckyWheel::OnAwake() {
  std::vector<engine::Keyframe> keys;
  // Each vector supplies the four values of one keyframe. With none authored, an ease from (0, 0)
  // to (1, 1) is used, so the turn still runs from start to target.
  for (const glm::vec4& k : _rotateCurve) keys.push_back({k.x, k.y, k.z, k.w});
  _curve = keys.empty() ? engine::Curve::EaseInOut(0, 0, 1, 1) : engine::Curve(std::move(keys));
  _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  if (_popup) _popup->onOpenEnd().Add(this, &LuckyWheel::OnOpenEnd);
  // The buttons stay at zero scale until the popup has finished opening and OnOpenEnd scales them
  // in.
  for (const auto& t : _btnTrans)
    if (t) t->SetLocalScale(glm::vec3(0));
  // Has to come before the segment angle and the segments, which are both derived from _configs.
  Init();
  // Six configs give 60 degrees per segment; without any the angle is 0 and nothing is divided by
  // zero.
  _itemAngle = _configs.empty() ? 0 : 360.0f / static_cast<float>(_configs.size());
  // Segment i shows config i, and the same index sets the stopping angle and the prize, so the
  // order of _items must match the order around the wheel.
  for (size_t i = 0; i < _items.size(); ++i)
    if (_items[i]) _items[i]->Construct(i < _configs.size() ? _configs[i].Get() : nullptr);
  if (_btnSpin) _btnSpin->onClick.AddListener(this, &LuckyWheel::ButtonSpin_OnClick);
  if (_btnBuyGem) _btnBuyGem->onClick.AddListener(this, &LuckyWheel::ButtonBuyGem_OnClick);
  if (_buttonAdsReward) _buttonAdsReward->eventReward.Add(this, &LuckyWheel::HandleReward);
  if (_buttonClose) _buttonClose->onClick.AddListener(this, &LuckyWheel::Close);
}

void LuckyWheel::OnDestroy() {
  // A spin cut short (the scene ended under it) still pays what it drew.
  _destroying = true;
  // _destroying is already set, which makes Claim reveal a pet without trying to close the popup.
  // After a finished spin _spinning is false, so the prize is not paid twice.
  if (_spinning) Claim();
  _pointerTween.Kill();
  _popIn.Kill();
}

void LuckyWheel::Init() {
  _configs = FactoryLuckyWheel::Get();
  _probabilities.clear();
  // A null config keeps its place with weight 0, so that a drawn index means the same entry in
  // both lists.
  for (const auto& c : _configs) _probabilities.push_back(c ? c->Probablity() : 0.0f);
  UpdateGUI();
}

// Scales the buttons in one after another: with a delay of 0.1 the third entry starts at 0.2 s. An
// empty entry leaves its gap in the timing. An earlier sequence is stopped first, so two never
// scale the same buttons.
void LuckyWheel::OnOpenEnd() {
  _popIn.Kill();
  _popIn = engine::tween::NewSequence();
  for (size_t i = 0; i < _btnTrans.size(); ++i)
    if (_btnTrans[i])
      _popIn.Insert(static_cast<float>(i) * _scaleDelay,
                    engine::tween::Scale(*_btnTrans[i], 1.0f, _scaleDuration).SetEase(_scaleEase));
  _popIn.Restart();
}

void LuckyWheel::UpdateGUI() {
  const int spins = DataLuckyWheel::SpinCount().value();
  // Without stored spins the button is hidden rather than disabled.
  if (_btnSpin) _btnSpin->Owner().SetActive(spins > 0);
  if (_txtSpinLeft) _txtSpinLeft->SetText(engine::TextFormat::Format("{0}", spins));
  if (_txtBuyAmount) _txtBuyAmount->SetText(engine::TextFormat::Format("{0}", FactoryLuckyWheel::SpinCount()));
  if (_txtBuyGemCost) _txtBuyGemCost->SetText(FactoryLuckyWheel::GemCost());
}

bool LuckyWheel::CanSpin() const {
  return !_spinning && !_configs.empty() && _rotatePivot;
}

void LuckyWheel::ButtonSpin_OnClick() {
  // The order of the two tests matters: UseSpin takes a stored spin, so it may run only once the
  // wheel is known to be able to turn.
  if (!CanSpin() || !DataLuckyWheel::UseSpin()) return;
  UpdateGUI();
  Spin();
}

void LuckyWheel::HandleReward(bool rewarded) {
  if (rewarded) {
    // A spin earned by an advertisement starts directly and takes none from the stored count.
    Spin();
  } else {
    ostrel::UINotificationText::Push(GameConstants::WatchRewardFailedMsg);
  }
}

void LuckyWheel::ButtonBuyGem_OnClick() {
  ostrel::CValue<double>& gems = DataCurrency::Get(CurrencyType::Gem);
  const double price = FactoryLuckyWheel::GemCostConverted();
  // A balance equal to the price is enough, and leaves zero.
  if (gems.value() < price) {
    FactoryPrefab::CreateMoreGem();
    return;
  }
  gems.value(gems.value() - price);
  // Two different counts meet here: the data record holds the spins the player owns, the factory
  // the number sold in one purchase.
  DataLuckyWheel::SpinCount().value(DataLuckyWheel::SpinCount().value() + FactoryLuckyWheel::SpinCount());
  UpdateGUI();
  ostrel::UINotificationText::Push(
      engine::TextFormat::Format(GameConstants::MsgReceivedSpinsByGem, FactoryLuckyWheel::SpinCount()));
}

void LuckyWheel::Close() {
  if (_popup) _popup->Close();
}

void LuckyWheel::Spin() {
  if (!CanSpin()) return;
  StartRoutine(SpinRoutine(engine::Ref<LuckyWheel>(this)));
}

void LuckyWheel::SetButtonsInteractable(bool interactable) {
  if (_btnSpin) _btnSpin->SetInteractable(interactable);
  if (_buttonAdsReward)
    if (engine::Button* b = _buttonAdsReward->button()) b->SetInteractable(interactable);
  if (_btnBuyGem) _btnBuyGem->SetInteractable(interactable);
  if (_buttonClose) _buttonClose->SetInteractable(interactable);
  if (_goButton) _goButton->SetActive(interactable);
}

// Plays a result that is already fixed. The wheel is locked, the prize drawn and the target angle
// computed before the first wait; each frame then sets the angle from the elapsed time, and the
// end unlocks, pays and refreshes the buttons.
engine::Task<> LuckyWheel::SpinRoutine(engine::Ref<LuckyWheel> self) {
  self->SetButtonsInteractable(false);
  // Neither the back key nor a tap beside the panel may close it while a paid spin turns.
  if (self->_popup) self->_popup->isLocked(true);
  // fmod keeps the sign, so -30 stays -30 and is lifted to 330 on the next line; z0 ends in the
  // range from 0 up to 360.
  float z0 = std::fmod(self->_rotatePivot->LocalEulerAngles().z, 360.0f);
  if (z0 < 0) z0 += 360;
  // The same starting orientation as a negative angle: z0 = 90 gives s = -270, so the wheel does
  // not jump when the turn begins.
  const float s = Neg(z0);
  const int i = ostrel::UtilsApp::RandomWithProbably(self->_probabilities);
  // The turn is measured from s, so s is subtracted to make the stop independent of the start.
  // With 5 rounds, 60 degrees per segment, i = 2 and s = -270 the target is -1800 - 120 + 270 =
  // -1650. Added to s that ends at -1920, five full turns and -120 degrees, which is segment 2.
  self->_angleTarget =
      Neg(-360.0f * static_cast<float>(self->_numRound) - self->_itemAngle * static_cast<float>(i) - s);
  // Stored together with _spinning before the first wait, so that a destruction during the turn
  // finds the prize to pay.
  self->_randomItemIndex = i;
  self->_currentTime = 0;
  self->_spinning = true;
  while (self->_currentTime < self->_rotateDuration) {
    co_await engine::NextFrame();
    self->_currentTime += engine::Engine().GetTime().deltaTime;
    // The time starts at 0, so the loop is entered only with a positive duration and the division
    // is sound.
    const float k = self->_curve.Evaluate(self->_currentTime / self->_rotateDuration);
    self->_rotatePivot->SetLocalEulerAngles({0, 0, self->_angleTarget * k + s});
    if (self->_shakePointer) {
      const float x = self->_angleTarget * k - kKickOffset;
      // Rounds to the nearest multiple of 60. A turn of -98 gives x = -121 and nearest = -120, a
      // distance of 1, so the pointer kicks if tolerance is at least 1. Only the angle of the
      // current frame is tested, so a fast turn can step over a kick, and a slow one can hit the
      // same window in several frames.
      const float nearest = std::nearbyint(x / kKickSpacing) * kKickSpacing;
      if (std::fabs(x - nearest) <= self->tolerance) self->ShakePointer();
    }
  }
  // Unlocked before Claim, because a pet prize closes the popup from there.
  if (self->_popup) self->_popup->isLocked(false);
  self->Claim();
  self->SetButtonsInteractable(true);
  // Runs after Claim, which may have given the spin back, and hides the spin button if none are
  // left.
  self->UpdateGUI();
}

void LuckyWheel::ShakePointer() {
  if (!_pointer) return;
  // A kick can arrive while the last one still runs. The old tween is stopped and the pointer put
  // back to zero, so the angles do not add up.
  _pointerTween.Kill();
  _pointer->SetLocalEulerAngles({0, 0, 0});
  // The callback holds its own reference and checks it, since the pointer may be destroyed before
  // the tween completes.
  engine::Ref<engine::Transform> pointer = _pointer;
  _pointerTween = engine::tween::LocalRotate(*_pointer, {0, 0, -_shakeAngle}, _pointerShakeDuration)
                      .SetEase(_pointerShakeEase)
                      .OnComplete([pointer] {
                        if (engine::Transform* p = pointer.Get()) p->SetLocalEulerAngles({0, 0, 0});
                      });
}

void LuckyWheel::Claim() {
  // Cleared first, so that OnDestroy cannot pay this spin again whichever way the method returns.
  _spinning = false;
  // A negative index turns into a huge unsigned value and fails the bounds test, so it pays
  // nothing.
  const size_t i = static_cast<size_t>(_randomItemIndex);
  LuckyWheel_Config* config = i < _configs.size() ? _configs[i].Get() : nullptr;
  if (!config) return;
  if (!config->IsCurrency()) {
    Pet_Config* pet = config->PetConfig();
    // Tested before config->Claim(), so a full inventory costs neither the prize nor the spin.
    if (!DataInventory::IsPetSlotAvailable()) {
      // No room for the pet: the spin comes back and nothing is revealed.
      DataLuckyWheel::SpinCount().value(DataLuckyWheel::SpinCount().value() + 1);
      ostrel::UINotificationText::Push(GameConstants::MsgNoSlotToHatchPet);
      return;
    }
    config->Claim();
    // There is no popup to wait for when it is missing or being destroyed, so the pet is shown
    // directly.
    if (_destroying || !_popup) {
      ShowPetAfterClose(false, pet);
      return;
    }
    CloseThenShowPet(*_popup, *this, pet);
    return;
  }
  config->Claim();
  Currency_Spread_Info info;
  // Whatever is neither gems nor cups is shown as coins.
  info.Type = config->RewardType() == Reward_Type::Gem   ? CurrencyType::Gem
              : config->RewardType() == Reward_Type::Cup ? CurrencyType::Cup
                                                         : CurrencyType::Coin;
  info.Amount = config->ValueConverted();
  info.SpreadMode = CurrencySpreadMode::FixedPoints;
  // Lets the currency fly out from the winning segment's icon; without an icon the start position
  // keeps its default.
  if (i < _items.size() && _items[i])
    if (engine::RectTransform* icon = _items[i]->ThumbnailTrans()) info.StartPosition = icon->Position();
  info.IsOverlay = true;
  info.IsBlackScreen = false;
  ostrel::StaticBus<Event_Currency_SpreadStart>::Post(Event_Currency_SpreadStart(info));
}

void LuckyWheel::LoadItems() {
  // Replaces the list with the segments found under the pivot. Their order becomes the prize
  // order, so it has to agree with the configs.
  _items.clear();
  if (!_rotatePivot) return;
  for (LuckyWheel_Item* item : _rotatePivot->Owner().GetComponentsInChildren<LuckyWheel_Item>())
    _items.emplace_back(item);
}

void LuckyWheel::ArrangeItemPositions(float radius, float offset) {
  if (_items.empty()) {
    engine::Log::Warning("LuckyWheel: no items to arrange");
    return;
  }
  const float n = static_cast<float>(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    if (!_items[i]) continue;
    // Segments are placed counterclockwise from the offset. With six of them and an offset of 90,
    // segment 0 stands at the top and segment 1 at 150 degrees, so a clockwise turn of 60 brings
    // segment 1 to the top, as SpinRoutine expects.
    const float theta = glm::radians(360.0f / n * static_cast<float>(i) + offset);
    engine::Transform& t = _items[i]->Owner().GetTransform();
    t.SetLocalPosition({std::cos(theta) * radius, std::sin(theta) * radius, 0});
    // Clockwise angle of the position from up.
    const float clockwise = glm::degrees(std::atan2(std::cos(theta), std::sin(theta)));
    t.SetLocalEulerAngles({0, 0, -clockwise});
  }
  engine::Log::Info("LuckyWheel: arranged {} items at radius {}", _items.size(), radius);
}

// ---- badge and entry ----

void LuckyWheel_Button::Describe(engine::Fields<LuckyWheel_Button>& f) {
  f.Add("_goNotify", &LuckyWheel_Button::_goNotify);
}

void LuckyWheel_Button::OnLateUpdate() {
  if (!_goNotify) return;
  // Refreshed every frame, so bought, used and returned spins all show without an event.
  _goNotify->SetActive(DataLuckyWheel::SpinCount().value() > 0);
}

void LuckyWheel_Checker::Describe(engine::Fields<LuckyWheel_Checker>& f) {
  f.Add("_root", &LuckyWheel_Checker::_root);
}

void LuckyWheel_Checker::OnAwake() {
  ostrel::StaticBus<Event_Gacha_Hatched>::Subscribe(this, &LuckyWheel_Checker::StaticBus_Gacha_Hatched);
}

void LuckyWheel_Checker::OnDestroy() {
  ostrel::StaticBus<Event_Gacha_Hatched>::Unsubscribe(this, &LuckyWheel_Checker::StaticBus_Gacha_Hatched);
}

void LuckyWheel_Checker::OnStart() {
  // Sets the first state; from then on each hatch event checks again.
  CheckAvaiable();
}

void LuckyWheel_Checker::StaticBus_Gacha_Hatched(const Event_Gacha_Hatched* e) {
  try {
    // An event without data is counted here, for the machine currently set. One that carries data
    // only triggers the check.
    if (!e) {
      if (const Egg_Gacha_Machine_Config* machine = Gacha_Static::MachineConfig()) {
        ostrel::CValue<int>& count = DataPet::HatchedEggCount(machine->Map, machine->EggType);
        count.value(count.value() + 1);
      }
    }
    // Follows the increment, so the hatch just counted can already open the wheel.
    CheckAvaiable();
  } catch (const std::exception& ex) {
    engine::Log::Error("LuckyWheel_Checker: {}", ex.what());
  }
}

void LuckyWheel_Checker::CheckAvaiable() {
  if (_root) _root->SetActive(IsAvailable());
}

bool LuckyWheel_Checker::IsAvailable() {
  // Opens the wheel on the first condition met: a best world above 1, one hatched egg of Type2,
  // Type3 or Special in world 1, or enough Type1 eggs there. With Type1 alone, 14 hatches keep it
  // closed and the 15th opens it.
  if (DataWorld::BestWorld().value() > 1) return true;
  for (EggType type : {EggType::Type2, EggType::Type3, EggType::Special})
    if (DataPet::HatchedEggCount(1, type).value() > 0) return true;
  return DataPet::HatchedEggCount(1, EggType::Type1).value() >= kType1HatchesForWheel;
}

}  // namespace game
