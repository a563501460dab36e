#pragma once
// Text helpers.

#include <string_view>

namespace ostrel::ExtensionsString {

/// The text between a leading and a trailing double quote; any other text unchanged. A lone quote is unchanged.
inline std::string_view RemoveQuotes(std::string_view str) {
  if (str.size() >= 2 && str.front() == '"' && str.back() == '"') return str.substr(1, str.size() - 2);
  return str;
}

}  // namespace ostrel::ExtensionsString
