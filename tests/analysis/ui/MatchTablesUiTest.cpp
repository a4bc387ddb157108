// The grid window's Match button: a plain click writes the match tables into
// a new result window; through its options the user asks for the HTML page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "OptionDialogKit.h"
#include "analysis/ui/MatchDia.h"
#include "document/ui/FPane.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTStyled.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/HeadlessTextControl.h"
#include "support/DialogAnswers.h"
#include "util/Settings.h"

namespace {

using tvtest::OptionsUser;

TEST(MatchButton, APlainClickWritesTheTablesIntoAResultWindow) {
    OptionsUser u;
    u.grid()->setData("Name", "Trial");
    u.grid()->setData("Match", "3,0,0,1");
    u.run(tvtest::MatchButton);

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

// The tables' stops (boxes, rules, bars and tabs), in the paragraph's order,
// each with its code and style, at the report's own hundredths of an inch
// (RTF holds a place in whole twips).
QString stopsOf(tv::FTDocument& doc) {
    QStringList out;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        if (const auto stops = doc.getParagraph(i)->getTabStops())
            for (std::int64_t k = 0; k < stops->count(); ++k) {
                const tv::FTTabStop& s = *(*stops)[k];
                out << QStringLiteral("%1: %2 %3 \"%4\" %5")
                           .arg(i)
                           .arg(s.getType())
                           .arg(s.getPosition(), 0, 'f', 2)
                           .arg(s.getSubType(), s.styleName());
            }
    return out.join(QLatin1Char('\n'));
}

// Each paragraph's style and the character style of each of its items (but
// the empty runs a paragraph keeps), in order, by name ("-" for none).
QString stylesOf(tv::FTDocument& doc) {
    QStringList out;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        const auto ps = doc.getParagraphStyle(p->getParagraphStyle());
        QStringList items;
        for (const auto& item : p->items())
            if (const auto styled = item.as<tv::FTStyled>(); styled && !item->getText(false).isEmpty()) {
                const auto cs = styled->characterStyle() ? doc.getCharacterStyle(styled->characterStyle())
                                                         : fw::Ref<tv::FTCharacterStyle>();
                items << item->className() + QLatin1Char(':') + (cs ? cs->getStyleName() : QStringLiteral("-"));
            }
        out << QStringLiteral("%1 %2 [%3]").arg(i).arg(ps ? ps->getStyleName() : QStringLiteral("-"), items.join(' '));
    }
    return out.join(QLatin1Char('\n'));
}

// A Match report taken to RTF and read back is the same report: its text,
// and every paragraph's boxes, rules and plain bars where they were, each
// drawn in the style it was.
TEST(MatchButton, AReportReadBackFromItsRtfIsTheSameReport) {
    OptionsUser u;
    u.grid()->setData("Name", "Trial");
    for (const char* layout : {"3,0,0,1", "19,0,0,1"}) {
        SCOPED_TRACE(layout);
        u.grid()->setData("Match", layout);
        u.run(tvtest::MatchButton);
        const auto windows = OptionsUser::resultWindows();
        ASSERT_EQ(windows.size(), 1);
        tv::FWindow* result = windows.first();
        const fw::Ref<tv::FTDocument> doc = result->ftc()->getDoc();
        const QString written = stopsOf(*doc);
        ASSERT_TRUE(written.contains(QStringLiteral("\"bl\"")) && written.contains(QStringLiteral("\"rr\" Rule")));
        auto other = tv::HeadlessTextControl::make();
        other->getDoc()->deleteAll();
        ASSERT_TRUE(other->getDoc()->insertRtfString(doc->getRTF()));
        // The text read in ends with the paragraph it was read into.
        EXPECT_EQ(other->getDoc()->getText().toStdString(), (doc->getText() + QLatin1Char('\r')).toStdString());
        EXPECT_EQ(stopsOf(*other->getDoc()).toStdString(), written.toStdString());
        // Every paragraph in its style and every item, tabs too, in its
        // character style, and the report's lines as far apart.
        EXPECT_EQ(stylesOf(*other->getDoc()).toStdString(),
                  (stylesOf(*doc) + QStringLiteral("\n%1  []").arg(doc->getParagraphCount())).toStdString());
        for (std::int64_t i = 0; i < doc->getParagraphCount(); ++i) {
            doc->getParagraph(i)->composeLines();
            other->getDoc()->getParagraph(i)->composeLines();
            // Spaces are held in whole twips: a twentieth of a point apart at most.
            EXPECT_NEAR(other->getDoc()->getParagraph(i)->getHeight(true), doc->getParagraph(i)->getHeight(true), 0.1)
                << "paragraph " << i;
        }
        result->close();
        QApplication::processEvents();
    }
}

// A grid of no name is shown by its window's title, though the analysis runs
// on a copy without a window: a window titled "Trial 2" gives "Match Trial 2",
// not "Match Untitled" nor "Match " with nothing after it, and the grid's
// identifier, which files and scripts hold, stays empty.
TEST(MatchButton, AGridOfNoNameIsShownByItsWindowsTitle) {
    OptionsUser u;
    u.grid()->setData("Name", "");
    u.grid()->setData("Match", "3,0,0,1");
    u.w->setTitle(QStringLiteral("Trial 2"));
    ASSERT_EQ(u.w->Title(), QStringLiteral("Trial 2"));
    ASSERT_EQ(u.grid()->GetIdentifier(-1), QString());
    u.run(tvtest::MatchButton);
    const QString title = QStringLiteral("Match Trial 2");
    EXPECT_EQ(OptionsUser::resultWindows().keys(), QStringList{title});
    ASSERT_EQ(OptionsUser::resultWindows().size(), 1);
    EXPECT_TRUE(OptionsUser::resultWindows().first()->ftc()->itsText().startsWith(title + QLatin1Char('\r')));
    EXPECT_EQ(u.grid()->GetIdentifier(-1), QString());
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
