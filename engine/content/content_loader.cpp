/*
 * Builds scene objects from YAML descriptions, clones existing ones and reads the layer setup.
 * Parsed files go into one cache, which a worker thread can fill ahead of use. Builder makes the
 * object tree first and queues the field reads, ReadAllFields then runs the queue, and only after
 * that does the tree join a scene and become active. Keeping that order lets fields refer to
 * objects described later, and lets a failed read drop the tree before any of it is active.
 */
#include "engine/content/content_loader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/content/field_codec.h"
#include "engine/core/static_state.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runtime.h"

#ifndef VANTER_CONTENT_DIR
#define VANTER_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

/// Parsed content files by relative path. A worker thread parses files ahead of their first use (Prefetch)
/// and adds them here; the main thread reads and adds under the same lock. Entries never move or change once
/// added, so a reference handed out stays good until the cache is cleared.
class FileCacheState {
 public:
  // The worker must be joined before the members it uses go away; destroying a joinable
  // std::thread also ends the program.
  ~FileCacheState() { StopWorker(); }

  const Data* Find(std::string_view relative) {
    std::lock_guard guard(lock);
    auto it = files.find(relative);
    return it == files.end() ? nullptr : &it->second;
  }
  /// Adds a parsed file, or keeps the one already there.
  const Data& Add(std::string_view relative, Data parsed) {
    std::lock_guard guard(lock);
    // If both threads parsed the same file, the first copy stays and both callers get it;
    // references to it may already be in use.
    return files.emplace(std::string(relative), std::move(parsed)).first->second;
  }
  void Clear() {
    // Stopped before the lock is taken: StopWorker locks the same non-recursive mutex, and the
    // worker may need it to finish its last file.
    StopWorker();
    std::lock_guard guard(lock);
    files.clear();
    // Paths asked for before the clear may be queued again.
    asked.clear();
  }

  /// Blocks until the worker has nothing left to parse.
  void WaitIdle() {
    std::unique_lock guard(lock);
    // An empty queue is not enough, because the job being parsed has already left it. The worker
    // queues the files that job names while still busy, so the wait covers the whole chain of
    // templates.
    idle.wait(guard, [&] { return queue.empty() && !busy; });
  }

  /// Queues a file for the worker (once per path), with the content folder it lies in.
  void Prefetch(std::string root, std::string relative) {
    std::lock_guard guard(lock);
    // While the worker is being stopped, the files it finds named in its last file are not queued: they
    // would be parsed from the old content folder by the next worker, after the cache was cleared.
    if (stopping && worker.joinable()) return;
    // A path stays in the asked set even if its parse fails, so the worker does not try it again
    // until the cache is cleared.
    if (files.find(relative) != files.end() || !asked.insert(relative).second) return;
    queue.push_back({std::move(root), std::move(relative)});
    if (!worker.joinable()) {
      // StopWorker leaves this flag set, so it is lowered before a new thread starts; otherwise
      // Work would return at once.
      stopping = false;
      worker = std::thread([this] { Work(); });
    }
    wake.notify_one();
  }

 private:
  struct Job {
    std::string root, relative;
  };

