#pragma once
// Claim the popup root. PopupRootSetter makes its transform the root when created and enabled, whenever a popup
// finds no root, and again after every frame's updates if something else took it. PopupRootSetterTemporary holds
// the root while it is enabled (a full-screen flow) and gives the previous one back when disabled.

#include "engine/scene/behaviour.h"

namespace ostrel {

class PopupRootSetter : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<PopupRootSetter>& fields);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  void OnRootUndefine();
  bool _setupOnEnable = true;
};

class PopupRootSetterTemporary : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<PopupRootSetterTemporary>& fields);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnRootUndefine();
  engine::Ref<engine::Transform> _cachedRoot;
};

}  // namespace ostrel
