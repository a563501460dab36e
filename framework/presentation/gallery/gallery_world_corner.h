#pragma once
// The framework gallery's world corner, on the view that opens it: while the view is up the home screen steps
// aside so the 3D corner behind it shows. HIT and CRIT show a damage number over the dummy (from the damage-text
// pool of the framework's settings, under the world canvas) and takes as much from the dummy's health, shown by
// the bar over its head and by the view's own bar (a hit on a beaten dummy first brings it back to full), BURST
// plays a self-removing spark effect at its feet, and FIT frames the camera closer or back out again.

#include <string>

#include "engine/scene/behaviour.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace ostrel {

class HealthBar;
class HealthBarUI;

class GalleryWorldCorner : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<GalleryWorldCorner>& fields);

  void Hit(bool critical);
  void Burst();
  void Fit();

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SceneObject* SceneObjectNamed(const std::string& path) const;
  void ShowHidden(bool visible);
  HealthBar* DummyHealth() const;
  void Damage(int damage);

  std::string _hidden = "UI/Home";  ///< Scene path of what the corner hides while it is up.
  std::string _target = "FxCorner/Dummy";
  std::string _camera = "Camera";
  std::string _burst = "templates/gallery/spark_burst.yaml";
  std::string _healthBar = "FxCorner/Dummy/HealthBar/Canvas";
  float _hitHeight = 2.5f;    ///< World units above the target's feet.
  float _dummyHealth = 2000;  ///< The full health of a dummy the scene's bar has not set up yet.
  engine::Ref<HealthBarUI> _healthBarUI;
  engine::Ref<engine::Button> _hitButton;
  engine::Ref<engine::Button> _critButton;
  engine::Ref<engine::Button> _burstButton;
  engine::Ref<engine::Button> _fitButton;
  bool _closeUp = false;
  int _hits = 0;
};

}  // namespace ostrel
