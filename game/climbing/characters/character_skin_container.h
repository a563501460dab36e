#pragma once
// The skin a climbing character wears: the player's follows the saved current skin, a computer climber's is
// any catalogue skin at random. The model loads asynchronously under the body root; a newer load cancels an
// older one. Before a load the character's wing holder moves under this object, so it survives the old model,
// and once the new model is in place it moves onto that model's wing anchor. OnSkinLoaded tells the climb
// controller the skin's energy; the animator is pointed at the new body.

#include <memory>

#include "engine/scene/behaviour.h"
#include "engine/tasks/task.h"
#include "game/foundation/character_skin.h"
#include "game/foundation/climb_energy.h"
#include "game/foundation/events.h"

namespace engine {
class Animator;
}

namespace game {

class VanterCharacter;

class CharacterSkin_Container : public engine::Behaviour, public ISkinLoadedSource {
 public:
  static void Describe(engine::Fields<CharacterSkin_Container>& fields);

  CharacterSkin_Config* Config() const { return _config.Get(); }
  engine::SceneObject* SkinInstance() const { return _skinInstance.Get(); }
  engine::Event<const IClimbEnergyConfig&>& OnSkinLoaded() override { return onSkinLoaded; }

  /// Replaces the worn model with `config`'s (none or a skin without a model: bare, no event).
  engine::Task<> Load(CharacterSkin_Config* config);
  void ReleaseSkin();
  /// Puts the wing holder under `parent` at the authored local position.
  void SetParentWing(engine::Transform* parent);

  engine::Ref<VanterCharacter> _character;
  engine::Ref<engine::Transform> _root;           ///< Parent of the model; this object when unset.
  engine::Ref<engine::Transform> _wingContainer;  ///< Found among the children when unset.
  glm::vec3 _wingPosition{0};

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void StaticBus_CharacterSkin_Updated(const Event_CharacterSkin_Updated* e);
  engine::Transform& Parent();
  void RebindAnimator();
  static engine::Task<> RebindLater(engine::Ref<CharacterSkin_Container> self, engine::CancellationToken token);

  engine::Ref<engine::SceneObject> _skinInstance;
  engine::Ref<CharacterSkin_Config> _config;
  std::shared_ptr<engine::CancellationSource> _cts;
  engine::Ref<engine::Animator> _animController;
  engine::Event<const IClimbEnergyConfig&> onSkinLoaded;
};

}  // namespace game
