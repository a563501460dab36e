/*
 * Looks up each component's text widget on first use and runs countdowns that write the time left
 * into it. Construct starts a countdown, Tick lowers the remaining seconds and passes them to
 * UpdateTimeDisplay, and the two countdown subclasses override that to show the result of their
 * own FormatTime. At zero the countdown switches itself and its text off before it tells its
 * listeners.
 */
#include "framework/presentation/ui/ui_text_base.h"

#include <cmath>

#include "engine/core/text_format.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace ostrel {

VANTER_TYPE(ostrel::UITextBase, "Ostrel.UITextBase", engine::Behaviour);
VANTER_TYPE(ostrel::UITextBaseMono, "Ostrel.UITextBaseMono", engine::Behaviour);
VANTER_TYPE(ostrel::UI_Text_TimeCountdown, "Ostrel.UI_Text_TimeCountdown", ostrel::UITextBaseMono);
VANTER_TYPE(ostrel::UI_Text_TimeCountdownHMS, "Ostrel.UI_Text_TimeCountdownHMS", ostrel::UI_Text_TimeCountdown);
VANTER_TYPE(ostrel::UI_Text_TimeCountdownMS, "Ostrel.UI_Text_TimeCountdownMS", ostrel::UI_Text_TimeCountdown);
VANTER_TYPE(ostrel::UI_TextBase_Floating, "Ostrel.UI_TextBase_Floating", engine::Behaviour);
VANTER_TYPE(ostrel::SpriteSizeChecker, "Ostrel.SpriteSizeChecker", engine::Behaviour);
VANTER_TYPE(ostrel::SpriteRendererFitSize, "Ostrel.SpriteRendererFitSize", engine::Behaviour);

namespace {
constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerMinute = 60;
}  // namespace

void UITextBase::Describe(engine::Fields<UITextBase>& fields) {
  fields.Add("_text", &UITextBase::_text);
}
engine::Text* UITextBase::text() {
  // Looks again on each call until a text is found; the result may be null, so callers check it.
  if (!_text) _text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  return _text.Get();
}

void UITextBaseMono::Describe(engine::Fields<UITextBaseMono>& fields) {
  fields.Add("_text", &UITextBaseMono::_text);
}
engine::Text* UITextBaseMono::text() {
  if (!_text) _text = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  return _text.Get();
}

void UI_Text_TimeCountdown::Describe(engine::Fields<UI_Text_TimeCountdown>& fields) {
  fields.Add("_unscaledTime", &UI_Text_TimeCountdown::_unscaledTime);
}

// A time of zero or less is shown but leaves the countdown and its text disabled, without raising
// EventTimeUp.
void UI_Text_TimeCountdown::Construct(float timeLeft) {
  _timeRemain = timeLeft;
  UpdateTimeDisplay(timeLeft);
  SetEnabled(timeLeft > 0);
}

void UI_Text_TimeCountdown::SetEnabled(bool isEnabled) {
  if (engine::Text* t = text()) t->SetEnabled(isEnabled);
  // The qualified call reaches the base version, which this method hides; unqualified it would
  // call itself without end.
  Component::SetEnabled(isEnabled);
}

void UI_Text_TimeCountdown::Tick() {
  const engine::Time& time = engine::GameTime();
  _timeRemain -= _unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
  // Written as a negation so that a NaN ends the countdown as well.
  if (!(_timeRemain > 0)) {
    _timeRemain = 0;
    // Must come before the event: a listener may call Construct to start again, and disabling
    // afterwards would undo that.
    SetEnabled(false);
    UpdateTimeDisplay(0);
    EventTimeUp.Raise();
  }
  // Reads the field again because a listener may have restarted the countdown; the new time is
  // then shown, not zero.
  UpdateTimeDisplay(_timeRemain);
}

void UI_Text_TimeCountdownHMS::Describe(engine::Fields<UI_Text_TimeCountdownHMS>& fields) {
  fields.Add("_textFormat", &UI_Text_TimeCountdownHMS::_textFormat);
}

std::string UI_Text_TimeCountdownHMS::FormatTime(float t, const std::string& format) {
  const std::string& f = format.empty() ? std::string(kDefaultFormat) : format;
  if (t == 0) return engine::TextFormat::Format(f, 0, 0, 0);
  // The added second makes the floors below count a started second as whole: 59.5 becomes 60.5 and
  // gives 0, 1, 0. Whole values move up too, so 59 also reads as one minute. Exact zero returns
  // earlier, or a finished countdown would read one second.
  const double s = static_cast<double>(t) + 1;
  const auto hours = static_cast<int64_t>(std::floor(s / kSecondsPerHour));
  const auto minutes = static_cast<int64_t>(std::floor((s - hours * kSecondsPerHour) / kSecondsPerMinute));
  const auto seconds = static_cast<int64_t>(std::floor(std::fmod(s, kSecondsPerMinute)));
  return engine::TextFormat::Format(f, hours, minutes, seconds);
}

void UI_Text_TimeCountdownHMS::UpdateTimeDisplay(float timeToDisplay) {
  if (engine::Text* t = text()) t->SetText(FormatTime(timeToDisplay, _textFormat));
}

void UI_Text_TimeCountdownMS::Describe(engine::Fields<UI_Text_TimeCountdownMS>& fields) {
  fields.Add("_textFormat", &UI_Text_TimeCountdownMS::_textFormat);
}

std::string UI_Text_TimeCountdownMS::FormatTime(float t, const std::string& format) {
  const std::string& f = format.empty() ? std::string(kDefaultFormat) : format;
  // Rounds up without adding a second: 3724.2 becomes 3725 and gives 62 and 5, while 59 stays 59.
  // Negative times count as zero.
  const auto n = static_cast<int64_t>(std::ceil(std::max(0.0f, t)));
  return engine::TextFormat::Format(f, n / 60, n % 60);
}

void UI_Text_TimeCountdownMS::UpdateTimeDisplay(float timeToDisplay) {
  if (engine::Text* t = text()) t->SetText(FormatTime(timeToDisplay, _textFormat));
}

void UI_TextBase_Floating::Describe(engine::Fields<UI_TextBase_Floating>& fields) {
  fields.Add("_text", &UI_TextBase_Floating::_text).Add("_canvasGroup", &UI_TextBase_Floating::_canvasGroup);
}

engine::Text* UI_TextBase_Floating::text() {
  if (!_text) {
    // Its own text even while the object is inactive (a pooled copy); else the first in its active children.
    engine::Text* found = GetComponent<engine::Text>();
    _text = engine::Ref<engine::Text>(found ? found : Owner().GetComponentInChildren<engine::Text>());
  }
  return _text.Get();
}

engine::CanvasGroup* UI_TextBase_Floating::CanvasGroup() {
  // Once found, the group is kept, even if the object later moves under another one.
  if (!_canvasGroup)
    _canvasGroup = engine::Ref<engine::CanvasGroup>(Owner().GetComponentInParent<engine::CanvasGroup>());
  return _canvasGroup.Get();
}

}  // namespace ostrel
