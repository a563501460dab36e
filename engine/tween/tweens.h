#pragma once
// Creating tweens. Every function returns a handle to a new tween that plays from the next tween update;
// configure it in the same call chain. Tweens on a transform or another object are bound to it: when the object
// dies they end silently, without their completion callback. The start value is read when the tween starts
// (after its delay), unless forced with From.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <vector>

#include "engine/tween/alpha_target.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace engine {

class Object;
class Transform;
struct Color;

enum class RotateMode : uint8_t {
  Fast,           ///< The shortest way to the end rotation.
  FastBeyond360,  ///< Euler angles move as given, so (0, 360, 0) is a full turn.
  WorldAxisAdd,   ///< The end is added to the start about the world axes.
  LocalAxisAdd,   ///< The end is added to the start about the object's own axes.
};

namespace tween {

/// A value moved through a getter and setter. T: float, glm::vec2, glm::vec3, glm::vec4, glm::quat.
template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration);
/// The same, bound to `target` (an anchored position, a field of view, any property of an engine object).
template <class T>
Tween To(const Object& target, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
         float duration);
/// A colour moved component-wise; `target` may be null for an unbound tween.
Tween ToColor(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              const Color& end, float duration);

// Transforms. Local forms work in the parent's space; snapping rounds to whole units.
Tween Move(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween LocalMove(Transform& transform, const glm::vec3& end, float duration, bool snapping = false);
Tween MoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween MoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween Scale(Transform& transform, const glm::vec3& end, float duration);
Tween Scale(Transform& transform, float end, float duration);
/// Rotation to Euler angles in degrees (world rotation); touches no position.
Tween Rotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& transform, const glm::vec3& eulerEnd, float duration, RotateMode mode = RotateMode::Fast);
Tween RotateQuaternion(Transform& transform, const glm::quat& end, float duration);
Tween LocalRotateQuaternion(Transform& transform, const glm::quat& end, float duration);
/// Moves along `waypoints` (the current position is the start); see PathType for Bezier groups.
Tween Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathType type = PathType::Linear,
           bool local = false, int resolution = TweenPath::kDefaultResolution);

/// Fades anything with an alpha; bound when the target is an engine object.
Tween Fade(ITweenAlphaTarget& target, float end, float duration);
Tween Fade(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
           float duration);
/// An anchored interface position through its getter and setter, bound to the rectangle's object.
Tween AnchorMove(const Object& target, std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                 const glm::vec2& end, float duration, bool snapping = false);

/// Calls `fn` after `seconds` of game time (or real time when `unscaled`).
Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);
Sequence NewSequence();
/// Kills every tween bound to `target` or its scene object; returns how many.
int Kill(const Object& target, bool complete = false);
int KillAll(bool complete = false);

}  // namespace tween
}  // namespace engine
