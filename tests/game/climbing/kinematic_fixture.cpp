/*
 * Sets up a content folder, a physics world and a floor, and builds runners from a template
 * written in the code. The texts below refer to one another by path and name: the factory lists
 * the skin configurations, these name the skin templates, the templates name the controller, and
 * the controller names the clips. SetUp writes them all before it restarts the engine on the
 * folder. Spawn then assembles a runner, optionally loads a skin through the factory, and runs
 * frames until it is ready for a test.
 */
#include "tests/game/climbing/kinematic_fixture.h"

#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/physics/collider.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/foundation/character_records.h"

namespace game::test {

// Spawn's template asks for its root component by this name, so the two strings have to agree.
VANTER_TYPE(game::test::RecordingControllable, "Test.RecordingControllable", engine::Behaviour);

namespace {

// Animates Body, the child that both skin templates have. Every state except Climb uses this clip,
// so tests tell states apart by name and not by pose.
constexpr const char* kClip = R"(length: 1
loop: true
tracks:
  - path: Body
    position: [[0, 0, 1, 0], [1, 0, 1, 0]]
)";

// Declares the parameters and states that the animator tests read by name. It lists no
// transitions, so a change of state has to come from code that plays a state. The order of layers
// matters too: Upper is the second one and is addressed as layer 1.
constexpr const char* kController = R"(parameters:
  - {name: VelocityZ, type: float}
  - {name: CrouchingBlend, type: float}
  - {name: IsFalling, type: bool}
  - {name: IsDead, type: bool}
  - {name: IsJumping, type: bool}
  - {name: TriggerClimbUp, type: trigger}
layers:
  - name: Base
    defaultState: Idle
    states:
      - {name: Idle, clip: animations/kc/idle}
      - {name: Grounded, clip: animations/kc/idle}
      - {name: Climb, clip: animations/kc/ClimbUp}
  - name: Upper
    defaultState: Wave
    states:
      - {name: Wave, clip: animations/kc/idle}
      - {name: TriggerWin, clip: animations/kc/idle}
)";

// The same parameters without the climb-up clip, forced over every skin in the override tests.
constexpr const char* kOverride = R"(parameters:
  - {name: VelocityZ, type: float}
layers:
  - name: Base
    defaultState: Idle
    states:
      - {name: Idle, clip: animations/kc/idle}
)";

// The dot makes `_animator` point at the skin's own root, while the one renderer sits on the
// child. With no ragdoll component, a death in this skin leaves the effect instead of a copy.
constexpr const char* kPlainSkin = R"(name: PlainSkin
components:
  - {type: Engine.Animator, controller: animations/kc/controller}
  - {type: Game.CharacterSkin, _animator: ., _renderers: [Body]}
children:
  - name: Body
    components:
      - {type: Engine.MeshRenderer}
)";

// Like the plain skin, with a ragdoll of one part added. The bone is nested under Body and
// kinematic, so it follows the skin in life, and the death test can see it both moved up and set
// free.
constexpr const char* kRagdollSkin = R"(name: RagdollSkin
components:
  - {type: Engine.Animator, controller: animations/kc/controller}
  - {type: Game.CharacterSkin, _animator: ., _renderers: [Body]}
  - {type: Game.CharacterRagdoll, _parts: [{transform: Body/Bone, rigidbody: Body/Bone, collider: Body/Bone}]}
children:
  - name: Body
    components:
      - {type: Engine.MeshRenderer}
    children:
      - name: Bone
        position: [0, 1, 0]
        components:
          - {type: Engine.Rigidbody, isKinematic: true}
          - {type: Engine.BoxCollider, size: [0.3, 0.3, 0.3]}
)";

}  // namespace

