/*
 * Finds out what kind of ground lies under a character by casting a ray straight down, once at
 * start and then at intervals, and keeps the answer in currentSurfaceType. DetectSurface asks the
 * object it hits for a SurfaceTypeComponent, then tries its tag, then its model's resource path,
 * and the first answer wins. Without a hit or a match it writes defaultSurfaceType, so an earlier
 * surface never lingers.
 */
#include "game/climbing/audio/surface_detector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

VANTER_TYPE(game::SurfaceTypeComponent, "Torvane.Character.Audio.SurfaceTypeComponent", engine::Component);
VANTER_TYPE(game::SurfaceDetector, "Torvane.Character.Audio.SurfaceDetector", engine::Behaviour);

void SurfaceTypeComponent::Describe(engine::Fields<SurfaceTypeComponent>& fields) {
  fields.Add("surfaceType", &SurfaceTypeComponent::surfaceType);
}

void SurfaceDetector::Describe(engine::Fields<SurfaceDetector>& fields) {
  fields.Add("groundLayerMask", &SurfaceDetector::groundLayerMask)
      .Add("detectionDistance", &SurfaceDetector::detectionDistance)
      .Add("detectionOffset", &SurfaceDetector::detectionOffset)
      .Add("defaultSurfaceType", &SurfaceDetector::defaultSurfaceType);
}

namespace {
std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}
}  // namespace

// Matches the whole tag, ignoring case: "Wooden" gives Wood, while "wood_floor" gives no match. On
// false, out is left as it was.
bool SurfaceDetector::SurfaceFromTag(std::string_view tag, SurfaceType& out) {
  std::string t = Lower(tag);
  if (t == "concrete" || t == "stone" || t == "brick")
    out = SurfaceType::Concrete;
  else if (t == "grass" || t == "dirt" || t == "sand")
    out = SurfaceType::Grass;
  else if (t == "wood" || t == "wooden")
    out = SurfaceType::Wood;
  else if (t == "metal" || t == "metallic")
    out = SurfaceType::Metal;
  else
    return false;
  return true;
}

// Looks for a word anywhere in the text, so the order of the tests matters: "Sandstone" contains
// both "sand" and "stone" and becomes Concrete, because stone is tested first. DetectSurface
// passes a whole resource path, so a folder name can match too.
bool SurfaceDetector::SurfaceFromMaterial(std::string_view name, SurfaceType& out) {
  std::string n = Lower(name);
  auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
  if (has("concrete") || has("stone") || has("brick"))
    out = SurfaceType::Concrete;
  else if (has("grass") || has("dirt") || has("sand"))
    out = SurfaceType::Grass;
  else if (has("wood"))
    out = SurfaceType::Wood;
  else if (has("metal"))
    out = SurfaceType::Metal;
  else
    return false;
  return true;
}

void SurfaceDetector::OnStart() {
  currentSurfaceType = defaultSurfaceType;
  DetectSurface();
}

void SurfaceDetector::OnUpdate() {
  double now = engine::GameTime().time;
  if (now - lastDetectionTime < DETECTION_INTERVAL) return;
  DetectSurface();
  // Stored only when a detection has run, so the interval counts from the last detection and not
  // from the last frame.
  lastDetectionTime = now;
}

void SurfaceDetector::DetectSurface() {
  auto* physics = engine::PhysicsWorld::Find();
  std::optional<engine::RaycastHit> hit;
  if (physics) {
    engine::QueryFilter filter;
    filter.mask = groundLayerMask;
    // The distance counts from the offset start point: with an offset of 0.1 upwards and a
    // distance of 0.5, the ray ends 0.4 below the character's position.
    hit = physics->Raycast(GetTransform().Position() + detectionOffset, glm::vec3(0, -1, 0), detectionDistance, filter);
  }
  // A scene without a physics world leaves hit empty and so ends here as well, with the default
  // surface.
  if (!hit || !hit->collider) {
    currentSurfaceType = defaultSurfaceType;
    return;
  }
  engine::SceneObject& ground = hit->collider->Owner();
  if (auto* marker = ground.GetComponent<SurfaceTypeComponent>()) {
    currentSurfaceType = marker->SurfaceType();
    return;
  }
  SurfaceType found = defaultSurfaceType;
  if (SurfaceFromTag(ground.Tag(), found)) {
    currentSurfaceType = found;
    return;
  }
  auto* renderer = ground.GetComponent<engine::MeshRenderer>();
  if (renderer && renderer->model && SurfaceFromMaterial(renderer->model->ResourcePath(), found)) {
    currentSurfaceType = found;
    return;
  }
  currentSurfaceType = defaultSurfaceType;
}

}  // namespace game
