#pragma once
// A one-line text entry. A click focuses it; typed text (SDL text input passed in through the interface) is
// inserted at the caret, Backspace and Delete remove code points, Enter and Escape end the edit, and a click
// elsewhere ends it too. The text component shows the text with a blinking caret; the placeholder shows while
// the field is empty and not focused. characterLimit counts code points (0: none).

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/ui_system.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(Fields<InputField>& fields);

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  /// Sets the text (cut to the limit) without ending an edit; onValueChanged fires when it changes.
  void SetText(std::string_view value);
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int value) { characterLimit = value; }
  void SetTextComponent(Text* value);
  void SetPlaceholder(Graphic* value);
  bool IsFocused() const { return focused; }
  void Focus();
  void Unfocus();

  void OnPointerClick(PointerEventData& data) override;
  /// From the interface: typed text and editing keys while focused; focus changes.
  void Insert(std::string_view utf8);
  void Edit(EditKey key);
  void FocusChanged(bool value);

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text;
  int characterLimit = 0;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  bool focused = false;
  size_t caret = 0;  // code points before the caret
  double focusTime = 0;
};

}  // namespace engine
