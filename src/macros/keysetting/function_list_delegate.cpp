/*
 * Paints a line in three layers, the matching piece of a picture, the selection fill and the text,
 * all from the option and index the view passes in.
 */
#include "macros/keysetting/function_list_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace orvik {
namespace {

const QColor kSelectedFill(0x25, 0x25, 0x25);
const QColor kSelectedText(0xFF, 0xFF, 0xFF);
const QColor kLineText(0xC0, 0xC0, 0xC0);
constexpr int kTextIndent = 4;

}  // namespace

void FunctionListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QRect line = option.rect;
  painter->save();
  // The list has no background of its own: the page shows through.
  QPoint inList = line.topLeft();
  // The option's rectangle is in viewport coordinates, the picture in list coordinates. With a
  // one-pixel frame, a line at (0, 20) takes its piece from (1, 21).
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    inList = view->viewport()->mapTo(view, inList);
  if (!backdrop_.isNull()) painter->drawImage(line, backdrop_, QRect(inList, line.size()));
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  if (selected) painter->fillRect(line, kSelectedFill);
  painter->setPen(selected ? kSelectedText : kLineText);
  painter->setFont(option.font);
  const QRect textRect = line.adjusted(kTextIndent, 0, 0, 0);
  const QString text =
      option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter->restore();
}

QSize FunctionListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), LINE_HEIGHT};
}

}  // namespace orvik
