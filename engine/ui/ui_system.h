#pragma once
// The interface module: lays out every canvas once a frame, routes pointers, keys and typed text to widgets, and
// draws the canvases with its own batched GLES 3 renderer. It owns the font, the sprite cache and the GL objects
// of the interface; destroy it while the GL context is still current.
//
// Wiring (done by the application): feed pointers with Pointer(), the wheel with Scroll(), the movement keys with
// SetKeyboardAxis(), key presses with Key(), typed text with TextInput()/EditKey(), and call Draw() after the 3D
// pass with the drawable size in pixels. World canvases need SetWorldCamera() each frame.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_batcher.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Font;
class Graphic;
class InputField;
class RectTransform;
class SpriteCache;
class UiRenderer;
class PointerRouter;

/// Keys that edit the focused input field.
enum class EditKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

class UiSystem : public RuntimeModule {
 public:
  static constexpr glm::ivec2 kDefaultScreenSize{1280, 720};
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

  /// contentDir: root of content/ (sprites/ is below it). Empty: the built-in content path.
  explicit UiSystem(std::string contentDir = {}, std::string fontPath = kDefaultFontPath);
  ~UiSystem() override;

  /// The module of the current runtime, or nullptr.
  static UiSystem* Find();

  // Screen.
  glm::ivec2 ScreenSize() const { return screenSize; }
  /// Pixels; a zero or negative size is clamped to 1x1 so layouts never divide by zero.
  void SetScreenSize(glm::ivec2 size);
  /// The safe area in pixels (origin bottom left); the whole screen unless set.
  UiRect SafeAreaRect() const;
  void SetSafeArea(const UiRect& pixels) {
    safeArea = pixels;
    hasSafeArea = true;
  }
  /// View-projection of the camera that shows world canvases (left-handed, clip z in -1..1). Unless set here, the
  /// main camera's is taken at every layout pass.
  void SetWorldCamera(const glm::mat4& viewProjection);
  const glm::mat4& WorldCamera() const { return worldViewProjection; }
  /// Screen pixels per local unit used to pick sprite rasters on world canvases.
  void SetWorldPixelsPerUnit(float value) { worldPixelsPerUnit = value; }
  float WorldPixelsPerUnit() const { return worldPixelsPerUnit; }

  // Canvases.
  /// Active, enabled root canvases in draw order: world, then camera, then overlay, each by sort order, then scene
  /// order. Inactive ones are left out.
  std::vector<Canvas*> Canvases() const;
  /// The same into `out` (cleared first), which keeps its storage: the per-frame passes allocate nothing.
  void CollectCanvases(std::vector<Canvas*>& out) const;
  /// Canvases register while enabled (Canvas does this itself).
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  /// Canvas world point to screen pixels.
  glm::vec2 WorldToScreen(const Canvas& canvas, const glm::vec3& world) const;
  /// The point of `rect`'s plane under a screen point, in world space. False when the ray misses the plane.
  bool ScreenToCanvasWorld(const Canvas& canvas, glm::vec2 screen, const RectTransform& rect, glm::vec3& world) const;

  /// Scalers, safe areas, layout groups and fitters of every canvas, then positions; runs in AfterLateUpdate and
  /// before drawing. Layout groups may also be rebuilt at once with LayoutGroup::Rebuild().
  void UpdateLayout();
  /// Runs the layout controllers of a subtree now, top-down, and brings its positions in step.
  static void RebuildLayout(SceneObject& root);

