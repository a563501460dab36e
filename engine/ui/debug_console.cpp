/*
 * Draws a debug panel, or a small tab that opens it, with Dear ImGui over the frame. Pointer() and
 * Key() take input between frames, AfterLateUpdate() feeds it to the library and builds the
 * windows, and Draw() renders the result with OpenGL ES. Building needs no GL, so the device
 * objects are made on the first Draw() that has a built frame. Window rectangles recorded while
 * building decide which pointers the console claims before the next build. Log lines arrive
 * through a sink, possibly on other threads, and share one mutex with the panel.
 */
#include "engine/ui/debug_console.h"

#include <GLES3/gl3.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl_program.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr float kFontPixels = 20;
const ImVec2 kPanelPosition{16, 96};
const ImVec2 kPanelSize{460, 420};
constexpr float kTabWidth = 110;
constexpr float kTabTop = 6;
constexpr float kTabHeight = 50;
constexpr const char* kPanelTitle = "Debug console";
// The library shows nothing of a label from the ## on; the text serves only as the window's
// identity.
constexpr const char* kTabTitle = "##DebugTab";
constexpr float kFpsSmoothing = 0.1f;  ///< Weight of the newest frame in the shown rate.

// The attribute locations must match the glVertexAttribPointer calls in CreateDeviceObjects().
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

struct LogLine {
  LogLevel level;
  std::string text;
};

/// A window's rectangle in the library's space (pixels from the top left).
struct WindowRect {
  // The far edges are exclusive, so a rectangle not yet recorded, with all corners at zero,
  // contains no point.
  ImVec2 min{0, 0}, max{0, 0};
  bool Contains(ImVec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

/// A press and a release within one frame would be lost: the library reads the button once a frame.
struct ButtonQueue {
  std::deque<bool> pending;
  void Push(bool down) { pending.push_back(down); }
  /// The state for the next frame: one change at most.
  bool Next(bool current) {
    // An empty queue repeats the current state, so a held button stays held. A tap inside one
    // frame queues true then false: the next frame sees the press and the one after it the
    // release.
    if (pending.empty()) return current;
    bool next = pending.front();
    pending.pop_front();
    return next;
  }
};
}  // namespace

struct DebugConsole::Impl {
  ImGuiContext* context = nullptr;
  std::string fontPath;
  std::mutex logMutex;  // lines may come from any thread that logs
  // Guarded by logMutex; the sink trims the oldest lines beyond kLogLines.
  std::deque<LogLine> log;
  int logSink = 0;
  ButtonQueue button;
  bool mouseDown = false;
  // Starts outside the screen, so nothing is hovered before the first pointer event.
  ImVec2 mouse{-1, -1};
  int capturedPointer = -1;  ///< A pointer pressed on the console keeps going to it until released.
  // Recorded while a frame is built and used for hit tests until the next build.
  WindowRect panel, tab, hideButton;
  bool panelDrawn = false;
  float fps = 0;
  glm::ivec2 screen{1280, 720};
  bool built = false;  ///< A frame was built and rendered.

  // Zero means not created, which both the destructor and Draw() test.
  unsigned program = 0, vao = 0, vbo = 0, ibo = 0, fontTexture = 0;
  int projectionLocation = -1, textureLocation = -1;

  // The GL context that owns these objects must be current here if Draw() ever created them. The
  // sink holds a raw pointer to this object, so it is removed before the log and its mutex are
  // destroyed as members.
  ~Impl() {
    if (program) glDeleteProgram(program);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vao) glDeleteVertexArrays(1, &vao);
    if (fontTexture) glDeleteTextures(1, &fontTexture);
    if (logSink) Log::RemoveSink(logSink);
    if (context) ImGui::DestroyContext(context);
  }

  // Needs the console's ImGui context current, for the font atlas. When the shader fails to
  // compile nothing else is created, and the next Draw() tries again.
  void CreateDeviceObjects() {
    program = render_detail::CompileProgram(kVertexShader, kFragmentShader, "debug console");
    if (!program) return;
    projectionLocation = glGetUniformLocation(program, "uProjection");
    textureLocation = glGetUniformLocation(program, "uTexture");
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The vertex array records this binding, so it must be made while vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Normalised bytes: a channel of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  }

