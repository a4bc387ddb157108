// The induction window driven by clicks: open a case file, list, dump, and
// a damaged file that leaves what was read before.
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
    // Before any file: Induct one empty line, Debug and Dump nothing.
    click(w->InductBut);
    click(w->DebugBut);
    click(w->DumpBut);
    EXPECT_EQ(log(w), QStringLiteral("\n"));

    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    ASSERT_EQ(w->AttMen->listCount(), 2);
    EXPECT_EQ(w->AttMen->list(0), QStringLiteral("colour"));
    EXPECT_EQ(w->AttMen->listIndex(), 1);
    click(w->InductBut);
    click(w->DebugBut);
    EXPECT_EQ(log(w), QStringLiteral("\n"
                                     "size = small  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "size = large  corr=1  err=1\n"
                                     "  colour = red corr=1 err=1  bin=0.75  inf=0\n"
                                     "  colour = blue corr=0 err=0  bin=1  inf=0\n"
                                     "\n"
                                     "small\n100: 1\n001: 1\nlarge\n001: 1\n100: 1\n\n"));
    EXPECT_FALSE(w->InductLog->XChanged);
}

TEST_F(InductWindowInput, ADamagedFileKeepsTheEarlierDataAndMenu) {
    InductWindow* w = open();
    chooseFile(write(QStringLiteral("example.txt"), kExample).nativePath());
    click(w->OpenBut);
    const cInduct* first = w->itsInduct.get();
    chooseFile(write(QStringLiteral("bad.txt"), "\tD\t1\t2\t3\ncolour\tred\tblue\nsize\tsmall\tlarge\n1\t2\n0\t?\n").nativePath());
    click(w->OpenBut);
    chooseFile(QString());   // cancelled
    click(w->OpenBut);
    EXPECT_EQ(log(w), QStringLiteral("Data Error\n"
                                     "The head line gives 3 cases, but only 2 case rows follow\n\n"
                                     "Data Error\nNo file was read\n\n"));
    EXPECT_EQ(w->itsInduct.get(), first);
    EXPECT_EQ(w->AttMen->listCount(), 2);
    click(w->DumpBut);
    EXPECT_TRUE(log(w).endsWith(QStringLiteral("**size**\nsmall\n110\n011\nlarge\n011\n110\n\n")));
}

} // namespace
