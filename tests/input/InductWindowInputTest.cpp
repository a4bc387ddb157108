// The induction window driven by clicks: open a case file, list, dump, and
// a damaged file that leaves no data set to answer from.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "input/InputFixture.h"
#include "support/TestSupport.h"

#include "framework/gui/PopupMenu.h"
#include "text/ui/EditPane.h"
#include "tools/induction/cInduct.h"
#include "tools/induction/ui/InductWindow.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

// Drives the induction window through its menu command and real mouse clicks, and judges it mostly
// by the text its log gains. A test arms the answer to the file dialog with chooseFile, clicks
// Open, then clicks Induct, Debug or Dump and compares the log. The window's data set and its
// attribute menu are checked apart from the log, because a failed open drops the first but leaves
// the second standing. Expected texts are exact wherever a whole message is known, so a change of
// wording in the window has to be made here too.
class InductWindowInput : public InputFixture {
protected:
    InductWindow* open() {
        // The window comes from the menu command, as for a user, and is then taken as the first in
        // the window list. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        fw::MenuItem item(QStringLiteral("NewInduct"));
        EXPECT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        auto* w = dynamic_cast<InductWindow*>(fw::Window::windows().first());
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The click goes to the Qt widget behind the button and is handled before this returns, so
    // callers read the log straight after it without waiting.
    void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    // The log as it reads, lines ended by "\\n".
    static QString log(InductWindow* w) { return w->InductLog->text().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
};

// The last two numbers of the head line are the counts of attributes (2) and of cases (3). Then
// comes a line per attribute, its name followed by its values, and a row per case giving the
// position, from 1, of the value it has for each attribute, with ? for unknown. So the cases are
// red and large, blue with no known size, red and small.
const QByteArray kExample = "\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n2\t?\n1\t1\n";

TEST_F(InductWindowInput, OpensTheExampleAndListsItsRules) {
    InductWindow* w = open();
    EXPECT_EQ(w->title(), QStringLiteral("Induction"));
    EXPECT_EQ(w->contentWidth(), 600);
    EXPECT_EQ(w->contentHeight(), 500);
    // Before any file, each button says there is nothing to work on.
    click(w->InductBut);
    click(w->DebugBut);
    click(w->DumpBut);
    const QString none = QStringLiteral("No data set: Open a file of cases that reads.\n\n");
    EXPECT_EQ(log(w), none + none + none);
    // Emptied so that the comparison after Open, Induct and Debug can cover the whole log.
    w->InductLog->setText(QString());

    // The answer has to be set before the click, since the file dialog is asked for and answered
    // while the click is being handled.
    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    ASSERT_EQ(w->AttMen->listCount(), 2);
    EXPECT_EQ(w->AttMen->list(0), QStringLiteral("colour"));
    // Index 1 is the second entry, size, selected without any click on the menu. This is why the
    // rules below conclude size from colour.
    EXPECT_EQ(w->AttMen->listIndex(), 1);
    click(w->InductBut);
    click(w->DebugBut);
    // Red covers the first and third cases, one large and one small, so for either size it scores
    // one right and one wrong. Blue occurs only in the case whose size is unknown, which counts as
    // neither, hence corr=0 err=0.
    EXPECT_EQ(log(w), QStringLiteral("example.txt: an induction file of 2 attributes and 3 cases.\n\n"
                                     "size = small  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "size = large  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "\n"
                                     "small\n100: 1\n001: 1\nlarge\n001: 1\n100: 1\n\n"));
    // Text written to the log must not mark it as changed.
    EXPECT_FALSE(w->InductLog->XChanged);
}

TEST_F(InductWindowInput, AFailedOpenLeavesNoDataToAnswerFromAndKeepsTheMenu) {
    InductWindow* w = open();
    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    // The head line promises three cases and two rows follow; that shortage is what the log
    // reports.
    chooseFile(write(QStringLiteral("bad.txt"), "\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n0\t?\n").nativePath());
    click(w->OpenBut);
    chooseFile(QString());   // cancelled
    click(w->OpenBut);
    // A cancelled dialog is logged as a data error as well, not passed over in silence.
    EXPECT_EQ(log(w), QStringLiteral("example.txt: an induction file of 2 attributes and 3 cases.\n\n"
                                     "Data Error\n"
                                     "The head line gives 3 cases, but only 2 case rows follow\n\n"
                                     "Data Error\nNo file was read\n\n"));
    EXPECT_EQ(w->itsInduct, nullptr);
    // The two entries are still those of example.txt, though its data set is gone.
    EXPECT_EQ(w->AttMen->listCount(), 2);
    // Induct, Debug and Dump answer nothing from the earlier file.
    for (fw::PushButton* b : {w->InductBut, w->DebugBut, w->DumpBut}) {
        const QString before = log(w);
        click(b);
        EXPECT_EQ(log(w).mid(before.size()), QStringLiteral("No data set: Open a file of cases that reads.\n\n"));
    }
}

// A grid file was read without a word and left an empty attribute menu, and
// Induct, Debug and Dump then each added an empty line: what was read is
// said, and each button says why it has nothing to list.
TEST_F(InductWindowInput, EachFileReadIsNamedAndEachButtonSaysWhyItHasNothingToList) {
    // A grid on its scales: one with a value off them is refused.
    QFile grid(tvtest::dataPath(QStringLiteral("grid-with-classes.txt")));
    ASSERT_TRUE(grid.open(QIODevice::ReadOnly));
    const QString noAttributes = QStringLiteral(": grid.tgrid holds no attributes. Open an induction file.\n\n");
    const QString noValues = QStringLiteral(": attribute none has no values.\n\n");
    const QString noData = QStringLiteral("No data set: Open a file of cases that reads.\n\n");
    // One row per kind of file, with the answers expected of Open and of the three buttons. A menu
    // of -1 means that the menu is not checked, as for the damaged file. In novalues.txt the
    // attribute without values is the second, the one the menu selects by itself, so Induct and
    // Debug have nothing to work on while Dump still lists both attributes.
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        QString opened;                 // what Open writes
        int menu;                       // the attribute menu's entries
        QString induct, debug, dump;    // what each button's log begins with
    } rows[] = {
        {"a grid file", QStringLiteral("grid.tgrid"), grid.readAll(),
         QStringLiteral("grid.tgrid: a grid file of 3 elements and 2 constructs: it reads, but a grid holds no "
                        "attributes to induce over; Induct, Debug and Dump need an induction file.\n\n"),
         0, QStringLiteral("Nothing to induce") + noAttributes, QStringLiteral("Nothing to list") + noAttributes,
         QStringLiteral("Nothing to dump") + noAttributes},
        {"an induction file", QStringLiteral("example.txt"), kExample,
         QStringLiteral("example.txt: an induction file of 2 attributes and 3 cases.\n\n"), 2,
         QStringLiteral("size = small  corr=1  err=1\n"), QStringLiteral("small\n100: 1\n"),
         QStringLiteral("**colour**\nred\n")},
        {"the chosen attribute has no values", QStringLiteral("novalues.txt"), "\tD\t1\t2\t1\ncolour\tred\tblue\nnone\n1\t?\n",
         QStringLiteral("novalues.txt: an induction file of 2 attributes and 1 case.\n\n"), 2,
         QStringLiteral("Nothing to induce") + noValues, QStringLiteral("Nothing to list") + noValues,
         QStringLiteral("**colour**\nred\n1\n0\nblue\n0\n1\n**none**\n\n")},
        {"a damaged file", QStringLiteral("bad.txt"), "\tD\t1\t1\t2\ncolour\tred\n1\n",
         QStringLiteral("Data Error\nThe head line gives 2 cases, but only 1 case row follows\n\n"), -1, noData, noData,
         noData},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row starts with an empty log, which the comparison of the whole
        // log with row.opened relies on.
        InductWindow* w = open();
        chooseFile(write(row.file, row.bytes).nativePath());
        click(w->OpenBut);
        EXPECT_EQ(log(w), row.opened);
        if (row.menu >= 0) {
            EXPECT_EQ(w->AttMen->listCount(), row.menu);
            // A menu without entries must also be disabled.
            EXPECT_EQ(w->AttMen->isEnabled(), row.menu > 0);
        }
        const struct {
            fw::PushButton* button;
            // A reference is enough here, as the strings belong to the row, which outlives this
            // table.
            const QString& said;
        } presses[] = {{w->InductBut, row.induct}, {w->DebugBut, row.debug}, {w->DumpBut, row.dump}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.button->caption().toStdString());
            const QString before = log(w);
            click(press.button);
            const QString gained = log(w).mid(before.size());
            // Only the beginning is compared, because a good file's listing goes on after it:
            // Debug on example.txt starts with "small" and "100: 1" and continues with further
            // lines.
            EXPECT_TRUE(gained.startsWith(press.said)) << gained.toStdString();
        }
        w->closeWindow();
    }
}

