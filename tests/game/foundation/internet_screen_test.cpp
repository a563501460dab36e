// The no-connection screen against a loopback page: the checker's periodic probe, the view handling of the
// connectivity check, and the try-again button's retry behind the spinner.

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/presentation/internet/internet_helper.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/foundation/factory_config.h"
#include "game/foundation/internet_screen.h"
#include "tests/framework/presentation/presentation_fixture.h"
#include "tests/support/loopback_server.h"

namespace game {
namespace {

using ostrel::InternetHelper;
using ostrel::View;
using ostrel::ViewContainer;

// Runs the no-connection view and its checker against a small local web page that the tests start
// and stop to play online and offline. Probes travel on real transfer threads while game time
// moves in fixed frames, so waits go through FramesUntil, which gives the threads wall-clock time
// between frames. OpenOffline leaves the page stopped, and a test that wants the connection back
// calls StartPage, which also repoints the probe address. Requests reads the pages' own logs to
// tell how many probes arrived, and the derived fixture adds the periodic checker to the same
// stage.
class InternetScreenTest : public ostrel::test::PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    runtime->AddModule(std::make_unique<engine::HttpClient>());
    BuildStage();
    ASSERT_NO_FATAL_FAILURE(StartPage());
  }
  // Each start gets a numbered folder of its own, so a restart keeps the earlier page's log. The
  // probe address is set again because the port belongs to the server just started.
  void StartPage() {
    server.Start(dataDir / ("server" + std::to_string(++starts)), "support/probe_server.py", false);
    InternetHelper::SetProbeAddress("http://127.0.0.1:" + server.port + "/");
  }
  // Adds up the logged lines of every page started so far, so the count goes on across restarts. A
  // log that does not exist yet counts as zero, and probes sent while the page is stopped are not
  // in it.
  size_t Requests() const {
    size_t count = 0;
    for (int i = 1; i <= starts; ++i) {
      std::ifstream in(dataDir / ("server" + std::to_string(i)) / "lines");
      for (std::string line; std::getline(in, line);) ++count;
    }
    return count;
  }
  /// Frames of 1/60 s, giving the transfer thread real time between them, until `done` or the cap.
  template <class Done>
  bool FramesUntil(Done done, int cap = 900) {
    // The cap is in frames: 900 of them are 15 s of game time, however long the transfer takes on
    // the wall clock. The final call to done decides the result, so a condition met on the very
    // last frame still counts.
    for (int i = 0; i < cap && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frames(1);
    }
    return done();
  }
  void RealSecondsPass(double seconds) {
    // Measured on the runtime's unscaled clock, so it moves on while timeScale is 0. The default
    // cap limits one call to about 15 s, and zero or negative seconds return without a frame.
    const double until = runtime->GetTime().unscaledTime + seconds;
    FramesUntil([&] { return runtime->GetTime().unscaledTime >= until; });
  }
  /// Pushes the no-connection view through an offline check with view and lets it open.
  View* OpenOffline() {
    server.Stop();
    engine::Task<bool> check = InternetHelper::CheckInternetWithView();
    EXPECT_TRUE(FramesUntil([&] { return check.IsCompleted(); }));
    EXPECT_FALSE(check.Result());
    View* view = InternetHelper::InternetView().Get();
    EXPECT_NE(view, nullptr);
    RealSecondsPass(0.4);
    return view;
  }
  engine::SceneObject& Part(View& view, const char* path) {
    engine::SceneObject* part = view.Owner().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  // A closed view may still be playing its closing or may already be destroyed; both count, so the
  // tests do not hang on the length of that animation.
  static bool Gone(View* view) { return view == nullptr || view->IsClosing(); }

  vanter::test::LoopbackServer server;
  int starts = 0;
};

TEST_F(InternetScreenTest, ARetryThatAnswersAtOnceStillSpinsForTheMinimumWaitThenClosesTheView) {
  View* view = OpenOffline();
  ASSERT_NE(view, nullptr);
  engine::SceneObject& button = Part(*view, "Panel/TryAgain");
  engine::SceneObject& connecting = Part(*view, "Panel/Status/Connecting");
  engine::SceneObject& error = Part(*view, "Panel/Status/Error");
  engine::Transform& spinner = Part(*view, "Panel/Status/Connecting/Spinner").GetTransform();
  EXPECT_FALSE(connecting.ActiveSelf());
  EXPECT_FALSE(error.ActiveSelf());

  StartPage();
  const double clicked = runtime->GetTime().unscaledTime;
  button.GetComponent<engine::Button>()->Click();
  EXPECT_TRUE(connecting.ActiveSelf());
  EXPECT_FALSE(button.GetComponent<engine::Button>()->Interactable());
  EXPECT_EQ(button.GetComponent<engine::Image>()->Material(), FactoryConfig::MatGrayScale());
  EXPECT_TRUE(button.GetComponent<engine::Image>()->Greyscale());

  ASSERT_TRUE(FramesUntil([] { return InternetHelper::IsInternetAvailable(); }));
  // An answer arriving later than this would leave the spinner turning for the transfer's sake,
  // and the checks below would say nothing about the minimum wait.
  ASSERT_LT(runtime->GetTime().unscaledTime - clicked, 3.0) << "the page took too long to make the point";
  const glm::quat early = spinner.LocalRotation();
  // Waits for what is left of 3.4 s since the click: an answer after 0.5 s leaves 2.9 s. With the
  // 0.2 s further down, the view has to start closing between about 3.4 and 3.6 s.
  RealSecondsPass(3.4 - (runtime->GetTime().unscaledTime - clicked));
  EXPECT_TRUE(connecting.ActiveSelf());
  EXPECT_FALSE(view->IsClosing());
  EXPECT_NE(spinner.LocalRotation(), early);  // still turning
  RealSecondsPass(0.2);
  EXPECT_TRUE(Gone(InternetHelper::InternetView().Get()));
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(InternetScreenTest, AFailedRetryShowsTheErrorAndGivesTheButtonBackOnlyWhenItEnds) {
  View* view = OpenOffline();
  ASSERT_NE(view, nullptr);
  engine::SceneObject& button = Part(*view, "Panel/TryAgain");
  engine::Button* widget = button.GetComponent<engine::Button>();
  widget->Click();
  RealSecondsPass(1);
  // This click comes 1 s into the retry. Had it begun a new wait, the button would still be grey
  // at 3.7 s, where the checks below expect it back.
  widget->Click();  // grey: nothing happens
  RealSecondsPass(2);
  EXPECT_FALSE(widget->Interactable());
  EXPECT_TRUE(button.GetComponent<engine::Image>()->Greyscale());
  RealSecondsPass(0.7);
  EXPECT_TRUE(Part(*view, "Panel/Status/Error").ActiveSelf());
  EXPECT_FALSE(Part(*view, "Panel/Status/Connecting").ActiveSelf());
  EXPECT_TRUE(widget->Interactable());
  EXPECT_EQ(button.GetComponent<engine::Image>()->Material(), nullptr);
  EXPECT_FALSE(button.GetComponent<engine::Image>()->Greyscale());
  // The failed retry leaves the view open, so the player can press the button again.
  EXPECT_FALSE(view->IsClosing());
}

TEST_F(InternetScreenTest, ACheckWithViewPushesOnlyWhenNoneShowsAndClosesItWhenOnline) {
  engine::Task<bool> online = InternetHelper::CheckInternetWithView();
  ASSERT_TRUE(FramesUntil([&] { return online.IsCompleted(); }));
  EXPECT_TRUE(online.Result());
  EXPECT_EQ(ViewContainer::Instance()->Count(), 0u);

  View* first = OpenOffline();
  ASSERT_NE(first, nullptr);
  // Keeps the identity of the first view, which can still be compared after the view itself has
  // been destroyed.
  const engine::Ref<View> firstRef(first);
  engine::Task<bool> again = InternetHelper::CheckInternetWithView();  // offline, already showing
  ASSERT_TRUE(FramesUntil([&] { return again.IsCompleted(); }));
  EXPECT_FALSE(again.Result());
  EXPECT_EQ(ViewContainer::Instance()->Count(), 1u);
  // The same id as well as a count of 1: the view was left in place, not closed and replaced by a
  // new one.
  EXPECT_EQ(InternetHelper::InternetView().Id(), firstRef.Id());

  StartPage();
  engine::Task<bool> back = InternetHelper::CheckInternetWithView();
  ASSERT_TRUE(FramesUntil([&] { return back.IsCompleted(); }));
  EXPECT_TRUE(back.Result());
  RealSecondsPass(0.4);
  EXPECT_TRUE(InternetHelper::InternetView().IsNone());  // closed and destroyed

  View* second = OpenOffline();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(InternetHelper::InternetView().Id(), firstRef.Id());
  EXPECT_EQ(ViewContainer::Instance()->Count(), 1u);
}

TEST_F(InternetScreenTest, ThePeriodicCheckWhoseHostGoesMidRunLeavesTheViewAlone) {
  Frames(5 * 60 + 1);
  server.Stop();
  InternetHelper::CheckInternetAvailable();  // retries offline for 5 s of game time
  engine::SceneObject* host = runtime->FindObject("[InternetHelper]");
  ASSERT_NE(host, nullptr);
  Frames(30);
  // Half a second into the 5 s of retrying, so the check loses its host while it is still
  // undecided. The 6 s that follow outlast the rest of the retry time, when a surviving check
  // would have pushed the view.
  runtime->Destroy(host);
  RealSecondsPass(6);
  EXPECT_EQ(ViewContainer::Instance()->Count(), 0u);
  EXPECT_TRUE(InternetHelper::InternetView().IsNone());
}

class InternetCheckerTest : public InternetScreenTest {
 protected:
  void SetUp() override {
    InternetScreenTest::SetUp();
    // Added after the base SetUp, so the stage, the HTTP client and the page are ready before the
    // checker's first frame.
    Build("{name: Checker, components: [{type: Game.Internet_Checker}]}");
  }
};

TEST_F(InternetCheckerTest, TheCheckerOpensTheViewWhenThePageStopsAndClosesItWhenItIsBack) {
  RealSecondsPass(10.5);  // the first probe comes once the game has run 10 s
  EXPECT_EQ(Requests(), 1u);
  EXPECT_FALSE(Internet_Checker::IsInternetPopupVisible());
  server.Stop();
  // Allows 12 s of game time for the checker to notice by itself; nothing in the test asks for a
  // check.
  ASSERT_TRUE(FramesUntil([] { return Internet_Checker::IsInternetPopupVisible(); }, 12 * 60));
  StartPage();
  // IsNone holds only once the view is destroyed, so this waits past the closing as well.
  ASSERT_TRUE(FramesUntil([] { return InternetHelper::InternetView().IsNone(); }, 12 * 60));
  EXPECT_FALSE(Internet_Checker::IsInternetPopupVisible());
  EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(InternetCheckerTest, WhilePausedThePeriodicProbeStandsStillButTheRetryStillWorks) {
  View* view = OpenOffline();  // a one-shot check: the checker has not probed yet
  ASSERT_NE(view, nullptr);
  StartPage();
  runtime->GetTime().timeScale = 0;
  // Longer than the 10 s after which the first probe would come if game time were running, so the
  // count of 0 is due to the pause.
  RealSecondsPass(12);
  EXPECT_EQ(Requests(), 0u);  // its 1 s pacing is game time
  EXPECT_TRUE(Internet_Checker::IsInternetPopupVisible());

  Part(*view, "Panel/TryAgain").GetComponent<engine::Button>()->Click();
  RealSecondsPass(3.7);  // the retry waits on real time
  // The one request is the retry's own; the checker has still sent none.
  EXPECT_EQ(Requests(), 1u);
  EXPECT_TRUE(Gone(InternetHelper::InternetView().Get()));
  runtime->GetTime().timeScale = 1;
  RealSecondsPass(1.5);
  EXPECT_EQ(Requests(), 2u);  // the loop goes on as soon as time runs again
}

}  // namespace
}  // namespace game
