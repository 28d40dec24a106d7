#include "ui/runtime/button_popup.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "skin/skin.h"
#include "skin/skin_image.h"

namespace orvik {
namespace {

// Sizes the top-level items of one menu to match the button the menu opens
// at: a fixed height and at least the button's width less the margin. Items
// of submenus (other QMenu widgets) keep the standard size.
class ButtonMenuStyle final : public QProxyStyle {
 public:
  ButtonMenuStyle(const QMenu* menu, int buttonWidth)
      : menu_(menu), minWidth_(buttonWidth - BUTTON_POPUP_WIDTH_MARGIN) {}

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuItem || widget != menu_) return s;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || item->menuItemType == QStyleOptionMenuItem::Separator) return s;
    return {std::max(s.width(), minWidth_), BUTTON_POPUP_ITEM_HEIGHT};
  }

 private:
  const QMenu* menu_;
  int minWidth_;
};

// Replaces the sizing style of an earlier call, or removes it when the
// skinned menus take over.
void SetMenuSizing(QMenu* menu, int buttonWidth, bool ownSizing) {
  auto* old = dynamic_cast<ButtonMenuStyle*>(menu->style());
  if (!ownSizing && !old) return;
  QStyle* style = nullptr;
  if (ownSizing) {
    style = new ButtonMenuStyle(menu, buttonWidth);
    style->setParent(menu);  // setStyle does not take ownership
  }
  menu->setStyle(style);
  delete old;
}

QAction* RunMenu(QMenu* menu, QPoint at, const ButtonPopupHooks& hooks) {
  return hooks.run ? hooks.run(menu, at) : menu->exec(at);
}

}  // namespace

QPoint ButtonPopupPoint(const TSkin& page, const TSkinButton& button, bool beside) {
  const SkinRect& r = button.main.rect;
  const QPoint local = beside ? QPoint(r.right + 1, r.top) : QPoint(r.left + 1, r.bottom);
  if (const TSkinImage* image = page.Image()) return image->mapToGlobal(local);
  return local;
}

QAction* ShowButtonPopup(QMenu* menu, TSkin& page, TSkinButton& button, bool beside, const PickHandler& pick,
                         const ButtonPopupHooks& hooks) {
  if (!menu) return nullptr;
  const int width = button.main.rect.Width();
  const bool skinned = hooks.skinnedMenusActive && hooks.skinnedMenusActive();
  SetMenuSizing(menu, width, !skinned);

  const QPoint at = ButtonPopupPoint(page, button, beside);
  page.MouseLeave();
  if (hooks.setButtonWidth) hooks.setButtonWidth(width);
  const QPointer<QMenu> alive(menu);  // events run while the menu is open
  QAction* chosen = RunMenu(menu, at, hooks);
  if (!alive) return nullptr;
  // Only leaf items are picks; a submenu's own entry or a separator is not.
  if (!chosen || chosen->menu() || chosen->isSeparator() || !chosen->isEnabled()) return nullptr;
  if (pick) pick(chosen, chosen->data().toInt());
  return chosen;
}

}  // namespace orvik
