/*
 * Holds an object's local placement and derives its world placement on demand. Setters store a
 * local value and mark the subtree dirty; LocalToWorld rebuilds a dirty matrix through the parents
 * and caches it. World setters convert into the parent's space and then go through the local ones,
 * so each change also draws a new version number from the shared clock. Rotations are kept as
 * quaternions, with Euler degrees used for reading, writing and editing.
 */
#include "engine/scene/transform.h"

#include <atomic>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/content/field_codec.h"
#include "engine/core/static_state.h"
#include "engine/math/euler.h"
#include "engine/math/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

VANTER_TYPE(engine::Transform, "Engine.Transform", engine::Component);

void Transform::Describe(Fields<Transform>& fields) {
  fields.Add("position", &Transform::localPosition)
      .Add("rotation", &Transform::localRotation)
      .Add("scale", &Transform::localScale);
}

namespace {
float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -1e-9 rounds to exactly 360 when 360 is added; this brings it
  // back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  // Applied z, then x, then y (yaw last), so yaw 90 turns +z into +x and positive pitch looks down.
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(q);
  // m = Ry * Rx * Rz; m[2] is the forward column.
  float sx = -m[2][1];
  // Rounding can push the sine slightly past 1, where asin would return NaN.
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // The limit is a pitch of about 89.2 degrees. Beyond it yaw and roll turn about nearly the same
  // axis and cannot be told apart, so the whole turn goes to yaw and roll is 0.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // asin gives a pitch from -90 to 90, so after wrapping, a pitch of -30 reads as 330.
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void FieldCodec<glm::quat>::Read(glm::quat& v, const Data& d, ReadContext& c) {
  if (d.IsList() && d.Items().size() == 4) {
    glm::vec4 q;
    FieldCodec<glm::vec4>::Read(q, d, c);
    // The list holds x, y, z, w, while the glm constructor takes w first. Normalizing keeps
    // hand-written or rounded numbers a pure rotation.
    v = glm::normalize(glm::quat(q.w, q.x, q.y, q.z));
    return;
  }
  glm::vec3 e;
  FieldCodec<glm::vec3>::Read(e, d, c);
  v = EulerToQuat(e);
}
// Writes three Euler angles in degrees, also for a value that was read from four numbers.
Data FieldCodec<glm::quat>::Write(const glm::quat& v, WriteContext& c) {
  return FieldCodec<glm::vec3>::Write(QuatToEuler(v), c);
}

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPosition = value;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& value) {
  localRotation = value;
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& value) {
  localScale = value;
  MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const {
  return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  SetLocalRotation(EulerToQuat(degrees));
}

void Transform::MarkDirty() {
  // A dirty transform has only dirty descendants (a world matrix is computed through every ancestor's), and
  // nobody has read their versions since: a character moved several times a frame walks its subtree once.
  if (dirty) {
    // This transform still gets a new version; only the walk over its descendants is skipped.
    version = NextVersion();
    return;
  }
  dirty = true;
  version = NextVersion();
  if (!HasOwner()) return;
  for (SceneObject* child : Owner().Children()) child->GetTransform().MarkDirty();
}

uint64_t Transform::Version() const {
  return version;
}

namespace {
// The clock lives in a function so that it exists before the first transform asks for a version,
// whatever the order of static initialization. The reset hook is registered once, on first use.
std::atomic<uint64_t>& Clock() {
  static std::atomic<uint64_t> clock{0};
  static bool registered = [] {
    StaticState::OnReset([] { clock = 0; });
    return true;
  }();
  (void)registered;
  return clock;
}
}  // namespace

uint64_t Transform::VersionClock() {
  return Clock().load(std::memory_order_relaxed);
}

uint64_t Transform::NextVersion() {
  // fetch_add returns the old value, so adding 1 makes the first version 1. Relaxed order is
  // enough for unique numbers; it does not publish other data between threads.
  return Clock().fetch_add(1, std::memory_order_relaxed) + 1;
}

const glm::mat4& Transform::LocalToWorld() const {
  if (dirty) {
    // Scale applies first, then rotation, then translation.
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1), localScale);
    SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
    // The parent's matrix is brought up to date first, so a clean transform never has a dirty
    // ancestor, which MarkDirty relies on.
    world = parent ? parent->GetTransform().LocalToWorld() * local : local;
    dirty = false;
  }
  return world;
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorld()[3]);
}

// Multiplies the local rotations up the chain instead of taking them from the matrix, where scale
// would distort them. The result is not cached, so the cost grows with depth.
glm::quat Transform::Rotation() const {
  SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
  return parent ? parent->GetTransform().Rotation() * localRotation : localRotation;
}

// A per-axis product that ignores rotation. Under a parent scaled (2, 1, 1), a unit child yawed by
// 90 degrees reports (2, 1, 1), although it is its z axis that is stretched.
glm::vec3 Transform::LossyScale() const {
  SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
  return parent ? parent->GetTransform().LossyScale() * localScale : localScale;
}

void Transform::SetPosition(const glm::vec3& value) {
  SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
  SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const glm::quat& value) {
  SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
  // World rotation is parent * local, so the parent's inverse has to stand on the left.
  SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * value : value);
}

glm::vec3 Transform::EulerAngles() const {
  return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void Transform::SetForward(const glm::vec3& direction) {
  SetRotation(LookRotation(direction, {0, 1, 0}));
}
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  SetRotation(LookRotation(target - Position(), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}
// Needs an invertible matrix: a scale of 0 on an axis, here or on an ancestor, leaves no inverse.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1));
}

}  // namespace engine
