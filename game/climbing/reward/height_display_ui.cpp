/*
 * Keeps a map from character id to marker and moves each marker when its character's height
 * changes. AddCharacter creates the marker, listens to the tracker and stores both in an entry;
 * UpdateMarker turns each reported height into a fraction of the bar, and PlaceMarker turns that
 * fraction into a position. RemoveCharacter undoes all of it. OnAwake has to measure the slider
 * before the first character is added, because adding one places its marker at once.
 */
#include "game/climbing/reward/height_display_ui.h"

#include <algorithm>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/reward/character_marker_ui.h"

namespace game {

VANTER_TYPE(game::HeightDisplayUI, "Torvane.UI.HeightDisplayUI", engine::Behaviour);

void HeightDisplayUI::Describe(engine::Fields<HeightDisplayUI>& fields) {
  fields.Add("maxHeight", &HeightDisplayUI::maxHeight)
      .Add("towerSlider", &HeightDisplayUI::towerSlider)
      .Add("characterMarkerPrefab", &HeightDisplayUI::characterMarkerPrefab)
      .Add("markersContainer", &HeightDisplayUI::markersContainer)
      .Add("showPlayerHeightText", &HeightDisplayUI::showPlayerHeightText)
      .Add("showBotHeightText", &HeightDisplayUI::showBotHeightText)
      .Add("markerHorizontalOffset", &HeightDisplayUI::markerHorizontalOffset)
      .Add("markerVerticalOffset", &HeightDisplayUI::markerVerticalOffset)
      .Add("useSliderFillForPositioning", &HeightDisplayUI::useSliderFillForPositioning)
      .Add("invertVerticalPosition", &HeightDisplayUI::invertVerticalPosition)
      .Add("heightFormat", &HeightDisplayUI::heightFormat)
      .Add("debugMode", &HeightDisplayUI::debugMode);
}

void HeightDisplayUI::OnAwake() {
  if (!markersContainer) markersContainer = engine::Ref<engine::Transform>(&GetTransform());
  if (engine::Slider* slider = towerSlider.Get()) {
    slider->SetRange(0, 1);
    slider->SetValue(0, false);
    sliderRectTransform = engine::Ref<engine::RectTransform>(slider->GetTransform().AsRect());
    if (useSliderFillForPositioning) fillRectTransform = engine::Ref<engine::RectTransform>(slider->FillRect());
    if (engine::RectTransform* rect = sliderRectTransform.Get()) sliderHeight = rect->Size().y;
    // Measured from the slider's middle: a height of 400 gives ends at -200 and 200.
    sliderBottomPosition = {0, -sliderHeight / 2};
    sliderTopPosition = {0, sliderHeight / 2};
  }
  engine::SceneObject* player = engine::Engine().FindWithTag("Player");
  if (player) {
    AddCharacter(player, true);
    playerObject = engine::Ref<engine::SceneObject>(player);
  }
}

// Each call erases its entry even when the handles are empty, so the loop ends. The id is passed
// by value and outlives the entry it was read from.
void HeightDisplayUI::OnDestroy() {
  // Characters may be gone already at an unload: removal checks every handle.
  while (!characterMarkers.empty()) RemoveCharacter(characterMarkers.begin()->first);
}

void HeightDisplayUI::AddBot(engine::SceneObject* bot) {
  AddCharacter(bot, false);
}

void HeightDisplayUI::RemoveBot(engine::SceneObject* bot) {
  if (bot) RemoveCharacter(bot->Id());
}

void HeightDisplayUI::SetReferencesToPlayer(engine::SceneObject* player) {
  if (!player) return;
  // Goes by the stored id, without needing the old player object. Passing the same player again
  // rebuilds its marker, as AddCharacter would otherwise ignore the repeat.
  if (playerObject.WasSet()) RemoveCharacter(playerObject.Id());
  AddCharacter(player, true);
  playerObject = engine::Ref<engine::SceneObject>(player);
}

// The pointer leads into the map's entry and holds until that character is removed; adding others
// does not move it.
const HeightDisplayUI::CharacterMarkerData* HeightDisplayUI::MarkerOf(const engine::SceneObject& character) const {
  auto it = characterMarkers.find(character.Id());
  return it == characterMarkers.end() ? nullptr : &it->second.data;
}

// The character and template checks come before anything is instantiated, so a refusal there
// leaves nothing behind. Only the check for CharacterMarkerUI needs the instance, and it destroys
// the marker again when it fails.
void HeightDisplayUI::AddCharacter(engine::SceneObject* character, bool isPlayer) {
  if (!character || characterMarkers.contains(character->Id())) return;
  auto* tracker = character->GetComponent<IHeightTracker>();
  if (!tracker) {
    if (debugMode) engine::Log::Warning("HeightDisplayUI: \"{}\" has no height tracker", character->Name());
    return;
  }
  if (characterMarkerPrefab.empty()) {
    engine::Log::Error("HeightDisplayUI on \"{}\" has no marker template", Owner().Name());
    return;
  }
  engine::SceneObject* parent = markersContainer ? &markersContainer->Owner() : &Owner();
  engine::SceneObject& marker = engine::ContentLoader::Instantiate(characterMarkerPrefab, parent);
  auto* ui = marker.GetComponent<CharacterMarkerUI>();
  if (!ui) {
    engine::Log::Error("HeightDisplayUI: the marker template \"{}\" has no CharacterMarkerUI", characterMarkerPrefab);
    engine::Engine().Destroy(marker);
    return;
  }
  ui->SetIsPlayer(isPlayer);
  ui->ShowHeightText(isPlayer ? showPlayerHeightText : showBotHeightText);
  uint64_t id = character->Id();
  Entry entry;
  entry.character = engine::Ref<engine::SceneObject>(character);
  // The interface is stored as a component handle, so that RemoveCharacter can tell whether the
  // tracker still exists before casting back to it.
  entry.tracker = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(tracker));
  entry.data = {engine::Ref<engine::SceneObject>(&marker), engine::Ref<CharacterMarkerUI>(ui),
                engine::Ref<engine::Transform>(&marker.GetTransform()), isPlayer};
  // Captures the id rather than the entry: UpdateMarker looks it up each time and ignores a
  // character no longer on the bar.
  entry.listener = tracker->OnHeightChanged().Add(*this, [this, id](float h) { UpdateMarker(id, h); });
  characterMarkers.emplace(id, std::move(entry));
  // The listener hears only later changes, so the first placement is made here. It has to follow
  // the emplace, because UpdateMarker searches the map.
  UpdateMarker(id, tracker->CurrentHeight());
}

