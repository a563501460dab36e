#pragma once
// The collect effect: a burst of icons spawned around a point that fly into a counter. A configuration names the
// item template, the spawn spacing and sample positions, a curve from amount to item count, and the item's steps
// (typically a spread-out move, a pause and a flight to the receiver). Receivers register per configuration; items
// fly to the most recently enabled one. Game time throughout.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace ostrel {

class CCollectItem;

class CCollectStep : public engine::Object {
 public:
  enum class AddType { Append = 0, Join = 1, Insert = 2 };
  static void Describe(engine::Fields<CCollectStep>& fields) {}
  virtual std::string displayName() const = 0;
  virtual void Apply(CCollectItem& item) = 0;
};

class CCollectStepInterval : public CCollectStep {
 public:
  static void Describe(engine::Fields<CCollectStepInterval>& fields);
  std::string displayName() const override { return "Interval"; }
  void Apply(CCollectItem& item) override;

 private:
  float _duration = 0;
};

class CCollectStepAction : public CCollectStep {
 public:
  static void Describe(engine::Fields<CCollectStepAction>& fields);
  std::string displayName() const override;
  void Apply(CCollectItem& item) override;
  virtual engine::Tween GetTween(CCollectItem& item) { return {}; }

 protected:
  AddType _addType = AddType::Append;
  float _insertTime = 0;
  float _duration = 1;
  engine::Ease _ease = engine::Ease::Linear;
  engine::UpdatePhase _updateType = engine::UpdatePhase::Normal;
  bool _isIndependentUpdate = false;
  int _loopTime = 0;
  engine::LoopType _loopType = engine::LoopType::Restart;
};

class CCollectStepActionScale : public CCollectStepAction {
 public:
  static void Describe(engine::Fields<CCollectStepActionScale>& fields);
  engine::Tween GetTween(CCollectItem& item) override;

 private:
  glm::vec3 _value{1};
};

class CCollectStepActionMove : public CCollectStepAction {
 public:
  enum class Journey { Spawn = 0, Return = 1 };
  static void Describe(engine::Fields<CCollectStepActionMove>& fields);
  engine::Tween GetTween(CCollectItem& item) override;

 protected:
  /// Spawn journey, local space: from the effect's centre or the offset start to the sample position.
  void SpawnEnds(CCollectItem& item, glm::vec3& start, glm::vec3& end) const;
  Journey _journey = Journey::Spawn;
  bool _startAtCenter = false;
  glm::vec3 _startOffset{0};  ///< Interface pixels.
};

class CCollectStepActionMovePath : public CCollectStepActionMove {
 public:
  static constexpr int kResolution = 10;
  static void Describe(engine::Fields<CCollectStepActionMovePath>& fields);
  std::string displayName() const override { return "Move Path"; }
  engine::Tween GetTween(CCollectItem& item) override;
  /// A cubic Bezier path needs exactly two points (the two control points).
  bool PointsFitPath() const { return _pathType != engine::PathType::CubicBezier || _points.size() == 2; }

 private:
  engine::PathType _pathType = engine::PathType::Linear;
  std::vector<glm::vec3> _points;  ///< Per-axis fractions of the way from the start to the end.
};

class CCollectConfig : public engine::Asset {
 public:
  static void Describe(engine::Fields<CCollectConfig>& fields);

  const std::string& spawnPrefab() const { return _spawnPrefab; }
  float spawnDuration() const { return _spawnDuration; }
  const std::vector<glm::vec3>& spawnPositions() const { return _spawnSamplePositions; }
  float spawnSampleRadius() const { return _spawnSampleRadius; }
  const std::vector<int>& spawnCountInput() const { return _spawnCountInput; }
  const std::vector<int>& spawnCountOutput() const { return _spawnCountOutput; }
  const std::vector<std::shared_ptr<CCollectStep>>& steps() const { return _steps; }
  /// Items for an amount, by the count curve (linear between its points, halves to even).
  int GetSpawnCount(int inputCount) const;

 protected:
  void OnLoaded() override;

 private:
  std::string _spawnPrefab;
  float _spawnDuration = 0.5f;  ///< Seconds from the first spawn to the last.
  std::vector<glm::vec3> _spawnSamplePositions;
  int _spawnSampleCount = 10;
  float _spawnSampleRadius = 100;
  std::vector<int> _spawnCountInput;
  std::vector<int> _spawnCountOutput;
  std::vector<std::shared_ptr<CCollectStep>> _steps;
};

}  // namespace ostrel

namespace engine {
template <>
struct EnumNames<ostrel::CCollectStep::AddType> {
  using A = ostrel::CCollectStep::AddType;
  static constexpr std::pair<A, const char*> values[] = {
      {A::Append, "Append"}, {A::Join, "Join"}, {A::Insert, "Insert"}};
};
template <>
struct EnumNames<ostrel::CCollectStepActionMove::Journey> {
  using J = ostrel::CCollectStepActionMove::Journey;
  static constexpr std::pair<J, const char*> values[] = {{J::Spawn, "Spawn"}, {J::Return, "Return"}};
};
}  // namespace engine