void KinematicTest::SetUp() {
  ContentFolderTest::SetUp();
  Write("animations/kc/idle.yaml", kClip);
  // Its length of 1.25 differs from the other clip's, so the value that PlayClimbUp returns can be
  // traced to this file.
  Write("animations/kc/ClimbUp.yaml",
        "length: 1.25\nloop: false\ntracks:\n  - path: Body\n    position: [[0, 0, 1, 0]]\n");
  Write("animations/kc/controller.yaml", kController);
  Write("animations/kc/override.yaml", kOverride);
  Write("templates/kc/plain_skin.yaml", kPlainSkin);
  Write("templates/kc/ragdoll_skin.yaml", kRagdollSkin);
  // Serves twice: as the death effect in the runner's template and as the prefab of the "broken"
  // skin, since it has no components at all.
  Write("templates/kc/poof.yaml", "name: Poof\n");
  Write("config/kc/plain.yaml",
        "type: Game.Character_SkinConfig\nID: plain\nUnlockType: Free\nPrefab: templates/kc/plain_skin.yaml\n");
  Write("config/kc/ragdoll.yaml",
        "type: Game.Character_SkinConfig\nID: ragdoll\nPrefab: templates/kc/ragdoll_skin.yaml\n");
  Write("config/kc/broken.yaml", "type: Game.Character_SkinConfig\nID: broken\nPrefab: templates/kc/poof.yaml\n");
  // Lists the configurations that tests fetch by ID through FactoryCharacter; a new test skin
  // needs an entry here besides its own file.
  Write("config/ScriptableObjectSingletons/Game.FactoryCharacter.yaml",
        "_configs: [config/kc/plain, config/kc/ragdoll, config/kc/broken]\n");
  Restart();
  world = &runtime->AddModule(std::make_unique<engine::PhysicsWorld>());
  engine::SceneObject& floor = Active().CreateObject("Floor");
  // One unit thick and centred at -0.5, the floor has its top at height 0, where runners are
  // spawned. It reaches 100 to each side, so there is still ground at x = 40.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
}

Character& KinematicTest::Spawn(bool player, const glm::vec3& position, const std::string& skin,
                                bool overrideController) {
  std::string yaml = R"(name: Controls
components:
  - {type: Test.RecordingControllable}
children:
  - name: Runner
    components:
      - {type: Engine.Rigidbody, isKinematic: true}
      - {type: Engine.KinematicCharacterMotor}
      - {type: Game.CharacterKC, _motor: Runner}
      - {type: Game.Character, _motor: Runner, _renderer: Runner, _animator: Runner, _fallDetector: Runner,
         _controller: Runner, _type: )" +
                     std::string(player ? "Player" : "Npc") + R"(}
      - {type: Game.CharacterAnimator)" +
                     std::string(overrideController ? ", _overrideController: animations/kc/override" : "") + R"(}
      - {type: Game.CharacterRenderer, _root: Runner/Skin}
      - {type: Game.CharacterFallDetector}
      - {type: Game.CharacterDeath, _vfx: templates/kc/poof.yaml}
      - {type: Game.CharacterRevive}
    children:
      - {name: Skin}
)";
  engine::SceneObject& root =
      engine::ContentLoader::Build(engine::Data::FromYaml(yaml, "runner.yaml"), Active(), nullptr);
  // Overwritten by every call: with several runners, `controls` belongs to the one spawned last.
  controls = root.GetComponent<RecordingControllable>();
  Character& character = *root.Find("Runner")->GetComponent<Character>();
  // Comes before the skin and the first frames, so the motor starts out at the requested place and
  // not at the template's origin.
  character.SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
  if (!skin.empty()) {
    CharacterRenderer* renderer = character.Renderer();
    // Loading goes on over later frames and is not awaited here, so the fixture runs frames until
    // the skin is in place, for one second at most.
    renderer->LoadSkin(FactoryCharacter::Get(skin)).Forget();
    RunUntil([renderer] { return renderer->Skin() != nullptr; }, 1);
  }
  Frames(2);  // starts, and the motor's first look at the ground
  return character;
}

// Tests the condition before each frame and once more after the last. A condition that already
// holds costs no frame, and one fulfilled by the final frame still counts; with `seconds` at 0 it
// is just a single check.
bool KinematicTest::RunUntil(const std::function<bool()>& done, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

}  // namespace game::test
