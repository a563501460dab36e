/*
 * Builds the ready-made tweens. Most wrap a getter and a setter in a ValueTween, while Euler
 * rotations and paths have TweenValue classes of their own; either way TweenSystem owns the value.
 * The transform tweens keep raw pointers to what they animate, so binding them with SetTarget
 * matters: the phase update kills a top-level tween whose target is dead before advancing it.
 * Start values are read when a tween first starts, not here, so a delayed tween picks up the value
 * its property has by then.
 */
#include "engine/tween/tweens.h"

#include "engine/content/field_codec.h"
#include "engine/math/euler.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tween_value.h"

namespace engine::tween {

namespace {

template <class T>
Tween Make(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
           float duration) {
  Tween t = TweenSystem::Instance().Create(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end),
                                           duration);
  if (target) t.SetTarget(*target);
  return t;
}

Tween Position(Transform& tr, const glm::vec3& end, float duration, bool local, bool snapping) {
  Transform* p = &tr;
  std::function<glm::vec3()> get = local ? std::function<glm::vec3()>([p] { return p->LocalPosition(); })
                                         : std::function<glm::vec3()>([p] { return p->Position(); });
  std::function<void(const glm::vec3&)> set =
      local ? std::function<void(const glm::vec3&)>([p](const glm::vec3& v) { p->SetLocalPosition(v); })
            : std::function<void(const glm::vec3&)>([p](const glm::vec3& v) { p->SetPosition(v); });
  return Make<glm::vec3>(&tr, std::move(get), std::move(set), end, duration).SetSnapping(snapping);
}

// The setter reads the whole position back and replaces one component, so MoveX and MoveY can run
// on the same transform at once. Writing a stored vector instead would undo the other axis on
// every update.
Tween Axis(Transform& tr, int axis, float end, float duration, bool local, bool snapping) {
  Transform* p = &tr;
  auto get = [p, axis, local] { return (local ? p->LocalPosition() : p->Position())[axis]; };
  auto set = [p, axis, local](const float& v) {
    glm::vec3 position = local ? p->LocalPosition() : p->Position();
    position[axis] = v;
    if (local)
      p->SetLocalPosition(position);
    else
      p->SetPosition(position);
  };
  return Make<float>(&tr, get, set, end, duration).SetSnapping(snapping);
}

/// Rotation with the four modes; Euler angles in degrees.
class RotationValue final : public TweenValue {
 public:
  RotationValue(Transform& t, bool local, RotateMode mode, const glm::vec3& end)
      : transform(&t), local(local), mode(mode), endEuler(end) {}

  // Prepares both forms of each end: Fast blends the quaternions, FastBeyond360 the angles. The
  // two add modes use only `startQ` and `endEuler`, so `relative` changes nothing for them.
  void Startup() override {
    if (!fromForced) {
      startQ = Read();
      startE = QuatToEuler(startQ);
    }
    endE = relative ? startE + endEuler : endEuler;
    endQ = relative ? startQ * EulerToQuat(endEuler) : EulerToQuat(endEuler);
  }
  void Apply(float t, int loop) override {
    const float k = t + static_cast<float>(loop);
    switch (mode) {
      case RotateMode::Fast:
        // Takes the shorter way and leaves out `loop`, so an end of 720 degrees is the same
        // rotation as 0 and incremental loops do not add up.
        Write(glm::slerp(startQ, endQ, t));
        break;
      case RotateMode::FastBeyond360:
        // Angles are blended before conversion, so whole turns count: y from 0 to 720 is at 360
        // when k is 0.5.
        Write(EulerToQuat(startE + (endE - startE) * k));
        break;
      case RotateMode::WorldAxisAdd:
        // Left multiplication turns about the outer axes: the world's, or the parent's when
        // `local`. With 90 degrees, t 0.5 and loop 2, k is 2.5 and the turn 225 degrees.
        Write(EulerToQuat(endEuler * k) * startQ);
        break;
      case RotateMode::LocalAxisAdd:
        // Right multiplication turns about the start rotation's own axes.
        Write(startQ * EulerToQuat(endEuler * k));
        break;
    }
  }
  // Takes Euler degrees or a quaternion and fills in the other form. Given angles are kept as they
  // are, so a start of 720 stays 720 for FastBeyond360. Other types are refused with nothing
  // changed.
  bool SetFrom(const void* value, const std::type_info& type) override {
    if (type == typeid(glm::vec3)) {
      startE = *static_cast<const glm::vec3*>(value);
      startQ = EulerToQuat(startE);
    } else if (type == typeid(glm::quat)) {
      startQ = *static_cast<const glm::quat*>(value);
      startE = QuatToEuler(startQ);
    } else {
      return false;
    }
    fromForced = true;
    Write(startQ);
    return true;
  }

