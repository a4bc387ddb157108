// Copying, pasting and dropping on the canvas: net fragments through the
// clipboard's own "TNET" data, texts and web addresses as nodes, files as
// nodes that refer to them; each paste one undo step.
#include "NetCanvasKit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>

#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/core/Encoding.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/PushButton.h"
#include "net/MapExport.h"
#include "net/NodePicture.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTPicture.h"
#include "support/TestSupport.h"
#include "text/ui/MessageDialogs.h"

namespace {

using namespace tv;
using nettest::NetCanvasTest;
using nettest::ThreeNodeNetTest;

// The centre of a node in net coordinates.
QPoint centre(const fw::Ref<Node>& n) { return QPoint(int(n->left + n->width / 2), int(n->top + n->height / 2)); }
// Where a node put at the click point was anchored: centred on it, then
// shifted left by half its width again.
std::int64_t anchor(const fw::Ref<Node>& n) { return n->left + 2 * (n->width / 2); }

// The two pastes are checked against each other, not against a fixed place, so the test holds
// whatever size the nodes take.
TEST_F(NetCanvasTest, CopyThenPasteTwicePutsEachCopyFurtherDownRight) {
    const auto a = add(QStringLiteral("A"), 10, 10);
    const auto b = add(QStringLiteral("B"), 120, 60);
    net->LinkEdit(a, b, 0, false, false);
    canvas->FixChangedMap();
    EXPECT_TRUE(choose("EditCopy"));   // nothing selected: the whole net
    EXPECT_TRUE(fw::Clipboard::rawDataAvailable(QStringLiteral("TNET")));
    // Taken after FixChangedMap and the copy, so the comparison at the end covers just the two
    // pastes and their undoing.
    const QString before = text();

    canvas->clickX = 200;
    canvas->clickY = 150;
    ASSERT_TRUE(choose("EditPaste"));
    // Two nodes and one link were copied, so each paste adds that many: 2 + 2 = 4 nodes here, 6
    // after the second paste.
    ASSERT_EQ(net->CountNodes(), 4);
    EXPECT_EQ(net->Links.count(), 2);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Paste Net"));
    ASSERT_TRUE(choose("EditPaste"));
    ASSERT_EQ(net->CountNodes(), 6);
    // Nodes 2 and 3 are the first copy, 4 and 5 the second. Indices 2 and 4 hold the same place in
    // their copies, so their distance is the shift between the pastes.
    EXPECT_EQ(centre(net->Nodes[4]) - centre(net->Nodes[2]), QPoint(20, 20));
    // Only the newest copy is selected.
    for (qsizetype i = 0; i < net->Nodes.count(); ++i)
        EXPECT_EQ(net->Nodes[i]->sel, i >= 4 ? 1 : 0) << i;
    // Each paste is a step of its own, so it takes two undos to get back to the text before them.
    canvas->Undo();
    canvas->Undo();
    EXPECT_EQ(text(), before);
}

// Ctrl+C on selected nodes puts their picture on the clipboard in every
// form it is offered in, each with its bytes as another program reads
// them, beside the net's own data; Ctrl+V in a document inserts the picture.
TEST_F(ThreeNodeNetTest, CopiedNodesGiveEveryFormsBytesAndPasteIntoADocumentAsTheirPicture) {
    // A fatal assertion inside a helper returns from the helper alone; the wrapper ends the test
    // as well, so no clicks go to a window that is not active.
    ASSERT_NO_FATAL_FAILURE(activate());
    click(middle(a));
    click(middle(b), Qt::ShiftModifier);
    ASSERT_TRUE(a->sel && b->sel && !c->sel);
    // Made directly from the net, without the clipboard, so its size is an independent measure for
    // the image forms and for the picture pasted below.
    const std::optional<fw::Picture> shot = MapExport::MakePicture(*net, true, 1.0);
    ASSERT_TRUE(shot);
    const QSize size = shot->image().size();
    key(Qt::Key_C, Qt::ControlModifier);

    const QMimeData* m = QApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    const QStringList formats = m->formats();
    const QString netForm = fw::Clipboard::mimeTypeForRawType(QStringLiteral("TNET"));
    for (const QString& f : {QStringLiteral("image/png"), QStringLiteral("application/x-qt-image"), netForm})
        EXPECT_TRUE(formats.contains(f)) << qPrintable(formats.join(QLatin1Char(' ')));
    // This walks whatever is offered, not just the three forms named above: a form added beside
    // the net's own data must also decode to an image of this size, or the test fails.
    for (const QString& f : formats) {
        SCOPED_TRACE(qPrintable(f));
        const QByteArray bytes = m->data(f);
        EXPECT_FALSE(bytes.isEmpty());
        if (f != netForm) {
            EXPECT_EQ(QImage::fromData(bytes).size(), size);
        }
    }
    EXPECT_EQ(fw::decodeText(m->data(netForm)), net->Encode(true, false));

    auto* document = new FWindow;
    document->showWindow();
    QApplication::setActiveWindow(document);
    // Activation is only requested by the line before and arrives later with the event loop. The
    // key press needs the pane to have the focus in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(document));
    FPane* pane = document->ftc();
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_V, Qt::ControlModifier);
    const auto paragraph = pane->getDoc()->getParagraph(0);
    fw::Ref<FTPicture> picture;
    // If the paragraph has no picture the reference stays null, and the assertion after the loop
    // prints the document's text to show what was pasted instead.
    for (std::int64_t i = 0; i < paragraph->getItemCount(); ++i)
        if (const auto item = paragraph->getItem(i).as<FTPicture>())
            picture = item;
    ASSERT_TRUE(picture) << qPrintable(pane->getDoc()->getText());
    EXPECT_EQ(picture->getOriginalPicture().size(), size);
}

