// The net window's own parts: the split and its handle, the scroll bars,
// the mark boxes, the link-type buttons and threshold, the editors' keys,
// the saved place, closing and printing; and the canvas's layout commands
// as undo steps.
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "analysis/AnalysisFixtures.h"
#include "analysis/princom/GridPrinCom.h"
#include "framework/gui/NumberKeys.h"
#include "framework/core/Timer.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/Printing.h"
#include "framework/gui/Rectangle.h"
#include "framework/gui/ScrollBar.h"
#include "framework/gui/Separator.h"
#include "framework/gui/TextField.h"
#include "net/Link.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NetCanvasKit.h"
#include "net/ui/NodeTypeCanvas.h"
#include "support/DialogAnswers.h"
#include "support/PdfWords.h"
#include "util/cText.h"
#include "util/VersionU.h"

namespace {

using namespace tv;
using tvtest::PdfPage;
using tvtest::pdfWordBoxes;

// Drives a live net window with simulated mouse and keyboard input. The window, its canvas and the
// net come from the base fixture; the helpers here look nodes up, drag the split and click boxes.
// Tests that put another net or window in place of these members must keep the members in step, as
// the helpers work on whatever they hold.
class WindowParts : public nettest::NetCanvasTest {
protected:
    void SetUp() override {
        // These settings are static, so they are given fixed values before the base fixture sets
        // up, whatever an earlier test left in them.
        VersionU::gUndoMax = 50;
        VersionU::gBackCol = 0xE5DAA6;
        NetCanvasTest::SetUp();
        // Focus goes only to an active window.
        QApplication::setActiveWindow(window);
        // Activation is asynchronous on most platforms, so the tests wait for it; without it the
        // checks of hasFocus() would fail whatever the window does.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The node of the label: undoing reads the net afresh, with new nodes.
    fw::Ref<Node> node(const QString& label) const {
        // The first node with the label wins, so a test needs distinct labels. With no match the
        // reference is empty, and callers that use it at once rely on the label being there.
        for (const auto& n : net->Nodes)
            if (n->label == label)
                return n;
        return {};
    }
    // A press on the splitter handle, one move of dy and the release.
    void dragSplitter(int dy) {
        // The points are in the handle's own coordinates, so dy is the wanted top less the present
        // one: going from 151 to 100 is dy = -51, a move from y = 3 to y = -48.
        fw::Rectangle* handle = window->Splitter();
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(8, 3));
        QTest::mouseMove(handle, QPoint(8, 3 + dy));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(8, 3 + dy));
    }
    // The click lands near the left edge because a check box can be wider than its mark and
    // caption, and a click in the empty part beside them would not toggle it.
    void clickBox(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
};

// The split has six levels, 0 to 5, each with a fixed top. The loop runs from the widest level
// down, so each call has to close a part, and the canvas must start exactly where the split
// stands.
TEST_F(WindowParts, TheSplitMovesByLevelAndByTheHandleAndSnapsUnderTheLowestPart) {
    auto* fresh = new MapWindow;   // the layout's sizes: palette and link panel 20 high
    fresh->PositionAll();
    const int levels[] = {0, 42, 65, 88, 111, 151};
    for (int level = 5; level >= 0; --level) {
        SCOPED_TRACE(level);
        fresh->SplitPosition(level, false);
        EXPECT_EQ(fresh->Splitter()->top(), levels[level]);
        EXPECT_EQ(fresh->SplitPositionGet(), level);
        EXPECT_EQ(fresh->itsMapCanvas().top(), levels[level]);
    }
    fresh->SplitPosition(5, false);
    // With true the call only opens: asking for level 3 while level 5 is shown changes nothing,
    // where false would close down to 3.
    fresh->SplitPosition(3, true);   // open that far already
    EXPECT_EQ(fresh->SplitPositionGet(), 5);
    // Level 6 lies past the last one, and the split stays at 5.
    fresh->SplitPosition(6, false);
    EXPECT_EQ(fresh->SplitPositionGet(), 5);

    // dragSplitter works on the window member, so the new window takes its place for the drags.
    // The fixture's own window is put back at the end of the test.
    std::swap(window, fresh);
    // The release at 100 lies between level 3 at 88 and level 4 at 111, and the split falls back
    // to the lower of the two.
    dragSplitter(100 - 151);   // released at 100: label, palette and link types shown
    EXPECT_EQ(window->Splitter()->top(), 88);
    // The double negation reads: the mark panel must be hidden at this level.
    EXPECT_FALSE(window->MarkRect()->isHidden() == false);
    dragSplitter(30 - 88);   // the label panel's bottom 40 is not above 30
    EXPECT_EQ(window->Splitter()->top(), 0);
    EXPECT_TRUE(window->LabelRect()->isHidden());
    // With everything closed the canvas fills 0 to 384, while the vertical scroll bar begins at 6
    // and reaches 385.
    EXPECT_EQ(window->EditSeparator()->top(), -1);
    EXPECT_EQ(window->ScrollBarY()->top(), 6);
    EXPECT_EQ(window->ScrollBarY()->height(), 379);
    EXPECT_EQ(window->itsMapCanvas().top(), 0);
    EXPECT_EQ(window->itsMapCanvas().height(), 384);
    dragSplitter(1000);   // stops under the note editor
    EXPECT_EQ(window->Splitter()->top(), 151);
    std::swap(window, fresh);
}

TEST_F(WindowParts, ScrollBarsFollowTheNetAndMoveTheCanvasOnlyWhenTheUserMovesThem) {
    // The canvas gets the content size less 16 each way, which gives the 484 by 384 that the
    // numbers below are worked out from.
    window->setContentSize(500, 400);
    window->SplitPosition(0, false);
    ASSERT_EQ(canvas->width(), 484);
    ASSERT_EQ(canvas->height(), 384);
    // The net's size is set directly, so the expected range does not depend on nodes: 10000 + 1000
    // - 484 = 10516 across, with steps of 484 / 10 = 48 and 484 - 10 = 474.
    net->width = 1000;
    net->height = 300;
    window->AdjustScrollBars();
    const fw::ScrollBar* x = window->ScrollBarX();
    const fw::ScrollBar* y = window->ScrollBarY();
    EXPECT_EQ((QList<int>{x->minimum(), x->maximum(), x->value(), x->lineStep(), x->pageStep()}),
              (QList<int>{10000, 10516, 10000, 48, 474}));
    EXPECT_EQ((QList<int>{y->minimum(), y->maximum(), y->value(), y->lineStep(), y->pageStep()}),
              (QList<int>{10000, 10000, 10000, 38, 374}));   // shorter than the canvas: at its start
    // Setting the ranges and values from the net must not scroll the canvas in turn.
    EXPECT_EQ(canvas->oriX, 0);
    // Stands for the user's move: the canvas takes the value less the 10000 offset, so 10100
    // becomes an origin of 100.
    window->ScrollBarX()->setValue(10100);
    EXPECT_EQ(canvas->oriX, 100);
}

// A mark is one number: the row of the mark type times 256, plus one bit for each of the boxes 0
// to 7. Box 8 is Off and has no bit; it stands for a mark without components, which GetMark gives
// as 0 whatever type is chosen.
TEST_F(WindowParts, MarkBoxesHoldTheMarkOfTheNextNode) {
    net->AddMarkStyle(QStringLiteral("Fourth"), fw::rgb(1, 2, 3), fw::rgb(4, 5, 6));
    window->UpdateStyleInfo();
    EXPECT_EQ(window->MarksMenu()->listCount(), 4);
    EXPECT_EQ(window->MarksMenu()->listIndex(), 2);   // the row chosen before, by its name
    // With -1 in place of a row the last one is chosen, here the type just added.
    window->InitMarkTypes(*net, -1);
    EXPECT_EQ(window->MarksMenu()->listIndex(), 3);
    EXPECT_EQ(window->GetMark(), 0u);

    // 833 is 3 * 256 + 64 + 1: row 3 with boxes 6 and 0.
    window->MarkSetup(833);
    EXPECT_EQ(window->MarksMenu()->listIndex(), 3);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(window->MarkChk(i)->value(), i == 0 || i == 6) << i;
    EXPECT_EQ(window->GetMark(), 833u);
    // 512 is row 2 with no component bit, so Off is checked and the mark reads 0, not 512.
    window->MarkSetup(512);
    EXPECT_EQ(window->MarksMenu()->listIndex(), 2);
    EXPECT_TRUE(window->MarkChk(8)->value());
    EXPECT_EQ(window->GetMark(), 0u);

    // Level 4 is the first that shows the mark panel, so the boxes are on screen when they are
    // clicked.
    window->SplitPosition(4, false);
    const struct {
        const char* name;
        int box;
        std::uint32_t mark;
        bool off;
    } clicks[] = {
        {"a component takes Off away", 0, 1 + 512, false},
        {"Off clears the components", 8, 0, true},
        {"unchecking Off gives frame and fill", 8, 192 + 512, false},
        {"one of two unchecked", 6, 128 + 512, false},
        {"the last unchecked: Off again", 7, 0, true},
    };
    // The clicks build on one another and on row 2 left by the setup above, so their order
    // matters. Unchecking Off has to leave some mark, so it checks boxes 6 and 7, 64 + 128 = 192;
    // unchecking those two one after the other brings Off back.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.name);
        clickBox(window->MarkChk(c.box)->focusTarget());
        EXPECT_EQ(window->GetMark(), c.mark);
        EXPECT_EQ(window->MarkChk(8)->value(), c.off);
    }
    // Box 3 is checked first, so the zero below comes from the missing type and not from missing
    // components.
    clickBox(window->MarkChk(3)->focusTarget());
    window->MarksMenu()->setListIndex(-1);
    EXPECT_EQ(window->GetMark(), 0u);   // no mark type chosen: no mark
}

