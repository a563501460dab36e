#pragma once
// The state graph an Animator runs, authored in content/animations/controllers/NAME.yaml:
//
//   parameters:
//     - {name: Speed, type: float}
//     - {name: IsClimbing, type: bool}
//     - {name: Wave, type: trigger}
//   layers:
//     - name: Base
//       defaultState: Locomotion
//       states:
//         - name: Locomotion
//           blendParameter: Speed          # a blend by one parameter: children weighted by their thresholds
//           motions: [{clip: animations/climber/idle, threshold: 0}, {clip: animations/climber/run, threshold: 1}]
//         - name: Climb
//           clip: animations/climber/climb
//           speedParameter: ClimbSpeed     # playback rate = speed x this parameter
//       transitions:                       # checked in order, "Any" sources first; the first that holds fires
//         - {from: Locomotion, to: Climb, duration: 0.15, conditions: [{parameter: IsClimbing, mode: if}]}
//         - {from: Land, to: Locomotion, duration: 0.2, exitTime: 0.9}   # no conditions: needs an exit time
//
// Condition modes: if and ifNot (bools and triggers), greater, less, equals, notEqual (floats and ints, against
// `threshold`). A trigger stays set until a transition that tests it fires, or ResetTrigger. Names are checked
// when the asset loads: an unknown state, parameter or clip is a ContentError.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/content/asset.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

/// The engine's name hash for parameters and states (32-bit FNV-1a, as a signed int like stored hashes).
int32_t AnimatorHash(std::string_view name);

struct AnimatorParameter {
  static void Describe(Fields<AnimatorParameter>& fields);
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
  int32_t hash = 0;  ///< Filled at load.
};

struct AnimatorCondition {
  static void Describe(Fields<AnimatorCondition>& fields);
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  ///< Filled at load.
};

struct AnimatorTransition {
  static void Describe(Fields<AnimatorTransition>& fields);
  std::string from;  ///< A state name, or "Any".
  std::string to;
  float duration = 0.2f;  ///< Cross-fade seconds; 0 cuts.
  float exitTime = -1;    ///< Normalised time the source must reach first (1 = one full play); negative: none.
  float offset = 0;       ///< Normalised time the destination starts at.
  bool canTransitionToSelf = false;  ///< For "Any" sources: may restart the current state.
  std::vector<AnimatorCondition> conditions;
  int fromIndex = -1;  ///< Filled at load; -1 for "Any".
  int toIndex = -1;
};

/// One child of a blend: a clip placed at a parameter value.
struct BlendMotion {
  static void Describe(Fields<BlendMotion>& fields);
  Ref<AnimationClip> clip;
  float threshold = 0;
  int clipIndex = -1;  ///< Into AnimatorController::Clips(); filled at load.
};

struct AnimatorState {
  static void Describe(Fields<AnimatorState>& fields);
  std::string name;
  Ref<AnimationClip> clip;           ///< A single clip, or
  std::string blendParameter;        ///< a blend of `motions` by this float parameter.
  std::vector<BlendMotion> motions;  ///< Sorted by threshold at load.
  float speed = 1;
  std::string speedParameter;    ///< Optional float parameter multiplying `speed`.
  int blendParameterIndex = -1;  ///< Filled at load.
  int speedParameterIndex = -1;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;  ///< Hash of "Layer.State".
};

struct AnimatorLayer {
  static void Describe(Fields<AnimatorLayer>& fields);
  std::string name;
  float weight = 1;  ///< The first layer always counts fully.
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultStateIndex = 0;  ///< Filled at load.
  int FindState(std::string_view stateName) const;
};

class AnimatorController : public Asset {
 public:
  static void Describe(Fields<AnimatorController>& fields);
  static Ref<AnimatorController> Load(std::string_view path) { return Resources::Load<AnimatorController>(path); }

  const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
  const std::vector<AnimatorLayer>& Layers() const { return layers; }
  /// Every clip the states use, once each, in first-use order.
  const std::vector<Ref<AnimationClip>>& Clips() const { return clips; }
  int FindParameter(int32_t hash) const;

 protected:
  void OnLoaded() override;

 private:
  SourceLocation Where() const;  // the asset's file, for errors found after its fields are read
  int ClipIndex(const Ref<AnimationClip>& clip);
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<Ref<AnimationClip>> clips;
  std::vector<std::shared_ptr<Asset>> heldClips;  // clips stay loaded while the controller is
};

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::pair<AnimatorParameterType, const char*> values[] = {
      {AnimatorParameterType::Float, "float"},
      {AnimatorParameterType::Int, "int"},
      {AnimatorParameterType::Bool, "bool"},
      {AnimatorParameterType::Trigger, "trigger"}};
};

template <>
struct EnumNames<ConditionMode> {
  static constexpr std::pair<ConditionMode, const char*> values[] = {
      {ConditionMode::If, "if"},     {ConditionMode::IfNot, "ifNot"},   {ConditionMode::Greater, "greater"},
      {ConditionMode::Less, "less"}, {ConditionMode::Equals, "equals"}, {ConditionMode::NotEqual, "notEqual"}};
};

}  // namespace engine
