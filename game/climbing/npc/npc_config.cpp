/*
 * Lists the tuning values by name for the engine and draws idle times from them.
 */
#include "game/climbing/npc/npc_config.h"

#include "engine/math/random.h"

namespace game {

VANTER_TYPE(game::NPCConfig, "Torvane.NPC.NPCConfig", engine::Asset);

// Names each of the public tuning fields in the header. A field added there has to be added here
// as well, or it stays out of this description.
void NPCConfig::Describe(engine::Fields<NPCConfig>& fields) {
  fields.Add("moveSpeed", &NPCConfig::moveSpeed)
      .Add("wanderRadius", &NPCConfig::wanderRadius)
      .Add("movementBoundary", &NPCConfig::movementBoundary)
      .Add("idleTimeMin", &NPCConfig::idleTimeMin)
      .Add("idleTimeMax", &NPCConfig::idleTimeMax)
      .Add("rotationSpeed", &NPCConfig::rotationSpeed)
      .Add("climbSpeed", &NPCConfig::climbSpeed)
      .Add("climbProbability", &NPCConfig::climbProbability)
      .Add("minClimbHeight", &NPCConfig::minClimbHeight)
      .Add("maxClimbHeight", &NPCConfig::maxClimbHeight)
      .Add("climbTriggerDistance", &NPCConfig::climbTriggerDistance)
      .Add("interactionDistance", &NPCConfig::interactionDistance)
      .Add("talkCooldown", &NPCConfig::talkCooldown)
      .Add("talkDuration", &NPCConfig::talkDuration)
      .Add("wanderProbability", &NPCConfig::wanderProbability)
      .Add("jumpOffProbability", &NPCConfig::jumpOffProbability)
      .Add("celebrateProbability", &NPCConfig::celebrateProbability)
      .Add("alwaysClimb", &NPCConfig::alwaysClimb)
      .Add("useSpeedBasedAnimation", &NPCConfig::useSpeedBasedAnimation)
      .Add("minAnimationSpeed", &NPCConfig::minAnimationSpeed)
      .Add("maxAnimationSpeed", &NPCConfig::maxAnimationSpeed);
}

// Each call makes a new draw from the shared generator, so a caller has to keep the result for the
// whole wait. With the defaults 2 and 5, a draw at the midpoint gives 3.5 s; equal bounds give a
// fixed wait.
float NPCConfig::GetRandomIdleTime() const {
  return engine::Random::Shared().Range(idleTimeMin, idleTimeMax);
}

}  // namespace game
