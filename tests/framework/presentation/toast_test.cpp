/*
 * Pushes messages to the notification toast and follows its alpha through fade-in, hold and
 * fade-out. The stage is built before the first push because the toast is placed under its popup
 * root. Within one scene a single toast serves each push and restarts its fade, while a scene
 * change destroys it and the next push makes another. Its animation follows the scaled game time,
 * so a time scale of 0 freezes it.
 */
#include "engine/content/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/toast/ui_notification_text.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

class ToastTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    stage = &BuildStage();
  }
  // Reads through Current, so a message must have been pushed first.
  static float Alpha() { return UINotificationText::Current()->GetComponent<engine::CanvasGroup>()->Alpha(); }
  engine::SceneObject* stage = nullptr;
};

TEST_F(ToastTest, OneReusedToastOnTopOfThePopupRootShowsTheLatestMessage) {
  UINotificationText::Push("first");
  UINotificationText* toast = UINotificationText::Current();
  ASSERT_NE(toast, nullptr);
  UINotificationText::Push("second");
  EXPECT_EQ(UINotificationText::Current(), toast);
  EXPECT_EQ(toast->text()->GetText(), "second");
  engine::SceneObject* root = stage->Find("PopupRoot");
  EXPECT_EQ(toast->Owner().Parent(), root);
  EXPECT_EQ(toast->Owner().SiblingIndex(), static_cast<int>(root->ChildCount()) - 1);
  Seconds(0.45);
  EXPECT_NEAR(Alpha(), 1.0f, 0.05f);
  // Held, then faded out: gone after 0.4 + 0.5 + 0.9 s, its object inactive for the next message.
  Seconds(1.5);
  EXPECT_FALSE(toast->Owner().ActiveSelf());
  UINotificationText::Push("third");
  EXPECT_EQ(UINotificationText::Current(), toast);
  EXPECT_TRUE(toast->Owner().ActiveSelf());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ToastTest, ANewMessageRestartsTheAnimation) {
  UINotificationText::Push("first");
  // The fade-out starts at 0.4 + 0.5 = 0.9 s, so this is 0.3 s into it.
  Seconds(1.2);  // fading out
  const float late = Alpha();
  UINotificationText::Push("second");
  Frames(1);
  EXPECT_LT(Alpha(), late);  // back at the start of its fade-in
  Seconds(0.4);
  EXPECT_NEAR(Alpha(), 1.0f, 0.05f);
}

TEST_F(ToastTest, APausedGameHoldsTheToast) {
  UINotificationText::Push("paused");
  // Stops halfway through the 0.4 s fade-in, where any further step would change the alpha.
  Seconds(0.2);
  runtime->GetTime().timeScale = 0;
  const float held = Alpha();
  Seconds(3);
  EXPECT_FLOAT_EQ(Alpha(), held);
  EXPECT_TRUE(UINotificationText::Current()->Owner().ActiveSelf());
}

TEST_F(ToastTest, AfterASceneChangeTheNextPushMakesANewToastUnderTheNewRoot) {
  UINotificationText::Push("old world");
  engine::Ref<UINotificationText> old(UINotificationText::Current());
  // Takes the old stage with it, so the fixture's stage pointer must not be used from here on; the
  // new root is reached through PopupManager.
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  Frames(2);
  EXPECT_TRUE(old.IsNone());
  UINotificationText::Push("new world");
  UINotificationText* toast = UINotificationText::Current();
  ASSERT_NE(toast, nullptr);
  // Ids are compared because a new object may be given the address of the freed one.
  EXPECT_NE(toast->Id(), old.Id());
  EXPECT_EQ(toast->Owner().Parent(), &PopupManager::root()->Owner());
  EXPECT_EQ(toast->Owner().Parent()->Name(), "PopupRoot");
}

}  // namespace ostrel::test
