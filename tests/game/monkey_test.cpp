// The seeded monkey: the whole game under random taps, drags, keys, back, pause and resume, resizes, clock
// jumps, failing advertisements and restarts, steered often enough to the stands and the ladder that every
// popup, purchase, hatch and world opens. After every chunk of play: nothing logged as an error, every currency
// finite and not negative, the pet slots agree with the pets, a restart keeps the wallet and the pets, and once
// everything is closed the player walks, time runs and the HUD is there. Objects and resident memory stay level.
//
// The default is a short run for every test pass. A long one is chosen by the environment:
//   VANTER_MONKEY_MINUTES   game minutes per seed (default 2)
//   VANTER_MONKEY_SEEDS     how many seeds (default 3, from VANTER_MONKEY_FIRST_SEED, default 1)
//   VANTER_MONKEY_SHOT      a PNG path: the screen of a game that would not close, at 1280x720
// A failure names the seed and the game time and lists the last actions.

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/application.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/local_ads_mediation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/presentation/popup/popup.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"
#include "game/climbing/movement/character_motor.h"
#include "game/climbing/movement/climb_controller.h"
#include "game/climbing/movement/player_movement.h"
#include "game/climbing/reward/coin_reward_calculator.h"
#include "game/collections/eggs/gacha_info.h"
#include "game/collections/eggs/gacha_static.h"
#include "game/foundation/currency.h"
#include "game/foundation/pet_records.h"
#include "sdk/analytics_manager.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 30;
constexpr double kStep = 1.0 / kFps;
constexpr double kChunkSeconds = 40;             // game seconds of play between two checks
constexpr double kRestartEverySeconds = 600;     // a long run restarts the game this often
constexpr double kLongRunSeconds = 30 * 60;      // long enough to check coverage and level memory
constexpr double kWarmUpSeconds = 120;           // samples before this are not the baseline of the level checks
constexpr int64_t kStartUnixMs = 1798794000000;  // 2027-01-01T09:00:00Z
constexpr int kTapFinger = 3;
constexpr int kStickFinger = 7;
constexpr float kMovedDistance = 0.3f;
constexpr double kMaxCloseSeconds = 40;  // a hatch, an advertisement and a world's load all end by then

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

std::vector<uint64_t> Seeds() {
  const int count = std::max(1, EnvInt("VANTER_MONKEY_SEEDS", 3));
  const int first = EnvInt("VANTER_MONKEY_FIRST_SEED", 1);
  std::vector<uint64_t> seeds;
  for (int i = 0; i < count; ++i) seeds.push_back(static_cast<uint64_t>(first + i));
  return seeds;
}

size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

/// The objects a monkey is steered onto: the stand pads, the egg machines and the world portal.
const char* const kPads[] = {"WingShopPad", "SkinShopPad", "WingOfferPad",           "SkinOfferPad",
                             "PetOfferPad", "PortalPad",   "Stand_Gacha_Eggs_1/Pad", "Stand_Gacha_Eggs_2/Pad"};
