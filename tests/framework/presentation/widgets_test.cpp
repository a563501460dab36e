/*
 * Runs UI components, the debug-line formatter, the main-thread queue and the coroutine host
 * through small scenes and direct calls. Fixture tests build an object from inline YAML, act on
 * its components, advance the runtime with Frames or Seconds, then check the outcome. Event
 * handlers capture shared counters by value, so a handler that outlives the test body still points
 * at live memory. The plain TEST cases work without the fixture and its runtime.
 */
#include <memory>
#include <thread>

#include "engine/content/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "framework/core/c_debug.h"
#include "framework/core/coroutine_global.h"
#include "framework/presentation/button/ui_button_base.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/ui/ui_group.h"
#include "framework/presentation/ui/ui_safe_area.h"
#include "framework/presentation/ui/ui_text_base.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using WidgetsTest = PresentationTest;

// The two forms round differently: MS rounds up to a whole second, while HMS shows the next second
// even for an exact one, so 60 gives 01:00 in MS but 00:01:01 in HMS. Zero stays zero in both. MS
// has no hours to carry into, so 3725 s reads 62:05.
TEST(CountdownFormatTest, HoursMinutesSecondsAndMinutesSeconds) {
  struct Case {
    float seconds;
    const char* hms;
    const char* ms;
  };
  const Case cases[] = {
      {0, "00:00:00", "00:00"},  {0.2f, "00:00:01", "00:01"}, {59.5f, "00:01:00", "01:00"},
      {60, "00:01:01", "01:00"}, {3725, "01:02:06", "62:05"}, {3599.4f, "01:00:00", "60:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UI_Text_TimeCountdownHMS::FormatTime(c.seconds, ""), c.hms) << c.seconds;
    EXPECT_EQ(UI_Text_TimeCountdownMS::FormatTime(c.seconds, ""), c.ms) << c.seconds;
  }
  // Argument 0 is the minutes and 1 the seconds; only the second placeholder asks for two digits,
  // so 65 s splits into 1 and 05.
  EXPECT_EQ(UI_Text_TimeCountdownMS::FormatTime(65, "{0}m {1:00}s"), "1m 05s");
}

TEST_F(WidgetsTest, ACountdownRaisesTimeUpOnceAndHidesItsText) {
  engine::SceneObject& o = Build(R"(
name: Timer
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Engine.Text}
  - {type: Ostrel.UI_Text_TimeCountdownMS}
)");
  auto* countdown = o.GetComponent<UI_Text_TimeCountdownMS>();
  auto ups = std::make_shared<int>(0);
  countdown->EventTimeUp.Add([ups] { ++*ups; });
  // Half a second rounds up to 00:01, and the text must carry it before a frame has run.
  countdown->Construct(0.5f);
  EXPECT_EQ(o.GetComponent<engine::Text>()->GetText(), "00:01");
  runtime->GetTime().timeScale = 0;  // real time by default
  Seconds(1);
  EXPECT_EQ(*ups, 1);
  EXPECT_FALSE(o.GetComponent<engine::Text>()->IsEnabled());
  // The countdown has already expired here, and starting it again with zero must not raise the
  // event a second time.
  countdown->Construct(0);
  Seconds(0.5);
  EXPECT_EQ(*ups, 1);
}

TEST_F(WidgetsTest, AGroupFadesInForTheMissingPartAndHidingAnInactiveGroupDoesNothing) {
  engine::SceneObject& o = Build(R"(
name: Group
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Engine.CanvasGroup, alpha: 1}
  - {type: Ostrel.UIGroup}
)");
  auto* group = o.GetComponent<UIGroup>();
  auto shown = std::make_shared<int>(0), hidden = std::make_shared<int>(0);
  group->OnShowComplete.Add([shown] { ++*shown; });
  group->OnHide.Add([hidden] { ++*hidden; });
  // The fade covers just the alpha still missing, here 1 - 1 = 0, so completion must arrive within
  // two frames.
  group->Show();
  Frames(2);
  EXPECT_EQ(*shown, 1);  // already fully visible: done at once
  group->Hide();
  Seconds(0.3);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(o.GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
  // The group is inactive since the first Hide ended, so this call must not raise OnHide again.
  group->Hide();
  EXPECT_EQ(*hidden, 1);
}

