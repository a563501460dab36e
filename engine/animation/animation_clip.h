#pragma once
// A keyframed clip for rigid limbs, authored in content/animations/NAME.yaml:
//
//   length: 0.8                 # seconds; 0 takes the last key's time
//   loop: true
//   tracks:
//     - path: Hips/ArmL         # child object below the animator's root
//       rotation: [[0, -40, 0, 0], [0.4, 40, 0, 0], [0.8, -40, 0, 0]]   # [time, x, y, z] Euler degrees
//       position: [[0, 0, 0.9, 0], [0.2, 0, 0.95, 0]]                      # [time, x, y, z] local units
//       scale: [[0, 1, 1, 1]]
//       alpha: [[0, 1], [0.3, 0]]   # [time, opacity] of a fadable component on that object
//       interpolation: smooth       # smooth (default), linear or step
//   events:
//     - {time: 0.2, function: Footstep, text: left}
//
// Channels not keyed leave the object at its rest pose. Smooth curves pass through every key with
// Catmull-Rom tangents; a looping clip wraps them around its end so the seam does not show.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/content/asset.h"

namespace engine {

struct ClipKey {
  float time = 0;
  glm::vec3 value{0};
  glm::vec3 tangent{0};  ///< Per second; computed at load.
};

enum class Interpolation { Smooth, Linear, Step };

/// One keyed channel: sorted keys and how to read between them.
struct ClipCurve {
  std::vector<ClipKey> keys;
  bool Empty() const { return keys.empty(); }
  /// The value at `time` (seconds, already wrapped or clamped to the clip).
  glm::vec3 Evaluate(float time, Interpolation mode) const;
  /// Computes the tangents once the clip's length is known; a looping curve wraps around `length`.
  void Prepare(float length, bool loop, Interpolation mode);
};

struct AnimationTrack {
  static void Describe(Fields<AnimationTrack>& fields);
  std::string path;
  ClipCurve position;
  ClipCurve rotation;  ///< Euler degrees, applied z, x, y like authored rotations.
  ClipCurve scale;
  ClipCurve alpha;  ///< value.x only.
  Interpolation interpolation = Interpolation::Smooth;
};

/// Raised when playback crosses its time; `text` and `number` are free for the receiver.
struct AnimationEventKey {
  static void Describe(Fields<AnimationEventKey>& fields);
  float time = 0;
  std::string function;
  std::string text;
  float number = 0;
};

class AnimationClip : public Asset {
 public:
  static void Describe(Fields<AnimationClip>& fields);
  static Ref<AnimationClip> Load(std::string_view path) { return Resources::Load<AnimationClip>(path); }

  float Length() const { return length; }
  bool IsLooping() const { return loop; }
  const std::vector<AnimationTrack>& Tracks() const { return tracks; }
  /// Sorted by time.
  const std::vector<AnimationEventKey>& Events() const { return events; }
  /// Clip-local time for a playback time: wrapped when looping, else clamped to [0, length].
  float LocalTime(float playbackSeconds) const;

 protected:
  void OnLoaded() override;

 private:
  SourceLocation Where() const;  // the asset's file, for errors found after its fields are read
  float length = 0;
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEventKey> events;
};

/// Keys read from [time, x, y, z] or [time, v] (a scalar, in x); times must ascend.
template <>
struct FieldCodec<ClipCurve> {
  static void Read(ClipCurve& v, const Data& d, ReadContext& c);
  static Data Write(const ClipCurve& v, WriteContext& c);
};

template <>
struct EnumNames<Interpolation> {
  static constexpr std::pair<Interpolation, const char*> values[] = {
      {Interpolation::Smooth, "smooth"}, {Interpolation::Linear, "linear"}, {Interpolation::Step, "step"}};
};

}  // namespace engine
