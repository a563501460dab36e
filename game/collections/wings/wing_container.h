#pragma once
// The wing a climbing character wears: the player's follows the saved current wing, a computer climber's is a
// random one of its world's set. The model loads asynchronously; a newer load replaces an older one, and
// OnWingLoaded tells the climb controller the wing's energy once its model is in place.

#include "engine/scene/behaviour.h"
#include "engine/tasks/task.h"
#include "game/collections/wings/wing_config.h"
#include "game/foundation/climb_energy.h"
#include "game/foundation/events.h"

namespace game {

class VanterCharacter;

class Wing_Container : public engine::Behaviour, public IWingLoadedSource {
 public:
  static void Describe(engine::Fields<Wing_Container>& fields);

  Wing_Config* Config() const { return _config.Get(); }
  engine::Task<> Load(Wing_Config* config);
  void ReleaseWing();
  engine::Event<const IClimbEnergyConfig&>& OnWingLoaded() override { return onWingLoaded; }

  engine::Ref<VanterCharacter> _character;
  engine::Ref<engine::Transform> _root;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StaticBus_Wing_Updated(const Event_Wing_Updated* e);
  static engine::Task<> StartLoad(engine::Ref<Wing_Container> self, engine::CancellationToken token);

  engine::Ref<Wing_Config> _config;
  engine::Ref<engine::SceneObject> _wingInstance;
  engine::CancellationSource _handeStartCTS;
  std::shared_ptr<engine::CancellationSource> _cts;
  engine::Event<const IClimbEnergyConfig&> onWingLoaded;
};

/// On a wing model: its own root, and the shadow settings of its renderers.
class Wing : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<Wing>& fields);
  void UpdateName() {}
  /// Every active renderer below the model casts shadows and receives none.
  void Optimize();
  engine::Ref<engine::Transform> _root;
};

}  // namespace game
