/*
 * Runs the egg machine popup and its odds rows on top of Gacha_Static, which holds the chosen
 * machine, the mode and the hatch itself. CreateGacha opens the popup and Init hands the machine
 * to Gacha_Static and to the rows. The button handlers set the mode, ask CanHatch, and then either
 * start the hatch or stop. Progress comes back through the static bus: a start hides the content,
 * and a completion refreshes bound rows and may show the content again. However the popup ends,
 * OnCloseEnd stops the hatch.
 */
#include "game/collections/eggs/gacha_popup.h"

#include <algorithm>

#include "engine/core/text_format.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/ease_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/events.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "game/foundation/model_thumbnails.h"
#include "game/foundation/pet_records.h"

namespace game {

VANTER_TYPE(game::Gacha_Item, "Game.Gacha_Item", engine::Behaviour);
VANTER_TYPE(game::Gacha_Popup, "Game.Gacha_Popup", engine::Behaviour);
VANTER_TYPE(game::Gacha_Toggle_Fast, "Game.Gacha_Toggle_Fast", engine::Behaviour);

// ---- odds row ----

void Gacha_Item::Describe(engine::Fields<Gacha_Item>& f) {
  // _config and _rarity are not listed because Init fills them at run time.
  f.Add("_imgFrame", &Gacha_Item::_imgFrame)
      .Add("_goSummoned", &Gacha_Item::_goSummoned)
      .Add("_goMysterious", &Gacha_Item::_goMysterious)
      .Add("_txtProbability", &Gacha_Item::_txtProbability)
      .Add("_txtSummoned", &Gacha_Item::_txtSummoned)
      .Add("_imgSummoned", &Gacha_Item::_imgSummoned);
}

void Gacha_Item::OnAwake() {
  ostrel::StaticBus<Event_Gacha_Complete>::Subscribe(this, &Gacha_Item::StaticBus_Gacha_Complete);
}

void Gacha_Item::OnDestroy() {
  ostrel::StaticBus<Event_Gacha_Complete>::Unsubscribe(this, &Gacha_Item::StaticBus_Gacha_Complete);
}

// A null machine or one without odds leaves the row unbound, so IsBound turns false and later
// hatch events skip it.
void Gacha_Item::Init(Egg_Gacha_Machine_Config* config) {
  _config = engine::Ref<Egg_Gacha_Machine_Config>(config);
  if (!config || config->Rarities.empty()) {
    _config = nullptr;
    return;
  }
  const int last = static_cast<int>(config->Rarities.size()) - 1;
  // The row picks its odds by its position among its siblings, so reordering the children changes
  // which rarity each shows. With 5 rarities last is 4, and a sibling index of 6 is clamped to 4.
  // The empty check above keeps last from being -1, which std::clamp does not allow as an upper
  // bound below 0.
  const int k = std::clamp(Owner().SiblingIndex(), 0, last);
  _rarity = config->Rarities[static_cast<size_t>(k)];
  InitGUI();
}

void Gacha_Item::InitGUI() {
  const RarityConfig look = FactoryRarity::Get(_rarity.Type);
  // A rarity without a frame sprite keeps the picture the image already has.
  if (engine::Image* frame = _imgFrame.Get(); frame && !look.Frame.empty()) frame->SetSprite(look.Frame);
  if (engine::Text* chance = _txtProbability.Get())
    chance->SetText(engine::TextFormat::Format("{0}%", _rarity.Probability));
  UpdateSummoned();
}

// Reads the saved best pet afresh on each call, keyed by the machine's map and egg type and the
// row's rarity, so it serves both the first fill and the refresh after a hatch.
void Gacha_Item::UpdateSummoned() {
  Egg_Gacha_Machine_Config* config = _config.Get();
  if (!config) return;
  const std::string& ID = DataPet::BestSummoned(config->Map, config->EggType, _rarity.Type).value();
  // A best pet the catalogue no longer knows is shown as not found yet.
  Pet_Config* pet = ID.empty() ? nullptr : FactoryPet::Get(ID);
  if (engine::SceneObject* found = _goSummoned.Get()) found->SetActive(pet != nullptr);
  if (engine::SceneObject* mystery = _goMysterious.Get()) mystery->SetActive(pet == nullptr);
  if (!pet) return;
  if (engine::Text* name = _txtSummoned.Get()) name->SetText(pet->Name);
  if (engine::Image* icon = _imgSummoned.Get()) ModelThumbnails::Apply(*icon, pet->Thumbnail, pet->AssetReference.path);
}

void Gacha_Item::StaticBus_Gacha_Complete(const Event_Gacha_Complete*) {
  if (IsBound()) UpdateSummoned();  // rows beyond the machine's odds stay hidden and unbound
}

// ---- popup ----

void Gacha_Popup::Describe(engine::Fields<Gacha_Popup>& f) {
  f.Add("_root", &Gacha_Popup::_root)
      .Add("_btnHatch", &Gacha_Popup::_btnHatch)
      .Add("_btnAuto", &Gacha_Popup::_btnAuto)
      .Add("_txtCost", &Gacha_Popup::_txtCost)
      .Add("_items", &Gacha_Popup::_items)
      .Add("_btns", &Gacha_Popup::_btns)
      .Add("_scaleDuration", &Gacha_Popup::_scaleDuration)
      .Add("_scaleDelay", &Gacha_Popup::_scaleDelay)
      .Add("_scaleEase", &Gacha_Popup::_scaleEase);
}

// Looks the component up on first use and keeps it; while none is found, each call tries again.
ostrel::Popup* Gacha_Popup::Popup() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

void Gacha_Popup::Load() {
  _items.clear();
  for (Gacha_Item* item : Owner().GetComponentsInChildren<Gacha_Item>(true))
    _items.push_back(engine::Ref<Gacha_Item>(item));
}

void Gacha_Popup::OnAwake() {
  // The buttons start at zero size and stay invisible until OnOpenEnd grows them.
  for (auto& button : _btns)
    if (engine::Transform* t = button.Get()) t->SetLocalScale(glm::vec3(0));
  if (ostrel::Popup* popup = Popup()) {
    popup->onOpenEnd().Add(this, &Gacha_Popup::OnOpenEnd);
    popup->onCloseStart().Add(this, &Gacha_Popup::OnCloseStart);
    popup->onCloseEnd().Add(this, &Gacha_Popup::OnCloseEnd);
  }
  if (engine::Button* b = _btnHatch.Get()) b->onClick.AddListener(this, &Gacha_Popup::ButtonHatch_OnClick);
  if (engine::Button* b = _btnAuto.Get()) b->onClick.AddListener(this, &Gacha_Popup::ButtonAuto_OnClick);
  ostrel::StaticBus<Event_Gacha_Start>::Subscribe(this, &Gacha_Popup::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Complete>::Subscribe(this, &Gacha_Popup::StaticBus_Gacha_Complete);
  GameStatic::Get().GachaPopup = engine::Ref<Gacha_Popup>(this);
}

void Gacha_Popup::OnDestroy() {
  // The sequence scales the buttons' transforms, so it must not outlive the popup.
  _sequence.Kill();
  ostrel::StaticBus<Event_Gacha_Start>::Unsubscribe(this, &Gacha_Popup::StaticBus_Gacha_Start);
  ostrel::StaticBus<Event_Gacha_Complete>::Unsubscribe(this, &Gacha_Popup::StaticBus_Gacha_Complete);
}

// With a null machine, rows is 0: all rows are hidden and the price is blank. With 6 rows and 4
// rarities, rows 0 to 3 are bound and 4 and 5 are hidden.
void Gacha_Popup::Init(Egg_Gacha_Machine_Config* config) {
  Gacha_Static::MachineConfig(config);
  const size_t rows = config ? config->Rarities.size() : 0;
  for (size_t i = 0; i < _items.size(); ++i) {
    Gacha_Item* item = _items[i].Get();
    if (!item) continue;
    // Rows beyond the machine's odds are not bound: hidden, they ignore the hatch events.
    item->Owner().SetActive(i < rows);
    if (i < rows) item->Init(config);
  }
  if (engine::Text* cost = _txtCost.Get()) cost->SetText(config ? config->CostPerRoll : std::string());
}

void Gacha_Popup::ButtonHatch_OnClick() {
  Gacha_Static::Mode().value(Gacha_Mode::Hatch);
  std::string msg;
  // CanHatch fills msg with the reason for a refusal, which becomes the toast.
  if (Gacha_Static::CanHatch(msg)) {
    Gacha_Static::Hatch();
  } else {
    ostrel::UINotificationText::Push(msg);
    Gacha_Static::Stop();
  }
}

void Gacha_Popup::ButtonAuto_OnClick() {
  Gacha_Static::Mode().value(Gacha_Mode::Auto);
  std::string msg;
  // Checked before the advertisement, so the player does not watch one for a run that cannot
  // start.
  if (!Gacha_Static::CanHatch(msg)) {
    ostrel::UINotificationText::Push(msg);
    Gacha_Static::Stop();
    return;
  }
  // The callback holds a reference it can test instead of a bare this, since the popup may be
  // destroyed before the answer arrives.
  engine::Ref<Gacha_Popup> self(this);
  AdsHelper::ShowRewarded(
      [self](bool rewarded) {
        // The answer can come after the popup has closed: a run then has nothing to show it.
        if (!self || self->_isClosing || !rewarded) {
          // Takes back the Auto mode set before the advertisement. A reward that arrives after
          // closing ends here without a toast; only a missing reward shows the failure message.
          Gacha_Static::Stop();
          if (!rewarded) ostrel::UINotificationText::Push(GameConstants::WatchRewardFailedMsg);
          return;
        }
        Gacha_Static::Hatch();
        ostrel::UINotificationText::Push(GameConstants::WatchRewardSuccessMsg);
      },
      AdsPlacement::UI_Popup_HatchEggs_ButtonAutoHatch);
}

void Gacha_Popup::StaticBus_Gacha_Start(const Event_Gacha_Start*) {
  if (engine::SceneObject* root = _root.Get()) root->SetActive(false);
}

void Gacha_Popup::StaticBus_Gacha_Complete(const Event_Gacha_Complete*) {
  // A completion alone does not bring the content back: IsNeedGUI decides, and false keeps it
  // hidden.
  if (engine::SceneObject* root = _root.Get()) root->SetActive(Gacha_Static::IsNeedGUI());
}

void Gacha_Popup::OnOpenEnd() {
  // Ends an earlier run first, so two sequences never scale the same buttons.
  _sequence.Kill();
  engine::Sequence s = engine::tween::NewSequence();
  // Starts are staggered by index: with the default 0.15 delay and 0.3 duration, three buttons
  // start at 0, 0.15 and 0.3 seconds and the last finishes at 0.6. An empty slot still takes up
  // its delay.
  for (size_t i = 0; i < _btns.size(); ++i)
    if (engine::Transform* t = _btns[i].Get())
      s.Insert(static_cast<float>(i) * _scaleDelay, engine::tween::Scale(*t, 1, _scaleDuration).SetEase(_scaleEase));
  s.SetTarget(*this);
  s.Restart();
  _sequence = s;
}

void Gacha_Popup::OnCloseStart() {
  // Never reset, so it also tells a late advertisement answer that the popup is on its way out.
  _isClosing = true;
}

void Gacha_Popup::OnCloseEnd() {
  // Comes before the check below, so the hatch is stopped on both ways out.
  Gacha_Static::Stop();
  // Unloading the scene or quitting also ends the popup, without a close: the hatch goes with the scene,
  // and there is no one left to show a break to.
  if (!_isClosing) return;
  // The event carries no data: handlers receive a null pointer and must not read through it.
  ostrel::StaticBus<Event_Gacha_Exit>::Post(nullptr);
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_Popup_HatchEggs_Close);
}

// Returns null when no template path is set, the popup cannot be created or it has no Gacha_Popup,
// so callers must check the result.
Gacha_Popup* FactoryPet::CreateGacha(Egg_Gacha_Machine_Config* config) {
  const std::string& path = PopupGachaTemplate();
  if (path.empty()) return nullptr;
  ostrel::Popup* popup = ostrel::PopupManager::Create(path);
  Gacha_Popup* gacha = popup ? popup->GetComponent<Gacha_Popup>() : nullptr;
  if (gacha) gacha->Init(config);
  return gacha;
}

// ---- fast-mode toggle ----

void Gacha_Toggle_Fast::Describe(engine::Fields<Gacha_Toggle_Fast>& f) {
  f.Add("_frame", &Gacha_Toggle_Fast::_frame)
      .Add("_frameDisable", &Gacha_Toggle_Fast::_frameDisable)
      .Add("_frameActive", &Gacha_Toggle_Fast::_frameActive);
}

void Gacha_Toggle_Fast::OnCreated() {
  UIButtonBase::OnCreated();
  UpdateGUI();
}

void Gacha_Toggle_Fast::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  // The same name reads the flag without an argument and writes it with one. UpdateGUI reads the
  // flag back from Gacha_Static, so it has to run after this line.
  Gacha_Static::IsFastMode(!Gacha_Static::IsFastMode());
  UpdateGUI();
}

void Gacha_Toggle_Fast::UpdateGUI() {
  engine::Image* frame = _frame.Get();
  if (!frame) return;
  const std::string& sprite = Gacha_Static::IsFastMode() ? _frameActive : _frameDisable;
  if (!sprite.empty()) frame->SetSprite(sprite);
}

}  // namespace game
