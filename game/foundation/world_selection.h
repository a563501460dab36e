#pragma once
// The world selection popup that a teleport point opens: one item per catalogue world, to buy it with cups or
// go there. Going posts Event_Teleport; the game manager closes the popup and switches when it has closed.

#include "framework/core/mono_cached.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
namespace ostrel {
class Popup;
}

namespace game {

class World_Config;

class World_Selection : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<World_Selection>& fields);
  ostrel::Popup* Popup();
  void Close();
  void ShowInterstitial();

 protected:
  void OnAwake() override;
  void OnStart() override;

 private:
  engine::Ref<engine::Transform> _content;
  std::string _item;  ///< Item template.
  engine::Ref<ostrel::Popup> _popup;
};

class World_Selection_Item : public ostrel::MonoCached {
 public:
  static void Describe(engine::Fields<World_Selection_Item>& fields);
  void Init(World_Config* config);
  void UpdateGUI();
  void ButtonUnlock_OnClick();
  void ButtonGo_OnClick();
  void SetInteractable(bool isInteractable);

 protected:
  void OnAwake() override;

 private:
  engine::Ref<engine::Image> _thumbnail;
  engine::Ref<engine::Text> _txtName;
  engine::Ref<engine::Text> _txtCup;
  engine::Ref<engine::Button> _btnUnlock;
  engine::Ref<engine::Button> _btnGo;
  engine::Ref<engine::SceneObject> _goButtons;
  engine::Ref<engine::SceneObject> _goCommingSoon;
  engine::Ref<World_Config> _config;
};

/// A teleport pad: its trigger's enter and exit call Open and Close (bound in the scene).
class Teleport : public engine::Behaviour {
 public:
  static void Describe(engine::Fields<Teleport>& fields);
  void Open();
  void Close();
};

}  // namespace game