const char* const kKeys[] = {"W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "Escape", "E", "T"};
const glm::ivec2 kSizes[] = {{1280, 720},  {1024, 768}, {2560, 1080}, {720, 1280}, {640, 480},
                             {1920, 1080}, {333, 777},  {1, 1},       {3000, 200}};

class Monkey {
 public:
  Monkey(uint64_t seed, fs::path dataDir) : random(seed), seed(seed), data(std::move(dataDir)) {}

  bool Start() {
    app::Options options;
    options.headless = true;
    options.silent = true;
    options.scene = "World1";
    options.seed = seed + restarts;
    options.fps = kFps;
    options.dataDir = data.string();
    options.clockUnixMs = clockMs;
    application = std::make_unique<app::Application>(options);
    std::string error;
    if (!application->Start(error)) {
      ADD_FAILURE() << "seed " << seed << ": the game does not start: " << error;
      return false;
    }
    mediation = std::dynamic_pointer_cast<engine::LocalAdsMediation>(quenlo::SdkServices::Get().mediation);
    ostrel::PopupManager::eventPopupOpened().Add([this](ostrel::Popup* popup) {
      if (!popup) return;
      ++opened[popup->Owner().Name()];
      Note("popup " + popup->Owner().Name());
    });
    return true;
  }

  /// Ends the game as closing the window does, and starts it again on the same data folder.
  bool Restart() {
    ReleaseAll();
    clockMs = application->Clock()->NowUnixMs();
    application->Quit();
    mediation.reset();
    application.reset();
    quitAsked = false;
    ++restarts;
    return Start();
  }

  void Frames(double seconds) {
    for (int i = 0, n = std::max(1, static_cast<int>(std::lround(seconds / kStep))); i < n; ++i) Frame();
  }

  /// One chunk of random play.
  void Play(double seconds) {
    const double until = played + seconds;
    while (played < until) {
      Act();
      if (quitAsked) {
        // Something asked the game to quit: start it again, as a player would.
        Count("quit");
        if (!Restart()) return;
      }
    }
    ReleaseAll();
  }

  /// Back until no popup and no view over the gameplay view is open, waiting out advertisements and hatches;
  /// false with `why` set when something stays open.
  bool CloseEverything(std::string& why) {
    ReleaseAll();
    Note("close everything");
    quietKeys = true;
    struct Loud {
      bool& quiet;
      ~Loud() { quiet = false; }
    } loud{quietKeys};
    for (double waited = 0; waited < kMaxCloseSeconds; waited += 0.5) {
      bool adShowing = mediation && mediation->IsShowing();
      int popups = ostrel::PopupManager::Count();
      size_t views = ostrel::ViewContainer::hasInstance() && ostrel::ViewContainer::Instance()
                         ? ostrel::ViewContainer::Instance()->Count()
                         : 0;
      // The panel of a hatched or rewarded pet is not a popup, but the back key closes it too.
      const bool petShown = Gacha_Info::hasInstance() && Gacha_Info::Instance() && Gacha_Info::Instance()->IsShown();
      if (!adShowing && popups == 0 && views <= 1 && !petShown && Find("Player") && Find("HUD")) return true;
      if (!adShowing) {
        Key(engine::InputEvent::Type::KeyDown, "Escape");
        Frame();
        Key(engine::InputEvent::Type::KeyUp, "Escape");
        if (views > 1 && popups == 0) {
          // Views are closed by their close button or by a tap on their dimmed background.
          if (engine::SceneObject* close = Find("CloseView"); close && close->ActiveInHierarchy()) {
            if (auto p = ScreenPointOf(*close)) Tap(*p);
          } else {
            Tap({2, 2});
          }
        }
      }
      Frames(0.5);
    }
    if (const char* shot = std::getenv("VANTER_MONKEY_SHOT")) {
      application->Resize(1280, 720);
      Frames(0.5);
      application->SaveScreenshot(shot);
    }
    std::string popups, top;
    for (ostrel::Popup* popup : ostrel::PopupManager::Stack())
      popups += fmt::format(" {}{}", popup->Owner().Name(), popup->isLocked() ? " (locked)" : "");
    if (ostrel::ViewContainer::hasInstance() && ostrel::ViewContainer::Instance())
      if (ostrel::View* view = ostrel::ViewContainer::Instance()->GetTopView()) top = view->Owner().Name();
    why = fmt::format(
        "after {} s of back: popups{}, {} views (top {}), advertisement {}, player {}, HUD {}, pet panel {}",
        kMaxCloseSeconds, popups,
        ostrel::ViewContainer::hasInstance() && ostrel::ViewContainer::Instance()
            ? ostrel::ViewContainer::Instance()->Count()
            : 0,
        top, mediation && mediation->IsShowing() ? "showing" : "none", Find("Player") ? "here" : "gone",
        Find("HUD") ? "here" : "gone",
        Gacha_Info::hasInstance() && Gacha_Info::Instance() && Gacha_Info::Instance()->IsShown() ? "shown" : "hidden");
    return false;
  }

  /// How far the player goes in a second of each walking key in turn, trying again after a climber's rest, until
  /// one moves it (a wall may stand ahead, a tired climber waits).
  float Walk() {
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (const char* key : {"W", "S", "A", "D"}) {
        engine::SceneObject* player = Find("Player");
        if (!player) return 0;
        engine::Ref<engine::SceneObject> ref(player);
        glm::vec3 from = player->GetTransform().Position();
        Key(engine::InputEvent::Type::KeyDown, key);
        Frames(1);
        Key(engine::InputEvent::Type::KeyUp, key);
        Frame();
        float moved = ref ? glm::distance(ref->GetTransform().Position(), from) : 0;
        if (moved > kMovedDistance) return moved;
      }
      Frames(4);
    }
    return 0;
  }

  bool AdvertisementShowing() const { return mediation && mediation->IsShowing(); }

  /// The player's state, for a failure message.
  std::string DescribePlayer() {
    engine::SceneObject* player = Find("Player");
    if (!player) return "no player";
    glm::vec3 p = player->GetTransform().Position();
    auto* climb = player->GetComponent<ClimbController>();
    auto* motor = player->GetComponent<CharacterMotor>();
    auto* movement = player->GetComponent<PlayerMovement>();
    engine::Joystick* joystick = Runtime().FindObjectOfType<engine::Joystick>();
    return fmt::format(
        "player at ({:.2f}, {:.2f}, {:.2f}) in {}, {}climbing, {}in the ladder zone, {}grounded, {}free to move, "
        "joystick {}, hatch {}, time scale {}, {}",
        p.x, p.y, p.z, Runtime().ActiveScene().Name(), climb && climb->IsClimbing() ? "" : "not ",
        climb && climb->IsInLadderZone() ? "" : "not ", motor && motor->IsGrounded() ? "" : "not ",
        movement && movement->CanMove() ? "" : "not ", joystick ? "shown" : "hidden",
        Gacha_Static::IsInProgress().value() ? "in progress" : "none", Runtime().GetTime().timeScale,
        Runtime().IsPaused() ? "paused" : "running");
  }

  app::Application& App() { return *application; }
  engine::Runtime& Runtime() { return application->Runtime(); }
  double Played() const { return played; }
  uint64_t FramesRun() const { return frames; }
  int Restarts() const { return restarts; }
  const std::map<std::string, int>& Counts() const { return counts; }
  /// The last actions, one a line.
  std::string Trace() const { return fmt::format("{}", fmt::join(trace, "\n")); }
  /// The popups opened, by name, with how often.
  const std::map<std::string, int>& Opened() const { return opened; }

  /// The reward of a climb that has had its low landing and waits out its collection delay: earned, not yet in
  /// the wallet. 0 when nothing waits.
  double CoinsDue() const {
    engine::SceneObject* player = engine::Engine().FindWithTag("Player");
    const CoinRewardCalculator* reward = player ? player->GetComponent<CoinRewardCalculator>() : nullptr;
    return reward && reward->IsWaitingToCollect() ? reward->CurrentReward() : 0;
  }

  engine::SceneObject* Find(const std::string& name) const {
    engine::SceneObject* o = engine::Engine().FindObject(name);
    return o && o->IsAlive() && o->ActiveInHierarchy() ? o : nullptr;
  }

 private:
  void Frame() {
    if (quitAsked) return;
    if (!application->Step(kStep)) quitAsked = true;
    // Each world makes its own player where it starts: remember where, for the ladder's foot.
    if (engine::SceneObject* player = engine::Engine().FindWithTag("Player"); player && player->Id() != playerId) {
      playerId = player->Id();
      spawn = player->GetTransform().Position();
      Count("player in " + Runtime().ActiveScene().Name());
    }
    const bool adShowing = mediation && mediation->IsShowing();
    if (adShowing && !adWasShowing) Count("advertisement shown");
    adWasShowing = adShowing;
    std::string view;
    if (ostrel::ViewContainer::hasInstance() && ostrel::ViewContainer::Instance())
      if (ostrel::View* top = ostrel::ViewContainer::Instance()->GetTopView()) view = top->Owner().Name();
    if (view != topView) Note("view " + (topView = view));
    played += kStep;
    ++frames;
  }

  double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  glm::vec2 RandomPoint() {
    glm::ivec2 size = application->ScreenSize();
    return {Uniform(0, std::max(1, size.x)), Uniform(0, std::max(1, size.y))};
  }

  void Pointer(int id, engine::InputEvent::Type type, glm::vec2 at) {
    engine::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = at;
    application->Input().Inject(e);
  }

  void Key(engine::InputEvent::Type type, const std::string& key) {
    engine::InputEvent e;
    e.type = type;
    e.key = key;
    application->Input().Inject(e);
    if (!quietKeys) Note(fmt::format("key {} {}", type == engine::InputEvent::Type::KeyDown ? "down" : "up", key));
    if (type == engine::InputEvent::Type::KeyDown)
      held.insert(key);
    else
      held.erase(key);
  }

  void Tap(glm::vec2 at) {
    Note(fmt::format("tap {:.0f} {:.0f} ({} popups open)", at.x, at.y, ostrel::PopupManager::Count()));
    Pointer(kTapFinger, engine::InputEvent::Type::PointerDown, at);
    Frame();
    Pointer(kTapFinger, engine::InputEvent::Type::PointerUp, at);
    Frame();
  }

  void Drag(int finger, glm::vec2 from, glm::vec2 to, int steps) {
    Note(fmt::format("drag {} {:.0f} {:.0f} to {:.0f} {:.0f}", finger, from.x, from.y, to.x, to.y));
    Pointer(finger, engine::InputEvent::Type::PointerDown, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Pointer(finger, engine::InputEvent::Type::PointerMove, from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    Pointer(finger, engine::InputEvent::Type::PointerUp, to);
    Frame();
  }

  void ReleaseAll() {
    for (std::string key : std::set<std::string>(held)) Key(engine::InputEvent::Type::KeyUp, key);
    if (application->Runtime().IsPaused()) application->Runtime().SetPaused(false);
    Frame();
  }

  /// Where a finger would touch the object: the centre of a rectangle, or the projection of a world object.
  std::optional<glm::vec2> ScreenPointOf(const engine::SceneObject& object) const {
    engine::Camera* camera = engine::Camera::Main();
    if (engine::RectTransform* rect = object.GetTransform().AsRect()) {
      auto corners = rect->WorldCorners();
      glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
      engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
      if (canvas && canvas->RenderMode() != engine::CanvasRenderMode::Overlay) {
        if (!camera) return std::nullopt;
        return glm::vec2(camera->WorldToScreenPoint(center));
      }
      return glm::vec2(center);
    }
    if (!camera) return std::nullopt;
    glm::vec3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
    if (p.z <= 0) return std::nullopt;
    return glm::vec2(p);
  }

  /// A tap on one of the buttons a player can see and press now; mostly one of the top popup's, as a player
  /// who opened it would, so hatches, purchases, spins and world changes happen.
  void TapAButton() {
    std::vector<glm::vec2> points;
    glm::ivec2 size = application->ScreenSize();
    std::vector<ostrel::Popup*> stack = ostrel::PopupManager::Stack();
    ostrel::Popup* top = !stack.empty() && Chance(0.75) ? stack.back() : nullptr;
    for (engine::Button* button : Runtime().FindObjectsOfType<engine::Button>())
      if (button->IsInteractable() && (!top || button->GetComponentInParent<ostrel::Popup>() == top))
        if (auto p = ScreenPointOf(button->Owner()); p && p->x >= 0 && p->y >= 0 && p->x < size.x && p->y < size.y)
          points.push_back(*p);
    if (points.empty()) return Tap(RandomPoint());
    Tap(points[static_cast<size_t>(Below(static_cast<int>(points.size())))]);
  }

  /// Steering, not input: the player is put on a pad by writing its transform, as if it had walked there.
  void StepOntoAPad() {
    engine::SceneObject* player = Find("Player");
    engine::SceneObject* pad = Find(kPads[Below(std::size(kPads))]);
    if (!player || !pad) return;
    Note("onto " + pad->Name());
    glm::vec3 at = pad->GetTransform().Position();
    for (engine::SceneObject* o : {pad, pad->Find("Trigger")})
      if (auto* collider = o ? o->GetComponent<engine::Collider>() : nullptr) {
        glm::vec3 min, max;
        collider->WorldBounds(min, max);
        at = glm::vec3((min.x + max.x) / 2, at.y, (min.z + max.z) / 2);
      }
    // Off the pad first, so its trigger sees the player come in.
    player->GetTransform().SetPosition(at + glm::vec3(8, 0.2f, 8));
    Frames(0.2);
    if (engine::SceneObject* p = Find("Player")) p->GetTransform().SetPosition(at + glm::vec3(0, 0.2f, 0));
    Frames(Uniform(1, 4));
    for (int i = Below(4); i > 0; --i) {
      TapAButton();
      Frames(Uniform(0.2, 3));
    }
  }

  /// Steering: the foot of the ladder (its zone's middle, on the floor the player started on), a climb of a
  /// few seconds, and maybe a jump off.
  void Climb() {
    engine::SceneObject* player = Find("Player");
    engine::SceneObject* ladder = Find("LadderEntrance");
    if (!player || !ladder) return;
    glm::vec3 foot = ladder->GetTransform().Position();
    foot.y = spawn.y + 0.05f;
    player->GetTransform().SetPosition(foot);
    Key(engine::InputEvent::Type::KeyDown, "W");
    Frames(Uniform(1, 20));
    Key(engine::InputEvent::Type::KeyUp, "W");
    if (Chance(0.7)) {
      Key(engine::InputEvent::Type::KeyDown, "Space");
      Frame();
      Key(engine::InputEvent::Type::KeyUp, "Space");
    }
    Frames(Uniform(0.5, 8));
  }

  /// The driver's one shortcut: money, so that purchases, hatches, spins and worlds open.
  void Give() {
    static const double kCoins[] = {50, 2000, 150000, 2.5e7};
    static const double kGems[] = {5, 100, 2000};
    static const double kCups[] = {10, 400, 20000};
    CurrencyType type = static_cast<CurrencyType>(Below(3));
    double amount = type == CurrencyType::Coin  ? kCoins[Below(std::size(kCoins))]
                    : type == CurrencyType::Gem ? kGems[Below(std::size(kGems))]
                                                : kCups[Below(std::size(kCups))];
    auto& value = DataCurrency::Get(type);
    value.value(value.value() + amount);
    Frame();
  }

  void Count(const std::string& what) {
    ++counts[what];
    Note(what);
  }

  void Note(std::string what) {
    constexpr size_t kTraceLength = 120;
    trace.push_back(fmt::format("{:8.2f} {}", played, what));
    if (trace.size() > kTraceLength) trace.pop_front();
  }

  void Act() {
    const int roll = Below(100);
    if (roll < 22) {
      Count("tap button");
      TapAButton();
    } else if (roll < 34) {
      Count("tap");
      Tap(RandomPoint());
    } else if (roll < 42) {
      Count("drag");
      Drag(kTapFinger, RandomPoint(), RandomPoint(), 1 + Below(12));
    } else if (roll < 50) {
      // A thumb on the lower left, where the on-screen stick is.
      Count("stick");
      glm::ivec2 size = application->ScreenSize();
      glm::vec2 center(size.x * 0.15f, size.y * 0.2f);
      glm::vec2 to = center + glm::vec2(Uniform(-150, 150), Uniform(-150, 150));
      Drag(kStickFinger, center, to, 5 + Below(60));
    } else if (roll < 62) {
      Count("key");
      const std::string key = kKeys[Below(std::size(kKeys))];
      if (held.contains(key)) {
        Key(engine::InputEvent::Type::KeyUp, key);
      } else {
        Key(engine::InputEvent::Type::KeyDown, key);
        if (Chance(0.6)) {
          Frames(Uniform(0, 1.5));
          Key(engine::InputEvent::Type::KeyUp, key);
        }
      }
      Frame();
    } else if (roll < 72) {
      Count("pad");
      StepOntoAPad();
    } else if (roll < 79) {
      Count("climb");
      Climb();
    } else if (roll < 83) {
      Count("give");
      Give();
    } else if (roll < 86) {
      Count("pause");
      application->Runtime().SetPaused(true);
      Frames(Uniform(0, 2));
      application->Runtime().SetPaused(false);
      Frame();
    } else if (roll < 88) {
      Count("resize");
      glm::ivec2 size = kSizes[Below(std::size(kSizes))];
      application->Resize(size.x, size.y);
      Frame();
    } else if (roll < 91) {
      // Forward or back, across midnight, a minute to a few days.
      Count("clock");
      static const double kJumps[] = {60, 3600, 15 * 3600, 86400, 3 * 86400, -3600, -86400, -40 * 86400};
      application->Clock()->Advance(kJumps[Below(std::size(kJumps))] + Uniform(0, 600));
      Frame();
    } else if (roll < 94) {
      Count("ad failure");
      if (mediation) {
        const engine::AdFormat formats[] = {engine::AdFormat::Rewarded, engine::AdFormat::Interstitial};
        engine::AdFormat format = formats[Below(2)];
        if (Chance(0.5))
          mediation->InjectLoadFailures(format, 1 + Below(3));
        else
          mediation->InjectDisplayFailures(format, 1 + Below(2));
      }
      Frame();
    } else {
      Count("wait");
      Frames(Uniform(0.1, 4));
    }
  }

  std::mt19937_64 random;
  uint64_t seed;
  fs::path data;
  int64_t clockMs = kStartUnixMs;
  std::unique_ptr<app::Application> application;
  std::shared_ptr<engine::LocalAdsMediation> mediation;
  std::set<std::string> held;
  bool quitAsked = false;
  bool quietKeys = false;
  bool adWasShowing = false;  // the back presses of a close are left out of the trace
  uint64_t playerId = 0;
  std::string topView;
  glm::vec3 spawn{0};
  double played = 0;
  uint64_t frames = 0;
  int restarts = 0;
  std::map<std::string, int> counts;
  std::map<std::string, int> opened;
  std::deque<std::string> trace;  // the last actions, for a failure's message
};

/// Every slot holds an owned pet or nothing, no pet is in two slots, every owned pet has a slot, and every
/// equipped pet is owned. Empty when they agree.
std::string PetsAndSlotsDisagree() {
  std::set<std::string> inSlots;
  for (const SlotPet& slot : DataInventory::SlotPets()) {
    if (!slot || slot->IsEmpty()) continue;
    const std::string& uuid = slot->PetUUID.value();
    if (!DataPet::GetSingle(uuid)) return "a slot holds " + uuid + ", which is not owned";
    if (!inSlots.insert(uuid).second) return uuid + " is in two slots";
  }
  for (Pet_Data_Single* pet : DataPet::GetAll())
    if (pet && !inSlots.contains(pet->UUID())) return "the owned pet " + pet->UUID() + " has no slot";
  for (const std::string& uuid : DataPet::GetEquippedUUIDs())
    if (!uuid.empty() && !DataPet::GetSingle(uuid)) return "the equipped " + uuid + " is not owned";
  return {};
}

std::string CurrencyFault() {
  for (CurrencyType type : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Cup}) {
    double value = DataCurrency::Get(type).value();
    if (!std::isfinite(value) || value < 0) return fmt::format("currency {} is {}", static_cast<int>(type), value);
  }
  return {};
}

struct Sample {
  double at;
  size_t objects;
  size_t resident;
};

class MonkeyTest : public ::testing::TestWithParam<uint64_t> {};

TEST_P(MonkeyTest, TheGameSurvivesAnythingAPlayerDoes) {
  const uint64_t seed = GetParam();
  const double runSeconds = 60.0 * std::max(1, EnvInt("VANTER_MONKEY_MINUTES", 2));
  const fs::path data =
      fs::temp_directory_path() / fmt::format("vanter-monkey-{}-{}", static_cast<long>(::getpid()), seed);
  fs::remove_all(data);
  engine::Log::ResetCounts();
  std::vector<std::string> errors;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error && errors.size() < 20) errors.emplace_back(line);
  });

  std::vector<Sample> samples;
  std::set<std::string> scenes;
  {
    Monkey monkey(seed, data);
    ASSERT_TRUE(monkey.Start());
    double nextRestart = runSeconds > kRestartEverySeconds ? kRestartEverySeconds : runSeconds / 2;
    while (monkey.Played() < runSeconds) {
      monkey.Play(kChunkSeconds);
      const std::string at = fmt::format("seed {} at {:.0f} s of play", seed, monkey.Played());
      ASSERT_EQ(engine::Log::ErrorCount(), 0) << at << ": " << fmt::format("{}", fmt::join(errors, "\n"));
      ASSERT_EQ(CurrencyFault(), "") << at;
      ASSERT_EQ(PetsAndSlotsDisagree(), "") << at;

      std::string why;
      ASSERT_TRUE(monkey.CloseEverything(why)) << at << ": " << why << "\n" << monkey.Trace();
      ASSERT_GT(monkey.Walk(), kMovedDistance) << at << ": the player cannot move: " << monkey.DescribePlayer() << "\n"
                                               << monkey.Trace();
      // The walk may climb into the ladder's timed advertisement, which holds game time while it shows.
      ASSERT_TRUE(monkey.CloseEverything(why)) << at << ": " << why << "\n" << monkey.Trace();
      const double time = monkey.Runtime().GetTime().time;
      monkey.Frames(1);
      if (!monkey.AdvertisementShowing())
        ASSERT_GT(monkey.Runtime().GetTime().time, time + 0.5)
            << at << ": time stands still: " << monkey.DescribePlayer() << "\n"
            << monkey.Trace();
      ASSERT_NE(monkey.Find("HUD"), nullptr) << at << ": no HUD";
      samples.push_back({monkey.Played(), monkey.Runtime().ObjectCount(), ResidentBytes()});
      scenes.insert(monkey.Runtime().ActiveScene().Name());

      if (monkey.Played() >= nextRestart) {
        // A climb that has had its low landing is paid when its collection delay ends: that comes first.
        for (int i = 0; i < kFps && monkey.CoinsDue() > 0; ++i) monkey.Frames(kStep);
        const double coins = DataCurrency::Get(CurrencyType::Coin).value();
        const double gems = DataCurrency::Get(CurrencyType::Gem).value();
        const size_t pets = DataPet::GetAll().size();
        ASSERT_TRUE(monkey.Restart());
        monkey.Frames(2);
        EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Coin).value(), coins)
            << at << ": coins lost or made in a restart";
        EXPECT_DOUBLE_EQ(DataCurrency::Get(CurrencyType::Gem).value(), gems) << at << ": gems lost in a restart";
        EXPECT_EQ(DataPet::GetAll().size(), pets) << at << ": pets lost in a restart";
        nextRestart += kRestartEverySeconds;
      }
    }
    std::string actions, popups;
    for (const auto& [what, count] : monkey.Counts()) actions += fmt::format(" {} {},", what, count);
    for (const auto& [what, count] : monkey.Opened()) popups += fmt::format(" {} {},", what, count);
    std::printf("seed %llu: popups%s scenes %s, %zu pets\n", static_cast<unsigned long long>(seed), popups.c_str(),
                fmt::format("{}", fmt::join(scenes, " ")).c_str(), DataPet::GetAll().size());
    std::printf("seed %llu: %.0f s of play, %llu frames, %d restarts, %d errors;%s\n",
                static_cast<unsigned long long>(seed), monkey.Played(),
                static_cast<unsigned long long>(monkey.FramesRun()), monkey.Restarts(), engine::Log::ErrorCount(),
                actions.c_str());
    // Steered often enough, a long run opens every stand: the shops, the three offers, the egg machines and the
    // world portal.
    if (runSeconds >= kLongRunSeconds)
      for (const char* popup :
           {"WingShop", "SkinShop", "ConfirmWing", "ConfirmSkin", "ConfirmPet", "GachaPopup", "WorldSelectionPopup"})
        EXPECT_TRUE(monkey.Opened().contains(popup)) << "seed " << seed << ": the steering never opened " << popup;
  }
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(engine::Log::ErrorCount(), 0) << fmt::format("{}", fmt::join(errors, "\n"));

  // Level: the late samples against the early ones, once the run is long enough to tell.
  std::vector<Sample> early, late;
  for (const Sample& s : samples) {
    if (s.at < kWarmUpSeconds) continue;
    (s.at < kWarmUpSeconds + (runSeconds - kWarmUpSeconds) / 4 ? early : late).push_back(s);
  }
  auto peak = [](const std::vector<Sample>& list, auto field) {
    size_t most = 0;
    for (const Sample& s : list) most = std::max(most, s.*field);
    return most;
  };
  if (!early.empty() && !late.empty()) {
    const size_t objectsEarly = peak(early, &Sample::objects), objectsLate = peak(late, &Sample::objects);
    const size_t memoryEarly = peak(early, &Sample::resident), memoryLate = peak(late, &Sample::resident);
    std::printf("seed %llu: objects peak early %zu, late %zu; resident peak early %.1f MB, late %.1f MB\n",
                static_cast<unsigned long long>(seed), objectsEarly, objectsLate, memoryEarly / 1e6, memoryLate / 1e6);
    std::string trend;
    for (size_t i = 1; i <= 8; ++i)
      trend += fmt::format(" {:.1f}", samples[i * (samples.size() - 1) / 8].resident / 1e6);
    std::printf("seed %llu: resident by eighths of the run, MB:%s\n", static_cast<unsigned long long>(seed),
                trend.c_str());
    constexpr double kObjectMargin = 1.25;
    constexpr size_t kMemoryMarginBytes = 64u << 20;
    if (runSeconds >= kLongRunSeconds) {
      EXPECT_LE(objectsLate, objectsEarly * kObjectMargin) << "objects pile up";
      EXPECT_LE(memoryLate, memoryEarly + kMemoryMarginBytes) << "memory grows";
    }
  }
  fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace game::test
