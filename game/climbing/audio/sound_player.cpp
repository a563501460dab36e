/*
 * Builds the scene objects that carry a climber's sounds: a looping source on a child of its
 * owner, or a one-shot source on an object of its own. Both set the source up fully before calling
 * Play. A loop is then controlled through its enabled flag, while a one-shot is removed by a
 * timer.
 */
#include "game/climbing/audio/sound_player.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {
constexpr float kOneShotMargin = 0.25f;  // seconds past the clip's end before the player goes
}

engine::Ref<engine::AudioSource> StartSilentLoop(engine::SceneObject& owner, engine::Ref<engine::AudioClip> clip,
                                                 float volume) {
  if (!clip) return {};
  engine::SceneObject& player = owner.GetScene()->CreateObject(owner.Name() + "_Loop_" + clip->Name());
  player.SetParent(&owner, false);
  auto& source = player.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(clip);
  source.SetLoop(true);
  source.SetVolume(volume);
  // Play must come before the source is disabled: SetLoopOn only flips the enabled flag and never
  // starts the clip.
  source.Play();
  source.SetEnabled(false);
  return engine::Ref<engine::AudioSource>(&source);
}

void SetLoopOn(engine::AudioSource* loop, bool on) {
  if (loop && loop->IsEnabled() != on) loop->SetEnabled(on);
}

bool IsLoopOn(const engine::AudioSource* loop) {
  return loop && loop->IsEnabled();
}

engine::Ref<engine::AudioSource> PlayOnceAt(engine::Ref<engine::AudioClip> clip, const glm::vec3& position,
                                            float volume) {
  // There is no owner to supply a scene, so the running engine is needed for both the active scene
  // and the timed removal.
  if (!clip || !engine::Runtime::Exists()) return {};
  engine::SceneObject& player = engine::Engine().ActiveScene().CreateObject("OneShot_" + clip->Name());
  player.GetTransform().SetPosition(position);
  auto& source = player.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(clip);
  source.SetVolume(volume);
  source.Play();
  // A clip of 1.5 seconds keeps its object for 1.75 seconds, so the end is not cut off.
  engine::Engine().DestroyAfter(player, clip->Length() + kOneShotMargin);
  return engine::Ref<engine::AudioSource>(&source);
}

}  // namespace game