 private:
  glm::quat Read() const { return local ? transform->LocalRotation() : transform->Rotation(); }
  void Write(const glm::quat& q) {
    if (local)
      transform->SetLocalRotation(q);
    else
      transform->SetRotation(q);
  }
  Transform* transform;
  bool local;
  RotateMode mode;
  glm::vec3 endEuler;
  glm::quat startQ{1, 0, 0, 0}, endQ{1, 0, 0, 0};
  glm::vec3 startE{0}, endE{0};
};

// Moves a transform along a path through waypoints. The path is built in Startup, because its
// first point is the start position, read or forced by then; Apply relies on it.
class PathValue final : public TweenValue {
 public:
  PathValue(Transform& t, std::vector<glm::vec3> points, PathType type, bool local, int resolution)
      : transform(&t), waypoints(std::move(points)), type(type), local(local), resolution(resolution) {}

  void Startup() override {
    if (!fromForced) start = local ? transform->LocalPosition() : transform->Position();
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(start);
    // Relative waypoints are each measured from the start, not from the one before: start x 1 with
    // 2 and 4 gives 3 and 5.
    for (const glm::vec3& w : waypoints) points.push_back(relative ? start + w : w);
    path.Build(type, points, resolution);
  }
  void Apply(float t, int loop) override {
    glm::vec3 p = path.At(t);
    // Each finished loop shifts the path by its whole span: from x 0 to 10, loop 2 adds 20. The
    // empty check guards back().
    if (loop > 0 && !path.Samples().empty()) p += (path.Samples().back() - start) * static_cast<float>(loop);
    if (snapping) p = glm::round(p);
    if (local)
      transform->SetLocalPosition(p);
    else
      transform->SetPosition(p);
  }
  bool SetFrom(const void* value, const std::type_info& type) override {
    if (type != typeid(glm::vec3)) return false;
    start = *static_cast<const glm::vec3*>(value);
    fromForced = true;
    if (local)
      transform->SetLocalPosition(start);
    else
      transform->SetPosition(start);
    return true;
  }

 private:
  Transform* transform;
  std::vector<glm::vec3> waypoints;
  PathType type;
  bool local;
  int resolution;
  glm::vec3 start{0};
  TweenPath path;
};

}  // namespace

template <class T>
Tween To(std::function<T()> getter, std::function<void(const T&)> setter, const T& end, float duration) {
  // No target is bound, so the caller has to kill the tween before anything the getter or setter
  // refers to goes away.
  return Make<T>(nullptr, std::move(getter), std::move(setter), end, duration);
}

template <class T>
Tween To(const Object& target, std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
         float duration) {
  return Make<T>(&target, std::move(getter), std::move(setter), end, duration);
}

#define VANTER_TWEEN_TO(T)                                                                  \
  template Tween To<T>(std::function<T()>, std::function<void(const T&)>, const T&, float); \
  template Tween To<T>(const Object&, std::function<T()>, std::function<void(const T&)>, const T&, float);
// The template bodies live here, so other files can link only against the types listed; a new one
// needs its line here as well as a ValueTween instantiation.
VANTER_TWEEN_TO(float)
VANTER_TWEEN_TO(glm::vec2)
VANTER_TWEEN_TO(glm::vec3)
VANTER_TWEEN_TO(glm::vec4)
VANTER_TWEEN_TO(glm::quat)
#undef VANTER_TWEEN_TO

Tween ToColor(const Object* target, std::function<Color()> getter, std::function<void(const Color&)> setter,
              const Color& end, float duration) {
  // Runs as a vec4 tween, so components blend linearly and one by one. A null `target` leaves the
  // tween unbound.
  return Make<glm::vec4>(
      target, [get = std::move(getter)] { return get().Vec(); },
      [set = std::move(setter)](const glm::vec4& v) { set(Color::FromVec(v)); }, end.Vec(), duration);
}

