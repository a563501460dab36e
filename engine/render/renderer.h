#pragma once
// The 3D renderer: a RuntimeModule that draws every enabled camera, in depth order, into the window in its
// Render() hook. Per camera: frustum culling by world bounds and culling mask, identical models drawn as one
// instanced call, the sun's shadow map (one cascade around the main camera's focus, snapped to its texels so
// it does not shimmer), the lit opaque pass with distance fog into the sky, the gradient sky behind it, the
// transparent pass back to front, then particles. Everything is drawn relative to the camera, so nothing
// jitters at the top of the tower. After the cameras come the overlay passes (the interface), then the
// scene transition wipe.
//
// Needs a current GLES 3 context from construction to destruction; remove it before the window. Drawing
// goes to the default framebuffer at ScreenSize().

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/field_codec.h"
#include "engine/render/lighting.h"
#include "engine/render/texture.h"
#include "engine/scene/runtime.h"

namespace engine {

class Camera;
class Model;

/// What the last frame drew. Draw calls and triangles count every pass (shadow, sky, particles, overlays'
/// own calls are not included).
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int visibleRenderers = 0;  ///< Mesh renderers drawn by some camera.
  int culledRenderers = 0;   ///< Outside a camera's view or mask.
  int shadowCasters = 0;
  int particles = 0;
};

struct RendererSettings {
  bool shadows = true;
  int shadowMapSize = 1024;  ///< Texels a side.
  /// Smooth edges with FXAA when the window is not multisampled.
  bool antialias = true;
};

/// The full-screen wipe between scenes, drawn over everything. Coverage rises with progress; with invert it
/// falls, so progress 1 with invert is fully uncovered.
struct ScreenTransition {
  bool visible = false;
  float progress = 0;  ///< 0..1
  bool invert = false;
  Color color{0.13f, 0.11f, 0.24f, 1};
  float cellPixels = 72;  ///< Size of one diamond of the pattern.
  float Coverage() const;
};

/// Pixels read back from the window: RGBA8, rows from the top.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel at x from the left and y from the BOTTOM (screen convention).
  glm::u8vec4 At(int x, int y) const;
};

class SharedContext;