void HeightDisplayUI::RemoveCharacter(uint64_t id) {
  auto it = characterMarkers.find(id);
  if (it == characterMarkers.end()) return;
  if (auto* tracker = dynamic_cast<IHeightTracker*>(it->second.tracker.Get()))
    tracker->OnHeightChanged().Remove(it->second.listener);
  if (engine::SceneObject* marker = it->second.data.markerObject.Get()) engine::Engine().Destroy(*marker);
  // Last, because the steps above still read the listener and marker through this iterator.
  characterMarkers.erase(it);
}

void HeightDisplayUI::UpdateMarker(uint64_t id, float height) {
  auto it = characterMarkers.find(id);
  if (it == characterMarkers.end()) return;
  const CharacterMarkerData& marker = it->second.data;
  // With maxHeight 10000, a height of 2500 gives 0.25, and heights below zero stay at the bottom.
  // maxHeight is the divisor and has to be positive.
  PlaceMarker(marker, std::clamp(height / maxHeight, 0.0f, 1.0f));
  // Above the maximum the marker stays at the top while its text reads the true height.
  if (CharacterMarkerUI* ui = marker.markerUI.Get()) ui->UpdateHeightText(height, heightFormat);
}

void HeightDisplayUI::PlaceMarker(const CharacterMarkerData& marker, float n) {
  engine::Transform* transform = marker.rectTransform.Get();
  engine::RectTransform* rect = transform ? transform->AsRect() : nullptr;
  if (!rect || !sliderRectTransform) return;
  // Mirrors the fraction, so 0.25 becomes 0.75 and height 0 sits at the top.
  if (invertVerticalPosition) n = 1 - n;
  n = std::clamp(n, 0.0f, 1.0f);
  glm::vec2 bottom = sliderBottomPosition, top = sliderTopPosition;
  // The fill is read anew at each placement, while the slider's ends are those measured in
  // OnAwake. Without a fill those ends serve instead.
  if (engine::RectTransform* fill = useSliderFillForPositioning ? fillRectTransform.Get() : nullptr) {
    glm::vec2 at = fill->AnchoredPosition();
    float half = fill->Size().y / 2;
    bottom = {at.x, at.y - half};
    top = {at.x, at.y + half};
  }
  // Linear between the ends: a fill centred at y 10 and 300 high runs from -140 to 160, so 0.25
  // lands at -65 before the offset.
  rect->SetAnchoredPosition({bottom.x + n * (top.x - bottom.x) + markerHorizontalOffset,
                             bottom.y + n * (top.y - bottom.y) + markerVerticalOffset});
}

}  // namespace game
