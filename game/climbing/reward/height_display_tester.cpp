/*
 * Fills a height bar with bots whose heights are drawn at random. OnStart seeds the generator,
 * creates the bots and starts the routine that moves them at intervals. Bots are moved in the
 * world and their trackers told of it, so the bar learns of them through the trackers as it does
 * for other characters. OnDestroy takes the markers and the bots away again.
 */
#include "game/climbing/reward/height_display_tester.h"

#include <algorithm>
#include <random>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "game/climbing/movement/height_tracker.h"
#include "game/climbing/reward/height_display_ui.h"

namespace game {

VANTER_TYPE(game::HeightDisplayTester, "Torvane.UI.HeightDisplayTester", engine::Behaviour);

void HeightDisplayTester::Describe(engine::Fields<HeightDisplayTester>& fields) {
  fields.Add("heightDisplay", &HeightDisplayTester::heightDisplay)
      .Add("botPrefab", &HeightDisplayTester::botPrefab)
      .Add("numberOfBots", &HeightDisplayTester::numberOfBots)
      .Add("minBotHeight", &HeightDisplayTester::minBotHeight)
      .Add("maxBotHeight", &HeightDisplayTester::maxBotHeight)
      .Add("addBotsOnStart", &HeightDisplayTester::addBotsOnStart)
      .Add("moveBotsRandomly", &HeightDisplayTester::moveBotsRandomly)
      .Add("movementInterval", &HeightDisplayTester::movementInterval)
      .Add("movementAmount", &HeightDisplayTester::movementAmount)
      .Add("defaultHeightMultiplier", &HeightDisplayTester::defaultHeightMultiplier);
}

float HeightDisplayTester::Uniform(float min, float max) {
  return std::uniform_real_distribution<float>(min, max)(generator);
}

void HeightDisplayTester::OnStart() {
  generator.seed(static_cast<uint32_t>(engine::Engine().Settings().seed));  // the run's seed: replays match
  if (!addBotsOnStart) return;
  // Comes after the seeding, because the starting heights are the first draws from the generator.
  CreateBots();
  if (moveBotsRandomly) StartRoutine(MoveBots(engine::Ref<HeightDisplayTester>(this)));
}

void HeightDisplayTester::CreateBots() {
  // After this error OnStart still starts MoveBots, which then loops over an empty list.
  if (!heightDisplay || botPrefab.empty()) {
    engine::Log::Error("HeightDisplayTester on \"{}\" needs a height bar and a bot template", Owner().Name());
    return;
  }
  for (int i = 0; i < numberOfBots; ++i) {
    engine::SceneObject& bot = engine::ContentLoader::Instantiate(botPrefab, nullptr);
    bot.SetName("TestBot_" + std::to_string(i));
    // SetBotHeight and AddBot both do nothing for an object without a tracker, so it has to exist
    // before them.
    if (!bot.GetComponent<HeightTracker>()) bot.AddComponent<HeightTracker>();
    SetBotHeight(bot, Uniform(minBotHeight, maxBotHeight));
    heightDisplay->AddBot(&bot);
    bots.emplace_back(&bot);
  }
}

void HeightDisplayTester::SetBotHeight(engine::SceneObject& bot, float height) {
  auto* tracker = bot.GetComponent<HeightTracker>();
  if (!tracker) return;
  glm::vec3 p = bot.GetTransform().Position();
  // Turns display metres into world units above the tracker's start: with a multiplier of 4, a
  // height of 40 puts the bot 10 units up. MoveBots feeds the tracker's reading back in here, so
  // the multiplier has to match the scale the tracker reports in.
  p.y = tracker->StartHeight() + height / defaultHeightMultiplier;
  bot.GetTransform().SetPosition(p);
  tracker->UpdateHeight(p);  // the bar follows at once
}

engine::Task<> HeightDisplayTester::MoveBots(engine::Ref<HeightDisplayTester> self) {
  for (;;) {
    co_await engine::Seconds(self->movementInterval);
    for (auto& ref : self->bots) {
      engine::SceneObject* bot = ref.Get();
      // A bot destroyed by other code leaves an empty handle in the list and is passed over.
      auto* tracker = bot ? bot->GetComponent<HeightTracker>() : nullptr;
      if (!tracker) continue;
      float h = tracker->CurrentHeight() + self->Uniform(-self->movementAmount, self->movementAmount);
      // Keeps the walk inside the range: at 98 a step of +5 gives 103, which becomes 100.
      self->SetBotHeight(*bot, std::clamp(h, self->minBotHeight, self->maxBotHeight));
    }
  }
}

void HeightDisplayTester::OnDestroy() {
  for (auto& ref : bots) {
    engine::SceneObject* bot = ref.Get();
    if (!bot) continue;
    // Before the bot is destroyed, since RemoveBot finds the marker by the id it reads from the
    // live object.
    if (HeightDisplayUI* bar = heightDisplay.Get()) bar->RemoveBot(bot);
    engine::Engine().Destroy(*bot);
  }
  bots.clear();
}

}  // namespace game
