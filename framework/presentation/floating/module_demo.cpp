/*
 * On a key press, takes a text from the damage pool, hands it to the world canvas and shows a
 * random number on it; TextDamage gives the copy back itself when its sequence completes.
 */
#include "framework/presentation/floating/module_demo.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/scene/runtime.h"
#include "framework/core/c_factory.h"
#include "framework/core/pool_prefab.h"
#include "framework/presentation/floating/text_damage.h"
#include "framework/presentation/world/world_canvas.h"

namespace ostrel {

VANTER_TYPE(ostrel::ModuleDemo, "Ostrel.Module.ModuleDemo", engine::Behaviour);

bool ModuleDemo::ShowRandom() {
  engine::Ref<PoolPrefabConfig> config = CFactory::poolTextDamage();
  if (!config) return false;
  engine::SceneObject& copy = PoolPrefabGlobal::Get(*config);
  TextDamage* text = copy.GetComponent<TextDamage>();
  if (!text) {
    engine::Log::Error("damage text template {} has no Ostrel.Module.TextDamage", config->prefab());
    // The copy has already left the pool here, so this early exit has to hand it back.
    PoolPrefabGlobal::Release(*config, copy);
    return false;
  }
  WorldCanvasUtility::Push(text->GetTransform());
  engine::Random& random = engine::Random::Shared();
  const int damage = random.Range(1, 1000);
  const glm::vec2 around = random.InsideUnitCircle();
  // The offset stays within one unit of the origin, in the xy plane.
  text->Show(damage, glm::vec3(around, 0), random.Value() >= 0.85f);
  return true;
}

void ModuleDemo::OnUpdate() {
  engine::Input* input = engine::Input::Find();
  if (input && input->GetKeyDown("T")) ShowRandom();
}

}  // namespace ostrel
