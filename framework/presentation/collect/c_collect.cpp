/*
 * Shows an amount as a group of items that appear around a point and fly to a receiver. A spawn
 * request looks up the most recently enabled receiver of the configuration, creates an effect
 * object beside it and spawns the items one after another as its children. Each item builds its
 * own tween sequence from the configuration's steps, reports its arrival to the receiver and
 * destroys itself. Once spawning is over, the effect watches its children and ends when none is
 * alive. The receiver's counters are shared by all effects flying to it.
 */
#include "framework/presentation/collect/c_collect.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/content/content_loader.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/collect/c_collect_config.h"
#include "framework/presentation/tween/tween_codecs.h"

namespace ostrel {

VANTER_TYPE(ostrel::CCollectConfig, "Ostrel.CCollectConfig", engine::Asset);
VANTER_TYPE(ostrel::CCollectDestination, "Ostrel.CCollectDestination", engine::Behaviour);
VANTER_TYPE(ostrel::CCollect, "Ostrel.CCollect", engine::Behaviour);
VANTER_TYPE(ostrel::CCollectItem, "Ostrel.CCollectItem", engine::Behaviour);
// Steps are plain objects owned by the configuration, not components. One step object is applied
// to item after item, so it must not keep anything that belongs to a single item.
VANTER_TYPE(ostrel::CCollectStep, "Ostrel.CCollectStep", engine::Object);
VANTER_TYPE(ostrel::CCollectStepInterval, "Ostrel.CCollectStepInterval", ostrel::CCollectStep);
VANTER_TYPE(ostrel::CCollectStepAction, "Ostrel.CCollectStepAction", ostrel::CCollectStep);
VANTER_TYPE(ostrel::CCollectStepActionScale, "Ostrel.CCollectStepActionScale", ostrel::CCollectStepAction);
VANTER_TYPE(ostrel::CCollectStepActionMove, "Ostrel.CCollectStepActionMove", ostrel::CCollectStepAction);
VANTER_TYPE(ostrel::CCollectStepActionMovePath, "Ostrel.CCollectStepActionMovePath", ostrel::CCollectStepActionMove);

namespace {
// Length of one round of the tween that carries the emptiness check. The check itself hangs on the
// tween's update, so this is not its interval.
constexpr float kCheckLoopSeconds = 1;

// Any count below -1 becomes -1, the endless value: -5 gives -1, while 0 and 3 pass unchanged.
int Loops(int count) {
  return count < -1 ? -1 : count;
}
}  // namespace

// ---- configuration ------------------------------------------------------------------------------------------

void CCollectConfig::Describe(engine::Fields<CCollectConfig>& fields) {
  fields.Add("_spawnPrefab", &CCollectConfig::_spawnPrefab)
      .Add("_spawnDuration", &CCollectConfig::_spawnDuration)
      .Add("_spawnSamplePositions", &CCollectConfig::_spawnSamplePositions)
      .Add("_spawnSampleCount", &CCollectConfig::_spawnSampleCount)
      .Add("_spawnSampleRadius", &CCollectConfig::_spawnSampleRadius)
      .Add("_spawnCountInput", &CCollectConfig::_spawnCountInput)
      .Add("_spawnCountOutput", &CCollectConfig::_spawnCountOutput)
      .Add("_steps", &CCollectConfig::_steps);
}

void CCollectConfig::OnLoaded() {
  // GetSpawnCount takes the first entry that reaches the amount, which finds the right bracket
  // only in an ascending list. Equal neighbours are accepted.
  for (size_t i = 1; i < _spawnCountInput.size(); ++i)
    if (_spawnCountInput[i] < _spawnCountInput[i - 1])
      throw engine::ContentError(engine::SourceLocation{}, "_spawnCountInput", "the amounts must ascend");
  // Checked here as well as in GetTween, so a wrong path is reported when the configuration loads
  // and not in the middle of an effect.
  for (const auto& step : _steps)
    if (auto* path = dynamic_cast<const CCollectStepActionMovePath*>(step.get()); path && !path->PointsFitPath())
      throw engine::ContentError(engine::SourceLocation{}, "_steps",
                                 "a cubic Bezier move path needs exactly two points");
}

// Turns an amount into a number of items by linear interpolation between the two lists. With
// inputs 1, 10, 100 and outputs 1, 5, 10, an amount of 40 lies between 10 and 100, so t is 30/90
// and 5 + 5 * 0.33 = 6.67 gives 7 items. Amounts below 1 or an empty list give 0.
int CCollectConfig::GetSpawnCount(int inputCount) const {
  if (inputCount < 1 || _spawnCountInput.empty() || _spawnCountOutput.empty()) return 0;
  const auto& in = _spawnCountInput;
  const auto& out = _spawnCountOutput;
  // Stays at the last output when the amount exceeds every input; t is then clamped to 1, so 500
  // in the example above still gives 10.
  int i = static_cast<int>(out.size()) - 1;
  for (size_t k = 0; k < in.size(); ++k)
    if (in[k] >= inputCount) {
      i = static_cast<int>(k);
      break;
    }
  // Clamps the index to each list on its own, so i - 1 is valid for the first entry and lists of
  // different lengths can be read.
  auto at = [](const std::vector<int>& v, int index) {
    return v[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(v.size()) - 1))];
  };
  const double a = at(in, i - 1), b = at(in, i), c = at(out, i - 1), d = at(out, i);
  // Covers the first entry, where both indices clamp to 0, and equal neighbours; without it the
  // division below would be by zero.
  if (a >= b) return static_cast<int>(d);
  const double t = std::clamp((inputCount - a) / (b - a), 0.0, 1.0);
  return static_cast<int>(std::nearbyint(c + (d - c) * t));  // the default rounding mode: halves to even
}

