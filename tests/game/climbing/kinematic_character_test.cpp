#include <glm/gtx/norm.hpp>

#include "engine/animation/animator.h"
#include "engine/content/content_loader.h"
#include "engine/physics/kinematic_character_motor.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/static_bus.h"
#include "game/climbing/characters/character_animator.h"
#include "game/climbing/characters/character_booster.h"
#include "game/climbing/characters/character_kc.h"
#include "game/climbing/characters/character_renderer.h"
#include "game/climbing/characters/game_character_skin.h"
#include "game/foundation/character_records.h"
#include "game/foundation/events.h"
#include "tests/game/climbing/kinematic_fixture.h"

namespace game::test {

namespace {

/// A world object that hears of the runner's contacts.
class TouchCounter : public engine::Behaviour, public ICharacterCollidable {
 public:
  static void Describe(engine::Fields<TouchCounter>& fields) {}
  void OnCollisionEnterFunc(Character&) override {}
  void OnCollisionExitFunc(Character&) override {}
  // The one contact that is counted; the trigger test compares this number with the times the
  // runner came into the zone.
  void OnTriggerEnterFunc(Character&) override { ++entered; }
  void OnTriggerExitFunc(Character&) override {}
  int entered = 0;
};

// Counts the posts of one event type during its own lifetime and keeps the character named by the
// latest one. The subscription captures `this`, so an instance has to stay where it was built
// until its destructor unsubscribes.
template <class T>
struct BusCount {
  BusCount() {
    token = ostrel::StaticBus<T>::Subscribe([this](const T* e) {
      ++count;
      // A null event still counts but leaves `last` as it was.
      if (e) last = e->Character;
    });
  }
  ~BusCount() { ostrel::StaticBus<T>::Unsubscribe(token); }
  int count = 0;
  const void* last = nullptr;
  uint64_t token = 0;
};

}  // namespace

VANTER_TYPE(game::test::TouchCounter, "Test.TouchCounter", engine::Behaviour);

// ---- the root: death, revive, state ----

TEST_F(KinematicTest, ACharacterDiesOnceAndIsAliveAgainWhereItIsRevived) {
  Character& runner = Spawn(true);
  int deaths = 0, revives = 0;
  // Handlers are attached before the first Kill, so both counters cover the whole sequence.
  runner.EventDeath.Add([&] { ++deaths; });
  runner.EventRevive.Add([&] { ++revives; });
  ASSERT_TRUE(CharacterExtensions::IsAlive(&runner));

  runner.Kill();
  runner.Kill();  // a second death while dead changes nothing
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(runner.IsState("Death"));
  // State names are compared with their case: "Death" matches, "death" does not.
  EXPECT_FALSE(runner.IsState("death"));
  EXPECT_FALSE(CharacterExtensions::IsAlive(&runner));
  // Death takes the body away from all that moves it: the motor is off, the rigidbody is kinematic
  // and the controller is in Stop. The revive below has to bring back the motor and the
  // controller.
  EXPECT_FALSE(runner.Motor()->IsEnabled());
  EXPECT_TRUE(runner.Rigidbody()->IsKinematic());
  EXPECT_EQ(runner.Controller()->StateCurrent(), CharacterKC::State::Stop);

  // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
  runner.Revive({3, 0, 4}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(runner.IsState("Normal"));
  EXPECT_TRUE(CharacterExtensions::IsAlive(&runner));
  EXPECT_TRUE(runner.Motor()->IsEnabled());
  EXPECT_EQ(runner.Controller()->StateCurrent(), CharacterKC::State::Default);
  EXPECT_NEAR(glm::distance(runner.GetTransform().Position(), glm::vec3(3, 0, 4)), 0, 1e-4f);
}

TEST_F(KinematicTest, OnlyThePlayersReviveTurnsTheCameraAfterItsReviveEvent) {
  for (bool player : {false, true}) {
    Character& runner = Spawn(player, {player ? 5.0f : -5.0f, 0, 0});
    // Built anew for each pass, so the count for the player starts at 0 whatever the computer
    // character's pass posted.
    BusCount<Event_Camera_LookPlayer> look;
    // Starts at -1 so that a revive event that is never raised fails the check for 0 below; 0
    // means the handler ran while no camera event had been posted yet.
    int lookBeforeRevive = -1;
    runner.EventRevive.Add([&] { lookBeforeRevive = look.count; });
    runner.Kill();
    runner.Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(look.count, player ? 1 : 0) << player;
    EXPECT_EQ(lookBeforeRevive, 0) << player;
    // `last` is a bare address, so the runner is cast to CharacterBase first: a derived object and
    // its base part need not share an address.
    if (player) EXPECT_EQ(look.last, static_cast<CharacterBase*>(&runner));
  }
}

TEST_F(KinematicTest, ACharacterUnderAnInactiveParentIsNotValid) {
  Character& runner = Spawn(false);
  EXPECT_TRUE(CharacterExtensions::IsValid(&runner));
  // Switches off the parent and leaves the runner's own object alone, so validity has to take the
  // whole chain above into account.
  controls->Owner().SetActive(false);
  EXPECT_FALSE(CharacterExtensions::IsValid(&runner));
  EXPECT_FALSE(CharacterExtensions::IsAlive(&runner));
}

// ---- steering to a point ----

TEST_F(KinematicTest, AMoveOverrideSteersStopsOnArrivalAndMayChainFromItsCompletion) {
  // Follows one override through its phases: pushing toward the goal, standing inside the reach
  // for the wait, then completing. The completion handler starts another override at once, so the
  // test also shows that the first is fully closed before its handler runs.
  Character& runner = Spawn(true);
  int completed = 0, broken = 0, secondCompleted = 0;
  runner.MoveOverrideTo(
      {10, 5, 0}, 0.5f,
      [&] {
        ++completed;
        // The finished override is gone by now: a new one starts cleanly, breaking nothing.
        runner.MoveOverrideTo({0, 0, 0}, 100, [&] { ++secondCompleted; }, [&] { ++broken; }, 0);
      },
      [&] { ++broken; }, 0.5f);
  ASSERT_TRUE(controls->overriding);
  Frames(2);
  ASSERT_FALSE(controls->moves.empty());
  EXPECT_NEAR(controls->moves.back().x, 1, 1e-5f);  // toward the goal, clamped to length 1, never up
  EXPECT_EQ(controls->moves.back().y, 0);

  // The goal is at x = 10 with a reach of 0.5, so at 9.7 the remaining 0.3 counts as arrived
  // although the goal lies 5 higher.
  runner.SetPosition({9.7f, 0, 0});  // within reach; the height difference never counts
  Frames(2);
  EXPECT_EQ(controls->moves.back(), glm::vec3(0));  // stands still for the wait instead of walking past
  // Taken once the stop has been pushed. The wait adds no more moves, so the later check for one
  // extra can only be met by the second override.
  size_t movesAtArrival = controls->moves.size();
  // With the two frames above this is 20 frames, about 0.33 s of the 0.5 s wait; the next 24 bring
  // it to about 0.73 s, past the end.
  Seconds(0.3);
  EXPECT_EQ(completed, 0);
  Seconds(0.4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(controls->moves.size(), movesAtArrival + 1);  // the second one: already there, zero push
  Frames(3);
  EXPECT_EQ(secondCompleted, 1);
  EXPECT_EQ(broken, 0);
  EXPECT_FALSE(controls->overriding);
}

TEST_F(KinematicTest, ASecondOverrideBreaksTheFirst) {
  Character& runner = Spawn(true);
  int firstCompleted = 0, firstBroken = 0;
  runner.MoveOverrideTo({10, 0, 0}, 0.5f, [&] { ++firstCompleted; }, [&] { ++firstBroken; }, 0);
  Frames(2);
  // Replaces the first override while it is still under way. Its own handlers are null, so both
  // are optional.
  runner.MoveOverrideTo({-10, 0, 0}, 0.5f, nullptr, nullptr, 0);
  Frames(2);
  EXPECT_EQ(firstBroken, 1);
  EXPECT_EQ(firstCompleted, 0);
  EXPECT_TRUE(controls->overriding);
  EXPECT_LT(controls->moves.back().x, 0);
}

TEST_F(KinematicTest, AReviveDuringAnOverrideGivesTheControlsBackOnce) {
  Character& runner = Spawn(true);
  int completed = 0, broken = 0;
  runner.MoveOverrideTo({10, 0, 0}, 0.5f, [&] { ++completed; }, [&] { ++broken; }, 0);
  Frames(2);
  runner.Kill();
  runner.Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(broken, 1);
  EXPECT_FALSE(controls->overriding);  // the joystick works again
  EXPECT_EQ(controls->moves.back(), glm::vec3(0));
  // The revive has pushed its final zero move by now; a steering routine that was still alive
  // would add to this count in the frames that follow.
  size_t moves = controls->moves.size();
  Frames(3);
  EXPECT_EQ(controls->moves.size(), moves);  // the routine is gone

  runner.Kill();
  runner.Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(broken, 1);  // a later revive has nothing left to break
  EXPECT_EQ(completed, 0);
}

// ---- caches ----

TEST_F(KinematicTest, CachesFindAgainWhatWasDestroyedAndSearchAgainForWhatWasMissing) {
  // Walks both lookups through missing, found, destroyed and replaced. Each new answer has to come
  // from a fresh search, since a kept null or a kept pointer to a destroyed component would be
  // wrong.
  Character& runner = Spawn(false);
  EXPECT_EQ(runner.GetInterfaceInParentCached<ICharacterCollidable>(), nullptr);
  auto* first = &controls->Owner().AddComponent<TouchCounter>();
  EXPECT_EQ(runner.GetInterfaceInParentCached<ICharacterCollidable>(), first);  // an empty answer is not kept

  engine::Engine().Destroy(*first);
  Frames(1);
  // A destroyed implementer is never handed out: the entry counts as empty and the search runs again.
  EXPECT_EQ(runner.GetInterfaceInParentCached<ICharacterCollidable>(), nullptr);
  auto* second = &controls->Owner().AddComponent<TouchCounter>();
  EXPECT_EQ(runner.GetInterfaceInParentCached<ICharacterCollidable>(), second);

  CharacterBooster* booster = &runner.Owner().AddComponent<CharacterBooster>();
  EXPECT_EQ(runner.GetComponentCached<CharacterBooster>(), booster);
  engine::Engine().Destroy(*booster);
  Frames(1);
  // The replacement sits on a child, not on the runner itself, so the character's lookup has to
  // reach down the hierarchy. The skin's lookup of the same name, tested further down, stays on
  // its own object.
  engine::SceneObject& child = Active().CreateObject("Pack");
  child.SetParent(&runner.Owner());
  booster = &child.AddComponent<CharacterBooster>();
  EXPECT_EQ(runner.GetComponentCached<CharacterBooster>(), booster);
}

TEST_F(KinematicTest, TouchedTriggersAboveTheColliderHearOfTheCharacter) {
  Character& runner = Spawn(true);
  engine::SceneObject& zone = Active().CreateObject("Zone");
  auto& counter = zone.AddComponent<TouchCounter>();
  engine::SceneObject& box = Active().CreateObject("Box");
  box.SetParent(&zone);
  // Centred at height 1 with sides of 2, the box covers x from 5 to 7 and y from 0 to 2: clear of
  // the runner at the origin, around it once it stands at x = 6.
  box.GetTransform().SetPosition({6, 1, 0});
  auto& trigger = box.AddComponent<engine::BoxCollider>();
  trigger.SetSize({2, 2, 2});
  trigger.SetTrigger(true);
  Frames(2);
  EXPECT_EQ(counter.entered, 0);
  runner.SetPosition({6, 0, 0});
  Frames(3);
  // Three frames inside the box still give one entry: the call comes on entering, not on each
  // frame of contact.
  EXPECT_EQ(counter.entered, 1);
}

// ---- animator ----

TEST_F(KinematicTest, WithoutASkinTheAnimatorSkipsEverything) {
  Character& runner = Spawn(false);
  CharacterAnimator* animator = runner.Animator();
  EXPECT_EQ(animator->Animator(), nullptr);
  // -1 means that there is no animator to play on; an animator whose controller lacks the clip
  // gives 0 instead, as the override test shows.
  EXPECT_EQ(animator->PlayClimbUp(), -1);
  EXPECT_EQ(animator->GetVelocityZ(), 0);
  animator->SetCrouching(true);
  runner.Victory();
  Frames(2);
}

// Each frame covers the fraction rate * frame time of the remaining gap, at most all of it. From 1
// to 0 in 0.02 s at rate 10 that is a fifth, leaving 0.8; from 1 to 0.5 at rate 5 it is a tenth of
// 0.5, leaving 0.95.
TEST_F(KinematicTest, TheForwardSpeedFallsFastTowardAStopAndEasesOtherwise) {
  struct Case {
    float from, target, frameSeconds, expected;
  };
  const Case cases[] = {
      {1, 0, 0.02f, 0.8f},      // toward a near stop: rate 10
      {0, 1, 0.02f, 0.1f},      // rising: rate 5
      {1, 0.5f, 0.02f, 0.95f},  // easing down to a walk: rate 5, not 10
      {1, 0, 0.1f, 0},          // a long frame at rate 10 lands on the target
  };
  for (const Case& c : cases) {
    Character& runner = Spawn(false, {0, 0, 0}, "plain");
    engine::Engine().Destroy(*runner.Controller());  // it would give its own walking speed every frame
    CharacterAnimator* animator = runner.Animator();
    Frames(1);
    animator->SetVelocityZ(c.from);
    // Even at rate 5 a frame of 0.1 s halves the gap, so after 40 frames nothing measurable is
    // left of it.
    Frames(40, 0.1);  // settles on the start value
    ASSERT_NEAR(animator->GetVelocityZ(), c.from, 1e-4f);
    animator->SetVelocityZ(c.target);
    Frames(1, c.frameSeconds);
    EXPECT_NEAR(animator->GetVelocityZ(), c.expected, 1e-4f) << c.from << " to " << c.target;
    // Removes the parent and with it the runner, so that the next case starts with a runner of its
    // own at the same spot.
    engine::Engine().Destroy(controls->Owner());
    Frames(1);
  }
}

TEST_F(KinematicTest, TheCrouchBlendTurnsBackFromWhereItIs) {
  Character& runner = Spawn(false, {0, 0, 0}, "plain");
  CharacterAnimator* animator = runner.Animator();
  engine::Animator* skin = animator->Animator();
  ASSERT_NE(skin, nullptr);
  auto blend = [&] { return skin->GetFloat(HashDictionary::CrouchingBlend); };
  animator->SetCrouching(true);
  // Rounds to 8 frames, about 0.133 s, hence a blend near 0.53 and the tolerance of 0.05.
  Seconds(0.125);
  EXPECT_NEAR(blend(), 0.5f, 0.05f);  // 0.25 s per unit
  animator->SetCrouching(false);      // halfway: back down from 0.5 in 0.125 s
  // Six frames take about 0.4 off the blend, which leaves it above 0; the next six carry it to the
  // end. A tween that restarted from 1 would still be above 0 after both.
  Seconds(0.1);
  EXPECT_GT(blend(), 0);
  Seconds(0.1);
  EXPECT_EQ(blend(), 0);
  animator->SetCrouching(true);
  Seconds(0.3);
  EXPECT_EQ(blend(), 1);
  animator->SetCrouching(true);  // already there: a tween of no length
  Frames(1);
  EXPECT_EQ(blend(), 1);
}

TEST_F(KinematicTest, RevivePlaysGroundedAndClearsTheFallAndDeathFlags) {
  Character& runner = Spawn(false, {0, 0, 0}, "plain");
  engine::Animator* skin = runner.Animator()->Animator();
  ASSERT_NE(skin, nullptr);
  // Both flags are raised by hand, so finding them false afterwards shows that the revive cleared
  // them.
  skin->SetBool(HashDictionary::IsFalling, true);
  skin->SetBool(HashDictionary::IsDead, true);
  runner.Kill();
  runner.Revive({0, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_FALSE(skin->GetBool(HashDictionary::IsFalling));
  EXPECT_FALSE(skin->GetBool(HashDictionary::IsDead));
  EXPECT_TRUE(skin->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));

  // The length of the ClimbUp clip that the fixture writes, so a caller can time the climb by the
  // returned value.
  EXPECT_FLOAT_EQ(runner.Animator()->PlayClimbUp(), 1.25f);
  EXPECT_TRUE(skin->GetBool(HashDictionary::TriggerClimbUp));
  runner.Victory();
  EXPECT_EQ(skin->GetLayerWeight(1), 0);
  // Layer 1 is Upper in the fixture's controller and rests in Wave, so finding TriggerWin there
  // shows that Victory played it.
  EXPECT_TRUE(skin->GetCurrentAnimatorStateInfo(1).IsName("TriggerWin"));
  EXPECT_EQ(runner.Controller()->StateCurrent(), CharacterKC::State::Stop);
}

TEST_F(KinematicTest, AnOverrideControllerStaysInForceAcrossSkinChanges) {
  Character& runner = Spawn(false, {0, 0, 0}, "plain", true);
  CharacterAnimator* animator = runner.Animator();
  ASSERT_NE(animator->Animator(), nullptr);
  EXPECT_EQ(animator->Animator()->Controller()->Name(), "override");
  EXPECT_EQ(animator->PlayClimbUp(), 0);  // the override has no climb-up clip; the trigger still fires
  runner.Renderer()->LoadSkin(FactoryCharacter::Get("ragdoll")).Forget();
  // Waiting for a skin that is not null works because LoadSkin drops the old one at once;
  // otherwise the condition would hold before the new skin had arrived.
  RunUntil([&] { return runner.Renderer()->Skin() != nullptr; }, 1);
  ASSERT_NE(animator->Animator(), nullptr);
  // The animator must belong to the new skin; one kept from the first skin would pass the name
  // check below just as well.
  EXPECT_EQ(&animator->Animator()->Owner(), &runner.Renderer()->Skin()->Owner());
  EXPECT_EQ(animator->Animator()->Controller()->Name(), "override");
}

// ---- skins ----

TEST_F(KinematicTest, OnlyTheLastOfTwoLoadsInOneFrameInstallsItsSkin) {
  Character& runner = Spawn(true, {0, 0, 0}, "plain");
  CharacterRenderer* renderer = runner.Renderer();
  // A Ref turns false once its object is destroyed, so the old skin can be asked about after its
  // release, which a plain pointer would not allow.
  engine::Ref<Game::CharacterSkin> old(renderer->Skin());
  std::vector<std::string> announced;
  renderer->OnSkinLoaded.Add([&](Game::CharacterSkin* skin) { announced.push_back(skin->Owner().Name()); });
  renderer->LoadSkin(FactoryCharacter::Get("plain")).Forget();
  renderer->LoadSkin(FactoryCharacter::Get("ragdoll")).Forget();
  EXPECT_EQ(renderer->Skin(), nullptr);  // released at the first call; the character is bare while the next loads
  Frames(1);
  EXPECT_FALSE(old);
  RunUntil([&] { return !announced.empty(); }, 1);
  // Extra frames after the first announcement, so that a late arrival of the superseded load would
  // show up as a second one.
  Frames(3);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0], "RagdollSkin");
  EXPECT_EQ(runner.Owner().Find("Skin")->ChildCount(), 1u);
  EXPECT_EQ(renderer->Skin()->GetTransform().LocalPosition(), glm::vec3(0));
}

TEST_F(KinematicTest, NoConfigurationKeepsTheSkinAndATemplateWithoutSkinIsNotInstalled) {
  Character& runner = Spawn(true, {0, 0, 0}, "plain");
  CharacterRenderer* renderer = runner.Renderer();
  int announced = 0;
  renderer->OnSkinLoaded.Add([&](Game::CharacterSkin*) { ++announced; });
  renderer->LoadSkin(nullptr).Forget();  // nothing to wear: the current skin stays
  Frames(2);
  EXPECT_NE(renderer->Skin(), nullptr);
  // This configuration's prefab is the effect template, which has no skin component. The old skin
  // is released all the same, so the character ends up bare and nothing is announced.
  renderer->LoadSkin(FactoryCharacter::Get("broken")).Forget();
  Frames(4);
  EXPECT_EQ(renderer->Skin(), nullptr);
  EXPECT_EQ(announced, 0);
}

TEST_F(KinematicTest, ComputerSkinsCastNoShadowsAndASkinEventNamingNoOneDressesThePlayer) {
  Character& npc = Spawn(false, {-3, 0, 0}, "plain");
  Character& player = Spawn(true, {3, 0, 0}, "plain");
  // The loaded skin hangs under the runner's Skin object and bears its template's name, which is
  // why the path contains PlainSkin.
  auto body = [](Character& c) { return c.Owner().Find("Skin/PlainSkin/Body")->GetComponent<engine::MeshRenderer>(); };
  EXPECT_FALSE(body(npc)->castShadows);
  EXPECT_FALSE(body(npc)->receiveShadows);
  EXPECT_TRUE(body(player)->castShadows);

  ostrel::StaticBus<Event_Character_SkinUpdate>::Post(
      Event_Character_SkinUpdate(nullptr, FactoryCharacter::Get("ragdoll")));
  Frames(4);
  EXPECT_EQ(player.Renderer()->Skin()->Owner().Name(), "RagdollSkin");
  EXPECT_EQ(npc.Renderer()->Skin()->Owner().Name(), "PlainSkin");
}

TEST_F(KinematicTest, ASkinsOwnLookupIgnoresWhatItsChildrenLookupFound) {
  Character& runner = Spawn(false, {0, 0, 0}, "plain");
  Game::CharacterSkin* skin = runner.Renderer()->Skin();
  // The wider lookup has to come first: it finds the renderer on Body, and if both lookups shared
  // one entry, the narrower one below would return that renderer instead of null.
  auto* body = skin->GetComponentInChildrenCached<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Owner().Name(), "Body");
  EXPECT_EQ(skin->GetComponentCached<engine::MeshRenderer>(), nullptr);  // the skin's root has none
  EXPECT_EQ(skin->GetComponentCached<engine::Animator>(), skin->Animator());
}

TEST_F(KinematicTest, DeactivatingTheBoosterAnnouncesEvenWhenItWasOff) {
  Character& runner = Spawn(true);
  auto& booster = runner.Owner().AddComponent<CharacterBooster>();
  int updates = 0;
  booster.EventBoosterUpdate.Add([&] { ++updates; });
  booster.BoosterJetpackEnabled().value(true);
  booster.DeactiveBooster();
  booster.DeactiveBooster();
  // One announcement per call, the second with the jetpack already off; setting the value directly
  // above raised none, or the count would be 3.
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(booster.BoosterJetpackEnabled().value());
}

TEST_F(KinematicTest, ATemplateMayStartACharacterWithItsJetpackOn) {
  // Builds from text, so the private field is set the way a template sets it, without a file in
  // the content folder.
  engine::SceneObject& o = engine::ContentLoader::Build(
      engine::Data::FromYaml(
          "name: Flyer\ncomponents:\n  - {type: Game.CharacterBooster, _boosterJetpackEnabled: true}\n", "flyer.yaml"),
      Active(), nullptr);
  auto* booster = o.GetComponent<CharacterBooster>();
  ASSERT_NE(booster, nullptr);
  EXPECT_TRUE(booster->BoosterJetpackEnabled().value());
  booster->DeactiveBooster();  // the switch still answers after the load replaced its value
  EXPECT_FALSE(booster->BoosterJetpackEnabled().value());
}

}  // namespace game::test
