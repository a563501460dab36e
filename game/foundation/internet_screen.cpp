/*
 * Watches the connection in a repeating routine and runs the retry on the no-connection view.
 * Internet_Checker's loop probes through InternetHelper, which handles the view. A click on
 * Internet_TryAgain_Button goes to Internet_View::TryConnect, whose routine probes without the
 * view handling, then closes the view itself or turns the button back on. Waits and timestamps use
 * unscaled time, except for the loop's pacing.
 */
#include "game/foundation/internet_screen.h"

#include "engine/core/static_state.h"
#include "engine/math/euler.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_material.h"
#include "framework/presentation/internet/internet_helper.h"
#include "framework/presentation/view/view.h"

namespace game {

VANTER_TYPE(game::Internet_Checker, "Game.Internet_Checker", engine::Behaviour);
VANTER_TYPE(game::Internet_View, "Game.Internet_View", engine::Behaviour);
VANTER_TYPE(game::Internet_TryAgain_Button, "Game.Internet_TryAgain_Button", engine::Behaviour);

namespace {
constexpr double kLoopStep = 1.0;  // game seconds between two looks at the clock

// The running checker, for ForceCheckNow.
engine::Ref<Internet_Checker>& _instance() {
  return engine::ResettableState<engine::Ref<Internet_Checker>>();
}
}  // namespace

void Internet_Checker::Describe(engine::Fields<Internet_Checker>& fields) {
  fields.Add("checkInterval", &Internet_Checker::checkInterval)
      .Add("_isRunning", &Internet_Checker::_isRunning)
      .Add("_lastCheckTime", &Internet_Checker::_lastCheckTime);
}

void Internet_Checker::OnCreated() {
  MonoSingleton::OnCreated();
  // The first checker registers itself and keeps the place while it exists; OnStart and
  // ForceCheckNow both go by this reference.
  if (!_instance()) _instance() = engine::Ref<Internet_Checker>(this);
}

void Internet_Checker::OnStart() {
  if (_instance().Get() != this) return;  // a duplicate on its way out
  StartRoutine(LoopCheck());
}

void Internet_Checker::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  // Makes the while test in LoopCheck fail the next time it is reached.
  _isRunning = false;
}

engine::Task<> Internet_Checker::LoopCheck() {
  _isRunning = true;
  while (_isRunning) {
    const float now = static_cast<float>(engine::GameTime().unscaledTime);
    // With the default fields, a checker started at 2 s first probes at about 10 s, while one
    // started at 12 s probes at once, since 12 - 0 >= 10. Looks come a step apart, so a probe can
    // start a little late.
    if (now - _lastCheckTime >= checkInterval) {
      // Stamped before the await, so the interval runs from the start of a probe: after one that
      // takes 4 s, the next is due 6 s later. Awaiting it keeps this loop's probes from
      // overlapping.
      _lastCheckTime = now;
      co_await ostrel::InternetHelper::CheckInternetWithView();
    }
    co_await engine::Seconds(kLoopStep);
  }
}

// Leaves _lastCheckTime alone, so the regular probes keep their schedule; the result of the forced
// one is not used here.
void Internet_Checker::ForceCheckNow() {
  Internet_Checker* checker = _instance().Get();
  if (!checker) return;
  checker->StartRoutine(ForceCheck());
}

engine::Task<> Internet_Checker::ForceCheck() {
  co_await ostrel::InternetHelper::CheckInternetWithoutView();
}

bool Internet_Checker::IsInternetPopupVisible() {
  ostrel::View* view = ostrel::InternetHelper::InternetView().Get();
  return view && view->Owner().ActiveInHierarchy();
}

void Internet_View::Describe(engine::Fields<Internet_View>& fields) {
  fields.Add("_goError", &Internet_View::_goError)
      .Add("_goConnecting", &Internet_View::_goConnecting)
      .Add("_btnTryAgain", &Internet_View::_btnTryAgain)
      .Add("_connectingTrans", &Internet_View::_connectingTrans)
      .Add("_rotateSpeed", &Internet_View::_rotateSpeed)
      .Add("_minWaitTime", &Internet_View::_minWaitTime)
      .Add("_isRotating", &Internet_View::_isRotating);
}

void Internet_View::OnAwake() {
  view();
}

ostrel::View* Internet_View::view() {
  return ostrel::CachedRef(_view, [this] { return GetComponent<ostrel::View>(); });
}

void Internet_View::OnUpdate() {
  engine::Transform* spinner = _connectingTrans.Get();
  if (!_isRotating || !spinner) return;
  // Unscaled time keeps the spinner turning while the game is paused. At 180 degrees per second, a
  // 0.02 s frame turns it by -3.6 degrees.
  const float turn = -_rotateSpeed * engine::GameTime().unscaledDeltaTime;
  spinner->SetLocalRotation(spinner->LocalRotation() * engine::EulerToQuat({0, 0, turn}));
}

void Internet_View::TryConnect() {
  StartRoutine(HandleConnecting());
}

engine::Task<> Internet_View::HandleConnecting() {
  if (_goError) _goError->SetActive(false);
  if (_goConnecting) _goConnecting->SetActive(true);
  _isRotating = true;
  if (_btnTryAgain) _btnTryAgain->SetInteractable(false);
  // Taken before the probe, so the probe's own duration counts towards the minimum wait.
  const double start = engine::GameTime().unscaledTime;

  const bool online = co_await ostrel::InternetHelper::CheckInternetWithoutView();

  const double waited = engine::GameTime().unscaledTime - start;
  // A probe answered in 1.2 s waits 2.3 s more to reach 3.5 s; one that took 5 s goes straight on.
  // This keeps the spinner from just flashing up.
  if (waited < _minWaitTime) co_await engine::RealSeconds(_minWaitTime - waited);
  _isRotating = false;
  if (_goConnecting) _goConnecting->SetActive(false);
  if (online) {
    if (ostrel::View* v = view()) v->Close();
  } else {
    if (_goError) _goError->SetActive(true);
    if (_btnTryAgain) _btnTryAgain->SetInteractable(true);
  }
}

void Internet_TryAgain_Button::Describe(engine::Fields<Internet_TryAgain_Button>& fields) {
  fields.Add("_imgFrame", &Internet_TryAgain_Button::_imgFrame)
      .Add("_grayscaleMat", &Internet_TryAgain_Button::_grayscaleMat);
}

// The view is looked up among the parents, so the button has to sit beneath an Internet_View for a
// click to start a retry.
Internet_View* Internet_TryAgain_Button::internetView() {
  return ostrel::CachedRef(_internetView, [this] { return Owner().GetComponentInParent<Internet_View>(); });
}

void Internet_TryAgain_Button::SetInteractable(bool isInteractable) {
  if (engine::Button* b = button()) b->SetInteractable(isInteractable);
  if (engine::Image* frame = _imgFrame.Get()) frame->SetMaterial(isInteractable ? nullptr : _grayscaleMat.Get());
}

void Internet_TryAgain_Button::Button_OnClick() {
  UIButtonBase::Button_OnClick();
  // Turned off before the retry starts, so a second click cannot start another. After a failed
  // probe HandleConnecting turns it on again through the view's _btnTryAgain, which therefore has
  // to refer to this button.
  SetInteractable(false);
  if (Internet_View* v = internetView()) v->TryConnect();
}

}  // namespace game