// ---- steps --------------------------------------------------------------------------------------------------

void CCollectStepInterval::Describe(engine::Fields<CCollectStepInterval>& fields) {
  fields.Add("_duration", &CCollectStepInterval::_duration);
}
void CCollectStepInterval::Apply(CCollectItem& item) {
  item.sequence().AppendInterval(_duration);
}

void CCollectStepAction::Describe(engine::Fields<CCollectStepAction>& fields) {
  using S = CCollectStepAction;
  fields.Add("_addType", &S::_addType)
      .Add("_insertTime", &S::_insertTime)
      .Add("_duration", &S::_duration)
      .Add("_ease", &S::_ease)
      .Add("_updateType", &S::_updateType)
      .Add("_isIndependentUpdate", &S::_isIndependentUpdate)
      .Add("_loopTime", &S::_loopTime)
      .Add("_loopType", &S::_loopType);
}

std::string CCollectStepAction::displayName() const {
  return engine::TypeRegistry::Of(*this).FullName();
}

void CCollectStepAction::Apply(CCollectItem& item) {
  engine::Tween tween = GetTween(item);
  // A step that yields no tween is skipped and leaves the sequence as it was.
  if (!tween) return;
  tween.SetEase(_ease).SetUpdate(_updateType, _isIndependentUpdate).SetLoops(Loops(_loopTime), _loopType);
  // Only Insert uses _insertTime. The other two take their place from what is already in the
  // sequence, so the order of the steps in the configuration matters.
  switch (_addType) {
    case AddType::Append:
      item.sequence().Append(tween);
      break;
    case AddType::Join:
      item.sequence().Join(tween);
      break;
    case AddType::Insert:
      item.sequence().Insert(_insertTime, tween);
      break;
  }
}

void CCollectStepActionScale::Describe(engine::Fields<CCollectStepActionScale>& fields) {
  fields.Add("_value", &CCollectStepActionScale::_value);
}
engine::Tween CCollectStepActionScale::GetTween(CCollectItem& item) {
  return engine::tween::Scale(item.GetTransform(), _value, _duration);
}

void CCollectStepActionMove::Describe(engine::Fields<CCollectStepActionMove>& fields) {
  fields.Add("_journey", &CCollectStepActionMove::_journey)
      .Add("_startAtCenter", &CCollectStepActionMove::_startAtCenter)
      .Add("_startOffset", &CCollectStepActionMove::_startOffset);
}

