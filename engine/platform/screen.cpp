/*
 * Answers static questions about the drawing surface from the current runtime's Screen module, or
 * from fixed defaults when there is none.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine {

const Screen* Screen::Current() {
  return Runtime::Exists() ? Runtime::Current().FindModule<Screen>() : nullptr;
}

glm::ivec2 Screen::Size() {
  const Screen* s = Current();
  return s ? s->size : kDefaultSize;
}

float Screen::Density() {
  const Screen* s = Current();
  return s ? s->density : 1.0f;
}

glm::vec4 Screen::SafeArea() {
  const Screen* s = Current();
  return s ? s->safeArea : glm::vec4(0, 0, kDefaultSize.x, kDefaultSize.y);
}

void Screen::Set(glm::ivec2 pixels, float value) {
  size = glm::max(pixels, glm::ivec2(1));
  // The floor keeps density positive: a value of 0 becomes 0.1.
  density = std::max(value, 0.1f);
  safeArea = {0, 0, size.x, size.y};
}

}  // namespace engine
