// The mark that shows the keyboard's focus on each kind of drawn control,
// measured in its pixels as a low-vision user sees them: the control drawn
// with the focus and without, the pixels that change by 3 : 1 or more found,
// and the mark at least 2 pixels thick where it crosses the control's middle
// row and column from an edge, in the program's palette and in a dark one.
#include "DrawnKindsWindows.h"

#include <functional>

#include <QTest>

#include "analysis/ui/OptionDialogKit.h"
#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/core/Color.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/Rectangle.h"
#include "grid/ui/GridWindow.h"
#include "net/ui/LinkButton.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "net/ui/NodeShapeButton.h"
#include "net/ui/NodeTypeCanvas.h"
#include "text/ui/KClick.h"
#include "text/ui/Splitter.h"
#include "text/ui/Swatch.h"

namespace {

using namespace tv;

// The pixels of `from` that the focus changes by at least the mark's
// contrast, and how far each run of them reaches in from an edge.
struct FocusMark {
    bool any = false;
    int left = 0, right = 0, top = 0, bottom = 0;   // the run's thickness at each edge's middle
};

FocusMark focusMarkOf(const QImage& without, const QImage& with) {
    FocusMark m;
    const auto changed = [&](int x, int y) {
        return fw::contrastRatio(without.pixelColor(x, y), with.pixelColor(x, y)) >= fw::kMarkContrast;
    };
    for (int y = 0; y < with.height() && !m.any; ++y)
        for (int x = 0; x < with.width() && !m.any; ++x)
            m.any = changed(x, y);
    // The thickness of the first run of changed pixels met walking in from
    // the edge along the middle (0 when none is met before the middle).
    const auto run = [&](int x, int y, int dx, int dy, int length) {
        int i = 0;
        while (i < length / 2 && !changed(x + dx * i, y + dy * i))
            ++i;
        int n = 0;
        while (i + n < length && changed(x + dx * (i + n), y + dy * (i + n)))
            ++n;
        return n;
    };
    const int w = with.width(), h = with.height();
    m.left = run(0, h / 2, 1, 0, w);
    m.right = run(w - 1, h / 2, -1, 0, w);
    m.top = run(w / 2, 0, 0, 1, h);
    m.bottom = run(w / 2, h - 1, 0, -1, h);
    return m;
}

class FocusMarks : public tvtest::DrawnKindsWindows {
protected:
    void SetUp() override {
        DrawnKindsWindows::SetUp();
        // A split bar of the kind that draws itself, as the mail analysis has.
        bare = new fw::Window(fw::WindowKind::Document, 300, 200);
        bar = bare->add<Splitter>(QStringLiteral("Bar"), 0, 100, 300, 6);
        bar->setFocusPolicy(Qt::TabFocus);
        bare->showWindow();
        manager = new ManagerWindow;
        manager->showWindow();
        QApplication::processEvents();
    }

    // The control drawn without the focus and with it, its window in front.
    static std::pair<QImage, QImage> drawnBothWays(QWidget* control) {
        QWidget* window = control->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        control->clearFocus();
        QApplication::processEvents();
        const QImage without = control->grab().toImage();
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_TRUE(control->hasFocus());
        const QImage with = control->grab().toImage();
        control->clearFocus();
        QApplication::processEvents();
        return {without, with};
    }

    fw::Window* bare = nullptr;
    Splitter* bar = nullptr;
    ManagerWindow* manager = nullptr;
};

TEST_F(FocusMarks, EachDrawnKindMarksItsFocusTwoPixelsThickAtThreeToOne) {
    using tvtest::AnalysisButton;
    struct Row {
        const char* what;
        std::function<QWidget*()> control;
    };
    const Row rows[] = {
        {"a dark analysis button", [&] { return g().AKC[AnalysisButton::CompareButton]; }},
        {"a page tab of the grid window", [&] { return g().Pane[1]; }},
        {"a colour swatch", [&] { return styles->BackC; }},
        {"the chosen shape of the Styles window", [&] {
             // The shape a Tab stops at: the chosen one of the row.
             for (NodeShapeButton* s : styles->Shape)
                 if (s && (s->focusPolicy() & Qt::TabFocus))
                     return static_cast<QWidget*>(s);
             return static_cast<QWidget*>(nullptr);
         }},
        {"a line style of the Styles window", [&] { return styles->LineBut[0]; }},
        {"the node types of the net window", [&] { return net->NodeTypes(); }},
        {"the document's split bar under F8", [&] { return document->Splitter(); }},
        {"the net's split bar under F8", [&] { return net->Splitter(); }},
        {"a split bar that draws itself, under F8", [&] { return bar; }},
        {"a New button of the start window", [&] { return manager->GridBut[0]; }},
        {"the start window's server log split bar under F8",
         [&] { return static_cast<QWidget*>(manager->server().Splitter); }},
    };
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x10, 0x10, 0x10));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x50, 0x80));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    const QPalette own = QApplication::palette();
    for (const bool darkPalette : {false, true}) {
        SCOPED_TRACE(darkPalette ? "a dark palette" : "the program's palette");
        if (darkPalette) {
            QApplication::setPalette(dark);
            QApplication::processEvents();
        }
        for (const Row& r : rows) {
            SCOPED_TRACE(r.what);
            QWidget* control = r.control();
            ASSERT_NE(control, nullptr);
            // The page it stands on shown, as a click on its tab shows it.
            for (QWidget* up = control->parentWidget(); up; up = up->parentWidget())
                if (auto* panel = dynamic_cast<fw::PagePanel*>(up))
                    for (int i = 0; i < panel->pageCount(); ++i)
                        if (panel->page(i)->isAncestorOf(control))
                            panel->setValue(i);
            QApplication::processEvents();
            ASSERT_TRUE(control->isVisible());
            const auto [without, with] = drawnBothWays(control);
            ASSERT_EQ(without.size(), with.size());
            const FocusMark m = focusMarkOf(without, with);
            EXPECT_TRUE(m.any);
            for (const auto& [edge, thickness] : {std::pair{"left", m.left}, std::pair{"right", m.right},
                                                  std::pair{"top", m.top}, std::pair{"bottom", m.bottom}}) {
                SCOPED_TRACE(edge);
                EXPECT_GE(thickness, 2) << control->width() << "x" << control->height();
            }
        }
    }
    QApplication::setPalette(own);
}

} // namespace
