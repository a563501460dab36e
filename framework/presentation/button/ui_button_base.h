#pragma once
// Base of every clickable button: finds the button widget on its object (or the first active one among its
// children) and routes its clicks to Button_OnClick. The ready-made buttons below cover the common actions.

#include <string>

#include "engine/content/asset_reference.h"
#include "engine/object/event.h"
#include "framework/core/mono_cached.h"

namespace engine {
class Button;
}

namespace ostrel {

class Popup;
class View;

class UIButtonBase : public MonoCached {
 public:
  static void Describe(engine::Fields<UIButtonBase>& fields) {}
  engine::Button* button();

 protected:
  void OnAwake() final { OnCreated(); }
  /// Subscribes the click; subclasses that override it call the base first.
  virtual void OnCreated();
  virtual void Button_OnClick() {}

 private:
  engine::Ref<engine::Button> _button;
};

/// Loads the scene of a build index directly.
class UIButtonLoadScene : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonLoadScene>& fields);

 protected:
  void Button_OnClick() override;

 private:
  int _sceneIndex = 0;
};

/// Reloads the active scene, through the transition screen when there is one.
class UIButtonReloadScene : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonReloadScene>& fields) {}

 protected:
  void Button_OnClick() override;
};

/// Opens a web address with the platform's opener; the address is passed as one argument, never through a shell.
class UIButtonOpenURL : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonOpenURL>& fields);

 protected:
  void Button_OnClick() override;

 private:
  std::string _strURL;
};

/// Instantiates a template at the top of the scene hierarchy.
class UIButtonSpawnObject : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonSpawnObject>& fields);

 protected:
  void Button_OnClick() override;

 private:
  std::string _prefab;  ///< Template path; empty does nothing.
};

class UIButtonOpenPopup : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonOpenPopup>& fields);
  Popup* SpawnPopup();
  engine::Event<Popup*> eventSpawnPopup;

 protected:
  void OnCreated() override;
  void Button_OnClick() override { SpawnPopup(); }
  virtual void HandleSpawnPopup(Popup* popup) {}

 private:
  std::string _popup;  ///< Popup template path.
};

class UIButtonOpenView : public UIButtonBase {
 public:
  static void Describe(engine::Fields<UIButtonOpenView>& fields);
  /// Raised with the pushed view, or none when the stack was busy or the load failed.
  engine::Event<View*> eventViewOpened;

 protected:
  void Button_OnClick() override;
  virtual void OnViewOpened(View* view) {}

 private:
  engine::Task<> Push();
  engine::AssetReference _view;
};

/// Starts the platform's opener for `url` with the address as its single argument. False when it cannot run.
bool OpenURL(const std::string& url);

}  // namespace ostrel
