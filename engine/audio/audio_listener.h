#pragma once
// Where the player hears from: the position and orientation of this component's transform. The most
// recently enabled listener hears; with none, the world origin does, facing +z.

#include "engine/scene/component.h"

namespace engine {

class AudioSystem;

class AudioListener : public Component {
 public:
  static void Describe(Fields<AudioListener>& fields) {}
  ~AudioListener() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* system = nullptr;
};

}  // namespace engine
