#pragma once
// What the ground under a character is made of, for its footsteps: a ray straight down, ten times a second
// at most, classified by a SurfaceTypeComponent on the collider's object, else the collider's tag, else the
// name of the model its object draws (our stand-in for a material name), else the default.

#include <string_view>

#include "engine/scene/behaviour.h"
#include "game/climbing/audio/character_audio_factory.h"

namespace game {

/// Marks a level collider's surface.
class SurfaceTypeComponent : public engine::Component {
 public:
  static void Describe(engine::Fields<SurfaceTypeComponent>& fields);
  CharacterAudioFactory::SurfaceType SurfaceType() const { return surfaceType; }
  void SetSurfaceType(CharacterAudioFactory::SurfaceType type) { surfaceType = type; }

  CharacterAudioFactory::SurfaceType surfaceType = CharacterAudioFactory::SurfaceType::Concrete;
};

class SurfaceDetector : public engine::Behaviour {
 public:
  using SurfaceType = CharacterAudioFactory::SurfaceType;
  static void Describe(engine::Fields<SurfaceDetector>& fields);

  SurfaceType CurrentSurfaceType() const { return currentSurfaceType; }
  void SetDefaultSurfaceType(SurfaceType type) { defaultSurfaceType = type; }
  void ForceDetectSurface() { DetectSurface(); }
  /// The surface a tag names exactly (any letter case), if any.
  static bool SurfaceFromTag(std::string_view tag, SurfaceType& out);
  /// The surface a material name contains (concrete words first), if any.
  static bool SurfaceFromMaterial(std::string_view name, SurfaceType& out);

  uint32_t groundLayerMask = 0xFFFFFFFFu;
  float detectionDistance = 0.5f;  ///< World units.
  glm::vec3 detectionOffset{0};
  SurfaceType defaultSurfaceType = SurfaceType::Concrete;

  static constexpr float DETECTION_INTERVAL = 0.1f;  ///< Seconds of game time.

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void DetectSurface();
  SurfaceType currentSurfaceType = SurfaceType::Concrete;
  double lastDetectionTime = 0;
};

}  // namespace game
