/*
 * Builds damage texts from inline YAML, shows them through their component and steps the fixture's
 * clock to check label, colour, badge, position and lifetime. Show does its work at once, so
 * label, colour and the length of the tween sequence can be read straight after it, while movement
 * and expiry need Frames or Seconds. The last two tests need no scene: they call the point and
 * ease helpers directly.
 */
#include "framework/presentation/floating/text_damage.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/ease_mapper.h"
#include "tests/framework/presentation/presentation_fixture.h"

namespace ostrel::test {

using TextDamageTest = PresentationTest;

namespace {
/// A damage text of the given kind with the given presets (a YAML list), under a world canvas.
std::string TextYaml(const std::string& type, const std::string& animations) {
  // The damage object must keep the name Damage, because _imgCritical finds the badge by the path
  // Damage/Badge. Label is not wired in the YAML, yet it is where the tests read the number.
  return R"(
name: Canvas
rect: {}
scale: [0.01, 0.01, 0.01]
components: [{type: Engine.Canvas, renderMode: World}]
children:
  - name: Damage
    rect: {sizeDelta: [300, 100]}
    components:
      - {type: Engine.CanvasGroup}
      - {type: )" +
         type + R"(, _imgCritical: Damage/Badge, _sprCritical: sprites/icon_coin.svg, _animations: )" + animations +
         R"(}
    children:
      - {name: Label, rect: {}, components: [{type: Engine.Text}]}
      - {name: Badge, rect: {}, components: [{type: Engine.Image}]}
)";
}
}  // namespace

