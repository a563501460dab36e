#include <gtest/gtest.h>

#include "engine/content/content_loader.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

using UiContentTest = UiTest;

TEST_F(UiContentTest, KitTemplatesLoadIntoACanvasAndWork) {
  SceneObject& canvas = MakeCanvas();
  canvas.AddComponent<CanvasScaler>();
  const char* templates[] = {"templates/ui/panel.yaml", "templates/ui/button_yes.yaml",
                             "templates/ui/button_price.yaml", "templates/ui/joystick.yaml",
                             "templates/ui/height_bar.yaml"};
  std::vector<SceneObject*> made;
  for (const char* path : templates) {
    SceneObject& o = ContentLoader::Instantiate(path, &canvas);
    made.push_back(&o);
  }
  EXPECT_EQ(Log::ErrorCount(), 0);
  SceneObject& panel = *made[0];
  auto* image = panel.GetComponent<Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetImageType(), ImageType::Sliced);
  EXPECT_EQ(Rect(panel).Size(), glm::vec2(640, 440));
  // The close button sits inside the panel's upper-right corner and is a real touch target.
  SceneObject* close = panel.Find("Close");
  ASSERT_NE(close, nullptr);
  UiRect closeRect = Rect(*close).ScreenRect();
  UiRect panelRect = Rect(panel).ScreenRect();
  EXPECT_NEAR(closeRect.max.x, panelRect.max.x - 12, 1e-2f);
  EXPECT_GE(closeRect.Width(), 64);
  int closes = 0;
  close->GetComponent<Button>()->onClick.AddListener([&] { ++closes; });
  Tap(closeRect.Center());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(made[1]->Find("Label")->GetComponent<Text>()->GetText(), "OK");
  auto* joystick = made[3]->GetComponent<Joystick>();
  ASSERT_NE(joystick, nullptr);
  ui->SetKeyboardAxis({0, 1});
  Frames(1);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 1));
  // Every sprite of the kit rasterises.
  EXPECT_FALSE(ui->BuildDrawLists()[0].batches.empty());
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(UiContentTest, WidgetGalleryLoadsWiredAndScrolls) {
  SceneObject& canvas = MakeCanvas();
  canvas.AddComponent<CanvasScaler>();
  SceneObject& gallery = ContentLoader::Instantiate("templates/ui/widget_gallery.yaml", &canvas);
  Frames(1);
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(gallery.Find("Title")->GetComponent<Text>()->PlainText(), "IT\u2019S ALL HERE");
  auto* slider = gallery.Find("Slider")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
  auto* scroll = gallery.Find("Scroll")->GetComponent<ScrollRect>();
  // Five rows of 72 with spacing 8 and padding 8: taller than the view, starting at the top.
  EXPECT_EQ(Rect(*gallery.Find("Scroll/Viewport/Content")).Size().y, 5 * 72 + 4 * 8 + 16);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  auto* toggle = gallery.Find("Toggle")->GetComponent<Toggle>();
  Tap(Rect(*gallery.Find("Toggle")).ScreenRect().Center());
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_FALSE(gallery.Find("Toggle/Check")->GetComponent<Image>()->IsEnabled());
  auto lists = ui->BuildDrawLists();
  ASSERT_EQ(lists.size(), 1u);
  // One sprite page and the text over it, with the two panels' bodies filled flat between them, then the
  // same two inside the scroll view's clip.
  EXPECT_LE(lists[0].batches.size(), 8u);
}

}  // namespace engine::test
