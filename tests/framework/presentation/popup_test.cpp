/*
 * Opens, stacks and closes popups on a stage with a popup root, stepping time to look at them
 * before, during and after their animations. Some come from the reward template through
 * PopupManager::Create, others are built from inline YAML directly under the root and join the
 * manager's stack by themselves. The stack, the current root and the closed event are static in
 * PopupManager, so tests read the outcome there. Closing usually destroys the popup, so a Ref is
 * taken first to see that it has gone.
 */
#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/popup/popup_root_setter.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

namespace {
constexpr const char* kReward = "templates/ui/popup_reward.yaml";  // opens in 0.32 s, closes in 0.18 s

// The text in extra lands among the fields of Ostrel.Popup, so it needs four spaces of indent and
// a line break at its end. The root fills its parent while the panel takes only 400 x 300, which
// leaves the rest to the background.
std::string PopupYaml(const std::string& name, const std::string& extra = "") {
  return "name: " + name + R"(
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components:
  - {type: Engine.CanvasGroup, interactable: false}
  - type: Ostrel.Popup
    _openDuration: 0.3
    _closeDuration: 0.1
)" + extra +
         R"(
    _animations:
      - {type: Ostrel.PopupAnimationBackground}
      - {type: Ostrel.PopupAnimationFade}
children:
  - name: Panel
    rect: {sizeDelta: [400, 300]}
    components: [{type: Engine.Image}]
)";
}
}  // namespace

class PopupTest : public PresentationTest {
 protected:
  // The base SetUp has to come first, as the stage is built in the runtime it prepares.
  void SetUp() override {
    PresentationTest::SetUp();
    stage = &BuildStage();
    root = stage->Find("PopupRoot");
  }
  // Does not go through PopupManager::Create: the popup registers itself when it becomes active
  // under the root.
  Popup& Make(const std::string& name, const std::string& extra = "") {
    return *Build(PopupYaml(name, extra), root).GetComponent<Popup>();
  }
  engine::SceneObject* stage = nullptr;
  engine::SceneObject* root = nullptr;
};

TEST_F(PopupTest, TwoPopupsStackAndTheBackKeyClosesOnlyTheTop) {
  auto closed = std::make_shared<std::vector<uint64_t>>();  // outlives the test: teardown closes the rest
  PopupManager::eventPopupClosed().Add([closed](Popup* p) { closed->push_back(p->Id()); });
  Popup* first = PopupManager::Create(kReward);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Owner().Parent(), root);
  Seconds(0.5);
  Popup* second = PopupManager::Create(kReward);
  // The lower popup is disabled as soon as the second is created, not when its opening ends.
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(second->isEnabled());
  EXPECT_EQ(PopupManager::Count(), 2);
  Seconds(0.5);

  engine::Ref<Popup> secondRef(second);
  PressKey("Escape");
  // The template closes in 0.18 s, so after 0.1 s the top popup is still on its way out; 0.3 s
  // later it has gone.
  Seconds(0.1);
  // One press closes one popup; the one below becomes the top only when the closing one has finished.
  EXPECT_FALSE(first->isEnabled());
  Seconds(0.3);
  EXPECT_TRUE(secondRef.IsNone());
  EXPECT_EQ(PopupManager::Count(), 1);
  EXPECT_TRUE(first->isEnabled());
  ASSERT_EQ(closed->size(), 1u);
  // The Ref still gives the id after its popup is destroyed, which identifies the one that closed.
  EXPECT_EQ((*closed)[0], secondRef.Id());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(PopupTest, OpeningIsNotInteractableAndDropsCloses) {
  Popup& popup = Make("P");
  Frames(2);
  EXPECT_FALSE(popup.canvasGroup()->Interactable());
  PressKey("Escape");
  popup.Close();
  // Past the 0.3 s opening and long enough for a queued close of 0.1 s to finish as well, so a
  // popup still alive here shows that nothing was queued.
  Seconds(0.4);
  // The closes came during the opening: dropped, not queued; the popup is open and usable.
  EXPECT_TRUE(popup.IsAlive());
  EXPECT_TRUE(popup.canvasGroup()->Interactable());
  EXPECT_EQ(PopupManager::Count(), 1);
}