TEST_F(NetCanvasTest, PasteReadsTheClipboardsOwnNetData) {
    // Net data put there by another program (or another run of this one).
    auto other = Map::New();
    other->AddDefaults();
    other->AddNode(0, 0, 0, QStringLiteral("From elsewhere"));
    fw::Clipboard::clear();
    fw::Clipboard::addRawData(QStringLiteral("TNET"), fw::encodeText(other->Encode(false, false)));
    // A decoy: the program's own copy differs from the clipboard, so the label checked below can
    // only be right if DoPaste reads the "TNET" data.
    GeneralU::gClip = QStringLiteral("not what is on the clipboard");
    canvas->DoPaste();
    ASSERT_EQ(net->CountNodes(), 1);
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("From elsewhere"));
}

TEST_F(NetCanvasTest, NetDataThatCannotBeReadIsRefusedWithoutAStep) {
    add(QStringLiteral("A"), 10, 10);
    const QString before = text();
    int alerts = 0;
    // One answer is registered for each of the three texts below, so another text needs another
    // answer here. Closing the window ends the modal call and lets DoMapPaste return.
    for (int i = 0; i < 3; ++i)
        fw::TestHooks::answerModal([&alerts](fw::Window& w) {
            ++alerts;
            w.closeWindow();
        });
    // A text that is no net at all, a null string, and one that starts like net data but ends in a
    // record with a huge number.
    for (const QString& data : {QStringLiteral("no net"), QString(),
                                QStringLiteral("\tC\t9\tFFFFFF\t\t32\rT\t1000000000\r")}) {
        SCOPED_TRACE(data.toStdString());
        canvas->DoMapPaste(data);
        EXPECT_EQ(text(), before);
        // The node put in by add() leaves no step either; this check relies on that.
        EXPECT_TRUE(canvas->UndoData.isEmpty());
    }
    EXPECT_EQ(alerts, 3);
}

