#include "framework/presentation/button/ui_button_base.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/core/scene_loader.h"
#include "framework/presentation/popup/popup_manager.h"
#include "framework/presentation/view/view.h"
#include "framework/presentation/view/view_container.h"

extern char** environ;

namespace ostrel {

VANTER_TYPE(ostrel::UIButtonBase, "Ostrel.UIButtonBase", engine::Behaviour);
VANTER_TYPE(ostrel::UIButtonLoadScene, "Ostrel.UIButtonLoadScene", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonReloadScene, "Ostrel.UIButtonReloadScene", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonOpenURL, "Ostrel.UIButtonOpenURL", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonSpawnObject, "Ostrel.UIButtonSpawnObject", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonOpenPopup, "Ostrel.UIButtonOpenPopup", ostrel::UIButtonBase);
VANTER_TYPE(ostrel::UIButtonOpenView, "Ostrel.UIButtonOpenView", ostrel::UIButtonBase);

namespace {
constexpr const char* kOpener = "xdg-open";
}

namespace {
// Depth first through children that are active themselves (their hierarchy flag may not be set yet while the
// object is being created).
engine::Button* FirstActiveButton(const engine::SceneObject& object) {
  for (engine::SceneObject* child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    if (auto* found = child->GetComponent<engine::Button>()) return found;
    if (auto* found = FirstActiveButton(*child)) return found;
  }
  return nullptr;
}
}  // namespace

engine::Button* UIButtonBase::button() {
  if (!_button) {
    engine::Button* found = GetComponent<engine::Button>();
    if (!found) found = FirstActiveButton(Owner());
    _button = engine::Ref<engine::Button>(found);
  }
  return _button.Get();
}

void UIButtonBase::OnCreated() {
  engine::Button* widget = button();
  if (!widget) {
    engine::Log::Error("{}: {} needs a button widget on its object or an active child", Owner().Path(),
                       Type().FullName());
    return;
  }
  widget->onClick.AddListener(this, &UIButtonBase::Button_OnClick);
}

void UIButtonLoadScene::Describe(engine::Fields<UIButtonLoadScene>& fields) {
  fields.Add("_sceneIndex", &UIButtonLoadScene::_sceneIndex);
}
void UIButtonLoadScene::Button_OnClick() {
  SceneLoaderHelper::Load(_sceneIndex);
}

void UIButtonReloadScene::Button_OnClick() {
  SceneLoaderHelper::Reload();
}

void UIButtonOpenURL::Describe(engine::Fields<UIButtonOpenURL>& fields) {
  fields.Add("_strURL", &UIButtonOpenURL::_strURL);
}
void UIButtonOpenURL::Button_OnClick() {
  OpenURL(_strURL);
}

bool OpenURL(const std::string& url) {
  // Only web addresses, and as one argument vector entry: no shell ever sees the text.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    engine::Log::Warning("not opening \"{}\": only http and https addresses are opened", url);
    return false;
  }
  std::string program = kOpener;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("cannot start {} for {}", kOpener, url);
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();  // reap the opener; it exits on its own
  return true;
}

void UIButtonSpawnObject::Describe(engine::Fields<UIButtonSpawnObject>& fields) {
  fields.Add("_prefab", &UIButtonSpawnObject::_prefab);
}
void UIButtonSpawnObject::Button_OnClick() {
  if (!_prefab.empty()) engine::ContentLoader::Instantiate(_prefab, nullptr);
}

void UIButtonOpenPopup::Describe(engine::Fields<UIButtonOpenPopup>& fields) {
  fields.Add("_popup", &UIButtonOpenPopup::_popup);
}
void UIButtonOpenPopup::OnCreated() {
  UIButtonBase::OnCreated();
  // The popup's files are parsed in the background while the button waits, not in the frame it opens.
  if (_popup.empty()) return;
  try {
    engine::ContentLoader::Prefetch(_popup);
  } catch (const engine::ContentError&) {
    // Opening it reports the path.
  }
}
Popup* UIButtonOpenPopup::SpawnPopup() {
  Popup* popup = PopupManager::Create(_popup);
  eventSpawnPopup.Raise(popup);
  HandleSpawnPopup(popup);
  return popup;
}

void UIButtonOpenView::Describe(engine::Fields<UIButtonOpenView>& fields) {
  fields.Add("_view", &UIButtonOpenView::_view);
}
void UIButtonOpenView::Button_OnClick() {
  // The view stack lies under the popup root: a view opened now would sit hidden beneath the popup, and one that
  // stops the game (the settings) would freeze that popup's animations with it. Left uncovered beside a small
  // popup, the button does what a covered one does: nothing.
  if (PopupManager::Count() > 0) return;
  Push().Forget();
}
engine::Task<> UIButtonOpenView::Push() {
  engine::Ref<UIButtonOpenView> self(this);
  engine::Ref<View> view = co_await ViewHelper::PushAsync(_view);
  if (!self) co_return;
  // A popup that opened while the view loaded (a stand stepped onto in the same moment) would cover it, and a
  // view that stops the game would freeze that popup half open, over the view's own buttons: it closes again.
  if (View* opened = view.Get(); opened && PopupManager::Count() > 0) {
    opened->Close();
    co_return;
  }
  eventViewOpened.Raise(view.Get());
  OnViewOpened(view.Get());
}

}  // namespace ostrel
