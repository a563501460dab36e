#pragma once
// One marker on the height bar: a background (the player's or everyone else's), a character icon and the
// height as text.

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class CharacterMarkerUI : public engine::Component {
 public:
  static void Describe(engine::Fields<CharacterMarkerUI>& fields);
  /// Background sprite: characterBG for the player, npcBG for everyone else.
  void SetIsPlayer(bool isPlayer);
  void SetIcon(std::string_view spritePath);
  void ShowHeightText(bool show);
  /// The composite format ("{0:0}m") applied to the height.
  void UpdateHeightText(float height, std::string_view format);
  engine::Text* HeightText() const { return heightText.Get(); }

  engine::Ref<engine::Image> characterBGImage;
  engine::Ref<engine::Image> characterIcon;
  engine::Ref<engine::Text> heightText;
  engine::Ref<engine::SceneObject> textContainer;
  std::string characterBG;  ///< Sprite path of the player's background.
  std::string npcBG;

 private:
  // What UpdateHeightText last wrote, so a height that did not change (a climber standing still, every frame)
  // is not formatted again.
  bool hasShown = false;
  float shownHeight = 0;
  std::string shownFormat;
  std::string shownText;
};

}  // namespace game
