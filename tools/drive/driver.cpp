/*
 * Turns parsed commands into injected input and stepped frames, and answers queries about the
 * running game. Run and RunInteractive pass commands to Execute, which acts on a verb it knows and
 * hands the others to Query, printing the answer as JSON. Injected input is followed by a Frame
 * call, so the game has a step in which to see it. The `quit` flag is raised by the script or by
 * the application, and the frame loops and both run loops stop on it. The joystick finger is kept
 * between commands, so a held stick stays held while later commands run.
 */
#include "tools/drive/driver.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/data_block.h"
#include "game/climbing/characters/character.h"
#include "game/climbing/characters/player.h"
#include "game/foundation/currency.h"

namespace drive {

namespace {
constexpr double kDefaultTimeout = 30;
constexpr float kArrivalDistance = 1.2f;
constexpr float kStickRadiusPixels = 60;
// The stick and the taps use different pointer ids, so a script can tap while the joystick is
// still held.
constexpr int kStickFinger = 7;
constexpr int kTapFinger = 3;

/// Whether `point` lies over the object's collider (a trigger zone counts as reached once the player stands in it).
bool Inside(const engine::SceneObject& object, const glm::vec3& point) {
  // In metres of the ground plane: height is ignored here, so a target above or below the player
  // still counts as reached.
  constexpr float kMargin = 0.6f;
  auto* collider = object.GetComponent<engine::Collider>();
  if (!collider) return false;
  if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
    // A turned box: its own axes, not the wider world-aligned bounds, or the walk stops at a corner outside it.
    // A pad (a wide trigger) is reached a step inside it, where it fires; anything else at arm's length.
    constexpr float kPadHalfWidth = 1.5f;
    // The point is taken into the object's own space, where the box is aligned to the axes and
    // Center and Size apply directly.
    glm::vec3 local = object.GetTransform().InverseTransformPoint(point) - box->Center();
    glm::vec3 half = box->Size() * 0.5f;
    const bool pad = collider->IsTrigger() && std::min(half.x, half.z) > kPadHalfWidth;
    // A trigger 4 by 4 has halves of 2, so it is a pad and the point must be within 1.4 of the
    // centre on both axes. A box 1 by 1 gets the positive margin and counts from 1.1 away.
    const float margin = pad ? -kMargin : kMargin;
    return std::abs(local.x) < half.x + margin && std::abs(local.z) < half.z + margin;
  }
  // Other collider shapes are tested by their world-aligned bounds, widened by the margin on x and
  // z.
  glm::vec3 min, max;
  collider->WorldBounds(min, max);
  return point.x > min.x - kMargin && point.x < max.x + kMargin && point.z > min.z - kMargin &&
         point.z < max.z + kMargin;
}

// Leaves `type` untouched when it returns false, so a caller must not read it then.
bool ParseCurrency(const std::string& name, game::CurrencyType& type) {
  if (name == "Coin")
    type = game::CurrencyType::Coin;
  else if (name == "Gem")
    type = game::CurrencyType::Gem;
  else if (name == "Cup")
    type = game::CurrencyType::Cup;
  else
    return false;
  return true;
}

/// Compares a query's value with the expected text.
bool Compare(const engine::Data& value, const std::string& op, const std::string& expected) {
  // Strings are compared without JSON quotes; other values are compared as their JSON text. This
  // lets `~` search a whole list or tree, as in `expect texts ~ Play`.
  std::string text = value.IsString() ? value.AsString() : value.ToJson();
  if (op == "~") return text.find(expected) != std::string::npos;
  if (op == "==") {
    if (value.IsNumber()) {
      char* end = nullptr;
      double e = std::strtod(expected.c_str(), &end);
      // Equality has a tolerance that grows with the expected number: 0.000001 up to 1, and 0.0001
      // for an expected 100. When the expected text is not wholly a number, the comparison falls
      // back to text.
      if (end && *end == '\0') return std::abs(value.AsDouble() - e) <= 1e-6 * std::max(1.0, std::abs(e));
    }
    return text == expected;
  }
  // An ordering needs a number on the left; text, lists and maps fail the expectation.
  if (!value.IsNumber()) return false;
  double e = std::strtod(expected.c_str(), nullptr);
  return op == "<" ? value.AsDouble() < e : value.AsDouble() > e;
}
}  // namespace

