// The desktop's opener as it answers on a computer with nothing to show an
// address, with a program that is installed but does not start, and with
// one that starts: a stand-in xdg-open (and browser) alone on PATH, run for
// real; what the alert then says.
#include "util/FileU.h"

#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

#include "support/Soon.h"
#include "support/TestSupport.h"

namespace {

using tv::FileU::NotOpened;

// A shell script of the test's in `folder`, executable.
void script(const QString& folder, const QString& name, const QByteArray& body) {
    const QString path = tvtest::writeFile(folder, name, "#!/bin/sh\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class FileUDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        qputenv("PATH", QFile::encodeName(bin.path()));
        qunsetenv("BROWSER");
    }
    void TearDown() override {
        qputenv("PATH", path_);
        if (browser_.isEmpty())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", browser_);
    }
    QTemporaryDir bin;

private:
    const QByteArray path_ = qgetenv("PATH");
    const QByteArray browser_ = qgetenv("BROWSER");
};

// "No web browser was found" was said also where one is installed but
// could not be started: the two are told apart, with what was tried.
TEST_F(FileUDesktopTest, NothingFoundAProgramThatDoesNotStartAndOneThatStarts) {
    // The generic xdg-open: the browsers it knows by name, in turn, then code 3.
    const QByteArray byName = "x-www-browser \"$1\" && exit 0\n"
                              "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n";
    const struct {
        const char* name;
        QByteArray opener;    // xdg-open's body; empty: none on PATH
        QByteArray browser;   // x-www-browser's body; empty: none installed
        const char* address;
        std::optional<NotOpened::Kind> kind;   // none: it showed
        const char* tried;                     // found in what was tried
    } rows[] = {
        {"no browser installed", byName, {}, "http://127.0.0.1:1/page", NotOpened::Kind::NoneFound,
         "which found no program for it"},
        {"a browser installed that cannot start", byName, "echo 'cannot open display' >&2\nexit 1\n",
         "http://127.0.0.1:1/page", NotOpened::Kind::NotStarted, "which tried the browsers installed here: x-www-browser"},
        {"a browser that starts", byName, "exit 0\n", "http://127.0.0.1:1/page", std::nullopt, ""},
        {"the desktop's file manager fails", "exit 4\n", {}, "file:///tmp", NotOpened::Kind::NotStarted,
         "which found a program for it that ended with an error (code 4)"},
        {"a browser but a folder to show", byName, "exit 1\n", "file:///tmp", NotOpened::Kind::NoneFound,
         "which found no program for it"},
        {"an opener that cannot run", {}, {}, "http://127.0.0.1:1/page", NotOpened::Kind::NotStarted,
         "which could not be started"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(bin.filePath(QStringLiteral("xdg-open")));
        QFile::remove(bin.filePath(QStringLiteral("x-www-browser")));
        if (!row.opener.isEmpty()) {
            script(bin.path(), QStringLiteral("xdg-open"), row.opener);
        } else {
            // Its interpreter is missing: the opener is there but cannot run.
            const QString path = tvtest::writeFile(bin.path(), QStringLiteral("xdg-open"), "#!/nowhere/sh\nexit 0\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        if (!row.browser.isEmpty())
            script(bin.path(), QStringLiteral("x-www-browser"), row.browser);
        std::optional<NotOpened> said;
        bool answered = false;
        tv::FileU::OpenWithDesktop(QUrl(QString::fromLatin1(row.address)), [&](const NotOpened& why) {
            said = why;
            answered = true;
        });
        if (!row.kind) {
            // The opener ends with 0 once the browser has started, and is
            // let go: nothing is said.
            ASSERT_SOON(qApp->findChildren<QProcess*>().isEmpty());
            EXPECT_FALSE(answered) << qPrintable(said->tried);
            continue;
        }
        // Each run's opener is let go before the next.
        const auto settled = qScopeGuard([] { EXPECT_SOON(qApp->findChildren<QProcess*>().isEmpty()); });
        ASSERT_SOON(answered);
        EXPECT_EQ(said->kind, *row.kind);
        EXPECT_TRUE(said->tried.contains(bin.filePath(QStringLiteral("xdg-open")))) << qPrintable(said->tried);
        EXPECT_TRUE(said->tried.contains(QString::fromLatin1(row.tried))) << qPrintable(said->tried);
    }
}

TEST(FileUDesktopWordsTest, TheAlertSaysWhetherNoneWasFoundOrOneCouldNotStart) {
    const struct {
        const char* name;
        NotOpened why;
        const char* text;
    } rows[] = {
        {"none found, nothing known of what was tried", {NotOpened::Kind::NoneFound, {}},
         "No file manager was found on this computer to show the folder \u201C/k\u201D. The kept work is there."},
        {"none found by the opener", {NotOpened::Kind::NoneFound, QStringLiteral("\u201Cxdg-open\u201D, which found no program for it")},
         "No file manager was found on this computer to show the folder \u201C/k\u201D. Tried: \u201Cxdg-open\u201D, "
         "which found no program for it. The kept work is there."},
        {"found but not started", {NotOpened::Kind::NotStarted, QStringLiteral("\u201Cxdg-open\u201D, which tried x-www-browser")},
         "A file manager could not be started to show the folder \u201C/k\u201D. Tried: \u201Cxdg-open\u201D, which "
         "tried x-www-browser. The kept work is there."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tv::FileU::NotOpenedText(row.why, QStringLiteral("file manager"), QStringLiteral("the folder \u201C/k\u201D"),
                                           QStringLiteral("The kept work is there.")),
                  QString::fromUtf8(row.text));
    }
}

} // namespace