  // Drops the waiting jobs and joins the worker. A file already being parsed is finished and added
  // first, so a caller that empties the cache must do so after this returns.
  void StopWorker() {
    {
      std::lock_guard guard(lock);
      stopping = true;
      queue.clear();
    }
    // The lock is released before the join, since the worker needs it to see the flag.
    wake.notify_all();
    if (worker.joinable()) worker.join();
    // The queue was emptied here and not by the worker, so threads in WaitIdle have to be woken to
    // check again.
    idle.notify_all();
  }

  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock guard(lock);
        // Cleared at the top of the loop so that a finished file, a failed one and a skipped one
        // all pass through here.
        busy = false;
        if (queue.empty()) idle.notify_all();
        wake.wait(guard, [&] { return stopping || !queue.empty(); });
        if (stopping) return;
        job = std::move(queue.front());
        queue.pop_front();
        // The main thread may have loaded this file while it waited in the queue.
        if (files.find(job.relative) != files.end()) continue;
        busy = true;
      }
      // Parsing runs outside the lock, so the main thread can use the cache meanwhile.
      Data parsed;
      try {
        parsed = Data::LoadYamlFile((std::filesystem::path(job.root) / job.relative).string());
      } catch (...) {
        continue;  // the main thread meets the error, with its context, when it loads the file itself
      }
      std::vector<std::string> named;
      // Names are collected before Add, which moves the parsed data away.
      NamedFiles(job.root, parsed, named);
      Add(job.relative, std::move(parsed));
      for (std::string& relative : named) Prefetch(job.root, std::move(relative));
    }
  }

  /// The content files a parsed file names: templates by path ("templates/ui/button.yaml") and assets by
  /// path without the extension ("models/pets/cat").
  static void NamedFiles(const std::string& root, const Data& d, std::vector<std::string>& out) {
    if (d.IsMap()) {
      // Only values are searched; a path written as a map key is not prefetched.
      for (const auto& [key, value] : d.Entries()) NamedFiles(root, value, out);
    } else if (d.IsList()) {
      for (const Data& item : d.Items()) NamedFiles(root, item, out);
    } else if (d.IsString()) {
      const std::string& text = d.AsString();
      if (!text.starts_with("templates/") && !text.starts_with("models/") && !text.starts_with("config/")) return;
      if (text.find("..") != std::string::npos) return;
      // "models/pets/cat" becomes "models/pets/cat.yaml", while a template path already has its
      // extension.
      std::string file = text.ends_with(".yaml") ? text : text + ".yaml";
      // With an error code the check answers false instead of throwing. Work calls this outside
      // its try block, where an exception would end the program.
      std::error_code error;
      if (std::filesystem::is_regular_file(std::filesystem::path(root) / file, error)) out.push_back(std::move(file));
    }
  }

  std::mutex lock;
  std::condition_variable wake, idle;
  std::map<std::string, Data, std::less<>> files;
  std::set<std::string, std::less<>> asked;
  std::deque<Job> queue;
  std::thread worker;
  bool stopping = false;
  bool busy = false;  // the worker is parsing a file
};

FileCacheState& FileCache() {
  static FileCacheState cache;
  static bool registered = [] {
    // A static reset empties the cache, so references from LoadFile must not be kept across one.
    StaticState::OnReset([] { FileCache().Clear(); });
    return true;
  }();
  (void)registered;
  return cache;
}

