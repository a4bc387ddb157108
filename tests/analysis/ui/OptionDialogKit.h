#pragma once
// A user at the analysis option dialogs: the grid window on screen, the
// right end of an analysis button pressed to open a dialog, its boxes and
// buttons clicked and its fields typed into with Qt's test events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMap>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "analysis/match/GridMatches.h"
#include "analysis/ui/AnalysisDialog.h"
#include "analysis/ui/GridStyleDia.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "grid/ui/GridWindowKit.h"
#include "net/ui/MapWindow.h"
#include "text/LogStream.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "support/DragEvents.h"

namespace tvtest {

// The analysis buttons by their place in the bar.
enum AnalysisButton { CompareButton, MatchButton, CrossplotButton, RidiRereButton, StyleButton, SynopsisButton,
                      DisplayButton, FocusButton };

// Elements "E1".. and `constructs` rating constructs whose ratings differ.
inline fw::Ref<tv::Grid> optionsGrid(int elements = 4, int constructs = 3) {
    initHelpers();
    auto g = tv::Grid::New();
    for (int i = 0; i < elements; ++i)
        g->AddElement1(QStringLiteral("E%1").arg(i + 1), QString(), 1);
    for (int k = 0; k < constructs; ++k) {
        QList<fw::Variant> values;
        for (int i = 0; i < elements; ++i)
            values << fw::Variant::fromInt64((i * (k + 2) + k) % 5);
        addRatings(g, QStringLiteral("left %1").arg(k), QStringLiteral("right %1").arg(k), QString(), values);
    }
    g->ResetSorts(true, true);
    return g;
}

// The open option dialog of that kind, or null.
template <class D>
D* openDialog() {
    for (fw::Window* w : fw::Window::windows())
        if (auto* d = dynamic_cast<D*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

struct OptionsUser : ShownGridWindow {
    // Analysis nets open in net windows, as at start-up; pages the analyses
    // write go into a folder of the test's, and the browser is the list
    // `opened`.
    explicit OptionsUser(const fw::Ref<tv::Grid>& grid = optionsGrid()) : ShownGridWindow(grid) {
        tv::MapWindow::Install();
        tv::GridMatches::PageFolder = fw::FolderItem::fromNativePath(pages.path());
        tv::FileU::gDesktopOpener = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }
    ~OptionsUser() {
        // A dialog a failed test left open goes with the window, and so do
        // the result windows the runs opened.
        for (fw::Window* d : fw::Window::windows())
            if (dynamic_cast<tv::AnalysisDialog*>(d) || dynamic_cast<tv::GridStyleDia*>(d) ||
                dynamic_cast<tv::FWindow*>(d))
                d->close();
        QApplication::processEvents();
        tv::GridMatches::PageFolder = fw::FolderItem();
        tv::FileU::gDesktopOpener = nullptr;
    }

    // The result windows open now, by title.
    static QMap<QString, tv::FWindow*> resultWindows() {
        QMap<QString, tv::FWindow*> found;
        for (fw::Window* d : fw::Window::windows())
            if (auto* f = dynamic_cast<tv::FWindow*>(d); f && f->isVisible())
                found[f->title()] = f;
        return found;
    }

    fw::Ref<tv::Grid> grid() const { return w->Document(); }
    QString stored(const QString& key) const { return grid()->Data(key).toString(); }

    // A plain click in the middle of an analysis button, which runs it.
    void run(AnalysisButton b) {
        tv::KClick* button = w->AKC[b];
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
        QApplication::processEvents();
    }
    // A press within the right end of an analysis button; the dialog it opened.
    template <class D>
    D* open(AnalysisButton b) {
        tv::KClick* button = w->AKC[b];
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
        QApplication::processEvents();
        D* d = openDialog<D>();
        EXPECT_NE(d, nullptr);
        return d;
    }
    // What the log received while `f` ran.
    template <typename F>
    static QString logged(F f) {
        const qsizetype from = tv::GeneralU::Log().Text().size();
        f();
        return tv::GeneralU::Log().Text().mid(from).trimmed();
    }

    // The titles of the windows `f` opened besides option dialogs (an
    // analysis's net and report windows), sorted; they are closed again.
    template <typename F>
    static QStringList windowsOpenedBy(F f) {
        const QList<fw::Window*> before = fw::Window::windows();
        f();
        QApplication::processEvents();
        QStringList titles;
        for (fw::Window* w : fw::Window::windows())
            if (!before.contains(w) && !dynamic_cast<tv::AnalysisDialog*>(w) && !dynamic_cast<tv::GridStyleDia*>(w)) {
                titles << w->title();
                delete w;
            }
        titles.sort();
        return titles;
    }
    // Whether one of the titles starts with the analysis's name.
    static bool anyNamed(const QStringList& titles, const QString& name) {
        for (const QString& t : titles)
            if (t.startsWith(name))
                return true;
        return false;
    }
    static void click(fw::Control* c) {
        ASSERT_NE(c, nullptr);
        QWidget* target = c->focusTarget();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        QApplication::processEvents();
    }
    // The field's text replaced by what the user types.
    static void type(fw::TextField* f, const QString& text) {
        ASSERT_NE(f, nullptr);
        QWidget* target = f->focusTarget();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        QTest::keyClicks(target, text);
        QApplication::processEvents();
    }
    // Closes the dialog with a click on its OK or Cancel button.
    static void ok(tv::AnalysisDialog* d) { click(d->OKBut); }
    static void cancel(tv::AnalysisDialog* d) { click(d->CloseBut); }

    QTemporaryDir pages;
    QList<QUrl> opened;
};

// Check boxes by name, and whether each is on.
inline QMap<QString, bool> boxes(const fw::Window& w, const QStringList& names) {
    QMap<QString, bool> on;
    for (const QString& n : names)
        if (auto* b = dynamic_cast<fw::CheckBox*>(w.findControl(n)))
            on[n] = b->value();
    return on;
}

// The radio button of the group that is on, -1 with none.
inline int chosenIn(const fw::Window& w, const QString& group, int count) {
    int on = -1;
    for (int i = 0; i < count; ++i)
        if (auto* b = dynamic_cast<fw::RadioButton*>(w.findControl(group, i)); b && b->value())
            on = i;
    return on;
}

// The texts of a menu's rows ("-" for a separator).
inline QStringList menuRows(const fw::PopupMenu& menu) {
    QStringList texts;
    for (int i = 0; i < menu.listCount(); ++i)
        texts << menu.list(i);
    return texts;
}

// The files dropped on the window as a file manager drops them; the action
// the drop took.
inline Qt::DropAction dropFiles(fw::Window* target, const QStringList& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    return dropOnto(target, target->rect().center(), data);
}

// How many windows of that kind are open.
template <class D>
int openCount() {
    int n = 0;
    for (fw::Window* w : fw::Window::windows())
        if (auto* d = dynamic_cast<D*>(w); d && d->isVisible())
            ++n;
    return n;
}

inline fw::RadioButton* radioOf(const fw::Window& w, const QString& group, int index) {
    return dynamic_cast<fw::RadioButton*>(w.findControl(group, index));
}

} // namespace tvtest