// The rate is held to at least 1, so the division is defined: 60 gives a step of 1/60 s, and 0
// gives a step of one second.
Driver::Driver(app::Application& app) : application(app), step(1.0 / std::max(1, app.GetOptions().fps)) {}

void Driver::Frame() {
  if (!application.Step(step)) quit = true;
}

void Driver::Frames(double seconds) {
  // Rounds to the nearest whole frame: at 60 frames a second, 0.5 s is 30 frames and 0.001 s is
  // none. A negative time also runs none.
  int count = std::max(0, static_cast<int>(std::lround(seconds / step)));
  for (int i = 0; i < count && !quit; ++i) Frame();
}

// Tests before stepping, so a condition that already holds costs no frame. Even a timeout of 0
// allows one frame, followed by the last test below.
bool Driver::WaitFor(const std::function<bool()>& done, double timeout) {
  int frames = static_cast<int>(timeout / step);
  for (int i = 0; i <= frames && !quit; ++i) {
    if (done()) return true;
    Frame();
  }
  // One more test, because the last frame, or the one that raised `quit`, may have met the
  // condition.
  return done();
}

engine::SceneObject* Driver::MovingPlayer() const {
  engine::SceneObject* player = FindObject("Player");
  // A kinematic player's root stays put; its character, a child, is what walks.
  if (auto* kinematic = player ? player->GetComponent<game::Player>() : nullptr)
    if (game::Character* character = kinematic->Character()) return &character->Owner();
  // Null when there is no Player. A kinematic player without a character yields its root.
  return player;
}

engine::SceneObject* Driver::FindObject(const std::string& name) const {
  engine::SceneObject* o = engine::Engine().FindObject(name);
  // An object that is found but no longer alive is treated as missing. An inactive one is still
  // returned, so callers that care test ActiveInHierarchy themselves.
  return o && o->IsAlive() ? o : nullptr;
}

std::optional<glm::vec2> Driver::ScreenPointOf(const engine::SceneObject& object) const {
  if (engine::RectTransform* rect = object.GetTransform().AsRect()) {
    auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their mean is the centre wherever the pivot lies.
    glm::vec3 center = (corners[0] + corners[2]) * 0.5f;
    engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
    // Corners on an overlay canvas are used as screen pixels as they stand; on other canvases they
    // are world positions and must go through the camera.
    if (canvas && canvas->RenderMode() != engine::CanvasRenderMode::Overlay) {
      engine::Camera* camera = engine::Camera::Main();
      if (!camera) return std::nullopt;
      return glm::vec2(camera->WorldToScreenPoint(center));
    }
    return glm::vec2(center);
  }
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  glm::vec3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
  // A depth of zero or less is at or behind the camera, where the projected x and y do not mark a
  // visible place.
  if (p.z <= 0) return std::nullopt;
  return glm::vec2(p);
}

// Phase 0 presses, 1 moves and any other value lifts. This only queues the event through Inject;
// the caller runs the frame.
void Driver::Pointer(int id, int phase, glm::vec2 position) {
  engine::InputEvent e;
  e.type = phase == 0   ? engine::InputEvent::Type::PointerDown
           : phase == 1 ? engine::InputEvent::Type::PointerMove
                        : engine::InputEvent::Type::PointerUp;
  e.pointerId = id;
  e.position = position;
  application.Input().Inject(e);
}

// Always returns false, so a command can log its error and fail in one return. The logged error
// also counts in the exit status.
bool Driver::Fail(const Command& c, const std::string& message) {
  engine::Log::Error("script line {}: {}: {}", c.line, c.text, message);
  return false;
}

