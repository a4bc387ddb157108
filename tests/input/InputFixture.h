#pragma once
// The application as a user meets it, for tests that drive real windows with
// Qt's test events: the application fixture of tests/app (program folders in
// a temporary folder, the menu bar; windows closed and everything put back at
// the end) with the real openers, and every question answered by a real click
// on the dialog's button (through the framework's test hooks). What the
// dialogs said is recorded.
#include <functional>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "app/AppTestSupport.h"
#include "framework/gui/Label.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "util/FileTypes.h"
#include "support/QtWarnings.h"
#include "support/Soon.h"
#include "text/ui/MessageDialogs.h"

namespace tvtest {

// A message dialog as the user saw it: "Alert", "Confirm" or "Save".
struct Shown {
    QString kind;
    QString heading;
    QString description;
    // The dialog window's title.
    QString title{};
};

// A grid table of three elements and two constructs, named Study.
inline constexpr const char* kStudyGrid = "Name\tStudy\rRange\t1\t7\rGrid\tSelf\tMother\tFriend\t\r"
                                          "warm\t2\t5\t7\tcold\rkind\t1\t4\t6\tcruel\r\r";

class InputFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Questions are answered by clicks here, not by the fixture's recorder.
        fw::TestHooks::reset();
        tv::FileTypes::Register();
        tv::App().RegisterOpeners();
    }

    // The window in front, activated as a click on it would (waited for as
    // long as a loaded machine may take).
    static void activate(fw::Window* w) {
        w->showWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, tvtest::kSoonCeiling));
    }
    // Opens the file as the user opens it; its window, in front.
    static fw::Window* openInFront(const fw::FolderItem& file) {
        tv::App().OpenFile(file);
        fw::Window* w = fw::Window::windows().value(0);
        if (w)
            activate(w);
        return w;
    }
    // The window a command of the menus opens (a developer window's by its
    // name), in front of the others.
    static fw::Window* openByCommand(const char* command) {
        fw::MenuItem item(QString::fromLatin1(command));
        EXPECT_TRUE(fw::MenuBar::dispatch(item, nullptr)) << command;
        return fw::Window::windows().value(0);
    }
    // Text typed at the end of what the widget holds: the window in front, a
    // click into the widget, Ctrl+End, the keys.
    static void typeInto(fw::Window* w, QWidget* target, const QString& text) { typeInto(w, target, target, text); }
    // The same with the click on one widget and the keys to another (a text
    // edit's viewport takes the click, the edit its keys).
    static void typeInto(fw::Window* w, QWidget* clicked, QWidget* keys, const QString& text) {
        activate(w);
        QTest::mouseClick(clicked, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(keys, text);
    }

    static QString captionOf(const QAction* a) {
        return a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).trimmed();
    }
    // A click on a menu of the window's menu bar, then on its entry.
    static void clickMenuEntry(fw::Window* w, const QString& menu, const QString& entry) {
        QMenuBar* bar = w->qtMenuBar();
        QAction* title = nullptr;
        for (QAction* a : bar->actions())
            if (captionOf(a) == menu)
                title = a;
        ASSERT_NE(title, nullptr) << menu.toStdString();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* popup = title->menu();
        ASSERT_EQ(QApplication::activePopupWidget(), popup);
        QAction* chosen = nullptr;
        QStringList seen;
        for (QAction* a : popup->actions()) {
            seen << captionOf(a);
            if (captionOf(a) == entry)
                chosen = a;
        }
        if (!chosen)
            QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_NE(chosen, nullptr) << entry.toStdString() << " not in " << seen.join(QLatin1Char('|')).toStdString();
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
        QApplication::processEvents();
    }
    // The next message dialog is answered by a click on the button of that
    // name ("okBtn", "SaveBtn", "NoSaveBtn", "CancelBtn", "okButton", …);
    // `meanwhile`, when given, runs while the dialog is open, before the click.
    void clickInDialog(const QString& button, std::function<void()> meanwhile = {}) {
        fw::TestHooks::answerModal([this, button, meanwhile](fw::Window& w) {
            if (auto* a = dynamic_cast<tv::AlertDlg*>(&w))
                shown.append({QStringLiteral("Alert"), a->HeadingLbl->text(), a->DescriptionLbl->text()});
            else if (auto* c = dynamic_cast<tv::ConfirmDlg*>(&w))
                shown.append({QStringLiteral("Confirm"), c->HeadingLbl->text(), c->descriptionLbl->text()});
            else if (auto* s = dynamic_cast<tv::SaveDlg*>(&w))
                shown.append({QStringLiteral("Save"), s->HeadingLbl->text(), s->descriptionLbl->text(), s->title()});
            if (meanwhile)
                meanwhile();
            auto* b = dynamic_cast<fw::PushButton*>(w.findControl(button));
            ASSERT_NE(b, nullptr) << button.toStdString();
            QTest::mouseClick(b->qt(), Qt::LeftButton);
        });
    }
    // The next file dialog chooses the path ("" cancels); what it offered is kept.
    void chooseFile(const QString& path) {
        fw::TestHooks::answerFileDialog([this, path](const fw::FileDialogRequest& r) {
            fileRequests.append(r);
            return path;
        });
    }

    // The shown window of that kind (an options dialog), or null.
    template <class D>
    static D* shownWindow() {
        for (fw::Window* w : fw::Window::windows())
            if (auto* d = dynamic_cast<D*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }

    using AppFixture::write;
    fw::FolderItem write(const QString& name, const QByteArray& bytes) const {
        return AppFixture::write(root, name, bytes);
    }
    // The path of a file in the temporary folder, not made.
    QString pathOf(const QString& name) const { return root.nativePath() + QLatin1Char('/') + name; }

    QList<Shown> shown;
    QList<fw::FileDialogRequest> fileRequests;
};

} // namespace tvtest