TEST_F(WidgetsTest, AHalfVisibleGroupFadesInInHalfTheTimeAndAnImmediateHideEndsAtOnce) {
  engine::SceneObject& o = Build(R"(
name: Group
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Engine.CanvasGroup, alpha: 0.5}
  - {type: Ostrel.UIGroup, _fadeInDuration: 0.6}
)");
  auto* group = o.GetComponent<UIGroup>();
  auto* canvasGroup = o.GetComponent<engine::CanvasGroup>();
  auto shown = std::make_shared<int>(0), hideDone = std::make_shared<int>(0);
  group->OnShowComplete.Add([shown] { ++*shown; });
  group->OnHideComplete.Add([hideDone] { ++*hideDone; });
  group->Show();
  // Input is let through from the start of the fade, before alpha has reached 1.
  EXPECT_TRUE(canvasGroup->BlocksRaycasts());
  EXPECT_TRUE(canvasGroup->Interactable());
  // The fade lasts 0.3 s, so the checks at 0.2 s and 0.35 s stand on either side of its end.
  Seconds(0.2);
  EXPECT_EQ(*shown, 0);
  Seconds(0.15);  // 0.6 x (1 - 0.5)
  EXPECT_EQ(*shown, 1);
  EXPECT_FLOAT_EQ(canvasGroup->Alpha(), 1);
  // With true there is no fade to wait for: completion, deactivation and the input lock are
  // checked without advancing a frame.
  group->Hide(true);
  EXPECT_EQ(*hideDone, 1);
  EXPECT_FALSE(o.ActiveSelf());
  EXPECT_FALSE(canvasGroup->Interactable());
}

TEST_F(WidgetsTest, AFloatingTextBaseFindsItsOwnTextWhileInactive) {
  engine::SceneObject& o = Build(R"(
name: Pooled
active: false
rect: {}
components: [{type: Engine.Text}, {type: Ostrel.UI_TextBase_Floating}]
)");
  // The object has been inactive since it was built, so the lookup can't depend on an earlier
  // activation.
  EXPECT_EQ(o.GetComponent<UI_TextBase_Floating>()->text(), o.GetComponent<engine::Text>());
}

TEST_F(WidgetsTest, TheSafeAreaFollowsOnlyTheAxesItConformsTo) {
  // The area is inset on both axes, so y anchors left at 0 and 1 show that the switched-off axis
  // is ignored. On x the anchors become 64 / 1280 = 0.05 and 1216 / 1280 = 0.95.
  ui->SetSafeArea({{64, 20}, {1216, 700}});
  engine::SceneObject& o = Build(R"(
name: Safe
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components:
  - {type: Engine.Canvas}
  - {type: Ostrel.UISafeArea, _conformY: false}
)");
  auto* rect = o.GetTransform().AsRect();
  EXPECT_FLOAT_EQ(rect->AnchorMin().x, 64.0f / 1280.0f);
  EXPECT_FLOAT_EQ(rect->AnchorMax().x, 1216.0f / 1280.0f);
  EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.0f);
  EXPECT_FLOAT_EQ(rect->AnchorMax().y, 1.0f);
}

TEST_F(WidgetsTest, AButtonUsesTheFirstActiveWidgetAmongItsChildren) {
  engine::SceneObject& o = Build(R"(
name: Holder
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Ostrel.UIButtonSpawnObject}
children:
  - {name: Hidden, active: false, rect: {}, components: [{type: Engine.Image}, {type: Engine.Button}]}
  - {name: Shown, rect: {}, components: [{type: Engine.Image}, {type: Engine.Button}]}
)");
  auto* button = o.GetComponent<UIButtonSpawnObject>();
  // Hidden comes first in child order, so getting Shown proves that inactive children are passed
  // over.
  EXPECT_EQ(button->button(), o.Find("Shown")->GetComponent<engine::Button>());
  const size_t roots = Active().Roots().size();
  button->button()->Click();  // no template: nothing is made
  EXPECT_EQ(Active().Roots().size(), roots);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(WidgetsTest, AnOpenViewButtonClickedTwiceQuicklyTellsNoneTheSecondTime) {
  BuildStage();
  engine::SceneObject& o = Build(R"(
name: Open
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Engine.Image}
  - {type: Engine.Button}
  - {type: Ostrel.UIButtonOpenView, _view: templates/ui/views/gallery_notice.yaml}
)");
  auto* open = o.GetComponent<UIButtonOpenView>();
  auto results = std::make_shared<std::vector<bool>>();
  open->eventViewOpened.Add([results](View* v) { results->push_back(v != nullptr); });
  open->button()->Click();
  // No frame runs between the clicks, so this push meets a load still in progress. Its refusal is
  // reported first and lands at index 0.
  open->button()->Click();
  Frames(3);
  ASSERT_EQ(results->size(), 2u);
  EXPECT_FALSE((*results)[0]);  // the second push answers at once, while the first still loads
  EXPECT_TRUE((*results)[1]);
  EXPECT_EQ(ViewContainer::Instance()->Count(), 1u);
}

