#pragma once
// A reference to a template file that is loaded on demand, by a task that completes on a later frame (so a
// caller never sees it done in the frame it asked). The handle keeps the parsed template until released.
//
//   TemplateHandle handle = co_await LoadTemplateAsync(view);   // view: AssetReference "templates/ui/view.yaml"
//   if (handle.Succeeded()) SceneObject& copy = handle.Instantiate(parent);
//   handle.Release();

#include <memory>
#include <string>

#include "engine/content/field_codec.h"
#include "engine/tasks/task.h"

namespace engine {

/// Authored as the template's content path; empty is no reference.
struct AssetReference {
  std::string path;
  bool RuntimeKeyIsValid() const { return !path.empty(); }
  bool operator==(const AssetReference&) const = default;
};

enum class LoadStatus { None, Succeeded, Failed };

/// The result of a template load. Copies share one load; Release makes every copy invalid.
class TemplateHandle {
 public:
  TemplateHandle() = default;
  bool IsValid() const { return state && !state->released; }
  LoadStatus Status() const { return state ? state->status : LoadStatus::None; }
  bool Succeeded() const { return IsValid() && state->status == LoadStatus::Succeeded; }
  const std::string& Path() const;
  const std::string& Error() const;
  /// A copy of the template under `parent` (a root of the active scene when null). Throws when not loaded.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  void Release();
  /// Loads still held by some handle (tests check that views give theirs back).
  static int HeldCount();

 private:
  friend Task<TemplateHandle> LoadTemplateAsync(AssetReference reference);
  struct State {
    std::string path;
    std::string error;
    LoadStatus status = LoadStatus::None;
    bool released = false;
  };
  std::shared_ptr<State> state;
};

/// Loads the template named by `reference`; completes on the next frame at the earliest. An empty or missing
/// path completes with a failed handle (logged as an error), never by throwing.
Task<TemplateHandle> LoadTemplateAsync(AssetReference reference);

template <>
struct FieldCodec<AssetReference> {
  static void Read(AssetReference& v, const Data& d, ReadContext&) { v.path = d.IsNull() ? "" : d.AsString(); }
  static Data Write(const AssetReference& v, WriteContext&) { return Data(v.path); }
};

}  // namespace engine
