#pragma once
// The offer stands: each shows one pet, wing or skin as a spinning model, 2.25 times its size, and offers it
// through its confirm popup while the player stands on it, for a rewarded advertisement or, for the pet and
// the wing, for gems. A wing or skin stand goes bare once its item is unlocked; the pet stand offers its pet
// on every visit, and refuses a full inventory before any payment or advertisement. A grant that was paid for
// or watched goes into the saved records even when the stand is gone by then.

#include <memory>
#include <string>

#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "framework/core/mono_cached.h"
#include "game/climbing/characters/vanter_character.h"
#include "game/foundation/world.h"

namespace engine {
class Text;
}

namespace game {

class Pet_Config;
class Wing_Config;
class CharacterSkin_Config;

/// The spin, the hover and the model of an offer stand.
class Stand_Special : public ostrel::MonoCached, public IVanterCharacterCollision {
 public:
  void OnCollisionEnterFunc(VanterCharacter&) override {}
  void OnCollisionExitFunc(VanterCharacter&) override {}
  /// Starts loading the stand's own item's model.
  virtual void LoadCurrent() = 0;
  virtual void OnConfirm() = 0;
  void OnRefuse() {}

  engine::Ref<engine::Transform> _animated;   ///< Spins and hovers.
  engine::Ref<engine::Transform> _container;  ///< Parent of the loaded model, below _animated.
  float _scale = 2.25f;
  bool _enableRotate = true;
  float _rotateDuration = 2;  ///< Seconds per turn.
  float _hoverAmplitude = 0;  ///< 0: no hover.
  float _hoverSpeed = 2;      ///< Radians per second.

 protected:
  template <class D>
  static void DescribeMotion(engine::Fields<D>& f) {
    f.template Add<engine::Ref<engine::Transform>>("_animated", &Stand_Special::_animated)
        .template Add<engine::Ref<engine::Transform>>("_container", &Stand_Special::_container);
  }
  template <class D>
  static void DescribeSpin(engine::Fields<D>& f) {
    f.template Add<float>("_scale", &Stand_Special::_scale)
        .template Add<bool>("_enableRotate", &Stand_Special::_enableRotate)
        .template Add<float>("_rotateDuration", &Stand_Special::_rotateDuration)
        .template Add<float>("_hoverAmplitude", &Stand_Special::_hoverAmplitude)
        .template Add<float>("_hoverSpeed", &Stand_Special::_hoverSpeed);
  }

  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  /// Whether the stand shows nothing and offers nothing (its wing or skin is unlocked).
  virtual bool StartsBare() const { return false; }
  void StartSpin();
  void StopSpin();
  /// Hides the model and its labels and releases it; a running load is cancelled.
  void DisableModel();
  /// Loads `templatePath` under the container, replacing what is there.
  void LoadModel(const std::string& templatePath);
  /// Gems in hand pay `cost` and the grant follows the offer's close; short, the more-gems popup opens.
  static bool PayGems(double cost);

  engine::Ref<engine::SceneObject> _goCanvas;  ///< Labels hidden with the model (the wing stand's).
  bool _isBare = false;

 private:
  static engine::Task<> Load(engine::Ref<Stand_Special> self, std::string templatePath,
                             std::shared_ptr<engine::CancellationSource> cts);

  std::shared_ptr<engine::CancellationSource> _cts;  // none until a model load starts
  engine::Tween _rotateTween;
  float _hoverTimeOffset = 0;
};

class Stand_Pet_Special : public Stand_Special {
 public:
  static void Describe(engine::Fields<Stand_Pet_Special>& fields);
  Stand_Pet_Special() { _hoverAmplitude = 0.05f; }  // the pet bobs gently unless authored otherwise
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;
  void LoadCurrent() override { LoadPet(_petConfig.Get()); }
  void LoadPet(Pet_Config* config);
  void OnConfirm() override;
  double UnlockCurrencyCost() const;
  bool IsUnlockCurrency() const;

 private:
  static void Grant(engine::Ref<Pet_Config> pet);

  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtCoin;
  engine::Ref<Pet_Config> _petConfig;
  UnlockType _unlockType = UnlockType::Ads;
  std::string _unlockCurrency;
};

class Stand_Wing_Special : public Stand_Special {
 public:
  static void Describe(engine::Fields<Stand_Wing_Special>& fields);
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;
  void LoadCurrent() override { LoadWing(); }
  void LoadWing();
  void OnConfirm() override;
  double UnlockCurrencyCost() const;
  bool IsUnlockCurrency() const;

 protected:
  bool StartsBare() const override;

 private:
  static void Grant(engine::Ref<Wing_Config> wing, engine::Ref<Stand_Wing_Special> stand);

  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtEnergy;
  engine::Ref<Wing_Config> _wingConfig;
  UnlockType _unlockType = UnlockType::Ads;
  std::string _unlockCurrency;
};

class Stand_CharacterSkin_Special : public Stand_Special {
 public:
  static void Describe(engine::Fields<Stand_CharacterSkin_Special>& fields);
  void OnTriggerEnterFunc(VanterCharacter& character) override;
  void OnTriggerExitFunc(VanterCharacter& character) override;
  void LoadCurrent() override { LoadSkin(); }
  void LoadSkin();
  void OnConfirm() override;

 protected:
  bool StartsBare() const override;

 private:
  static void Grant(engine::Ref<CharacterSkin_Config> skin, engine::Ref<Stand_CharacterSkin_Special> stand);

  engine::Ref<engine::Transform> _root;  ///< Authored; no step reads it.
  engine::Ref<CharacterSkin_Config> _skinConfig;
};

}  // namespace game
