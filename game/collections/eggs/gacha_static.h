#pragma once
// The hatch state shared by the egg machine popup, the hatch controller, the egg and the result panel: the
// bound machine, what the player asked for, the pet of the current hatch or reward reveal, the egg on stage
// and whether a hatch is in progress. Main thread only; resets with the engine.

#include <string>

#include "engine/object/event.h"
#include "engine/object/object.h"
#include "framework/core/c_value.h"
#include "game/collections/eggs/egg_gacha_machine_config.h"

namespace game {

class Egg;
class Pet_Config;

class Gacha_Static {
 public:
  struct State {
    engine::Ref<Egg_Gacha_Machine_Config> MachineConfig;  ///< Set by the popup; never cleared.
    ostrel::CValue<Gacha_Mode> Mode{Gacha_Mode::Stop};
    engine::Ref<Pet_Config> Summoned;
    engine::Ref<game::Egg> Egg;
    /// Raised when the result panel has finished closing.
    engine::Event<> OnInfoClosed;
    ostrel::CValue<bool> IsInProgress{false};
  };
  static State& Get();

  static Egg_Gacha_Machine_Config* MachineConfig() { return Get().MachineConfig.Get(); }
  static void MachineConfig(Egg_Gacha_Machine_Config* config);
  static ostrel::CValue<Gacha_Mode>& Mode() { return Get().Mode; }
  static Pet_Config* Summoned() { return Get().Summoned.Get(); }
  static void Summoned(Pet_Config* config);
  static engine::Event<>& OnInfoClosed() { return Get().OnInfoClosed; }
  static ostrel::CValue<bool>& IsInProgress() { return Get().IsInProgress; }
  /// The saved fast-mode switch: true skips the egg.
  static bool IsFastMode();
  static void IsFastMode(bool value);

  /// Whether one egg can be hatched now; on false `msg` holds the message for the player.
  static bool CanHatch(std::string& msg);
  /// Asks the hatch controller for one egg of the bound machine; nothing without a machine.
  static void Hatch();
  static void Stop() { Mode().value(Gacha_Mode::Stop); }
  static bool IsModeAuto() { return Mode().value() == Gacha_Mode::Auto; }
  /// The popup shows its content only when no automatic run is going on.
  static bool IsNeedGUI();
  /// Removes the egg on stage and ends the hatch in progress.
  static void Clean();
};

}  // namespace game