TEST_F(WidgetsTest, AnOpenViewButtonOpensNothingUnderAnOpenPopup) {
  BuildStage();
  engine::SceneObject& o = Build(R"(
name: Open
rect: {}
components:
  - {type: Engine.Canvas}
  - {type: Engine.Image}
  - {type: Engine.Button}
  - {type: Ostrel.UIButtonOpenView, _view: templates/ui/views/gallery_notice.yaml}
)");
  auto* open = o.GetComponent<UIButtonOpenView>();
  Popup* popup = PopupManager::Create("templates/ui/popup_reward.yaml");
  ASSERT_NE(popup, nullptr);
  Seconds(0.5);
  open->button()->Click();
  Frames(3);
  EXPECT_EQ(ViewContainer::Instance()->Count(), 0u) << "the view would open hidden under the popup";

  popup->CloseForced(true);
  Frames(2);
  open->button()->Click();
  Frames(3);
  EXPECT_EQ(ViewContainer::Instance()->Count(), 1u);
  ViewContainer::Instance()->GetTopView()->Close();
  // The closed view needs time to leave the container; otherwise the last count could not tell a
  // refused view from this one.
  Seconds(1);

  // A popup that opens while the view still loads (a stand stepped onto in the same moment) keeps the screen.
  open->button()->Click();
  // Created in the same frame as the click, the popup is there before the load ends, so the rule
  // has to hold when the view arrives as well as at the click.
  ASSERT_NE(PopupManager::Create("templates/ui/popup_reward.yaml"), nullptr);
  Seconds(1);
  EXPECT_EQ(ViewContainer::Instance()->Count(), 0u) << "the view would sit under the popup";
  EXPECT_EQ(PopupManager::Count(), 1);
}

