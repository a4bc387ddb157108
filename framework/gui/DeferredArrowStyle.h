#pragma once
// The application's style, except that the arrow a menu bar shows when its
// window is too narrow for its menus is read when it is first drawn, not
// when the bar is made: the style reads that arrow's pictures by file name,
// which asks every image-format plugin (gif, ico, jpeg, svg) to load and look
// at them, before the first window of the program can paint.
//
//   QApplication::setStyle(new fw::DeferredArrowStyle(QStyleFactory::create(name)));
#include <QProxyStyle>

namespace fw {

class DeferredArrowStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
};

} // namespace fw
