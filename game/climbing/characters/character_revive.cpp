/*
 * Brings a dead character back, either where it started or at a place named by an event. A
 * subscribe request starts a delayed call that posts the revive event, and the handler of that
 * event revives the character between a pre-revive and a post-revive event. The destination event
 * takes the same steps without the wait. The sound and the animator are handled separately, in
 * answer to the character's own EventRevive. The starting pose is recorded in OnStart, which a
 * revive without a place relies on.
 */
#include "game/climbing/characters/character_revive.h"

#include "engine/animation/animator.h"
#include "engine/math/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "framework/core/extensions_list.h"
#include "framework/core/static_bus.h"
#include "framework/presentation/audio/audio_config.h"
#include "framework/presentation/audio/audio_manager.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/character_animator.h"
#include "game/foundation/events.h"

namespace game {

VANTER_TYPE(game::CharacterRevive, "Game.CharacterRevive", game::CharacterComponent);

namespace {
constexpr float kMinQuatLength2 = 1e-6f;  ///< A rotation this short names no rotation.
}

void CharacterRevive::Describe(engine::Fields<CharacterRevive>& f) {
  f.Add("_sfxRevives", &CharacterRevive::_sfxRevives);
}

void CharacterRevive::OnAwake() {
  using ostrel::StaticBus;
  StaticBus<Event_Character_ReviveSubscribe>::Subscribe(this, &CharacterRevive::StaticBus_Character_ReviveSubscribe);
  StaticBus<Event_Character_Revive>::Subscribe(this, &CharacterRevive::StaticBus_Character_Revive);
  StaticBus<Event_Character_ReviveDestination>::Subscribe(this,
                                                          &CharacterRevive::StaticBus_Character_ReviveDestination);
}

void CharacterRevive::OnStart() {
  CharacterBase* character = Character();
  if (!character) return;
  character->EventRevive.Add(this, &CharacterRevive::OnCharacterRevive);
  // Remembered so that OnDestroy removes the handler from this same character, whatever
  // Character() returns by then.
  _subscribed = engine::Ref<CharacterBase>(character);
  _startPosition = character->GetTransform().Position();
  _startRotation = character->GetTransform().Rotation();
}

void CharacterRevive::OnDestroy() {
  using ostrel::StaticBus;
  // A waiting call would otherwise still post a revive for a character that outlives this
  // component.
  _tweenAwait.Kill();
  StaticBus<Event_Character_ReviveSubscribe>::Unsubscribe(this, &CharacterRevive::StaticBus_Character_ReviveSubscribe);
  StaticBus<Event_Character_Revive>::Unsubscribe(this, &CharacterRevive::StaticBus_Character_Revive);
  StaticBus<Event_Character_ReviveDestination>::Unsubscribe(this,
                                                            &CharacterRevive::StaticBus_Character_ReviveDestination);
  if (CharacterBase* character = _subscribed.Get())
    character->EventRevive.Remove(this, &CharacterRevive::OnCharacterRevive);
}

void CharacterRevive::StaticBus_Character_ReviveSubscribe(const Event_Character_ReviveSubscribe* e) {
  CharacterBase* character = Character();
  // Unlike the revive event, a request that names no character is ignored and does not fall back
  // to the player.
  if (!e || !character || e->Character != character) return;
  // A second request replaces the first: one revive, counted from the latest death.
  _tweenAwait.Kill();
  // The character is looked up again when the wait ends, so one destroyed in the meantime gets no
  // event.
  engine::Ref<CharacterBase> target(character);
  _tweenAwait = engine::tween::DelayedCall(e->AwaitDuration, [target] {
                  if (CharacterBase* c = target.Get())
                    ostrel::StaticBus<Event_Character_Revive>::Post(
                        Event_Character_Revive(c, glm::vec3(0), glm::quat(0, 0, 0, 0)));
                }).SetTarget(*this);
}

void CharacterRevive::StaticBus_Character_Revive(const Event_Character_Revive* e) {
  CharacterBase* character = Character();
  if (!e || !character) return;
  // An event without a character is meant for the player; any other must name this character.
  if (e->Character ? e->Character != character : !character->IsPlayer()) return;
  if (!character->IsState("Death")) return;  // already brought back by another listener of the same event
  // The respawn: a revive event brings its character back to life where it stood when the revive component
  // started (the level's start), unless the event names a place, which it does with a real (non-zero) rotation.
  // The plain event after the respawn wait carries the zero position and the all-zero rotation.
  ostrel::StaticBus<Event_Character_PreRevive>::Post(Event_Character_PreRevive(character));
  const glm::quat& r = e->Rotation;
  // The test uses the squared length: the all-zero rotation gives 0 and selects the starting pose,
  // a unit rotation gives 1. Normalising comes after it, because a zero length cannot be
  // normalised.
  if (glm::dot(r, r) > kMinQuatLength2) {
    character->Revive(e->Position, glm::normalize(r));
  } else {
    character->Revive(_startPosition, _startRotation);
  }
  ostrel::StaticBus<Event_Character_PostRevive>::Post(Event_Character_PostRevive(character));
}

void CharacterRevive::StaticBus_Character_ReviveDestination(const Event_Character_ReviveDestination* e) {
  CharacterBase* character = Character();
  // There is no Death check here, so Revive is called in whatever state the character is.
  if (!e || !character || e->Character != character) return;
  ostrel::StaticBus<Event_Character_PreRevive>::Post(Event_Character_PreRevive(character));
  // The event carries a direction to face, which is turned into a rotation here.
  character->Revive(e->Destination, engine::LookRotation(e->Direction));
  ostrel::StaticBus<Event_Character_PostRevive>::Post(Event_Character_PostRevive(character));
}

void CharacterRevive::OnCharacterRevive() {
  CharacterBase* character = Character();
  if (!character) return;
  // The list is tested first because a random pick needs at least one entry; characters other than
  // the player revive without this sound.
  if (character->IsPlayer() && !_sfxRevives.empty())
    ostrel::AudioManager::Play(ostrel::ExtensionsList::GetRandom(_sfxRevives).Get());
  // CharacterRagdoll::Explode switches an animator off, so a revived character needs it on again
  // to move its bones.
  if (CharacterAnimator* animator = character->Animator())
    if (engine::Animator* a = animator->Animator()) a->SetEnabled(true);
}

}  // namespace game
