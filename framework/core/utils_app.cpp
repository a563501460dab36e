/*
 * Turns numbers into short texts, reads the version and the UTC clock as integers, makes weighted
 * picks and maps points onto a canvas. WorldToCanvasPosition and ScreenToCanvasPosition first
 * reduce their input to viewport coordinates and share ViewportToCanvasPosition, while
 * WorldToUISpace goes through the canvas rectangle's own transform. The engine, main camera and UI
 * system are looked up on each call, so the only state held here is the generator behind
 * RandomInt.
 */
#include "framework/core/utils_app.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/core/static_state.h"
#include "engine/core/text_format.h"
#include "engine/math/random.h"
#include "engine/net/http.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/core/extensions_game_object.h"

namespace ostrel {

namespace {
/// The digits of a magnitude (unsigned, so the lowest value has one).
std::string Digits(uint64_t magnitude) {
  return std::to_string(magnitude);
}
uint64_t Magnitude(int64_t number) {
  // Negating in unsigned arithmetic wraps instead of overflowing, so the lowest int64_t gives
  // 9223372036854775808, which has no positive int64_t.
  return number < 0 ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}
/// Thousands from `kFrom`, millions from 1000 kFrom, billions from 10^6 kFrom.
std::string ShortNumber(int64_t number, int64_t kFrom) {
  // The largest threshold must be tested first, since a number that passes it passes the others
  // too. 12345678 prints "12M" with kFrom 10000 but "12345K" with 100000, where millions start at
  // 10^8.
  if (number >= kFrom * 1000000) return std::to_string(number / 1000000000) + "B";
  if (number >= kFrom * 1000) return std::to_string(number / 1000000) + "M";
  if (number >= kFrom) return std::to_string(number / 1000) + "K";
  return UtilsApp::FormatNumber(number);
}
engine::OrdinaryRandom& AppRandom() {
  return engine::ResettableState<engine::OrdinaryRandom>();
}
}  // namespace

std::string UtilsApp::FormatNumber(double number) {
  return engine::TextFormat::Format("{0:0.00}", number);
}

std::string UtilsApp::FormatNumber(int64_t number) {
  return number < 0 ? "-" + Digits(Magnitude(number)) : Digits(Magnitude(number));
}

std::string UtilsApp::FormatNumberSign(int64_t number) {
  return (number < 0 ? "-" : "+") + Digits(Magnitude(number));
}

std::string UtilsApp::FormatSortNumber(int64_t number) {
  return ShortNumber(number, 100000);
}

std::string UtilsApp::FormatSortNumber2(int64_t number) {
  return ShortNumber(number, 10000);
}

int UtilsApp::GetAppVersion() {
  return GetAppVersion(engine::Engine().Settings().appVersion);
}

int UtilsApp::GetAppVersion(std::string_view version) {
  size_t first = version.find('.');
  if (first == std::string_view::npos)
    throw std::out_of_range("version \"" + std::string(version) + "\" has no second part");
  std::string_view part = version.substr(first + 1);
  // With no further dot, find returns npos and substr keeps the whole rest, so "1.7" gives 7 just
  // as "1.7.3" does.
  part = part.substr(0, part.find('.'));
  int value = 0;
  auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The end check rejects trailing characters such as "7b", and the error check also catches a
  // number too large for an int.
  if (part.empty() || error != std::errc() || end != part.data() + part.size())
    throw std::invalid_argument("version \"" + std::string(version) + "\" has no number as its second part");
  return value;
}

int UtilsApp::RandomInt(int from, int to) {
  return AppRandom().Next(from, to);
}

int64_t UtilsApp::CurrentTimeMiliseconds() {
  return engine::Engine().GetClock().NowUnixMs();
}

int UtilsApp::CurrentDateInt() {
  // The clock is read once, so year, month and day belong to the same instant even around
  // midnight.
  engine::DateTime now = engine::DateTime::FromUnixMs(CurrentTimeMiliseconds());
  return now.year * 10000 + now.month * 100 + now.day;
}

int UtilsApp::CurrentTimeInt() {
  engine::DateTime now = engine::DateTime::FromUnixMs(CurrentTimeMiliseconds());
  return now.hour * 100 + now.minute;
}

bool UtilsApp::InternetAvaiable() {
  engine::HttpClient* http = engine::Engine().FindModule<engine::HttpClient>();
  return !http || http->IsReachable();
}

void UtilsApp::RemoveAllChild(engine::SceneObject& gameObject) {
  ExtensionsGameObject::DestroyChildren(gameObject);
}

glm::vec2 UtilsApp::WorldToUISpace(const engine::Canvas& canvas, const glm::vec3& worldPos) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return glm::vec2(0);
  // Drops the depth and keeps the pixel position, which is then taken into the rectangle's local
  // space and from there back to world space.
  glm::vec2 screen = glm::vec2(camera->WorldToScreenPoint(worldPos));
  glm::vec2 local;
  engine::RectTransform& rect = canvas.Rect();
  if (!rect.ScreenPointToLocal(screen, local)) return glm::vec2(0);
  return glm::vec2(rect.TransformPoint(glm::vec3(local, 0)));
}

glm::vec3 UtilsApp::WorldToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& worldPosition) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return glm::vec3(0);
  return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

glm::vec3 UtilsApp::ViewportToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& viewportPosition) {
  glm::vec2 size = canvas.Rect().Size();
  // Viewport (0.5, 0.5) maps to (0, 0); on a canvas 800 wide, x = 1 maps to 400.
  return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0};
}

glm::vec3 UtilsApp::ScreenToCanvasPosition(const engine::Canvas& canvas, const glm::vec3& screenPosition) {
  engine::UiSystem* ui = engine::UiSystem::Find();
  // Without a UI system the default screen size stands in. On a 1920 x 1080 screen, pixel (480,
  // 270) becomes viewport (0.25, 0.25).
  glm::vec2 screen = ui ? glm::vec2(ui->ScreenSize()) : glm::vec2(engine::UiSystem::kDefaultScreenSize);
  return ViewportToCanvasPosition(canvas, {screenPosition.x / screen.x, screenPosition.y / screen.y, 0});
}

int UtilsApp::RandomWithProbably(const std::vector<float>& probablys) {
  float sum = 0;
  for (float w : probablys) sum += w;
  // The draw can return its upper end, and r equal to sum would match no range and fall back to
  // index 0; the 0.1 keeps r below sum. Weights {10, 30, 60} draw from [0, 99.9].
  return IndexAt(probablys, engine::Random::Shared().Range(0.0f, sum - 0.1f));
}

int UtilsApp::IndexAt(const std::vector<float>& probablys, float r) {
  float t = 0;
  for (size_t i = 0; i < probablys.size(); ++i) {
    // t is the sum of the weights before i: with {10, 30, 60}, r = 25 fails 0..10 and matches
    // 10..40, giving 1. A zero weight makes an empty range and is never picked.
    if (t <= r && r < t + probablys[i]) return static_cast<int>(i);
    t += probablys[i];
  }
  return 0;
}

}  // namespace ostrel
