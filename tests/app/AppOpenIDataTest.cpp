// Integer data-set files open in their window, whose developer command runs
// the correspondence analysis into a result window.
#include "AppTestSupport.h"

#include <QRegularExpression>

#include "analysis/ui/IDataWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"

namespace {

using namespace tv;
using tvtest::AppFixture;
using tvtest::DialogKind;

// Adds the integer data window to the application fixture, with lookups that find windows by class
// or title, because OpenFile is called here without using a result.
class AppOpenIDataTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        IDataWindow::Install();
    }
    static IDataWindow* dataWindow() {
        // Gives the first data window found, so a test that opens several has to close the earlier
        // ones.
        for (fw::Window* w : fw::Window::windows())
            if (auto* d = dynamic_cast<IDataWindow*>(w))
                return d;
        return nullptr;
    }
    // The lines of the result window of that title, or none.
    static QStringList report(const QString& title) {
        // CR LF comes first in the pattern so that the pair splits once and leaves no empty line
        // between. An empty result means no such window: splitting even an empty text gives one
        // entry.
        for (fw::Window* w : fw::Window::windows())
            if (auto* f = dynamic_cast<FWindow*>(w); f && f->title() == title)
                return f->ftc()->itsText().split(QRegularExpression(QStringLiteral("\r\n|\r|\n|\u2029")));
        return {};
    }
};

TEST_F(AppOpenIDataTest, AFileOpensInItsWindowAndItsAnalysisReports) {
    // The header's 2 and 3 are the counts of rows and columns. Each row ends with its name, and
    // the last line names the columns. Indexes start at 0, so Data(0, 2) is the 30 of Red under C.
    const fw::FolderItem file = write(root, QStringLiteral("Colours.txt"),
                                      QByteArrayLiteral("\tI\t1\t2\t3\tColours\r10\t20\t30\tRed\r20\t10\t10\tBlue\rA\tB\tC\r"));
    App().OpenFile(file);
    EXPECT_TRUE(opened.isEmpty());   // not taken for plain text
    IDataWindow* w = dataWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("Colours"));
    EXPECT_EQ(w->itsData->Name, QStringLiteral("Colours"));
    EXPECT_EQ(w->itsData->itsFile.nativePath(), file.nativePath());
    EXPECT_EQ(w->itsData->RowNames[1], QStringLiteral("Blue"));
    EXPECT_EQ(w->itsData->ColNames[2], QStringLiteral("C"));
    EXPECT_EQ(w->itsData->Data(0, 2), 30);

    EXPECT_TRUE(w->handleMenu(fw::MenuItem(QStringLiteral("DebugA"))));
    QApplication::processEvents();
    const QStringList lines = report(QStringLiteral("Correspondence Analysis"));
    // One kept component: all of the inertia, and one vector entry per row.
    EXPECT_TRUE(lines.contains(QStringLiteral(" 100.000   %"))) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral(" 100.000   Cumulative %")));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(AppOpenIDataTest, AnUnreadableFileIsToldAndShownAsText) {
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } rows[] = {
        {"counts beyond the text", QByteArrayLiteral("\tI\t1\t2000000000\t3\tHuge\r1\t2\t3\tA\r"), "2000000000 rows"},
        {"negative counts", QByteArrayLiteral("\tI\t1\t-1\t3\tNone\r"), "-1 rows"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both recorders are emptied for each row, as the counts of one below refer to this file
        // alone.
        opened.clear();
        dialogs.clear();
        App().OpenFile(write(root, QStringLiteral("data.txt"), row.bytes));
        EXPECT_EQ(dataWindow(), nullptr);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].kind, OpenerKind::Text);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Alert);
        EXPECT_TRUE(dialogs[0].explanation.contains(QString::fromLatin1(row.reason)))
            << dialogs[0].explanation.toStdString();
        closeAll();
    }
}

TEST_F(AppOpenIDataTest, AnalysisOfATableWithAnEmptyRowIsRefusedInWords) {
    auto* w = new IDataWindow;
    // Decoding accepts the row of zeros; only the analysis refuses it, as a row that sums to 0 has
    // no profile to compute.
    ASSERT_TRUE(w->itsData->Decode(QStringLiteral("\tI\t1\t2\t2\tT\r1\t2\tA\r0\t0\tB\rx\ty\r")));
    // The command counts as handled even when the analysis is refused.
    EXPECT_TRUE(w->handleMenu(fw::MenuItem(QStringLiteral("DebugA"))));
    ASSERT_EQ(dialogs.size(), 1);
    // The message counts rows from 1, so B, at index 1, is row 2.
    EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("Row 2 (B) has no counts")));
    EXPECT_TRUE(report(QStringLiteral("Correspondence Analysis")).isEmpty());
}

} // namespace
