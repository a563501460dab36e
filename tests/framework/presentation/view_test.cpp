/*
 * Opens, hides and closes views on the container's stack and checks their events, their alpha and
 * how many templates stay held. A push loads its template on a later frame, puts the view under
 * the container and starts its open; the view takes input only once that open has ended. A close
 * takes the view off the stack as it starts, then destroys it and releases its template at the
 * end. The later tests cut these steps short with another call, a scene change or the loss of the
 * container, and each started close must still end exactly once.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_reference.h"
#include "engine/content/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

namespace {
// Opens in 0.3 s and closes in 0.2 s, by a plain fade of its canvas group.
const engine::AssetReference kPlain{"templates/ui/views/gallery_notice.yaml"};
// Opens in 0.45 s with transition entities (a top bar and three cards).
const engine::AssetReference kShop{"templates/ui/views/gallery_view.yaml"};

// Tallies of one view's events, kept outside the view so that they can be read after it is
// destroyed.
struct Counts {
  int openEnd = 0, closeStart = 0, closeEnd = 0, hideEnd = 0;
};
// Each listener shares ownership of the tallies, so they stay valid whichever goes first, the view
// or the test body. Events from before this call are not counted.
std::shared_ptr<Counts> Watch(View& view) {
  auto c = std::make_shared<Counts>();
  view.onOpenEnd().Add([c] { ++c->openEnd; });
  view.onCloseStart().Add([c] { ++c->closeStart; });
  view.onCloseEnd().Add([c] { ++c->closeEnd; });
  view.onHideEnd().Add([c] { ++c->hideEnd; });
  return c;
}
}  // namespace

class ViewTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    BuildStage();
    // Read after BuildStage, which creates the container. The pointer is good only while that
    // container lives, so tests that destroy it or its scene must not use it afterwards.
    container = ViewContainer::Instance();
  }
  /// Pushes and runs frames until the push has finished.
  View* Push(const engine::AssetReference& asset) {
    // Gives up after 10 frames, so a load that never answers yields null instead of hanging the
    // test. The view returned has only begun to open; callers wait out its duration themselves.
    engine::Task<engine::Ref<View>> push = ViewHelper::PushAsync(asset);
    for (int i = 0; i < 10 && !push.IsCompleted(); ++i) Frames(1);
    return push.IsCompleted() ? push.Result().Get() : nullptr;
  }
  ViewContainer* container = nullptr;
};

TEST_F(ViewTest, APushLoadsOnALaterFrameAndFadesInOverItsOpenDurationOnRealTime) {
  engine::Task<engine::Ref<View>> push = ViewHelper::PushAsync(kPlain);
  EXPECT_FALSE(push.IsCompleted());  // loads by reference never finish in the frame that asked
  // A second push while the first is loading answers none.
  engine::Task<engine::Ref<View>> second = ViewHelper::PushAsync(kPlain);
  // The refusal comes at once, without waiting for a frame, and leaves the first push to finish
  // normally.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_TRUE(second.Result().IsNone());

  runtime->GetTime().timeScale = 0;  // views animate while the game is paused
  Frames(2);
  ASSERT_TRUE(push.IsCompleted());
  View* view = push.Result().Get();
  ASSERT_NE(view, nullptr);
  auto counts = Watch(*view);
  EXPECT_EQ(view->Owner().Parent(), &container->Owner());
  EXPECT_FALSE(view->interactable());
  Seconds(0.15);
  // Halfway through the 0.3 s open. The wide bounds ask only that the fade is under way, not that
  // it follows a particular curve.
  const float half = view->canvasGroup()->Alpha();
  EXPECT_GT(half, 0.2f);
  EXPECT_LT(half, 0.95f);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(view->canvasGroup()->Alpha(), 1.0f);
  EXPECT_TRUE(view->interactable());
  EXPECT_EQ(counts->openEnd, 1);
}

TEST_F(ViewTest, ATransitionEntityRunsInItsShareOfTheOpenAndAZeroOpenEndsAtOnce) {
  // Sequence units are fractions of the open: a part inserted at 0.5 for 0.5 runs in the second half.
  struct Case {
    float openDuration;
    double at;
    float lowest, highest;  // the card's alpha then
  };
  // In a 0.3 s open the card's part runs from 0.15 to 0.3 s. At 0.12 s it has not begun, at 0.22 s
  // it is a little under halfway, and at 0.35 s it is done. The last case has no duration, so the
  // card must be fully shown before any frame.
  const Case cases[] = {{0.3f, 0.12, 0, 0.01f}, {0.3f, 0.22, 0.2f, 0.8f}, {0.3f, 0.35, 1, 1}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    // Built directly instead of pushed, and inactive, so that nothing opens it before the call to
    // Open below.
    engine::SceneObject& object = Build(R"(
name: Timed
active: false
rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
components:
  - {type: Engine.CanvasGroup}
  - {type: Ostrel.View, _openDuration: )" + std::to_string(c.openDuration) +
                                            R"(, _transitionEntities: [Card]}
children:
  - name: Card
    rect: {sizeDelta: [100, 100]}
    components:
      - {type: Engine.CanvasGroup}
      - type: Ostrel.ViewTransitionEntity
        _duration: 0.5
        _insertTime: 0.5
        _transitions: [{type: Ostrel.ViewTransitionCanvasGroup}]
)",
                                        &container->Owner());
    View& view = *object.GetComponent<View>();
    auto counts = Watch(view);
    view.Open();
    if (c.at == 0) EXPECT_EQ(counts->openEnd, 1) << "an open of 0 s ends in the same step";
    Seconds(c.at);
    const float alpha = object.Find("Card")->GetComponent<engine::CanvasGroup>()->Alpha();
    EXPECT_GE(alpha, c.lowest) << c.openDuration << " s open, at " << c.at << " s";
    EXPECT_LE(alpha, c.highest) << c.openDuration << " s open, at " << c.at << " s";
    // Clears the view away so that the next case starts with an empty container.
    runtime->Destroy(object);
    Frames(1);
  }
}

TEST_F(ViewTest, ClosingTheTopDestroysItReleasesItsTemplateAndRevealsTheOneBelow) {
  View* below = Push(kShop);
  ASSERT_NE(below, nullptr);
  Seconds(0.6);
  View* top = Push(kPlain);
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(below->interactable());  // blocked
  // One held template for each of the two open views.
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 2);
  Seconds(0.4);

  // The raw pointer dangles once the close has finished, so the check below goes through a Ref.
  engine::Ref<View> topRef(top);
  auto counts = Watch(*top);
  top->Close();
  EXPECT_EQ(container->Count(), 1u);  // popped when its close starts
  top->Close();                       // a close while closing does nothing
  // Outlasts the 0.2 s close, after which the template count drops from 2 to 1 and the view below
  // takes input again.
  Seconds(0.3);
  EXPECT_TRUE(topRef.IsNone());
  EXPECT_EQ(counts->closeStart, 1);
  EXPECT_EQ(counts->closeEnd, 1);
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 1);
  EXPECT_EQ(container->GetTopView(), below);
  EXPECT_TRUE(below->interactable());
}

TEST_F(ViewTest, ClosingAViewBelowTheTopRemovesThatViewAndLeavesTheTop) {
  View* bottom = Push(kShop);
  Seconds(0.6);
  View* middle = Push(kPlain);
  Seconds(0.4);
  // Comes from the same template as the middle view, so closing must pick out the instance, not
  // the asset.
  View* top = Push(kPlain);
  Seconds(0.4);
  ASSERT_TRUE(bottom && middle && top);
  engine::Ref<View> middleRef(middle);
  middle->Close();
  Seconds(0.3);
  EXPECT_TRUE(middleRef.IsNone());
  EXPECT_EQ(container->Count(), 2u);
  EXPECT_EQ(container->GetTopView(), top);
  EXPECT_TRUE(top->IsAlive());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ViewTest, ACloseDuringTheOpenCancelsTheOpensEnd) {
  View* view = Push(kPlain);
  ASSERT_NE(view, nullptr);
  auto counts = Watch(*view);
  Seconds(0.1);
  view->Close();
  // Longer than the rest of the open and the whole close together, so an open end that was merely
  // late would have been counted.
  Seconds(0.5);
  EXPECT_EQ(counts->openEnd, 0);
  EXPECT_EQ(counts->closeEnd, 1);
}

TEST_F(ViewTest, AnOpenCallbackRunsOnlyWhenThatOpenEnded) {
  View* view = Push(kPlain);
  ASSERT_NE(view, nullptr);
  Seconds(0.4);
  auto calls = std::make_shared<int>(0);
  // Opening a view that is already open is allowed and runs a full open again, with its own
  // callback.
  view->Open([calls] { ++*calls; });
  Seconds(0.4);
  EXPECT_EQ(*calls, 1);
  view->Open([calls] { ++*calls; });
  Seconds(0.1);
  view->Close();  // cuts that open short: no end event, no callback
  Seconds(0.4);
  EXPECT_EQ(*calls, 1);
}

TEST_F(ViewTest, AnOpenDuringACloseDoesNotKeepTheViewOffTheStack) {
  View* view = Push(kPlain);
  ASSERT_NE(view, nullptr);
  Seconds(0.4);
  engine::Ref<View> ref(view);
  auto counts = Watch(*view);
  view->Close();
  Seconds(0.05);
  // The task is let go without waiting for it. Had the open won, the view would live on outside
  // the stack with its template still held.
  view->ProcessOpen(false).Forget();  // the close has already taken it off the stack: it still ends
  Seconds(0.5);
  EXPECT_EQ(counts->closeEnd, 1);
  EXPECT_TRUE(ref.IsNone());
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
}

TEST_F(ViewTest, AShowDuringAHideWins) {
  View* view = Push(kPlain);
  Seconds(0.4);
  auto counts = Watch(*view);
  // With true this hides the view instead of closing it, so it can be shown again and raises the
  // hide event when done. The show comes 0.05 s later and must cancel that event too.
  view->ProcessClose(true).Forget();
  Seconds(0.05);
  view->ProcessOpen(true).Forget();
  Seconds(0.5);
  EXPECT_TRUE(view->Owner().ActiveSelf());
  EXPECT_EQ(counts->hideEnd, 0);
  EXPECT_TRUE(view->interactable());
}

TEST_F(ViewTest, ASceneChangeClosesEveryViewSoItsListenersHearTheClose) {
  View* below = Push(kShop);
  Seconds(0.6);
  View* top = Push(kPlain);
  Seconds(0.4);
  ASSERT_TRUE(below && top);
  auto belowCounts = Watch(*below);
  auto topCounts = Watch(*top);
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  // Two frames are far less than the 0.2 s close, so a view whose scene goes away has to end its
  // close without playing the fade.
  Frames(2);
  // A settings view unpauses on its close start: it must hear it even when its scene goes first.
  EXPECT_EQ(topCounts->closeStart, 1);
  EXPECT_EQ(topCounts->closeEnd, 1);
  EXPECT_EQ(belowCounts->closeStart, 1);
  EXPECT_EQ(belowCounts->closeEnd, 1);
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ViewTest, ALiveContainerClosesItsViewsTopDownWhenTheActiveSceneChanges) {
  View* below = Push(kShop);
  Seconds(0.6);
  View* top = Push(kPlain);
  Seconds(0.4);
  ASSERT_TRUE(below && top);
  auto order = std::make_shared<std::vector<View*>>();
  below->onCloseStart().Add([order, below] { order->push_back(below); });
  top->onCloseStart().Add([order, top] { order->push_back(top); });
  // The container's own scene stays loaded here, so the views close in the normal way. Their
  // closes start inside this call, which is why order and count are checked before any frame.
  runtime->SetActiveScene(runtime->CreateScene("Other"));
  EXPECT_EQ(*order, (std::vector<View*>{top, below}));
  EXPECT_EQ(container->Count(), 0u);
  // Lets both closes play to the end, since the templates are released only then.
  Seconds(0.4);
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ViewTest, AViewDestroyedInMidCloseEndsItsCloseOnce) {
  View* below = Push(kShop);
  Seconds(0.6);
  View* top = Push(kPlain);
  Seconds(0.4);
  ASSERT_TRUE(below && top);
  auto counts = Watch(*top);
  top->Close();
  Seconds(0.05);
  // Arrives 0.05 s into a 0.2 s close. Destruction must finish that close, and neither a second
  // start nor a second end may follow.
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  Seconds(0.3);
  EXPECT_EQ(counts->closeStart, 1);
  EXPECT_EQ(counts->closeEnd, 1);
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ViewTest, AViewDestroyedWhileHidingEndsTheHideAndThenCloses) {
  View* view = Push(kPlain);
  Seconds(0.4);
  ASSERT_NE(view, nullptr);
  auto events = std::make_shared<std::string>();
  view->onHideEnd().Add([events] { *events += "hide-end "; });
  view->onCloseStart().Add([events] { *events += "close-start "; });
  view->onCloseEnd().Add([events] { *events += "close-end"; });
  view->ProcessClose(true).Forget();
  // The hide is still running when the scene goes. A hidden view has not been closed, so it owes
  // its listeners the end of the hide first and then a complete close, in that order.
  Seconds(0.05);
  engine::SceneManager::LoadNow("FrameworkGallery", engine::LoadSceneMode::Single);
  Frames(2);
  EXPECT_EQ(*events, "hide-end close-start close-end");
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(ViewTest, APushThatOutlivesItsContainerYieldsNoneAndReleasesItsLoad) {
  engine::Task<engine::Ref<View>> push = ViewHelper::PushAsync(kPlain);
  // The load is still pending here. When it arrives there is nowhere to put the view, so the
  // template must be released and the push must answer none.
  runtime->Destroy(container->Owner());
  Frames(3);
  ASSERT_TRUE(push.IsCompleted());
  EXPECT_TRUE(push.Result().IsNone());
  EXPECT_EQ(engine::TemplateHandle::HeldCount(), 0);
  // With its container gone the scene answers none, and a push shows nothing.
  engine::Task<engine::Ref<View>> late = ViewHelper::PushAsync(kPlain);
  Frames(3);
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_TRUE(late.Result().IsNone());
}

TEST_F(ViewTest, AFailedLoadAnswersNoneAndLeavesTheContainerReady) {
  engine::Task<engine::Ref<View>> push = ViewHelper::PushAsync({"templates/ui/views/missing.yaml"});
  Frames(3);
  ASSERT_TRUE(push.IsCompleted());
  EXPECT_TRUE(push.Result().IsNone());
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  engine::Log::ResetCounts();
  // The failed push must also lift the block that turns away a second push during a load, or this
  // one would be refused.
  EXPECT_NE(Push(kPlain), nullptr);
}

}  // namespace ostrel::test
