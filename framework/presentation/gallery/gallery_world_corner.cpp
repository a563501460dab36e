/*
 * Lets buttons play hits, sparks and camera moves on a small 3D scene behind the view. Scene
 * objects are looked up by path at each use, so a missing one makes an action do less or nothing
 * instead of leaving a stale pointer. Hit takes a text from a pool, shows it over the target and
 * passes the same amount to Damage, which updates the bar in the world and the one in the view.
 * Enabling and disabling the component hide and restore the home screen.
 */
#include "framework/presentation/gallery/gallery_world_corner.h"

#include <iterator>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/ui/button.h"
#include "framework/core/c_factory.h"
#include "framework/core/pool_prefab.h"
#include "framework/presentation/floating/text_damage.h"
#include "framework/presentation/ui/health_bar.h"
#include "framework/presentation/ui/health_bar_ui.h"
#include "framework/presentation/world/camera_fitting.h"
#include "framework/presentation/world/world_canvas.h"

namespace ostrel {

VANTER_TYPE(ostrel::GalleryWorldCorner, "Ostrel.GalleryWorldCorner", engine::Behaviour);

namespace {
constexpr int kHitDamage = 25;
constexpr int kCritDamages[] = {120, 480, 1250, 96};
}  // namespace

void GalleryWorldCorner::Describe(engine::Fields<GalleryWorldCorner>& fields) {
  fields.Add("_hidden", &GalleryWorldCorner::_hidden)
      .Add("_target", &GalleryWorldCorner::_target)
      .Add("_camera", &GalleryWorldCorner::_camera)
      .Add("_burst", &GalleryWorldCorner::_burst)
      .Add("_healthBar", &GalleryWorldCorner::_healthBar)
      .Add("_hitHeight", &GalleryWorldCorner::_hitHeight)
      .Add("_dummyHealth", &GalleryWorldCorner::_dummyHealth)
      .Add("_healthBarUI", &GalleryWorldCorner::_healthBarUI)
      .Add("_hitButton", &GalleryWorldCorner::_hitButton)
      .Add("_critButton", &GalleryWorldCorner::_critButton)
      .Add("_burstButton", &GalleryWorldCorner::_burstButton)
      .Add("_fitButton", &GalleryWorldCorner::_fitButton);
}

void GalleryWorldCorner::OnAwake() {
  // The lambdas supply the argument that the click event does not carry, and hold a Ref instead of
  // a raw pointer.
  engine::Ref<GalleryWorldCorner> self(this);
  if (_hitButton) _hitButton->onClick.AddListener(*this, [self] { self->Hit(false); });
  if (_critButton) _critButton->onClick.AddListener(*this, [self] { self->Hit(true); });
  if (_burstButton) _burstButton->onClick.AddListener(this, &GalleryWorldCorner::Burst);
  if (_fitButton) _fitButton->onClick.AddListener(this, &GalleryWorldCorner::Fit);
  // The view's bar starts where the dummy's own bar stands (empty when the dummy was beaten).
  if (_healthBarUI) {
    HealthBar* bar = DummyHealth();
    // A maximum of 0 means the bar has not been set up yet, so both numbers fall back to the
    // configured health. A beaten dummy has a maximum above 0 and keeps its health of 0.
    const bool known = bar && bar->MaxHealth().value() > 0;
    _healthBarUI->Init(known ? bar->MaxHealth().value() : _dummyHealth, known ? bar->Health().value() : _dummyHealth);
  }
}

// Null when the path finds no object and also when the object has no bar; callers test for it.
HealthBar* GalleryWorldCorner::DummyHealth() const {
  engine::SceneObject* object = SceneObjectNamed(_healthBar);
  return object ? object->GetComponent<HealthBar>() : nullptr;
}

void GalleryWorldCorner::Damage(int damage) {
  HealthBar* bar = DummyHealth();
  // The refill comes before the damage, so a beaten dummy with 2000 full health that takes 25 ends
  // at 1975 on both bars. A bar not set up yet enters here as well, and the negated test also
  // catches a NaN.
  if (bar && !(bar->Health().value() > 0)) {
    const float full = bar->MaxHealth().value() > 0 ? bar->MaxHealth().value() : _dummyHealth;
    bar->Init(full, full);
    if (_healthBarUI) _healthBarUI->Init(full, full);
  }
  if (bar) bar->TakeDamage(static_cast<float>(damage), false);
  // The view's bar takes the damage even when the dummy's own bar was not found.
  if (_healthBarUI) _healthBarUI->TakeDamage(static_cast<float>(damage), false);
}

void GalleryWorldCorner::OnEnable() {
  ShowHidden(false);
}

// Undoes OnEnable; without it the home screen would stay inactive after the view closes.
void GalleryWorldCorner::OnDisable() {
  ShowHidden(true);
}

engine::SceneObject* GalleryWorldCorner::SceneObjectNamed(const std::string& path) const {
  engine::Scene* scene = Owner().GetScene();
  return scene ? scene->Find(path) : nullptr;
}

void GalleryWorldCorner::ShowHidden(bool visible) {
  // The path must resolve for an inactive object too, since the call that shows it follows the one
  // that switched it off.
  if (engine::SceneObject* hidden = SceneObjectNamed(_hidden)) hidden->SetActive(visible);
}

void GalleryWorldCorner::Hit(bool critical) {
  engine::SceneObject* target = SceneObjectNamed(_target);
  engine::Ref<PoolPrefabConfig> pool = CFactory::poolTextDamage();
  // Checked before anything is taken from the pool, so this exit has nothing to give back.
  if (!target || !pool) return;
  engine::SceneObject& copy = PoolPrefabGlobal::Get(*pool);
  TextDamage* text = copy.GetComponent<TextDamage>();
  if (!text) {
    engine::Log::Error("damage text template {} has no Ostrel.Module.TextDamage", pool->prefab());
    // The copy has already left the pool and must be returned before leaving, or it would be lost
    // to later hits.
    PoolPrefabGlobal::Release(*pool, copy);
    return;
  }
  WorldCanvasUtility::Push(text->GetTransform());
  // The counter is shared with plain hits, so they move the crit sequence on too: one plain hit
  // followed by a crit gives index 1, which is 480.
  const int damage = critical ? kCritDamages[_hits % std::size(kCritDamages)] : kHitDamage;
  ++_hits;
  text->Show(damage, target->GetTransform().Position() + glm::vec3(0, _hitHeight, 0), critical);
  Damage(damage);
}

void GalleryWorldCorner::Burst() {
  engine::SceneObject* target = SceneObjectNamed(_target);
  if (!target || _burst.empty()) return;
  engine::SceneObject& burst = engine::ContentLoader::Instantiate(_burst, nullptr);
  burst.GetTransform().SetPosition(target->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
}

void GalleryWorldCorner::Fit() {
  engine::SceneObject* camera = SceneObjectNamed(_camera);
  CameraPerspectiveFitView* fit = camera ? camera->GetComponent<CameraPerspectiveFitView>() : nullptr;
  if (!fit) return;
  // Flipped only once the fitting component is found, so a press that does nothing does not swap
  // the next framing.
  _closeUp = !_closeUp;
  // Close up: the dummy and its numbers; back out: the whole corner.
  const glm::vec2 view = _closeUp ? glm::vec2(8, 5) : glm::vec2(13, 7);
  fit->FitView(view, 8, 0.6f, engine::Ease::InOutSine);
}

}  // namespace ostrel
