/*
 * Spawns a popup in the world for each collected reward, showing the amount and the time since the
 * jump-off. ClimbJumped and Landed keep the timing state, and Spawn reads it when the calculator
 * reports a payout. Animate scales the popup in, fades it and finally calls Remove. Live popups
 * are listed in activePopups, so that OnDestroy can clear those whose animation has not finished.
 */
#include "game/climbing/reward/world_reward_ui.h"

#include <algorithm>

#include "engine/content/content_loader.h"
#include "engine/math/math.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/climbing/camera/main_camera.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/player_movement.h"
#include "game/climbing/reward/climb_reward_popup_world_space.h"
#include "game/climbing/reward/display_format.h"
#include "game/foundation/coin_reward.h"

namespace game {

VANTER_TYPE(game::WorldRewardUI, "Torvane.UI.WorldRewardUI", engine::Behaviour);

namespace {
// Used for templates without ClimbRewardPopupWorldSpace: a reward of 12.5 after 3.5 seconds reads
// "+12.5" above "3.50s".
constexpr const char* kPlainPopupFormat = "+{0}\n{1:F2}s";
}

void WorldRewardUI::Describe(engine::Fields<WorldRewardUI>& fields) {
  fields.Add("rewardPopupPrefab", &WorldRewardUI::rewardPopupPrefab)
      .Add("displayDuration", &WorldRewardUI::displayDuration)
      .Add("fadeOutDuration", &WorldRewardUI::fadeOutDuration)
      .Add("popupOffset", &WorldRewardUI::popupOffset)
      .Add("scaleUpDuration", &WorldRewardUI::scaleUpDuration)
      .Add("scaleEase", &WorldRewardUI::scaleEase);
}

ICoinRewardCalculator* WorldRewardUI::Calculator() const {
  return dynamic_cast<ICoinRewardCalculator*>(rewardCalculator.Get());
}

// Does not touch subscriptions, so Subscribe has to follow. A null player clears all three
// handles.
void WorldRewardUI::TakeFrom(engine::SceneObject* player) {
  auto* calculator = player ? player->GetComponent<ICoinRewardCalculator>() : nullptr;
  rewardCalculator = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(calculator));
  characterMotor = engine::Ref<CharacterMotor>(player ? player->GetComponent<CharacterMotor>() : nullptr);
  playerMovement = engine::Ref<PlayerMovement>(player ? player->GetComponent<PlayerMovement>() : nullptr);
}

void WorldRewardUI::OnAwake() {
  TakeFrom(engine::Engine().FindWithTag("Player"));
  cameraTransform = engine::Ref<engine::Transform>(MainCameraTransform());
}

void WorldRewardUI::OnStart() {
  Subscribe();
}

void WorldRewardUI::OnDestroy() {
  Unsubscribe();
  // Popups are created without a parent, so they are destroyed here one by one. Unsubscribing
  // first keeps a late payout from adding another.
  for (auto& popup : activePopups)
    if (engine::SceneObject* p = popup.Get()) engine::Engine().Destroy(*p);
  activePopups.clear();
}

void WorldRewardUI::SetReferencesToPlayer(engine::SceneObject* player) {
  if (!player) return;
  TakeFrom(player);
  Subscribe();
}

void WorldRewardUI::Subscribe() {
  Unsubscribe();
  // Kept apart from the handles above, which TakeFrom overwrites before the next Unsubscribe needs
  // the old ones.
  boundCalculator = rewardCalculator;
  boundMotor = characterMotor;
  boundMovement = playerMovement;
  if (ICoinRewardCalculator* calculator = Calculator())
    calculator->OnRewardCollected().Add(this, &WorldRewardUI::Spawn);
  if (PlayerMovement* movement = playerMovement.Get()) movement->OnClimbJump.Add(this, &WorldRewardUI::ClimbJumped);
  if (CharacterMotor* motor = characterMotor.Get()) motor->OnLanded.Add(this, &WorldRewardUI::Landed);
}

void WorldRewardUI::Unsubscribe() {
  if (auto* calculator = dynamic_cast<ICoinRewardCalculator*>(boundCalculator.Get()))
    calculator->OnRewardCollected().Remove(this, &WorldRewardUI::Spawn);
  if (PlayerMovement* movement = boundMovement.Get()) movement->OnClimbJump.Remove(this, &WorldRewardUI::ClimbJumped);
  if (CharacterMotor* motor = boundMotor.Get()) motor->OnLanded.Remove(this, &WorldRewardUI::Landed);
  boundCalculator = nullptr;
  boundMotor = nullptr;
  boundMovement = nullptr;
}

