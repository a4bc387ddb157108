// Each chooser of the mail tools hands its window back active, for its keys
// and on the accessibility bus: the chooser on the screen, answered with a
// file that is there, its name typed key by key (its completion list opens
// on it) and Return, while the window manager hands the focus back to the
// window under it as it closes (support/ChooserOnScreen.h).
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "../MailKit.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "support/ChooserOnScreen.h"
#include "support/OneScreenTest.h"
#include "support/Soon.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"

namespace {

using tv::Experiment;
using tv::MailWindow;

using tvtest::activeOnTheBus;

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
        // What the window did with the file chosen, once it is done (none:
        // nothing to wait for).
        std::function<bool()> done;
    } choosers[] = {
        {"Mail Analysis, Select Database", analysis, [&] { return analysis->DatabaseBut; }, db, nullptr},
        {"Mail Analysis, Add MBox File", analysis, [&] { return analysis->MBoxBut; }, mailbox, nullptr},
        {"Mail Analysis, Add HTML Files", analysis, [&] { return analysis->HTMLBut; }, pages, nullptr},
        {"Mailbox Reader, Open", reader, [&] { return reader->OpenButton; }, mailbox,
         [&] { return reader->title() == QStringLiteral("inbox.mbox"); }},
        // The messages stored in the database chosen, the run over.
        {"Mailbox Reader, Analyze's store", reader, [&] { return reader->AnalyzeButton; }, db,
         [&] {
             const QString log = reader->LogField->text();
             return log.contains(QStringLiteral("stored")) && !log.startsWith(QStringLiteral("No message"));
         }},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(c.name);
        auto* window = static_cast<fw::Window*>(c.window);
        window->showWindow();
        window->activateWindow();
        ASSERT_SOON(QApplication::activeWindow() == window);
        fw::PushButton* button = c.button();
        ASSERT_TRUE(button->qt()->isEnabled());
        tvtest::ChooserPlayed played;
        tvtest::typeInChooser(c.path, window, played);
        button->qt()->setFocus();
        QTest::keyClick(button->qt(), Qt::Key_Space);
        EXPECT_SOON(played.shown && !QApplication::activeModalWidget());
        if (c.done) {
            EXPECT_SOON(c.done());
        }
        EXPECT_SOON(QApplication::activeWindow() == window && activeOnTheBus(window));
        // Its keys reach it: Tab moves the focus on.
        QWidget* before = QApplication::focusWidget();
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), before);
    }
}

} // namespace
