// The application's style draws the menu bar's overflow arrow, read only when
// it is first needed, exactly as the style it wraps draws it, and leaves
// every other icon to that style.
#include <memory>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>

#include "GuiTestSupport.h"
#include "framework/gui/DeferredArrowStyle.h"

namespace {

QImage painted(const QIcon& icon, int side, QIcon::Mode mode) {
    QImage image(side + 6, side + 6, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, QRect(3, 3, side, side), Qt::AlignCenter, mode);
    return image;
}

TEST(DeferredArrowStyle, TheArrowIsTheWrappedStylesOwn) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    fw::DeferredArrowStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon own = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon deferred = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    ASSERT_FALSE(own.isNull());
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(deferred.availableSizes(), own.availableSizes());
    // Sizes the style has pictures of, one between and one above them.
    for (const int side : {8, 12, 16, 32, 48})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
            SCOPED_TRACE(side);
            EXPECT_EQ(deferred.actualSize(QSize(side, side), mode), own.actualSize(QSize(side, side), mode));
            EXPECT_EQ(deferred.pixmap(side, mode).toImage(), own.pixmap(side, mode).toImage());
            EXPECT_EQ(deferred.pixmap(QSize(side, side), 2.0, mode).toImage(),
                      own.pixmap(QSize(side, side), 2.0, mode).toImage());
            EXPECT_EQ(painted(deferred, side, mode), painted(own, side, mode));
        }
    // A copy made before the first use draws the same.
    const QIcon copy = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    const QIcon later = copy;
    EXPECT_EQ(later.pixmap(16).toImage(), own.pixmap(16).toImage());
}

TEST(DeferredArrowStyle, OtherIconsAreTheWrappedStyles) {
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    fw::DeferredArrowStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_DialogOkButton, QStyle::SP_ArrowUp}) {
        SCOPED_TRACE(int(which));
        EXPECT_EQ(style.standardIcon(which, nullptr, nullptr).pixmap(16).toImage(),
                  plain->standardIcon(which).pixmap(16).toImage());
    }
}

} // namespace