  // Flips between y up from the bottom and y down from the top: on a 720-pixel-high screen, 700
  // becomes 20.
  ImVec2 ToLibrary(glm::vec2 p) const { return {p.x, static_cast<float>(screen.y) - p.y}; }
  // Tests the window that was last built, not the one panelVisible now asks for, since that is
  // what the user sees.
  bool Covers(ImVec2 p) const { return panelDrawn ? panel.Contains(p) : tab.Contains(p); }
};

DebugConsole::DebugConsole(std::string fontPath) : impl(std::make_unique<Impl>()) {
  impl->fontPath = std::move(fontPath);
  impl->context = ImGui::CreateContext();
  // The io, font and style calls below act on the current context, so this has to come first.
  ImGui::SetCurrentContext(impl->context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the console remembers nothing between runs
  io.LogFilename = nullptr;
  std::error_code ec;
  ImFont* font = nullptr;
  // The error_code overload reports a failed lookup as false instead of throwing; font then stays
  // null and the built-in font is used at the same size.
  if (!impl->fontPath.empty() && std::filesystem::exists(impl->fontPath, ec))
    font = io.Fonts->AddFontFromFileTTF(impl->fontPath.c_str(), kFontPixels);
  if (!font) {
    ImFontConfig config;
    config.SizePixels = kFontPixels;
    io.Fonts->AddFontDefault(&config);
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the atlas, so frames run without GL

  ImGuiStyle& style = ImGui::GetStyle();
  ImGui::StyleColorsDark(&style);
  style.WindowRounding = 10;
  style.FrameRounding = 6;
  style.WindowPadding = ImVec2(12, 10);
  style.Colors[ImGuiCol_WindowBg] = ImVec4(0.06f, 0.09f, 0.2f, 0.94f);
  style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.18f, 0.32f, 0.62f, 1);
  style.Colors[ImGuiCol_TitleBg] = ImVec4(0.14f, 0.24f, 0.48f, 1);
  style.Colors[ImGuiCol_Button] = ImVec4(0.2f, 0.5f, 0.9f, 0.9f);

  Impl* self = impl.get();
  // The text is copied because a string_view does not own its characters and the line is shown in
  // later frames.
  impl->logSink = Log::AddSink([self](LogLevel level, std::string_view text) {
    std::lock_guard lock(self->logMutex);
    self->log.push_back({level, std::string(text)});
    while (self->log.size() > static_cast<size_t>(kLogLines)) self->log.pop_front();
  });
}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
DebugConsole::~DebugConsole() = default;

DebugConsole* DebugConsole::Find() {
  return Runtime::Exists() ? Runtime::Current().FindModule<DebugConsole>() : nullptr;
}

void DebugConsole::SetPanelVisible(bool visible) {
  // Setting the same value again raises no event, so listeners hear only real changes.
  if (panelVisible == visible) return;
  panelVisible = visible;
  onPanelVisibilityChanged.Raise(visible);
}

// Returns true when the console takes the event. A pointer is claimed only by a press over the
// drawn window; after that its moves and release are taken even outside the window.
bool DebugConsole::Pointer(int pointerId, PointerPhase phase, glm::vec2 position) {
  ImVec2 p = impl->ToLibrary(position);
  bool captured = impl->capturedPointer == pointerId;
  if (!captured && !(phase == PointerPhase::Down && impl->Covers(p))) {
    if (pointerId == 0 || impl->capturedPointer < 0) impl->mouse = p;  // hovering
    return false;
  }
  impl->mouse = p;
  if (phase == PointerPhase::Down) {
    impl->capturedPointer = pointerId;
    impl->button.Push(true);
  } else if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) {
    impl->capturedPointer = -1;
    impl->button.Push(false);
  }
  return true;
}

bool DebugConsole::Key(std::string_view key, bool down) {
  if (key != kToggleKey) return false;
  // Only the press toggles, but the release is consumed too, so the caller does not see half a key
  // stroke.
  if (down) SetPanelVisible(!panelVisible);
  return true;
}

