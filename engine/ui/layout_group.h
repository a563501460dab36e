#pragma once
// Layout groups place their active children in sibling order: HorizontalLayoutGroup left to right,
// VerticalLayoutGroup top to bottom, GridLayoutGroup in rows of fixed cells from the upper left. Children are
// anchored at the parent's upper-left corner. A disabled group leaves its children where they are. Rebuild() lays
// out at once (and the groups below), for code that reads positions in the same call; otherwise the interface
// lays out once a frame. LayoutElement lets a child leave the layout or ask for a size.

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/text_layout.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
 public:
  static void Describe(Fields<LayoutElement>& fields);
  bool IgnoreLayout() const { return ignoreLayout; }
  void SetIgnoreLayout(bool value) { ignoreLayout = value; }
  /// Negative: none (the child's current size is used).
  glm::vec2 PreferredSize() const { return preferredSize; }
  void SetPreferredSize(glm::vec2 value) { preferredSize = value; }

 private:
  bool ignoreLayout = false;
  glm::vec2 preferredSize{-1};
};

class LayoutGroup : public Component, public ILayoutController {
 public:
  static void Describe(Fields<LayoutGroup>& fields);

  /// Left, right, top, bottom.
  glm::vec4 Padding() const { return padding; }
  void SetPadding(glm::vec4 value) { padding = value; }
  TextAnchor ChildAlignment() const { return childAlignment; }
  void SetChildAlignment(TextAnchor value) { childAlignment = value; }

  /// Lays out the children now, then every enabled group below them.
  void Rebuild();
  /// The size that holds all children with padding and spacing.
  virtual glm::vec2 PreferredSize() const = 0;

  int LayoutOrder() const override { return 2; }
  void ApplyLayout() override { Arrange(); }

 protected:
  virtual void Arrange() = 0;
  std::vector<RectTransform*> LayoutChildren() const;
  RectTransform& Rect() const;
  static glm::vec2 ChildSize(RectTransform& child);
  /// Places a child by its upper-left corner, measured from the parent's upper-left corner with y down.
  static void Place(RectTransform& child, glm::vec2 topLeft, glm::vec2 size);
  /// 0, 0.5 or 1 for the alignment's column and row (row 0 is the top).
  glm::vec2 AlignmentFraction() const;

  glm::vec4 padding{0};
  TextAnchor childAlignment = TextAnchor::UpperLeft;
};

/// Horizontal and vertical groups.
class LinearLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Fields<LinearLayoutGroup>& fields);
  float Spacing() const { return spacing; }
  void SetSpacing(float value) { spacing = value; }
  /// Sets the children's size along the axis (equal shares when expanding, else their preferred size) and across.
  void SetControlChildSize(bool width, bool height) { controlWidth = width, controlHeight = height; }
  void SetChildForceExpand(bool width, bool height) { expandWidth = width, expandHeight = height; }
  glm::vec2 PreferredSize() const override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis(axis) {}
  void Arrange() override;
  float spacing = 0;
  bool controlWidth = false, controlHeight = false;
  bool expandWidth = false, expandHeight = false;

 private:
  int axis;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};
class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Fields<GridLayoutGroup>& fields);
  void SetCellSize(glm::vec2 value) { cellSize = value; }
  void SetSpacing(glm::vec2 value) { spacing = value; }
  void SetConstraint(GridConstraint value, int count) { constraint = value, constraintCount = count; }
  glm::vec2 PreferredSize() const override;

 protected:
  void Arrange() override;

 private:
  glm::ivec2 ColumnsRows(size_t count) const;
  glm::vec2 cellSize{100};
  glm::vec2 spacing{0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its rectangle to the preferred size of the layout group or text on the same object (scroll contents,
/// toasts). A wrapping text is measured at the rectangle's current width. Rebuild at once with
/// UiSystem::RebuildLayout to read the size in the same call.
class ContentSizeFitter : public Component, public ILayoutController {
 public:
  static void Describe(Fields<ContentSizeFitter>& fields);
  void SetFit(FitMode horizontal, FitMode vertical) { horizontalFit = horizontal, verticalFit = vertical; }
  int LayoutOrder() const override { return 1; }
  void ApplyLayout() override;

 private:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;
};

template <>
struct EnumNames<GridConstraint> {
  static constexpr std::pair<GridConstraint, const char*> values[] = {
      {GridConstraint::Flexible, "Flexible"},
      {GridConstraint::FixedColumnCount, "FixedColumnCount"},
      {GridConstraint::FixedRowCount, "FixedRowCount"}};
};
template <>
struct EnumNames<FitMode> {
  static constexpr std::pair<FitMode, const char*> values[] = {{FitMode::Unconstrained, "Unconstrained"},
                                                               {FitMode::PreferredSize, "PreferredSize"}};
};

}  // namespace engine
