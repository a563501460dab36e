/*
 * Sorts the active root canvases into drawing order, lays them out, draws them, and finds the
 * graphics under a screen point. A frame may run in steps: CollectOccluders lays out and stamps
 * the frame number, PrepareDrawLists builds lists on that layout, and Draw reuses what still
 * matches its frame and size and does the rest itself. Drawing and hit tests share one canvas
 * order, so hits can be returned front to back. Keys go to the focused input field, or to button
 * hotkeys when there is none.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/render_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/debug_console.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

// The sprite cache reads the contentDir member, since the parameter may have been moved from;
// contentDir must therefore stay declared before sprites.
UiSystem::UiSystem(std::string contentDirectory, std::string fontFile)
    : contentDir(contentDirectory.empty() ? std::string(VANTER_CONTENT_DIR) : std::move(contentDirectory)),
      fontPath(std::move(fontFile)),
      sprites(std::make_unique<SpriteCache>(contentDir)),
      router(std::make_unique<PointerRouter>(*this)) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<UiSystem>() : nullptr;
}

void UiSystem::SetScreenSize(glm::ivec2 size) {
  // At least 1 on each axis, because ScreenToCanvasWorld divides by it.
  screenSize = glm::max(size, glm::ivec2(1));
}

UiRect UiSystem::SafeAreaRect() const {
  UiRect screen{glm::vec2(0), glm::vec2(screenSize)};
  // A safe area reaching past the window is cut: (0,40)-(900,600) on an 800x600 screen gives
  // (0,40)-(800,600).
  return hasSafeArea ? safeArea.Intersect(screen) : screen;
}

void UiSystem::SetWorldCamera(const glm::mat4& viewProjection) {
  worldViewProjection = viewProjection;
  // While this is set, UpdateLayout keeps the given matrix instead of taking the main camera's.
  worldCameraSet = true;
}

Font& UiSystem::DefaultFont() {
  if (!font) font = std::make_unique<Font>(fontPath);
  return *font;
}

namespace {
/// World-space canvases are part of the main camera's picture, drawn after all cameras for want of a slot
/// between them: while a camera of higher depth covers the whole screen with its own clearing, they would
/// show through it, so they are left out (not drawn, not hit).
bool WorldCanvasesCovered() {
  Camera* main = Camera::Main();
  if (!main) return false;
  for (Camera* camera : RenderRegistry::Get().cameras) {
    // A camera at the main camera's depth or below, or one that clears nothing, leaves the world
    // canvases visible.
    if (camera == main || camera->depth <= main->depth || camera->clearFlags == CameraClearFlags::Nothing) continue;
    if (camera->viewport == glm::vec4(0, 0, 1, 1)) return true;
  }
  return false;
}
}  // namespace

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  CollectCanvases(out);
  return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
  // Cleared before the runtime check, so a reused vector never keeps canvases from an earlier
  // call.
  out.clear();
  if (!Runtime::Exists()) return;
  const bool worldCovered = WorldCanvasesCovered();
  using Entry = CanvasEntry;
  // Scratch storage kept between calls to save allocations; calls must not overlap.
  std::vector<Entry>& entries = canvasEntries;
  entries.clear();
  for (const Ref<Canvas>& ref : canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
    CanvasRenderMode mode = canvas->RenderMode();
    if (mode == CanvasRenderMode::World && worldCovered) continue;
    // Rank outweighs sort order: a world canvas with order 5 still draws before, and so beneath, a
    // screen canvas with order -1.
    int rank = mode == CanvasRenderMode::World ? 0 : mode == CanvasRenderMode::Camera ? 1 : 2;
    // The entry's position is the last sort key. std::sort is not stable, so without it canvases
    // of equal rank and order could swap places between frames.
    entries.push_back({rank, canvas->SortOrder(), entries.size(), canvas});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.rank, a.sortOrder, a.sceneOrder) < std::tie(b.rank, b.sortOrder, b.sceneOrder);
  });
  for (const Entry& e : entries) out.push_back(e.canvas);
}

void UiSystem::Register(Canvas& canvas) {
  // Removing it first keeps a canvas from being listed twice; registering again moves it to the
  // end, above others of equal rank and order.
  Unregister(canvas);
  canvases.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases, [&](const Ref<Canvas>& r) { return r.IsNone() || r.Get() == &canvas; });
}

glm::vec2 UiSystem::WorldToScreen(const Canvas& canvas, const glm::vec3& world) const {
  if (canvas.IsScreenSpace()) return glm::vec2(world);
  glm::vec4 clip = worldViewProjection * glm::vec4(world, 1);
  // A point level with the camera has no projection; it is put far off screen rather than divided
  // by almost zero.
  if (std::abs(clip.w) < 1e-6f) return glm::vec2(-1e6f);
  glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Maps -1..1 to pixels: an x of 0.5 on a screen 800 wide becomes 0.75 * 800 = 600.
  return (ndc * 0.5f + 0.5f) * glm::vec2(screenSize);
}

// Casts a ray through the screen point and meets it with the plane of `rect`, not just its area,
// so the result may lie outside the rectangle. `world` is written only on success.
bool UiSystem::ScreenToCanvasWorld(const Canvas& canvas, glm::vec2 screen, const RectTransform& rect,
                                   glm::vec3& world) const {
  glm::vec3 origin, direction;
  if (canvas.IsScreenSpace()) {
    // Screen canvases already use pixels as world units, so the ray runs straight along z and also
    // works for a tilted rectangle.
    origin = {screen, 0};
    direction = {0, 0, 1};
  } else {
    glm::mat4 inverse = glm::inverse(worldViewProjection);
    glm::vec2 ndc = screen / glm::vec2(screenSize) * 2.0f - 1.0f;
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1, 1), farPoint = inverse * glm::vec4(ndc, 1, 1);
    if (std::abs(nearPoint.w) < 1e-9f || std::abs(farPoint.w) < 1e-9f) return false;
    origin = glm::vec3(nearPoint) / nearPoint.w;
    // Left unnormalised, so t is 0 at the near plane and 1 at the far one.
    direction = glm::vec3(farPoint) / farPoint.w - origin;
  }
  const glm::mat4& m = rect.LocalToWorld();
  glm::vec3 planePoint(m[3]);
  // The normal's length cancels out in t. An axis scaled to zero gives a zero normal, which the
  // test below rejects along with rays parallel to the plane.
  glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
  float facing = glm::dot(normal, direction);
  if (std::abs(facing) < 1e-9f) return false;
  float t = glm::dot(planePoint - origin, normal) / facing;
  world = origin + direction * t;
  return true;
}

// Lays out an object before its children, since they are placed within its rectangle. An inactive
// object ends the walk for its whole subtree.
void UiSystem::RebuildLayout(SceneObject& object) {
  if (!object.ActiveInHierarchy()) return;
  std::vector<ILayoutController*> controllers;
  for (auto& c : object.Components())
    if (auto* l = ObjectCast<ILayoutController>(c.get()); l && c->IsActiveAndEnabled()) controllers.push_back(l);
  // Few controllers per object: an insertion sort keeps their component order within one layout order.
  for (size_t i = 1; i < controllers.size(); ++i)
    for (size_t k = i; k > 0 && controllers[k]->LayoutOrder() < controllers[k - 1]->LayoutOrder(); --k)
      std::swap(controllers[k], controllers[k - 1]);
  for (ILayoutController* l : controllers) Runtime::Guard("interface layout", [&] { l->ApplyLayout(); });
  // Synced after the controllers have run and before the children are visited, so they start from
  // the settled rectangle.
  if (auto* rect = object.GetTransform().AsRect()) rect->Sync();
  for (SceneObject* child : object.Children()) RebuildLayout(*child);
}

void UiSystem::UpdateLayout() {
  glm::vec2 screen(screenSize);
  if (!worldCameraSet)
    if (Camera* camera = Camera::Main()) worldViewProjection = camera->ViewProjection();
  // CollectOccluders reads this list again after the layout, so it must hold the same canvases
  // that were laid out.
  CollectCanvases(layoutCanvases);
  for (Canvas* canvas : layoutCanvases) {
    if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
      scaler->Apply(*canvas, screen);
    canvas->FitToScreen(screen);
    RebuildLayout(canvas->Owner());
  }
}

std::vector<CanvasDrawList> UiSystem::BuildDrawLists() {
  const std::vector<Canvas*> canvases = Canvases();
  std::vector<CanvasDrawList> lists(canvases.size());
  std::vector<UiRect> covered;  // by the canvases drawn after the one being built
  // Runs from the topmost canvas down, so `covered` already holds what hides each one. Each list
  // is stored at its canvas's index, which keeps `lists` in drawing order.
  for (size_t i = canvases.size(); i-- > 0;) BuildCanvasDrawList(*canvases[i], *this, lists[i], covered);
  return lists;
}

void UiSystem::Draw(int width, int height) {
  if (width <= 0 || height <= 0) return;  // a minimised window draws nothing
  // Both frame and size must match: a layout made at 800x600 is redone, and its prepared lists
  // dropped, if the window is now 1024x768.
  const bool laidOut =
      laidOutFrame == Runtime::Current().GetTime().frameCount && screenSize == glm::ivec2(width, height);
  const bool prepared = laidOut && listsPrepared;
  // The stamp serves one Draw; a second one in the same frame lays out again.
  laidOutFrame.reset();
  listsPrepared = false;
  SetScreenSize({width, height});
  if (!laidOut) UpdateLayout();
  std::vector<CanvasDrawList> lists = prepared ? std::move(preparedLists) : BuildDrawLists();
  // Made on the first draw, not in the constructor, because it needs a current GL context.
  if (!renderer) renderer = std::make_unique<UiRenderer>();
  lastVertices = 0;
  for (const CanvasDrawList& l : lists) lastVertices += static_cast<int>(l.vertices.size());
  lastDrawCalls = renderer->Draw(lists, screenSize, worldViewProjection, DefaultFont().Atlas());
  if (DebugConsole* console = DebugConsole::Find()) console->Draw(width, height);  // over every canvas
}

namespace {
/// The opaque rectangles of a screen-space canvas, in window pixels, seen as the batcher draws: through the
/// canvas groups' alpha and clipped by masks. Rotated graphics are left out.
struct OccluderCollector {
  static constexpr float kMinSide = 32;  ///< Pixels; smaller rectangles hide too little to be worth a test.
  UiSystem& system;
  std::vector<glm::vec4>& rects;

  // `clip` is passed by value, so a mask narrows it for this subtree only and not for siblings.
  void Visit(SceneObject& object, float alpha, bool clipped, UiRect clip) {
    if (!object.ActiveInHierarchy()) return;
    alpha = CanvasGroup::AlphaBelow(object, alpha);
    if (alpha <= 0) return;
    clipped = ClipByMasks(object, clipped, clip);
    // Both sides must reach kMinSide: a 400x20 bar is skipped. Each rectangle is stored as x, y,
    // width, height.
    if (object.GetTransform().AsRect())
      for (Graphic* graphic : object.GetComponents<Graphic>())
        if (UiRect screen; graphic->IsEnabled() && OpaqueScreenRect(*graphic, system, alpha, clipped, clip, screen) &&
                           screen.Width() >= kMinSide && screen.Height() >= kMinSide)
          rects.emplace_back(screen.min, screen.Size());
    for (SceneObject* child : object.Children()) Visit(*child, alpha, clipped, clip);
  }
};

struct RayCollector {
  const UiSystem& system;
  glm::vec2 screen;
  std::vector<Graphic*> hits;

  // Visits in drawing order, an object's own graphics before its children, so later hits lie on
  // top.
  void Visit(SceneObject& object, const Canvas& canvas) {
    if (!object.ActiveInHierarchy()) return;
    auto* rect = object.GetTransform().AsRect();
    // A point outside an enabled mask rules out the object's own graphics and everything below it.
    for (RectMask* mask : object.GetComponents<RectMask>())
      if (mask->IsEnabled() && rect && !rect->ContainsScreenPoint(screen)) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      if (!graphic->IsEnabled() || !graphic->RaycastTarget() || !rect) continue;
      glm::vec2 local;
      if (!rect->ScreenPointToLocal(screen, local) || !graphic->HitsLocalPoint(local)) continue;
      // Asked last, so the group check runs only for graphics really under the point. A refusal
      // skips this graphic, but the children are still visited.
      if (!CanvasGroup::BlocksRaycastsAt(object)) continue;
      hits.push_back(graphic);
    }
    for (SceneObject* child : object.Children()) Visit(*child, canvas);
  }
};
}  // namespace

size_t UiSystem::PrepareDrawLists() {
  // Needs CollectOccluders earlier in the same frame; otherwise nothing is built and Draw does all
  // the work.
  if (laidOutFrame != Runtime::Current().GetTime().frameCount) return 0;
  preparedLists = BuildDrawLists();
  listsPrepared = true;
  size_t indices = 0;
  for (const CanvasDrawList& list : preparedLists) indices += list.indices.size();
  // Three indices make a triangle, so ten plain quads (60 indices) count as 20.
  return indices / 3;
}

// Appends to `rects` without clearing it. World canvases are laid out too but add no rectangles.
void UiSystem::CollectOccluders(glm::ivec2 screen, std::vector<glm::vec4>& rects) {
  SetScreenSize(screen);
  UpdateLayout();
  laidOutFrame = Runtime::Current().GetTime().frameCount;
  // Lists built on an earlier layout no longer fit this one.
  listsPrepared = false;
  OccluderCollector collector{*this, rects};
  for (Canvas* canvas : layoutCanvases)
    if (canvas->IsScreenSpace()) collector.Visit(canvas->Owner(), 1, false, {});
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screen) const {
  RayCollector collector{*this, screen, {}};
  for (Canvas* canvas : Canvases()) collector.Visit(canvas->Owner(), *canvas);
  std::reverse(collector.hits.begin(), collector.hits.end());  // drawn last is on top
  return collector.hits;
}

Graphic* UiSystem::Raycast(glm::vec2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

void UiSystem::Pointer(int pointerId, PointerPhase phase, glm::vec2 position) {
  if (phase == PointerPhase::Down) {
    // A press anywhere but on the focused field ends its edit.
    if (InputField* field = focus.Get()) {
      // Only the topmost graphic counts; a press on the field's own object or a descendant keeps
      // the focus. This is settled before the router sees the press.
      Graphic* hit = Raycast(position);
      SceneObject* over = hit ? &hit->Owner() : nullptr;
      if (!over || (over != &field->Owner() && !over->IsDescendantOf(field->Owner()))) SetFocus(nullptr);
    }
  }
  router->Handle(pointerId, phase, position);
}
void UiSystem::Scroll(glm::vec2 position, float notches) {
  router->Scroll(position, notches);
}
bool UiSystem::IsPointerOverUi(int pointerId) const {
  return router->IsOverUi(pointerId);
}

void UiSystem::Key(std::string_view key, bool down) {
  // An empty key is dropped, or it would match any button whose Hotkey() is empty.
  if (!Runtime::Exists() || key.empty()) return;
  if (focus.Get()) {
    // While a field is being edited keys belong to it: editing keys edit, and no hotkey fires on typed letters.
    static constexpr std::pair<std::string_view, EditKey> kEditKeys[] = {
        {"Backspace", EditKey::Backspace}, {"Delete", EditKey::Delete}, {"Return", EditKey::Enter},
        {"Enter", EditKey::Enter},         {"Escape", EditKey::Escape}, {"Left", EditKey::Left},
        {"Right", EditKey::Right},         {"Home", EditKey::Home},     {"End", EditKey::End}};
    if (down)
      for (const auto& [name, edit] : kEditKeys)
        if (name == key) EditKeyPressed(edit);
    // Also reached for releases and for keys not in the table, so no button hears a key while a
    // field has focus.
    return;
  }
  // Buttons sharing a hotkey all receive both its press and its release.
  for (Button* button : Runtime::Current().FindObjectsOfType<Button>())
    if (button->IsActiveAndEnabled() && button->Hotkey() == key) button->HotkeyChanged(down);
}

void UiSystem::SetFocus(InputField* field) {
  InputField* old = focus.Get();
  if (old == field) return;
  // Changed before the callbacks, so Focused() already gives the new field inside them; the old
  // field is told first.
  focus = field;
  if (old) old->FocusChanged(false);
  if (field) field->FocusChanged(true);
}
InputField* UiSystem::Focused() const {
  return focus.Get();
}

void UiSystem::TextInput(std::string_view utf8) {
  // Text typed with no field focused is dropped.
  if (InputField* field = focus.Get()) field->Insert(utf8);
}
void UiSystem::EditKeyPressed(EditKey key) {
  if (InputField* field = focus.Get()) field->Edit(key);
}

void UiSystem::OnSceneUnloaded(Scene&) {
  router->Forget();
}

}  // namespace engine
