// A real browser on this machine talks to the server: headless Chromium
// loads a form that the test's server script serves, submits it, and the
// script puts the submitted value into its grid and saves it; and with the
// README's sample server script installed, the page a grid window's web
// button writes loads the shipped "/jquery.js" and "/NB/Nimbrel.js", which
// fill in the button's label and post the grid back.
#include "ServerKit.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include "framework/core/Folders.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindowKit.h"
#include "text/cText.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/ServerU.h"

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

class BrowserTest : public tvtest::ServerFixture {
protected:
    // The DOM headless Chromium ends with after loading the address (and
    // whatever the page goes on to load and post), the server running on
    // this thread's loop meanwhile; empty, with a failure, when the browser
    // does not finish.
    QByteArray browse(const QString& chromium, const QString& address) {
        QTemporaryDir profile;
        EXPECT_TRUE(profile.isValid());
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
                         address};
        if (::geteuid() == 0)
            args.prepend(QStringLiteral("--no-sandbox"));
        QProcess browser;
        browser.start(chromium, args);
        if (!browser.waitForStarted(10000)) {
            ADD_FAILURE() << "chromium did not start";
            return {};
        }
        const bool ended = QTest::qWaitFor([&] { return browser.state() == QProcess::NotRunning; }, 60000);
        if (!ended) {
            browser.kill();
            browser.waitForFinished(5000);
            ADD_FAILURE() << "chromium did not finish within 60 s";
            return {};
        }
        return browser.readAllStandardOutput();
    }
    static QString chromium() { return QStandardPaths::findExecutable(QStringLiteral("chromium")); }
};

TEST_F(BrowserTest, AFormSubmittedByChromiumReachesTheSavedGrid) {
    if (chromium().isEmpty())
        GTEST_SKIP() << "chromium is not installed (dev/install-deps installs Debian's package)";
    script(kFormScript);
    start(16 | 32);
    const QByteArray dom = browse(chromium(), QStringLiteral("http://127.0.0.1:%1/").arg(port));
    EXPECT_TRUE(dom.contains("saved Ada Lovelace")) << dom.constData();

    const fw::FolderItem saved = tv::App().FDoc.child(QStringLiteral("ServerData")).child(QStringLiteral("web.tgrid"));
    ASSERT_TRUE(saved.exists());
    auto grid = tv::Grid::New();
    ASSERT_EQ(grid->Decode(fw::Ref<tv::cText>::make(saved)), 0);
    EXPECT_EQ(grid->Data(QStringLiteral("Visitor")).toString(), QStringLiteral("Ada Lovelace"));
    EXPECT_TRUE(log->text.contains(QStringLiteral("POST /save HTTP/1.1")));
}

TEST_F(BrowserTest, TheSampleScriptTakesBackTheGridPageOfAWebButton) {
    if (chromium().isEmpty())
        GTEST_SKIP() << "chromium is not installed (dev/install-deps installs Debian's package)";
    if (tv::ServerU::ScriptLibraryFile().isNull())
        GTEST_SKIP() << tv::ServerU::ScriptLibraryMissing().toStdString();
    // Installed as the README says: the sample copied into ServerScripts.
    QFile sample(QStringLiteral(TAVRO_TEST_DATA "/../../docs/server/Server.tavroscript"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    script(sample.readAll());
    // The program's own files: the page script and style sheet it ships.
    tv::App().FResources = fw::Folders::resources();
    start(0);
    const auto savedAddress = tv::GridU::gServerAddress;
    tv::GridU::gServerAddress = [this] { return server->GetAddressAndPort(); };
    QStringList browsed;
    tv::FileU::gDesktopOpener = [&browsed](const QUrl& url) {
        browsed.append(url.toString());
        return true;
    };
    struct Restore {
        std::function<QString()> address;
        ~Restore() {
            tv::GridU::gServerAddress = address;
            tv::FileU::gDesktopOpener = nullptr;
        }
    } restore{savedAddress};

    auto grid = tvtest::threeConstructs();
    grid->setData(QStringLiteral("Name"), QStringLiteral("Holidays"));
    tvtest::ShownGridWindow u(grid);
    const QString label = u.w->NBKC->GetLabel();
    QTest::mouseClick(u.w->NBKC, Qt::LeftButton, {}, u.w->NBKC->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(browsed.size(), 1) << "the web button opened no page";

    const QByteArray dom = browse(chromium(), browsed[0]);
    EXPECT_TRUE(dom.contains("Received the grid <b>Holidays</b> (4 elements, 3 constructs) from the button " +
                             label.toUtf8()))
        << dom.constData();
    for (const char* line : {"/Tavro", "GET /jquery.js 200", "GET /NB/Nimbrel.js 200", "GET /NB/Nimbrel.css 200",
                             "POST /Nimbrel/Tavrola 200"})
        EXPECT_TRUE(log->text.contains(QString::fromLatin1(line))) << line << "\n" << log->text.toStdString();

    const fw::FolderItem saved =
        tv::App().FDoc.child(QStringLiteral("ServerData")).child(QStringLiteral("Web grid.tgrid"));
    ASSERT_TRUE(saved.exists());
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(saved)), 0);
    EXPECT_EQ(back->Data(QStringLiteral("Name")).toString(), QStringLiteral("Holidays"));
    EXPECT_EQ(back->Encode(QStringLiteral("TavroGrid")), grid->Encode(QStringLiteral("TavroGrid")));
}

} // namespace