// The spawn journey ends where the item was placed, at its sample position, and starts at the
// effect's centre or at an offset from that end.
void CCollectStepActionMove::SpawnEnds(CCollectItem& item, glm::vec3& start, glm::vec3& end) const {
  end = item.GetTransform().LocalPosition();
  // World units per interface pixel: the item's own scale in the world, so offsets are authored in pixels.
  const float unitsPerPixel = item.GetTransform().LossyScale().x;
  start = _startAtCenter ? glm::vec3(0) : end + _startOffset * unitsPerPixel;
}

engine::Tween CCollectStepActionMove::GetTween(CCollectItem& item) {
  // The return flies in world space, because the receiver is not in the effect's local space; the
  // spawn journey below is local.
  if (_journey == Journey::Return)
    return engine::tween::Move(item.GetTransform(), item.destinationPosition(), _duration);
  glm::vec3 start, end;
  SpawnEnds(item, start, end);
  return engine::tween::LocalMove(item.GetTransform(), end, _duration).From(start);
}

void CCollectStepActionMovePath::Describe(engine::Fields<CCollectStepActionMovePath>& fields) {
  fields.Add("_pathType", &CCollectStepActionMovePath::_pathType).Add("_points", &CCollectStepActionMovePath::_points);
}

engine::Tween CCollectStepActionMovePath::GetTween(CCollectItem& item) {
  glm::vec3 start, end;
  const bool local = _journey == Journey::Spawn;  // the spawn journey stays in the effect's local space
  if (local) {
    SpawnEnds(item, start, end);
  } else {
    start = item.startPosition();
    end = item.destinationPosition();
  }
  // Path points are fractions of the way from start to end, taken per axis. From (0, 0, 0) to (10,
  // 20, 0), the point (0.5, 0.2, 0) becomes (5, 4, 0). An axis on which start and end agree stays
  // constant whatever the point says.
  auto along = [&](const glm::vec3& p) { return start + (end - start) * p; };
  std::vector<glm::vec3> waypoints;
  if (_pathType == engine::PathType::CubicBezier) {
    if (!PointsFitPath()) throw std::invalid_argument("a cubic Bezier collect path needs exactly two points");
    // For a cubic Bezier the end comes first, followed by its two control points; the other path
    // types list their points in travel order with the end last.
    waypoints = {end, along(_points[0]), along(_points[1])};
  } else {
    for (const glm::vec3& p : _points) waypoints.push_back(along(p));
    waypoints.push_back(end);
  }
  engine::Tween tween =
      engine::tween::Path(item.GetTransform(), std::move(waypoints), _duration, _pathType, local, kResolution);
  if (local) tween.From(start);
  return tween;
}

// ---- receivers ----------------------------------------------------------------------------------------------

void CCollectDestination::Describe(engine::Fields<CCollectDestination>& fields) {
  fields.Add("_target", &CCollectDestination::_target).Add("_config", &CCollectDestination::_config);
}

CCollectConfig* CCollectDestination::config() const {
  return _config.Get();
}

glm::vec3 CCollectDestination::position() {
  return _target ? _target->Position() : GetTransform().Position();
}

// Enabling puts the receiver on top of its configuration's stack, so it takes the effects spawned
// from then on.
void CCollectDestination::OnEnable() {
  CCollectDestinationHelper::Push(*this);
}
void CCollectDestination::OnDisable() {
  CCollectDestinationHelper::Pop(*this);
}

void CCollectDestination::ReturnBegin(int valueCount, int spawnCount) {
  // Adds to the expectation instead of replacing it, since effects may overlap. If 2 of 4 items
  // have arrived and another effect adds 4, the next arrival reports 3/8, less than the 2/4 before
  // it.
  _returnExpect += spawnCount;
  eventReturnBegin.Raise(valueCount);
}

