/*
 * Draws the lines of two kinds of list with a shared start: PaintLineBase puts down the background
 * and the selection fill and answers the text colour, then the delegate adds its own content and a
 * dotted frame on the current line. MakeLineIcon prepares both looks of an icon once, at load
 * time, so painting just picks one. The background is asked for at each paint, so a changed or
 * vanished picture is noticed without touching the delegates.
 */
#include "macros/manager/macro_line_delegates.h"

#include <QAbstractItemView>
#include <QDir>
#include <QPainter>

#include "skin/skin_picture.h"

namespace orvik {
namespace {

constexpr int kTextIndent = 4;
constexpr int kTextFlags = Qt::AlignVCenter | Qt::TextSingleLine;

// Measures with the font set on the painter, so callers set the font first. A box without width,
// such as one narrower than its indent, draws nothing.
void DrawElidedText(QPainter* painter, const QRect& box, const QString& text, int alignment) {
  if (box.width() <= 0) return;
  const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width());
  painter->drawText(box, kTextFlags | alignment, shown);
}

// Compares with the view's current index, which can differ from the selection; without a view in
// the option no line counts as focused.
bool IsFocusedLine(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  return view && view->currentIndex() == index;
}

// Qt's drawRect with a thin pen covers one pixel more than the rectangle's width and height; the
// -1 keeps the dotted frame inside the line.
void DrawFocus(QPainter* painter, const QRect& r, const QColor& color) {
  QPen pen(color);
  pen.setStyle(Qt::DotLine);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

LineIcon MakeLineIcon(const QImage& picture) {
  LineIcon icon;
  if (picture.isNull()) return icon;
  QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
  // Setting alpha to 255 here and in the test below makes the comparison depend on colour alone.
  const QRgb key = plain.pixel(0, plain.height() - 1) | 0xFF000000u;
  QImage dimmed = plain;
  for (int y = 0; y < plain.height(); ++y) {
    auto* p = reinterpret_cast<QRgb*>(plain.scanLine(y));
    auto* d = reinterpret_cast<QRgb*>(dimmed.scanLine(y));
    for (int x = 0; x < plain.width(); ++x) {
      if ((p[x] | 0xFF000000u) == key) {
        p[x] = d[x] = 0;
      } else {
        // Integer scaling, so a channel of 200 becomes 99; qRgb also makes the pixel opaque.
        d[x] = qRgb(qRed(p[x]) * 127 / 256, qGreen(p[x]) * 127 / 256, qBlue(p[x]) * 127 / 256);
      }
    }
  }
  icon.plain = std::move(plain);
  icon.dimmed = std::move(dimmed);
  return icon;
}

LineIcons LoadLineIcons(const QString& skinFolder) {
  const QDir dir(skinFolder);
  auto load = [&](const char* file) {
    return MakeLineIcon(LoadSkinPicture(dir.filePath(QLatin1String(file))));
  };
  const LineIcon keyboard = load("Macro_DeviceKeyboard.bmp"), mouse = load("Macro_DeviceMouse.bmp"),
                 delay = load("Macro_DeviceDelay.bmp"), down = load("Macro_ActionDown.bmp"),
                 up = load("Macro_ActionUp.bmp"), wait = load("Macro_ActionDelay.bmp");
  // Kinds: key press, key release, delay, mouse press, mouse release.
  return {{keyboard, keyboard, delay, mouse, mouse}, {down, up, wait, down, up}};
}

QColor PaintLineBase(QPainter* painter, const QStyleOptionViewItem& option, const PageBackground& background,
                     QPoint origin) {
  const QRect r = option.rect;
  // The line's rectangle moves as the list scrolls while origin stays put, so the picture seems to
  // stand still. A line at (0, 40) with origin (100, 200) copies from (100, 240).
  if (const QImage* page = background ? background() : nullptr; page && !page->isNull())
    painter->drawImage(r, *page, r.translated(origin));
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  if (selected) painter->fillRect(r, QColor(kSelectedLineColor));
  return selected ? QColor(Qt::white) : option.palette.color(QPalette::Text);
}

MacroNameDelegate::MacroNameDelegate(PageBackground background, QPoint origin, int lineHeight,
                                     QObject* parent)
    : QStyledItemDelegate(parent),
      background_(std::move(background)),
      origin_(origin),
      lineHeight_(lineHeight) {}

void MacroNameDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  const QColor text = PaintLineBase(painter, option, background_, origin_);
  painter->setFont(option.font);
  painter->setPen(text);
  DrawElidedText(painter, option.rect.adjusted(kTextIndent, 0, 0, 0), index.data().toString(), Qt::AlignLeft);
  if (IsFocusedLine(option, index)) DrawFocus(painter, option.rect, text);
  painter->restore();
}

QSize MacroNameDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), lineHeight_};
}

EventLineDelegate::EventLineDelegate(PageBackground background, QPoint origin, int lineHeight,
                                     EventColumns columns, LineIcons icons, QObject* parent)
    : QStyledItemDelegate(parent),
      background_(std::move(background)),
      origin_(origin),
      lineHeight_(lineHeight),
      columns_(columns),
      icons_(std::move(icons)) {}

void EventLineDelegate::DrawIcon(QPainter* painter, const LineIcon& icon, const QRect& cell,
                                 bool selected) const {
  if (icon.IsNull()) return;
  const QImage& image = selected ? icon.plain : icon.dimmed;
  // Only where the whole picture fits.
  if (cell.width() < image.width() || cell.height() < image.height()) return;
  // Centred with integer halves: a 16-pixel picture in a 25-pixel cell starts 4 pixels in.
  painter->drawImage(cell.left() + (cell.width() - image.width()) / 2,
                     cell.top() + (cell.height() - image.height()) / 2, image);
}

void EventLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  const QRect r = option.rect;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QColor text = PaintLineBase(painter, option, background_, origin_);
  painter->setFont(option.font);
  painter->setPen(text);
  auto cell = [&](int column) {
    return QRect(r.left() + columns_.left[column], r.top(), columns_.width[column], r.height());
  };
  if (columns_.width[0] > 0)
    DrawElidedText(painter, cell(0), QString::number(index.row() + 1), Qt::AlignHCenter);
  // The line kind is in the low 16 bits: 0x00410003 gives 3, a mouse press. A line without this
  // value reads as 0, and a kind of 5 or more gets no icons.
  const auto kind = static_cast<std::size_t>(index.data(kLineValueRole).toUInt() & 0xFFFF);
  if (kind < icons_.device.size()) {
    if (columns_.width[1] > 0) DrawIcon(painter, icons_.device[kind], cell(1), selected);
    if (columns_.width[2] > 0) DrawIcon(painter, icons_.action[kind], cell(2), selected);
  }
  if (columns_.width[3] > 0) {
    // From the column start to the list's right edge.
    QRect key = cell(3).adjusted(kTextIndent, 0, 0, 0);
    // The column's width serves just as the test for drawing at all; a long text may run past it
    // before it is elided.
    key.setRight(r.right());
    painter->setPen(text);
    DrawElidedText(painter, key, index.data().toString(), Qt::AlignLeft);
  }
  if (IsFocusedLine(option, index)) DrawFocus(painter, r, text);
  painter->restore();
}

QSize EventLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), lineHeight_};
}

}  // namespace orvik