class Renderer : public RuntimeModule {
 public:
  explicit Renderer(RendererSettings settings = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* Find();
  /// False when the programs did not compile (logged as errors); nothing is drawn then.
  bool IsReady() const;

  /// Draws the frame; with drawing off it draws nothing, and Stats() counts what it would have drawn when asked.
  void Render() override;
  /// Draws the frame now (cameras, overlays, transition), whatever SetDrawing says.
  void DrawNow();
  /// Covers the whole window with one opaque full-screen triangle of `color` (no depth, no blending): the
  /// cheapest full frame this renderer draws, the yardstick a frame's cost is measured against.
  void FillScreen(const Color& color);
  /// Returns once everything drawn so far is in the window (the software rasteriser draws lazily), so a
  /// frame can be timed.
  void Finish();
  /// Off: frames skip drawing (the headless driver draws only when it takes a screenshot).
  void SetDrawing(bool enabled) { drawing = enabled; }
  bool Drawing() const { return drawing; }

  /// The drawable size in pixels; the application sets it when the window changes. Never below 1 x 1.
  void SetScreenSize(glm::ivec2 size) { screenSize = glm::max(size, glm::ivec2(1)); }
  glm::ivec2 ScreenSize() const { return screenSize; }

  /// What the last frame drew. Headless, the count is made on the first call after a frame, so frames that
  /// nobody asks about cost no culling or sorting.
  const RenderStats& Stats() const;

  /// Sky, ambient light and fog used when the scene has no RenderSettings; game code may change it.
  Environment& DefaultEnvironment() { return defaultEnvironment; }
  /// The values in effect: the first enabled RenderSettings', else the default.
  Environment CurrentEnvironment() const;

  /// Adds a pass run after the cameras each frame, with blending on (source alpha, one minus source alpha),
  /// depth test and face culling off, and the viewport the whole window. The pass may change GL state
  /// freely; the renderer sets its own again. Returns a token for RemoveOverlayPass. Passes run in the order
  /// added; an exception is logged and the frame goes on.
  int AddOverlayPass(std::function<void()> pass);
  void RemoveOverlayPass(int token);

  ScreenTransition& Transition() { return transition; }

  /// Asked once before the cameras of each drawn frame for the window rectangles (pixels from the bottom
  /// left: x, y, width, height) that something drawn after them covers with opaque pixels: the interface's
  /// panels. A camera that covers the window leaves out every model whose whole projection falls inside one
  /// of them; the shadow map still has it, so its shadow outside the rectangle stays.
  using OccluderSource = std::function<void(glm::ivec2 screen, std::vector<glm::vec4>& rects)>;
  void SetOccluderSource(OccluderSource source) { occluderSource = std::move(source); }
  /// Work without GL that the calling thread does in each drawn frame once the world is issued, while the
  /// rasteriser draws it: the interface builds its draw lists there instead of after the world is finished.
  /// It gives the triangles it readied for the calling thread to issue after the frame.
  void SetWorkWhileRasterising(std::function<size_t()> work) { workWhileRasterising = std::move(work); }
  /// Hands the renderer a second context sharing the window's objects. A thread of its own draws about half of
  /// the opaque models of a large pass of the camera that covers the window (the models wide on screen stay
  /// here) into colour and depth of its own, merged into the window by depth after the sky: the software
  /// rasteriser sets up each triangle on the thread that issued it, so two threads issue a large scene in about
  /// half the time. Set up on that thread; a context that cannot be made current there is logged and left unused.
  void DrawAlsoOn(std::unique_ptr<SharedContext> context);

  /// Draws `model` alone, lit, on a transparent background into a new square texture of `size` pixels
  /// (premultiplied alpha), seen from its front (the +z side, looking back along -z), a little from above and the side.
  /// nullptr when the model is empty or the renderer is not ready. GL state is left as the caller had it, so
  /// it may be called from inside an overlay pass. Costs one small draw: cache the texture per model.
  TextureHandle RenderModelToTexture(const Model& model, int size);
  /// A texture of `width` by `height` transparent pixels, for RenderModelInto; nullptr when not ready.
  TextureHandle CreateTexture(int width, int height);
  /// Draws `model` as RenderModelToTexture does, into the square of `size` pixels at `corner` (from the bottom
  /// left) of `target`, leaving the rest of it as it was; false when nothing could be drawn.
  bool RenderModelInto(const Model& model, Texture& target, glm::ivec2 corner, int size);

  /// A texture's pixels (thumbnails), rows from the top; empty when it cannot be read.
  PixelImage ReadTexture(const Texture& texture) const;
  /// The window's pixels as last drawn.
  PixelImage ReadPixels() const;
  /// Saves ReadPixels() as a PNG; false with a logged error on failure.
  bool SavePng(const std::string& path) const;

 private:
  void Frame(bool draw);
  struct Impl;
  std::unique_ptr<Impl> impl;
  RenderStats stats;
  bool countPending = false;  // a frame went by without drawing and without counting
  /// Frames unmoved, drawn or not, after which a moving object's shadow may be kept with the still casters'.
  static constexpr size_t kSettledFrames = 30;
  std::array<uint64_t, kSettledFrames> clockAtFrame{};  // the transforms' version clock at each of the last frames
  size_t nextClock = 0;
  uint64_t settledClock = 0;  // a transform no later than this has not moved for kSettledFrames frames
  Environment defaultEnvironment;
  glm::ivec2 screenSize{1280, 720};
  ScreenTransition transition;
  bool drawing = true;
  struct OverlayPass {
    int token;
    std::function<void()> pass;
  };
  std::vector<OverlayPass> overlays;
  int nextOverlayToken = 1;
  OccluderSource occluderSource;
  std::function<size_t()> workWhileRasterising;
  std::vector<glm::vec4> occluders;  // this frame's
};

}  // namespace engine
