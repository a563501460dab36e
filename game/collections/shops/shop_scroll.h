#pragma once
// Where a shop list scrolls to show one cell.

namespace game {

/// The vertical normalised scroll position (1: top) that shows a cell a quarter of its height below the top of
/// the view. `cellY` is the cell's position in the content's local space (the content's pivot at its top, so
/// cells lie below 0), `cellHeight` its height, `contentHeight` and `viewHeight` the two rectangles' heights.
/// Content no taller than the view cannot scroll: 1.
float ScrollPositionFor(float cellY, float cellHeight, float contentHeight, float viewHeight);

}  // namespace game