  // Drawing.
  /// Draws every canvas into the current framebuffer of `width` x `height` pixels. Needs a current GLES 3 context.
  void Draw(int width, int height);
  /// Builds the draw lists without GL (tests, statistics).
  std::vector<CanvasDrawList> BuildDrawLists();
  /// Lays the canvases out for `screen` and gives the window rectangles (pixels from the bottom left: x, y,
  /// width, height) that screen-space canvases cover with opaque pixels: the world behind them need not be
  /// drawn. A Draw later in the same frame at the same size keeps this layout.
  void CollectOccluders(glm::ivec2 screen, std::vector<glm::vec4>& rects);
  /// After CollectOccluders in the same frame, builds the draw lists that Draw then only draws (the renderer
  /// calls it while the rasteriser is busy with the world) and gives their triangles; otherwise does nothing
  /// and gives 0.
  size_t PrepareDrawLists();
  int LastDrawCalls() const { return lastDrawCalls; }
  int LastVertexCount() const { return lastVertices; }

  // Input.
  /// A pointer event in screen pixels from the bottom left. Events are handled at once, in call order.
  void Pointer(int pointerId, PointerPhase phase, glm::vec2 position);
  /// Mouse wheel at a position; positive scrolls content down (shows what is above).
  void Scroll(glm::vec2 position, float notches);
  /// Graphics that catch a ray at the screen point, top-most first.
  std::vector<Graphic*> RaycastAll(glm::vec2 screen) const;
  Graphic* Raycast(glm::vec2 screen) const;
  /// True while the pointer is pressed on, or hovering, an interface object.
  bool IsPointerOverUi(int pointerId) const;
  /// Pixels a pressed pointer travels before a drag begins.
  float DragThreshold() const { return dragThreshold; }
  void SetDragThreshold(float pixels) { dragThreshold = pixels; }

  /// The movement keys as a vector in -1..1 (WASD and arrows); joysticks follow it while no finger holds them.
  void SetKeyboardAxis(glm::vec2 axis) { keyboardAxis = glm::clamp(axis, glm::vec2(-1), glm::vec2(1)); }
  glm::vec2 KeyboardAxis() const { return keyboardAxis; }
  /// A key went down or up ("Space", "E", ...): buttons with that hotkey are pressed and clicked like a finger.
  /// While an input field is focused keys go to it instead (Backspace, Delete, Return, Escape, arrows, Home, End).
  void Key(std::string_view key, bool down);
  /// Typed text (SDL text input) and editing keys for the focused input field.
  void TextInput(std::string_view utf8);
  void EditKeyPressed(EditKey key);
  void SetFocus(InputField* field);
  /// True while an input field is focused: the application should have SDL text input started.
  bool WantsTextInput() const { return Focused() != nullptr; }
  InputField* Focused() const;

  // Resources.
  Font& DefaultFont();
  SpriteCache& Sprites() { return *sprites; }
  const std::string& ContentDir() const { return contentDir; }

  // RuntimeModule.
  void AfterLateUpdate() override { UpdateLayout(); }
  void OnSceneUnloaded(Scene& scene) override;

 private:
  std::string contentDir;
  std::string fontPath;
  glm::ivec2 screenSize = kDefaultScreenSize;
  UiRect safeArea;
  bool hasSafeArea = false;
  glm::mat4 worldViewProjection{1};
  bool worldCameraSet = false;
  float worldPixelsPerUnit = 4;
  float dragThreshold = 10;
  glm::vec2 keyboardAxis{0};
  std::unique_ptr<Font> font;
  std::unique_ptr<SpriteCache> sprites;
  std::unique_ptr<UiRenderer> renderer;
  std::unique_ptr<PointerRouter> router;
  Ref<InputField> focus;
  std::vector<Ref<Canvas>> canvases;  // enabled canvases in the order they were enabled
  struct CanvasEntry {
    int rank, sortOrder;
    size_t sceneOrder;
    Canvas* canvas;
  };
  mutable std::vector<CanvasEntry> canvasEntries;  // CollectCanvases' sorting space
  std::vector<Canvas*> layoutCanvases;
  int lastDrawCalls = 0;
  int lastVertices = 0;
  std::optional<uint64_t> laidOutFrame;  // the frame whose layout CollectOccluders made
  std::vector<CanvasDrawList> preparedLists;
  bool listsPrepared = false;  // preparedLists are of laidOutFrame's layout
};

}  // namespace engine
