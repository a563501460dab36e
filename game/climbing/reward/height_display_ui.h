#pragma once
// The height bar: a vertical gauge with one marker per climbing character, the player's and the computer
// climbers'. Each marker slides from the bottom (0) to the top (maxHeight display metres) as its character's
// height tracker reports, and may show the height as text. The player is added when the bar is created and
// again by the climb reward wiring; the NPC population adds and removes the others.

#include <map>
#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

class CharacterMarkerUI;

class HeightDisplayUI : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<HeightDisplayUI>& fields);

  struct CharacterMarkerData {
    engine::Ref<engine::SceneObject> markerObject;
    engine::Ref<CharacterMarkerUI> markerUI;
    engine::Ref<engine::Transform> rectTransform;
    bool isPlayer = false;
  };

  /// Adds a marker for a computer climber (nothing for none, a repeat, or an object without a height tracker).
  void AddBot(engine::SceneObject* bot);
  void RemoveBot(engine::SceneObject* bot);
  /// Replaces the player's marker by one for `player`.
  void SetReferencesToPlayer(engine::SceneObject* player);
  /// The marker of a character on the bar, or nullptr.
  const CharacterMarkerData* MarkerOf(const engine::SceneObject& character) const;
  size_t MarkerCount() const { return characterMarkers.size(); }

  float maxHeight = 10000;  ///< Display metres at the top of the bar.
  engine::Ref<engine::Slider> towerSlider;
  std::string characterMarkerPrefab;                ///< Marker template carrying CharacterMarkerUI.
  engine::Ref<engine::Transform> markersContainer;  ///< The bar's own transform when unset.
  bool showPlayerHeightText = true;
  bool showBotHeightText = false;
  float markerHorizontalOffset = 0;  ///< Interface units.
  float markerVerticalOffset = 0;
  bool useSliderFillForPositioning = true;
  bool invertVerticalPosition = false;
  std::string heightFormat = "{0:0}m";
  bool debugMode = false;

 protected:
  void OnAwake() override;
  void OnDestroy() override;

 private:
  struct Entry {
    engine::Ref<engine::SceneObject> character;
    engine::Ref<engine::Component> tracker;  // its IHeightTracker
    uint64_t listener = 0;
    CharacterMarkerData data;
  };
  void AddCharacter(engine::SceneObject* character, bool isPlayer);
  void RemoveCharacter(uint64_t id);
  void UpdateMarker(uint64_t id, float height);
  void PlaceMarker(const CharacterMarkerData& marker, float normalized);

  std::map<uint64_t, Entry> characterMarkers;  // by the character object's id
  engine::Ref<engine::SceneObject> playerObject;
  engine::Ref<engine::RectTransform> sliderRectTransform;
  engine::Ref<engine::RectTransform> fillRectTransform;
  float sliderHeight = 0;
  glm::vec2 sliderBottomPosition{0};
  glm::vec2 sliderTopPosition{0};
};

}  // namespace game
