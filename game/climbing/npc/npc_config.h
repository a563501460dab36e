#pragma once
// The tuning of a computer-controlled climber: how it walks and wanders, how often and how high it climbs,
// and when it may be talked to. Designers author any number of these under config/npc/; the population
// manager hands one to each climber or builds one at run time, and a climber given none makes its own with
// these defaults. Distances are world units, times seconds, speeds units (or degrees) a second.

#include "engine/content/asset.h"

namespace game {

class NPCConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<NPCConfig>& fields);

  float MoveSpeed() const { return moveSpeed; }
  float WanderRadius() const { return wanderRadius; }
  float MovementBoundary() const { return movementBoundary; }
  float IdleTimeMin() const { return idleTimeMin; }
  float IdleTimeMax() const { return idleTimeMax; }
  float RotationSpeed() const { return rotationSpeed; }
  float ClimbSpeed() const { return climbSpeed; }
  float ClimbProbability() const { return climbProbability; }
  float MinClimbHeiht() const { return minClimbHeight; }
  float MaxClimbHeight() const { return maxClimbHeight; }
  float ClimbTriggerDistance() const { return climbTriggerDistance; }
  float InteractionDistance() const { return interactionDistance; }
  float TalkCooldown() const { return talkCooldown; }
  float TalkDuration() const { return talkDuration; }
  float WanderProbability() const { return wanderProbability; }
  float JumpOffProbability() const { return jumpOffProbability; }
  float CelebrateProbability() const { return celebrateProbability; }
  bool AlwaysClimb() const { return alwaysClimb; }
  bool UseSpeedBasedAnimation() const { return useSpeedBasedAnimation; }
  float MinAnimationSpeed() const { return minAnimationSpeed; }
  float MaxAnimationSpeed() const { return maxAnimationSpeed; }
  /// A uniform draw between idleTimeMin and idleTimeMax.
  float GetRandomIdleTime() const;

  float moveSpeed = 3.5f;
  float wanderRadius = 5;       ///< Disc around the home point where wander targets are drawn.
  float movementBoundary = 20;  ///< Walk targets farther than this from home (horizontally) are refused.
  float idleTimeMin = 2;
  float idleTimeMax = 5;
  float rotationSpeed = 180;  ///< Degrees a second while walking.
  float climbSpeed = 3;       ///< Informative: the climb moves at the climb controller's speed.
  float climbProbability = 0.8f;
  float minClimbHeight = 20;  ///< One bound of the climb target above the climb start.
  float maxClimbHeight = 50;  ///< The other bound.
  float climbTriggerDistance = 2.5f;
  float interactionDistance = 3;
  float talkCooldown = 5;
  float talkDuration = 2;
  float wanderProbability = 0.7f;
  float jumpOffProbability = 0.3f;  ///< Per frame, while an early jump-off is allowed.
  float celebrateProbability = 0.9f;
  bool alwaysClimb = false;  ///< Never jumps off early and heads back to the tower after every climb.
  bool useSpeedBasedAnimation = true;
  float minAnimationSpeed = 0.5f;
  float maxAnimationSpeed = 2;
};

}  // namespace game
