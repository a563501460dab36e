/*
 * Checks where the vertical, horizontal and grid groups put their children and how large they make
 * them. The fixture places a 400 x 300 panel at the screen centre; each test adds a group and
 * children to it, then arranges them either with a direct Rebuild or through the interface's
 * layout pass. Positions are read back from the panel's upper-left corner, so the expected numbers
 * are plain sums of padding, sizes and spacing.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {

class LayoutGroupTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = &MakeCanvas();
    // 400 x 300 at the screen centre: its upper-left corner is at (440, 510) on screen.
    panel = &MakeRect(*canvas, "Panel", {0, 0}, {400, 300});
  }
  std::vector<SceneObject*> Children(int count, glm::vec2 size) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < count; ++i) out.push_back(&MakeRect(*panel, "C" + std::to_string(i), {0, 0}, size));
    return out;
  }
  /// A child's upper-left corner relative to the panel's, y down.
  glm::vec2 TopLeft(SceneObject& child) {
    // Corner 1 is the upper-left one. World y points up, so it is subtracted from the panel's top
    // edge at 510.
    glm::vec3 corner = Rect(child).WorldCorners()[1];
    return {corner.x - 440, 510 - corner.y};
  }
  SceneObject* canvas = nullptr;
  SceneObject* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksBySiblingOrderAtOnce) {
  auto& group = panel->AddComponent<VerticalLayoutGroup>();
  group.SetPadding({5, 5, 10, 0});
  group.SetSpacing(20);
  auto c = Children(3, {100, 40});
  group.Rebuild();  // no frame needed
  EXPECT_EQ(TopLeft(*c[0]), glm::vec2(5, 10));
  // Padding 10, a child of 40 and a gap of 20 put the second child at 70.
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(5, 70));
  EXPECT_EQ(TopLeft(*c[2]), glm::vec2(5, 130));
  EXPECT_EQ(group.PreferredSize(), glm::vec2(110, 10 + 3 * 40 + 2 * 20));

  c[2]->SetAsFirstSibling();
  // The inactive child loses its gap as well as its height: c[1] is now second and lands at 70,
  // not 130.
  c[0]->SetActive(false);  // inactive children take no room
  group.Rebuild();
  EXPECT_EQ(TopLeft(*c[2]), glm::vec2(5, 10));
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(5, 70));
}

TEST_F(LayoutGroupTest, HorizontalGroupControlsSizesAndAligns) {
  auto& group = panel->AddComponent<HorizontalLayoutGroup>();
  group.SetSpacing(10);
  group.SetControlChildSize(true, true);
  group.SetChildForceExpand(true, false);
  auto c = Children(3, {50, 50});
  group.Rebuild();
  float share = (400 - 20) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(Rect(*c[static_cast<size_t>(i)]).Size().x, share, 1e-3f);
    EXPECT_NEAR(Rect(*c[static_cast<size_t>(i)]).Size().y, 300, 1e-3f);
    EXPECT_NEAR(TopLeft(*c[static_cast<size_t>(i)]).x, i * (share + 10), 1e-3f);
  }

  group.SetControlChildSize(false, false);
  group.SetChildAlignment(TextAnchor::MiddleCenter);
  // The first rebuild left the children at the shared width and full height, and the group no
  // longer sets sizes, so they are put back by hand. The row is then 3 * 50 + 2 * 10 = 170 wide
  // and is centred as one block, although expansion is still on for the width.
  for (SceneObject* o : c) Rect(*o).SetSizeDelta({50, 50});
  group.Rebuild();
  EXPECT_NEAR(TopLeft(*c[0]).x, (400 - 170) / 2.0f, 1e-3f);
  EXPECT_NEAR(TopLeft(*c[0]).y, 125, 1e-3f);
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheUpperLeft) {
  auto& grid = panel->AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100, 80});
  grid.SetSpacing({10, 20});
  grid.SetConstraint(GridConstraint::FixedColumnCount, 2);
  auto c = Children(5, {10, 10});
  grid.Rebuild();
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(110, 0));
  // Five children in two columns make three rows; the fifth opens the third row, at 2 * (80 + 20)
  // = 200.
  EXPECT_EQ(TopLeft(*c[4]), glm::vec2(0, 200));
  EXPECT_EQ(Rect(*c[4]).Size(), glm::vec2(100, 80));
  EXPECT_EQ(grid.PreferredSize(), glm::vec2(210, 280));

  grid.SetConstraint(GridConstraint::Flexible, 0);  // as many columns as fit in 400: three
  grid.Rebuild();
  // Three columns need 320 and four would need 430, so the fourth child starts the second row.
  EXPECT_EQ(TopLeft(*c[3]), glm::vec2(0, 100));
}

TEST_F(LayoutGroupTest, ADisabledGroupLeavesItsChildrenWhereTheyAre) {
  auto& group = panel->AddComponent<VerticalLayoutGroup>();
  auto c = Children(2, {100, 40});
  ui->UpdateLayout();
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(0, 40));
  group.SetEnabled(false);
  Rect(*c[0]).SetSizeDelta({100, 90});
  Rect(*c[1]).SetAnchoredPosition({123, -45});
  ui->UpdateLayout();
  // Even a direct rebuild must do nothing while the group is off. Once it is on again, the next
  // layout pass uses the height of 90 set in the meantime.
  group.Rebuild();
  EXPECT_EQ(Rect(*c[1]).AnchoredPosition(), glm::vec2(123, -45));
  group.SetEnabled(true);
  ui->UpdateLayout();
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(0, 90));
}

TEST_F(LayoutGroupTest, FitterGrowsTheContentToItsGroupAndElementsCanOptOut) {
  auto& group = panel->AddComponent<VerticalLayoutGroup>();
  group.SetSpacing(10);
  panel->AddComponent<ContentSizeFitter>();
  auto c = Children(4, {100, 50});
  c[3]->AddComponent<LayoutElement>().SetIgnoreLayout(true);
  c[2]->AddComponent<LayoutElement>().SetPreferredSize({-1, 70});
  ui->UpdateLayout();
  // The ignored child adds neither its height nor a gap, and the preferred 70 replaces the third
  // child's 50.
  EXPECT_EQ(Rect(*panel).Size().y, 50 + 50 + 70 + 2 * 10);
  EXPECT_EQ(Rect(*c[2]).Size().y, 70);
}

TEST_F(LayoutGroupTest, ZeroScaleDisturbsNeitherLayoutNorHits) {
  auto& group = panel->AddComponent<VerticalLayoutGroup>();
  auto c = Children(2, {100, 40});
  c[0]->AddComponent<Image>();
  group.Rebuild();
  EXPECT_NE(ui->Raycast({490, 490}), nullptr);
  // The point hit is the centre of the first child, which spans 440..540 x 470..510. At zero scale
  // it keeps its 40 units in the stack but can no longer be hit.
  Rect(*c[0]).SetLocalScale(glm::vec3(0));
  group.Rebuild();
  EXPECT_EQ(TopLeft(*c[1]), glm::vec2(0, 40));
  EXPECT_EQ(ui->Raycast({490, 490}), nullptr);
}

}  // namespace engine::test