void CCollectDestination::Return() {
  ++_returnCount;
  if (_returnCount == _returnExpect) {
    // Both counters are cleared before the event is raised, so a listener that starts a new effect
    // from it begins counting at zero.
    _returnCount = 0;
    _returnExpect = 0;
    eventReturn.Raise(1.0f);
  } else {
    eventReturn.Raise(_returnExpect > 0 ? static_cast<float>(_returnCount) / static_cast<float>(_returnExpect) : 1.0f);
  }
}

void CCollectDestination::ReturnEnd() {
  eventReturnEnd.Raise();
}

std::map<uint64_t, std::vector<engine::Ref<CCollectDestination>>>& CCollectDestinationHelper::destinationDict() {
  static std::map<uint64_t, std::vector<engine::Ref<CCollectDestination>>> registry;
  // Runs once, at the first use of the registry, and hooks it to the static state reset so that no
  // receivers carry over.
  static bool registered = [] {
    engine::StaticState::OnReset([] { registry.clear(); });
    return true;
  }();
  (void)registered;
  return registry;
}

void CCollectDestinationHelper::Push(CCollectDestination& destination) {
  // A receiver without a configuration has no key and is never registered; Pop skips it by the
  // same test.
  if (!destination.config()) return;
  destinationDict()[destination.config()->Id()].emplace_back(&destination);
}

void CCollectDestinationHelper::Pop(CCollectDestination& destination) {
  if (!destination.config()) return;
  auto it = destinationDict().find(destination.config()->Id());
  if (it == destinationDict().end() || it->second.empty()) return;
  it->second.pop_back();  // whichever receiver is on top
}

CCollectDestination* CCollectDestinationHelper::Get(const CCollectConfig* config) {
  if (!config) return nullptr;
  auto it = destinationDict().find(config->Id());
  if (it == destinationDict().end() || it->second.empty()) return nullptr;
  // Gives null when the receiver on top no longer exists, which Spawn treats like having no
  // receiver.
  return it->second.back().Get();
}

// ---- the effect ---------------------------------------------------------------------------------------------

void CCollectHelper::Spawn(CCollectConfig* config, int count, const glm::vec3& spawnPosition,
                           std::function<void()> onComplete) {
  // A null configuration also yields no receiver, so past this check config can be used without
  // another test.
  CCollectDestination* receiver = CCollectDestinationHelper::Get(config);
  if (!receiver) {
    if (onComplete) onComplete();
    return;
  }
  // Thrown before any object is created, so a failed call leaves nothing in the scene.
  if (config->GetSpawnCount(count) > 0 && config->spawnPositions().empty())
    throw std::invalid_argument(config->ResourcePath() + ": a collect effect needs at least one sample position");
  engine::SceneObject* parent = receiver->Owner().Parent();
  engine::Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : engine::Engine().ActiveScene();
  engine::SceneObject& object = scene.CreateObject(config->Name(), &engine::TypeRegistry::Of<engine::RectTransform>());
  object.SetParent(parent, false);
  object.SetAsLastSibling();
  // Set after parenting, so that the parent's transform cannot shift the requested world position.
  object.GetTransform().SetPosition(spawnPosition);
  object.AddComponent<CCollect>().Construct(config, receiver, count, std::move(onComplete));
}

void CCollect::Construct(CCollectConfig* config, CCollectDestination* destination, int count,
                         std::function<void()> onComplete) {
  _config = engine::Ref<CCollectConfig>(config);
  _destination = engine::Ref<CCollectDestination>(destination);
  _onComplete = std::move(onComplete);
  const int n = config->GetSpawnCount(count);
  // Spreads the spawns over the whole duration: 5 items in 1 second are 0.25 apart, the first at 0
  // and the last at 1. A single item needs no spacing, and the test avoids dividing by zero.
  const float spacing = n < 2 ? 0.0f : config->spawnDuration() / static_cast<float>(n - 1);
  _tween.Kill();
  engine::Sequence sequence = engine::tween::NewSequence();
  engine::Ref<CCollect> self(this);
  for (int i = 0; i < n; ++i) {
    // Callbacks hold a reference they can test instead of a bare pointer, because the effect may
    // be destroyed while its sequence still exists.
    sequence.AppendCallback([self, i] {
      if (self) self->SpawnItem(i);
    });
    sequence.AppendInterval(spacing);
  }
  sequence.SetTarget(*this).OnComplete([self] {
    if (self) self->StartEmptinessCheck();
  });
  _tween = sequence;
  // Announces all n items together, so the arrival fraction is measured against the whole effect
  // and not just the items spawned so far.
  destination->ReturnBegin(count, n);
}

