#pragma once
// The hatch camera: a second camera, a child of the main one with the same pose, that draws only the hatch
// stage ("Gacha") over the world with its own depth. It is switched on for a hatch or a reward reveal and off
// at its end; with no instance or no camera object, switching does nothing.

#include "framework/core/mono_singleton.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class Gacha_Camera : public ostrel::MonoSingleton<Gacha_Camera> {
 public:
  static void Describe(engine::Fields<Gacha_Camera>& fields);
  static void Enabled();
  static void Disable();
  /// Whether the hatch camera is on now.
  static bool IsOn();

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnStart() override;

 private:
  static void Switch(bool on);
  engine::Ref<engine::SceneObject> _root;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace game