TEST_F(WindowParts, LinkTypeButtonsFollowTheNetsTypesAndTheClicks) {
    // The net's own types are cleared so that exactly 25 are laid out, enough for several rows.
    net->LinkStyles.clear();
    for (int i = 0; i < 25; ++i)
        net->AddLinkStyle(QStringLiteral("Type %1").arg(i), 1, 1, 2, 0, 1, 0, fw::Color(), fw::Color(), fw::Color(),
                          fw::Color());
    window->setContentSize(500, 400);
    window->UpdateStyleInfo();
    // The sizes below rest on this length: a button is 44 + 2 wide, ten would fit in 500, and 25
    // in three even rows makes 9 * 46 = 414 by 3 * 16 = 48.
    ASSERT_EQ(net->GetLinkMaxLength(), 44);
    EXPECT_EQ(window->LinkRect()->width(), 414);
    EXPECT_EQ(window->LinkRect()->height(), 48);
    EXPECT_EQ(window->LinkBut(9)->top(), window->LinkBut(0)->top() + 16);   // rows of 9
    EXPECT_EQ(window->GetSelectedLink(), 0);

    window->SplitPosition(3, false);
    // The buttons work as one choice: pressing the fourth releases the first, which was selected
    // until now.
    QTest::mouseClick(window->LinkBut(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->GetSelectedLink(), 3);
    EXPECT_FALSE(window->LinkBut(0)->value);
    EXPECT_EQ(window->LinkBut(3)->helpTag(), QStringLiteral("Type 3"));

    // One type goes in at the front and the last goes out, so the count stays 25 while Type 3
    // moves from index 3 to 4. A selection kept by index would now point at Type 2.
    net->LinkStyles.insert(0, LinkStyle::Make(QStringLiteral("New"), 1, fw::Color(), fw::Color()));
    net->LinkStyles.remove(net->LinkStyles.count() - 1);
    window->UpdateStyleInfo();   // the selection follows the type's name
    EXPECT_EQ(window->GetSelectedLink(), 4);

    // At 1000 wide 21 buttons would fit in a row, so two rows are enough, and 25 shared between
    // them gives 13 and 12.
    window->setContentSize(1000, 400);   // thirteen a row
    window->UpdateStyleInfo();
    EXPECT_EQ(window->LinkRect()->width(), 13 * 46);
    EXPECT_EQ(window->LinkRect()->height(), 2 * 16);
}

// The threshold is kept as linkbase, the number of links lying below the level typed. With links
// at 10, 40 and 50, a level of 45 leaves two below it, so linkbase is 2, and a level above them
// all makes it 3.
TEST_F(WindowParts, TheThresholdHidesLowLinksAndScrollBarsLeaveItsFieldAlone) {
    net->EmptyMap();
    fw::Array<fw::Ref<Node>> nodes;
    for (int i = 0; i < 4; ++i)
        nodes.append(add(QStringLiteral("N%1").arg(i), 60 * i, 0));
    const char* levels[] = {"10.00", "40.00", "50.00"};
    // The four nodes form a chain of three links with rising levels, so each possible linkbase
    // stands for a different set of hidden links.
    for (int i = 0; i < 3; ++i)
        net->AddLink(nodes[i], nodes[i + 1], 0, 0, Link::Active, QString::fromLatin1(levels[i]));
    window->LinkShowManager();
    // The horizontal scroll bar starts at 88 once the link controls are shown at its left.
    EXPECT_EQ(window->ScrollBarX()->left(), 88);
    EXPECT_TRUE(window->LinkManager());
    EXPECT_FALSE(window->LinkLabChk()->isHidden());

    QWidget* field = window->WEDit()->focusTarget();
    // The field is emptied first because simulated keys add to the text already there.
    window->WEDit()->setText(QString());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("45"));
    QTest::keyClick(field, Qt::Key_Return);
    // Return applies the level, rewrites the field with the text the net gives for it, and takes
    // the focus out of the field.
    EXPECT_EQ(net->linkbase, 2);
    EXPECT_EQ(window->WEDit()->text(), net->LinkLevelStr(0));
    EXPECT_FALSE(field->hasFocus());

    pause();
    field->setFocus();
    // This text is left unconfirmed. Adjusting the scroll bars must neither apply it, which would
    // bring linkbase to 0, nor write over it, nor take the focus from someone still typing.
    window->WEDit()->setText(QStringLiteral("5"));
    window->AdjustScrollBars();
    EXPECT_EQ(net->linkbase, 2);
    EXPECT_EQ(window->WEDit()->text(), QStringLiteral("5"));
    EXPECT_TRUE(field->hasFocus());

    pause();
    window->WEDit()->setText(QStringLiteral("1e300"));   // clamped, not undefined
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(net->linkbase, 3);

    // A comma typed is the point; two marks pasted are refused beside the
    // field, never read as the level up to the first.
    pause();
    field->setFocus();
    window->WEDit()->setText(QString());
    // linkbase is 3 from the step before, so its return to 2 shows that 45.5 was really applied.
    QTest::keyClicks(field, QStringLiteral("45,5"));
    EXPECT_EQ(window->WEDit()->text(), QStringLiteral("45.5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(net->linkbase, 2);
    pause();
    field->setFocus();
    // The refusals are counted from here, so that exactly one more is expected, whatever was
    // refused earlier.
    const int refusals = fw::numberRefusals(*window->WEDit());
    // Setting the text directly stands for a paste, as it skips the handling of single keys. Read
    // only up to the comma it would be level 4, below all three links, and linkbase would drop to
    // 0; instead it stays 2 and the text is left for the user to correct.
    window->WEDit()->setText(QStringLiteral("4,0.5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(net->linkbase, 2);
    EXPECT_EQ(fw::numberRefusals(*window->WEDit()), refusals + 1);
    EXPECT_EQ(window->WEDit()->text(), QStringLiteral("4,0.5"));

    // Building the net may have set the flag already, so it is cleared to show that the click
    // alone sets it.
    net->XChanged = false;
    clickBox(window->LinkLabChk()->focusTarget());
    EXPECT_TRUE(net->ShowLinkLabels());
    EXPECT_TRUE(net->XChanged);   // the switch is saved with the net
    // The switch is on already: this call sets a state and does not toggle it.
    window->LinkLabSet(true);
    EXPECT_TRUE(window->LinkLabChk()->value());
}

TEST_F(WindowParts, ReturnConfirmsTheEditorsAndTabMovesOnFromThem) {
    // All parts are opened first, as keys and focus only reach editors that are shown.
    window->SplitPosition(5, false);
    window->NodeTypes()->SetIndex(2);
    typeLabel(QStringLiteral("Idea"));
    ASSERT_EQ(net->Nodes.count(), 1);
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("Idea"));
    // Only the low byte of a node's type is its number in the list; higher bits can be set beside
    // it, so they are masked off.
    EXPECT_EQ(net->Nodes[0]->type & 255, 2);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Add Node"));

    QWidget* label = window->LabelField()->focusTarget();
    QWidget* note = window->NoteField()->focusTarget();
    // In reading order: the label, the node types below it; the note at
    // the panel's foot, after the marks, and the canvas after it.
    label->setFocus();
    // Tab has to leave the editor instead of typing a tab into it, and Shift+Tab from the next
    // control has to lead back.
    QTest::keyClick(label, Qt::Key_Tab);
    EXPECT_TRUE(window->NodeTypes()->hasFocus());
    QTest::keyClick(window->NodeTypes(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(label->hasFocus());
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Tab);
    EXPECT_TRUE(canvas->hasFocus());
    window->SplitPosition(3, false);   // the note editor hidden: Tab passes it
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Tab);
    EXPECT_TRUE(window->NodeTypes()->hasFocus());
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Return, Qt::ShiftModifier);   // a line break only
    EXPECT_EQ(net->Nodes.count(), 1);
}

// The window's state is saved in the net's own data as six numbers: left, top, width, height and
// the canvas origin. The second half sizes the window from the net, never below the size passed
// in.
TEST_F(WindowParts, TheWindowKeepsItsPlaceInTheNet) {
    window->setBounds(100, 60, 1015, 400);
    canvas->setOrigin(-12, 0);
    window->SaveWindowProperties();
    EXPECT_EQ(net->Data(QStringLiteral("Window")), QStringLiteral("100,60,1015,400,-12,0"));

    add(QStringLiteral("A"), 0, 0);
    // The net's size is set after the node is added, so the sums are known: 1000 + 16 = 1016 is
    // over the 400 passed and is taken, 0 + 300 + 16 = 316 is under it and 400 stays.
    net->width = 1000;
    net->top = 0;
    net->height = 300;
    window->setBounds(10, 10, 300, 300);
    window->WindowSize(400, 400);
    EXPECT_EQ(window->contentWidth(), 1016);
    EXPECT_EQ(window->contentHeight(), 400);
}

TEST_F(WindowParts, ClosingAChangedNetWhoseSaveWasCancelledKeepsTheWindow) {
    add(QStringLiteral("A"), 0, 0);
    net->XChanged = true;
    // A QPointer turns null when its object is deleted, so it can be checked without touching a
    // window that may be gone.
    QPointer<MapWindow> kept(window);
    // Both answers have to be in place before closeWindow, which asks its questions while it runs.
    tvtest::answerMessage(1);                  // Save…
    fw::TestHooks::answerFileDialog(QString());   // … then cancel its file dialog
    EXPECT_FALSE(window->closeWindow());
    EXPECT_TRUE(kept);
    // The net must still count as changed, or the next attempt to close would drop the work
    // without asking.
    EXPECT_TRUE(net->XChanged);

    QTemporaryDir dir;
    tvtest::answerMessage(1);
    fw::TestHooks::answerFileDialog(dir.filePath(QStringLiteral("Kept.tnet")));
    EXPECT_TRUE(window->closeWindow());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Kept.tnet"))));
    // The window has been closed, so the fixture's pointer to it is cleared.
    window = nullptr;
}

TEST_F(WindowParts, PrintingCutsTheNetIntoPagesOrFitsItOnOne) {
    QTemporaryDir dir;
    // The hooks answer in place of the dialogs. The one for printing also sends the output to a
    // PDF file, which the test then reads back.
    fw::PrintDialogHooks::pageSetup = [](QPrinter&) { return false; };
    const fw::PrinterSetup defaults;
    // The cases are given in pages and multiplied by the real page size, so they hold for any
    // default paper.
    const double pageW = defaults.width(), pageH = defaults.height();
    const struct {
        const char* name;
        double width, height;
        const char* item;
        int pages;
    } cases[] = {
        {"2.5 by 1.2 pages", 2.5, 1.2, "FilePrint", 6},
        {"fitted", 2.0, 0.5, "FilePrintFit", 1},
        {"one page", 0.5, 0.5, "FilePrint", 1},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("net%1.pdf").arg(++run));
        fw::PrintDialogHooks::print = [path](QPrinter& p) {
            p.setOutputFileName(path);
            return true;
        };
        net->EmptyMap();
        add(QStringLiteral("A"), 0, 0);
        // B marks the far corner of the net. The 40 and 20 taken off leave room for its own size,
        // so the net ends near the wanted number of pages: 2.5 by 1.2 pages are cut into 3 columns
        // and 2 rows, 6 sheets.
        add(QStringLiteral("B"), std::int64_t(pageW * c.width) - 40, std::int64_t(pageH * c.height) - 20);
        net->SurroundRectNormal();
        ASSERT_TRUE(choose(c.item));
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QString bytes = QString::fromLatin1(pdf.readAll());
        // The last character class leaves out the /Pages entry, the root of the page tree, which
        // would otherwise count as one page more.
        EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), c.pages);
    }
    // Printing must leave nothing behind in the shared state that drawing on screen uses
    // afterwards.
    EXPECT_FALSE(Map::gBW);
    EXPECT_EQ(window->TimerRefresh()->mode(), fw::Timer::Mode::Single);
    // The hooks are static and outlive the test, so they are cleared for the tests that follow.
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::pageSetup = nullptr;
}

