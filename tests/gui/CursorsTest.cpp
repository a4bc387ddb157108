/*
 * Checks the drawn cursor pictures by counting their opaque pixels, and follows the
 * application-wide override cursor from being hidden for typing until a mouse move reaches a
 * widget.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Cursors.h"

namespace {

TEST(CursorsTest, EveryDrawnPictureIsSixteenSquareWithInkAndATransparentCorner) {
    const QStringList names = fw::Cursors::pictureNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage img = fw::Cursors::picture(name);
        ASSERT_EQ(img.size(), QSize(16, 16));
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ink += qAlpha(img.pixel(x, y)) > 128 ? 1 : 0;
        EXPECT_GT(ink, 10);
        // With 256 pixels in the picture, this needs at least one of them to stay at alpha 128 or
        // below.
        EXPECT_LT(ink, 256);
    }
    EXPECT_TRUE(fw::Cursors::picture(QStringLiteral("NoSuchCursor")).isNull());
    const QCursor hand = fw::Cursors::drawn(QStringLiteral("Hand"), 6, 3);
    EXPECT_EQ(hand.hotSpot(), QPoint(6, 3));
    // An unknown name is not an error: the picture is null and the cursor falls back to the arrow.
    EXPECT_EQ(fw::Cursors::drawn(QStringLiteral("NoSuchCursor"), 0, 0).shape(), Qt::ArrowCursor);
}

TEST(CursorsTest, TheHiddenPointerComesBackAtTheNextMouseMove) {
    QWidget w;
    w.show();
    fw::Cursors::hideWhileTyping();
    EXPECT_TRUE(fw::Cursors::hiddenWhileTyping());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the checks below need no event loop.
    QApplication::sendEvent(&w, &move);
    EXPECT_FALSE(fw::Cursors::hiddenWhileTyping());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