// Returns a value, or nullopt with `error` filled in for the caller to report. The first word
// chooses the query and the rest are its arguments.
std::optional<engine::Data> Driver::Query(const std::vector<std::string>& w, std::string& error) {
  const std::string& verb = w[0];
  if (verb == "scene") return QueryScene();
  if (verb == "texts") return QueryTexts();
  if (verb == "stats") {
    engine::Data stats = QueryStats(application);
    if (w.size() == 1) return stats;
    if (const engine::Data* field = stats.Find(w[1])) return *field;
    error = "stats have no \"" + w[1] + "\"";
    return std::nullopt;
  }
  if (verb == "exists") {  // whether an active object of that name is there now (an advertisement, a popup)
    engine::SceneObject* found = FindObject(w[1]);
    return engine::Data(found != nullptr && found->ActiveInHierarchy());
  }
  if (verb == "tree") {
    engine::SceneObject* root = nullptr;
    if (w.size() > 1) {
      root = FindObject(w[1]);
      if (!root) {
        error = "no object named \"" + w[1] + "\"";
        return std::nullopt;
      }
    }
    return QueryTree(root);
  }
  if (verb == "get") {
    // The argument count is checked again because under `expect` the parser checks the whole
    // command, not the query inside it.
    if (w.size() < 3) {
      error = "get NAME Component.field";
      return std::nullopt;
    }
    engine::SceneObject* o = FindObject(w[1]);
    if (!o) {
      error = "no object named \"" + w[1] + "\"";
      return std::nullopt;
    }
    return QueryField(*o, w[2], error);
  }
  if (verb == "wallet") {
    game::CurrencyType type;
    // `expect wallet` reaches this point without its currency name having been checked by the
    // parser.
    if (w.size() < 2 || !ParseCurrency(w[1], type)) {
      error = "the currency is Coin, Gem or Cup";
      return std::nullopt;
    }
    return engine::Data(game::DataCurrency::Get(type).value());
  }
  if (verb == "data") {
    if (w.size() < 2) {
      error = "data Game.DataName";
      return std::nullopt;
    }
    auto dumped = ostrel::CDataBlockHelper::Dump(w[1]);
    if (!dumped) error = "no saved record named \"" + w[1] + "\"";
    return dumped;
  }
  error = "unknown query \"" + verb + "\"";
  return std::nullopt;
}