// The drawing of each page of a PDF the print path wrote, in page order
// (Qt writes each page's content as one stream, compressed or not).
QList<QByteArray> pdfPageContents(const QByteArray& pdf) {
    // Gives one entry for each page found, in the order of the file. A page whose stream cannot be
    // found gets an empty entry instead of being left out, so that the index still matches the
    // page number.
    QList<QByteArray> pages;
    static const QRegularExpression page(QStringLiteral("/Type /Page\\s*/Parent \\d+ 0 R\\s*/Contents (\\d+) 0 R"));
    // Latin-1 maps each byte to one character, so the binary parts of the file do no harm to the
    // search.
    const QString text = QString::fromLatin1(pdf);
    for (auto it = page.globalMatch(text); it.hasNext();) {
        // The line break in front keeps object 2 from being found inside "12 0 obj".
        const QByteArray header = "\n" + it.next().captured(1).toLatin1() + " 0 obj";
        const qsizetype at = pdf.indexOf(header);
        const qsizetype start = pdf.indexOf("stream\n", at) + 7;
        const qsizetype end = pdf.indexOf("\nendstream", start);
        // A failed search gives -1, so start is then -1 + 7 = 6; a real start is at least 7.
        if (at < 0 || start < 7 || end < 0) {
            pages << QByteArray();
            continue;
        }
        const QByteArray stream = pdf.mid(start, end - start);
        if (pdf.mid(at, start - at).contains("/FlateDecode")) {
            // qUncompress expects four bytes with the expected size, highest byte first, ahead of
            // the zlib data, and a PDF stream has none. The bytes 0, 16, 0, 0 say 1048576.
            QByteArray sized(4, 0);
            sized[1] = char(0x10);   // room for a megabyte, grown when needed
            pages << qUncompress(sized + stream);
        } else {
            pages << stream;
        }
    }
    return pages;
}