TEST_F(PopupTest, LockedPopupIgnoresCloseAndBackKeyButClosesForced) {
  Popup& popup = Make("P");
  popup.isLocked(true);
  // Waits for the opening to end; otherwise the closes would be dropped for that reason and the
  // lock would prove nothing.
  Seconds(0.4);
  popup.Close();
  PressKey("Escape");
  Seconds(0.3);
  ASSERT_TRUE(popup.IsAlive());
  engine::Ref<Popup> ref(&popup);
  popup.CloseForced();
  Seconds(0.3);
  EXPECT_TRUE(ref.IsNone());
  EXPECT_EQ(PopupManager::Count(), 0);
}

TEST_F(PopupTest, AnImmediateForcedCloseIsDroppedWhileOpeningAndOtherwiseEndsAtOnce) {
  Popup& popup = Make("P", "    _deactiveOnClosed: true\n");
  auto ended = std::make_shared<int>(0);
  popup.onCloseEnd().Add([ended] { ++*ended; });
  Frames(2);
  popup.CloseForced(true);  // during the opening: dropped like every close
  EXPECT_TRUE(popup.Owner().ActiveSelf());
  EXPECT_EQ(*ended, 0);
  Seconds(0.4);
  EXPECT_TRUE(popup.canvasGroup()->Interactable());

  popup.CloseForced(true);
  // No frame has run since the call: an immediate close deactivates the popup and leaves the stack
  // before it returns. The wait below shows that the end event does not fire a second time.
  EXPECT_FALSE(popup.Owner().ActiveSelf());
  EXPECT_EQ(PopupManager::Count(), 0);
  Seconds(0.3);
  EXPECT_EQ(*ended, 1);
}

TEST_F(PopupTest, ClosePlaysBackwardsInTheCloseDuration) {
  Popup& popup = Make("P");
  Seconds(0.4);
  engine::Ref<Popup> ref(&popup);
  auto ended = std::make_shared<int>(0);
  popup.onCloseEnd().Add([ended] { ++*ended; });
  popup.Close();
  // Halfway through the 0.1 s closing, so the popup must still exist.
  Seconds(0.05);
  EXPECT_TRUE(ref);
  Seconds(0.1);  // 0.3 s of opening played backwards in 0.1 s: gone well before 0.3 s
  EXPECT_TRUE(ref.IsNone());
  EXPECT_EQ(*ended, 1);
}

TEST_F(PopupTest, DestroyingAPopupBelowTheTopLeavesTheTopAlone) {
  Popup& below = Make("Below");
  Seconds(0.4);
  Popup& top = Make("Top");
  Seconds(0.4);
  auto closedEvents = std::make_shared<int>(0);
  const uint64_t token = PopupManager::eventPopupClosed().Add([closedEvents](Popup*) { ++*closedEvents; });
  // Destroyed without being closed: the popup leaves the stack, but no closed event is raised and
  // the top one keeps its state.
  runtime->Destroy(below.Owner());
  Frames(1);
  EXPECT_EQ(PopupManager::Count(), 1);
  EXPECT_EQ(*closedEvents, 0);
  EXPECT_TRUE(top.isEnabled());
  PopupManager::eventPopupClosed().Remove(token);
}

