// The runner's landing cue: touching down from a jump's height leaves the landing dust at the feet; standing, walking
// on the flat and a hop too short to count leave none.

#include "game/climbing/characters/course/landing_cue.h"
#include "game/climbing/characters/character_kc.h"
#include "tests/game/climbing/characters/kc_player_fixture.h"

namespace game::test {
namespace {

class LandingCueTest : public KinematicPlayerTest {
 protected:
  int Dust() {
    int count = 0;
    for (engine::SceneObject* root : Active().Roots())
      if (root->IsAlive() && root->Name() == "KCLandingDust") ++count;
    return count;
  }
};

TEST_F(LandingCueTest, ATouchdownRaisesDustOnceAndStandingRaisesNone) {
  Frames(30);
  EXPECT_EQ(Dust(), 0);
  character->SetPosition({0, 3, 0});  // dropped from a jump's height: about half a second in the air
  Frames(60);
  EXPECT_EQ(Dust(), 1);
  EXPECT_NEAR(character->GetTransform().Position().y, 0, 0.1f);
}

TEST_F(LandingCueTest, AHopShorterThanTheAirTimeIsNoLanding) {
  character->GetComponent<LandingCue>()->minAirTime = 1;
  character->SetPosition({0, 3, 0});
  Frames(60);
  EXPECT_EQ(Dust(), 0);
}

}  // namespace
}  // namespace game::test
