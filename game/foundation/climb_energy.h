#pragma once
// How a wing or a character skin lends a climbing character energy. The wing holder and the skin holder raise
// their loaded event with the configuration of the model they have just put on; the climb controller listens
// and recomputes the climb speed. Interfaces only, so that the holders (in the collections and here) and the
// climb controller need not include each other.

#include "engine/object/event.h"

namespace game {

/// A configuration with a climbing energy: its compact-number energy text, parsed.
class IClimbEnergyConfig {
 public:
  virtual ~IClimbEnergyConfig() = default;
  virtual double EnergyConverted() const = 0;
};

/// A character's wing holder (a component on the character or one of its children).
class IWingLoadedSource {
 public:
  virtual ~IWingLoadedSource() = default;
  virtual engine::Event<const IClimbEnergyConfig&>& OnWingLoaded() = 0;
};

/// A character's skin holder (a component on the character's root object).
class ISkinLoadedSource {
 public:
  virtual ~ISkinLoadedSource() = default;
  virtual engine::Event<const IClimbEnergyConfig&>& OnSkinLoaded() = 0;
};

}  // namespace game
