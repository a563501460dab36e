#pragma once
// An engine with input, tweens, silent sound and the interface on a 1280x720 screen, plus a scene holding what
// every world scene holds: an overlay canvas, a view container and the popup root above it.

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/content/content_loader.h"
#include "engine/content/data.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/engine_fixture.h"

namespace ostrel::test {

class PresentationTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    input = &runtime->AddModule(std::make_unique<engine::Input>());
    engine::AudioSettings audio;
    audio.output = engine::AudioSettings::Output::Silent;
    sound = &runtime->AddModule(std::make_unique<engine::AudioSystem>(audio));
    tweens = &runtime->AddModule(std::make_unique<engine::TweenSystem>());
    ui = &runtime->AddModule(std::make_unique<engine::UiSystem>());
    ui->SetScreenSize({1280, 720});
  }

  /// The world-scene skeleton: canvas "UI" with "Views" (the container) and "PopupRoot".
  engine::SceneObject& BuildStage() {
    return Build(R"(
name: UI
rect: {}
components:
  - {type: Engine.Canvas, renderMode: Overlay}
children:
  - name: Views
    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
    components: [{type: Ostrel.ViewContainer}]
  - name: PopupRoot
    rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
    components: [{type: Ostrel.PopupRootSetter}]
)");
  }

  /// Builds one object description written in YAML under `parent` (a scene root when null).
  engine::SceneObject& Build(const std::string& yaml, engine::SceneObject* parent = nullptr) {
    engine::Data d = engine::Data::FromYaml(yaml, "test");
    return engine::ContentLoader::Build(d, Active(), parent);
  }

  void PressKey(const std::string& key) {
    engine::InputEvent down;
    down.type = engine::InputEvent::Type::KeyDown;
    down.key = key;
    input->Inject(down);
    Frames(1);
    engine::InputEvent up = down;
    up.type = engine::InputEvent::Type::KeyUp;
    input->Inject(up);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::Input* input = nullptr;
  engine::AudioSystem* sound = nullptr;
  engine::TweenSystem* tweens = nullptr;
  engine::UiSystem* ui = nullptr;
};

}  // namespace ostrel::test
