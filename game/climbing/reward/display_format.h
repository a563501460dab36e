#pragma once
// The composite format texts the HUD is authored with ("{0:0}m", "{0:F2}s", "+{0}\n{1:F2}s"): placeholders
// {index} and {index:spec} with the specs "0" (rounded to a whole number, halves away from zero) and "Fn"
// (n decimals); "{{" and "}}" are braces. Anything else is copied as it stands. Formatted with fmt here until
// the engine's text formatting is there to replace it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

std::string FormatComposite(std::string_view format, std::initializer_list<double> args);

}  // namespace game