// BuildObject refuses any key not listed here, so a key newly read in ApplyDescription has to be
// added too.
const std::vector<std::string> kObjectKeys = {"name",       "template", "layer",    "tag",   "active",
                                              "static",     "position", "rotation", "scale", "rect",
                                              "components", "children", "override"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

/// Builds objects outside any scene, then reads their fields, then places them: no hook runs before all
/// components of the copy exist and are wired.
class Builder : public ReadContext {
 public:
  explicit Builder(Scene& scene) : scene(scene) {}

  // Makes one object with its children and queues their field reads. A null contextRoot makes the
  // object its own root for reference paths; children are given the root of the description they
  // stand in.
  std::unique_ptr<SceneObject> BuildObject(const Data& d, SceneObject* contextRoot) {
    if (!d.IsMap()) d.Fail("object", "expected an object description");
    for (const auto& [key, value] : d.Entries())
      if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end())
        value.Fail(key, "unknown object key");

    std::unique_ptr<SceneObject> object;
    if (const Data* templ = d.Find("template")) {
      const std::string& path = templ->AsString("template");
      // The stack holds the templates now being expanded. If A includes B and B includes A, the
      // second A finds [A, B] and fails instead of recursing forever. Using one template twice
      // side by side is fine, as each is popped when done.
      if (std::find(stack.begin(), stack.end(), path) != stack.end())
        templ->Fail("template", "template \"" + path + "\" includes itself");
      const Data* parsed = nullptr;
      try {
        parsed = &ContentLoader::LoadFile(path);
      } catch (const ContentError& e) {
        // An error without a line is raised again at the key that names the template; one with a
        // line already points to its place and passes unchanged.
        if (e.where.line == 0) templ->Fail("template", "cannot read \"" + path + "\"");
        throw;
      }
      stack.push_back(path);
      // The null root makes paths inside the template resolve against the template's own top
      // object, wherever it is used.
      object = BuildObject(*parsed, nullptr);
      stack.pop_back();
    } else {
      const TypeInfo* transformType = nullptr;
      if (d.Find("rect")) {
        transformType = TypeRegistry::Find("Engine.RectTransform");
        if (!transformType) d.Fail("rect", "interface objects are not available");
      }
      object = std::make_unique<SceneObject>("", transformType);
    }
    SceneObject* root = contextRoot ? contextRoot : object.get();
    // Applied on top of the template's result, so this description's reads are queued after the
    // template's and win.
    ApplyDescription(*object, d, root);
    return object;
  }

  // Sets simple properties at once and queues everything that may refer to other objects. It
  // serves a fresh object and one that came from a template alike.
  void ApplyDescription(SceneObject& object, const Data& d, SceneObject* root) {
    if (const Data* v = d.Find("name")) object.SetName(v->AsString("name"));
    if (const Data* v = d.Find("tag")) object.SetTag(v->AsString("tag"));
    if (const Data* v = d.Find("layer")) object.SetLayer(ReadLayer(*v));
    if (const Data* v = d.Find("active")) object.SetActive(v->AsBool("active"));

    // Transform fields sit among the object's own keys; they are read from the description in place.
    if (d.Find("position") || d.Find("rotation") || d.Find("scale"))
      pending.push_back({&object.GetTransform(), &d, root, true});
    if (const Data* rect = d.Find("rect")) pending.push_back({&object.GetTransform(), rect, root, false});

    if (const Data* list = d.Find("components")) {
      if (!list->IsList()) list->Fail("components", "expected a list");
      for (const Data& c : list->Items()) AddComponent(object, c, root);
    }
    if (const Data* list = d.Find("children")) {
      if (!list->IsList()) list->Fail("children", "expected a list");
      for (const Data& c : list->Items()) {
        std::unique_ptr<SceneObject> child = BuildObject(c, root);
        // The child gives up its unique_ptr and from here on belongs to the tree under its parent.
        child.release()->SetParent(&object, false);
      }
    }
    // Handled after components and children are in place, so the paths can reach both the
    // template's objects and those just added.
    if (const Data* overrides = d.Find("override")) {
      if (!overrides->IsMap()) overrides->Fail("override", "expected a map of paths");
      for (const auto& [path, changes] : overrides->Entries()) {
        SceneObject* target = object.Find(path);
        if (!target) changes.Fail(path, "the template has no object \"" + path + "\"");
        if (!changes.IsMap()) changes.Fail(path, "expected a map of components");
        for (const auto& [key, fields] : changes.Entries()) {
          if (key == "active") {
            target->SetActive(fields.AsBool("active"));
          } else if (key == "name") {
            target->SetName(fields.AsString("name"));
          } else {
            Component* component = FindComponent(*target, key, fields);
            if (!component) fields.Fail(key, "the object \"" + path + "\" has no " + key);
            // References in an override resolve against the root of the description that wrote it,
            // not the template's root.
            pending.push_back({component, &fields, root, false});
          }
        }
      }
    }
    // Last, so it reaches the children and a template's objects too.
    if (const Data* v = d.Find("static")) object.SetStaticRecursively(v->AsBool("static"));
  }

  // Reuses a component of the same type if the object has one, so listing it over a template
  // changes the template's component. Naming a type twice in one list likewise sets up one
  // component twice.
  void AddComponent(SceneObject& object, const Data& c, SceneObject* root) {
    const Data* typeName = c.Find("type");
    if (!typeName) c.Fail("type", "a component needs its type");
    Component* component = FindComponent(object, typeName->AsString("type"), *typeName);
    if (!component) {
      // FindComponent has already failed for an unknown type, so this lookup gives a type.
      const TypeInfo* type = TypeRegistry::Find(typeName->AsString());
      if (!type->CanCreate()) typeName->Fail("type", type->FullName() + " cannot be added");
      component = &object.AddComponent(*type);
    }
    pending.push_back({component, &c, root, false});
  }

  Component* FindComponent(SceneObject& object, const std::string& name, const Data& where) {
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) where.Fail("type", "unknown type \"" + name + "\"");
    // The type must match exactly; a component of a derived type does not count.
    for (auto& existing : object.Components())
      if (&existing->Type() == type) return existing.get();
    return nullptr;
  }

  int ReadLayer(const Data& v) {
    if (v.IsNumber()) {
      int64_t n = v.AsInt("layer");
      if (n < 0 || n > 31) v.Fail("layer", "layers are 0 to 31");
      return static_cast<int>(n);
    }
    int layer = Runtime::Current().LayerFromName(v.AsString("layer"));
    if (layer < 0) v.Fail("layer", "unknown layer \"" + v.AsString() + "\"");
    return layer;
  }

  // Runs the queued reads in order, so a later one overwrites an earlier one: a field that is 1 in
  // the template and 2 in an override ends as 2. It must run after the whole tree is built.
  void ReadAllFields() {
    static const std::vector<std::string> kSkipType = {"type"};
    for (const Pending& p : pending) {
      // ResolveObject looks from this root, so it has to follow each entry.
      current = p.root;
      const TypeInfo& type = p.target->Type();
      if (!p.transformOnly) {
        type.ReadFields(*p.target, *p.fields, *this, kSkipType);
        continue;
      }
      for (const std::string& key : kTransformKeys)
        if (const Data* v = p.fields->Find(key)) type.FindField(key)->read(type.SelfOf(p.target), *v, *this);
    }
  }

  // Searches from near to far: the current root, then the scene being built into, then the whole
  // runtime. A local object therefore hides one of the same path elsewhere.
  Object* ResolveObject(const Data& path, std::string_view field) override {
    const std::string& text = path.AsString(field);
    if (text == ".") return current;
    if (current) {
      if (SceneObject* found = current->Find(text)) return found;
      std::string_view view = text;
      if (view == current->Name()) return current;
      // A path may start with the root's own name: under a root "Shop", "Shop/Door" drops five
      // characters and looks for "Door".
      if (view.starts_with(current->Name() + "/"))
        if (SceneObject* found = current->Find(view.substr(current->Name().size() + 1))) return found;
    }
    if (SceneObject* found = scene.Find(text)) return found;
    if (SceneObject* found = Runtime::Current().FindObject(text)) return found;
    path.Fail(field, "no object named \"" + text + "\"");
  }

 private:
  struct Pending {
    Component* target;
    const Data* fields;
    SceneObject* root;
    bool transformOnly;  ///< Read only the transform keys of an object description.
  };
  Scene& scene;
  std::vector<std::string> stack;
  // These entries borrow the descriptions, so the data passed to BuildObject has to live until
  // ReadAllFields is done.
  std::vector<Pending> pending;
  SceneObject* current = nullptr;
};

}  // namespace

