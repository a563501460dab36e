#pragma once
// An engine with a physics world, and builders for the boxes, spheres and capsules the tests stand on.

#include <string>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class PhysicsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    world = &runtime->AddModule(std::make_unique<PhysicsWorld>());
  }

  SceneObject& Object(const std::string& name, const glm::vec3& position, int layer = 0) {
    SceneObject& object = Active().CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return object;
  }
  BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0,
                   bool trigger = false) {
    auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    world->SyncTransforms();
    return box;
  }
  SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false) {
    auto& sphere = Object(name, position).AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
    world->SyncTransforms();
    return sphere;
  }
  /// A standard controller (height 2, radius 0.5) whose capsule bottom is at `feet`.
  CharacterController& Controller(const glm::vec3& feet, const std::string& name = "Player") {
    SceneObject& object = Object(name, feet);
    auto& controller = object.AddComponent<CharacterController>();
    controller.SetCenter({0, 1, 0});
    world->SyncTransforms();
    return controller;
  }
  /// Height of the capsule's lowest point above `floorTop`.
  static float Gap(const CharacterController& controller, float floorTop) {
    return controller.GetTransform().Position().y - floorTop;
  }

  PhysicsWorld* world = nullptr;
};

}  // namespace engine::test