// Open read whatever was chosen to its end: a named pipe held the window for
// ever and a device would have been read without end.
TEST_F(InductWindowInput, OpenReadsOnlyARegularFileUnderTheCapAndSaysWhyNot) {
    InductWindow* w = open();
    const QString fifo = root.child(QStringLiteral("fifo")).nativePath();
    // A pipe with no writer: an ordinary blocking open for reading would wait on it without end,
    // so a wrong order of checks in the window would show as a hanging test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = root.child(QStringLiteral("sub")).nativePath();
    ASSERT_TRUE(QDir().mkdir(folder));
    // The file starts as the good example, so its size is the only reason left to refuse it.
    const fw::FolderItem big = write(QStringLiteral("big.txt"), kExample);
    {
        QFile f(big.nativePath());   // sparse: nothing is written
        // One byte past the cap, the smallest size that must be refused.
        ASSERT_TRUE(f.resize(cInduct::kMaxFileBytes + 1));
    }
    // The rows share one window. The good file comes last, so it also shows that the refusals
    // before it do not keep the window from opening a proper file.
    const struct {
        const char* name;
        QString path;
        QString said;   // what the log gains
    } rows[] = {
        {"a named pipe", fifo, QStringLiteral("Data Error\nfifo is not a regular file.\n\n")},
        {"a folder", folder, QStringLiteral("Data Error\nsub is not a regular file.\n\n")},
        {"a file over the cap", big.nativePath(), QStringLiteral("Data Error\nbig.txt is larger than 16 MiB.\n\n")},
        {"an empty file", write(QStringLiteral("empty.txt"), "").nativePath(),
         QStringLiteral("Data Error\nempty.txt is empty.\n\n")},
        {"a device", QStringLiteral("/dev/zero"), QStringLiteral("Data Error\nzero is not a regular file.\n\n")},
        {"a good file", write(QStringLiteral("example.txt"), kExample).nativePath(),
         QStringLiteral("example.txt: an induction file of 2 attributes and 3 cases.\n\n")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = log(w);
        chooseFile(row.path);
        click(w->OpenBut);
        EXPECT_EQ(log(w).mid(before.size()), row.said);
        // The expected text itself tells which outcome to check: a row beginning with "Data Error"
        // must leave no data set, any other must leave one with its two attributes in the menu.
        if (!row.said.startsWith(QStringLiteral("Data Error"))) {
            ASSERT_NE(w->itsInduct, nullptr);
            EXPECT_EQ(w->AttMen->listCount(), 2);
        } else {
            EXPECT_EQ(w->itsInduct, nullptr);
        }
    }
}

} // namespace
