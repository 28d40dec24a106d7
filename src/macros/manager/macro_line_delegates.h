#pragma once
// Owner drawing of the macro page's two lists. Both look transparent: every
// line is first painted with the page picture under the list. A selected
// line is dark grey with white text; the event list draws its number, the
// device and action icons (dimmed unless selected) and the key text in the
// columns the page's column elements give.
#include <QImage>
#include <QRect>
#include <QStyledItemDelegate>
#include <array>
#include <functional>

namespace orvik {

// The value an event line keeps (code << 16 | line kind), as item data.
inline constexpr int kLineValueRole = Qt::UserRole;

inline constexpr QRgb kSelectedLineColor = qRgb(0x25, 0x25, 0x25);

// The page picture under a list: the picture and where the list's first
// visible pixel sits on it. Null picture: nothing is painted under the lines.
using PageBackground = std::function<const QImage*()>;

// One icon in the two looks a line needs.
struct LineIcon {
  QImage plain;   // the key colour made transparent
  QImage dimmed;  // also every colour channel scaled by 127/256
  bool IsNull() const { return plain.isNull(); }
};

// The key colour of a line picture is its bottom-left pixel.
LineIcon MakeLineIcon(const QImage& picture);

// Icons by line kind (0 key press .. 4 mouse release): device and action.
struct LineIcons {
  std::array<LineIcon, 5> device;
  std::array<LineIcon, 5> action;
};
// From "Macro_DeviceKeyboard.bmp" and its siblings in the skin folder.
LineIcons LoadLineIcons(const QString& skinFolder);

class MacroNameDelegate final : public QStyledItemDelegate {
 public:
  MacroNameDelegate(PageBackground background, QPoint origin, int lineHeight, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  PageBackground background_;
  QPoint origin_;
  int lineHeight_;
};

// Column left edges relative to the list's left, and widths (0: not drawn).
struct EventColumns {
  std::array<int, 4> left{};  // number, device, action, key
  std::array<int, 4> width{};
};

class EventLineDelegate final : public QStyledItemDelegate {
 public:
  EventLineDelegate(PageBackground background, QPoint origin, int lineHeight, EventColumns columns,
                    LineIcons icons, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void DrawIcon(QPainter* painter, const LineIcon& icon, const QRect& cell, bool selected) const;

  PageBackground background_;
  QPoint origin_;
  int lineHeight_;
  EventColumns columns_;
  LineIcons icons_;
};

// The common start of both: background, selection fill; answers the text colour.
QColor PaintLineBase(QPainter* painter, const QStyleOptionViewItem& option, const PageBackground& background,
                     QPoint origin);

}  // namespace orvik