TEST_F(NetCanvasTest, PastedTextsBecomeNodes) {
    const struct {
        const char* name;
        QString text;
        // One label for each node, in the order of the nodes. For a web page the label is the last
        // part of the address, decoded and without its ending, while the note keeps the address as
        // it was pasted.
        QStringList labels;
        QString note;   // of the first node
    } rows[] = {
        {"one line", QStringLiteral("Just this"), {"Just this"}, QStringLiteral("Just this")},
        {"three lines", QStringLiteral("a\nb\nc"), {"a", "b", "c"}, QStringLiteral("a")},
        {"an empty line ends it", QStringLiteral("a\n\nb"), {"a"}, QStringLiteral("a")},
        {"tabs make lines of one label", QStringLiteral("x\ty"), {"x\ry"}, QStringLiteral("x y")},
        {"a web page", QStringLiteral("https://example.org/docs/Intro%20page.html"), {"Intro page"},
         QStringLiteral("https://example.org/docs/Intro%20page.html")},
        {"a host alone", QStringLiteral("http://www.example.org"), {"www.example"},
         QStringLiteral("http://www.example.org")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        net->EmptyMap();
        // The rows expect the same undo name, so a step left from the row before would hide a
        // paste that recorded none.
        canvas->UndoData.clear();
        fw::Clipboard::clear();
        fw::Clipboard::setText(r.text);
        ASSERT_TRUE(choose("EditPaste"));
        QStringList labels;
        for (const auto& n : net->Nodes)
            labels << n->label;
        EXPECT_EQ(labels, r.labels);
        ASSERT_FALSE(net->Nodes.isEmpty());
        EXPECT_EQ(net->Nodes[0]->note, r.note);
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Paste Text"));
    }
}

TEST_F(NetCanvasTest, PastedLinesStandOnAStaircase) {
    canvas->clickX = 100;
    canvas->clickY = 100;
    // Lines are parted by a carriage return here, by a line feed in the clipboard texts above;
    // both must split into nodes.
    canvas->DoTextPaste(QStringLiteral("one\rtwo\rsix"));
    ASSERT_EQ(net->CountNodes(), 3);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& p = net->Nodes[i - 1];
        const auto& n = net->Nodes[i];
        // The left edges depend on the width of each label, so they need not be 20 apart; anchor()
        // takes the width out again.
        EXPECT_EQ(anchor(n) - anchor(p), 20);
        // The step down follows the height of the node above: one with top 100 and height 16 puts
        // the next at 118.
        EXPECT_EQ(n->top, p->top + p->height + 2);
    }
}

TEST_F(NetCanvasTest, DroppedFilesAreOneStepEachAndChangeTheNet) {
    QTemporaryDir dir;
    // Both files hold the same single byte, so the different node types checked below come from
    // the file names.
    const QString grid = tvtest::writeFile(dir.path(), QStringLiteral("survey.tgrid"), QByteArrayLiteral("x"));
    const QString other = tvtest::writeFile(dir.path(), QStringLiteral("notes.zzz"), QByteArrayLiteral("x"));
    net->XChanged = false;
    fw::DragItem drop;
    drop.setFolderItem(grid);
    drop.addItem().file = other;
    drop.dropLeft = 150;
    drop.dropTop = 120;
    ASSERT_TRUE(canvas->drop(drop, Qt::CopyAction));
    ASSERT_EQ(net->CountNodes(), 2);
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("survey"));
    EXPECT_EQ(net->Nodes[0]->type, net->FindStyleN(QStringLiteral("Grid"), -1));
    EXPECT_EQ(net->Nodes[1]->type, net->FindStyleN(QStringLiteral("File"), -1));
    EXPECT_EQ(anchor(net->Nodes[1]) - anchor(net->Nodes[0]), 20);
    EXPECT_TRUE(net->XChanged);
    // One drop of two files gives two steps, one for each file.
    EXPECT_EQ(canvas->UndoData.size(), 2);
    EXPECT_EQ(canvas->UndoName(), QStringLiteral("Paste File"));
}

