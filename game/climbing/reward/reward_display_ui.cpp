/*
 * Shows the pending reward and the double-reward button from the state of the player's components
 * and the goal areas. TakeFrom picks the components and Subscribe listens to them; most events
 * then end in ApplyRules, which asks PanelRule and sets panel and button together. While the panel
 * is shown a routine watches for a fast fall and hides the button. The handles in use and the
 * handles subscribed to are kept apart, so TakeFrom may replace the first before Subscribe drops
 * the second.
 */
#include "game/climbing/reward/reward_display_ui.h"

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "framework/core/utils_number.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/movement/player_movement.h"
#include "game/climbing/reward/goal_area.h"
#include "game/foundation/coin_reward.h"

namespace game {

VANTER_TYPE(game::RewardDisplayUI, "Torvane.UI.RewardDisplayUI", engine::Behaviour);

void RewardDisplayUI::Describe(engine::Fields<RewardDisplayUI>& fields) {
  fields.Add("rewardText", &RewardDisplayUI::rewardText)
      .Add("rewardPanel", &RewardDisplayUI::rewardPanel)
      .Add("doubleRewardButton", &RewardDisplayUI::doubleRewardButton)
      .Add("doubleRewardPopupPrefab", &RewardDisplayUI::doubleRewardPopupPrefab)
      .Add("debugMode", &RewardDisplayUI::debugMode);
}

ICoinRewardCalculator* RewardDisplayUI::Calculator() const {
  return dynamic_cast<ICoinRewardCalculator*>(rewardCalculator.Get());
}
IHeightTracker* RewardDisplayUI::Tracker() const {
  return dynamic_cast<IHeightTracker*>(heightTracker.Get());
}

// Only replaces the handles; listeners stay on the old objects until Subscribe runs. A null player
// clears all three.
void RewardDisplayUI::TakeFrom(engine::SceneObject* player) {
  auto first = [](auto* found) { return engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found)); };
  rewardCalculator = player ? first(player->GetComponent<ICoinRewardCalculator>()) : nullptr;
  heightTracker = player ? first(player->GetComponent<IHeightTracker>()) : nullptr;
  playerMovement = engine::Ref<PlayerMovement>(player ? player->GetComponent<PlayerMovement>() : nullptr);
}

void RewardDisplayUI::OnAwake() {
  engine::SceneObject* player = engine::Engine().FindWithTag("Player");
  if (!player && debugMode) engine::Log::Warning("RewardDisplayUI: no object tagged Player");
  TakeFrom(player);
  // Collected once. A rebind to another player reuses this list, so areas created later are not
  // heard.
  for (GoalArea* area : engine::Engine().FindObjectsOfType<GoalArea>()) goalAreas.emplace_back(area);
}

void RewardDisplayUI::OnStart() {
  Subscribe();
  if (engine::Text* text = rewardText.Get()) text->SetText(ostrel::UtilsNumber::Format(0.0));
  // Does nothing if the panel is already hidden, so the button is switched off separately below.
  SetPanelShown(false);
  if (engine::Button* button = doubleRewardButton.Get()) {
    button->onClick.AddListener(this, &RewardDisplayUI::OnDoubleRewardButtonClicked);
    button->Owner().SetActive(false);
  }
}

void RewardDisplayUI::OnDestroy() {
  StopRoutine(checkFastFalling);
  Unsubscribe();
}

void RewardDisplayUI::Subscribe() {
  Unsubscribe();
  // Records what is about to be listened to, for the next Unsubscribe.
  boundTracker = heightTracker;
  boundCalculator = rewardCalculator;
  boundMovement = playerMovement;
  boundGoals = goalAreas;
  if (IHeightTracker* tracker = Tracker()) tracker->OnClimbStatusChanged().Add(this, &RewardDisplayUI::StatusChanged);
  if (ICoinRewardCalculator* calculator = Calculator()) {
    calculator->OnRewardChanged().Add(this, &RewardDisplayUI::RewardChanged);
    calculator->OnRewardCollected().Add(this, &RewardDisplayUI::RewardCollected);
    calculator->OnRewardDoubledStatusChanged().Add(this, &RewardDisplayUI::DoubledChanged);
  }
  if (PlayerMovement* movement = playerMovement.Get()) {
    movement->OnClimbJump.Add(this, &RewardDisplayUI::ClimbJumped);
    // ClimbJumped may show the button through ApplyRules, and this second listener hides it for
    // the fall. The result depends on the order of registration.
    movement->OnClimbJump.Add(this, &RewardDisplayUI::DisableDoubleRewardButton);
  }
  for (auto& area : goalAreas)
    if (GoalArea* a = area.Get()) a->OnPlayerEnterExit.Add(this, &RewardDisplayUI::GoalChanged);
}