bool DebugConsole::Covers(glm::vec2 position) const {
  return impl->Covers(impl->ToLibrary(position));
}

glm::vec2 DebugConsole::ToggleButtonCentre() const {
  const WindowRect& r = impl->panelDrawn ? impl->hideButton : impl->tab;
  ImVec2 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  // The rectangles are in library space, so y is flipped back to count from the bottom.
  return {c.x, static_cast<float>(impl->screen.y) - c.y};
}

void DebugConsole::AfterLateUpdate() {
  ImGui::SetCurrentContext(impl->context);
  ImGuiIO& io = ImGui::GetIO();
  if (UiSystem* ui = UiSystem::Find()) impl->screen = ui->ScreenSize();
  io.DisplaySize = ImVec2(static_cast<float>(impl->screen.x), static_cast<float>(impl->screen.y));
  const Time& time = Engine().GetTime();
  // The library requires a positive time step. Unscaled time keeps the console responsive while
  // the game is paused, and the floor caps the measured rate at 10000 fps.
  io.DeltaTime = std::max(time.unscaledDeltaTime, 1e-4f);
  // Zero means no sample yet, so the first frame is taken whole. Later frames move a tenth of the
  // way: 60 shown and 30 measured gives 57.
  impl->fps = impl->fps == 0 ? 1 / io.DeltaTime : impl->fps + (1 / io.DeltaTime - impl->fps) * kFpsSmoothing;
  impl->mouseDown = impl->button.Next(impl->mouseDown);
  io.MousePos = impl->mouse;
  io.MouseDown[0] = impl->mouseDown;

  ImGui::NewFrame();
  bool wasVisible = panelVisible;
  // Taken before the widgets run, since a click below may change panelVisible while this frame
  // still holds the old window.
  impl->panelDrawn = panelVisible;
  if (panelVisible) {
    ImGui::SetNextWindowPos(kPanelPosition, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(kPanelSize, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin(kPanelTitle, &open, ImGuiWindowFlags_NoCollapse)) {
      ImGui::Text("%.0f fps   frame %llu", static_cast<double>(impl->fps),
                  static_cast<unsigned long long>(time.frameCount));
      ImGui::Text("scene %s   time scale %.2f", Engine().ActiveScene().Name().c_str(),
                  static_cast<double>(time.timeScale));
      if (UiSystem* ui = UiSystem::Find())
        ImGui::Text("interface: %d draw calls, %d vertices", ui->LastDrawCalls(), ui->LastVertexCount());
      ImGui::Text("log: %d errors", Log::ErrorCount());
      ImGui::Separator();
      // A negative height stops the list 44 pixels short of the bottom, leaving room for the
      // button below it.
      ImGui::BeginChild("log", ImVec2(0, -44), true);
      {
        // Other threads may add or drop lines during the loop. Nothing in this block may log,
        // because the sink takes the same non-recursive mutex.
        std::lock_guard lock(impl->logMutex);
        for (const LogLine& line : impl->log) {
          ImVec4 colour = line.level == LogLevel::Error     ? ImVec4(1, 0.45f, 0.4f, 1)
                          : line.level == LogLevel::Warning ? ImVec4(1, 0.85f, 0.35f, 1)
                                                            : ImVec4(0.85f, 0.9f, 1, 1);
          ImGui::PushStyleColor(ImGuiCol_Text, colour);
          // The "%s" format keeps percent signs in a logged line from being read as format codes.
          ImGui::TextWrapped("%s", line.text.c_str());
          ImGui::PopStyleColor();
        }
      }
      // Follows new lines only when the list is already at its end, so a reader who has scrolled
      // up keeps their place.
      if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
      ImGui::EndChild();
      if (ImGui::Button("Hide and open the debug tools", ImVec2(-1, 34))) open = false;
      // These calls refer to the last item submitted, so this must directly follow the button.
      impl->hideButton = {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()};
      impl->panel = {ImGui::GetWindowPos(), ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                                   ImGui::GetWindowPos().y + ImGui::GetWindowSize().y)};
    }
    // The library needs End() for every Begin(), even one that returned false.
    ImGui::End();
    // Covers both the title bar's close box and the button, and raises the event once the window
    // is closed off.
    if (!open) SetPanelVisible(false);
  } else {
    // Centred at the top: a 1280-pixel-wide screen puts the left edge at 585. The position is set
    // every frame, so it follows a resize.
    ImGui::SetNextWindowPos(ImVec2((io.DisplaySize.x - kTabWidth) / 2, kTabTop));
    ImGui::SetNextWindowSize(ImVec2(kTabWidth, kTabHeight));
    ImGui::Begin(kTabTitle, nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings);
    if (ImGui::Button("DEBUG", ImVec2(kTabWidth - 24, 30))) SetPanelVisible(true);
    impl->tab = {ImGui::GetWindowPos(), ImVec2(ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                               ImGui::GetWindowPos().y + ImGui::GetWindowSize().y)};
    ImGui::End();
  }
  // A switch in this frame takes effect in the next; a pointer held on the old window is let go.
  if (wasVisible != panelVisible) impl->capturedPointer = -1;
  // Finishes the draw lists that Draw() fetches through GetDrawData().
  ImGui::Render();
  impl->built = true;
}

