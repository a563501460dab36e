#pragma once
// The game's start-up road and its game-wide reactions: it decides when the first world switch happens, opens
// the gameplay view after every scene change but the splash, asks for the banner, keeps currency amounts whole,
// switches worlds on teleport, hides and shows the gameplay view for the hatch reveal, and offers the rating
// prompt after a high climb. It lives on the splash's GameSingleton object, which outlives scene loads; a second
// manager destroys itself and starts nothing.

#include <deque>
#include <string>

#include "engine/scene/scene.h"
#include "framework/core/mono_singleton.h"
#include "game/foundation/events.h"

namespace ostrel {
class View;
}

namespace game {

/// An empty persistent singleton: the object it sits on is kept across scene loads.
class GameSingleton : public ostrel::MonoSingleton<GameSingleton> {
 public:
  static void Describe(engine::Fields<GameSingleton>& fields) {}
};

class GameManager : public ostrel::MonoSingleton<GameManager> {
 public:
  static constexpr float kRatingHeight = 5500;  ///< Display metres from which a jump-off offers the rating.
  static constexpr int kViewDelayFrames = 5;
  static void Describe(engine::Fields<GameManager>& fields);

  void OnSplashStarted();
  void OnSplashCompleted();
  void OnActiveScene_Changed(engine::SceneHandle prev, engine::SceneHandle current);
  void Load();
  /// Starts the gameplay view's load unless one is running; the load dies with the manager.
  void LoadViewGameplay();
  ostrel::View* ViewGUI() const;
  bool IsLoadingView() const { return _isLoadingView; }
  /// Replaces every new amount more than 0.0001 from a whole number by its ceiling. Once per currency amount.
  static void SubscribeCeilUpCurrency();

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;
  void OnStart() override;
  /// The free spin of a new UTC day.
  void OnLateUpdate() override;

 private:
  void StaticBus_Teleport(const Event_Teleport* e);
  void StaticBus_GUI_SetActive(const Event_GUI_SetActive* e);
  void StaticBus_Gacha_Exit(const Event_Gacha_Exit* e);
  void StaticBus_Pet_Deleted(const Event_Pet_Deleted* e);
  void Player_JumpOffLadder(float height);
  static engine::Task<> LoadViewGameplayRoutine(engine::Ref<GameManager> self);
  static engine::Task<> HandleDeletePet(engine::Ref<GameManager> self);

  std::deque<std::string> _deletedPets;
  engine::Ref<ostrel::View> _viewGUI;
  bool _isLoadingView = false;
  bool _subscribed = false;  // false for a duplicate, which listens to nothing
};

}  // namespace game