// The first string has a scheme other than a web one and the second has none; both must return
// false.
TEST(OpenUrlTest, OnlyWebAddressesAreOpened) {
  EXPECT_FALSE(OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(OpenURL("; rm -rf ~"));
}

TEST(CDebugTest, LineForms) {
  const engine::Color red{1, 0, 0, 1};
  EXPECT_EQ(CDebug::MessageForm("hello"), "hello");
  EXPECT_EQ(CDebug::MessageForm("hello", red), "<color=#FF0000>hello</color>");
  EXPECT_EQ(CDebug::MessageForm("half", {1, 1, 1, 0.5f}), "<color=#FFFFFF>half</color>");  // alpha counts
  EXPECT_EQ(CDebug::HeaderForm("Game.GameManager", "ready"), "[Game.GameManager] ready");
  EXPECT_EQ(CDebug::HeaderForm("H", "m", red), "[<color=#FF0000>H</color>] m");
  // Channels scale to 255 and round to nearest, 0.5 to 128 (hex 80) and 0.25 to 64 (hex 40), and a
  // channel above 1 is clamped to FF.
  EXPECT_EQ(CDebug::ColorCode({0.5f, 0.25f, 2.0f, 1}), "8040FF");
  const std::string caller = CDebug::CallerForm(CDebug::kWhite, std::source_location::current());
  // A result of 0 from rfind at position 0 means "starts with". The prefix stops at the colon
  // after the file name, so moving this test within the file doesn't break it.
  EXPECT_EQ(caller.rfind("<color=#FFFFFF>[Caller] widgets_test.cpp:", 0), 0u) << caller;
  // TestBody is the method GoogleTest generates around the test's braces, so that is the current
  // function here.
  EXPECT_TRUE(caller.ends_with(" :: TestBody</color>")) << caller;
  // Pairs a function signature with the bare name to extract. Return type, qualifiers and
  // parameters fall away, a lambda reports the function that encloses it, and a plain name comes
  // back as it is.
  const std::pair<const char*, const char*> members[] = {
      {"void game::Hud::OnStart()", "OnStart"},
      {"int Count(int, float)", "Count"},
      {"void ostrel::A::Run()::(anonymous class)::operator()() const", "Run"},
      {"Tick", "Tick"},
  };
  for (const auto& [function, member] : members) EXPECT_EQ(CDebug::MemberName(function), member) << function;
}

// There is nothing to expect here: both calls must compile and run, with a second string literal
// taken as the message rather than as a colour.
TEST(CDebugTest, AHeaderLineNeedsNoColour) {
  CDebug::Log("Game.GameManager", "ready");  // the header form, not a message with a colour
  CDebug::Log("ready", engine::Color{1, 0, 0, 1});
}

TEST(CDebugTest, ReleaseCallsDoNotEvaluateTheirArguments) {
  int sideEffects = 0;
  // Counts its own calls. When the macro drops its argument nothing else uses the lambda, hence
  // maybe_unused.
  [[maybe_unused]] auto message = [&] {
    ++sideEffects;
    return std::string("x");
  };
  // With NDEBUG defined the argument expression must not run at all, so nothing passed to this
  // macro may have a side effect the program needs.
  CDEBUG_LOG(message());
#ifdef NDEBUG
  EXPECT_EQ(sideEffects, 0);
#else
  EXPECT_EQ(sideEffects, 1);
#endif
}

TEST_F(WidgetsTest, ActionsQueuedFromAnotherThreadRunOnePerFrameInOrder) {
  auto ran = std::make_shared<std::vector<int>>();
  MainThreadDispatcher::Enqueue([ran] { ran->push_back(0); });  // the first call creates the dispatcher
  // Drains the first action, so the sizes checked below start from 1.
  Frames(1);
  std::thread worker([ran] {
    for (int i = 1; i <= 3; ++i) MainThreadDispatcher::Enqueue([ran, i] { ran->push_back(i); });
  });
  // Joining first puts all three actions in the queue before a frame runs, so the loop sees the
  // size grow by exactly one per frame: 2, 3, 4.
  worker.join();
  for (size_t expected = 2; expected <= 4; ++expected) {
    Frames(1);
    EXPECT_EQ(ran->size(), expected);
  }
  EXPECT_EQ(*ran, (std::vector<int>{0, 1, 2, 3}));

  MainThreadDispatcher::Enqueue([ran] { ran->push_back(4); });
  runtime.reset();  // the run ends with an action still queued
  engine::RuntimeSettings settings;
  settings.dataDir = dataDir.string();
  runtime = std::make_unique<engine::Runtime>(settings);
  // Queueing must work again in the new runtime, while the leftover 4 must not carry over into it.
  MainThreadDispatcher::Enqueue([ran] { ran->push_back(5); });
  Frames(2);
  EXPECT_EQ(*ran, (std::vector<int>{0, 1, 2, 3, 5}));
}

TEST_F(WidgetsTest, RealTimeWaitsRunWhilePausedAndGameTimeWaitsDoNot) {
  auto real = std::make_shared<int>(0), game = std::make_shared<int>(0);
  runtime->GetTime().timeScale = 0;
  CoroutineUtility::WaitForSecondsRealtime(0.2f, [real] { ++*real; });
  CoroutineUtility::WaitForSeconds(0.2f, [game] { ++*game; });
  // Seconds advances real time even at timeScale 0, so 0.5 s covers the 0.2 s real-time wait while
  // game time stands still.
  Seconds(0.5);
  EXPECT_EQ(*real, 1);
  EXPECT_EQ(*game, 0);
}

TEST_F(WidgetsTest, StoppingTheOuterWaitLeavesTheRoutineRunningWithoutItsCompletion) {
  auto steps = std::make_shared<int>(0), completed = std::make_shared<int>(0);
  // The counter is a by-value parameter, which is copied into the coroutine frame. A capturing
  // lambda would keep it in the lambda object, which may be gone when the routine resumes.
  struct R {
    static engine::Task<> Count(std::shared_ptr<int> steps) {
      for (int i = 0; i < 3; ++i) {
        co_await engine::NextFrame{};
        ++*steps;
      }
    }
  };
  CoroutineGlobal* host = CoroutineGlobal::Instance();
  engine::RoutineHandle outer = host->StartCoroutineAction(R::Count(steps), [completed] { ++*completed; });
  // The handle stands for the wait wrapped around the routine. Stopping it drops the completion
  // call, but the routine still counts to 3, so this handle is no way to end the work itself.
  host->StopCoroutineAction(outer);
  Frames(5);
  EXPECT_EQ(*steps, 3);
  EXPECT_EQ(*completed, 0);
}

TEST_F(WidgetsTest, RoutinesOnTheHostOutliveASceneChange) {
  auto waited = std::make_shared<int>(0), steps = std::make_shared<int>(0);
  struct R {
    static engine::Task<> Count(std::shared_ptr<int> steps) {
      for (int i = 0; i < 3; ++i) {
        co_await engine::Seconds(0.1);
        ++*steps;
      }
    }
  };
  CoroutineUtility::WaitForSeconds(0.2f, [waited] { ++*waited; });
  CoroutineGlobal::Instance()->StartCoroutineAction(R::Count(steps), {});  // no completion: nothing after it
  // Both routines are still waiting when the Single load replaces the scene. They need 0.2 s and 3
  // x 0.1 = 0.3 s, so 0.5 s is enough if the host survives.
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  Seconds(0.5);
  EXPECT_EQ(*waited, 1);
  EXPECT_EQ(*steps, 3);
  // Also covers the empty completion: reaching the end of that routine must not log an error.
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace ostrel::test
