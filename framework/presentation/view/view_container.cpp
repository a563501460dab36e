#include "framework/presentation/view/view_container.h"

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "framework/presentation/view/view.h"

namespace ostrel {

VANTER_TYPE(ostrel::ViewContainer, "Ostrel.ViewContainer", engine::Behaviour);

engine::Task<engine::Ref<View>> ViewContainer::PushAsync(engine::AssetReference viewAsset) {
  if (_isTransiting) co_return engine::Ref<View>();
  engine::Ref<ViewContainer> self(this);
  _isTransiting = true;
  // Cleared on every way out, failures included, as long as the container lives.
  struct Guard {
    engine::Ref<ViewContainer> container;
    ~Guard() {
      if (container) container->_isTransiting = false;
    }
  } guard{self};
  engine::TemplateHandle handle = co_await engine::LoadTemplateAsync(viewAsset);
  if (!self) {  // the scene went away during the load
    handle.Release();
    co_return engine::Ref<View>();
  }
  if (!handle.Succeeded()) {
    handle.Release();
    co_return engine::Ref<View>();
  }
  engine::SceneObject& copy = handle.Instantiate(&Owner());
  View* view = copy.GetComponent<View>();
  if (!view) {
    engine::Log::Error("view template {} has no Ostrel.View on its root", viewAsset.path);
    engine::Engine().Destroy(copy);
    handle.Release();
    co_return engine::Ref<View>();
  }
  copy.SetActive(false);
  BlockTopView();
  const uint64_t id = view->Id();
  view->onCloseStart().Add(*this, [this, id] { Remove(id); });
  view->onCloseEnd().Add(*this, [this, id] { Ended(id); });
  // Listed before its open starts, so that a close asked for during the open (an open of 0 s ends at once)
  // finds it on the stack.
  _views.push_back({engine::Ref<View>(view), handle});
  view->ProcessOpen(false).Forget();
  co_return engine::Ref<View>(view);
}

void ViewContainer::Remove(uint64_t viewId) {
  // The closing view leaves the stack, wherever it is; its template stays held until its close ends.
  for (size_t i = _views.size(); i-- > 0;)
    if (_views[i].view.Id() == viewId) {
      _closing.push_back(std::move(_views[i]));
      _views.erase(_views.begin() + static_cast<ptrdiff_t>(i));
      return;
    }
}

void ViewContainer::Ended(uint64_t viewId) {
  Remove(viewId);
  bool teardown = false;
  for (size_t i = 0; i < _closing.size(); ++i) {
    if (_closing[i].view.Id() != viewId) continue;
    Entry entry = std::move(_closing[i]);
    _closing.erase(_closing.begin() + static_cast<ptrdiff_t>(i));
    teardown = entry.view && entry.view->IsBeingDestroyed();
    if (entry.view) engine::Engine().Destroy(entry.view->Owner());
    entry.handle.Release();
    break;
  }
  if (!teardown) RevealTopView();
}

View* ViewContainer::GetTopView() const {
  return _views.empty() ? nullptr : _views.back().view.Get();
}

void ViewContainer::PopTopView() {
  if (_views.empty()) return;
  _closing.push_back(std::move(_views.back()));
  _views.pop_back();
}

void ViewContainer::RevealTopView() {
  if (View* top = GetTopView()) top->Reveal();
}

void ViewContainer::BlockTopView() {
  if (View* top = GetTopView()) top->Block();
}

void ViewContainer::OnCreated() {
  MonoSingleton::OnCreated();
  engine::Engine().onActiveSceneChanged.Add(this, &ViewContainer::ActiveSceneChanged);
}

void ViewContainer::ActiveSceneChanged(engine::SceneHandle, engine::SceneHandle) {
  // Every view starts its close, top down; each close start takes the closing view off the stack.
  std::vector<engine::Ref<View>> views;
  for (Entry& e : _views) views.push_back(e.view);
  for (auto it = views.rbegin(); it != views.rend(); ++it)
    if (View* view = it->Get()) view->ProcessClose(false).Forget();
}

void ViewContainer::OnDestroyed() {
  MonoSingleton::OnDestroyed();
  engine::Engine().onActiveSceneChanged.Remove(this, &ViewContainer::ActiveSceneChanged);
  // The views close with their own destruction (their close events still reach their listeners); here only the
  // templates they held are given back.
  for (Entry& e : _views) e.handle.Release();
  for (Entry& e : _closing) e.handle.Release();
  _views.clear();
  _closing.clear();
}

engine::Task<engine::Ref<View>> ViewHelper::PushAsync(engine::AssetReference viewAsset) {
  ViewContainer* container = ViewContainer::Instance();
  if (!container) {
    engine::Log::Warning("no view container in this scene; {} is not shown", viewAsset.path);
    co_return engine::Ref<View>();
  }
  engine::Ref<View> view = co_await container->PushAsync(std::move(viewAsset));
  co_return view;
}

}  // namespace ostrel
