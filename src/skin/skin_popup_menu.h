#pragma once
// Skinned popup menus: while active, every menu of the program is drawn in the
// skin's colours (dark frame and background, grey text), with optional
// pictures for the background, the selection and the check mark, optional
// translucency over a blurred copy of the screen behind the menu, and optional
// pictures per item (the language menu shows its flags this way). Menus keep
// all their behaviour; only their looks and item sizes change.
#include <QString>

#include "skin/skin_button.h"  // SkinColor

class QMenu;

namespace orvik {

// Colours are 0x00BBGGRR; opacities percent (clamped to 0..100). The defaults
// are the program's own menu look.
struct TPopupMenuSkin {
  SkinColor frameColor = 0x404040;            // outer frame line, separator lines
  SkinColor backgroundColor = 0x0A0A0A;       // menu background and inner frame
  SkinColor textColor = 0x808080;             // item text
  QString backgroundPicture;                  // stretched over the menu instead of the colour
  int backgroundOpacity = 100;                // below 100: blended over the blurred screen behind
  QString selectionPicture;                   // stretched over the selected item
  QString checkPicture;                       // drawn for checked items
  int selectionOpacity = 100;                 // below 100: blended with what lies under it
  SkinColor disabledTextColor = 0x4B4B4B;     // grey items
  SkinColor defaultItemTextColor = 0x808080;  // the default item (also bold)
  SkinColor selectedTextColor = 0xFFFFFF;     // text of the highlighted item
  SkinColor selectionFrameColor = 0x404040;   // outline of the selection
  SkinColor selectionFillColor = 0x404040;    // fill of the selection
};

// Skins every menu of the application from now on (settings replace those of an
// earlier call). Answers whether the skin is active; without an application
// object nothing is installed and menus keep their plain look.
bool SkinPopupMenus(const TPopupMenuSkin& settings);

bool IsPopupMenuSkinActive();

// Registers pictures for the item at itemPosition of menu: the unchecked one is
// drawn for the item while it is not checked, the checked one while it is.
// Pictures are see-through where they have the colour of their bottom-left
// pixel. Nothing is registered (false) while the skin is inactive, for a
// position outside the menu, when both pictures fail to load or when 1024
// items have pictures already.
bool SetMenuItemImages(QMenu* menu, int itemPosition, const QString& uncheckedFile,
                       const QString& checkedFile);

// The next first-level menu is at least about width pixels wide (until it
// closes).
void SetPopupMenuMinWidth(int width);

// Gives every menu its plain look back and frees the pictures and item table.
void UnskinPopupMenus();

}  // namespace orvik
