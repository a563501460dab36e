#pragma once
// Closing a popup that a stand registered. A close asked for while the popup still opens would be dropped, and
// the player who stepped off the stand would find it open: such a close waits for the end of the opening.

namespace ostrel {
class Popup;
}

namespace game {

/// Closes `popup` now, or at the end of its opening when it is still opening; none does nothing.
void CloseStandPopup(ostrel::Popup* popup);
/// Calls off a close that waits for the end of the opening: the player stepped back onto the stand in time.
void KeepStandPopup(ostrel::Popup* popup);

}  // namespace game
