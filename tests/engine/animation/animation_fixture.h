#pragma once
// A tiny rig (Root with Arm and Leg) and a temporary content folder for clips and controllers written by tests.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/math/euler.h"
#include "engine/scene/scene.h"
#include "tests/engine/engine_fixture.h"

namespace engine::test {

class AnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    content =
        std::filesystem::temp_directory_path() / ("vanter-anim-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(content / "animations");
    Log::ResetCounts();
    RuntimeSettings s;
    s.contentDir = content.string();
    runtime = std::make_unique<Runtime>(s);
    root = &Active().CreateObject("Root");
    arm = &Active().CreateObject("Arm");
    arm->SetParent(root, false);
    leg = &Active().CreateObject("Leg");
    leg->SetParent(root, false);
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(content);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(content / name) << text; }
  /// Adds an animator playing the controller at animations/NAME.yaml.
  Animator& Play(const std::string& controller) {
    Animator& a = root->AddComponent<Animator>();
    a.SetController(AnimatorController::Load("animations/" + controller));
    return a;
  }
  /// The x angle of a transform turned about x only, in degrees in (-180, 180].
  static float Pitch(const SceneObject& o) {
    float x = QuatToEuler(o.GetTransform().LocalRotation()).x;
    return x > 180 ? x - 360 : x;
  }

  std::filesystem::path content;
  SceneObject* root = nullptr;
  SceneObject* arm = nullptr;
  SceneObject* leg = nullptr;
};

}  // namespace engine::test
