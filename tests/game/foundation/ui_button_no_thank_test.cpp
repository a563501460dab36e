/*
 * Checks the delayed decline button of an offer popup in a running scene: when it appears, what a
 * click sets off, and what is left if the popup goes first. SetUp writes the popup's template,
 * restarts, adds the tween and UI modules and builds the popup stage. The tests then advance
 * frames and read the button's scale, its listeners and the error count.
 */
#include "game/foundation/ui_button_no_thank.h"

#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "tests/game/collections/popup_stage.h"
#include "tests/game/foundation/content_folder_test.h"

namespace game::test {

namespace {

/// An offer popup (opening over 0.2 s) whose "no, thanks" waits 0.5 s more and grows in over 0.25 s.
class UIButtonNoThankTest : public ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    Write("templates/offer.yaml", R"(name: Offer
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components:
  - {type: Engine.CanvasGroup}
  - {type: Ostrel.Popup, _openDuration: 0.2, _closeDuration: 0.1}
children:
  - name: No
    rect: {sizeDelta: [200, 80]}
    components:
      - {type: Engine.Image}
      - {type: Engine.Button}
      - {type: Game.UIButtonNoThank}
)");
    Restart();
    runtime->AddModule(std::make_unique<engine::TweenSystem>());
    runtime->AddModule(std::make_unique<engine::UiSystem>()).SetScreenSize({1280, 720});
    BuildPopupStage(Active());
  }
  // Counts 60 frames a second; adding 0.5 rounds to the nearest frame, where a bare cast would cut
  // a product just under a whole number.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace

TEST_F(UIButtonNoThankTest, ShowsAfterThePopupHasOpenedAndAClickTellsBothListenersAndCloses) {
  ostrel::Popup* popup = ostrel::PopupManager::Create("templates/offer.yaml");
  ASSERT_NE(popup, nullptr);
  engine::Ref<engine::SceneObject> offer(&popup->Owner());
  engine::SceneObject& no = *offer->Find("No");
  auto* noThank = no.GetComponent<UIButtonNoThank>();
  std::vector<std::string> heard;
  noThank->OnClick.authored.Add([&] { heard.push_back("content"); });
  noThank->ActionOnClick.Add([&] { heard.push_back("code"); });

  EXPECT_EQ(no.GetTransform().LocalScale(), glm::vec3(0));
  // Opening and delay end at 0.2 + 0.5 = 0.7 s, so at 0.6 s the scale is still 0. Growth ends at
  // 0.95 s, just before the next check at 1.0 s.
  Seconds(0.6);  // open, and most of the further delay
  EXPECT_EQ(no.GetTransform().LocalScale(), glm::vec3(0));
  Seconds(0.4);
  EXPECT_EQ(no.GetTransform().LocalScale(), glm::vec3(1));

  engine::Button* button = no.GetComponent<engine::Button>();
  button->onClick.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"content", "code"}));
  // Checked before another frame runs, so the click itself must disable the button and a second
  // press cannot follow during the close.
  EXPECT_FALSE(button->Interactable());
  Seconds(0.5);
  EXPECT_FALSE(offer) << "the popup did not close";
}

TEST_F(UIButtonNoThankTest, OutsideAPopupItShowsAtOnceAndOnlyTellsItsListeners) {
  engine::SceneObject& loose = Active().CreateObject("Loose");
  // Inactive while the components are added, so the button starts up with the whole object in
  // place.
  loose.SetActive(false);
  loose.AddComponent<engine::Button>();
  auto& noThank = loose.AddComponent<UIButtonNoThank>();
  loose.SetActive(true);
  int heard = 0;
  noThank.ActionOnClick.Add([&] { ++heard; });
  Seconds(1);
  EXPECT_EQ(loose.GetTransform().LocalScale(), glm::vec3(1));
  loose.GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(UIButtonNoThankTest, DestroyedBeforeItShowsLeavesNoCallBehind) {
  ostrel::Popup* popup = ostrel::PopupManager::Create("templates/offer.yaml");
  ASSERT_NE(popup, nullptr);
  runtime->Destroy(popup->Owner());
  // Runs well past 0.95 s, when the button would have been fully shown, so a delayed call or tween
  // left over from the destroyed popup would have had its turn.
  Seconds(1.5);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace game::test
