#pragma once
// The per-scene stack of views (bottom first). Pushing loads the view by reference (a later frame), makes it
// under the container, blocks the view below and opens the new one. A view leaves the stack when its close
// starts (the closing view itself, wherever it is) and, when its close ends, is destroyed, its template released
// and the live top revealed. A push that outlives its container releases its load and yields none. When the
// active scene changes, every view starts its close, top down.

#include <vector>

#include "engine/content/asset_reference.h"
#include "engine/tasks/task.h"
#include "framework/core/mono_singleton.h"

namespace ostrel {

class View;

class ViewContainer : public MonoSingleton<ViewContainer> {
 public:
  static void Describe(engine::Fields<ViewContainer>& fields) {}

  engine::Task<engine::Ref<View>> PushAsync(engine::AssetReference viewAsset);
  View* GetTopView() const;
  void PopTopView();
  void RevealTopView();
  void BlockTopView();
  size_t Count() const { return _views.size(); }
  bool isTransiting() const { return _isTransiting; }

 protected:
  bool _dontDestroyOnLoad() const override { return false; }
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct Entry {
    engine::Ref<View> view;
    engine::TemplateHandle handle;
  };
  void ActiveSceneChanged(engine::SceneHandle previous, engine::SceneHandle current);
  void Remove(uint64_t viewId);
  void Ended(uint64_t viewId);
  std::vector<Entry> _views;
  std::vector<Entry> _closing;  // left the stack, close not yet ended
  bool _isTransiting = false;
};

/// Pushes through the current scene's container; none when the scene has no live container.
struct ViewHelper {
  static engine::Task<engine::Ref<View>> PushAsync(engine::AssetReference viewAsset);
};

}  // namespace ostrel