// Hands a finished object to its parent or, without one, to the scene as a root. For a root,
// activation comes last, when the whole tree already knows its scene.
void ContentLoader::Place(std::unique_ptr<SceneObject> object, Scene& scene, SceneObject* parent) {
  SceneObject* raw = object.release();
  if (parent) {
    raw->SetParent(parent, false);
  } else {
    raw->scene = &scene;
    scene.AddRoot(raw);
    raw->SetSceneRecursive(&scene);
    raw->UpdateActiveInHierarchy(true);
  }
}

// Lists or unlists roots while the unique_ptrs still own them. On failure they must be unlisted
// before the vector destroys them, or the scene would keep dangling pointers.
void ContentLoader::AddRoots(Scene& scene, const std::vector<std::unique_ptr<SceneObject>>& roots, bool add) {
  for (auto& r : roots) {
    if (add) {
      r->scene = &scene;
      scene.AddRoot(r.get());
    } else {
      r->scene = nullptr;
      scene.RemoveRoot(r.get());
    }
  }
}

std::string ContentLoader::ResolvePath(std::string_view relative) {
  // The folder set at build time serves only when no runtime exists.
  std::string root = Runtime::Exists() ? Runtime::Current().ApplicationDir() : std::string(VANTER_CONTENT_DIR);
  std::filesystem::path p(relative);
  // Content paths stay inside the content folder.
  if (p.is_absolute() || std::string(relative).find("..") != std::string::npos)
    throw ContentError({}, std::string(relative), "content paths are relative to the content folder");
  return (std::filesystem::path(root) / p).string();
}