// A page range must not shift the sheets: with 2 to 3 chosen from six pages, the file still has
// six, and only the second and third carry a drawing.
TEST_F(WindowParts, PagesOutsideTheChosenRangeArePrintedBlankInTheirPlaces) {
    QTemporaryDir dir;
    fw::PrintDialogHooks::pageSetup = [](QPrinter&) { return false; };
    const fw::PrinterSetup defaults;
    // 2.5 by 1.2 pages: six pages.
    add(QStringLiteral("A"), 0, 0);
    add(QStringLiteral("B"), std::int64_t(defaults.width() * 2.5) - 40, std::int64_t(defaults.height() * 1.2) - 20);
    net->SurroundRectNormal();
    const struct {
        int from, to;   // 0, 0: every page
        QList<bool> drawn;
    } cases[] = {
        {0, 0, {true, true, true, true, true, true}},
        {1, 1, {true, false, false, false, false, false}},
        {2, 3, {false, true, true, false, false, false}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        const QString path = dir.filePath(QStringLiteral("range%1.pdf").arg(++run));
        fw::PrintDialogHooks::print = [path, c](QPrinter& p) {
            p.setOutputFileName(path);
            // Without a call to setFromTo the printer has no range, which means all pages.
            if (c.from > 0)
                p.setFromTo(c.from, c.to);
            return true;
        };
        ASSERT_TRUE(choose("FilePrint"));
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QList<QByteArray> pages = pdfPageContents(pdf.readAll());
        QList<bool> drawn;
        for (const QByteArray& content : pages)
            drawn << content.contains(" re\n");   // the page's background, at least
        EXPECT_EQ(pages.count(), 6);
        EXPECT_EQ(drawn, c.drawn);
    }
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::pageSetup = nullptr;
}

// The pages are cut from the printable area the print dialog settled on:
// the same net turned to landscape there takes fewer sheets.
TEST_F(WindowParts, PagesFollowThePageChosenInThePrintDialog) {
    // The net is measured in upright pages, but the paper is turned only inside the print hook.
    // Tiles worked out before the dialog returns would still be 3 by 2.
    QTemporaryDir dir;
    fw::PrintDialogHooks::pageSetup = [](QPrinter&) { return false; };
    const fw::PrinterSetup defaults;
    add(QStringLiteral("A"), 0, 0);
    add(QStringLiteral("B"), std::int64_t(defaults.width() * 2.5) - 40, std::int64_t(defaults.height() * 1.2) - 20);
    net->SurroundRectNormal();
    const QString path = dir.filePath(QStringLiteral("landscape.pdf"));
    fw::PrintDialogHooks::print = [path](QPrinter& p) {
        p.setOutputFileName(path);
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    ASSERT_TRUE(choose("FilePrint"));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageContents(pdf.readAll()).count(), 4);   // 2 by 2 landscape sheets, not 3 by 2 upright
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::pageSetup = nullptr;
}

// A map of principal components printed fitted lies on one page, every word
// of it inside the page's printable area; printed at its own size it takes
// as many pages as its size in printable areas, none of them empty.
TEST_F(WindowParts, AnAnalysisMapPrintsInsideThePrintableArea) {
    // The words on the pages are read with an outside tool, so without it the test is skipped and
    // does not fail.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils, installed by dev/install-deps) is missing";
    QTemporaryDir dir;
    fw::PrintDialogHooks::pageSetup = [](QPrinter&) { return false; };
    // The map is made by the analysis itself and passed to the canvas as encoded text, the way a
    // stored net is opened.
    auto pc = fw::Ref<GridPrinCom>::make(tvtest::ratingsGrid({{0, 2, 4, 1, 3}, {0, 4, 2, 3, 1}, {4, 3, 2, 1, 0}}, 5));
    pc->CalcPrinCom(false, false);
    pc->OutputMap(false, false, QString());
    cText text(pc->itsMap->Encode(false, false));
    ASSERT_TRUE(canvas->OpenMap(text));
    // Opening gives the canvas another net, so the fixture's reference has to follow it, or the
    // sizes below would be those of the old one.
    net = canvas->itsMap;
    fw::PrinterSetup defaults;
    // The margins are taken in points, the unit of the page sizes and word boxes they are compared
    // with.
    const QMarginsF margins = defaults.printer().pageLayout().margins(QPageLayout::Point);
    const struct {
        const char* item;
        int columns, rows;   // the net's size in printable areas, rounded up
    } cases[] = {
        {"FilePrintFit", 1, 1},
        {"FilePrint", int(std::ceil(double(net->width) / defaults.width())),
         int(std::ceil(double(net->height) / defaults.height()))},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        const QString path = dir.filePath(QStringLiteral("map%1.pdf").arg(++run));
        fw::PrintDialogHooks::print = [path](QPrinter& p) {
            p.setOutputFileName(path);
            return true;
        };
        ASSERT_TRUE(choose(c.item));
        const QList<PdfPage> pages = pdfWordBoxes(path);
        // A wrong number of pages stops the test here, before the loop checks words on pages that
        // should not exist.
        ASSERT_EQ(pages.size(), c.columns * c.rows);
        for (qsizetype k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE(k);
            const PdfPage& page = pages[k];
            // The printable area is the page less its four margins. The check below widens it by
            // one point on each side, to allow for rounding in the word boxes.
            const QRectF printable(margins.left(), margins.top(), page.width - margins.left() - margins.right(),
                                   page.height - margins.top() - margins.bottom());
            EXPECT_FALSE(page.words.isEmpty());
            for (const QRectF& w : page.words)
                EXPECT_TRUE(printable.adjusted(-1, -1, 1, 1).contains(w)) << w.x() << " " << w.y() << " " << w.right()
                                                                          << " " << w.bottom();
        }
    }
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::pageSetup = nullptr;
}

// Each command runs on the same start: A and B selected, Reference under the mouse. One that moves
// something adds exactly one step, and undoing it must give back the net's text unchanged; one
// that moves nothing adds no step and leaves the text as it was.
TEST_F(WindowParts, LayoutCommandsAreOneUndoStepEachAndOnlyWhenTheyMoveSomething) {
    add(QStringLiteral("Reference"), 100, 50);
    add(QStringLiteral("A"), 300, 60);
    add(QStringLiteral("B"), 500, 200);
    canvas->FixChangedMap();
    const struct {
        const char* name;
        std::function<void()> command;
        QString step;   // "" for none
    } cases[] = {
        {"align", [&] { canvas->NodesAlign(5, true); }, QStringLiteral("Align Nodes")},
        {"spread two moves nothing", [&] { canvas->NodesSpread(1, true); }, QString()},
        {"separate", [&] { canvas->NodesSeparate(3, 50, true); }, QStringLiteral("Separate Nodes")},
        {"same size", [&] { canvas->NodesResize(true, true, true); }, QStringLiteral("Same Size Nodes")},
        {"flip", [&] { canvas->NodesFlip(true, false, true); }, QStringLiteral("Flip Nodes")},
        {"nudge", [&] { canvas->NodesNudge(0, 4, false); }, QStringLiteral("Nudge Node")},
        {"locations", [&] {
             // With true the command reads the places from the label field: four numbers are
             // accepted, while the three in the next case are refused as a whole.
             window->LabelField()->setText(QStringLiteral("10 20 0 0"));
             canvas->mouseOver = node(QStringLiteral("A"));   // the reference stays
             canvas->NodesLocate(true);
         }, QStringLiteral("Set Node Locations")},
        {"locations with three parts", [&] {
             window->LabelField()->setText(QStringLiteral("10 20 0"));
             canvas->NodesLocate(true);
         }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetSelectAll(0, false);
        // The nodes are looked up by label in each round, because the undo at the end of the round
        // before has replaced them and old references would point at nodes no longer in the net.
        node(QStringLiteral("A"))->sel = 1;
        node(QStringLiteral("B"))->sel = 1;
        canvas->mouseOver = node(QStringLiteral("Reference"));
        const QString before = text();
        const auto steps = canvas->UndoData.size();
        c.command();
        if (c.step.isEmpty()) {
            EXPECT_EQ(canvas->UndoData.size(), steps);
            EXPECT_EQ(text(), before);
            // There is no step of this command to take back, so an undo here would act on
            // something else.
            continue;
        }
        ASSERT_EQ(canvas->UndoData.size(), steps + 1);
        EXPECT_EQ(canvas->UndoName(), c.step);
        EXPECT_NE(text(), before);
        canvas->Undo();
        EXPECT_EQ(text(), before);
    }
    // With false the command goes the other way and writes into the label field, starting with the
    // left and top of A and ending with the label of the node under the mouse.
    canvas->NodesLocate(false);
    const auto a = node(QStringLiteral("A"));
    EXPECT_TRUE(window->LabelField()->text().startsWith(QStringLiteral("%1 %2 ").arg(a->left).arg(a->top)));
    EXPECT_TRUE(window->LabelField()->text().endsWith(QStringLiteral(" Reference")));
}

// TextStyle switches between all and nothing: from level 3 it closes to 0, and from there it opens
// to 5, not back to 3.
TEST_F(WindowParts, TheStyleCommandsShowTheEditorsAndFlipTheStylesDialog) {
    window->SplitPosition(3, false);
    ASSERT_TRUE(choose("TextStyle"));   // shown: hidden
    EXPECT_EQ(window->SplitPositionGet(), 0);
    ASSERT_TRUE(choose("TextStyle"));   // hidden: all of it
    EXPECT_EQ(window->SplitPositionGet(), 5);

    ASSERT_TRUE(choose("TextEditStyle"));
    // The dialog is watched through a QPointer, so its deletion shows as null. settle() comes
    // before that check because a closed dialog may be deleted only once pending events have run.
    QPointer<MapStylesDialog> first = canvas->itsMapStyles;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isHidden());
    ASSERT_TRUE(choose("TextEditStyle"));   // the second time closes it
    settle();
    EXPECT_FALSE(first);
    EXPECT_FALSE(canvas->itsMapStyles);
    ASSERT_TRUE(choose("TextEditStyle"));   // a third time opens a new one
    EXPECT_TRUE(canvas->itsMapStyles);

    // Taking another net's types is one step, undone by one Undo.
    add(QStringLiteral("A"), 0, 0);
    // Called before the text is taken, so that anything it changes is already part of the state
    // the undo is compared with.
    canvas->FixChangedMap();
    const QString before = text();
    auto other = Map::New();
    other->AddStyle(nettest::boxType(QStringLiteral("Only")));
    other->AddLinkStyle(QStringLiteral("Line"), 0, fw::Color(), fw::Color());
    canvas->TransferStyles(*other);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Transfer Styles"));
    // The palette is itself a small net with a node for each type, so its first label shows that
    // the new types have arrived.
    ASSERT_FALSE(window->NodeTypes()->itsMap->Nodes.isEmpty());   // the palette rebuilt, the choice kept by name
    EXPECT_EQ(window->NodeTypes()->itsMap->Nodes[0]->label, QStringLiteral("Only"));
    EXPECT_EQ(window->NodeTypes()->GetType(), QStringLiteral("Idea"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(text(), before);
}

TEST_F(WindowParts, TheMenuShowsTheNewestStepAndPasteOnlyForNetsOrText) {
    // The menu items belong to one model shared by the whole program, so their state can come from
    // earlier use.
    fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"));
    fw::MenuItem* paste = fw::MenuBar::model().find(QStringLiteral("EditPaste"));
    ASSERT_TRUE(undo && paste);
    // The window's own enabling, after the reset the menu bar makes first.
    const auto enabling = [&] {
        // Both items are switched off first, so an item found enabled was enabled by this very
        // call and not by the one before.
        undo->setEnabled(false);
        paste->setEnabled(false);
        window->Event_EnableMenuItems();
    };
    enabling();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    EXPECT_FALSE(undo->enabled());
    EXPECT_FALSE(paste->enabled());

    add(QStringLiteral("A"), 0, 0);
    // Naming a step is enough here: the menu takes its text from the newest step, whatever the
    // step holds.
    canvas->UndoSave(QStringLiteral("Paste Net"));
    fw::Clipboard::setPicture(QImage(4, 4, QImage::Format_RGB32));
    enabling();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Paste Net"));
    EXPECT_TRUE(undo->enabled());
    EXPECT_FALSE(paste->enabled());   // a picture alone
    // The same menu item, now with text on the clipboard: text can be pasted into a net, so the
    // item becomes available.
    fw::Clipboard::setText(QStringLiteral("Idea"));
    enabling();
    EXPECT_TRUE(paste->enabled());
}

} // namespace
