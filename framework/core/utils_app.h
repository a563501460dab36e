#pragma once
// Application helpers: number texts, chance trials, a weighted pick and a shuffle, UTC date and time integers,
// reachability, child removal and positions on a canvas. Draws come from the engine's generators (seeded per
// launch, and fixed by the driver's seed), so a replay draws the same. Number texts use the invariant culture
// ("." decimals, no grouping), as the game runs in it.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/random.h"

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace ostrel {

class UtilsApp {
 public:
  /// Exactly two decimals, rounded half away from zero: 2.345 prints "2.35" (when the double holds it above).
  static std::string FormatNumber(double number);
  /// Plain digits with a leading "-" for negative numbers.
  static std::string FormatNumber(int64_t number);
  static std::string FormatNumber(int number) { return FormatNumber(static_cast<int64_t>(number)); }
  /// "+" for 0 and above, "-" below, then the digits of the magnitude (the lowest value included).
  static std::string FormatNumberSign(int64_t number);
  /// Short texts, divisions truncating: from 100,000 thousands and "K", from 10^8 millions and "M", from 10^11
  /// billions and "B"; below 100,000 (negative numbers included) the plain digits. 123456 prints "123K".
  static std::string FormatSortNumber(int64_t number);
  /// The same with every threshold ten times smaller: 12345 prints "12K".
  static std::string FormatSortNumber2(int64_t number);

  /// The second part of the application's version text, "1.7.3" giving 7. Throws std::out_of_range when the
  /// text has no second part and std::invalid_argument when that part is not a whole number.
  static int GetAppVersion();
  /// The same of a given version text.
  static int GetAppVersion(std::string_view version);

  /// In [from, to), from the helpers' own generator; from when equal. Throws std::invalid_argument when from > to.
  static int RandomInt(int from, int to);
  /// In [from, to], both ends included, from the engine's shared generator.
  static float RandomFloat(float from, float to) { return engine::Random::Shared().Range(from, to); }

  /// Milliseconds since 1970-01-01T00:00:00Z on the runtime's clock (the driver's `--clock` moves it).
  static int64_t CurrentTimeMiliseconds();
  /// Whole seconds of the same, cut to 32 bits.
  static int CurrentTimeSeconds() { return static_cast<int>(CurrentTimeMiliseconds() / 1000); }
  /// UTC date as yyyymmdd (2027-03-01 gives 20270301).
  static int CurrentDateInt();
  /// UTC time of day as hhmm (07:08 gives 708).
  static int CurrentTimeInt();
  /// False once the engine's HTTP client failed to reach a server, until it next gets an answer; true when the
  /// runtime has no client.
  static bool InternetAvaiable();

  /// Destroys every child of the object at the end of the frame.
  static void RemoveAllChild(engine::SceneObject& gameObject);

  /// A world position as seen by the main camera, placed on `canvas`: returned as a world point of the canvas
  /// plane (x, y). Zero when there is no main camera or the point cannot be placed.
  static glm::vec2 WorldToUISpace(const engine::Canvas& canvas, const glm::vec3& worldPos);
  /// The main camera's viewport point of the position, then ViewportToCanvasPosition; zero without a camera.
  static glm::vec3 WorldToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& worldPosition);
  /// ((x - 0.5) width, (y - 0.5) height, 0) in the canvas rectangle's units: the point relative to its centre.
  static glm::vec3 ViewportToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& viewportPosition);
  /// ViewportToCanvasPosition of the pixel point divided by the screen size.
  static glm::vec3 ScreenToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& screenPosition);

  /// An index drawn by relative weight: r uniform in [0, sum - 0.1], the first i with t_i <= r < t_i + w_i;
  /// 0 when none matches (all weights 0, an empty list). The top 0.1 of the last range is never drawn.
  static int RandomWithProbably(const std::vector<float>& probablys);
  /// The index whose range holds `r`: the first i with t_i <= r < t_i + w_i, else 0.
  static int IndexAt(const std::vector<float>& probablys, float r);
  /// A draw in [0, 100] below `probabilityPercent`: 0 never happens, 100 all but always.
  static bool isOccurrence(float probabilityPercent) {
    return engine::Random::Shared().Range(0.0f, 100.0f) < probabilityPercent;
  }
  /// Fisher-Yates from the end; fewer than two elements are left alone.
  template <class T>
  static void Shuffle(std::vector<T>& array, engine::Random& random = engine::Random::Shared()) {
    for (int n = static_cast<int>(array.size()); n > 1; --n)
      std::swap(array[static_cast<size_t>(n - 1)], array[static_cast<size_t>(random.Range(0, n))]);
  }
};

}  // namespace ostrel
