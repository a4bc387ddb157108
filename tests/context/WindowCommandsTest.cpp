// Scripts find windows by title or position and list them with their kinds.
#include <gtest/gtest.h>

#include <QApplication>

#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "support/OneScreenTest.h"
#include "text/ui/TextWindow.h"

namespace {

using tv::Names;

// Each test gets a context of its own and opens real windows, so the window commands read the
// application's live list.
struct WindowCommands : tvtest::OneScreenTest {
    // Activates and raises the window, then runs the waiting events, so that the change of front
    // window is handled before the test goes on to open or list another.
    tv::TextWindow* open(const QString& title) {
        auto* w = new tv::TextWindow;
        w->setTitle(title);
        w->show();
        w->activateWindow();
        w->raise();
        QApplication::processEvents();
        return w;
    }
    tv::cScriptContext c;
    // Reads one key of a hash that an earlier xGet filled, "W" unless another is named.
    QString get(const QString& key, const QString& d = QStringLiteral("W")) { return c.hGet({key, d}); }
};

TEST_F(WindowCommands, ListsTheOpenWindowsAndKeepsOldKeys) {
    tv::TextWindow* a = open(QStringLiteral("Report"));
    tv::TextWindow* b = open(QStringLiteral("REPORT"));
    tv::TextWindow* third = open(QStringLiteral("Notes"));
    (void)a;
    (void)third;
    // The second value names the hash to fill. Its entries are numbered from 1, as in "Title.1" to
    // "Title.3".
    c.xGet({QStringLiteral("Windows"), QStringLiteral("W")});
    EXPECT_EQ(c.hGetI({QStringLiteral("Count"), QStringLiteral("W")}), 3);
    EXPECT_EQ(get(QStringLiteral("Type.3")), QStringLiteral("Text"));
    QStringList titles;
    for (int n = 1; n <= 3; ++n)
        titles << get(QStringLiteral("Title.%1").arg(n));
    EXPECT_TRUE(titles.contains(QStringLiteral("Notes")));
    // Two titles that differ in case: the one nearer the front.
    const qint64 report = tv::ScriptU::GetWindowIndex(QStringLiteral("report"));
    // GetWindowIndex counts from 0, as its result indexes OpenWindows directly, while a script's
    // "#2" means OpenWindows()[1].
    EXPECT_EQ(tv::ScriptU::GetAWindow(QStringLiteral("report")), tv::ScriptU::OpenWindows().value(report));
    EXPECT_EQ(report, std::min(tv::ScriptU::OpenWindows().indexOf(a), tv::ScriptU::OpenWindows().indexOf(b)));
    // The fraction is cut off, not rounded: "#2.9" gives window 2, not 3.
    c.xGet({QStringLiteral("Windows"), QStringLiteral("W"), QStringLiteral("#2.9")});
    EXPECT_EQ(c.hGetI({QStringLiteral("Index"), QStringLiteral("W")}), 2);
    EXPECT_EQ(get(QStringLiteral("Title")), tv::ScriptU::OpenWindows()[1]->title());
    // Three windows are open, so "#4" is one past the end.
    for (const char* none : {"#0", "#", "#-1", "#4", "Missing"})
        EXPECT_EQ(tv::ScriptU::GetAWindow(QString::fromLatin1(none)), nullptr) << none;

    delete b;
    delete third;
    QApplication::processEvents();
    // Listing again into W overwrites keys without emptying the hash first, so Count, not the
    // presence of a key, tells how many entries are current.
    c.xGet({QStringLiteral("Windows"), QStringLiteral("W")});
    EXPECT_EQ(c.hGetI({QStringLiteral("Count"), QStringLiteral("W")}), 1);
    EXPECT_FALSE(get(QStringLiteral("Title.3")).isEmpty());   // left from the longer listing
    // Without a window of its own the context describes none.
    c.xGet({QStringLiteral("Windows"), QStringLiteral("V"), QString()});
    EXPECT_EQ(c.hCount({QStringLiteral("V")}), 0);
    c.xGet({QStringLiteral("Data"), QStringLiteral("G"), QStringLiteral("#1")});
    EXPECT_EQ(c.hCount({QStringLiteral("G")}), 0);
    // Neither "System" without a hash name nor the unknown "Other" throws, and neither leaves a
    // key in the store.
    c.xGet({QStringLiteral("System")});
    c.xGet({QStringLiteral("Other"), QStringLiteral("X")});
    EXPECT_FALSE(c.HStore()->hasKey(QStringLiteral("X")));
    EXPECT_FALSE(c.HStore()->hasKey(QStringLiteral("System")));
}

} // namespace
