/*
 * Runs the world selection popup from the teleport pad to the player's choice. Teleport::Open
 * creates the popup, and the reference in GameStatic is what Open and Close share to find it. On
 * start the popup builds a card for each catalogue world, and each card draws itself from its
 * World_Config and the saved state. Buying is settled within the card, while going is handed on as
 * an event.
 */
#include "game/foundation/world_selection.h"

#include "engine/content/content_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "game/foundation/ads_helper.h"
#include "game/foundation/currency.h"
#include "game/foundation/events.h"
#include "game/foundation/game_constants.h"
#include "game/foundation/game_static.h"
#include "game/foundation/world.h"

namespace game {

VANTER_TYPE(game::World_Selection, "Game.World_Selection", engine::Behaviour);
VANTER_TYPE(game::World_Selection_Item, "Game.World_Selection_Item", engine::Behaviour);
VANTER_TYPE(game::Teleport, "Game.Teleport", engine::Behaviour);

void World_Selection::Describe(engine::Fields<World_Selection>& fields) {
  fields.Add("_content", &World_Selection::_content).Add("_item", &World_Selection::_item);
}

// A found popup is kept; while none is found, each call searches again.
ostrel::Popup* World_Selection::Popup() {
  if (!_popup) _popup = engine::Ref<ostrel::Popup>(GetComponent<ostrel::Popup>());
  return _popup.Get();
}

// Registering here covers a popup created by other means than a Teleport, so Open finds it as
// well. The interstitial is tied to the end of closing and so does not come up over the open
// popup.
void World_Selection::OnAwake() {
  GameStatic::Get().WorldSelection = engine::Ref<World_Selection>(this);
  if (ostrel::Popup* popup = Popup()) popup->onCloseEnd().Add(this, &World_Selection::ShowInterstitial);
}

void World_Selection::OnStart() {
  // Without a content transform the cards go directly under this object.
  engine::SceneObject* content = _content ? &_content->Owner() : &Owner();
  for (World_Config* config : FactoryWorld::Configs()) {
    engine::SceneObject& item = engine::ContentLoader::Instantiate(_item, content);
    item.SetName("World" + std::to_string(config->ID));  // one name per world, to find each card by
    if (auto* view = item.GetComponent<World_Selection_Item>()) view->Init(config);
  }
}

void World_Selection::Close() {
  if (ostrel::Popup* popup = Popup()) popup->Close();
}

void World_Selection::ShowInterstitial() {
  AdsHelper::ShowInterstitialBreak(AdsPlacement::UI_Popup_WorldSelection_Close);
}

void World_Selection_Item::Describe(engine::Fields<World_Selection_Item>& fields) {
  fields.Add("_thumbnail", &World_Selection_Item::_thumbnail)
      .Add("_txtName", &World_Selection_Item::_txtName)
      .Add("_txtCup", &World_Selection_Item::_txtCup)
      .Add("_btnUnlock", &World_Selection_Item::_btnUnlock)
      .Add("_btnGo", &World_Selection_Item::_btnGo)
      .Add("_goButtons", &World_Selection_Item::_goButtons)
      .Add("_goCommingSoon", &World_Selection_Item::_goCommingSoon);
}

void World_Selection_Item::OnAwake() {
  if (engine::Button* unlock = _btnUnlock.Get())
    unlock->onClick.AddListener(this, &World_Selection_Item::ButtonUnlock_OnClick);
  if (engine::Button* go = _btnGo.Get()) go->onClick.AddListener(this, &World_Selection_Item::ButtonGo_OnClick);
}

void World_Selection_Item::Init(World_Config* config) {
  _config = engine::Ref<World_Config>(config);
  UpdateGUI();
}

// Redraws the whole card from the config and the save, so it can be called again after any change.
// Parts not bound in content are skipped.
void World_Selection_Item::UpdateGUI() {
  World_Config* config = _config.Get();
  if (!config) return;
  if (engine::Image* image = _thumbnail.Get(); image && !config->Thumbnail.empty()) image->SetSprite(config->Thumbnail);
  if (engine::Text* name = _txtName.Get()) name->SetText(config->WorldName);
  bool unlocked = config->IsUnlocked();
  if (engine::Text* cup = _txtCup.Get()) {
    cup->SetText("x" + config->CostCup);
    // Hides the text's parent, not just the text, so whatever shares that parent with the price
    // disappears with it once the world is unlocked.
    if (engine::SceneObject* price = cup->Owner().Parent()) price->SetActive(!unlocked);
  }
  if (engine::Button* unlock = _btnUnlock.Get()) unlock->Owner().SetActive(!unlocked);
  // The current world shows neither button: it is unlocked, so there is nothing to buy, and
  // selected, so there is nowhere to go.
  if (engine::Button* go = _btnGo.Get()) go->Owner().SetActive(unlocked && !config->IsSelected());
  if (engine::SceneObject* soon = _goCommingSoon.Get()) soon->SetActive(config->IsCommingSoon);
  // A world marked as coming soon loses the whole button group, whatever the two buttons were set
  // to above.
  if (engine::SceneObject* buttons = _goButtons.Get()) buttons->SetActive(!config->IsCommingSoon);
}

void World_Selection_Item::ButtonUnlock_OnClick() {
  World_Config* config = _config.Get();
  if (!config) return;
  ostrel::CValue<double>& cups = DataCurrency::Get(CurrencyType::Cup);
  // A balance equal to the price is enough. With a price of 1000, 1500 cups leave 500 and 1000
  // leave 0, while 999 bring up the message and nothing is spent.
  if (cups.value() < config->CostConverted()) {
    ostrel::UINotificationText::Push(GameConstants::MsgNotEnoughCup);
    return;
  }
  cups.value(cups.value() - config->CostConverted());
  config->Unlock();
  // The redraw hides the unlock button, which keeps the player from paying for the same world
  // again.
  UpdateGUI();
}

void World_Selection_Item::ButtonGo_OnClick() {
  // Both buttons are switched off before the event goes out, so a second tap cannot post another
  // teleport or buy a world while the first is being handled.
  SetInteractable(false);
  if (World_Config* config = _config.Get()) ostrel::StaticBus<Event_Teleport>::Post(Event_Teleport(config));
}

void World_Selection_Item::SetInteractable(bool isInteractable) {
  if (engine::Button* go = _btnGo.Get()) go->SetInteractable(isInteractable);
  if (engine::Button* unlock = _btnUnlock.Get()) unlock->SetInteractable(isInteractable);
}

void Teleport::Describe(engine::Fields<Teleport>& fields) {
  // Registered by name so that the scene's trigger events can be bound to them.
  fields.Method("Open", &Teleport::Open).Method("Close", &Teleport::Close);
}

void Teleport::Open() {
  // Entering the trigger again while a selection is registered does nothing, which prevents a
  // second popup on top of the first.
  if (GameStatic::Get().WorldSelection) return;
  if (World_Selection* selection = FactoryWorld::GetSelection())
    GameStatic::Get().WorldSelection = engine::Ref<World_Selection>(selection);
}

void Teleport::Close() {
  if (World_Selection* selection = GameStatic::Get().WorldSelection.Get()) selection->Close();
}

}  // namespace game