void WorldRewardUI::ClimbJumped() {
  jumpStartTime = static_cast<float>(engine::GameTime().time);
  isTracking = true;
}

// Leaves jumpStartTime as it is, because Spawn measures from it after the landing: a jump at 20
// paid out at 23.5 shows 3.5 seconds. A payout that arrives before the landing shows 0.
void WorldRewardUI::Landed(bool) {
  isTracking = false;
}

void WorldRewardUI::Spawn(double reward) {
  if (reward <= 0 || rewardPopupPrefab.empty()) return;
  CharacterMotor* motor = characterMotor.Get();
  // Without a motor the popup appears at this object's own position instead.
  glm::vec3 at = (motor ? motor->GetTransform().Position() : GetTransform().Position()) + popupOffset;
  engine::SceneObject& popup = engine::ContentLoader::Instantiate(rewardPopupPrefab, nullptr);
  popup.GetTransform().SetPosition(at);
  // The identity rotation, which stays if there is no camera to turn from.
  popup.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  activePopups.emplace_back(&popup);
  // From the jump-off to the payout, the delay included; from the game's start when there was no jump-off.
  float fallTime = isTracking ? 0 : static_cast<float>(engine::GameTime().time) - jumpStartTime;
  if (auto* info = popup.GetComponent<ClimbRewardPopupWorldSpace>()) {
    info->SetRewardInfo(reward, fallTime);
  } else if (auto* text = popup.GetComponentInChildren<engine::Text>(true)) {
    text->SetText(FormatComposite(kPlainPopupFormat, {reward, fallTime}));
  }
  // OnAwake may have run before a camera existed, so the lookup is repeated when the handle is
  // empty.
  if (!cameraTransform) cameraTransform = engine::Ref<engine::Transform>(MainCameraTransform());
  if (engine::Transform* camera = cameraTransform.Get()) {
    glm::vec3 away = at - camera->Position();  // faces away from the camera, so its text reads from it
    // A popup practically at the camera's own position has no direction to face; the limit is on
    // the squared distance. The rotation is set once and does not follow the camera afterwards.
    if (glm::dot(away, away) > 1e-10f) popup.GetTransform().SetRotation(engine::LookRotation(away));
  }
  Animate(popup);
}

void WorldRewardUI::Animate(engine::SceneObject& popup) {
  // Pop in from nothing; fade the first text out over the last fadeOutDuration, then go. Both tweens die with
  // the popup; the spawner's end destroys what is left.
  engine::tween::Scale(popup.GetTransform(), 1.0f, scaleUpDuration).From(0.0f).SetEase(scaleEase);
  // The callbacks run later, when the spawner or popup may be gone, so they hold handles and not
  // raw pointers.
  engine::Ref<WorldRewardUI> self(this);
  engine::Ref<engine::SceneObject> target(&popup);
  auto done = [self, target] {
    if (WorldRewardUI* spawner = self.Get()) spawner->Remove(target);
  };
  engine::Text* text = popup.GetComponentInChildren<engine::Text>(true);
  if (!text) {
    // With no text to fade, the popup simply stays for displayDuration and is then removed.
    engine::tween::DelayedCall(displayDuration, done);
    return;
  }
  engine::Ref<engine::Text> ref(text);
  // The fade ends when the display time does: 2 seconds shown with a fade of 0.5 starts fading at
  // 1.5. If the fade is longer than the display time the delay is 0, and the popup lasts as long
  // as the fade.
  engine::tween::Fade(
      *text, [ref] { return ref ? ref->Alpha() : 0.0f; },
      [ref](float a) {
        if (ref) ref->SetAlpha(a);
      },
      0.0f, fadeOutDuration)
      .SetDelay(std::max(0.0f, displayDuration - fadeOutDuration))
      .OnComplete(done);
}

// Takes the handle by value, so it stays valid after the list's own copy is erased. Matching by id
// also drops the entry of a popup that is already gone.
void WorldRewardUI::Remove(engine::Ref<engine::SceneObject> popup) {
  std::erase_if(activePopups, [&](const engine::Ref<engine::SceneObject>& p) { return p.Id() == popup.Id(); });
  if (engine::SceneObject* p = popup.Get()) engine::Engine().Destroy(*p);
}

}  // namespace game
