#pragma once
// The style every skinned menu uses: it measures items and draws the frame,
// background, selection, check marks, pictures, submenu triangles and texts in
// the skin's looks, and leaves everything else to the application's style.
#include <QProxyStyle>

namespace orvik {

class TPopupMenuStyle final : public QProxyStyle {
  Q_OBJECT
 public:
  // base: the style everything but menus is left to (owned); null: the desktop's.
  explicit TPopupMenuStyle(QStyle* base = nullptr);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};

}  // namespace orvik
