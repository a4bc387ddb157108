// The induction window driven by clicks: open a case file, list, dump, and
// a damaged file that leaves no data set to answer from.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "input/InputFixture.h"

#include "framework/gui/PopupMenu.h"
#include "text/ui/EditPane.h"
#include "tools/induction/cInduct.h"
#include "tools/induction/ui/InductWindow.h"

namespace {

using namespace tv;
using tvtest::InputFixture;

class InductWindowInput : public InputFixture {
protected:
    InductWindow* open() {
        fw::MenuItem item(QStringLiteral("NewInduct"));
        EXPECT_TRUE(fw::MenuBar::dispatch(item, nullptr));
        auto* w = dynamic_cast<InductWindow*>(fw::Window::windows().first());
        EXPECT_NE(w, nullptr);
        return w;
    }
    void click(fw::PushButton* b) { QTest::mouseClick(b->qt(), Qt::LeftButton); }
    // The log as it reads, lines ended by "\\n".
    static QString log(InductWindow* w) { return w->InductLog->text().replace(QLatin1Char('\r'), QLatin1Char('\n')); }
};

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
    w->InductLog->setText(QString());

    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    ASSERT_EQ(w->AttMen->listCount(), 2);
    EXPECT_EQ(w->AttMen->list(0), QStringLiteral("colour"));
    EXPECT_EQ(w->AttMen->listIndex(), 1);
    click(w->InductBut);
    click(w->DebugBut);
    EXPECT_EQ(log(w), QStringLiteral("size = small  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "size = large  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "\n"
                                     "small\n100: 1\n001: 1\nlarge\n001: 1\n100: 1\n\n"));
    EXPECT_FALSE(w->InductLog->XChanged);
}

TEST_F(InductWindowInput, AFailedOpenLeavesNoDataToAnswerFromAndKeepsTheMenu) {
    InductWindow* w = open();
    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    chooseFile(write(QStringLiteral("bad.txt"), "\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n0\t?\n").nativePath());
    click(w->OpenBut);
    chooseFile(QString());   // cancelled
    click(w->OpenBut);
    EXPECT_EQ(log(w), QStringLiteral("Data Error\n"
                                     "The head line gives 3 cases, but only 2 case rows follow\n\n"
                                     "Data Error\nNo file was read\n\n"));
    EXPECT_EQ(w->itsInduct, nullptr);
    EXPECT_EQ(w->AttMen->listCount(), 2);
    // Induct, Debug and Dump answer nothing from the earlier file.
    for (fw::PushButton* b : {w->InductBut, w->DebugBut, w->DumpBut}) {
        const QString before = log(w);
        click(b);
        EXPECT_EQ(log(w).mid(before.size()), QStringLiteral("No data set: Open a file of cases that reads.\n\n"));
    }
}

// Open read whatever was chosen to its end: a named pipe held the window for
// ever and a device would have been read without end.
TEST_F(InductWindowInput, OpenReadsOnlyARegularFileUnderTheCapAndSaysWhyNot) {
    InductWindow* w = open();
    const QString fifo = root.child(QStringLiteral("fifo")).nativePath();
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = root.child(QStringLiteral("sub")).nativePath();
    ASSERT_TRUE(QDir().mkdir(folder));
    const fw::FolderItem big = write(QStringLiteral("big.txt"), kExample);
    {
        QFile f(big.nativePath());   // sparse: nothing is written
        ASSERT_TRUE(f.resize(cInduct::kMaxFileBytes + 1));
    }
    const struct {
        const char* name;
        QString path;
        QString said;   // what the log gains; "" for a file that reads
    } rows[] = {
        {"a named pipe", fifo, QStringLiteral("Data Error\nfifo is not a regular file.\n\n")},
        {"a folder", folder, QStringLiteral("Data Error\nsub is not a regular file.\n\n")},
        {"a file over the cap", big.nativePath(), QStringLiteral("Data Error\nbig.txt is larger than 16 MiB.\n\n")},
        {"an empty file", write(QStringLiteral("empty.txt"), "").nativePath(),
         QStringLiteral("Data Error\nempty.txt is empty.\n\n")},
        {"a device", QStringLiteral("/dev/zero"), QStringLiteral("Data Error\nzero is not a regular file.\n\n")},
        {"a good file", write(QStringLiteral("example.txt"), kExample).nativePath(), QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString before = log(w);
        chooseFile(row.path);
        click(w->OpenBut);
        EXPECT_EQ(log(w).mid(before.size()), row.said);
        if (row.said.isEmpty()) {
            ASSERT_NE(w->itsInduct, nullptr);
            EXPECT_EQ(w->AttMen->listCount(), 2);
        } else {
            EXPECT_EQ(w->itsInduct, nullptr);
        }
    }
}

} // namespace
