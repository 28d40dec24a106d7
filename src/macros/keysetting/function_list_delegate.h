#pragma once
// Draws the lines of the key-setting dialog's function lists the way the
// macro list is drawn: over the page picture under the list, the selected
// line dark with white text, the text 4 pixels in, one line, ellipsis.
#include <QImage>
#include <QStyledItemDelegate>

namespace orvik {

class FunctionListDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int LINE_HEIGHT = 20;

  explicit FunctionListDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

  // The part of the page picture the list covers, in list coordinates.
  void SetBackdrop(QImage backdrop) { backdrop_ = std::move(backdrop); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QImage backdrop_;
};

}  // namespace orvik
