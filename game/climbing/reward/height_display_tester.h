#pragma once
// A debugging aid for the height bar: puts fake climbers on it and moves them up and down at random.

#include <random>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace game {

class HeightDisplayUI;

class HeightDisplayTester : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<HeightDisplayTester>& fields);

  engine::Ref<HeightDisplayUI> heightDisplay;
  std::string botPrefab;  ///< Template of a fake climber.
  int numberOfBots = 3;
  float minBotHeight = 10;  ///< Display metres.
  float maxBotHeight = 100;
  bool addBotsOnStart = true;
  bool moveBotsRandomly = true;
  float movementInterval = 2;  ///< Game seconds.
  float movementAmount = 5;    ///< Display metres, up or down.
  float defaultHeightMultiplier = 4;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void CreateBots();
  void SetBotHeight(engine::SceneObject& bot, float height);
  float Uniform(float min, float max);
  static engine::Task<> MoveBots(engine::Ref<HeightDisplayTester> self);

  std::vector<engine::Ref<engine::SceneObject>> bots;
  std::mt19937 generator;
};

}  // namespace game