void CCollect::SpawnItem(int index) {
  if (!_config) return;
  const auto& positions = _config->spawnPositions();
  if (positions.empty()) return;
  engine::SceneObject& copy = engine::ContentLoader::Instantiate(_config->spawnPrefab(), &Owner());
  // Placed before Construct, which reads this position as the start of the journey. More items
  // than positions wrap around: with 3 positions, item 4 uses position 1.
  copy.GetTransform().SetLocalPosition(positions[static_cast<size_t>(index) % positions.size()]);
  if (auto* item = copy.GetComponent<CCollectItem>()) {
    item->Construct(_config.Get(), _destination.Get());
  } else {
    // A copy without CCollectItem would never remove itself, and as a living child it would keep
    // the effect from ending.
    engine::Engine().Destroy(copy);
  }
}

// Started only after the spawning sequence completes; a check made earlier could find a gap
// between two items and end the effect too soon.
void CCollect::StartEmptinessCheck() {
  engine::Ref<CCollect> self(this);
  _tween.Kill();
  // The delayed call does nothing itself. It loops endlessly to provide an update in which the
  // children are counted.
  _tween = engine::tween::DelayedCall(kCheckLoopSeconds, [] {}).SetLoops(-1).SetTarget(*this).OnUpdate([self] {
    if (!self) return;
    size_t live = 0;
    for (engine::SceneObject* child : self->Owner().Children())
      if (child->IsAlive()) ++live;
    if (live > 0) return;
    self->_tween.Kill();
    if (self->_destination) self->_destination->ReturnEnd();
    if (self->_onComplete) self->_onComplete();
    // Tested again because the listeners and the completion callback just called may have
    // destroyed the effect.
    if (self) engine::Engine().Destroy(self->Owner());
  });
}

void CCollect::OnDestroy() {
  _tween.Kill();
}

// ---- one item -----------------------------------------------------------------------------------------------

CCollectDestination* CCollectItem::destination() const {
  return _destination.Get();
}

engine::RectTransform* CCollectItem::rectTransform() {
  if (!_rectTransform) _rectTransform = engine::Ref<engine::Transform>(&GetTransform());
  return _rectTransform ? _rectTransform->AsRect() : nullptr;
}

void CCollectItem::Construct(CCollectConfig* config, CCollectDestination* destination) {
  // The receiver can disappear between two spawns; an item with nowhere to fly is removed at once,
  // so it does not hold the effect open.
  if (!destination || !destination->IsAlive()) {
    engine::Engine().Destroy(Owner());
    return;
  }
  _destination = engine::Ref<CCollectDestination>(destination);
  // Both positions and the new sequence must be in place before the steps run, since the steps
  // read the positions and add their tweens to the sequence.
  _destinationPosition = destination->position();
  _startPosition = GetTransform().Position();
  _sequence.Kill();
  _sequence = engine::tween::NewSequence();
  for (auto& step : config->steps())
    if (step) step->Apply(*this);
  engine::Ref<CCollectItem> self(this);
  _sequence.SetTarget(*this).OnComplete([self] {
    if (!self) return;
    // The arrival is reported before the item is destroyed, and skipped if the receiver has gone
    // in the meantime. Destroying the item is what lets the effect's check find it empty.
    if (self->_destination) self->_destination->Return();
    engine::Engine().Destroy(self->Owner());
  });
}

void CCollectItem::OnDestroy() {
  _sequence.Kill();
}

}  // namespace ostrel