void DebugConsole::Draw(int width, int height) {
  if (!impl->built || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(impl->context);
  if (!impl->program) impl->CreateDeviceObjects();
  if (!impl->program) return;
  ImDrawData* data = ImGui::GetDrawData();
  if (!data || data->CmdListsCount == 0) return;

  // The blend factors and the three switches are put back at the end. The scissor test instead
  // ends disabled, and the viewport and program stay as set here, so later passes must set their
  // own.
  GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0;
  glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
  glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
  GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE);

  glViewport(0, 0, width, height);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE as its source factor, so the target accumulates coverage instead of
  // multiplying the source alpha by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(impl->program);
  // Pixels from the top left onto clip space; the frame is `width` x `height`, the layout DisplaySize.
  float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
  float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
  // Column by column, as GL expects. For a 1280x720 layout, x from 0 to 1280 maps to -1 to 1 and y
  // from 0 to 720 maps to 1 to -1, which turns the picture upright.
  const float projection[16] = {2 / (r - l),       0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r),
                                (t + b) / (b - t), 0, 1};
  glUniformMatrix4fv(impl->projectionLocation, 1, GL_FALSE, projection);
  glUniform1i(impl->textureLocation, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(impl->vao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->ibo);
  // Clip rectangles are in layout units while the scissor works in frame pixels: a 1280-wide
  // layout on a 2560-wide frame scales by 2.
  const float scaleX = static_cast<float>(width) / data->DisplaySize.x;
  const float scaleY = static_cast<float>(height) / data->DisplaySize.y;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    // Each list has its own vertices and indices, so both buffers are refilled before its commands
    // are drawn.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size * sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (int i = 0; i < list->CmdBuffer.Size; ++i) {
      const ImDrawCmd& cmd = list->CmdBuffer[i];
      if (cmd.UserCallback) continue;  // the console adds none
      float x0 = (cmd.ClipRect.x - l) * scaleX, y0 = (cmd.ClipRect.y - t) * scaleY;
      float x1 = (cmd.ClipRect.z - l) * scaleX, y1 = (cmd.ClipRect.w - t) * scaleY;
      // Nothing would be visible, and a negative size is an error for glScissor.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL measures the scissor box from the bottom left. With a height of 720, a clip from 100 to
      // 300 starts at 420 and is 200 high.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, impl->fontTexture);  // the console draws from its font atlas alone
      // The index type follows the library's build setting, and the offset is turned from indices
      // into bytes: index 300 at two bytes each starts at byte 600.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                      static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
  // Blending was switched on and the other two off, so only a differing earlier state needs
  // undoing.
  if (!blend) glDisable(GL_BLEND);
  if (depth) glEnable(GL_DEPTH_TEST);
  if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace engine
