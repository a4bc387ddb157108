#pragma once
// Every kind of window and dialog the program opens, walked in one order for
// the tests that look at each as it shows: the start window, the text
// window and its text-style dialog, the document window with its style
// editor and with its style panel alone, the script window, the
// developer windows, the collection, its content search and export dialogs
// and its pages, the net and its Styles window with their pages, the alerts, the grid
// window with each page, its editors and each analysis's option dialog, and
// the dialogs of Qt's that the framework opens. A test says what it looks at
// (look), once per window or dialog as it shows and once per page as a click
// on its tab shows it; each window is closed after.
//
//   class Named : public tvtest::EveryWindowWalk {
//       void look(const QString& kind, QWidget& w) override { … }
//   };
//   TEST_F(Named, EveryWindow) { walkEveryWindow(); }
#include "AppTestSupport.h"
#include "StyleAreasShown.h"

#include <algorithm>

#include <QColorDialog>
#include <QDir>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "analysis/ui/IDataWindow.h"
#include "analysis/ui/OptionDialogKit.h"
#include "app/AboutDlg.h"
#include "app/DeveloperMenu.h"
#include "app/ManagerWindow.h"
#include "collection/ui/ContExportDlg.h"
#include "collection/ui/ContSearchDlg.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/FileChooser.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TextFit.h"
#include "grid/ui/ClassDlg.h"
#include "grid/ui/ConstructDlg.h"
#include "grid/ui/ElementDlg.h"
#include "grid/ui/FieldDlg.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "numeric/ui/WindowV.h"
#include "richtext/ui/FTCConverterWindow.h"
#include "script/FSWindow.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "text/ui/Swatch.h"
#include "text/ui/TextDialog.h"
#include "text/ui/TextWindow.h"
#include "util/ui/SortDialog.h"

namespace tvtest {

class EveryWindowWalk : public AppFixture {
protected:
    // What the test notes of a window or dialog as it shows (kind: which one,
    // with " › " and the page's name for a page).
    virtual void look(const QString& kind, QWidget& window) = 0;

    void TearDown() override {
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
    // Shows the window, looks at it, and closes it.
    void visit(const QString& kind, fw::Window* window) {
        ASSERT_NE(window, nullptr) << kind.toStdString();
        if (!window->isVisible())
            window->showWindow();
        QApplication::processEvents();
        look(kind, *window);
        window->close();
        QApplication::processEvents();
    }
    // A dialog of Qt's, shown as the framework shows it.
    void visit(const QString& kind, QDialog* dialog) {
        {
            const fw::DialogsFitScreen fit;
            dialog->show();
        }
        QApplication::processEvents();
        look(kind, *dialog);
        delete dialog;
    }
    // Each page of the window, shown as a click on its tab shows it: the
    // window's own tabs (a row of drawn switches named "Pane"), or the
    // segments of a segmented control.
    void visitPages(const QString& kind, fw::Window& window, QWidget* segments = nullptr) {
        QList<QWidget*> tabs;
        if (segments)
            for (QToolButton* b : segments->findChildren<QToolButton*>())
                tabs.append(b);
        else
            // Controls carry no meta-object of their own: findChildren<KBase*>
            // would take every widget of the name for one.
            for (QWidget* b : window.content()->findChildren<QWidget*>(QStringLiteral("Pane")))
                if (dynamic_cast<tv::KBase*>(b) && b->isVisible())
                    tabs.append(b);
        for (QWidget* tab : tabs) {
            const auto* drawn = dynamic_cast<tv::KBase*>(tab);
            const QString page = drawn ? drawn->GetLabel() : static_cast<QToolButton*>(tab)->text();
            QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(tab->width() / 2, tab->height() / 2));
            QApplication::processEvents();
            look(kind + QStringLiteral(" \u203a ") + page, window);
        }
        // Back to the first page, as the window opened.
        if (!tabs.isEmpty())
            QTest::mouseClick(tabs.first(), Qt::LeftButton, {}, QPoint(tabs.first()->width() / 2, tabs.first()->height() / 2));
        QApplication::processEvents();
    }

