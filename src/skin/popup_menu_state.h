#pragma once
// What the skinned menus keep while active, shared by the menu watcher (which
// follows menus opening and closing) and the style that draws them.
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <vector>

#include "skin/skin_popup_menu.h"

class QAction;
class QMenu;
class QWidget;

namespace orvik {

struct MenuItemPictures {
  QPointer<QAction> action;  // the item; entries of deleted items are dropped
  QImage checked;            // ARGB, see-through where the key colour was
  QImage unchecked;
};

// One open menu: where it is and its prepared background (null when deeper
// than the tracked levels).
struct MenuLevel {
  QPointer<QMenu> menu;
  QPoint position;
  QImage behind;  // the screen the menu covered when it opened (may be null)
  QImage background;
};

struct PopupMenuState {
  TPopupMenuSkin skin;
  int backgroundWeight = 256;  // 0..256
  int selectionWeight = 256;
  QImage background;  // opaque, or null
  QImage selection;   // ARGB, or null
  QImage check;       // ARGB, or null
  std::vector<MenuLevel> levels;
  std::vector<MenuItemPictures> items;
  int minWidth = 0;                     // measured minimum of first-level items; 0 none
  bool tracking = false;                // a skinned menu is open
  std::vector<QPointer<QMenu>> styled;  // menus drawn by the skin
};

// The state while the skin is active, else null.
PopupMenuState* ActivePopupMenuState();

// The level of an open menu, or null.
const MenuLevel* FindMenuLevel(const PopupMenuState& state, const QWidget* menu);
// Pictures registered for an item, or null.
const MenuItemPictures* FindItemPictures(const PopupMenuState& state, const QAction* action);
// A menu opened by itself (not as a submenu of another menu).
bool IsFirstLevelMenu(const QWidget* menu);

// The picture with its key colour (the bottom-left pixel) made see-through.
QImage KeyedPicture(const QImage& picture);
// The background of a level: picture or colour, blended over the blurred
// screen when translucent. behind is what the screen shows there (may be null).
QImage PrepareMenuBackground(const PopupMenuState& state, QSize size, const QImage& behind);

}  // namespace orvik
