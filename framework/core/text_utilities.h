#pragma once
// Rich-text helpers: colour tags that the text renderer honours, and clock texts.
//
// The colour tag is "<color=#RRGGBB>" ... "</color>": components clamped to 0..1, times 255, rounded half to
// even; alpha is never written. Positions and lengths count characters (code points) of the untagged text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_codec.h"

namespace ostrel {

/// `length` characters from `start` drawn in `color`.
struct ColorSegment {
  int start = 0;
  int length = 0;
  engine::Color color;
};

/// Every occurrence of `keyword` (non-empty) drawn in `color`.
struct KeywordHighlight {
  std::string keyword;
  engine::Color color;
};

class TextUtilities {
 public:
  /// Wraps each segment in a colour tag. Sorts `colorSegments` in place by start; overlapping segments give
  /// interleaved tags. A segment outside the text throws std::out_of_range.
  static std::string ColorizeText(std::string_view text, std::vector<ColorSegment>& colorSegments);
  /// The whole text in one tag; no colour is white.
  static std::string ColorizeText(std::string_view msg, std::optional<engine::Color> color = std::nullopt);
  static std::string ColorizeText(int msg, std::optional<engine::Color> color = std::nullopt);
  /// Wraps occurrences of each keyword (case-sensitive), highlight by highlight; later highlights search the text
  /// earlier ones have tagged, tags included. With `onlyFirstMatch` only the first occurrence of each keyword is
  /// wrapped. Empty keywords are skipped.
  static std::string ColorizeByKeyword(std::string_view text, const std::vector<KeywordHighlight>& highlights,
                                       bool onlyFirstMatch);
  /// "MM:SS" from seconds (floor of minutes, then floor of the remainder, which keeps the sign of `time`);
  /// minutes are not limited to two digits: 7230 gives "120:30", -5 gives "-01:-05".
  static std::string ToClockFormatMMSS(float time);
  /// "HH:MM:SS" likewise: 3725.9 gives "01:02:05".
  static std::string ToClockFormatHHMMSS(float time);
};

}  // namespace ostrel
