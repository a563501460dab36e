/*
 * Edits one line of text by decoding it to code points, changing those and storing the result
 * through SetText, which raises onValueChanged. Focus and Unfocus only ask the UiSystem; the
 * field's own state changes in FocusChanged, which raises onEndEdit when focus is lost. Refresh
 * writes text and caret into the label, and runs on each update while focused so that the caret
 * blinks.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/scene/runtime.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine {

VANTER_TYPE(engine::InputField, "Engine.InputField", engine::Selectable);

namespace {
constexpr double kCaretBlinkSeconds = 0.5;
}

void InputField::Describe(Fields<InputField>& fields) {
  fields.Add("text", &InputField::text)
      .Add("characterLimit", &InputField::characterLimit)
      .Add("textComponent", &InputField::textComponent)
      .Add("placeholder", &InputField::placeholder);
}

void InputField::SetText(std::string_view value) {
  std::u32string chars = DecodeUtf8(value);
  // The limit and the caret count code points, not bytes, so a cut never splits a character.
  if (characterLimit > 0 && chars.size() > static_cast<size_t>(characterLimit))
    chars.resize(static_cast<size_t>(characterLimit));
  std::string next = EncodeUtf8(chars);
  caret = std::min(caret, chars.size());
  if (next == text) {
    // An equal value raises no event, but the caret may have moved, so the label is still redrawn.
    Refresh();
    return;
  }
  text = next;
  Refresh();
  onValueChanged.Invoke(text);
}

void InputField::SetTextComponent(Text* value) {
  textComponent = value;
  Refresh();
}
void InputField::SetPlaceholder(Graphic* value) {
  placeholder = value;
  Refresh();
}

void InputField::Focus() {
  if (UiSystem* system = UiSystem::Find()) system->SetFocus(this);
}
void InputField::Unfocus() {
  // Another field may hold the focus by now, and it must keep it.
  if (UiSystem* system = UiSystem::Find(); system && system->Focused() == this) system->SetFocus(nullptr);
}

void InputField::FocusChanged(bool value) {
  if (focused == value) return;
  focused = value;
  caret = DecodeUtf8(text).size();
  focusTime = GameTime().unscaledTime;
  Refresh();
  if (!focused) onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsActiveAndEnabled() && IsInteractable()) Focus();
}

void InputField::Insert(std::string_view utf8) {
  if (!focused || !IsInteractable()) return;
  std::u32string chars = DecodeUtf8(text);
  std::u32string added;
  for (char32_t c : DecodeUtf8(utf8))
    if (c >= 0x20 && c != 0x7F) added.push_back(c);  // one line: no control characters
  if (characterLimit > 0) {
    // Trimming the added text here protects what follows the caret: with limit 5, "abcd" and the
    // caret at 0, "xy" gives "xabcd", while SetText alone would cut it to "xyabc".
    size_t room = chars.size() >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - chars.size();
    if (added.size() > room) added.resize(room);
  }
  if (added.empty()) return;
  chars.insert(caret, added);
  // Moved before SetText, which redraws the label with the caret in it.
  caret += added.size();
  focusTime = GameTime().unscaledTime;
  SetText(EncodeUtf8(chars));
}

void InputField::Edit(EditKey key) {
  if (!focused) return;
  std::u32string chars = DecodeUtf8(text);
  // Restarts the blink, so the caret is visible right after a key.
  focusTime = GameTime().unscaledTime;
  switch (key) {
    case EditKey::Backspace:
      if (caret > 0) {
        chars.erase(caret - 1, 1);
        --caret;
        SetText(EncodeUtf8(chars));
      }
      break;
    case EditKey::Delete:
      if (caret < chars.size()) {
        chars.erase(caret, 1);
        SetText(EncodeUtf8(chars));
      }
      break;
    case EditKey::Left:
      if (caret > 0) --caret;
      Refresh();
      break;
    case EditKey::Right:
      if (caret < chars.size()) ++caret;
      Refresh();
      break;
    case EditKey::Home:
      caret = 0;
      Refresh();
      break;
    case EditKey::End:
      caret = chars.size();
      Refresh();
      break;
    case EditKey::Enter:
    case EditKey::Escape:
      // Both keys keep the typed text; neither restores an earlier one.
      Unfocus();
      break;
  }
}

void InputField::Refresh() {
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty() && !focused);
  Text* label = textComponent.Get();
  if (!label) return;
  label->SetRichText(false);  // typed text is shown as typed
  std::u32string shown = DecodeUtf8(text);
  // The period is 1 second: shown at 0.3, hidden at 0.7, shown again at 1.2.
  bool caretOn = focused && std::fmod(GameTime().unscaledTime - focusTime, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
  if (focused) shown.insert(std::min(caret, shown.size()), 1, caretOn ? U'|' : U' ');
  label->SetText(EncodeUtf8(shown));
}

void InputField::OnUpdate() {
  Selectable::OnUpdate();
  if (focused) Refresh();
}

void InputField::OnDisable() {
  // A disabled field gives up the focus, which it would otherwise still hold.
  Unfocus();
  Selectable::OnDisable();
}

}  // namespace engine
