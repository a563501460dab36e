/*
 * Measures and arranges child rectangles in a line or a grid, and sizes a rectangle to its
 * content. ApplyLayout on a group calls Arrange, which takes the list from LayoutChildren,
 * computes offsets and sizes, and hands each child to Place. PreferredSize measures the same list,
 * so a fitter on the same object, which has the lower layout order, can set the size that Arrange
 * then fills. Offsets run from the upper-left corner with y down until Place converts them.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

VANTER_TYPE(engine::LayoutElement, "Engine.LayoutElement", engine::Component);
VANTER_TYPE(engine::LayoutGroup, "Engine.LayoutGroup", engine::Component);
VANTER_TYPE(engine::LinearLayoutGroup, "Engine.LinearLayoutGroup", engine::LayoutGroup);
VANTER_TYPE(engine::HorizontalLayoutGroup, "Engine.HorizontalLayoutGroup", engine::LinearLayoutGroup);
VANTER_TYPE(engine::VerticalLayoutGroup, "Engine.VerticalLayoutGroup", engine::LinearLayoutGroup);
VANTER_TYPE(engine::GridLayoutGroup, "Engine.GridLayoutGroup", engine::LayoutGroup);
VANTER_TYPE(engine::ContentSizeFitter, "Engine.ContentSizeFitter", engine::Component);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
  fields.Add("ignoreLayout", &LayoutElement::ignoreLayout).Add("preferredSize", &LayoutElement::preferredSize);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
  fields.Add("padding", &LayoutGroup::padding).Add("childAlignment", &LayoutGroup::childAlignment);
}

void LinearLayoutGroup::Describe(Fields<LinearLayoutGroup>& fields) {
  fields.Add("spacing", &LinearLayoutGroup::spacing)
      .Add("controlChildWidth", &LinearLayoutGroup::controlWidth)
      .Add("controlChildHeight", &LinearLayoutGroup::controlHeight)
      .Add("expandChildWidth", &LinearLayoutGroup::expandWidth)
      .Add("expandChildHeight", &LinearLayoutGroup::expandHeight);
}

void GridLayoutGroup::Describe(Fields<GridLayoutGroup>& fields) {
  fields.Add("cellSize", &GridLayoutGroup::cellSize)
      .Add("spacing", &GridLayoutGroup::spacing)
      .Add("constraint", &GridLayoutGroup::constraint)
      .Add("constraintCount", &GridLayoutGroup::constraintCount);
}

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
  fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit).Add("verticalFit", &ContentSizeFitter::verticalFit);
}

RectTransform& LayoutGroup::Rect() const {
  auto* rect = GetTransform().AsRect();
  // Callers use the returned reference unchecked, so a missing rectangle has to throw here.
  if (!rect) throw NoneReferenceError("a layout group needs a RectTransform: " + Owner().Path());
  return *rect;
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (SceneObject* child : Owner().Children()) {
    if (!child->ActiveSelf() || !child->IsAlive()) continue;
    // A disabled LayoutElement has no say: its ignore flag is skipped here and its preferred size
    // in ChildSize.
    if (auto* e = child->GetComponent<LayoutElement>(); e && e->IsEnabled() && e->IgnoreLayout()) continue;
    if (auto* rect = child->GetTransform().AsRect()) out.push_back(rect);
  }
  return out;
}

glm::vec2 LayoutGroup::ChildSize(RectTransform& child) {
  glm::vec2 size = child.Size();
  if (auto* e = child.Owner().GetComponent<LayoutElement>(); e && e->IsEnabled()) {
    glm::vec2 p = e->PreferredSize();
    // Each axis is decided alone. A 120x30 child with a preferred size of (-1, 40) comes out as
    // 120x40.
    if (p.x >= 0) size.x = p.x;
    if (p.y >= 0) size.y = p.y;
  }
  return size;
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) {
  const glm::vec2 anchor(0, 1);
  // With both anchors on one point the size delta is the full size, which the next step relies on.
  // The comparisons here and below skip setters whose value would not change.
  if (child.AnchorMin() != anchor || child.AnchorMax() != anchor) child.SetAnchors(anchor, anchor);
  if (child.SizeDelta() != size) child.SetSizeDelta(size);
  glm::vec2 pivot = child.Pivot();
  // Moves from the corner to the pivot and flips y. Corner (10, 20), size (100, 50) and a centred
  // pivot give (60, -45).
  glm::vec2 position(topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y);
  if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
  int a = static_cast<int>(childAlignment);
  // Relies on TextAnchor counting three columns per row from the upper left. Value 5 is column 2,
  // row 1, so (1, 0.5).
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  UiSystem::RebuildLayout(Owner());
}

glm::vec2 LinearLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  glm::vec2 size(0);
  for (RectTransform* c : children) {
    glm::vec2 s = ChildSize(*c);
    // The axis indexes the vector, 0 for x and 1 for y, so 1 - axis is the other one. In a
    // horizontal group, children of 100x30 and 50x40 with spacing 10 measure 160x40 before
    // padding.
    size[axis] += s[axis];
    size[1 - axis] = std::max(size[1 - axis], s[1 - axis]);
  }
  // The count is unsigned, so without the empty check subtracting one from zero would wrap to a
  // huge number of gaps.
  if (!children.empty()) size[axis] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void LinearLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  glm::vec2 inner = Rect().Size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  glm::vec2 start(padding.x, padding.z);  // from the upper-left corner, y down
  bool control[2] = {controlWidth, controlHeight};
  bool expand[2] = {expandWidth, expandHeight};
  int cross = 1 - axis;
  float n = static_cast<float>(children.size());
  // An equal part of what the gaps leave: 320 wide with three children and spacing 10 gives 100
  // each. It turns negative when the gaps alone exceed the space, hence the clamp where it is
  // used.
  float share = (inner[axis] - spacing * (n - 1)) / n;

  std::vector<glm::vec2> sizes;
  float total = 0;
  for (RectTransform* c : children) {
    glm::vec2 s = ChildSize(*c);
    if (control[axis] && expand[axis]) s[axis] = std::max(0.0f, share);
    if (control[cross]) s[cross] = std::max(0.0f, inner[cross]);
    sizes.push_back(s);
    total += s[axis];
  }
  total += spacing * (n - 1);
  glm::vec2 align = AlignmentFraction();
  // Alignment shifts the whole line by a fraction of the free space. With 300 inside, a total of
  // 200 and centre alignment it starts 50 in; a total of 400 starts at -50 and overflows both ends
  // equally.
  float cursor = start[axis] + (inner[axis] - total) * align[axis];
  for (size_t i = 0; i < children.size(); ++i) {
    glm::vec2 topLeft;
    topLeft[axis] = cursor;
    topLeft[cross] = start[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
    Place(*children[i], topLeft, sizes[i]);
    cursor += sizes[i][axis] + spacing;
  }
}

glm::ivec2 GridLayoutGroup::ColumnsRows(size_t count) const {
  int n = static_cast<int>(count);
  int columns = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up so that no child is left over: 7 children in 3 rows need 3 columns.
    columns = std::max(1, (n + rows - 1) / rows);
  } else {
    float width = Rect().Size().x - padding.x - padding.y;
    // A row of k cells has k - 1 gaps, so one extra spacing makes the division exact: width 320,
    // cell 100 and spacing 10 give 330 / 110 = 3. The small term keeps float rounding from
    // dropping a column that just fits.
    columns = std::max(1, static_cast<int>(std::floor((width + spacing.x + 1e-3f) / (cellSize.x + spacing.x))));
  }
  // Columns that would stay empty are cut, so alignment centres the cells in use. A fixed column
  // count keeps its full width even with fewer children.
  if (constraint != GridConstraint::FixedColumnCount) columns = std::min(columns, std::max(n, 1));
  int rows = std::max(1, (n + columns - 1) / columns);
  return {columns, rows};
}

glm::vec2 GridLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  glm::ivec2 cr = ColumnsRows(children.size());
  // In Flexible mode the column count comes from the current width, so the measured height depends
  // on the width the rectangle already has.
  glm::vec2 size = glm::vec2(cr) * cellSize + glm::vec2(glm::max(cr - 1, glm::ivec2(0))) * spacing;
  return size + glm::vec2(padding.x + padding.y, padding.z + padding.w);
}

void GridLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  glm::ivec2 cr = ColumnsRows(children.size());
  glm::vec2 inner = Rect().Size() - glm::vec2(padding.x + padding.y, padding.z + padding.w);
  glm::vec2 block = glm::vec2(cr) * cellSize + glm::vec2(cr - 1) * spacing;
  // The grid is aligned as one block, so a last row that is not full still starts at the block's
  // left edge.
  glm::vec2 origin = glm::vec2(padding.x, padding.z) + (inner - block) * AlignmentFraction();
  for (size_t i = 0; i < children.size(); ++i) {
    // Fills row by row: with 3 columns, index 4 lands in column 1, row 1. Dividing by cr.x is fine
    // because ColumnsRows returns at least 1.
    int column = static_cast<int>(i) % cr.x, row = static_cast<int>(i) / cr.x;
    glm::vec2 topLeft = origin + glm::vec2(column, row) * (cellSize + spacing);
    Place(*children[i], topLeft, cellSize);
  }
}

void ContentSizeFitter::ApplyLayout() {
  auto* rect = GetTransform().AsRect();
  if (!rect) return;
  // Stays negative when there is neither an enabled group nor a text, and the check below then
  // leaves the rectangle untouched. An enabled group takes precedence over a text.
  glm::vec2 preferred(-1);
  if (auto* group = GetComponent<LayoutGroup>(); group && group->IsEnabled()) {
    preferred = group->PreferredSize();
  } else if (auto* text = GetComponent<Text>()) {
    preferred = text->PreferredSize();
    // A wrapping text keeps the width it is given and grows downwards.
    float width = horizontalFit == FitMode::PreferredSize ? preferred.x : rect->Size().x;
    if (text->Wrap()) preferred.y = text->PreferredHeight(width);
  }
  if (preferred.x < 0) return;
  if (horizontalFit == FitMode::PreferredSize && rect->Size().x != preferred.x)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  // The axes are fitted separately, so an Unconstrained axis keeps its size. The comparison avoids
  // setting a size that already matches.
  if (verticalFit == FitMode::PreferredSize && rect->Size().y != preferred.y)
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

}  // namespace engine
