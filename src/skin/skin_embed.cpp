// Standard controls laid over skin buttons where a page needs keyboard input.
#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

#include "skin/color_widgets.h"
#include "skin/skin.h"
#include "skin/skin_accessible.h"
#include "skin/skin_image.h"

namespace orvik {
namespace {

bool IsEdit(const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }
bool IsPageControl(const QWidget* w) {
  return IsEdit(w) || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const TSkinColorPanel*>(w) ||
         qobject_cast<const TSkinColorTrackBar*>(w);
}

// Focus only goes where the user can type: the program is active and the
// control, its parents and its window are shown, enabled and in front.
bool CanTakeFocus(QWidget* control) {
  return QGuiApplication::applicationState() == Qt::ApplicationActive && control->isVisible() &&
         control->isEnabled() && SkinEnv().isForeground(control->window());
}

}  // namespace

void PlaceControl(QWidget* control, const QRect& rect, bool focus, SkinColor textColor, SkinColor backColor) {
  if (!control) return;
  control->setGeometry(rect);
  QFont font = control->font();
  font.setStyleStrategy(QFont::PreferAntialias);
  control->setFont(font);
  QPalette pal = control->palette();
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    pal.setColor(role, ToQColor(textColor));
  // Back colour and own background filling go to page controls alone; another kind of widget gets
  // just the text colours.
  if (IsPageControl(control)) {
    pal.setColor(QPalette::Base, ToQColor(backColor));
    pal.setColor(QPalette::Window, ToQColor(backColor));
    control->setAutoFillBackground(true);
  }
  control->setPalette(pal);
  // A bar wider than high lies flat; a square one, say 20 x 20, counts as vertical.
  if (auto* bar = qobject_cast<TSkinColorTrackBar*>(control))
    bar->SetOrientation(rect.width() > rect.height() ? Qt::Horizontal : Qt::Vertical);
  control->raise();
  control->show();
  // This has to follow show(): a control still hidden fails the isVisible() test in CanTakeFocus
  // and would not get the focus.
  if (focus && CanTakeFocus(control)) control->setFocus();
}

bool TSkin::EmbedControl(const QString& name, QWidget* control, bool focus, SkinColor textColor,
                         SkinColor backColor) {
  TSkinButton* b = FindButton(name);
  if (!control) return b != nullptr;
  if (!b) {
    control->hide();
    return false;
  }
  const QPoint origin = image_ ? image_->pos() : QPoint(left_, top_);
  QRect rect(b->inner.left + origin.x(), b->inner.top + origin.y(), b->inner.Width(), b->inner.Height());
  b->enabled = false;
  // The control is what a reader and Tab reach, named like the place it
  // covers; the place itself is neither.
  if (control->accessibleName().isEmpty()) control->setAccessibleName(AccessibleNameOf(*this, *b));
  SetAccessibleRole(*this, name, TSkinRole::Place);
  const TSkinFont& normal = b->fonts[kFontNormal];
  if (textColor == kSkinKeepColor) textColor = normal.color;
  if (backColor == kSkinKeepColor) backColor = b->backColor;
  QFont font = MakeFont(normal);
  font.setFamily(SkinEnv().fontName.isEmpty() ? font_.family() : SkinEnv().fontName);
  control->setFont(font);
  if (IsEdit(control)) {
    textColor = normal.color;
    // One text line high, centred in the button.
    const int h = QFontMetrics(font).height();
    rect = QRect(rect.left(), rect.top() + (rect.height() - h) / 2, rect.width(), h);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setFrame(false);
  }
  PlaceControl(control, rect, focus, textColor, backColor);
  return true;
}

// Takes the back colour from the page as it is drawn now, at a point counted from the button's
// inner corner. A point outside the bitmap leaves kSkinKeepColor, which EmbedControl turns into
// the button's own back colour.
bool TSkin::EmbedControlSampled(const QString& name, QWidget* control, int sampleX, int sampleY, bool focus) {
  const TSkinButton* b = FindButton(name);
  SkinColor back = kSkinKeepColor;
  if (b) {
    const int x = b->inner.left + sampleX, y = b->inner.top + sampleY;
    if (x >= 0 && y >= 0 && x < work_.width() && y < work_.height()) {
      const uchar* p = work_.constScanLine(y) + x * 3;
      // The bitmap stores blue, green, red: bytes 10 20 30 (hex) give 0x102030, with red 0x30 in
      // the low byte.
      back = p[2] | (SkinColor{p[1]} << 8) | (SkinColor{p[0]} << 16);
    }
  }
  return EmbedControl(name, control, focus, kSkinKeepColor, back);
}

void HidePageControls(QWidget* form) {
  if (!form) return;
  // isHidden() asks for the child's own flag, so controls are hidden even while the form itself is
  // not on screen.
  for (QWidget* child : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isHidden() && IsPageControl(child)) child->hide();
}

}  // namespace orvik
