/*
 * Loads templates by reference in a task and counts the successful loads not yet given back.
 * LoadTemplateAsync makes one shared state, settles its status or error after the next frame, and
 * returns a handle whose copies all see that state. Instantiate needs a successful load that has
 * not been released.
 */
#include "engine/content/asset_reference.h"

#include <filesystem>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/core/static_state.h"

namespace engine {

namespace {
int& Held() {
  static int held = 0;
  static bool registered = [] {
    // Registered on the first call; a static reset then sets the count back to zero.
    StaticState::OnReset([] { held = 0; });
    return true;
  }();
  (void)registered;
  return held;
}
const std::string kEmpty;
}  // namespace

const std::string& TemplateHandle::Path() const {
  return state ? state->path : kEmpty;
}

const std::string& TemplateHandle::Error() const {
  return state ? state->error : kEmpty;
}

SceneObject& TemplateHandle::Instantiate(SceneObject* parent) const {
  if (!Succeeded()) throw std::logic_error("instantiate of a template that is not loaded");
  return ContentLoader::Instantiate(state->path, parent);
}

void TemplateHandle::Release() {
  // A second release, even through another copy, stops here, so one load lowers the count once.
  if (!IsValid()) return;
  state->released = true;
  // A failed load never raised the count, so it must not lower it.
  if (state->status == LoadStatus::Succeeded) --Held();
}

int TemplateHandle::HeldCount() {
  return Held();
}

Task<TemplateHandle> LoadTemplateAsync(AssetReference reference) {
  TemplateHandle handle;
  handle.state = std::make_shared<TemplateHandle::State>();
  handle.state->path = reference.path;
  // A load by reference never completes in the frame that asked for it.
  co_await NextFrame{};
  try {
    if (!reference.RuntimeKeyIsValid()) throw std::runtime_error("empty asset reference");
    if (!std::filesystem::exists(ContentLoader::ResolvePath(reference.path)))
      throw std::runtime_error("no template at \"" + reference.path + "\"");
    ContentLoader::LoadFile(reference.path);  // parsed once and kept for the copies
    handle.state->status = LoadStatus::Succeeded;
    ++Held();
  } catch (const std::exception& e) {
    handle.state->status = LoadStatus::Failed;
    handle.state->error = e.what();
    Log::Error("asset reference \"{}\": {}", reference.path, e.what());
  }
  co_return handle;
}

}  // namespace engine
