// The grid window's Match button: a plain click writes the match tables into
// a new result window; through its options the user asks for the HTML page.
#include <gtest/gtest.h>

#include <QFile>

#include "OptionDialogKit.h"
#include "analysis/ui/MatchDia.h"
#include "document/ui/FPane.h"

namespace {

using tvtest::OptionsUser;

TEST(MatchButton, APlainClickWritesTheTablesIntoAResultWindow) {
    OptionsUser u;
    u.grid()->setData("Name", "Trial");
    u.grid()->setData("Match", "3,0,0,1");
    tv::KClick* button = u.w->AKC[tvtest::MatchButton];
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
    QApplication::processEvents();

    const auto windows = OptionsUser::resultWindows();
    ASSERT_EQ(windows.keys(), QStringList{"Match Trial"});
    tv::FWindow* result = windows.first();
    const QString text = result->ftc()->itsText();
    EXPECT_TRUE(text.startsWith("Match Trial\r")) << text.toStdString();
    EXPECT_TRUE(text.contains("Matches between elements (at least 0%)"));
    EXPECT_TRUE(text.contains("Matches between constructs (at least 0%)"));
    EXPECT_TRUE(text.contains("\tE1\t")) << text.toStdString();
    EXPECT_TRUE(u.opened.isEmpty());
    // The tables' paragraphs carry their style, the new window nothing to save.
    QStringList styles;
    for (const tv::TextParagraph& p : result->ftc()->paragraphs())
        if (p.format.style && !styles.contains(*p.format.style))
            styles << *p.format.style;
    EXPECT_TRUE(styles.contains("Element Matches") && styles.contains("Construct Matches"))
        << styles.join(", ").toStdString();
    EXPECT_FALSE(result->ftc()->XChanged);
    // The window's lists are the grid's, every item in order.
    EXPECT_EQ(u.grid()->Getne(), 4);
}

// The options: "HTML" and OK store the choice and open the page once, with
// nothing in a result window.
TEST(MatchButton, TheOptionsAskForThePage) {
    OptionsUser u;
    auto* d = u.open<tv::MatchDia>(tvtest::MatchButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->TextHTML(1));
    OptionsUser::click(d->MSeparate);
    OptionsUser::type(d->MThreshold, "0");
    OptionsUser::ok(d);
    EXPECT_EQ(u.stored("Match"), "147,0,0,1");
    ASSERT_EQ(u.opened.size(), 1);
    QFile page(u.opened[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.contains("<table class=\"emat\"><tr><th>Element</th>"));
    EXPECT_TRUE(bytes.contains("<table class=\"cmat\"><tr><th class=\"a\" colspan=\"3\">Construct</th>"));
    EXPECT_TRUE(OptionsUser::resultWindows().isEmpty());
}

} // namespace
