// Every window and dialog at the default fonts, each of its pages shown in
// turn: no label, push button, check box or radio button is narrower or
// lower than its caption needs, nor sticks out of the box it stands in.
#include "AppTestSupport.h"
#include "StyleAreasShown.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QTest>

#include "analysis/ui/AnalysisDialog.h"
#include "collection/ui/GridsWindow.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/IDataWindow.h"
#include "analysis/ui/OptionDialogKit.h"
#include "app/AboutDlg.h"
#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextFit.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "numeric/ui/WindowV.h"
#include "script/FSWindow.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

// Where the caption is drawn within the control: the part of its width the
// caption needs, on the side its alignment keeps.
QRect captionArea(const fw::Control& c) {
    const QRect r = c.geometry();
    const QSize need = fw::textNeed(c).boundedTo(r.size());
    Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto* l = dynamic_cast<const fw::Label*>(&c))
        a = l->qt()->alignment();
    else if (dynamic_cast<const fw::PushButton*>(&c))
        a = Qt::AlignCenter;
    return QStyle::alignedRect(Qt::LeftToRight, a, need, r);
}

// "Window › control "caption": 60 wide, needs 72" for each clipped caption
// of the window as it shows now.
QStringList clipped(const fw::Window& window) {
    QStringList found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        auto* c = dynamic_cast<fw::Control*>(widget);
        if (!c || !c->isVisibleTo(&window) || fw::textNeed(*c).isEmpty())
            continue;
        // Its own bounds, and those of the box or panel it stands in.
        const QWidget* parent = c->parentWidget();
        if (!fw::clipsText(*c) && (!parent || parent->rect().contains(captionArea(*c))))
            continue;
        const QSize need = fw::textNeed(*c);
        QString caption;
        if (auto* l = dynamic_cast<fw::Label*>(c))
            caption = l->text();
        else if (auto* b = dynamic_cast<fw::PushButton*>(c))
            caption = b->caption();
        else if (auto* x = dynamic_cast<fw::CheckBox*>(c))
            caption = x->caption();
        else if (auto* r = dynamic_cast<fw::RadioButton*>(c))
            caption = r->caption();
        found << QStringLiteral("%1 › %2 \"%3\": %4×%5 at %6,%7 in %8×%9, needs %10×%11")
                     .arg(window.title(), c->name(), caption.left(40))
                     .arg(c->width())
                     .arg(c->height())
                     .arg(c->x())
                     .arg(c->y())
                     .arg(parent ? parent->width() : 0)
                     .arg(parent ? parent->height() : 0)
                     .arg(need.width())
                     .arg(need.height());
    }
    return found;
}

// The window shown, then each page of each of its page panels in turn.
QStringList clippedOnEveryPage(fw::Window& window) {
    if (!window.isVisible())
        window.showWindow();
    QApplication::processEvents();
    QStringList found = clipped(window);
    QList<QPointer<fw::PagePanel>> panels;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* panel = dynamic_cast<fw::PagePanel*>(widget))
            panels << panel;
    for (const QPointer<fw::PagePanel>& panel : panels) {
        if (!panel)
            continue;   // gone with a page of another panel
        const int was = panel->value();
        for (int p = 0; panel && p < panel->pageCount(); ++p) {
            panel->setValue(p);
            QApplication::processEvents();
            for (const QString& line : clipped(window))
                if (!found.contains(line))
                    found << line;
        }
        if (panel && was >= 0 && was < panel->pageCount())
            panel->setValue(was);
    }
    return found;
}

class CaptionsFit : public tvtest::AppFixture {
protected:
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
    // Collects what the window clips and closes it.
    void visit(fw::Window* window) {
        ASSERT_NE(window, nullptr);
        for (const QString& line : clippedOnEveryPage(*window))
            problems << line;
        window->close();
        QApplication::processEvents();
    }
    QStringList problems;
};

TEST_F(CaptionsFit, NoCaptionOfAnyWindowOrDialogIsClipped) {
    visit(new ManagerWindow);
    visit(new AboutDlg);
    visit(new AlertDlg(QStringLiteral("Save changes to the grid \"Family\" before closing?"),
                       QStringLiteral("Your changes are lost if you do not save them."), nullptr));
    visit(new ConfirmDlg(QStringLiteral("Delete the element?"), QStringLiteral("It cannot be undone."), nullptr));
    visit(new SaveDlg(QStringLiteral("Save changes?"), QStringLiteral("Your changes are lost otherwise."), nullptr));
    visit(new TextWindow);
    visit(tvtest::documentWithItsStyleEditor());
    visit(tvtest::scriptWithItsSettingsPanel());
    visit(new IDataWindow);
    visit(new WindowV);
    visit(GridsWindow::Construct());
    {
        auto* net = new MapWindow;
        net->showWindow();
        net->SplitPosition(5, false);   // every editor of the upper panel
        visit(new MapStylesDialog(&net->itsMapCanvas()));
        visit(net);
    }

    // The grid window, its pages, its editors and the option dialogs.
    auto withClass = tvtest::optionsGrid();
    withClass->mClassRecords.append(QStringLiteral("0\t0\t0\tFriends\tclose ones"));
    tvtest::OptionsUser user(tvtest::readBack(withClass));
    GridWindow& grid = *user.w;
    problems << clippedOnEveryPage(*grid.window());   // it stays for its editors and dialogs
    visit(new ElementDlg(user.w, QStringLiteral("Ann"), QString()));
    visit(new FieldDlg(user.w, 0, QStringLiteral("Purpose"), QStringLiteral("A study")));
    grid.MenC = 0;
    visit(new ConstructDlg(grid));
    visit(new ClassDlg(grid, 0, false));
    using B = tvtest::AnalysisButton;
    for (const B b : {B::CompareButton, B::MatchButton, B::CrossplotButton, B::RidiRereButton, B::StyleButton,
                      B::SynopsisButton, B::DisplayButton, B::FocusButton}) {
        SCOPED_TRACE(int(b));
        tv::KClick* button = grid.AKC[b];
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        QApplication::processEvents();
        fw::Window* dialog = nullptr;
        for (fw::Window* w : fw::Window::windows())
            if ((dynamic_cast<AnalysisDialog*>(w) || dynamic_cast<GridStyleDia*>(w)) && w->isVisible())
                dialog = w;
        visit(dialog);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
