#pragma once
// Advances every enabled Animator once a frame, after the frame hooks and routines (movement has run) and
// before the late hooks (cameras follow the posed character). Added to the runtime on first use.

#include <vector>

#include "engine/scene/runtime.h"

namespace engine {

class Animator;

class AnimationSystem : public RuntimeModule {
 public:
  /// The running engine's animation system, added on first use. Throws when no engine runs.
  static AnimationSystem& Instance();
  /// The running engine's animation system, or nullptr.
  static AnimationSystem* Find();

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return animators.size() - holes; }

  void AfterUpdate() override;

 private:
  std::vector<Animator*> animators;  // enabled ones in enable order; a removed slot is null until compacted
  size_t holes = 0;
  bool updating = false;
};

}  // namespace engine
