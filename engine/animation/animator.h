#pragma once
// Plays an AnimatorController on the descendants of one object: parameters by name hash, states with
// cross-fades, a blend by one parameter, layers and clip events. The animation system advances every enabled
// animator once a frame after the frame hooks and routines, before the late hooks place the cameras; a
// disabled animator leaves the pose where it was.
//
//   - {type: Engine.Animator, controller: animations/controllers/climber, root: Model}
//
// Clip tracks name objects by path below `root` (the animator's own object when unset). Binding happens when
// the animator wakes, when the controller changes and on Rebind(); parameter values survive all three, so a
// caller that skips unchanged writes stays right after a model swap. Unknown parameter hashes are ignored.
// Updating allocates nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/object/event.h"
#include "engine/scene/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// What a layer is playing: the state it is in, or fading to.
struct AnimatorStateInfo {
  std::string_view name;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;
  float length = 0;          ///< Seconds of one play at rate 1.
  float normalizedTime = 0;  ///< Plays so far: 2.25 is a quarter into the third loop.
  float speed = 1;           ///< Current playback rate.
  bool loop = false;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct AnimatorClipInfo {
  std::string name;
  float length = 0;
};

/// A clip event crossed this frame. The views point into the clip asset.
struct AnimationEvent {
  std::string_view function;
  std::string_view text;
  float number = 0;
  const AnimationClip* clip = nullptr;
  int layer = 0;
};

class Animator : public Component {
 public:
  static void Describe(Fields<Animator>& fields);
  static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

  /// Playback rate of every layer; 0 freezes the pose and time.
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  const Ref<AnimatorController>& Controller() const { return controller; }
  bool HasController() const { return static_cast<bool>(controller); }
  /// Replaces the controller: states restart at their defaults, parameters of the same name and kind keep
  /// their values, the others take the new defaults.
  void SetController(Ref<AnimatorController> value);
  /// Resolves the clip paths again (after the model below the root was replaced) and takes the new objects'
  /// poses as rest poses. Parameters, states and times are kept.
  void Rebind();
  /// The object whose descendants the clips name (none: this animator's own object); binds again.
  void SetRoot(Ref<SceneObject> value);
  const Ref<SceneObject>& Root() const { return root; }

  // Parameters. Setters of unknown hashes, or of another kind, do nothing; getters answer 0 or false.
  void SetFloat(int32_t hash, float value);
  void SetInteger(int32_t hash, int value);
  void SetBool(int32_t hash, bool value);
  void SetTrigger(int32_t hash);
  void ResetTrigger(int32_t hash);
  float GetFloat(int32_t hash) const;
  int GetInteger(int32_t hash) const;
  bool GetBool(int32_t hash) const;  ///< Also answers whether a trigger is set.
  bool HasParameter(int32_t hash) const { return FindParameter(hash) >= 0; }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  // States and layers. A bad layer index answers an empty info / false / 0.
  int LayerCount() const { return static_cast<int>(layers.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Jumps to a state now; false when the layer has no such state.
  bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
  /// Fades to a state over `seconds`.
  bool CrossFade(std::string_view stateName, float seconds, int layer = 0, float normalizedTime = 0);
  /// The controller's clips with their lengths.
  std::vector<AnimatorClipInfo> Clips() const;
  /// Length in seconds of the clip of that name, 0 when the controller has none.
  float GetClipLength(std::string_view clipName) const;

  /// Advances by `seconds` of its own clock and poses the objects; the animation system calls it each frame.
  void Advance(float seconds);

  /// Clip events, raised after the frame's pose is applied.
  Event<const AnimationEvent&> onAnimationEvent;

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static constexpr int kMaxFades = 4;  // playing states per layer during overlapping cross-fades
  static constexpr int kMaxPendingEvents = 16;
  struct ParameterValue {
    int32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float number = 0;  // floats and ints
    bool flag = false;
  };
  struct Playing {
    int state = 0;
    float normalizedTime = 0;
    float weight = 1;
    float startWeight = 1;  // at the start of the current fade
    bool entered = false;   // events at the start time fire once, on the first advance
  };
  struct LayerRuntime {
    float weight = 1;
    std::array<Playing, kMaxFades> playing{};
    int count = 0;  // playing[count - 1] is the current state
    float fadeElapsed = 0;
    float fadeDuration = 0;
  };
  struct Binding {
    Ref<Transform> target;
    Ref<Component> fadable;  // the object's ITweenAlphaTarget, for alpha tracks
    glm::vec3 restPosition{0}, restScale{1};
    glm::quat restRotation{1, 0, 0, 0};
    float restAlpha = 1;
    bool hasPosition = false, hasRotation = false, hasScale = false, hasAlpha = false;
    // Accumulators for one layer, and the blended pose.
    glm::vec3 position{0}, scale{0};
    glm::quat rotation{0, 0, 0, 0};
    float alpha = 0;
    float wPosition = 0, wRotation = 0, wScale = 0, wAlpha = 0;
    glm::vec3 posePosition{0}, poseScale{1};
    glm::quat poseRotation{1, 0, 0, 0};
    float poseAlpha = 1;
  };
  struct PendingEvent {
    const AnimationEventKey* key = nullptr;
    const AnimationClip* clip = nullptr;
    int layer = 0;
  };

  int FindParameter(int32_t hash) const;
  void BuildRuntime(bool keepParameters);
  void Bind();
  void RestoreRestPose();
  const AnimatorState& StateOf(int layer, int state) const;
  float StateLength(const AnimatorState& state) const;
  float StateRate(const AnimatorState& state) const;
  float BlendWeight(const AnimatorState& state, size_t motion) const;
  void EvaluateTransitions(int layer);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void StartState(int layer, int state, float duration, float normalizedTime);
  void AdvanceLayer(int layer, float seconds);
  void SampleLayer(int layer);
  void SampleClip(int clipIndex, float normalizedTime, float weight);
  void CollectEvents(int layer, const Playing& current, float previousTime);
  void ApplyPose();

  Ref<AnimatorController> controller;
  Ref<SceneObject> root;
  std::vector<ParameterValue> parameters;
  std::vector<LayerRuntime> layers;
  std::vector<Binding> bindings;
  std::vector<std::vector<int>> clipBindings;  // per controller clip, per track: binding index or -1
  std::array<PendingEvent, kMaxPendingEvents> pendingEvents{};
  int pendingEventCount = 0;
  bool registered = false;
};

template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<AnimatorUpdateMode, const char*> values[] = {
      {AnimatorUpdateMode::Normal, "normal"}, {AnimatorUpdateMode::UnscaledTime, "unscaledTime"}};
};

}  // namespace engine
