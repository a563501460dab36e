#pragma once
// A climbing character's climb height in display metres: its rise above the point where it first stood, times
// heightMultiplier (4). Keeps the highest height, and a two-flag climb status (on a ladder now; climbed at least
// once since the start or the last reset). Reports every frame by default. The player's jump-off from a ladder
// hands the height to GameStatic::OnJumpOffLadderInHeight.

#include <glm/glm.hpp>

#include "engine/object/event.h"
#include "engine/scene/behaviour.h"

namespace game {

class ClimbController;
class PlayerMovement;

class IHeightTracker {
 public:
  virtual ~IHeightTracker() = default;
  /// Display metres, never below 0.
  virtual float CurrentHeight() const = 0;
  /// Highest height since the start or the last reset, never below 0.
  virtual float MaxHeight() const = 0;
  /// World y of the start point.
  virtual float StartHeight() const = 0;
  virtual bool IsClimbing() const = 0;
  virtual bool HasClimbed() const = 0;
  /// New start point at the current position; heights and HasClimbed cleared.
  virtual void ResetHeight() = 0;
  virtual void UpdateHeight(glm::vec3 position) = 0;
  virtual void ResetClimbStatus() = 0;
  virtual engine::Event<float>& OnHeightChanged() = 0;
  virtual engine::Event<float>& OnMaxHeightChanged() = 0;
  /// Climbing now or has climbed.
  virtual engine::Event<bool>& OnClimbStatusChanged() = 0;
};

class HeightTracker : public engine::Behaviour, public IHeightTracker {
 public:
  static void Describe(engine::Fields<HeightTracker>& fields);

  float CurrentHeight() const override { return std::max(0.0f, currentHeight); }
  float MaxHeight() const override { return std::max(0.0f, maxHeight); }
  float StartHeight() const override { return startHeight; }
  bool IsClimbing() const override { return isClimbing; }
  bool HasClimbed() const override { return hasClimbed; }
  void ResetHeight() override;
  void UpdateHeight(glm::vec3 position) override;
  void ResetClimbStatus() override;
  engine::Event<float>& OnHeightChanged() override { return onHeightChanged; }
  engine::Event<float>& OnMaxHeightChanged() override { return onMaxHeightChanged; }
  engine::Event<bool>& OnClimbStatusChanged() override { return onClimbStatusChanged; }

  float heightMultiplier = 4;    ///< Display metres per world unit of rise.
  float heightThreshold = 0.1f;  ///< Display metres a change must exceed when alwaysShowHeight is off.
  bool alwaysShowHeight = true;
  bool debugLog = false;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void HandleClimbingStateChanged(bool climbing);
  void HandleClimbStart();
  void HandleClimbJump();
  void StartFromHere();

  float startHeight = 0;
  float currentHeight = 0;  // may be negative below the start point
  float maxHeight = 0;
  bool isClimbing = false;
  bool hasClimbed = false;
  engine::Event<float> onHeightChanged;
  engine::Event<float> onMaxHeightChanged;
  engine::Event<bool> onClimbStatusChanged;
  engine::Ref<PlayerMovement> playerMovement;
  engine::Ref<ClimbController> climbController;
};

}  // namespace game
