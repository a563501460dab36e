/*
 * Connects a controller's clip tracks to the objects below a root, and holds the parameter values
 * and per-layer playback state. Waking up or changing the controller rebuilds the runtime state
 * and then the bindings, while enabling and disabling only join and leave the AnimationSystem.
 * Each binding remembers its target's rest pose, which is put back before rebinding so that a
 * posed limb is not mistaken for one at rest. Unknown parameters and layers are ignored by setters
 * and read as defaults.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/math/euler.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/alpha_target.h"

namespace engine {

VANTER_TYPE(engine::Animator, "Engine.Animator", engine::Component);

void Animator::Describe(Fields<Animator>& fields) {
  fields.Add("controller", &Animator::controller)
      .Add("root", &Animator::root)
      .Add("speed", &Animator::speed)
      .Add("updateMode", &Animator::updateMode);
}

void Animator::OnAwake() {
  BuildRuntime(true);  // values set before the first activation stay
  Bind();
}

void Animator::OnEnable() {
  AnimationSystem::Instance().Add(*this);
}

void Animator::OnDisable() {
  if (AnimationSystem* system = AnimationSystem::Find()) system->Remove(*this);
}

void Animator::SetController(Ref<AnimatorController> value) {
  RestoreRestPose();
  controller = std::move(value);
  BuildRuntime(true);
  Bind();
}

void Animator::Rebind() {
  Bind();
}

void Animator::SetRoot(Ref<SceneObject> value) {
  // Must happen here: Bind restores from the bindings too, but finds the list already emptied.
  RestoreRestPose();
  bindings.clear();  // the old root's objects are not this animator's any more
  root = std::move(value);
  Bind();
}

int Animator::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Rebuilds parameters and layers from the controller. With keepParameters, an old value survives
// only if hash and type both match, so a parameter that changed from Float to Int starts again at
// its default.
void Animator::BuildRuntime(bool keepParameters) {
  std::vector<ParameterValue> previous = std::move(parameters);
  parameters.clear();
  layers.clear();
  if (!controller) {
    if (keepParameters) parameters = std::move(previous);  // kept for a controller set later
    return;
  }
  for (const AnimatorParameter& p : controller->Parameters()) {
    // Int values share the float number field, which holds whole numbers exactly up to 16777216.
    ParameterValue v{p.hash, p.type,
                     p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt) : p.defaultFloat,
                     p.defaultBool};
    if (keepParameters)
      for (const ParameterValue& old : previous)
        if (old.hash == v.hash && old.type == v.type) v = old;
    parameters.push_back(v);
  }
  for (const AnimatorLayer& layer : controller->Layers()) {
    LayerRuntime runtime;
    runtime.weight = layer.weight;
    runtime.count = 1;
    // The layer begins with its default state alone, in slot 0.
    runtime.playing[0] = Playing{layer.defaultStateIndex, 0, 1, 1, false};
    layers.push_back(runtime);
  }
}

// Writes back only the channels that some bound clip keys, so changes made elsewhere to unkeyed
// channels survive. Targets that no longer resolve are skipped.
void Animator::RestoreRestPose() {
  for (Binding& b : bindings) {
    Transform* t = b.target.Get();
    if (!t) continue;
    if (b.hasPosition) t->SetLocalPosition(b.restPosition);
    if (b.hasRotation) t->SetLocalRotation(b.restRotation);
    if (b.hasScale) t->SetLocalScale(b.restScale);
    if (auto* fade = dynamic_cast<ITweenAlphaTarget*>(b.fadable.Get()); fade && b.hasAlpha)
      fade->SetTweenAlpha(b.restAlpha);
  }
}

void Animator::Bind() {
  // The rest values below are sampled from the live transforms, so a pose still applied at that
  // point would become the new rest pose.
  RestoreRestPose();
  bindings.clear();
  clipBindings.clear();
  if (!controller || !HasOwner()) return;
  SceneObject* base = root ? root.Get() : &Owner();
  int missing = 0;
  std::string firstMissing;
  for (const Ref<AnimationClip>& clip : controller->Clips()) {
    // Added before the null check so that clipBindings keeps one entry per controller clip, in the
    // same order.
    std::vector<int>& map = clipBindings.emplace_back();
    if (!clip) continue;
    for (const AnimationTrack& track : clip->Tracks()) {
      SceneObject* object = base->Find(track.path);
      if (!object) {
        if (missing++ == 0) firstMissing = clip->Name() + ": " + track.path;
        // The placeholder keeps the map in step with the clip's tracks: if track 1 of 3 has no
        // object, track 2 is still found at index 2.
        map.push_back(-1);
        continue;
      }
      Transform& t = object->GetTransform();
      // Tracks from different clips that move the same object share one binding, and so one rest
      // pose.
      auto found =
          std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.target.Id() == t.Id(); });
      if (found == bindings.end()) {
        Binding b;
        b.target = Ref<Transform>(t);
        b.restPosition = b.posePosition = t.LocalPosition();
        b.restRotation = b.poseRotation = t.LocalRotation();
        b.restScale = b.poseScale = t.LocalScale();
        for (auto& c : object->Components())
          if (auto* fade = dynamic_cast<ITweenAlphaTarget*>(c.get())) {
            // Only the first component that can fade is used.
            b.fadable = Ref<Component>(c.get());
            b.restAlpha = b.poseAlpha = fade->TweenAlpha();
            break;
          }
        bindings.push_back(b);
        // push_back may have moved the storage, so the iterator is taken afresh.
        found = bindings.end() - 1;
      }
      // The flags add up over all clips: if one keys rotation and another position, both are
      // restored later. Alpha also needs a component that can fade.
      found->hasPosition |= !track.position.Empty();
      found->hasRotation |= !track.rotation.Empty();
      found->hasScale |= !track.scale.Empty();
      found->hasAlpha |= !track.alpha.Empty() && found->fadable;
      // Stored as an index because later additions can move the bindings in memory.
      map.push_back(static_cast<int>(found - bindings.begin()));
    }
  }
  if (missing > 0)
    Log::Warning("Animator on \"{}\": {} clip tracks name no object below \"{}\" (first: {})", Owner().Name(), missing,
                 base->Name(), firstMissing);
}

// Parameters.

void Animator::SetFloat(int32_t hash, float value) {
  // An unknown hash or a parameter of another type is silently ignored here and in the setters
  // below, so SetInteger on a Float changes nothing.
  int i = FindParameter(hash);
  if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Float)
    parameters[static_cast<size_t>(i)].number = value;
}

void Animator::SetInteger(int32_t hash, int value) {
  int i = FindParameter(hash);
  if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Int)
    parameters[static_cast<size_t>(i)].number = static_cast<float>(value);
}

void Animator::SetBool(int32_t hash, bool value) {
  int i = FindParameter(hash);
  if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Bool)
    parameters[static_cast<size_t>(i)].flag = value;
}

void Animator::SetTrigger(int32_t hash) {
  int i = FindParameter(hash);
  if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
    parameters[static_cast<size_t>(i)].flag = true;
}

void Animator::ResetTrigger(int32_t hash) {
  int i = FindParameter(hash);
  if (i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
    parameters[static_cast<size_t>(i)].flag = false;
}

float Animator::GetFloat(int32_t hash) const {
  int i = FindParameter(hash);
  return i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Float
             ? parameters[static_cast<size_t>(i)].number
             : 0.0f;
}

int Animator::GetInteger(int32_t hash) const {
  int i = FindParameter(hash);
  return i >= 0 && parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Int
             ? static_cast<int>(parameters[static_cast<size_t>(i)].number)
             : 0;
}

bool Animator::GetBool(int32_t hash) const {
  int i = FindParameter(hash);
  if (i < 0) return false;
  const ParameterValue& p = parameters[static_cast<size_t>(i)];
  // Triggers can be read here, although SetBool does not set them.
  return (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) && p.flag;
}

// Layers and states.

int Animator::GetLayerIndex(std::string_view layerName) const {
  if (!controller) return -1;
  const auto& all = controller->Layers();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  // The base layer reports full weight whatever its authored weight, and SetLayerWeight leaves it
  // alone.
  return layer == 0 ? 1.0f : layers[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer > 0 && layer < LayerCount()) layers[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Does no checks of its own: the controller must be set and both indices in range.
const AnimatorState& Animator::StateOf(int layer, int state) const {
  return controller->Layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller || layer < 0 || layer >= LayerCount()) return info;
  const LayerRuntime& l = layers[static_cast<size_t>(layer)];
  // The last slot in use is the one reported; straight after BuildRuntime that is the default
  // state.
  const Playing& current = l.playing[static_cast<size_t>(l.count - 1)];
  const AnimatorState& s = StateOf(layer, current.state);
  info.name = s.name;
  info.nameHash = s.nameHash;
  info.fullPathHash = s.fullPathHash;
  info.length = StateLength(s);
  info.normalizedTime = current.normalizedTime;
  info.speed = StateRate(s) * speed;
  // The first motion alone decides whether the state loops, so a state needs at least one motion.
  info.loop = s.motions.front().clip && s.motions.front().clip->IsLooping();
  return info;
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < LayerCount() && layers[static_cast<size_t>(layer)].fadeDuration > 0;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // Playing is a cross-fade of zero seconds, so it fails in the same cases: no controller, a bad
  // layer or an unknown state.
  return CrossFade(stateName, 0, layer, normalizedTime);
}

bool Animator::CrossFade(std::string_view stateName, float seconds, int layer, float normalizedTime) {
  if (!controller || layer < 0 || layer >= LayerCount()) return false;
  int state = controller->Layers()[static_cast<size_t>(layer)].FindState(stateName);
  if (state < 0) return false;
  StartState(layer, state, seconds, normalizedTime);
  return true;
}

std::vector<AnimatorClipInfo> Animator::Clips() const {
  std::vector<AnimatorClipInfo> out;
  if (!controller) return out;
  // Empty clip slots are left out, so positions in the result may differ from those in the
  // controller's list.
  for (const Ref<AnimationClip>& clip : controller->Clips())
    if (clip) out.push_back({clip->Name(), clip->Length()});
  return out;
}

float Animator::GetClipLength(std::string_view clipName) const {
  if (!controller) return 0;
  // If clips share a name, the first in the controller's order wins.
  for (const Ref<AnimationClip>& clip : controller->Clips())
    if (clip && clip->Name() == clipName) return clip->Length();
  return 0;
}

}  // namespace engine
