// The Animator's frame: transitions, time, cross-fade weights, sampling and blending of the clips, events.

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/euler.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/tween/alpha_target.h"

namespace engine {

namespace {
constexpr float kNegligibleWeight = 1e-5f;
// Looping states fold their time back after this many plays, so float time keeps its precision on long climbs.
constexpr float kWrapPlays = 1024;
// A fade this close to its end is complete (frame steps summed in float fall just short).
constexpr float kFadeEndSlack = 1e-4f;
// At most this many loops of one clip fire their events in a single frame.
constexpr int kMaxEventLoopsPerFrame = 2;
}  // namespace

// With a 1 s walk and a 0.6 s run at half weight each, the state lasts 0.8 s. AdvanceLayer divides
// by this, so a change of blend alters the pace without making the normalised time jump.
float Animator::StateLength(const AnimatorState& state) const {
  // Blend children play in step: the state lasts the weighted mean of their lengths.
  float length = 0;
  for (size_t i = 0; i < state.motions.size(); ++i)
    if (const AnimationClip* clip = state.motions[i].clip.Get()) length += BlendWeight(state, i) * clip->Length();
  return length;
}

// A speed of 2 with a parameter at 0.5 gives rate 1; a parameter at 0 holds the state still, and a
// negative product runs it backwards.
float Animator::StateRate(const AnimatorState& state) const {
  float rate = state.speed;
  if (state.speedParameterIndex >= 0) rate *= parameters[static_cast<size_t>(state.speedParameterIndex)].number;
  return rate;
}

// Weights of a state's motions add up to 1. With thresholds 0, 1 and 3 and a value of 1.5, the
// walk stops at upper = 2, f is 0.25, and the motions get 0, 0.75 and 0.25. Values outside the
// range give the end motion full weight. The thresholds must be sorted, which OnLoaded takes care
// of.
float Animator::BlendWeight(const AnimatorState& state, size_t motion) const {
  const auto& m = state.motions;
  if (m.size() == 1 || state.blendParameterIndex < 0) return motion == 0 ? 1.0f : 0.0f;
  float v = parameters[static_cast<size_t>(state.blendParameterIndex)].number;
  if (v <= m.front().threshold) return motion == 0 ? 1.0f : 0.0f;
  if (v >= m.back().threshold) return motion == m.size() - 1 ? 1.0f : 0.0f;
  // Piecewise linear between the two neighbouring thresholds.
  size_t upper = 1;
  while (upper < m.size() - 1 && v >= m[upper].threshold) ++upper;
  float span = m[upper].threshold - m[upper - 1].threshold;
  float f = span > 0 ? (v - m[upper - 1].threshold) / span : 1.0f;
  if (motion == upper) return f;
  if (motion == upper - 1) return 1 - f;
  return 0;
}

// All conditions must hold; an empty list holds, leaving the exit time as the only gate. Parameter
// indices come from the controller, so the runtime values must stand in the controller's order.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const ParameterValue& p = parameters[static_cast<size_t>(c.parameterIndex)];
    bool isFlag = p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger;
    bool on = isFlag ? p.flag : p.number != 0;
    bool holds = false;
    switch (c.mode) {
      case ConditionMode::If:
        holds = on;
        break;
      case ConditionMode::IfNot:
        holds = !on;
        break;
      case ConditionMode::Greater:
        holds = p.number > c.threshold;
        break;
      case ConditionMode::Less:
        holds = p.number < c.threshold;
        break;
      case ConditionMode::Equals:
        holds = p.number == c.threshold;
        break;
      case ConditionMode::NotEqual:
        holds = p.number != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Fires at most one transition per layer and call. After StartState, `current` may refer to a
// different or overwritten entry, so nothing may read it past that point.
void Animator::EvaluateTransitions(int layerIndex) {
  const AnimatorLayer& layer = controller->Layers()[static_cast<size_t>(layerIndex)];
  LayerRuntime& l = layers[static_cast<size_t>(layerIndex)];
  const Playing& current = l.playing[static_cast<size_t>(l.count - 1)];
  // "Any" sources first, then those of the current state; the current state's own transitions may interrupt
  // the fade into it, and the fade stack keeps that smooth.
  for (bool anyPass : {true, false}) {
    for (const AnimatorTransition& t : layer.transitions) {
      if (anyPass ? t.fromIndex != -1 : t.fromIndex != current.state) continue;
      // Only an "Any" transition marked canTransitionToSelf may restart the current state. Without
      // this test, an "Any" transition on a bool that stays on would restart its state each frame.
      if (t.toIndex == current.state && (t.fromIndex != -1 || !t.canTransitionToSelf)) continue;
      // Time counts whole plays, so with an exit time of 0.9 a looping state at 2.25 passes; the
      // test is not repeated per loop.
      if (t.exitTime >= 0 && current.normalizedTime < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are used up only when the transition fires, not when it is merely tested. Layers
      // run in order, so a trigger consumed by one layer is already clear for the layers after it
      // in the same frame.
      for (const AnimatorCondition& c : t.conditions)
        if (parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
          parameters[static_cast<size_t>(c.parameterIndex)].flag = false;
      StartState(layerIndex, t.toIndex, t.duration, t.offset);
      return;
    }
  }
}

// The newest state goes last in `playing`, and the older ones fade out from whatever weight they
// had. Interrupting a fade at 0.6 and 0.4 starts the new one from exactly those weights, so the
// pose does not jump.
void Animator::StartState(int layerIndex, int state, float duration, float normalizedTime) {
  LayerRuntime& l = layers[static_cast<size_t>(layerIndex)];
  if (duration <= 0 || l.count == 0) {
    l.playing[0] = Playing{state, normalizedTime, 1, 1, false};
    l.count = 1;
    l.fadeDuration = l.fadeElapsed = 0;
    return;
  }
  if (l.count == kMaxFades) {
    // Drop the faintest older state and share its weight out among the rest.
    int faintest = 0;
    // The last entry is left out of the search, so the state being faded into is never dropped.
    // Shifting the rest down keeps the order that marks the last entry as current.
    for (int i = 1; i < l.count - 1; ++i)
      if (l.playing[static_cast<size_t>(i)].weight < l.playing[static_cast<size_t>(faintest)].weight) faintest = i;
    for (int i = faintest; i < l.count - 1; ++i)
      l.playing[static_cast<size_t>(i)] = l.playing[static_cast<size_t>(i + 1)];
    --l.count;
  }
  float total = 0;
  for (int i = 0; i < l.count; ++i) total += l.playing[static_cast<size_t>(i)].weight;
  for (int i = 0; i < l.count; ++i) {
    Playing& p = l.playing[static_cast<size_t>(i)];
    // Start weights must add up to 1, since AdvanceLayer scales them by 1 - progress and gives
    // progress to the new state. After dropping 0.1 from 0.1, 0.2, 0.3 and 0.4, the rest become
    // about 0.22, 0.33 and 0.44.
    p.startWeight = p.weight = total > 0 ? p.weight / total : 1.0f / static_cast<float>(l.count);
  }
  l.playing[static_cast<size_t>(l.count++)] = Playing{state, normalizedTime, 0, 0, false};
  l.fadeElapsed = 0;
  l.fadeDuration = duration;
}

// Moves the time of every playing state, including those fading out, then updates the fade
// weights. EvaluateTransitions runs first, so a state started this frame already gets this frame's
// step.
void Animator::AdvanceLayer(int layerIndex, float seconds) {
  LayerRuntime& l = layers[static_cast<size_t>(layerIndex)];
  for (int i = 0; i < l.count; ++i) {
    Playing& p = l.playing[static_cast<size_t>(i)];
    const AnimatorState& s = StateOf(layerIndex, p.state);
    float length = StateLength(s);
    float previous = p.normalizedTime;
    if (length > 0) p.normalizedTime += seconds * StateRate(s) / length;
    // Only the current state raises events; states fading out stay silent. This has to come before
    // `entered` is set, or events at the start time would be lost, and before the wrap, or the
    // time would seem to run backwards.
    if (i == l.count - 1) CollectEvents(layerIndex, p, previous);
    p.entered = true;
    if (p.normalizedTime >= kWrapPlays && s.motions.front().clip && s.motions.front().clip->IsLooping())
      p.normalizedTime -= std::floor(p.normalizedTime);
  }
  if (l.fadeDuration <= 0) return;
  // The absolute value lets a fade finish even when a negative speed plays the clips backwards.
  l.fadeElapsed += std::abs(seconds);
  float progress = l.fadeElapsed >= l.fadeDuration - kFadeEndSlack ? 1.0f : l.fadeElapsed / l.fadeDuration;
  for (int i = 0; i < l.count - 1; ++i) {
    Playing& p = l.playing[static_cast<size_t>(i)];
    p.weight = p.startWeight * (1 - progress);
  }
  Playing& current = l.playing[static_cast<size_t>(l.count - 1)];
  current.weight = progress;
  if (progress >= 1) {
    // The finished state moves to the front with its time and `entered` flag, so its start events
    // do not fire again. A running fade has at least two entries, so `current` is not entry 0
    // here.
    l.playing[0] = current;
    l.playing[0].weight = l.playing[0].startWeight = 1;
    l.count = 1;
    l.fadeDuration = l.fadeElapsed = 0;
  }
}

void Animator::CollectEvents(int layerIndex, const Playing& current, float previousTime) {
  const AnimatorState& s = StateOf(layerIndex, current.state);
  // The heaviest child of a blend speaks for the state, so walk and run do not both step.
  size_t dominant = 0;
  for (size_t i = 1; i < s.motions.size(); ++i)
    if (BlendWeight(s, i) > BlendWeight(s, dominant)) dominant = i;
  const AnimationClip* clip = s.motions[dominant].clip.Get();
  if (!clip || clip->Events().empty() || clip->Length() <= 0) return;
  const float length = clip->Length();
  // Times are in seconds of the dominant clip, not of the blended state length: play 1.5 of a 0.6
  // s clip is 0.9 s.
  float from = previousTime * length, to = current.normalizedTime * length;
  if (to < from) return;  // no events when playing backwards
  const bool includeStart = !current.entered;
  int firstLoop = 0, lastLoop = 0;
  if (clip->IsLooping()) {
    firstLoop = static_cast<int>(std::floor(from / length));
    lastLoop = static_cast<int>(std::floor(to / length));
    // A large step from 0.5 to 5.2 plays visits loops 4 and 5 only, so a long frame does not
    // release a burst of old events.
    firstLoop = std::max(firstLoop, lastLoop - kMaxEventLoopsPerFrame + 1);
  } else {
    from = std::clamp(from, 0.0f, length);
    to = std::clamp(to, 0.0f, length);
  }
  for (int loop = firstLoop; loop <= lastLoop; ++loop)
    for (const AnimationEventKey& e : clip->Events()) {
      float at = static_cast<float>(loop) * length + e.time;
      // The range excludes its start and includes its end, so an event exactly on a frame boundary
      // fires once. On a state's first advance the start counts too, which lets an event at time 0
      // fire.
      bool crossed = (at > from || (includeStart && at >= from)) && at <= to;
      // Events beyond the fixed array's size are dropped for this frame.
      if (crossed && pendingEventCount < kMaxPendingEvents)
        pendingEvents[static_cast<size_t>(pendingEventCount++)] = PendingEvent{&e, clip, layerIndex};
    }
}

// Adds one clip's weighted values to the bindings; SampleLayer clears them beforehand and divides
// by the summed weights afterwards.
void Animator::SampleClip(int clipIndex, float normalizedTime, float weight) {
  const AnimationClip* clip = controller->Clips()[static_cast<size_t>(clipIndex)].Get();
  if (!clip) return;
  // The shared normalised time is scaled by this clip's own length, so at 0.5 a 1 s walk reads 0.5
  // s and a 0.6 s run reads 0.3 s, both at mid-stride.
  const float t = clip->LocalTime(normalizedTime * clip->Length());
  const std::vector<int>& map = clipBindings[static_cast<size_t>(clipIndex)];
  const auto& tracks = clip->Tracks();
  for (size_t k = 0; k < tracks.size(); ++k) {
    // A track without a bound object is skipped, so the rest of the clip still plays.
    if (map[k] < 0) continue;
    const AnimationTrack& track = tracks[k];
    Binding& b = bindings[static_cast<size_t>(map[k])];
    if (!track.position.Empty()) {
      b.position += weight * track.position.Evaluate(t, track.interpolation);
      b.wPosition += weight;
    }
    if (!track.rotation.Empty()) {
      glm::quat q = EulerToQuat(track.rotation.Evaluate(t, track.interpolation));
      glm::quat reference = b.wRotation > 0 ? b.rotation : b.restRotation;
      // q and -q are the same rotation, but summed with opposite signs they would cancel out. Each
      // sample is turned to the side of the running sum, or of the rest rotation for the first
      // one.
      if (glm::dot(reference, q) < 0) q = -q;
      b.rotation += weight * q;
      b.wRotation += weight;
    }
    if (!track.scale.Empty()) {
      b.scale += weight * track.scale.Evaluate(t, track.interpolation);
      b.wScale += weight;
    }
    if (!track.alpha.Empty()) {
      b.alpha += weight * track.alpha.Evaluate(t, track.interpolation).x;
      b.wAlpha += weight;
    }
  }
}

// Layers must be sampled in ascending order, because each one mixes into the pose fields left by
// those below. Only the accumulators are cleared here, not the pose.
void Animator::SampleLayer(int layerIndex) {
  for (Binding& b : bindings) {
    b.position = b.scale = glm::vec3(0);
    b.rotation = glm::quat(0, 0, 0, 0);
    b.alpha = b.wPosition = b.wRotation = b.wScale = b.wAlpha = 0;
  }
  const LayerRuntime& l = layers[static_cast<size_t>(layerIndex)];
  for (int i = 0; i < l.count; ++i) {
    const Playing& p = l.playing[static_cast<size_t>(i)];
    if (p.weight <= kNegligibleWeight) continue;
    const AnimatorState& s = StateOf(layerIndex, p.state);
    for (size_t m = 0; m < s.motions.size(); ++m) {
      float w = p.weight * BlendWeight(s, m);
      if (w > kNegligibleWeight) SampleClip(s.motions[m].clipIndex, p.normalizedTime, w);
    }
  }
  // Override the pose below by the layer's weight; where the layer's clips cover a channel only partly, the
  // rest of it keeps the pose below (the rest pose for the first layer).
  const float layerWeight = layerIndex == 0 ? 1.0f : l.weight;
  // Dividing by the summed weight gives the mean of the clips that have the channel, and the
  // weight then sets how far it applies. If only a state at weight 0.3 moves an object, a
  // full-weight layer takes it 30% of the way from the pose below. Rotation is normalised instead
  // of divided.
  for (Binding& b : bindings) {
    if (b.wPosition > 0)
      b.posePosition = glm::mix(b.posePosition, b.position / b.wPosition, layerWeight * std::min(b.wPosition, 1.0f));
    if (b.wRotation > 0)
      b.poseRotation =
          glm::slerp(b.poseRotation, glm::normalize(b.rotation), layerWeight * std::min(b.wRotation, 1.0f));
    if (b.wScale > 0) b.poseScale = glm::mix(b.poseScale, b.scale / b.wScale, layerWeight * std::min(b.wScale, 1.0f));
    if (b.wAlpha > 0) b.poseAlpha = glm::mix(b.poseAlpha, b.alpha / b.wAlpha, layerWeight * std::min(b.wAlpha, 1.0f));
  }
}

void Animator::ApplyPose() {
  for (Binding& b : bindings) {
    Transform* t = b.target.Get();
    if (!t) continue;
    // Unchanged values are not written, so a resting limb does not dirty its renderer.
    if (b.hasPosition && b.posePosition != t->LocalPosition()) t->SetLocalPosition(b.posePosition);
    // Channels without their flag are never written, leaving them to other code.
    if (b.hasRotation && b.poseRotation != t->LocalRotation()) t->SetLocalRotation(b.poseRotation);
    if (b.hasScale && b.poseScale != t->LocalScale()) t->SetLocalScale(b.poseScale);
    if (b.hasAlpha)
      if (auto* fade = dynamic_cast<ITweenAlphaTarget*>(b.fadable.Get())) fade->SetTweenAlpha(b.poseAlpha);
  }
}

void Animator::Advance(float seconds) {
  if (!controller || layers.empty() || speed == 0) return;        // speed 0: pose and time stand still
  // SampleClip indexes clipBindings by clip, so the two lists have to match in size.
  if (clipBindings.size() != controller->Clips().size()) return;  // not bound (no owner yet)
  // A negative speed gives a negative step, which runs states backwards and suppresses their
  // events.
  const float dt = seconds * speed;
  pendingEventCount = 0;
  for (int l = 0; l < LayerCount(); ++l) {
    EvaluateTransitions(l);
    AdvanceLayer(l, dt);
  }
  // Each frame starts again from the rest pose, so the result depends on the current times and
  // weights and not on last frame's pose.
  for (Binding& b : bindings) {
    b.posePosition = b.restPosition;
    b.poseRotation = b.restRotation;
    b.poseScale = b.restScale;
    b.poseAlpha = b.restAlpha;
  }
  for (int l = 0; l < LayerCount(); ++l) SampleLayer(l);
  ApplyPose();
  // Listeners may change this animator (a new controller, a state): raise from a copy.
  const int count = pendingEventCount;
  std::array<PendingEvent, kMaxPendingEvents> fired = pendingEvents;
  pendingEventCount = 0;
  for (int i = 0; i < count; ++i) {
    const PendingEvent& e = fired[static_cast<size_t>(i)];
    AnimationEvent event{e.key->function, e.key->text, e.key->number, e.clip, e.layer};
    onAnimationEvent.Raise(event);
  }
}

}  // namespace engine
