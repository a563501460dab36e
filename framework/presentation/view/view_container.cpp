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
  engine::TemplateHandle handle;
  try {
    handle = co_await engine::LoadTemplateAsync(viewAsset);
  } catch (...) {
    if (self) self->_isTransiting = false;
    throw;
  }
  if (!self) {  // the scene went away during the load
    handle.Release();
    co_return engine::Ref<View>();
  }
  _isTransiting = false;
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

void ViewContainer::OnDestroyed() {
  MonoSingleton::OnDestroyed();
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