// Runs one command to its end, including the frames it needs. Arguments are indexed and converted
// without checks, since ParseScript has already verified their count and number format.
bool Driver::Execute(const Command& c) {
  const auto& a = c.args;
  const std::string& v = c.verb;
  auto number = [&](size_t i) { return std::strtod(a[i].c_str(), nullptr); };
  if (v == "wait") {
    Frames(number(0));
  } else if (v == "until") {
    double timeout = a.size() > 1 ? number(1) : kDefaultTimeout;
    // Looks the name up again before each frame, so an object created or activated during the wait
    // is noticed.
    auto ready = [&] {
      engine::SceneObject* o = FindObject(a[0]);
      return o && o->ActiveInHierarchy();
    };
    if (!WaitFor(ready, timeout)) return Fail(c, "timed out waiting for \"" + a[0] + "\"");
  } else if (v == "walk-to") {
    return WalkTo(c, a[0], a.size() > 1 ? number(1) : kDefaultTimeout);
  } else if (v == "key") {
    engine::InputEvent e;
    e.key = a[1];
    // `press` takes both branches: down, a frame, up, a frame. `down` alone leaves the key held
    // for the commands that follow.
    if (a[0] == "down" || a[0] == "press") {
      e.type = engine::InputEvent::Type::KeyDown;
      application.Input().Inject(e);
      Frame();
    }
    if (a[0] == "up" || a[0] == "press") {
      e.type = engine::InputEvent::Type::KeyUp;
      application.Input().Inject(e);
      Frame();
    }
  } else if (v == "tap" || v == "hold") {
    glm::vec2 point;
    // Two arguments to `tap` are a pixel position; one is an object name. A name with spaces must
    // be quoted to stay one argument.
    if (v == "tap" && a.size() == 2) {
      point = {static_cast<float>(number(0)), static_cast<float>(number(1))};
    } else {
      engine::SceneObject* o = FindObject(a[0]);
      if (!o) return Fail(c, "no object named \"" + a[0] + "\"");
      auto p = ScreenPointOf(*o);
      if (!p) return Fail(c, "\"" + a[0] + "\" is not on the screen");
      point = *p;
    }
    Pointer(kTapFinger, 0, point);
    // A frame between press and release lets the game see them as separate events in time; `hold`
    // adds its seconds on top of that frame.
    Frame();
    if (v == "hold") Frames(number(1));
    Pointer(kTapFinger, 2, point);
    Frame();
  } else if (v == "drag") {
    glm::vec2 from(number(0), number(1)), to(number(2), number(3));
    Pointer(kTapFinger, 0, from);
    Frame();
    constexpr int kSteps = 10;
    // Ten equal moves, one a frame: from 0 to 100 the finger passes 10, 20 and so on, ending
    // exactly at 100. With the press and the release a drag takes 12 frames.
    for (int i = 1; i <= kSteps; ++i) {
      Pointer(kTapFinger, 1, from + (to - from) * (static_cast<float>(i) / kSteps));
      Frame();
    }
    Pointer(kTapFinger, 2, to);
    Frame();
  } else if (v == "stick") {
    return Stick(c, {static_cast<float>(number(0)), static_cast<float>(number(1))});
  } else if (v == "pause" || v == "resume") {
    application.Runtime().SetPaused(v == "pause");
    Frame();
  } else if (v == "quit") {
    application.Quit();
    quit = true;
  } else if (v == "clock") {
    engine::ManualClock* clock = application.Clock();
    if (!clock) return Fail(c, "the clock moves only with --clock");
    // "+SECONDS" moves it on, "-SECONDS" sets it back (a player who changes the device's date).
    clock->Advance(std::strtod(a[0].c_str(), nullptr));
  } else if (v == "give") {
    game::CurrencyType type;
    // The result can be ignored: the parser accepts only these three names for `give`, so `type`
    // is always set here.
    ParseCurrency(a[0], type);
    auto& amount = game::DataCurrency::Get(type);
    amount.value(amount.value() + number(1));
    Frame();
  } else if (v == "shot") {
    if (!application.SaveScreenshot(a[0])) return Fail(c, "cannot save " + a[0]);
  } else if (v == "expect") {
    // The search starts at 1, as the first word is the query's verb. For `expect wallet Coin == 5`
    // it stops at 2, giving the query `wallet Coin` and the value `5`. The parser guarantees that
    // an operator and a value exist.
    size_t op = 1;
    while (op < a.size() && a[op] != "==" && a[op] != "<" && a[op] != ">" && a[op] != "~") ++op;
    std::vector<std::string> query(a.begin(), a.begin() + static_cast<long>(op));
    std::string expected;
    // Joins the value's words with single spaces, so `~ Hello World` looks for "Hello World"
    // without quotes.
    for (size_t i = op + 1; i < a.size(); ++i) expected += (i > op + 1 ? " " : "") + a[i];
    std::string error;
    auto value = Query(query, error);
    if (!value) return Fail(c, error);
    if (!Compare(*value, a[op], expected)) return Fail(c, "got " + value->ToJson());
  } else {
    std::string error;
    // Every remaining verb is a query, so the verb is put back in front of its arguments, the form
    // Query expects.
    std::vector<std::string> words{v};
    words.insert(words.end(), a.begin(), a.end());
    auto value = Query(words, error);
    if (!value) return Fail(c, error);
    std::printf("%s\n", value->ToJson().c_str());
    std::fflush(stdout);
  }
  return true;
}

bool Driver::Stick(const Command& c, glm::vec2 value) {
  // Each axis is limited on its own, so (1, 1) stays a corner about 1.41 radii from the centre.
  value = glm::clamp(value, glm::vec2(-1), glm::vec2(1));
  if (value == glm::vec2(0)) {
    // Releasing a stick that is not held succeeds and runs no frame.
    if (stickFinger) {
      Pointer(stickFinger, 2, stickCenter);
      stickFinger = 0;
      Frame();
    }
    return true;
  }
  if (!stickFinger) {
    engine::SceneObject* joystick = FindObject("Joystick");
    auto p = joystick ? ScreenPointOf(*joystick) : std::nullopt;
    if (!p) return Fail(c, "no on-screen joystick");
    stickCenter = *p;
    stickRadius = kStickRadiusPixels;
    // The knob's travel is measured from the child `Base` when it is a UI rectangle; otherwise the
    // joystick's own centre and the default radius stand.
    if (engine::SceneObject* base = joystick->Find("Base"))
      if (engine::RectTransform* rect = base->GetTransform().AsRect()) {
        stickCenter = glm::vec2(rect->ScreenRect().Center());
        stickRadius = rect->ScreenRect().Size().x * 0.5f;
      }
    stickFinger = kStickFinger;
    // The finger goes down at the centre and gets its own frame first, so the move that follows is
    // read as a pull away from it.
    Pointer(stickFinger, 0, stickCenter);
    Frame();
  }
  // With the centre at (200, 200) and a radius of 60, the value (0.5, 1) puts the finger at (230,
  // 260).
  Pointer(stickFinger, 1, stickCenter + value * stickRadius);
  Frame();
  return true;
}

