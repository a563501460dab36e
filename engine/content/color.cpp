/*
 * Converts colours between authored data and floats: hex text or a list of three or four numbers
 * is read, and hex text is written.
 */
#include <fmt/format.h>

#include <cmath>

#include "engine/content/field_codec.h"

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // Each pass reads two digits into one channel. "#FFCC00" gives 255, 204 and 0, so 1.0, 0.8 and
  // 0.0, and alpha keeps its starting 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int value = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char ch = text[i * 2 + k];
      int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                  : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                  : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                           : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    c[i] = static_cast<float>(value) / 255.0f;
  }
  return Color(c[0], c[1], c[2], c[3]);
}

std::string Color::ToHex() const {
  // Channels outside 0 to 1 are clamped, so values above 1 do not survive writing; 0.5 becomes
  // 127.5 and rounds to 128, "80".
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  if (a >= 1.0f) return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

void FieldCodec<Color>::Read(Color& v, const Data& d, ReadContext& c) {
  if (d.IsString()) {
    auto parsed = Color::FromHex(d.AsString());
    if (!parsed) d.Fail("", "expected a colour like \"#FFCC00\"");
    v = *parsed;
    return;
  }
  if (d.IsList() && (d.Items().size() == 3 || d.Items().size() == 4)) {
    float parts[4] = {1, 1, 1, 1};
    // List numbers are taken as they stand, without the division by 255 that hex digits get.
    for (size_t i = 0; i < d.Items().size(); ++i) parts[i] = static_cast<float>(d.Items()[i].AsDouble());
    v = Color(parts[0], parts[1], parts[2], parts[3]);
    return;
  }
  d.Fail("", "expected a colour");
}

Data FieldCodec<Color>::Write(const Color& v, WriteContext&) {
  return Data(v.ToHex());
}

}  // namespace engine
