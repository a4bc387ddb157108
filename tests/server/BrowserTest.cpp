// A real browser on this machine talks to the server: headless Chromium
// loads a form that the test's server script serves, submits it, and the
// script puts the submitted value into its grid and saves it; and with the
// README's sample server script installed, the page a grid window's web
// button writes loads the shipped "/jquery.js" and "/NB/Nimbrel.js", which
// fill in the button's label and post the grid back.
#include "ServerKit.h"

#include <QDir>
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
    void TearDown() override {
        tv::GridU::gServerAddress = savedAddress_;
        tv::FileU::gDesktopOpener = nullptr;
        tv::ServerU::gScriptLibraryFiles = savedLibrary_;
        ServerFixture::TearDown();
    }
    // The server started with the sample server script installed as the
    // README says (copied into ServerScripts) and the program's own files,
    // which hold the page script and style sheet.
    void serveTheSample() {
        QFile sample(QStringLiteral(TAVRO_TEST_DATA "/../../docs/server/Server.tavroscript"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        script(sample.readAll());
        tv::App().FResources = fw::Folders::resources();
        start(0);
        tv::GridU::gServerAddress = [this] { return server->GetAddressAndPort(); };
    }
    // The address that the web button of a grid window on `grid` hands to
    // the desktop's browser, and the button's label; "" when it hands none.
    QString webButtonPage(const fw::Ref<tv::Grid>& grid, QString& label) {
        QStringList browsed;
        tv::FileU::gDesktopOpener = [&browsed](const QUrl& url) {
            browsed.append(url.toString());
            return true;
        };
        tvtest::ShownGridWindow u(grid);
        label = u.w->NBKC->GetLabel();
        QTest::mouseClick(u.w->NBKC, Qt::LeftButton, {}, u.w->NBKC->rect().center());
        QApplication::processEvents();
        tv::FileU::gDesktopOpener = nullptr;
        return browsed.size() == 1 ? browsed[0] : QString();
    }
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

    const std::function<QString()> savedAddress_ = tv::GridU::gServerAddress;
    const QStringList savedLibrary_ = tv::ServerU::gScriptLibraryFiles;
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
    serveTheSample();
    auto grid = tvtest::threeConstructs();
    grid->setData(QStringLiteral("Name"), QStringLiteral("Holidays"));
    QString label;
    const QString page = webButtonPage(grid, label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";

    // The page's closing call, through the shipped library and page script,
    // fills in the button's label and posts the grid.
    const QByteArray dom = browse(chromium(), page);
    EXPECT_TRUE(dom.contains("Received the grid <b>Holidays</b> (4 elements, 3 constructs) from the button " +
                             label.toUtf8()))
        << dom.constData();
    for (const char* line : {"/Tavro", "GET /jquery.js 200", "GET /NB/Nimbrel.js 200", "GET /NB/Nimbrel.css 200",
                             "POST /Nimbrel/Tavrola 200"})
        EXPECT_TRUE(log->text.contains(QString::fromLatin1(line))) << line << "\n" << log->text.toStdString();

    // The one grid that came back, in a file named after it.
    const QStringList files = QDir(tv::App().FDoc.child(QStringLiteral("ServerData")).nativePath())
                                  .entryList({QStringLiteral("Holidays *.tgrid")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    const fw::FolderItem saved = tv::App().FDoc.child(QStringLiteral("ServerData")).child(files[0]);
    EXPECT_TRUE(dom.contains("It is saved as ServerData/" + files[0].toUtf8() + " in your Tavrola folder"))
        << dom.constData();
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(saved)), 0);
    EXPECT_EQ(back->Data(QStringLiteral("Name")).toString(), QStringLiteral("Holidays"));
    EXPECT_EQ(back->Encode(QStringLiteral("TavroGrid")), grid->Encode(QStringLiteral("TavroGrid")));
}

// Without Debian's script library the page cannot post by itself: it says
// what to install, and the server's log says so too.
TEST_F(BrowserTest, WithoutTheScriptLibraryThePageSaysWhatToInstall) {
    if (chromium().isEmpty())
        GTEST_SKIP() << "chromium is not installed (dev/install-deps installs Debian's package)";
    tv::ServerU::gScriptLibraryFiles = {root.nativePath() + QStringLiteral("/no/jquery.js")};
    serveTheSample();
    EXPECT_TRUE(log->text.contains(QStringLiteral("sudo apt install libjs-jquery")));
    QString label;
    const QString page = webButtonPage(tvtest::threeConstructs(), label);
    ASSERT_FALSE(page.isEmpty());
    const QByteArray dom = browse(chromium(), page);
    EXPECT_TRUE(dom.contains("The script library /jquery.js did not load")) << dom.constData();
    EXPECT_TRUE(dom.contains("sudo apt install libjs-jquery"));
    EXPECT_TRUE(log->text.contains(QStringLiteral("GET /jquery.js 404")));
    EXPECT_FALSE(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola")));
}

} // namespace
