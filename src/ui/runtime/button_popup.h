#pragma once
// Popup menus that open at a page button: the language, profile and device
// menus of the main page and the macro menu of the macro manager.
#include <QPoint>
#include <functional>

class QAction;
class QMenu;

namespace orvik {

class TSkin;
struct TSkinButton;

// Height of a top-level item, and how much narrower than the button an item
// may be.
inline constexpr int BUTTON_POPUP_ITEM_HEIGHT = 19;
inline constexpr int BUTTON_POPUP_WIDTH_MARGIN = 19;

// The chosen item and its tag (the action's data as an int).
using PickHandler = std::function<void(QAction* item, int tag)>;

struct ButtonPopupHooks {
  // Whether the skinned popup menus draw the menus; then they size the items.
  std::function<bool()> skinnedMenusActive;
  // Tells the skinned menus the button's width (the least width of the menu).
  std::function<void(int width)> setButtonWidth;
  // Shows the menu at a screen point until the user picks or dismisses it;
  // answers the chosen action or null. Empty: QMenu::exec.
  std::function<QAction*(QMenu* menu, QPoint screenPoint)> run;
};

// Where the menu opens, in screen coordinates: below the button (left edge + 1,
// bottom edge) or beside it (right edge + 1, top edge).
QPoint ButtonPopupPoint(const TSkin& page, const TSkinButton& button, bool beside);

// Shows menu for button of page and calls pick when an item without a
// submenu is chosen. Answers the chosen item, or null.
QAction* ShowButtonPopup(QMenu* menu, TSkin& page, TSkinButton& button, bool beside, const PickHandler& pick,
                         const ButtonPopupHooks& hooks = {});

}  // namespace orvik