    void walkEveryWindow() {
        using namespace tv;
        visit(QStringLiteral("Manager"), new ManagerWindow);
        visit(QStringLiteral("About"), new AboutDlg);
        visit(QStringLiteral("Alert"), new AlertDlg(QStringLiteral("Save changes to the grid \"Family\" before closing?"),
                                                    QStringLiteral("Your changes are lost otherwise."), nullptr));
        visit(QStringLiteral("Confirm"),
              new ConfirmDlg(QStringLiteral("Delete the element?"), QStringLiteral("It cannot be undone."), nullptr));
        visit(QStringLiteral("Save question"),
              new SaveDlg(QStringLiteral("Save changes?"), QStringLiteral("Your changes are lost otherwise."), nullptr));
        {
            TextDialog::InstallForEditPanes();   // as the program starts
            auto* text = new TextWindow;
            text->showWindow();
            text->txt()->OpenDialog(true);
            visit(QStringLiteral("Text style"), text->txt()->itsTextDialog.data());
            visit(QStringLiteral("Text"), text);
        }
        visit(QStringLiteral("Document"), tvtest::documentWithItsStyleEditor());
        {
            // The panel's document section takes its numbers only while no
            // style is edited.
            auto* styled = new FWindow;
            styled->showWindow();
            styled->SplitAdjust(FWindow::kSplitStyles);
            visit(QStringLiteral("Document styles"), styled);
        }
        visit(QStringLiteral("Script"), tvtest::scriptWithItsSettingsPanel());
        visit(QStringLiteral("Data"), new IDataWindow);
        visit(QStringLiteral("Voronoi"), new WindowV);
        visit(QStringLiteral("Converter"), new FTCConverterWindow);
        {
            auto* collection = GridsWindow::Construct();
            collection->showWindow();
            visit(QStringLiteral("Content search"), new ContSearchDlg(*collection));
            visit(QStringLiteral("Content export"), new ContExportDlg(*collection, {}));
            visitPages(QStringLiteral("Collection"), *collection);
            visit(QStringLiteral("Collection"), collection);
        }
        {
            auto* net = new MapWindow;
            net->showWindow();
            net->SplitPosition(5, false);
            auto* styles = new MapStylesDialog(&net->itsMapCanvas());
            styles->showWindow();
            visitPages(QStringLiteral("Net styles"), *styles, styles->SCItem);
            visit(QStringLiteral("Net styles"), styles);
            visit(QStringLiteral("Net"), net);
        }
        for (const QString& command : TavroApp::DeveloperWindowCommands()) {
            const QList<fw::Window*> before = fw::Window::windows();
            fw::MenuItem item(command);
            fw::MenuBar::dispatch(item, nullptr);
            for (fw::Window* w : fw::Window::windows())
                if (!before.contains(w))
                    visit(command, w);
        }

        // The grid window, its editors and its analyses' option dialogs.
        auto withClass = tvtest::optionsGrid();
        withClass->mClassRecords.append(QStringLiteral("0\t0\t0\tFriends\tclose ones"));
        tvtest::OptionsUser user(tvtest::readBack(withClass));
        GridWindow& grid = *user.w;
        QApplication::processEvents();
        look(QStringLiteral("Grid"), *grid.window());
        visitPages(QStringLiteral("Grid"), *grid.window());
        visit(QStringLiteral("Element"), new ElementDlg(user.w, QStringLiteral("Ann"), QString()));
        visit(QStringLiteral("Field"), new FieldDlg(user.w, 0, QStringLiteral("Purpose"), QStringLiteral("A study")));
        grid.MenC = 0;
        visit(QStringLiteral("Construct"), new ConstructDlg(grid));
        visit(QStringLiteral("Class"), new ClassDlg(grid, 0, false));
        visit(QStringLiteral("Sort"), new SortDialog(QStringList{"a", "b"}, QStringLiteral("Sort"), grid.window()));
        using B = tvtest::AnalysisButton;
        for (const B b : {B::CompareButton, B::MatchButton, B::CrossplotButton, B::RidiRereButton, B::StyleButton,
                          B::SynopsisButton, B::DisplayButton, B::FocusButton}) {
            KClick* button = grid.AKC[b];
            const QString kind = button->GetLabel() + QStringLiteral(" options");
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
            QApplication::processEvents();
            fw::Window* dialog = nullptr;
            for (fw::Window* w : fw::Window::windows())
                if ((dynamic_cast<AnalysisDialog*>(w) || dynamic_cast<GridStyleDia*>(w)) && w->isVisible())
                    dialog = w;
            visit(kind, dialog);
        }

        // The framework's choosers and Qt's own dialogs, as the framework opens them.
        visit(QStringLiteral("Open"), new fw::FileChooser(fw::FileChooser::Mode::Open, QDir::homePath()));
        visit(QStringLiteral("Save As"), new fw::FileChooser(fw::FileChooser::Mode::Save, QDir::homePath()));
        visit(QStringLiteral("Find Directory"), new fw::FileChooser(fw::FileChooser::Mode::Folder, QDir::homePath()));
        QPrinter printer;
        visit(QStringLiteral("Page Setup"), new QPageSetupDialog(&printer));
        visit(QStringLiteral("Print"), new QPrintDialog(&printer));
        visit(QStringLiteral("Colour"), new QColorDialog);
    }
};

} // namespace tvtest