TEST_F(NetCanvasTest, DroppedNetDataAndTextArePasted) {
    auto other = Map::New();
    other->AddDefaults();
    other->AddNode(0, 0, 0, QStringLiteral("Dragged"));
    fw::DragItem drop;
    // One drag carries both kinds: net data in its first item, plain text in the second. The nodes
    // must come out in the order of the items.
    drop.setRawData(QStringLiteral("TNET"), fw::encodeText(other->Encode(false, false)));
    drop.addItem().text = QStringLiteral("Typed elsewhere");
    drop.dropLeft = 100;
    drop.dropTop = 100;
    ASSERT_TRUE(canvas->drop(drop, Qt::CopyAction));
    ASSERT_EQ(net->CountNodes(), 2);
    EXPECT_EQ(net->Nodes[0]->label, QStringLiteral("Dragged"));
    EXPECT_EQ(net->Nodes[1]->label, QStringLiteral("Typed elsewhere"));
}

TEST_F(NetCanvasTest, EmbeddingLinkedPicturesAsksForThoseOutsideTheNetsFolder) {
    QTemporaryDir home, elsewhere;
    QImage picture(4, 4, QImage::Format_RGB32);
    // A new QImage of a given size has undefined pixels until it is filled.
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(home.path() + QStringLiteral("/in.png")));
    ASSERT_TRUE(picture.save(elsewhere.path() + QStringLiteral("/out.png")));
    // The net's file sets which folder counts as its own: in.png lies beside it, out.png does not.
    net->itsFile = fw::FolderItem::fromNativePath(home.path() + QStringLiteral("/plan.tnet"));
    const auto linked = [&](const QString& path) {
        return net->AddPicture(picture, fw::FolderItem::fromNativePath(path).urlPath(), 0, false);
    };
    const auto inside = linked(home.path() + QStringLiteral("/in.png"));
    const auto outside = linked(elsewhere.path() + QStringLiteral("/out.png"));
    // A link in the net's folder that points elsewhere counts as elsewhere.
    ASSERT_TRUE(QFile::link(elsewhere.path() + QStringLiteral("/out.png"), home.path() + QStringLiteral("/link.png")));
    const auto throughLink = linked(home.path() + QStringLiteral("/link.png"));
    // The order matters: "agreed" comes last and leaves the three pictures embedded, which the
    // check after the loop needs.
    const struct {
        const char* name;
        int answer;
        bool outsideEmbedded;
    } rows[] = {{"refused", 0, false}, {"agreed", 1, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // In mFID a tab parts the link from the embedded data, so "path, tab, data" is cut back to
        // "path". Each row thus starts with three pictures that are only linked.
        inside->mFID = inside->mFID.section(QLatin1Char('\t'), 0, 0);
        outside->mFID = outside->mFID.section(QLatin1Char('\t'), 0, 0);
        throughLink->mFID = throughLink->mFID.section(QLatin1Char('\t'), 0, 0);
        // Registered before the call, since the dialog blocks inside PicturesEmbed. One answer per
        // row serves for both outside pictures.
        fw::TestHooks::answerModal([&r](fw::Window& w) {
            auto* confirm = dynamic_cast<ConfirmDlg*>(&w);
            ASSERT_NE(confirm, nullptr);
            (r.answer == 1 ? confirm->okButton : confirm->cancelBtn)->push();
        });
        canvas->PicturesEmbed();
        // The picture in the net's own folder is embedded whatever the answer, which is why even
        // the refused row records a step.
        EXPECT_TRUE(inside->mFID.contains(QLatin1Char('\t')));
        EXPECT_EQ(outside->mFID.contains(QLatin1Char('\t')), r.outsideEmbedded);
        EXPECT_EQ(throughLink->mFID.contains(QLatin1Char('\t')), r.outsideEmbedded);
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Embed Pictures"));
    }
    // Nothing left to embed: no step.
    const qsizetype steps = canvas->UndoData.size();
    // No answer is registered for this call, as no dialog is expected when the pictures are
    // already embedded.
    canvas->PicturesEmbed();
    EXPECT_EQ(canvas->UndoData.size(), steps);
}

} // namespace