// Steers in a straight line, correcting the direction every frame; there is no path finding, so an
// obstacle can hold the player until the timeout.
bool Driver::WalkTo(const Command& c, const std::string& name, double timeout) {
  engine::SceneObject* target = FindObject(name);
  engine::SceneObject* player = MovingPlayer();
  if (!target)
    return Fail(c,
                "no object named "
                " + name + "
                "");
  if (!player) return Fail(c, "no Player");
  // Frames run between uses, and either object may be destroyed in one, so both are held through
  // references that can be tested rather than raw pointers.
  engine::Ref<engine::SceneObject> targetRef(target), playerRef(player);
  int frames = static_cast<int>(timeout / step);
  for (int i = 0; i < frames && !quit; ++i) {
    if (!targetRef || !playerRef) return Fail(c, "the player or the target is gone");
    glm::vec3 playerAt = playerRef->GetTransform().Position();
    // Both positions are read anew each time, so a moving target is followed. Height is dropped,
    // as the stick steers only over the ground.
    glm::vec3 to = targetRef->GetTransform().Position() - playerAt;
    to.y = 0;
    if (glm::length(to) < kArrivalDistance || Inside(*targetRef, playerAt)) return Stick(c, {0, 0});
    engine::Camera* camera = engine::Camera::Main();
    glm::vec3 forward = camera ? camera->GetTransform().Forward() : glm::vec3(0, 0, 1);
    forward.y = 0;
    // A camera looking straight down has no ground direction, and normalizing a zero vector would
    // give NaN, so world z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    // Forward turned a quarter turn on the ground: (0, 0, 1) gives (1, 0, 0).
    glm::vec3 right(forward.z, 0, -forward.x);
    glm::vec3 dir = glm::normalize(to);
    glm::vec2 stick(glm::dot(dir, right), glm::dot(dir, forward));
    // Scales the larger axis to full deflection and keeps the direction: (0.6, 0.8) becomes (0.75,
    // 1). The divisor cannot be zero, because `dir` is a unit vector in the plane of these two
    // axes.
    if (!Stick(c, stick / std::max(std::abs(stick.x), std::abs(stick.y)))) return false;
  }
  // Lifts the finger before reporting the timeout.
  Stick(c, {0, 0});
  return Fail(c, "timed out walking to \"" + name + "\"");
}

// Stops at the first failed command. The status is 0 only if no command failed and the log holds
// no errors, so an error logged by the game itself fails the run too.
int Driver::Run(const std::vector<Command>& commands) {
  bool ok = true;
  for (const Command& c : commands) {
    if (quit) break;
    if (!Execute(c)) {
      ok = false;
      break;
    }
  }
  application.Quit();
  return ok && engine::Log::ErrorCount() == 0 ? 0 : 1;
}

int Driver::RunInteractive(std::istream& in) {
  bool ok = true;
  std::string line;
  while (ok && !quit && std::getline(in, line)) {
    // Each line is parsed as a script of its own; a blank or comment line yields no commands and
    // prints nothing.
    ParseResult parsed = ParseScript(line);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "vanter-drive: %s\n", parsed.error.c_str());
      ok = false;
      break;
    }
    for (const Command& c : parsed.commands)
      if (!(ok = Execute(c))) break;
    std::fflush(stdout);
  }
  application.Quit();
  return ok && engine::Log::ErrorCount() == 0 ? 0 : 1;
}

}  // namespace drive
