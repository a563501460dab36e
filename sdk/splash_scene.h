#pragma once
// The splash scene's driver: raises its start event when created, waits `timeLoading` seconds of game time
// while the SDK starts, then raises its completion event, or, with no completion event object, loads build
// index 1 itself.

#include "engine/scene/behaviour.h"
#include "engine/ui/ui_event.h"

namespace quenlo {

class SplashScene : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<SplashScene>& fields);

  float timeLoading = 3;
  /// Absent (not set in the scene) unless the scene binds it; "absent" and "empty" differ.
  std::optional<engine::UiEvent<>> _onStarted;
  std::optional<engine::UiEvent<>> _onCompleted;

 protected:
  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static engine::Task<> DelayToLoading(engine::Ref<SplashScene> self);
  static engine::Task<> GameInit(engine::Ref<SplashScene> self);
  bool _loadingComplete = false;
  bool _initComplete = false;
};

}  // namespace quenlo