TEST_F(PopupTest, APopupThatDeactivatesReopensWithItsBackground) {
  Popup& popup = Make("P", "    _deactiveOnClosed: true\n");
  Seconds(0.4);
  // The background is a sibling of the popup under the root, named after it, so it has to be
  // hidden and shown along with it.
  engine::SceneObject* background = root->Find("P Background");
  ASSERT_NE(background, nullptr);
  popup.Close();
  Seconds(0.3);
  EXPECT_FALSE(popup.Owner().ActiveSelf());
  EXPECT_FALSE(background->ActiveSelf());
  EXPECT_EQ(PopupManager::Count(), 0);

  auto openStarts = std::make_shared<int>(0);
  popup.onOpenStart().Add([openStarts] { ++*openStarts; });
  // Activating the object is enough to reopen it: the start event, the stack entry and the
  // background are all there before the next frame.
  popup.Owner().SetActive(true);
  EXPECT_EQ(*openStarts, 1);
  EXPECT_EQ(PopupManager::Count(), 1);
  EXPECT_TRUE(background->ActiveSelf());
  EXPECT_LT(background->SiblingIndex(), popup.Owner().SiblingIndex());  // drawn behind the popup
  Seconds(0.4);
  EXPECT_TRUE(popup.canvasGroup()->Interactable());
}

TEST_F(PopupTest, TappingTheDimmedBackgroundClosesUnlessLocked) {
  Popup& popup = Make("P");
  Seconds(0.4);
  const glm::vec2 corner(40, 40);  // outside the 400 x 300 panel
  popup.isLocked(true);
  ui->Pointer(0, engine::PointerPhase::Down, corner);
  ui->Pointer(0, engine::PointerPhase::Up, corner);
  Seconds(0.3);
  ASSERT_TRUE(popup.IsAlive());
  // The same tap as before, now unlocked, so the lock alone makes the difference.
  popup.isLocked(false);
  engine::Ref<Popup> ref(&popup);
  ui->Pointer(0, engine::PointerPhase::Down, corner);
  ui->Pointer(0, engine::PointerPhase::Up, corner);
  Seconds(0.3);
  EXPECT_TRUE(ref.IsNone());
  EXPECT_EQ(root->Find("P Background"), nullptr);
}

TEST_F(PopupTest, ItsTweensDieWithIt) {
  // The stage may run tweens of its own, so the count is compared with this one and not with zero.
  const size_t before = tweens->ActiveCount();
  Popup& popup = Make("P");
  Frames(3);
  EXPECT_GT(tweens->ActiveCount(), before);
  runtime->Destroy(popup.Owner());  // in mid-opening, as a scene change would
  Frames(2);
  EXPECT_EQ(tweens->ActiveCount(), before);
  EXPECT_EQ(PopupManager::Count(), 0);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(PopupTest, ATemporaryRootHoldsTheRootWhileEnabledAndGivesThePreviousOneBack) {
  engine::SceneObject& flow = Build(R"(
name: Flow
active: false
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components: [{type: Ostrel.PopupRootSetterTemporary}]
)",
                                    stage);
  engine::SceneObject& other = Build("name: Other\nrect: {}\n", stage);
  // The fixture's root pointer is dead from here on; the test goes on with flow and other.
  runtime->Destroy(*root);  // no root setter to take the root back after each frame
  Frames(1);
  PopupManager::SetRoot(&other.GetTransform());
  flow.SetActive(true);  // created now: the current root is the one it gives back
  EXPECT_EQ(PopupManager::root(), &flow.GetTransform());
  EXPECT_EQ(PopupManager::Create(kReward)->Owner().Parent(), &flow);
  // The temporary root has to hold across frames, not just at the moment it is enabled.
  Frames(2);
  EXPECT_EQ(PopupManager::root(), &flow.GetTransform());
  flow.SetActive(false);
  EXPECT_EQ(PopupManager::root(), &other.GetTransform());
}

TEST_F(PopupTest, WithoutARootPopupsGoUnderTheLastOverlayCanvas) {
  runtime->Destroy(*stage);
  Frames(1);
  // No render mode is given, so the test relies on a canvas being an overlay by default.
  engine::SceneObject& canvas = Build("name: Other\nrect: {}\ncomponents: [{type: Engine.Canvas}]\n");
  Popup* popup = PopupManager::Create(kReward);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Owner().Parent(), &canvas);
}

}  // namespace ostrel::test
