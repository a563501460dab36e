/*
 * Builds the values that the driver's queries print and `expect` compares. The functions read the
 * live runtime at the moment of the call and change nothing in it. Scene, tree, text and
 * statistics queries return plain maps and lists, while QueryField finds a component by name and
 * writes one of its reflected fields.
 */
#include <functional>

#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tools/drive/driver.h"

namespace drive {

engine::Data QueryScene() {
  engine::Scene& scene = engine::Engine().ActiveScene();
  engine::Data out = engine::Data::Map();
  out.Set("name", engine::Data(scene.Name()));
  out.Set("index", engine::Data(scene.BuildIndex()));
  return out;
}

namespace {
// Describes an object and, by recursion, its living descendants. Keys appear only when they say
// something: `active` only when false, `components` and `children` only when the object has some.
engine::Data Node(engine::SceneObject& o) {
  engine::Data node = engine::Data::Map();
  node.Set("name", engine::Data(o.Name()));
  if (!o.ActiveSelf()) node.Set("active", engine::Data(false));
  engine::Data components = engine::Data::List();
  // The transform is left out of the list, as each object has one.
  for (auto& c : o.Components())
    if (c.get() != &o.GetTransform()) components.Push(engine::Data(c->Type().FullName()));
  if (components.Size()) node.Set("components", std::move(components));
  if (o.ChildCount()) {
    engine::Data children = engine::Data::List();
    for (engine::SceneObject* child : o.Children())
      if (child->IsAlive()) children.Push(Node(*child));
    node.Set("children", std::move(children));
  }
  return node;
}
}  // namespace

// With a root the answer is a single map; without one it is a list of the root objects of all the
// scenes, so a reader must expect either form.
engine::Data QueryTree(engine::SceneObject* root) {
  if (root) return Node(*root);
  engine::Data out = engine::Data::List();
  for (auto& scene : engine::Engine().Scenes())
    for (engine::SceneObject* r : scene->Roots())
      if (r->IsAlive()) out.Push(Node(*r));
  return out;
}

engine::Data QueryTexts() {
  engine::Data out = engine::Data::List();
  // Only enabled texts on active objects count, and empty ones are dropped.
  for (engine::Text* t : engine::Engine().FindObjectsOfType<engine::Text>())
    if (t->IsActiveAndEnabled() && !t->PlainText().empty()) out.Push(engine::Data(t->PlainText()));
  return out;
}

engine::Data QueryStats(app::Application& application) {
  engine::Data out = engine::Data::Map();
  engine::Runtime& runtime = engine::Engine();
  out.Set("frame", engine::Data(static_cast<int64_t>(runtime.GetTime().frameCount)));
  out.Set("time", engine::Data(runtime.GetTime().time));
  out.Set("objects", engine::Data(static_cast<int64_t>(runtime.ObjectCount())));
  // Without a renderer these keys are absent rather than zero, and `stats drawCalls` then reports
  // an unknown field.
  if (auto* r = engine::Renderer::Find()) {
    out.Set("drawCalls", engine::Data(r->Stats().drawCalls));
    out.Set("triangles", engine::Data(r->Stats().triangles));
  }
  if (auto* ui = engine::UiSystem::Find()) out.Set("uiDrawCalls", engine::Data(ui->LastDrawCalls()));
  glm::ivec2 size = application.ScreenSize();
  out.Set("width", engine::Data(size.x));
  out.Set("height", engine::Data(size.y));
  return out;
}

std::optional<engine::Data> QueryField(engine::SceneObject& object, const std::string& componentField,
                                       std::string& error) {
  // "Transform.position.y": one axis of a vector field, so that expect can compare it as a number.
  static const std::string kAxes = "xyzw";
  // An axis needs a single last letter from xyzw and an earlier dot. "Transform.position.y" has
  // both; "Body.x" has one dot, so its x is an ordinary field.
  size_t last = componentField.rfind('.');
  if (last != std::string::npos && last + 2 == componentField.size() &&
      kAxes.find(componentField.back()) != std::string::npos && componentField.find('.') != last) {
    // Reads the whole vector by the same rules, then picks the element: y is index 1. Asking for z
    // of a two-element vector fails with the error below.
    std::optional<engine::Data> vector = QueryField(object, componentField.substr(0, last), error);
    if (!vector) return std::nullopt;
    size_t axis = kAxes.find(componentField.back());
    if (!vector->IsList() || axis >= vector->Items().size()) {
      error = componentField.substr(0, last) + " has no axis " + componentField.back();
      return std::nullopt;
    }
    return vector->Items()[axis];
  }
  // Splits at the last dot, so the type may be written with its namespace: "game.Player.speed"
  // gives the type "game.Player" and the field "speed".
  size_t dot = componentField.rfind('.');
  std::string typeName = componentField.substr(0, dot), field = componentField.substr(dot + 1);
  // References to objects are written as scene paths, a component being shown by its owner's path.
  // Any other reference becomes an empty value.
  struct Paths : engine::WriteContext {
    engine::Data ObjectPath(const engine::Object* o) override {
      if (auto* so = dynamic_cast<const engine::SceneObject*>(o)) return engine::Data(so->Path());
      if (auto* c = dynamic_cast<const engine::Component*>(o)) return engine::Data(c->Owner().Path());
      return engine::Data();
    }
  } paths;
  for (auto& c : object.Components()) {
    const engine::TypeInfo& type = c->Type();
    const std::string& full = type.FullName();
    // A short name must match after a dot: "Player" finds "game.Player" but not
    // "game.OtherPlayer".
    bool named = full == typeName || (full.size() > typeName.size() && full.ends_with("." + typeName));
    if (!named) continue;
    if (const engine::FieldInfo* f = type.FindField(field)) return f->write(type.SelfOf(c.get()), paths);
    // The search ends at the first component whose type matches, even if a later one would have
    // the field.
    error = full + " has no field \"" + field + "\"";
    return std::nullopt;
  }
  error = "\"" + object.Name() + "\" has no " + typeName;
  return std::nullopt;
}

}  // namespace drive
