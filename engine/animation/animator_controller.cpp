/*
 * Registers the animator asset types and turns a freshly read controller into the indexed graph
 * that playback runs on. The Describe functions tie authored keys to fields; OnLoaded then checks
 * the graph and derives hashes and indices from the names, throwing a ContentError at the first
 * mistake. Parameters are hashed before anything else, because speed, blend and condition
 * references are looked up by those hashes. The Animator indexes its vectors with the results
 * without checking them again, so a new kind of reference has to be resolved and rejected here as
 * well.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/content/content_loader.h"

namespace engine {

VANTER_RECORD(engine::AnimatorParameter, "Engine.AnimatorParameter");
VANTER_RECORD(engine::AnimatorCondition, "Engine.AnimatorCondition");
VANTER_RECORD(engine::AnimatorTransition, "Engine.AnimatorTransition");
VANTER_RECORD(engine::BlendMotion, "Engine.BlendMotion");
VANTER_RECORD(engine::AnimatorState, "Engine.AnimatorState");
VANTER_RECORD(engine::AnimatorLayer, "Engine.AnimatorLayer");
VANTER_TYPE(engine::AnimatorController, "Engine.AnimatorController", engine::Asset);

int32_t AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // The unsigned cast keeps bytes above 127 from sign-extending into the upper bits, and the
    // unsigned multiply may wrap freely. Case counts: Speed and speed hash differently.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void AnimatorParameter::Describe(Fields<AnimatorParameter>& fields) {
  fields.Add("name", &AnimatorParameter::name)
      .Add("type", &AnimatorParameter::type)
      .Add("defaultFloat", &AnimatorParameter::defaultFloat)
      .Add("defaultInt", &AnimatorParameter::defaultInt)
      .Add("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(Fields<AnimatorCondition>& fields) {
  fields.Add("parameter", &AnimatorCondition::parameter)
      .Add("mode", &AnimatorCondition::mode)
      .Add("threshold", &AnimatorCondition::threshold);
}

void AnimatorTransition::Describe(Fields<AnimatorTransition>& fields) {
  fields.Add("from", &AnimatorTransition::from)
      .Add("to", &AnimatorTransition::to)
      .Add("duration", &AnimatorTransition::duration)
      .Add("exitTime", &AnimatorTransition::exitTime)
      .Add("offset", &AnimatorTransition::offset)
      .Add("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf)
      .Add("conditions", &AnimatorTransition::conditions);
}

void BlendMotion::Describe(Fields<BlendMotion>& fields) {
  fields.Add("clip", &BlendMotion::clip).Add("threshold", &BlendMotion::threshold);
}

// The indices and hashes are not listed because OnLoaded derives them from these fields. The
// strings are the keys that controller files use, so renaming one breaks existing content.
void AnimatorState::Describe(Fields<AnimatorState>& fields) {
  fields.Add("name", &AnimatorState::name)
      .Add("clip", &AnimatorState::clip)
      .Add("blendParameter", &AnimatorState::blendParameter)
      .Add("motions", &AnimatorState::motions)
      .Add("speed", &AnimatorState::speed)
      .Add("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorLayer::Describe(Fields<AnimatorLayer>& fields) {
  fields.Add("name", &AnimatorLayer::name)
      .Add("weight", &AnimatorLayer::weight)
      .Add("defaultState", &AnimatorLayer::defaultState)
      .Add("states", &AnimatorLayer::states)
      .Add("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::Describe(Fields<AnimatorController>& fields) {
  fields.Add("parameters", &AnimatorController::parameters).Add("layers", &AnimatorController::layers);
}

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Finds the clip or appends it, so two states sharing a clip get the same index. Indices handed
// out earlier stay valid because the list only grows at its end. The clip must not be null: it is
// dereferenced below.
int AnimatorController::ClipIndex(const Ref<AnimationClip>& clip) {
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i] == clip) return static_cast<int>(i);
  clips.push_back(clip);
  if (auto held = Resources::Keep(*clip)) heldClips.push_back(std::move(held));
  return static_cast<int>(clips.size()) - 1;
}

SourceLocation AnimatorController::Where() const {
  return SourceLocation{std::make_shared<const std::string>(ContentLoader::ResolvePath(ResourcePath() + ".yaml")), 0};
}

void AnimatorController::OnLoaded() {
  for (AnimatorParameter& p : parameters) {
    if (p.name.empty()) throw ContentError(Where(), "parameters", "a parameter needs a name");
    p.hash = AnimatorHash(p.name);
    // The search returns the first match, so a second Speed at index 2 finds index 0 and is
    // rejected. Two different names with equal hashes fail the same way, which keeps lookup by
    // hash unambiguous.
    if (FindParameter(p.hash) != static_cast<int>(&p - parameters.data()))
      throw ContentError(Where(), "parameters", "parameter \"" + p.name + "\" is listed twice");
  }
  auto parameterOf = [&](const std::string& name, const char* field, bool numeric) {
    int index = FindParameter(AnimatorHash(name));
    if (index < 0) throw ContentError(Where(), field, "no parameter \"" + name + "\"");
    AnimatorParameterType t = parameters[static_cast<size_t>(index)].type;
    bool isNumber = t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
    if (numeric && !isNumber) throw ContentError(Where(), field, "parameter \"" + name + "\" is not a number");
    return index;
  };
  if (layers.empty()) throw ContentError(Where(), "layers", "a controller needs at least one layer");
  for (AnimatorLayer& layer : layers) {
    if (layer.states.empty()) throw ContentError(Where(), "states", "layer \"" + layer.name + "\" has no states");
    for (AnimatorState& s : layer.states) {
      s.nameHash = AnimatorHash(s.name);
      // Climb in layer Base is hashed as "Base.Climb", so states of the same name in differently
      // named layers can be told apart.
      s.fullPathHash = AnimatorHash(layer.name + "." + s.name);
      if (!s.speedParameter.empty()) s.speedParameterIndex = parameterOf(s.speedParameter, "speedParameter", true);
      if (s.motions.empty()) {
        if (!s.clip) throw ContentError(Where(), "clip", "state \"" + s.name + "\" needs a clip or motions");
        // A single clip becomes a blend of one, so playback needs no separate path and may rely on
        // motions never being empty. The -1 is replaced in the loop below.
        s.motions.push_back(BlendMotion{s.clip, 0, -1});
      } else {
        if (s.blendParameter.empty())
          throw ContentError(Where(), "blendParameter", "state \"" + s.name + "\" blends motions by no parameter");
        s.blendParameterIndex = parameterOf(s.blendParameter, "blendParameter", true);
        // BlendWeight walks neighbouring thresholds and needs them ascending. Motions with equal
        // thresholds may end up in either order.
        std::sort(s.motions.begin(), s.motions.end(),
                  [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
      }
      for (BlendMotion& m : s.motions) {
        if (!m.clip) throw ContentError(Where(), "motions", "state \"" + s.name + "\" has a motion without a clip");
        m.clipIndex = ClipIndex(m.clip);
      }
    }
    layer.defaultStateIndex = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
    if (layer.defaultStateIndex < 0)
      throw ContentError(Where(), "defaultState",
                         "no state \"" + layer.defaultState + "\" in layer \"" + layer.name + "\"");
    for (AnimatorTransition& t : layer.transitions) {
      // Both "Any" and an unknown name give -1 here, so the check below has to look at the name as
      // well as the index.
      t.fromIndex = t.from == "Any" ? -1 : layer.FindState(t.from);
      t.toIndex = layer.FindState(t.to);
      if (t.from != "Any" && t.fromIndex < 0) throw ContentError(Where(), "from", "no state \"" + t.from + "\"");
      if (t.toIndex < 0) throw ContentError(Where(), "to", "no state \"" + t.to + "\"");
      // With neither, the transition would hold on the first frame its source state is current.
      if (t.conditions.empty() && t.exitTime < 0)
        throw ContentError(Where(), "transitions",
                           "transition " + t.from + " -> " + t.to + " needs conditions or an exit time");
      for (AnimatorCondition& c : t.conditions) {
        // The if and ifNot modes accept any parameter kind, while the comparisons need a float or
        // int because they read the number.
        bool numeric = c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
        c.parameterIndex = parameterOf(c.parameter, "conditions", numeric);
      }
    }
  }
}

}  // namespace engine
