#include "game/foundation/climb_energy.h"
#include "tests/game/climbing/climb_fixture.h"

namespace game::test {

/// Stands in for the wing holder and the skin holder until they exist.
class EnergyHolder : public engine::Component, public IWingLoadedSource, public ISkinLoadedSource {
 public:
  engine::Event<const IClimbEnergyConfig&>& OnWingLoaded() override { return wingLoaded; }
  engine::Event<const IClimbEnergyConfig&>& OnSkinLoaded() override { return skinLoaded; }
  engine::Event<const IClimbEnergyConfig&> wingLoaded, skinLoaded;
};
VANTER_TYPE(game::test::EnergyHolder, "Test.EnergyHolder", engine::Component);

struct Energy : IClimbEnergyConfig {
  explicit Energy(double e) : energy(e) {}
  double EnergyConverted() const override { return energy; }
  double energy;
};

TEST_F(ClimbTest, WingAndSkinEnergiesSetTheClimbSpeedAtOnceAndBindOnce) {
  // A fresh character: a holder on a child for the wing; the climb controller binds when it is enabled.
  engine::SceneObject& wingHolder = Active().CreateObject("WingHolder");
  wingHolder.SetParent(player);
  auto& holder = wingHolder.AddComponent<EnergyHolder>();
  climb->SetEnabled(false);
  climb->SetEnabled(true);
  climb->SetEnabled(false);
  climb->SetEnabled(true);
  EXPECT_EQ(holder.wingLoaded.Count(), 1u);
  climb->SetSkinEnergy(0);
  holder.wingLoaded.Raise(Energy(90));
  EXPECT_NEAR(climb->ClimbSpeed(), 13, 1e-4f);
  climb->SetEnabled(false);
  holder.wingLoaded.Raise(Energy(900));  // raised while disabled: not heard
  EXPECT_NEAR(climb->ClimbSpeed(), 13, 1e-4f);
}

}  // namespace game::test
