// The net canvas's "DebugE" opens the vector picture viewer on the net's
// picture; clicks on its boxes and test buttons repaint it, "SVG" appends a
// document another renderer draws and "Dump" one line per shape to the log.
#include "NetCanvasKit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/core/FolderItem.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Printing.h"
#include "framework/gui/PushButton.h"
#include "support/DialogAnswers.h"
#include "text/LogStream.h"
#include "tools/vector/O2D.h"
#include "tools/vector/ui/O2DCanvas.h"
#include "tools/vector/ui/O2DWindow.h"
#include "util/GeneralUAlerts.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetVectorViewer : public ThreeNodeNetTest {
protected:
    // Sends the command as the menu would, then looks through the open windows for a viewer and
    // returns the first one found. Null means that none opened, which the test of the net too
    // large to draw relies on.
    O2DWindow* openViewer() {
        fw::MenuItem item(QStringLiteral("DebugE"));
        canvas->setFocus();
        EXPECT_TRUE(fw::MenuBar::dispatch(item, window));
        for (fw::Window* w : fw::Window::windows())
            if (auto* viewer = dynamic_cast<O2DWindow*>(w))
                return viewer;
        return nullptr;
    }
    // The events are processed after the click so that repaints it has posted are done before a
    // test takes its next shot.
    static void press(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    // One pixel format for every shot, so that comparing two of them compares their colours.
    static QImage shot(O2DCanvas* c) { return c->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Runs even when a test stopped at a fatal failure, so a viewer left open is not found by the
    // next test's openViewer. The viewers go before the base class takes down its own part.
    void TearDown() override {
        for (fw::Window* w : fw::Window::windows())
            if (dynamic_cast<O2DWindow*>(w))
                delete w;
        ThreeNodeNetTest::TearDown();
    }
};

// Counts the lines of the log's text from `from` on.
QStringList logLinesFrom(qsizetype from) {
    // Returns the lines themselves, without empty ones. from is the log's length noted before a
    // command: with 4 noted after "a\nb\n", a later "c\n\nd\n" gives "c" and "d".
    return GeneralU::Log().Text().mid(from).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(NetVectorViewer, DebugEShowsTheNetsPictureAndItsConverters) {
    O2DWindow* viewer = openViewer();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(viewer->itsO2DCanvas->itsO2D);
    EXPECT_TRUE(viewer->isVisible());

    // Dump: one line per shape (and the group's two), the nodes' labels among them.
    qsizetype from = GeneralU::Log().Text().size();
    press(viewer->DumpPB->qt());
    const QStringList dump = logLinesFrom(from);
    // Fatal, because first and last below need a list that is not empty.
    ASSERT_FALSE(dump.isEmpty());
    EXPECT_TRUE(dump.first().startsWith(QStringLiteral("Group2D Begin ")));
    EXPECT_EQ(dump.last(), QStringLiteral("Group2D End"));
    EXPECT_TRUE(dump.join(QLatin1Char('\n')).contains(QStringLiteral("\"Alpha\"")));

    // SVG: a document another renderer draws.
    from = GeneralU::Log().Text().size();
    press(viewer->SVGPB->qt());
    // Taken as one text rather than as lines, since the document spans many; trimming removes the
    // line end of the log, which would spoil the check of the closing tag.
    const QString svg = GeneralU::Log().Text().mid(from).trimmed();
    EXPECT_TRUE(svg.startsWith(QStringLiteral("<?xml")));
    EXPECT_TRUE(svg.endsWith(QStringLiteral("</svg>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Beta</text>")));
    nettest::expectWellFormedXml(svg);
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // Without the program the test still passes on the checks above and only prints a note, where
    // the SVG export's test reports itself skipped.
    if (!rsvg.isEmpty()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString in = dir.filePath(QStringLiteral("net.svg")), out = dir.filePath(QStringLiteral("net.png"));
        fw::FolderItem::fromNativePath(in).writeAll(svg.toUtf8());
        QProcess p;
        p.start(rsvg, {QStringLiteral("-o"), out, in});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        EXPECT_FALSE(QImage(out).isNull());
    } else {
        std::printf("rsvg-convert (librsvg2-bin) is not installed: the document is not drawn\n");
    }
}

TEST_F(NetVectorViewer, GridBoundsAndTestPicturesRepaintTheCanvas) {
    O2DWindow* viewer = openViewer();
    ASSERT_TRUE(viewer);
    O2DCanvas* c = viewer->itsO2DCanvas;
    // With no picture in the canvas, the grid is all that can change between the shots.
    c->itsO2D.reset();
    c->refreshNow();
    const QImage plain = shot(c);
    press(viewer->GridCB->qt());
    EXPECT_TRUE(c->mGrid);
    const QImage grid = shot(c);
    // Row 55 lies halfway between the grid's level lines at 50 and 60, so these pixels show the
    // upright lines at x 10 and x 100 alone.
    EXPECT_EQ(QColor(grid.pixel(10, 55)), QColor(136, 136, 136)) << "a grey line every 10 pixels";
    EXPECT_EQ(QColor(grid.pixel(100, 55)), QColor(0, 0, 0)) << "every tenth black";
    EXPECT_NE(grid, plain);
    press(viewer->GridCB->qt());

    const QImage before = shot(c);
    // The box stays switched on from here, which the search for green after test picture 5 needs.
    press(viewer->BoundsCB->qt());
    EXPECT_EQ(shot(c), before) << "an empty picture has no box to draw";

    fw::PushButton* tests[] = {viewer->Test1PB, viewer->Test2PB, viewer->Test3PB, viewer->Test4PB, viewer->Test5PB};
    QImage last = shot(c);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        press(tests[i]->qt());
        ASSERT_EQ(bool(c->itsO2D), true);
        const QImage now = shot(c);
        if (i != 3) {   // test picture 4 draws nothing
            EXPECT_NE(now, last);
        }
        // Taken in every round, also for the picture that draws nothing, so picture 5 is compared
        // with the shot of picture 4.
        last = now;
    }
    // Test picture 5 with its box: green where the box runs.
    bool green = false;
    // Stops at the first pixel that is clearly green: (0, 255, 0) counts, while a light grey of
    // (220, 220, 220) does not, its red and blue being too high.
    for (int y = 0; y < last.height() && !green; ++y)
        for (int x = 0; x < last.width() && !green; ++x)
            green = qGreen(last.pixel(x, y)) > 200 && qRed(last.pixel(x, y)) < 120 && qBlue(last.pixel(x, y)) < 120;
    EXPECT_TRUE(green);
}

TEST_F(NetVectorViewer, TheTestPicturesAreBuiltAsListed) {
    const auto one = std::dynamic_pointer_cast<fw::Group2D>(O2DCanvas::MakeO2D1());
    ASSERT_TRUE(one);
    EXPECT_EQ(one->count(), 39);
    // Placed motifs stand where they are placed: the kites turn about (700, 400).
    const auto kite = std::dynamic_pointer_cast<fw::Group2D>(one->items[16]);
    // The cast gives null for anything but a group. The index 16 depends on the order in which the
    // picture is built, so a shape put in before the kite moves it.
    ASSERT_TRUE(kite);
    EXPECT_EQ(kite->x, 700);
    EXPECT_NEAR(kite->rotation, O2DCanvas::DegToRad(10), 1e-12);

    // Writes down which callbacks Convert makes and in what order, without drawing anything.
    struct Walk : O2D {
        using O2D::O2D;
        QStringList calls;
        void UnknownType() override { calls << "Unknown"; }
        void G2DBegin(const fw::Group2D&) override { calls << "Begin"; }
        void G2DEnd(const fw::Group2D&) override { calls << "End"; }
    } four(O2DCanvas::MakeO2D4());
    four.Convert();
    // The three items of test picture 4 are all of a type the converter does not know, which fits
    // with its button drawing nothing above.
    EXPECT_EQ(four.calls, (QStringList{"Begin", "Unknown", "Unknown", "Unknown", "End"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<fw::ArcShape>(O2DCanvas::MakeO2D5()));
    // The expected value is not pi to full precision but about 8e-12 below it. EXPECT_DOUBLE_EQ
    // allows only a few units in the last place, so a conversion with exact pi would fail here.
    EXPECT_DOUBLE_EQ(O2DCanvas::DegToRad(180), 3.141592653582);
    double y = 0;
    // The ray from the origin through (106.066, 14.142) rises by 0.1333 per unit of x. It meets
    // the ellipse with half axes 140 and 10 where x² (1/140² + 0.1333²/10²) = 1, so x is 66.111,
    // the value returned, and y, filled in through the reference, is 0.1333 × 66.111 = 8.815.
    EXPECT_NEAR(O2DCanvas::ArcIntersect(y, 140, 10, 150 * std::cos(O2DCanvas::DegToRad(45)),
                                        20 * std::sin(O2DCanvas::DegToRad(45))),
                66.111, 1e-3);
    EXPECT_NEAR(y, 8.815, 1e-3);
    EXPECT_EQ(std::dynamic_pointer_cast<fw::Group2D>(O2DCanvas::MakeO2D51())->count(), 18);
}

TEST_F(NetVectorViewer, DebugEOnANetTooLargeToDrawSaysSoInsteadOfOpening) {
    // A node type whose pen of 630000 sizes its node to 1.26 million.
    net->Styles[0]->pensize = 630000;
    net->AddNode(0, 0, 0, 1260000, 1260000, QString(), QString(), 0, false);
    net->SurroundRectNormal();
    tvtest::SeenDialog seen;
    // Set up before the command is sent, because the alert appears during it and needs an answer
    // waiting.
    tvtest::answerMessage(0, &seen);
    // The check inside openViewer still holds: the command counts as handled although no viewer
    // opens.
    EXPECT_FALSE(openViewer());
    EXPECT_EQ(seen.kind, QStringLiteral("Alert"));
    EXPECT_EQ(seen.heading, QStringLiteral("The net cannot be shown"));
    EXPECT_TRUE(seen.description.contains(QStringLiteral("too large to draw"))) << seen.description.toStdString();
    // The one prepared answer was used, so the alert did appear.
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

TEST_F(NetVectorViewer, PrintCutsThePictureIntoPagesAndFitPutsItOnOne) {
    O2DWindow* viewer = openViewer();
    ASSERT_TRUE(viewer);
    QTemporaryDir dir;
    fw::PrintDialogHooks::pageSetup = [](QPrinter&) { return false; };
    const fw::PrinterSetup defaults;
    const double pageW = defaults.width(), pageH = defaults.height();
    // A rectangle whose far corner lies 2.5 printable pages across and 1.2 down.
    auto picture = std::make_shared<fw::Group2D>();
    auto r = std::make_shared<fw::RectShape>();
    r->width = 100, r->height = 50;
    // x and y give the rectangle's centre, hence half of 100 and half of 50 are taken off. The far
    // corner then lies at exactly 2.5 page widths and 1.2 page heights, which takes 3 pages across
    // and 2 down, the 6 expected below.
    r->x = pageW * 2.5 - 50, r->y = pageH * 1.2 - 25;
    r->fillColor = Qt::red;
    picture->append(r);
    viewer->itsO2DCanvas->itsO2D = picture;
    QString path;
    int run = 0;
    // Reads path when the printing asks, not now, so each case only has to set it before it
    // prints.
    fw::PrintDialogHooks::print = [&path](QPrinter& p) {
        p.setOutputFileName(path);
        return true;
    };
    // Counts the page objects in the PDF's raw bytes. The [^s] leaves out "/Type /Pages", the node
    // of the page tree. A file that cannot be opened gives -1, which matches no case.
    const auto pages = [&path] {
        QFile pdf(path);
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
    };
    const struct {
        const char* how;
        std::function<void()> ask;
        int pages;
    } cases[] = {
        {"Print... by its shortcut", [&] { QTest::keyClick(viewer->itsO2DCanvas, Qt::Key_P, Qt::ControlModifier); }, 6},
        {"Fit... from the menu",
         [&] {
             fw::MenuItem* fit = fw::MenuBar::model().find(QStringLiteral("FilePrintFit"));
             ASSERT_TRUE(fit);
             viewer->itsO2DCanvas->setFocus();
             EXPECT_TRUE(fw::MenuBar::choose(*fit, viewer)) << "enabled and answered";
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A new file for each case, so that a print that writes nothing is not counted by the
        // pages of the one before.
        path = dir.filePath(QStringLiteral("picture%1.pdf").arg(++run));
        // Shortcuts go to the active window.
        QApplication::setActiveWindow(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        viewer->itsO2DCanvas->setFocus();
        c.ask();
        QApplication::processEvents();
        EXPECT_EQ(pages(), c.pages);
    }
    // Without a picture there is nothing to print.
    viewer->itsO2DCanvas->itsO2D = nullptr;
    // Again a name not used before: the file can exist only if this key press printed something.
    path = dir.filePath(QStringLiteral("none.pdf"));
    QTest::keyClick(viewer->itsO2DCanvas, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(path));
    // The hook refers to the local path, so it has to be gone before the test returns, and later
    // tests should not find either hook set.
    fw::PrintDialogHooks::print = nullptr;
    fw::PrintDialogHooks::pageSetup = nullptr;
}

} // namespace
