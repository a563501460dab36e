#pragma once
// The climber's sound players, on the engine's audio sources: a loop player is a child object with its own
// source that its owner keeps and switches on and off (it runs silently while off, so it never restarts with
// a click); a one-shot is a short-lived object at a position that removes itself when its clip has played.
// Stands in for the framework's pooled sound player until that exists: the calls keep its shape.

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/object/object.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

/// Starts `clip` looping on a new child of `owner`, switched off (silent) until SetLoopOn. None without a clip.
engine::Ref<engine::AudioSource> StartSilentLoop(engine::SceneObject& owner, engine::Ref<engine::AudioClip> clip,
                                                 float volume);
/// Switches a loop player on or off (the clip keeps running underneath).
void SetLoopOn(engine::AudioSource* loop, bool on);
bool IsLoopOn(const engine::AudioSource* loop);
/// Plays `clip` once at `position`; the player removes itself after the clip. None without a clip.
engine::Ref<engine::AudioSource> PlayOnceAt(engine::Ref<engine::AudioClip> clip, const glm::vec3& position,
                                            float volume = 1);

}  // namespace game
