/*
 * Reads keyed animation clips from content data, checks and completes them at load, and works out
 * the value of a curve at a given time. The codec turns lists of keys into curves; OnLoaded then
 * settles the clip's length and has each curve prepare its tangents and loop padding. Evaluate
 * relies on that preparation and on times already mapped into the clip by LocalTime.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/content_loader.h"

namespace engine {

VANTER_RECORD(engine::AnimationTrack, "Engine.AnimationTrack");
VANTER_RECORD(engine::AnimationEventKey, "Engine.AnimationEventKey");
VANTER_TYPE(engine::AnimationClip, "Engine.AnimationClip", engine::Asset);

void AnimationTrack::Describe(Fields<AnimationTrack>& fields) {
  fields.Add("path", &AnimationTrack::path)
      .Add("position", &AnimationTrack::position)
      .Add("rotation", &AnimationTrack::rotation)
      .Add("scale", &AnimationTrack::scale)
      .Add("alpha", &AnimationTrack::alpha)
      .Add("interpolation", &AnimationTrack::interpolation);
}

void AnimationEventKey::Describe(Fields<AnimationEventKey>& fields) {
  fields.Add("time", &AnimationEventKey::time)
      .Add("function", &AnimationEventKey::function)
      .Add("text", &AnimationEventKey::text)
      .Add("number", &AnimationEventKey::number);
}

void AnimationClip::Describe(Fields<AnimationClip>& fields) {
  fields.Add("length", &AnimationClip::length)
      .Add("loop", &AnimationClip::loop)
      .Add("tracks", &AnimationClip::tracks)
      .Add("events", &AnimationClip::events);
}

void FieldCodec<ClipCurve>::Read(ClipCurve& v, const Data& d, ReadContext&) {
  v.keys.clear();
  if (d.IsNull()) return;
  if (!d.IsList()) d.Fail("", "expected a list of keys [time, x, y, z] or [time, value]");
  for (const Data& item : d.Items()) {
    size_t n = item.IsList() ? item.Items().size() : 0;
    if (n != 2 && n != 4) item.Fail("", "a key is [time, x, y, z] or [time, value]");
    ClipKey k;
    k.time = static_cast<float>(item.Items()[0].AsDouble());
    // A scalar key such as [0.3, 0] fills x only; y and z stay 0.
    for (size_t i = 1; i < n; ++i) k.value[static_cast<int>(i - 1)] = static_cast<float>(item.Items()[i].AsDouble());
    // Equal times are refused as well, which keeps the span that Evaluate divides by above zero.
    if (!v.keys.empty() && k.time <= v.keys.back().time) item.Fail("", "key times must ascend");
    if (k.time < 0) item.Fail("", "key times start at 0");
    v.keys.push_back(k);
  }
}

// Scalar curves come out as four-element keys too, a form Read also accepts.
Data FieldCodec<ClipCurve>::Write(const ClipCurve& v, WriteContext&) {
  Data out = Data::List();
  for (const ClipKey& k : v.keys) {
    Data key = Data::List();
    key.Push(k.time);
    for (int i = 0; i < 3; ++i) key.Push(k.value[i]);
    out.Push(std::move(key));
  }
  return out;
}

glm::vec3 ClipCurve::Evaluate(float t, Interpolation mode) const {
  if (keys.empty()) return glm::vec3(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two clamps above leave t strictly before the last key and after the first, so both next
  // and next - 1 exist.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const ClipKey& k) { return x < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  if (mode == Interpolation::Step) return a.value;
  float span = b.time - a.time;
  float u = (t - a.time) / span;
  if (mode == Interpolation::Linear) return glm::mix(a.value, b.value, u);
  // Cubic Hermite between the two keys.
  float u2 = u * u, u3 = u2 * u;
  // Tangents are per second, so span scales them to the 0 to 1 range of u. With zero tangents and
  // values 0 and 10, u = 0.5 weighs both keys by 0.5 and gives 5.
  return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.tangent + (-2 * u3 + 3 * u2) * b.value +
         (u3 - u2) * span * b.tangent;
}

void ClipCurve::Prepare(float length, bool loop, Interpolation mode) {
  if (keys.empty()) return;
  if (!loop) {
    // Interior keys get Catmull-Rom tangents; the ends ease in and out.
    for (size_t i = 1; i + 1 < keys.size(); ++i)
      keys[i].tangent = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
    return;
  }
  // A loop is periodic: drop a closing key that repeats the first, then pad one key on each side so every time
  // in [0, length) lies between two keys and the seam is as smooth as the rest.
  constexpr float kSeamEpsilon = 1e-4f;
  // With length 0.8 and keys at 0, 0.4 and 0.8, the last key goes and the padding below adds keys
  // at -0.4 and 0.8. If it stayed, its copy shifted back by 0.8 would land on the first key's
  // time.
  if (keys.size() > 1 && keys.back().time >= keys.front().time + length - kSeamEpsilon) keys.pop_back();
  const size_t m = keys.size();
  if (m > 1 && mode == Interpolation::Smooth) {
    std::vector<glm::vec3> tangents(m);
    for (size_t i = 0; i < m; ++i) {
      // Neighbours beyond either end are borrowed from the opposite end, moved by one length.
      ClipKey prev = i > 0 ? keys[i - 1] : ClipKey{keys[m - 1].time - length, keys[m - 1].value};
      ClipKey next = i + 1 < m ? keys[i + 1] : ClipKey{keys[0].time + length, keys[0].value};
      tangents[i] = (next.value - prev.value) / (next.time - prev.time);
    }
    for (size_t i = 0; i < m; ++i) keys[i].tangent = tangents[i];
  }
  // The copies carry the tangents just computed, so the slope matches across the seam. Both are
  // taken before the insert, which shifts keys[0].
  ClipKey before = keys[m - 1];
  before.time -= length;
  ClipKey after = keys[0];
  after.time += length;
  keys.insert(keys.begin(), before);
  keys.push_back(after);
}

float AnimationClip::LocalTime(float t) const {
  if (length <= 0) return 0;
  if (!loop) return std::clamp(t, 0.0f, length);
  // fmod keeps the sign of its input: with length 0.8, t = -0.2 stays -0.2 and is then wrapped to
  // 0.6.
  float wrapped = std::fmod(t, length);
  return wrapped < 0 ? wrapped + length : wrapped;
}

SourceLocation AnimationClip::Where() const {
  return SourceLocation{std::make_shared<const std::string>(ContentLoader::ResolvePath(ResourcePath() + ".yaml")), 0};
}

// The length has to be final before any curve is prepared, because looping curves are shifted by
// it.
void AnimationClip::OnLoaded() {
  if (length <= 0) {
    for (const AnimationTrack& track : tracks)
      for (const ClipCurve* c : {&track.position, &track.rotation, &track.scale, &track.alpha})
        if (!c->Empty()) length = std::max(length, c->keys.back().time);
  }
  if (length <= 0) throw ContentError(Where(), "length", "a clip needs a length or keys after time 0");
  for (AnimationTrack& track : tracks) {
    if (track.path.empty()) throw ContentError(Where(), "path", "every track names the object it moves");
    for (ClipCurve* c : {&track.position, &track.rotation, &track.scale, &track.alpha}) {
      // Tested before Prepare, since the closing pad key may lie past the length: a first key at
      // 0.1 is copied to length + 0.1. The small slack absorbs float rounding.
      if (!c->Empty() && c->keys.back().time > length + 1e-4f)
        throw ContentError(Where(), "tracks", "track \"" + track.path + "\" has keys after the clip's length");
      c->Prepare(length, loop, track.interpolation);
    }
  }
  // The sort is not stable, so events that share a time may end up in either order.
  std::sort(events.begin(), events.end(),
            [](const AnimationEventKey& a, const AnimationEventKey& b) { return a.time < b.time; });
  for (const AnimationEventKey& e : events)
    if (e.time < 0 || e.time > length)
      throw ContentError(Where(), "events", "event \"" + e.function + "\" lies outside the clip");
}

}  // namespace engine
