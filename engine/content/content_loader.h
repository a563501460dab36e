#pragma once
// Builds scene objects from YAML content. A file holds `objects:` (a scene) or one object (a template):
//
//   name: PlayButton
//   template: templates/ui/button.yaml   # copy another file, then change it
//   layer: UI                            # name from content/config/layers.yaml, or a number
//   tag: Player
//   active: true
//   static: true                         # scenery that never moves: it and everything below it (SceneObject)
//   position: [0, 1, 0]                  # transform fields; `rect:` makes a RectTransform
//   components:
//     - type: Engine.Button              # a type the template already has: its fields are overridden
//       interactable: true
//   override:                            # fields of objects inside the template, by path
//     Label: {Engine.Text: {text: "Play"}}
//   children: [...]
//
// References name objects by path from the file's root ("Panel/Close"), or by a path in the scene.
// Every error names file, line and field; nothing is half-built when one is thrown.

#include <string>
#include <string_view>

#include "engine/content/data.h"
#include "engine/scene/scene.h"

namespace engine {

class ContentLoader {
 public:
  /// Absolute path of a content file ("templates/ui/button.yaml").
  static std::string ResolvePath(std::string_view relative);
  /// Parses a content file once and keeps it for later copies.
  static const Data& LoadFile(std::string_view relative);
  /// Parses a content file on a worker thread ahead of its first use, and the content files it names in turn
  /// (templates, models, configurations), so a later LoadFile finds it ready. Changes nothing else; a file
  /// that fails to parse is left for LoadFile to report. Throws ContentError for a path outside the folder.
  static void Prefetch(std::string_view relative);
  /// Blocks until every file asked for so far is parsed (or has failed to parse).
  static void WaitForPrefetch();
  /// Builds a scene file's objects into `scene` and runs their awake and enable hooks.
  static void LoadScene(Scene& scene, std::string_view relativePath);
  /// Copies a template under `parent` (a root of the active scene when null); hooks run before this returns.
  static SceneObject& Instantiate(std::string_view templatePath, SceneObject* parent = nullptr);
  /// Builds one object description (already parsed) under `parent` or into `scene`.
  static SceneObject& Build(const Data& description, Scene& scene, SceneObject* parent);
  /// Deep copy of a live subtree with inner references remapped.
  static SceneObject& Clone(const SceneObject& original, Scene& scene, SceneObject* parent);
  /// Reads content/config/layers.yaml into the runtime's layer names.
  static void LoadLayers();

 private:
  /// Puts a built tree into the scene (or under `parent`) and runs the hooks of its active part.
  static void Place(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent);
  static void AddRoots(Scene& scene, const std::vector<std::unique_ptr<SceneObject>>& roots, bool add);
};

}  // namespace engine
