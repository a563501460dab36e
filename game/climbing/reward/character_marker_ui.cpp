/*
 * Passes the marker's look and height to its UI parts, skipping a part whose reference is empty,
 * and caches the last height, format and resulting text so that repeated updates cost little.
 */
#include "game/climbing/reward/character_marker_ui.h"

#include "engine/scene/scene_object.h"
#include "game/climbing/reward/display_format.h"

namespace game {

VANTER_TYPE(game::CharacterMarkerUI, "Torvane.UI.CharacterMarkerUI", engine::Component);

void CharacterMarkerUI::Describe(engine::Fields<CharacterMarkerUI>& fields) {
  fields.Add("characterBGImage", &CharacterMarkerUI::characterBGImage)
      .Add("characterIcon", &CharacterMarkerUI::characterIcon)
      .Add("heightText", &CharacterMarkerUI::heightText)
      .Add("textContainer", &CharacterMarkerUI::textContainer)
      .Add("characterBG", &CharacterMarkerUI::characterBG)
      .Add("npcBG", &CharacterMarkerUI::npcBG);
}

void CharacterMarkerUI::SetIsPlayer(bool isPlayer) {
  if (engine::Image* bg = characterBGImage.Get()) bg->SetSprite(isPlayer ? characterBG : npcBG);
}

void CharacterMarkerUI::SetIcon(std::string_view spritePath) {
  if (engine::Image* icon = characterIcon.Get()) icon->SetSprite(spritePath);
}

void CharacterMarkerUI::ShowHeightText(bool show) {
  if (engine::SceneObject* container = textContainer.Get()) container->SetActive(show);
}

void CharacterMarkerUI::UpdateHeightText(float height, std::string_view format) {
  engine::Text* text = heightText.Get();
  if (!text) return;
  // The widget's own text is compared too, so a text changed elsewhere is written again even when
  // height and format are the same.
  if (hasShown && height == shownHeight && format == shownFormat && text->GetText() == shownText) return;
  std::string formatted = FormatComposite(format, {height});
  // With "{0:0}m", 12.1 and 12.3 both read "12m": the second is formatted, but the widget is left
  // alone.
  if (!hasShown || formatted != text->GetText()) text->SetText(formatted);  // most heights read as the last one
  shownText.swap(formatted);
  hasShown = true;
  shownHeight = height;
  shownFormat.assign(format);
}

}  // namespace game
