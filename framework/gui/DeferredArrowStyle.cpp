#include "framework/gui/DeferredArrowStyle.h"

#include <functional>

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace fw {

namespace {

// An icon the style makes only when it is first drawn or asked about.
class DeferredIcon : public QIconEngine {
public:
    explicit DeferredIcon(std::function<QIcon()> make) : make_(std::move(make)) {}

    // The rect is the icon's own size already: its picture fills it, as
    // the style's icons draw theirs.
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = p->device() ? p->device()->devicePixelRatio() : qApp->devicePixelRatio();
        p->drawPixmap(r, icon().pixmap(r.size(), ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        // Asked in device pixels: the icon is asked in its own.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("fwDeferredIcon"); }
    QIconEngine* clone() const override {
        auto* copy = new DeferredIcon(make_);
        copy->icon_ = icon_;
        copy->made_ = made_;
        return copy;
    }

private:
    const QIcon& icon() {
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }
    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

} // namespace

QIcon DeferredArrowStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton || option)
        return QProxyStyle::standardIcon(which, option, widget);
    // Asked as the bar asked, when it is first needed.
    const QPointer<const QStyle> base(baseStyle());
    const QPointer<const QWidget> asker(widget);
    return QIcon(new DeferredIcon([base, asker] {
        return base ? base->standardIcon(SP_ToolBarHorizontalExtensionButton, nullptr, asker.data()) : QIcon();
    }));
}

} // namespace fw
