/*
 * Keeps a list of enabled animators and advances the live ones by scaled or unscaled frame time in
 * AfterUpdate. Animators add themselves when enabled and remove themselves when disabled; the list
 * does not own them. A removal during a pass leaves a null slot, which is erased once the pass
 * ends.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace engine {

// Adds nothing, so disabling an Animator does not create the module.
AnimationSystem* AnimationSystem::Find() {
  if (!Runtime::Exists()) return nullptr;
  return Runtime::Current().FindModule<AnimationSystem>();
}

AnimationSystem& AnimationSystem::Instance() {
  Runtime& runtime = Runtime::Current();
  if (AnimationSystem* found = runtime.FindModule<AnimationSystem>()) return *found;
  return runtime.AddModule(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Add(Animator& animator) {
  animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(animators.begin(), animators.end(), &animator);
  if (it == animators.end()) return;
  if (updating) {
    *it = nullptr;  // the running loop skips it; compacted after the pass
    // Erasing at once would shift later animators down and make the loop skip one.
    ++holes;
  } else {
    animators.erase(it);
  }
}

void AnimationSystem::AfterUpdate() {
  const Time& time = Runtime::Current().GetTime();
  updating = true;
  // Animators enabled during the pass join it (index loop); their first pose comes this frame.
  for (size_t i = 0; i < animators.size(); ++i) {
    Animator* animator = animators[i];
    if (!animator || !animator->IsAlive()) continue;
    float dt = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    Runtime::Guard("animator", [&] { animator->Advance(dt); });
  }
  updating = false;
  if (holes > 0) {
    std::erase(animators, nullptr);
    holes = 0;
  }
}

}  // namespace engine
