// The net's Styles window from the keyboard: the buttons of each page have
// Alt letters of their own, the same caption the same letter on every page.
// (The offscreen platform delivers no Alt shortcut; the option dialogs'
// input tests press them.)
#include "NetCanvasKit.h"

#include <QApplication>
#include <QKeySequence>
#include <QMap>
#include <QToolButton>

#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/SegmentedControl.h"
#include "net/ui/MapStylesDialog.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

TEST_F(ThreeNodeNetTest, TheStylesPagesButtonsHaveAltLettersPageByPage) {
    ASSERT_TRUE(choose("TextEditStyle"));
    MapStylesDialog* d = canvas->itsMapStyles;
    ASSERT_NE(d, nullptr);
    QMap<QString, QChar> byCaption;
    const QList<QToolButton*> segments = d->SCItem->findChildren<QToolButton*>();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        QTest::mouseClick(segments.at(page), Qt::LeftButton);
        ASSERT_EQ(d->PPItem->value(), page);
        QMap<QChar, QString> taken;
        for (fw::Control* c : d->controls()) {
            auto* b = dynamic_cast<fw::PushButton*>(c);
            if (!b || !d->PPItem->page(page)->isAncestorOf(b->qt()) || !b->qt()->isVisible())
                continue;
            const QString key = QKeySequence::mnemonic(b->qt()->text()).toString();
            ASSERT_FALSE(key.isEmpty()) << qPrintable(b->qt()->text());
            const QChar letter = key.back().toLower();
            EXPECT_FALSE(taken.contains(letter)) << qPrintable(b->caption() + " and " + taken.value(letter));
            taken.insert(letter, b->caption());
            if (byCaption.contains(b->caption()))
                EXPECT_EQ(byCaption.value(b->caption()), letter) << qPrintable(b->caption());
            byCaption.insert(b->caption(), letter);
        }
    }
    EXPECT_FALSE(byCaption.isEmpty());
}

} // namespace
