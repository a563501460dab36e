#pragma once
// Every user message of the climbing game goes through here to the toast.

#include <string_view>

namespace game {

void Notify(std::string_view message);

}  // namespace game
