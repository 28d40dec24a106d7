/*
 * Measures and paints menus with the skin while ActivePopupMenuState returns a state, and passes
 * other requests to the base style. Each override asks for the state anew, so the same style
 * object follows the skin being turned on and off. Sizes come from the menu metrics, while
 * colours, pictures and prepared backgrounds come from the state. An item is painted in layers,
 * from its background up to its text, so the order of the calls in DrawMenuItem matters.
 */
#include "skin/popup_menu_style.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

#include "skin/core/menu_metrics.h"
#include "skin/popup_menu_state.h"

namespace orvik {
namespace {

// Red is in the lowest byte: 0xFF8000 has red 0, green 128 and blue 255.
QColor ToColor(SkinColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Fills rect with the menu's background: the level's prepared picture where
// there is one, the background colour elsewhere.
void PaintBackground(const PopupMenuState& s, QPainter* p, const QRect& rect, const QWidget* menu) {
  const MenuLevel* level = FindMenuLevel(s, menu);
  if (level && !level->background.isNull())
    p->drawImage(rect.topLeft(), level->background, rect);
  else
    p->fillRect(rect, ToColor(s.skin.backgroundColor));
}

void PaintFrame(const PopupMenuState& s, QPainter* p, const QRect& r, const QWidget* menu) {
  const MenuLevel* level = FindMenuLevel(s, menu);
  const int f = kMenuFrameWidth;
  // QRect's right() and bottom() name the last pixel inside, hence the + 1: in a menu 100 high
  // from 0, bottom() is 99 and the lower strip covers rows 97..99.
  const QRect strips[] = {
      QRect(r.left(), r.top(), r.width(), f), QRect(r.left(), r.bottom() - f + 1, r.width(), f),
      QRect(r.left(), r.top(), f, r.height()), QRect(r.right() - f + 1, r.top(), f, r.height())};
  // Only the four border strips are filled, so a frame painted after the items does not wipe them
  // out.
  for (const QRect& strip : strips) {
    if (level && !level->background.isNull())
      p->drawImage(strip.topLeft(), level->background, strip);
    else
      p->fillRect(strip, ToColor(s.skin.backgroundColor));
  }
  p->setPen(ToColor(s.skin.frameColor));
  p->setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's width and height, so the rectangle
  // is shrunk to keep the right and bottom lines inside.
  p->drawRect(r.adjusted(0, 0, -1, -1));
}

void DrawPicture(QPainter* p, const QImage& picture, const QRect& item) {
  // Centred vertically: an item 22 high leaves 3 pixels above the 16-pixel box.
  const QRect box(item.left() + kMenuPictureLeft, item.top() + (item.height() - kMenuPictureBox) / 2,
                  kMenuPictureBox, kMenuPictureBox);
  p->drawImage(box, picture);
}

// The classic check mark, three pixels thick.
void DrawCheckMark(QPainter* p, const QRect& item, const QColor& color) {
  const int x = item.left() + kMenuPictureLeft + 3;
  const int y = item.top() + (item.height() - kMenuPictureBox) / 2 + 4;
  p->setPen(color);
  // The same tick is drawn three times, each one pixel lower, which gives the thickness.
  for (int i = 0; i < 3; ++i) {
    p->drawLine(x, y + 2 + i, x + 2, y + 4 + i);
    p->drawLine(x + 2, y + 4 + i, x + 8, y - 2 + i);
  }
}

// Small triangle pointing right, 10 pixels in from the right edge.
void DrawSubmenuTriangle(QPainter* p, const QRect& item, const QColor& color) {
  // In an item 100 wide from 0, tip is 90 and left is 87, so the longest row covers pixels 87..90.
  const int tip = item.left() + item.width() - kMenuArrowRightGap;
  const int left = tip - kMenuArrowWidth + 1;
  const int top = item.top() + (item.height() - kMenuArrowHeight) / 2;
  for (int row = 0; row < kMenuArrowHeight; ++row) {
    const int half = kMenuArrowHeight / 2;
    // The rows are 1, 2, 3, 4, 3, 2 and 1 pixels long, the middle one reaching the tip.
    const int length = kMenuArrowWidth - (row > half ? row - half : half - row);
    p->fillRect(QRect(left, top + row, length, 1), color);
  }
}

void DrawSelection(const PopupMenuState& s, QPainter* p, const QRect& r) {
  // The opacity must not carry over to the marks and text drawn after this, so the painter is
  // restored at the end.
  p->save();
  // The weight runs to 256, so 128 is an opacity of 0.5.
  p->setOpacity(s.selectionWeight / 256.0);
  if (!s.selection.isNull()) {
    p->drawImage(r, s.selection);
  } else {
    p->fillRect(r, ToColor(s.skin.selectionFillColor));
    p->setPen(ToColor(s.skin.selectionFrameColor));
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
  }
  p->restore();
}

QColor TextColor(const PopupMenuState& s, const QStyleOptionMenuItem& o) {
  // The order decides: a disabled item keeps its disabled colour even when selected, and a
  // selected default item takes the selected colour.
  if (!(o.state & QStyle::State_Enabled)) return ToColor(s.skin.disabledTextColor);
  if (o.state & QStyle::State_Selected) return ToColor(s.skin.selectedTextColor);
  if (o.menuItemType == QStyleOptionMenuItem::DefaultItem) return ToColor(s.skin.defaultItemTextColor);
  return ToColor(s.skin.textColor);
}

void DrawItemText(QPainter* p, const QStyleOptionMenuItem& o, const QColor& color) {
  QFont font = o.font;
  if (o.menuItemType == QStyleOptionMenuItem::DefaultItem) font.setBold(true);
  const QRect r = o.rect.adjusted(kMenuTextLeft, 0, -kMenuTextRightGap, 0);
  const QString text = o.text.left(kMenuTextMaxChars);
  // A tab separates the caption from the shortcut. It is looked for after the cut, so a tab beyond
  // the length limit has no effect and the text is drawn as one piece.
  const int tab = text.indexOf(QLatin1Char('\t'));
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
  p->setFont(font);
  p->setPen(color);
  p->drawText(r, flags | Qt::AlignLeft, tab < 0 ? text : text.left(tab));
  // The shortcut uses the same rectangle, aligned to its right edge.
  if (tab >= 0) p->drawText(r, flags | Qt::AlignRight, text.mid(tab + 1));
}

void DrawMarks(const PopupMenuState& s, const QStyleOptionMenuItem& o, QPainter* p, const QAction* action,
               const QColor& color) {
  const MenuItemPictures* own = FindItemPictures(s, action);
  const bool checked = o.checkType != QStyleOptionMenuItem::NotCheckable && o.checked;
  // An unchecked item shows a picture only if one is registered for it. A checked one tries its
  // own picture, then the skin's check picture, then the drawn tick.
  if (!checked) {
    if (own && !own->unchecked.isNull()) DrawPicture(p, own->unchecked, o.rect);
  } else if (own && !own->checked.isNull()) {
    DrawPicture(p, own->checked, o.rect);
  } else if (!s.check.isNull()) {
    DrawPicture(p, s.check, o.rect);
  } else {
    DrawCheckMark(p, o.rect, color);
  }
}

void DrawMenuItem(const PopupMenuState& s, const QStyleOptionMenuItem& o, QPainter* p,
                  const QWidget* widget) {
  const auto* menu = qobject_cast<const QMenu*>(widget);
  // This comes first because the selection may be partly transparent and has to blend with a fresh
  // background, not with the previous painting.
  PaintBackground(s, p, o.rect, widget);
  if (o.menuItemType == QStyleOptionMenuItem::Separator) {
    // The separator line is inset one pixel on both sides; in the usual height of 8 it lies 4
    // pixels below the top.
    const int y = o.rect.top() + o.rect.height() / 2;
    p->fillRect(QRect(o.rect.left() + 1, y, o.rect.width() - 2, 1), ToColor(s.skin.frameColor));
    return;
  }
  const QColor color = TextColor(s, o);
  // The selection goes under the triangle, marks and text, which it would otherwise cover.
  if (o.state & QStyle::State_Selected) DrawSelection(s, p, o.rect);
  if (o.menuItemType == QStyleOptionMenuItem::SubMenu) DrawSubmenuTriangle(p, o.rect, color);
  // The option does not name its action; the item under its own rectangle is it.
  DrawMarks(s, o, p, menu ? menu->actionAt(o.rect.center()) : nullptr, color);
  DrawItemText(p, o, color);
}

}  // namespace

// QProxyStyle takes ownership of base, so the caller must not delete it afterwards.
TPopupMenuStyle::TPopupMenuStyle(QStyle* base) : QProxyStyle(base) {}

int TPopupMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
  if (ActivePopupMenuState()) {
    switch (metric) {
      case PM_MenuPanelWidth:
        return kMenuFrameWidth;
      case PM_MenuHMargin:
      // With no margins the items start right inside the three-pixel panel, the same width that
      // PaintFrame fills.
      case PM_MenuVMargin:
        return 0;
      default:
        break;
    }
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TPopupMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                        const QWidget* widget) const {
  const PopupMenuState* s = ActivePopupMenuState();
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!s || type != CT_MenuItem || !item) return QProxyStyle::sizeFromContents(type, option, size, widget);
  // QMenu hands in the extent of the item's text (and icon): what the system
  // would give the item before it is measured.
  if (item->menuItemType == QStyleOptionMenuItem::Separator) return {size.width(), kMenuSeparatorHeight};
  QString text = item->text.left(kMenuTextMaxChars);
  // Only the caption before the tab is measured here; the width handed in by QMenu still acts as a
  // lower bound below.
  text = text.left(text.indexOf(QLatin1Char('\t')) < 0 ? text.size() : text.indexOf(QLatin1Char('\t')));
  const QFontMetrics fm(item->font);
  // The minimum applies to first-level menus only; 0 leaves a submenu to its text width.
  const int minWidth = IsFirstLevelMenu(widget) ? s->minWidth : 0;
  // A caption of 100 pixels reports 134 and takes 147 on screen; a minimum of 182 would raise that
  // to 195.
  const int width = MenuItemScreenWidth(MenuItemWidth(0, fm.horizontalAdvance(text), minWidth));
  // With a handed-in height of 16 and a font height of 15, the item gets max(16, 19, 18) = 19.
  return {std::max(size.width(), width), MenuItemHeight(false, size.height(), fm.height())};
}

void TPopupMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
  const PopupMenuState* s = ActivePopupMenuState();
  if (s && element == PE_PanelMenu) return PaintBackground(*s, painter, option->rect, widget);
  if (s && element == PE_FrameMenu) return PaintFrame(*s, painter, option->rect, widget);
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TPopupMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
  const PopupMenuState* s = ActivePopupMenuState();
  if (s && element == CE_MenuEmptyArea) return PaintBackground(*s, painter, option->rect, widget);
  // The cast gives null for an option of another type, and such a request goes to the base style.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (s && element == CE_MenuItem && item) {
    // The helpers change pen, brush and font, and the caller's painter must come back unchanged
    // for the next item.
    painter->save();
    DrawMenuItem(*s, *item, painter, widget);
    painter->restore();
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace orvik
