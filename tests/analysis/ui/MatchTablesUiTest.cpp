// The grid window's Match button: a plain click writes the match tables into
// a new result window; through its options the user asks for the HTML page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "OptionDialogKit.h"
#include "analysis/ui/MatchDia.h"
#include "document/ui/FPane.h"
#include "support/DialogAnswers.h"
#include "util/Settings.h"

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

// With no browser the page went to a private folder removed at Quit and
// nothing was said: it goes to the server's page folder of the documents
// folder, and an alert says that no browser opened and where the page is.
TEST(MatchButton, WithNoBrowserThePageStaysInServerDocsAndTheAlertSaysWhere) {
    OptionsUser u;
    QTemporaryDir documents;
    const fw::FolderItem savedDocs = tv::AppSettings().FDoc;
    struct Restore {
        fw::FolderItem docs, pages;
        ~Restore() {
            tv::AppSettings().FDoc = docs;
            tv::GridMatches::PageFolder = pages;
        }
    } restore{savedDocs, tv::GridMatches::PageFolder};
    tv::AppSettings().FDoc = fw::FolderItem::fromNativePath(documents.path());
    tv::GridMatches::PageFolder = fw::FolderItem();
    tv::FileU::gDesktopOpener = [&u](const QUrl& url) {
        u.opened << url;
        return false;
    };

    auto* d = u.open<tv::MatchDia>(tvtest::MatchButton);
    ASSERT_NE(d, nullptr);
    OptionsUser::click(d->TextHTML(1));
    tvtest::SeenDialog seen;
    tvtest::answerMessage(0, &seen);
    OptionsUser::ok(d);
    const QString page = QDir(documents.path()).filePath(QStringLiteral("ServerDocs/TavroTemp.html"));
    ASSERT_EQ(u.opened.size(), 1);
    EXPECT_EQ(u.opened[0], QUrl::fromLocalFile(page));
    EXPECT_EQ(seen.heading, QStringLiteral("No browser could be opened."));
    EXPECT_EQ(seen.description, QStringLiteral("No web browser was found on this computer to show the match page. "
                                               "Open the file in a browser of your choice:\n") +
                                    QDir::toNativeSeparators(page));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<table class=\"emat\">"));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

} // namespace