// The cache key is the path text as given. Parsing happens outside the cache lock, so if the
// worker adds the file first, its copy is returned and this one is dropped.
const Data& ContentLoader::LoadFile(std::string_view relative) {
  auto& cache = FileCache();
  if (const Data* cached = cache.Find(relative)) return *cached;
  Data parsed = Data::LoadYamlFile(ResolvePath(relative));
  return cache.Add(relative, std::move(parsed));
}

void ContentLoader::Prefetch(std::string_view relative) {
  if (relative.empty()) return;
  std::string path = ResolvePath(relative);  // refuses a path that leaves the content folder
  // Cuts the relative part off the end: "content/templates/a.yaml" has 24 characters and
  // "templates/a.yaml" 16, which leaves "content/". Working this out here means the worker never
  // has to ask the runtime.
  std::string root = path.substr(0, path.size() - relative.size());
  FileCache().Prefetch(std::move(root), std::string(relative));
}

void ContentLoader::WaitForPrefetch() {
  FileCache().WaitIdle();
}

// If building or reading throws, the unique_ptr destroys the unplaced object and the scene has not
// been touched.
SceneObject& ContentLoader::Build(const Data& description, Scene& scene, SceneObject* parent) {
  Builder builder(scene);
  std::unique_ptr<SceneObject> object = builder.BuildObject(description, nullptr);
  builder.ReadAllFields();
  SceneObject& ref = *object;
  Place(std::move(object), scene, parent);
  return ref;
}

SceneObject& ContentLoader::Instantiate(std::string_view templatePath, SceneObject* parent) {
  // A description with only a template key sends the copy through the same path as authored
  // objects.
  Data description = Data::Map();
  description.Set("template", Data(std::string(templatePath)));
  // The parent's scene is used if it has one; otherwise references are looked up in the active
  // scene.
  Scene& scene = parent && parent->GetScene() ? *parent->GetScene() : Runtime::Current().ActiveScene();
  return Build(description, scene, parent);
}

void ContentLoader::LoadScene(Scene& scene, std::string_view relativePath) {
  const Data& file = LoadFile(relativePath);
  const Data* objects = file.Find("objects");
  if (!objects || !objects->IsList()) file.Fail("objects", "a scene file lists its objects");
  for (const auto& [key, value] : file.Entries())
    if (key != "objects") value.Fail(key, "unknown scene key");
  // Build all roots first, then read every field, then place them: all objects of a scene exist before any hook.
  Builder builder(scene);
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (const Data& d : objects->Items()) roots.push_back(builder.BuildObject(d, nullptr));
  AddRoots(scene, roots, true);  // roots are findable by path from the others' fields
  try {
    builder.ReadAllFields();
  } catch (...) {
    AddRoots(scene, roots, false);
    throw;
  }
  // All roots leave their unique_ptrs before the first is activated, so an exception during
  // activation cannot delete roots the scene already lists.
  std::vector<SceneObject*> raw;
  for (auto& r : roots) raw.push_back(r.release());
  for (SceneObject* r : raw) {
    r->SetSceneRecursive(&scene);
    r->UpdateActiveInHierarchy(true);
  }
}

