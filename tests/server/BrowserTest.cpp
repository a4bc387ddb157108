// A real browser on this machine talks to the server: headless Chromium
// loads a form that the test's server script serves, submits it, and the
// script puts the submitted value into its grid and saves it.
#include "ServerKit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include "grid/Grid.h"
#include "text/cText.h"

namespace {

// GET: the form, submitted by the page itself once loaded. POST: the value
// of "visitor" into the grid's data, the grid saved, a page that says so.
const QByteArray kFormScript =
    "Dim head As String = vGet(0)\n"
    "Dim page As String\n"
    "If Left(head, 4) = \"POST\" Then\n"
    "  gSet(\"Visitor\", GetPost(\"visitor\"))\n"
    "  SaveGridx(\"ServerData/web.tgrid\", \"Tavro\")\n"
    "  page = \"<html><body><p id=done>saved \" + GetPost(\"visitor\") + \"</p></body></html>\"\n"
    "Else\n"
    "  page = \"<html><body><form method=post action=/save>\" + _\n"
    "    \"<input name=visitor value='Ada Lovelace'></form>\" + _\n"
    "    \"<script>document.forms[0].submit()</script></body></html>\"\n"
    "End If\n"
    "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Type: text/html; charset=utf-8\" + CRLF + _\n"
    "  \"Content-Length: \" + Str(Len(page)) + CRLF + \"Connection: close\" + CRLF + CRLF + page)\n";

class BrowserTest : public tvtest::ServerFixture {};

TEST_F(BrowserTest, AFormSubmittedByChromiumReachesTheSavedGrid) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (dev/install-deps installs Debian's package)";
    script(kFormScript);
    start(16 | 32);
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    QStringList args{QStringLiteral("--headless"),
                     QStringLiteral("--disable-gpu"),
                     QStringLiteral("--disable-quic"),
                     QStringLiteral("--no-first-run"),
                     QStringLiteral("--disable-background-networking"),
                     QStringLiteral("--disable-component-update"),
                     QStringLiteral("--disable-sync"),
                     QStringLiteral("--user-data-dir=") + profile.path(),
                     QStringLiteral("--virtual-time-budget=5000"),
                     QStringLiteral("--dump-dom"),
                     QStringLiteral("http://127.0.0.1:%1/").arg(port)};
    if (::geteuid() == 0)
        args.prepend(QStringLiteral("--no-sandbox"));
    QProcess browser;
    browser.start(chromium, args);
    ASSERT_TRUE(browser.waitForStarted(10000));
    // The server runs on this thread's loop while the browser works.
    const bool ended = QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 60000);
    if (!ended) {
        browser.kill();
        browser.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "chromium did not finish within 60 s";
    const QByteArray dom = browser.readAllStandardOutput();
    EXPECT_TRUE(dom.contains("saved Ada Lovelace")) << dom.constData();

    const fw::FolderItem saved = tv::App().FDoc.child(QStringLiteral("ServerData")).child(QStringLiteral("web.tgrid"));
    ASSERT_TRUE(saved.exists());
    auto grid = tv::Grid::New();
    ASSERT_EQ(grid->Decode(fw::Ref<tv::cText>::make(saved)), 0);
    EXPECT_EQ(grid->Data(QStringLiteral("Visitor")).toString(), QStringLiteral("Ada Lovelace"));
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST /save HTTP/1.1")));
}

} // namespace
