// Each chooser of the mail tools hands its window back active, for its keys
// and on the accessibility bus: the chooser on the screen, answered with a
// file that is there, its name typed key by key (its completion list opens
// on it) and Return, while the window manager hands the focus back to the
// window under it as it closes.
#include <functional>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "../MailKit.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TestHooks.h"
#include "support/OneScreenTest.h"
#include "support/Soon.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"

namespace {

using tv::Experiment;
using tv::MailWindow;

// What the user did in the chooser on the screen.
struct Played {
    bool shown = false;
};

// Watches the chooser as a window manager does: as it hides, the focus goes
// to the window it was over.
class HandsFocusBack : public QObject {
public:
    explicit HandsFocusBack(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide && window_ && window_->windowHandle())
            window_->windowHandle()->requestActivate();
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// The next chooser opens on the screen; the path is typed into its name
// field key by key and Return pressed where the keys go (the completion
// list while it is up).
void typeInChooser(const QString& path, QWidget* window, Played& played) {
    fw::TestHooks::letFileDialogOpen();
    // Looked for until it shows: a button's action may run once its key's
    // event is done.
    auto* look = new QTimer(window);
    look->setInterval(10);
    QObject::connect(look, &QTimer::timeout, [look, path, window, &played] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        look->stop();
        look->deleteLater();
        played.shown = true;
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) {
            chooser->reject();
            return;
        }
        auto* back = new HandsFocusBack(window);
        back->setParent(chooser);
        chooser->installEventFilter(back);
        name->setFocus();
        name->selectAll();
        // The folder first; its files are listed as a chooser lists them
        // (a moment later), and the first letter of the name then opens
        // the completion list, as it does under the user's keys.
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
        QTest::keyClicks(name, path.left(cut));
        bool listed = false;
        for (qsizetype i = cut; i < path.size(); ++i) {
            QTest::keyClick(name, path[i].toLatin1());
            if (!listed)
                listed = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1500);
        }
        QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : name;
        QTest::keyClick(keys, Qt::Key_Return);
        if (chooser->isVisible())
            QTest::keyClick(name, Qt::Key_Return);
        if (chooser->isVisible())
            chooser->reject();
    });
    look->start();
}

bool activeOnTheBus(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face && face->state().active;
}

class MailChoosersActive : public tvtest::OneScreenTest {
protected:
    fw::TestHooks::Scope hooks;
    QTemporaryDir dir;
    QString db = dir.filePath(QStringLiteral("mail.sqlite"));
    QString mailbox = dir.filePath(QStringLiteral("inbox.mbox"));
    QString pages = dir.filePath(QStringLiteral("pages"));
};

TEST_F(MailChoosersActive, EachChooserHandsItsWindowBackActive) {
    mailtest::sqlite(db, mailtest::kItemsTable);
    {
        QFile f(mailbox);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(mailtest::threeMessages());
    }
    ASSERT_TRUE(QDir().mkpath(pages));
    auto* analysis = new Experiment;
    auto* reader = new MailWindow;
    const struct {
        const char* name;
        QWidget* window;
        std::function<fw::PushButton*()> button;
        QString path;
    } choosers[] = {
        {"Mail Analysis, Select Database", analysis, [&] { return analysis->DatabaseBut; }, db},
        {"Mail Analysis, Add MBox File", analysis, [&] { return analysis->MBoxBut; }, mailbox},
        {"Mail Analysis, Add HTML Files", analysis, [&] { return analysis->HTMLBut; }, pages},
        {"Mailbox Reader, Open", reader, [&] { return reader->OpenButton; }, mailbox},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(c.name);
        auto* window = static_cast<fw::Window*>(c.window);
        window->showWindow();
        window->activateWindow();
        ASSERT_SOON(QApplication::activeWindow() == window);
        fw::PushButton* button = c.button();
        ASSERT_TRUE(button->qt()->isEnabled());
        Played played;
        typeInChooser(c.path, window, played);
        button->qt()->setFocus();
        QTest::keyClick(button->qt(), Qt::Key_Space);
        EXPECT_SOON(played.shown && !QApplication::activeModalWidget());
        EXPECT_SOON(QApplication::activeWindow() == window && activeOnTheBus(window));
        // Its keys reach it: Tab moves the focus on.
        QWidget* before = QApplication::focusWidget();
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), before);
    }
}

} // namespace