TEST_F(TextDamageTest, WithoutPresetsATextLivesExactlyItsLiveTime) {
  engine::SceneObject& canvas = Build(TextYaml("Ostrel.Module.TextDamage", "[]"));
  engine::SceneObject& damage = *canvas.Find("Damage");
  damage.GetComponent<TextDamage>()->Show(25, {1, 2, 0}, false);
  Frames(1);
  EXPECT_EQ(damage.GetTransform().Position(), glm::vec3(1, 2, 0));
  EXPECT_EQ(canvas.Find("Damage/Label")->GetComponent<engine::Text>()->GetText(), "25");
  // One frame of 1/60 s plus 2.9 s is about 2.92 s, just short of the 3 s live time; the next 0.2
  // s goes past it.
  Seconds(2.9);
  EXPECT_TRUE(damage.ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(damage.ActiveSelf());  // back to its pool: inactive
}

TEST_F(TextDamageTest, PresetsTakeTheirPartOfTheLiveTime) {
  struct Case {
    const char* range;
    float length;  // of the whole sequence, seconds
  };
  // A range is given in fractions of the 3 s live time, and the sequence lasts until the range
  // ends: 0.6 * 3 = 1.8 s. An empty range still gets 0.01 s, so [0.5, 0.5] ends at 1.5 + 0.01 =
  // 1.51 s.
  const Case cases[] = {{"[0, 1]", 3}, {"[0.5, 0.5]", 1.51f}, {"[0.2, 0.6]", 1.8f}};
  for (const Case& c : cases) {
    engine::SceneObject& canvas = Build(TextYaml(
        "Ostrel.Module.TextDamage", std::string("[{type: Ostrel.TextAnimationFade, _durationRage: ") + c.range + "}]"));
    auto* text = canvas.Find("Damage")->GetComponent<TextDamage>();
    text->Show(1, {}, false);
    EXPECT_NEAR(text->sequence().Duration(), c.length, 1e-4f) << c.range;
    runtime->Destroy(canvas);
    Frames(1);
  }
}

TEST_F(TextDamageTest, ACriticalHitIsGoldWithItsBadgeAndTheNextNormalHitIsNot) {
  engine::SceneObject& canvas = Build(TextYaml("Ostrel.Module.TextDamage", "[]"));
  auto* text = canvas.Find("Damage")->GetComponent<TextDamage>();
  auto* label = canvas.Find("Damage/Label")->GetComponent<engine::Text>();
  auto* badge = canvas.Find("Damage/Badge")->GetComponent<engine::Image>();
  text->Show(1500, {}, true);
  EXPECT_EQ(label->GetText(), "1.5K");
  EXPECT_EQ(label->GetColor(), TextDamageBase::kCriticalColor);
  EXPECT_TRUE(badge->IsEnabled());
  EXPECT_EQ(badge->SpritePath(), "sprites/icon_coin.svg");
  // Shown again on the same component, as a pooled text would be: Show has to undo the gold colour
  // and the badge, not only set them.
  text->Show(7, {}, false);
  EXPECT_EQ(label->GetColor(), TextDamageBase::kNormalColor);
  EXPECT_FALSE(badge->IsEnabled());
}

TEST_F(TextDamageTest, AtTimeScaleZeroTheGameTimeTextFreezesAndTheRealTimeOneGoesOn) {
  engine::SceneObject& a = Build(TextYaml("Ostrel.Module.TextDamage", "[]"));
  engine::SceneObject& b = Build(TextYaml("Ostrel.Module.Text_Damage_Alt", "[]"));
  a.Find("Damage")->GetComponent<TextDamage>()->Show(1, {}, false);
  b.Find("Damage")->GetComponent<Text_Damage_Alt>()->Show(1, {}, false);
  // Both texts are already running when game time stops. 3.2 s is longer than the live time, so
  // only the clock a text follows decides whether it ends.
  runtime->GetTime().timeScale = 0;
  Seconds(3.2);
  EXPECT_TRUE(a.Find("Damage")->ActiveSelf());
  EXPECT_FALSE(b.Find("Damage")->ActiveSelf());
}

TEST_F(TextDamageTest, TheRandomMoveStartsAtTheTextAndEndsWithinItsRadius) {
  engine::SceneObject& canvas = Build(TextYaml("Ostrel.Module.TextDamage", "[{type: Ostrel.TextAnimationMove}]"));
  engine::SceneObject& damage = *canvas.Find("Damage");
  damage.GetComponent<TextDamage>()->Show(1, {5, 5, 0}, false);
  Frames(1);
  EXPECT_LT(glm::distance(damage.GetTransform().Position(), glm::vec3(5, 5, 0)), 0.2f);  // not flying in from 0
  Seconds(2.95);
  // Read at about 2.97 s, while the text is still live. The tolerance of 0.01 leaves room for the
  // last bit of travel.
  const glm::vec3 end = damage.GetTransform().Position();
  EXPECT_NEAR(glm::distance(end, glm::vec3(5, 5, 0)), 1.25f, 0.01f);
  EXPECT_FLOAT_EQ(end.z, 0);
}

TEST_F(TextDamageTest, ATextDestroyedInMidAnimationTakesItsSequenceWithIt) {
  engine::SceneObject& canvas = Build(TextYaml("Ostrel.Module.Text_Damage_Alt", "[{type: Ostrel.TextAnimationFade}]"));
  auto* text = canvas.Find("Damage")->GetComponent<Text_Damage_Alt>();
  text->Show(1, {}, false);
  // The handle is copied out because the text is gone when it is checked. At 0.5 s of 3 s the
  // sequence cannot have ended by itself.
  engine::Sequence sequence = text->sequence();
  Seconds(0.5);
  runtime->Destroy(canvas);
  Frames(2);
  EXPECT_FALSE(sequence.IsAlive());
}

TEST(TextAnimationPointsTest, PointsAndRandomDirectionsStayInTheirShapes) {
  TextAnimationLocalMove::Config absolute{TextAnimationLocalMove::Point::Absolutely, {1, 2, 3}, 0};
  EXPECT_EQ(absolute.GetPoint(), glm::vec3(1, 2, 3));
  TextAnimationMove::MoveLocalConfig flat;
  // Start points lie on a circle of exactly this radius, not somewhere inside it: in the XY plane
  // by default, in XZ with is3D. The Random point below may fall anywhere within its radius.
  flat.startRadius = 2;
  flat.endPosition = {4, 0, 0};
  TextAnimationMove::MoveLocalConfig deep = flat;
  deep.is3D = true;
  EXPECT_EQ(flat.GetEnd(), glm::vec3(4, 0, 0));
  for (int i = 0; i < 50; ++i) {
    TextAnimationLocalMove::Config ball{TextAnimationLocalMove::Point::Random, {}, 0.5f};
    EXPECT_LE(glm::length(ball.GetPoint()), 0.5f + 1e-5f);
    const glm::vec3 onFlat = flat.GetStart(), onDeep = deep.GetStart();
    EXPECT_FLOAT_EQ(onFlat.z, 0);
    EXPECT_FLOAT_EQ(onDeep.y, 0);
    EXPECT_NEAR(glm::length(onFlat), 2, 1e-4f);
  }
}

TEST(EaseMapperTest, OnlyTheStandardCurvesPassThrough) {
  using engine::Ease;
  // Unset, Custom and the Flash family fall back to Linear; the sine, back and bounce samples come
  // back unchanged.
  const std::pair<Ease, Ease> cases[] = {{Ease::Unset, Ease::Linear},
                                         {Ease::Linear, Ease::Linear},
                                         {Ease::InSine, Ease::InSine},
                                         {Ease::OutBack, Ease::OutBack},
                                         {Ease::InOutBounce, Ease::InOutBounce},
                                         {Ease::Flash, Ease::Linear},
                                         {Ease::InOutFlash, Ease::Linear},
                                         {Ease::Custom, Ease::Linear}};
  for (const auto& [in, out] : cases) EXPECT_EQ(EaseMapper::MapEase(in), out) << static_cast<int>(in);
}

}  // namespace ostrel::test
