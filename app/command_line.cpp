/*
 * Splits WIDTHxHEIGHT text at its first x and hands back both numbers only once each has passed
 * its checks.
 */
#include "app/command_line.h"

#include <charconv>

namespace app {

bool ParseSize(const std::string& text, int& width, int& height) {
  constexpr int kMaxSide = 16384;
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
  auto [ph, eh] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must fill its side completely, so "1280x720p" and "12 x7" fail.
  if (ew != std::errc() || eh != std::errc() || pw != text.data() + x || ph != text.data() + text.size()) return false;
  if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace app
