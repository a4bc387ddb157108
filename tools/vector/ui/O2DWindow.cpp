// The vector picture viewer's window and its controls.
#include "tools/vector/ui/O2DWindow.h"

#include <QPainter>

#include "framework/core/Graphics.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "net/ui/TiledPrinting.h"
#include "tools/vector/ui/O2DCanvas.h"
#include "util/FileU.h"

namespace tv {

// Lays out the controls in fixed rows above the canvas and fills the pointers that the Do methods
// and the bound actions use.
O2DWindow::O2DWindow() : fw::Window(fw::WindowKind::Document, 1000, 800) {
    setTitle(QStringLiteral("Vector Picture"));
    setResizable(true);
    itsO2DCanvas = add<O2DCanvas>(QStringLiteral("itsO2DCanvas"), 0, 98, 1000, 700);
    itsO2DCanvas->setAnchors(fw::AnchorAll);
    // Buttons are all 80 by 20, so a caller gives just the left and top.
    const auto button = [this](const char* name, const char* caption, int left, int top, const char* tip) {
        auto* b = add<fw::PushButton>(nullptr, QString::fromLatin1(name), left, top, 80, 20);
        b->setCaption(QString::fromLatin1(caption));
        b->setHelpTag(QString::fromLatin1(tip));
        return b;
    };
    // The boxes share one row at 66, so the second number here is a width, not a top: Bounds
    // starts at 100 and is 80 wide. The row ends at 86, clear of the canvas at 98.
    const auto box = [this](const char* name, const char* caption, int left, int width, const char* tip) {
        auto* c = add<fw::CheckBox>(QString::fromLatin1(name), left, 66, width, 20);
        c->setCaption(QString::fromLatin1(caption));
        c->setHelpTag(QString::fromLatin1(tip));
        return c;
    };
    DumpPB = button("DumpPB", "Dump", 10, 6, "Output raw data");
    SVGPB = button("SVGPB", "SVG", 100, 6, "Output SVG");
    Test1PB = button("Test1PB", "Test 1", 10, 36, "Create O2D graphics");
    GridCB = box("GridCB", "Grid", 10, 60, "show a 10/100 px grid");
    Test2PB = button("Test2PB", "Test 2", 100, 36, "Create O2D graphics");
    Test3PB = button("Test3PB", "Test 3", 190, 36, "Create O2D graphics");
    Test4PB = button("Test4PB", "Test 4", 280, 36, "Create O2D graphics");
    Test5PB = button("Test5PB", "Test 5", 370, 36, "Create O2D graphics");
    BoundsCB = box("BoundsCB", "Bounds", 100, 80, "show the picture's box");
    DumpPB->Action.bind([this] { DoDump(); });
    SVGPB->Action.bind([this] { DoSVG(); });
    // The index is captured by value, so each button keeps its own number: Test1PB at index 0 runs
    // DoTest(1), Test5PB runs DoTest(5). The order of the array decides which test a button shows.
    fw::PushButton* tests[] = {Test1PB, Test2PB, Test3PB, Test4PB, Test5PB};
    for (int i = 0; i < 5; ++i)
        tests[i]->Action.bind([this, i] { DoTest(i + 1); });
    GridCB->Action.bind([this] { itsO2DCanvas->SetGrid(GridCB->value()); });
    BoundsCB->Action.bind([this] { itsO2DCanvas->SetBounds(BoundsCB->value()); });
    addMenuHandler(QStringLiteral("FilePrint"), [this](int) {
        DoPrint(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FilePrintFit"), [this](int) {
        DoPrint(true);
        return true;
    });
    // Comes last, so that the canvas, controls and handlers are in place when the window opens.
    showWindow();
}

// The delegated constructor has to run first, because it makes the canvas that receives the
// picture.
O2DWindow::O2DWindow(std::shared_ptr<fw::Object2D> picture) : O2DWindow() {
    itsO2DCanvas->itsO2D = std::move(picture);
}

void O2DWindow::DoSVG() { itsO2DCanvas->DoSVG(); }

void O2DWindow::DoDump() { itsO2DCanvas->DoDump(); }

void O2DWindow::DoTest(std::int64_t n) { itsO2DCanvas->DoTest(n); }

// The items are enabled with or without a picture, as DoPrint makes that check itself. A name the
// menu lacks is skipped.
void O2DWindow::Event_EnableMenuItems() {
    for (const char* name : {"FilePrint", "FilePrintFit"})
        if (fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name)))
            item->setEnabled(true);
}

void O2DWindow::DoPrint(bool fit) {
    // This shared pointer keeps the picture alive until printing ends, even if the canvas is given
    // another one.
    const std::shared_ptr<fw::Object2D> picture = itsO2DCanvas->itsO2D;
    // Only right and bottom set the printed size, measured from the origin: a box from (-20, 10)
    // to (300, 200) prints as 300 by 200. Each side is held to at least 1, since a box ending at
    // or before the origin would leave zero or less.
    double left = 0, top = 0, right = 0, bottom = 0;
    if (!picture || !fw::objectBox(*picture, left, top, right, bottom))
        return;
    // The picture's origin is the page's corner, as on the canvas: what
    // lies left of it or above shows on neither.
    PrintTiled(this, title(), std::max(right, 1.0), std::max(bottom, 1.0), fit, true,
               FileU::ProposedFile(title(), fw::FolderItem(), QStringLiteral("pdf")),
               [&picture](fw::Graphics& job, double, double, double x, double y) {
                   QPainter& painter = job.painter();
                   painter.translate(x, y);
                   painter.setRenderHint(QPainter::Antialiasing);
                   fw::renderObject(painter, *picture);
               });
}

} // namespace tv
