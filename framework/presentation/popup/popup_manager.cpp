/*
 * Keeps the stack of open popups and finds the parent for new ones. Create only instantiates a
 * template; the popup enters and leaves the stack by itself, through PushToStack in its OnEnable
 * and PopFromStack in its OnDisable. The stack decides which popup hears the back key: a push can
 * switch the old top off, and the pop of a top switches the next one on.
 */
#include "framework/presentation/popup/popup_manager.h"

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "framework/presentation/popup/popup.h"

namespace ostrel {

namespace {
struct ManagerState {
  std::vector<engine::Ref<Popup>> _mainStack;  // bottom first
  engine::Ref<engine::Transform> root;
  engine::Event<> eventRootUndefine;
  engine::Event<Popup*> eventPopupOpened;
  engine::Event<Popup*> eventPopupClosed;
};
ManagerState& S() {
  return engine::ResettableState<ManagerState>();
}
}  // namespace

engine::Transform* PopupManager::root() {
  ManagerState& s = S();
  // The pick is kept until its transform is destroyed or SetRoot replaces it, so canvases are
  // searched only while the root is none.
  if (!s.root) {
    engine::Canvas* last = nullptr;
    for (engine::Canvas* canvas : engine::Engine().FindObjectsOfType<engine::Canvas>())
      if (canvas->RenderMode() == engine::CanvasRenderMode::Overlay) last = canvas;
    if (last) s.root = engine::Ref<engine::Transform>(&last->GetTransform());
  }
  return s.root.Get();
}

void PopupManager::SetRoot(engine::Transform* value) {
  S().root = engine::Ref<engine::Transform>(value);
}

Popup* PopupManager::Create(std::string_view templatePath) {
  // Lets listeners claim the root before root() falls back to searching for a canvas.
  if (!S().root) S().eventRootUndefine.Raise();
  return Create(templatePath, root());
}

Popup* PopupManager::Create(std::string_view templatePath, engine::Transform* specifiedRoot) {
  // An active template runs its OnEnable in here, so its popup is on the stack and has raised
  // onOpenStart before the caller can add a listener.
  engine::SceneObject& copy =
      engine::ContentLoader::Instantiate(templatePath, specifiedRoot ? &specifiedRoot->Owner() : nullptr);
  auto* popup = copy.GetComponent<Popup>();
  if (!popup) {
    engine::Log::Error("popup template {} has no Ostrel.Popup on its root", templatePath);
    engine::Engine().Destroy(copy);
    return nullptr;
  }
  copy.SetAsLastSibling();
  return popup;
}

// Dead entries count too, so this can exceed the size of Stack().
int PopupManager::Count() {
  return static_cast<int>(S()._mainStack.size());
}

std::vector<Popup*> PopupManager::Stack() {
  std::vector<Popup*> out;
  for (auto& p : S()._mainStack)
    if (Popup* popup = p.Get()) out.push_back(popup);
  return out;
}

void PopupManager::PushToStack(Popup& popup, bool isTopHidden) {
  ManagerState& s = S();
  // Hidden here means deaf to the back key; nothing is done to how the old top is drawn.
  if (!s._mainStack.empty() && isTopHidden)
    if (Popup* top = s._mainStack.back().Get()) top->SetEnabled(false);
  s._mainStack.emplace_back(&popup);
  s.eventPopupOpened.Raise(&popup);
}

void PopupManager::PopFromStack(Popup& popup) {
  ManagerState& s = S();
  if (s._mainStack.empty()) return;
  // Ids, not live pointers: a popup leaving the stack on its destruction no longer reads as alive.
  if (s._mainStack.back().Id() != popup.Id()) {
    // The index is tested before it is lowered, so a stack of 3 visits 2, 1, 0 and ends without
    // wrapping.
    for (size_t i = s._mainStack.size(); i-- > 0;)
      if (s._mainStack[i].Id() == popup.Id()) {
        s._mainStack.erase(s._mainStack.begin() + static_cast<ptrdiff_t>(i));
        break;
      }
    return;
  }
  s._mainStack.pop_back();
  // Entries whose popup died without leaving (never expected) must not become the top.
  while (!s._mainStack.empty() && !s._mainStack.back()) s._mainStack.pop_back();
  if (!s._mainStack.empty()) s._mainStack.back()->SetEnabled(true);
  // The popup may be in the middle of its destruction, so listeners must not keep the pointer.
  s.eventPopupClosed.Raise(&popup);
}

engine::Event<>& PopupManager::eventRootUndefine() {
  return S().eventRootUndefine;
}
engine::Event<Popup*>& PopupManager::eventPopupOpened() {
  return S().eventPopupOpened;
}
engine::Event<Popup*>& PopupManager::eventPopupClosed() {
  return S().eventPopupClosed;
}

}  // namespace ostrel