// Works in two passes because a field may refer to an object further down the tree, whose copy
// must exist before the reference can be swapped.
SceneObject& ContentLoader::Clone(const SceneObject& original, Scene& scene, SceneObject* parent) {
  // Mirror the structure, then copy every component's fields through the field lists with references remapped.
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // Copies one object and its live children, noting in the map which copy stands for which
  // original.
  std::function<std::unique_ptr<SceneObject>(const SceneObject&)> mirror = [&](const SceneObject& o) {
    auto copy = std::make_unique<SceneObject>(o.Name(), &o.GetTransform().Type());
    copy->SetTag(o.Tag());
    copy->SetLayer(o.Layer());
    copy->SetActive(o.ActiveSelf());
    copy->SetStatic(o.IsStatic());
    map[&o] = copy.get();
    // The transform is created with its object, so it is mapped and paired here and skipped in the
    // component loop below.
    map[&o.GetTransform()] = &copy->GetTransform();
    pairs.emplace_back(&o.GetTransform(), &copy->GetTransform());
    for (auto& c : o.Components()) {
      if (c.get() == &o.GetTransform() || !c->IsAlive()) continue;
      Component& made = copy->AddComponent(c->Type());
      made.SetEnabled(c->IsEnabled());
      map[c.get()] = &made;
      pairs.emplace_back(c.get(), &made);
    }
    for (SceneObject* child : o.Children()) {
      if (!child->IsAlive()) continue;
      mirror(*child).release()->SetParent(copy.get(), false);
    }
    return copy;
  };
  std::unique_ptr<SceneObject> root = mirror(original);

  // Serves both directions of the copy. Writing stores a reference as its index in the list;
  // reading takes the object at that index and swaps in its copy. If the third reference written
  // is to a door inside the tree, it is stored as 2 and read back as the door's copy.
  struct Table : WriteContext, ReadContext {
    std::vector<Object*> objects;
    std::unordered_map<const Object*, Object*>* map = nullptr;
    Data ObjectPath(const Object* o) override {
      if (!o) return Data();
      objects.push_back(const_cast<Object*>(o));
      return Data(static_cast<int64_t>(objects.size() - 1));
    }
    Object* ResolveObject(const Data& d, std::string_view) override {
      Object* o = objects.at(static_cast<size_t>(d.AsInt()));
      auto it = map->find(o);
      // An object outside the copied tree has no entry, so the clone refers to the same one as the
      // original.
      return it == map->end() ? o : it->second;
    }
  } table;
  table.map = &map;
  // The list keeps growing across components, so the indexes of one never clash with those of
  // another.
  for (auto& [from, to] : pairs) {
    Data fields = from->Type().WriteFields(*from, table);
    to->Type().ReadFields(*to, fields, table);
  }
  SceneObject& ref = *root;
  Place(std::move(root), scene, parent);
  return ref;
}

// Names the layers first, then reads the pairs, which are looked up by those names. Without the
// file nothing is changed.
void ContentLoader::LoadLayers() {
  std::string path = ResolvePath("config/layers.yaml");
  if (!std::filesystem::exists(path)) return;
  const Data& file = LoadFile("config/layers.yaml");
  const Data* layers = file.Find("layers");
  if (!layers || !layers->IsMap()) file.Fail("layers", "expected a map of layer numbers to names");
  for (const auto& [number, name] : layers->Entries()) {
    // A key that is not a number leaves -1 here and fails the range check below with the same
    // message.
    int n = -1;
    try {
      n = std::stoi(number);
    } catch (...) {
    }
    if (n < 0 || n > 31) name.Fail(number, "layers are 0 to 31");
    Runtime::Current().SetLayerName(n, name.AsString(number));
  }
  // Pairs of layers whose colliders pass through each other: [[Player, Npc], ...].
  const Data* ignored = file.Find("ignoreCollisions");
  if (!ignored) return;
  if (!ignored->IsList()) file.Fail("ignoreCollisions", "expected a list of layer pairs");
  auto layerOf = [&](const Data& pair, size_t i) {
    const Data& item = pair.Items()[i];
    int layer = Runtime::Current().LayerFromName(item.AsString("ignoreCollisions"));
    if (layer < 0) item.Fail("ignoreCollisions", "unknown layer \"" + item.AsString("ignoreCollisions") + "\"");
    return layer;
  };
  for (const Data& pair : ignored->Items()) {
    if (!pair.IsList() || pair.Items().size() != 2) pair.Fail("ignoreCollisions", "a pair is two layer names");
    int a = layerOf(pair, 0), b = layerOf(pair, 1);
    // Without a physics world the pairs are still checked for unknown names, but nothing is set.
    if (auto* physics = PhysicsWorld::Find()) physics->SetLayerCollision(a, b, false);
  }
}

}  // namespace engine