// Works from the bound handles alone: on a rebind TakeFrom has already pointed the others at the
// new player. Clearing them at the end makes a second call harmless.
void RewardDisplayUI::Unsubscribe() {
  // Any of these may be gone already (a scene unload destroys the player first): each handle is checked.
  if (auto* tracker = dynamic_cast<IHeightTracker*>(boundTracker.Get()))
    tracker->OnClimbStatusChanged().Remove(this, &RewardDisplayUI::StatusChanged);
  if (auto* calculator = dynamic_cast<ICoinRewardCalculator*>(boundCalculator.Get())) {
    calculator->OnRewardChanged().Remove(this, &RewardDisplayUI::RewardChanged);
    calculator->OnRewardCollected().Remove(this, &RewardDisplayUI::RewardCollected);
    calculator->OnRewardDoubledStatusChanged().Remove(this, &RewardDisplayUI::DoubledChanged);
  }
  if (PlayerMovement* movement = boundMovement.Get()) {
    movement->OnClimbJump.Remove(this, &RewardDisplayUI::ClimbJumped);
    movement->OnClimbJump.Remove(this, &RewardDisplayUI::DisableDoubleRewardButton);
  }
  for (auto& area : boundGoals)
    if (GoalArea* a = area.Get()) a->OnPlayerEnterExit.Remove(this, &RewardDisplayUI::GoalChanged);
  boundTracker = boundCalculator = nullptr;
  boundMovement = nullptr;
  boundGoals.clear();
}

void RewardDisplayUI::SetReferencesToPlayer(engine::SceneObject* player) {
  if (!player) return;
  TakeFrom(player);
  Subscribe();
  if (ICoinRewardCalculator* calculator = Calculator()) {
    // The new calculator raises no event for being bound, so its present reward is read here.
    if (engine::Text* text = rewardText.Get()) text->SetText(ostrel::UtilsNumber::Format(calculator->CurrentReward()));
    SetPanelShown(PanelRule());
  }
}

// No reward, no panel. With one, it shows during a climb, after one, or inside a goal area;
// without a tracker only the goal area counts.
bool RewardDisplayUI::PanelRule() const {
  ICoinRewardCalculator* calculator = Calculator();
  if (!calculator || calculator->CurrentReward() <= 0) return false;
  IHeightTracker* tracker = Tracker();
  if (tracker && (tracker->IsClimbing() || tracker->HasClimbed())) return true;
  return playerInGoalArea;
}

void RewardDisplayUI::ApplyRules() {
  SetPanelShown(PanelRule());
  ICoinRewardCalculator* calculator = Calculator();
  engine::SceneObject* panel = rewardPanel.Get();
  // Uses the panel's actual state; with no panel assigned the rule itself decides, so the button
  // still works alone.
  bool panelShown = panel ? panel->ActiveSelf() : PanelRule();
  SetDoubleButtonShown(panelShown && calculator && !calculator->HasDoubledReward());
}

void RewardDisplayUI::SetPanelShown(bool shown) {
  engine::SceneObject* panel = rewardPanel.Get();
  // Calls that change nothing stop here, so repeated events do not restart the fall watcher.
  if (!panel || panel->ActiveSelf() == shown) return;
  panel->SetActive(shown);
  // Stopped on every real change, which leaves at most one watcher running.
  StopRoutine(checkFastFalling);
  checkFastFalling = {};
  if (shown) checkFastFalling = StartRoutine(WatchFastFall(engine::Ref<RewardDisplayUI>(this)));
}

void RewardDisplayUI::SetDoubleButtonShown(bool shown) {
  if (engine::Button* button = doubleRewardButton.Get()) button->Owner().SetActive(shown);
}

void RewardDisplayUI::RewardChanged(double reward) {
  if (engine::Text* text = rewardText.Get()) text->SetText(ostrel::UtilsNumber::Format(reward));
  ApplyRules();
}

void RewardDisplayUI::RewardCollected(double) {
  SetPanelShown(false);
}

// Doubling hides just the button and leaves the panel up. When the doubled state is lifted, the
// rules decide afresh whether to offer it again.
void RewardDisplayUI::DoubledChanged(bool doubled) {
  if (doubled) {
    SetDoubleButtonShown(false);
  } else {
    ApplyRules();
  }
}

void RewardDisplayUI::StatusChanged(bool) {
  ApplyRules();
}

void RewardDisplayUI::GoalChanged(bool inside) {
  // Set before ApplyRules, because PanelRule reads it.
  playerInGoalArea = inside;
  ApplyRules();
}

void RewardDisplayUI::ClimbJumped() {
  ApplyRules();
}

void RewardDisplayUI::DisableDoubleRewardButton() {
  SetDoubleButtonShown(false);
}

engine::Task<> RewardDisplayUI::WatchFastFall(engine::Ref<RewardDisplayUI> self) {
  // A fall that did not start with a jump-off (walking off the top) hides the button too. It never shows it.
  if (!self->playerMovement) co_return;
  for (;;) {
    // Fetched anew on each turn, since the player may be destroyed or rebound during the wait.
    PlayerMovement* movement = self->playerMovement.Get();
    if (!movement) co_return;
    // Checked before the first wait, so a panel opened in mid-fall loses its button at once. A
    // fall that starts later is noticed within about half a second, and a button shown again by
    // ApplyRules meanwhile is hidden at the next check.
    if (movement->IsFastFalling()) self->DisableDoubleRewardButton();
    co_await engine::RealSeconds(kFastFallCheckSeconds);
  }
}

void RewardDisplayUI::OnDoubleRewardButtonClicked() {
  if (doubleRewardPopupPrefab.empty()) return;
  ostrel::Popup* popup = ostrel::PopupManager::Create(doubleRewardPopupPrefab);
  if (!popup) return;
  // A popup without this interface still opens; it is just not given the calculator.
  if (auto* doubleCoin = popup->Owner().GetComponentInChildren<IDoubleCoinPopup>(true))
    doubleCoin->SetRewardCalculator(Calculator());
}

}  // namespace game