Tween Move(Transform& t, const glm::vec3& end, float d, bool snapping) {
  return Position(t, end, d, false, snapping);
}
Tween LocalMove(Transform& t, const glm::vec3& end, float d, bool snapping) {
  return Position(t, end, d, true, snapping);
}
Tween MoveX(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 0, end, d, false, snapping);
}
Tween MoveY(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 1, end, d, false, snapping);
}
Tween MoveZ(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 2, end, d, false, snapping);
}
Tween LocalMoveX(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 0, end, d, true, snapping);
}
Tween LocalMoveY(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 1, end, d, true, snapping);
}
Tween LocalMoveZ(Transform& t, float end, float d, bool snapping) {
  return Axis(t, 2, end, d, true, snapping);
}

Tween Scale(Transform& t, const glm::vec3& end, float d) {
  Transform* p = &t;
  return Make<glm::vec3>(&t, [p] { return p->LocalScale(); }, [p](const glm::vec3& v) { p->SetLocalScale(v); }, end, d);
}
Tween Scale(Transform& t, float end, float d) {
  return Scale(t, glm::vec3(end), d);
}

Tween Rotate(Transform& t, const glm::vec3& eulerEnd, float d, RotateMode mode) {
  return TweenSystem::Instance().Create(std::make_unique<RotationValue>(t, false, mode, eulerEnd), d).SetTarget(t);
}
Tween LocalRotate(Transform& t, const glm::vec3& eulerEnd, float d, RotateMode mode) {
  return TweenSystem::Instance().Create(std::make_unique<RotationValue>(t, true, mode, eulerEnd), d).SetTarget(t);
}
// Goes through ValueTween, unlike Rotate: a relative end is applied about world axes, and SetFrom
// accepts a quaternion but not Euler angles.
Tween RotateQuaternion(Transform& t, const glm::quat& end, float d) {
  Transform* p = &t;
  return Make<glm::quat>(&t, [p] { return p->Rotation(); }, [p](const glm::quat& q) { p->SetRotation(q); }, end, d);
}
Tween LocalRotateQuaternion(Transform& t, const glm::quat& end, float d) {
  Transform* p = &t;
  return Make<glm::quat>(
      &t, [p] { return p->LocalRotation(); }, [p](const glm::quat& q) { p->SetLocalRotation(q); }, end, d);
}

Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float d, PathType type, bool local, int resolution) {
  return TweenSystem::Instance()
      .Create(std::make_unique<PathValue>(t, std::move(waypoints), type, local, resolution), d)
      .SetTarget(t);
}

Tween Fade(ITweenAlphaTarget& target, float end, float d) {
  ITweenAlphaTarget* p = &target;
  // The cast gives null when the target is not an Object; the tween is then unbound, and the
  // target must outlive it.
  return Make<float>(
      dynamic_cast<const Object*>(&target), [p] { return p->TweenAlpha(); },
      [p](const float& a) { p->SetTweenAlpha(a); }, end, d);
}

Tween Fade(const Object& target, std::function<float()> getter, std::function<void(float)> setter, float end, float d) {
  return Make<float>(&target, std::move(getter), [set = std::move(setter)](const float& a) { set(a); }, end, d);
}

Tween AnchorMove(const Object& target, std::function<glm::vec2()> getter, std::function<void(const glm::vec2&)> setter,
                 const glm::vec2& end, float d, bool snapping) {
  return Make<glm::vec2>(&target, std::move(getter), std::move(setter), end, d).SetSnapping(snapping);
}

Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  return TweenSystem::Instance().DelayedCall(seconds, std::move(fn), unscaled);
}

Sequence NewSequence() {
  return TweenSystem::Instance().CreateSequence();
}

// Uses Find, so a kill before the first tween or without a running engine returns 0 and adds no
// module.
int Kill(const Object& target, bool complete) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillTarget(target, complete) : 0;
}

int KillAll(bool complete) {
  TweenSystem* system = TweenSystem::Find();
  return system ? system->KillAll(complete) : 0;
}

}  // namespace engine::tween
