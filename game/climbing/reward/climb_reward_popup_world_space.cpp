/*
 * Stores a payout's amount and fall time and writes them into its texts, after OnAwake has filled
 * in a missing reward text and billboard.
 */
#include "game/climbing/reward/climb_reward_popup_world_space.h"

#include "framework/core/utils_number.h"
#include "game/climbing/reward/billboard_text.h"
#include "game/climbing/reward/display_format.h"

namespace game {

VANTER_TYPE(game::ClimbRewardPopupWorldSpace, "Torvane.UI.ClimbRewardPopupWorldSpace", engine::Behaviour);

void ClimbRewardPopupWorldSpace::Describe(engine::Fields<ClimbRewardPopupWorldSpace>& fields) {
  fields.Add("rewardText", &ClimbRewardPopupWorldSpace::rewardText)
      .Add("timeText", &ClimbRewardPopupWorldSpace::timeText)
      .Add("timeFormat", &ClimbRewardPopupWorldSpace::timeFormat)
      .Add("billboard", &ClimbRewardPopupWorldSpace::billboard);
}

void ClimbRewardPopupWorldSpace::OnAwake() {
  if (!rewardText) rewardText = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
  // An assigned billboard wins, then one on the same object; one is added only when both are
  // missing, so the popup does not get a second component turning it.
  if (!billboard) {
    BillboardText* own = GetComponent<BillboardText>();
    billboard = engine::Ref<BillboardText>(own ? own : &Owner().AddComponent<BillboardText>());
  }
}

void ClimbRewardPopupWorldSpace::SetRewardInfo(double rewardAmount, float fallTimeSeconds) {
  reward = rewardAmount;
  fallTime = fallTimeSeconds;
  Refresh();
}

void ClimbRewardPopupWorldSpace::Refresh() {
  engine::Text* text = rewardText.Get();
  // The reward text is required: without it the time is not written either. The time text is
  // optional.
  if (!text) return;
  text->SetText("+" + ostrel::UtilsNumber::Format(reward));
  if (engine::Text* time = timeText.Get()) time->SetText(FormatComposite(timeFormat, {fallTime}));
}

}  // namespace game
