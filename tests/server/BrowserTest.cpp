// A real browser on this machine talks to the server: headless Chromium
// loads a form that the test's server script serves, submits it, and the
// script puts the submitted value into its grid and saves it; and with the
// README's sample server script installed, the page a grid window's web
// button writes loads the shipped "/jquery.js" and "/NB/Nimbrel.js", which
// fill in the button's label and post the grid back. Driven through its
// DevTools pipe, the browser also has its scripts off (Continue sends the
// grid), reloads the page that thanks the participant and goes Back from it
// (nothing is posted again), posts pages at the server's cap (the server
// takes what the web button counted within it), and shows the pages on a
// phone's screen (they fit its width).
#include "HeadlessChromium.h"
#include "ServerKit.h"

#include <QDir>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/core/Folders.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ui/GridWindowKit.h"
#include "support/Soon.h"
#include "util/cText.h"
#include "text/ui/KClick.h"
#include "util/FileU.h"
#include "util/HttpRequest.h"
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
        tv::GridU::gServerLog = nullptr;
        tv::GridU::gTransferPageLife = 120000;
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
        tv::GridU::gServerLog = [this](const QString& line) { server->Log(line, true); };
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
        const QStringList args = tvtest::chromiumSwitches(profile.path())
                                 << QStringLiteral("--virtual-time-budget=5000") << QStringLiteral("--dump-dom")
                                 << address;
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
    static QString chromium() { return tvtest::chromiumProgram(); }
    // Where the browser stands once an address the program opened has gone
    // on to its page: the address without its ticket.
    static QString standsAt(const QString& opened) { return opened.left(opened.indexOf(QLatin1Char('?'))); }
    // Why the test cannot run on this machine: "" when Chromium is
    // installed, and with `library` Debian's script library too.
    static std::string missing(bool library) {
        if (chromium().isEmpty())
            return "chromium is not installed (dev/install-deps installs Debian's package)";
        if (library && tv::ServerU::ScriptLibraryFile().isNull())
            return tv::ServerU::ScriptLibraryMissing().toStdString();
        return {};
    }
    // The grids kept in ServerData.
    static QStringList gridFiles() {
        return QDir(tv::App().FDoc.child(QStringLiteral("ServerData")).nativePath())
            .entryList({QStringLiteral("*.tgrid")}, QDir::Files, QDir::Name);
    }
    // The text of the thanks for the grid "Holidays" of three constructs.
    static constexpr const char* kThanks =
        "Thank you: your grid <b>Holidays</b> (4 elements, 3 constructs) has been received.";
    static constexpr const char* kThanksText = "Thank you: your grid Holidays (4 elements, 3 constructs) has been received.";
    // The sample served, the address of the page that the web button of a
    // grid window on `grid` writes ("" when none), and the button's label.
    QString sampleGridPage(const fw::Ref<tv::Grid>& grid, QString& label) {
        serveTheSample();
        return webButtonPage(grid, label);
    }
    // The grid kept from a page of `sent`, checked as the participant's (its
    // Name that of its file, its own Date, Time and UID), and otherwise the
    // grid that was sent.
    static void expectKeptFrom(const fw::Ref<tv::Grid>& sent, const QString& file) {
        auto kept = tv::Grid::New();
        ASSERT_EQ(kept->Decode(fw::Ref<tv::cText>::make(tv::App().FDoc.child(QStringLiteral("ServerData")).child(file))), 0);
        EXPECT_EQ(kept->Data(QStringLiteral("Name")).toString() + QStringLiteral(".tgrid"), file);
        EXPECT_NE(kept->Data(QStringLiteral("UID")).toString(), sent->Data(QStringLiteral("UID")).toString());
        for (const char* key : {"Name", "Date", "Time", "UID"})
            kept->setData(QLatin1String(key), sent->Data(QLatin1String(key)).toString());
        EXPECT_EQ(kept->Encode(QStringLiteral("TavroGrid")), sent->Encode(QStringLiteral("TavroGrid")));
    }
    static fw::Ref<tv::Grid> holidays() {
        auto grid = tvtest::threeConstructs();
        grid->setData(QStringLiteral("Name"), QStringLiteral("Holidays"));
        return grid;
    }

    const std::function<QString()> savedAddress_ = tv::GridU::gServerAddress;
    const QStringList savedLibrary_ = tv::ServerU::gScriptLibraryFiles;
};

TEST_F(BrowserTest, AFormSubmittedByChromiumReachesTheSavedGrid) {
    if (const std::string why = missing(false); !why.empty())
        GTEST_SKIP() << why;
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
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    const auto grid = holidays();
    QString label;
    const QString page = sampleGridPage(grid, label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";

    // The page's closing call, through the shipped library and page script,
    // fills in the button's label and posts the grid.
    const QByteArray dom = browse(chromium(), page);
    EXPECT_TRUE(dom.contains(kThanks)) << dom.constData();
    for (const char* line : {"/Tavro", "GET /jquery.js 200", "GET /NB/Nimbrel.js 200", "GET /NB/Nimbrel.css 200",
                             "POST /Nimbrel/Tavrola 303", "GET /Nimbrel/Received 200"})
        EXPECT_TRUE(log->text.contains(QString::fromLatin1(line))) << line << "\n" << log->text.toStdString();

    // The one grid that came back, in a file named after it, which the log
    // names with the button that sent it; the participant's page names
    // none of the researcher's files.
    const QStringList files = gridFiles();
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    const fw::FolderItem saved = tv::App().FDoc.child(QStringLiteral("ServerData")).child(files[0]);
    EXPECT_TRUE(log->text.contains(QStringLiteral("Saved the grid Holidays as ServerData/") + files[0] +
                                   QStringLiteral(", sent by the button ") + label))
        << log->text.toStdString();
    EXPECT_FALSE(dom.contains("ServerData")) << dom.constData();
    EXPECT_FALSE(dom.contains(files[0].toUtf8())) << dom.constData();
    EXPECT_FALSE(dom.contains("Tavrola folder")) << dom.constData();
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("Holidays "))) << files[0].toStdString();
    expectKeptFrom(grid, files[0]);
}

// Without Debian's script library the page cannot post by itself: it says
// what to install, and the server's log says so too.
TEST_F(BrowserTest, WithoutTheScriptLibraryThePageSaysWhatToInstall) {
    if (const std::string why = missing(false); !why.empty())
        GTEST_SKIP() << why;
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

// With scripts off the page cannot post by itself: it says so, and that
// Continue must be pressed; a click on Continue sends the grid, which is
// kept as the one a page posts by itself.
TEST_F(BrowserTest, WithScriptsOffThePageAsksForContinueWhichSendsTheGrid) {
    if (const std::string why = missing(false); !why.empty())
        GTEST_SKIP() << why;
    const auto grid = holidays();
    QString label;
    const QString page = sampleGridPage(grid, label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    tvtest::HeadlessChromium browser;
    ASSERT_TRUE(browser.started());
    browser.scripts(false);
    ASSERT_TRUE(browser.open(page));
    EXPECT_TRUE(browser.evaluate(QStringLiteral("document.body.innerText"))
                    .toString()
                    .contains(QStringLiteral("Scripts are off in this browser, so the page cannot send the grid by "
                                             "itself: press Continue to send it.")))
        << browser.evaluate(QStringLiteral("document.body.innerText")).toString().toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola")));

    ASSERT_TRUE(browser.click(QStringLiteral("#OK")));
    ASSERT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('received') != null")))
        << log->text.toStdString();
    EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('received').textContent")).toString(),
              QLatin1String(kThanksText));
    const QStringList files = gridFiles();
    ASSERT_EQ(files.size(), 1) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(log->text.contains(files[0] + QStringLiteral(", sent by the button OK"))) << log->text.toStdString();
    expectKeptFrom(grid, files[0]);
}

// The grid's post is answered with a redirect to the page that thanks the
// participant: reloading that page shows the thanks again and posts
// nothing, so the one grid keeps one file.
TEST_F(BrowserTest, AReloadOfTheThanksPostsTheGridNoMore) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    QString label;
    const QString page = sampleGridPage(holidays(), label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    tvtest::HeadlessChromium browser;
    ASSERT_TRUE(browser.started());
    ASSERT_TRUE(browser.open(page));
    const QString thanked = QStringLiteral("document.readyState == 'complete' && document.getElementById('received') != null");
    ASSERT_TRUE(browser.waitFor(thanked)) << log->text.toStdString();
    ASSERT_EQ(gridFiles().size(), 1);
    const auto posts = [this] { return log->text.count(QStringLiteral("POST /Nimbrel/Tavrola")); };
    ASSERT_EQ(posts(), 1);

    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(browser.reload());
        ASSERT_TRUE(browser.waitFor(thanked));
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('received').textContent")).toString(),
                  QLatin1String(kThanksText));
    }
    EXPECT_EQ(posts(), 1) << log->text.toStdString();
    EXPECT_EQ(log->text.count(QStringLiteral("GET /Nimbrel/Received 200")), 3) << log->text.toStdString();
    EXPECT_EQ(gridFiles().size(), 1) << gridFiles().join(QLatin1Char(' ')).toStdString();
    // What the participant is shown names none of the researcher's files.
    const QString shown = browser.evaluate(QStringLiteral("document.documentElement.outerHTML")).toString();
    EXPECT_FALSE(shown.contains(QStringLiteral("ServerData"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(gridFiles().value(0))) << shown.toStdString();
}

// Back from the thanks posts the grid no more. A page that posted by
// itself as it loaded stands in no history here (Chromium puts the thanks in
// its place), so Back leads to the page before it. One posted by Continue
// stands there, and so does one in a browser that keeps it: Back loads it
// again (the browser keeps no live copy of it here), with scripts on, and
// it posts nothing by itself, nor when reloaded. Where its script saw the
// post, it says it has sent its grid and offers no Continue; where scripts
// were off, it says it is shown again and leaves Continue to the
// participant.
TEST_F(BrowserTest, BackFromTheThanksPostsTheGridNoMore) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    QString label;
    const QString page = sampleGridPage(holidays(), label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    const QStringList library = tv::ServerU::gScriptLibraryFiles;
    const QString thanked = QStringLiteral("document.readyState == 'complete' && document.getElementById('received') != null");
    const auto posts = [this] { return log->text.count(QStringLiteral("POST /Nimbrel/Tavrola")); };
    const auto shown = [](tvtest::HeadlessChromium& browser) {
        return browser.evaluate(QStringLiteral("location.href + ' ' + document.body.innerText")).toString().toStdString();
    };
    const struct Row {
        const char* name;
        bool scripts;       // while the page posts
        bool library;       // the script library is served
        const char* says;   // the line's id on the page shown again; null: Back leads elsewhere
        bool offersContinue;
    } rows[] = {
        {"posted by itself", true, true, nullptr, false},
        {"posted by Continue with scripts off", false, true, "again", true},
        {"posted by Continue without the script library", true, false, "sent", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tv::ServerU::gScriptLibraryFiles = row.library ? library : QStringList{root.nativePath() + QStringLiteral("/no.js")};
        const int before = posts();
        tvtest::HeadlessChromium browser({QStringLiteral("--disable-features=BackForwardCache")});
        ASSERT_TRUE(browser.started());
        browser.scripts(row.scripts);
        ASSERT_TRUE(browser.open(page));
        if (!row.scripts || !row.library) {
            ASSERT_TRUE(browser.click(QStringLiteral("#OK")));
        }
        ASSERT_TRUE(browser.waitFor(thanked)) << log->text.toStdString();
        ASSERT_EQ(posts(), before + 1);
        browser.scripts(true);

        ASSERT_TRUE(browser.back()) << shown(browser);
        if (!row.says) {
            EXPECT_NE(browser.evaluate(QStringLiteral("location.href")).toString(), standsAt(page));
        } else {
            const QString again = QStringLiteral("document.readyState == 'complete' && location.href == %1 && "
                                                 "document.getElementById('%2') != null")
                                      .arg(tvtest::HeadlessChromium::jsString(standsAt(page)), QLatin1String(row.says));
            for (const char* step : {"Back", "a reload of the page shown again"}) {
                SCOPED_TRACE(step);
                if (step[0] == 'a') {
                    ASSERT_TRUE(browser.reload());
                }
                ASSERT_TRUE(browser.waitFor(again)) << shown(browser) << "\n" << log->text.toStdString();
                EXPECT_EQ(
                    browser.evaluate(QStringLiteral("document.getElementById('OK').offsetParent != null")).toBool(),
                    row.offersContinue);
            }
        }
        EXPECT_EQ(posts(), before + 1) << log->text.toStdString();
        // The rows post one page, whose mark keeps its grid once.
        EXPECT_EQ(gridFiles().size(), 1) << gridFiles().join(QLatin1Char(' ')).toStdString();
    }
}

// Back to a page posted by Continue, then Continue again: the second post
// carries the page's mark, so the participant is thanked as before and the
// grid is kept once. With scripts still off the page shown again asks for
// Continue as it did; with them on it says it is shown again and offers it.
TEST_F(BrowserTest, BackAndContinueAgainKeepOneGridAndThankAgain) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    serveTheSample();
    const QString thanked = QStringLiteral("document.readyState == 'complete' && document.getElementById('received') != null");
    const QString pressContinue = QStringLiteral("press Continue to send it.");
    const auto posts = [this] { return log->text.count(QStringLiteral("POST /Nimbrel/Tavrola 303")); };
    const auto text = [](tvtest::HeadlessChromium& browser) {
        return browser.evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    };
    const struct Row {
        const char* name;
        bool scriptsWhenBack;
    } rows[] = {{"scripts off throughout", false}, {"scripts on when the page is shown again", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QString label;
        const QString page = webButtonPage(holidays(), label);
        ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
        const int before = posts();
        const qsizetype files = gridFiles().size();
        const qsizetype logFrom = log->text.size();
        tvtest::HeadlessChromium browser({QStringLiteral("--disable-features=BackForwardCache")});
        ASSERT_TRUE(browser.started());
        browser.scripts(false);
        ASSERT_TRUE(browser.open(page));
        EXPECT_TRUE(text(browser).contains(pressContinue)) << text(browser).toStdString();
        ASSERT_TRUE(browser.click(QStringLiteral("#OK")));
        ASSERT_TRUE(browser.waitFor(thanked)) << log->text.toStdString();
        const QString firstThanks = browser.evaluate(QStringLiteral("location.href")).toString();
        ASSERT_EQ(posts(), before + 1);

        browser.scripts(row.scriptsWhenBack);
        ASSERT_TRUE(browser.back()) << text(browser).toStdString();
        ASSERT_TRUE(browser.waitFor(QStringLiteral("location.href == %1 && document.getElementById('OK') != null")
                                        .arg(tvtest::HeadlessChromium::jsString(standsAt(page)))))
            << text(browser).toStdString();
        if (row.scriptsWhenBack)
            ASSERT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('again') != null")))
                << text(browser).toStdString();
        else
            EXPECT_TRUE(text(browser).contains(pressContinue)) << text(browser).toStdString();
        ASSERT_TRUE(browser.click(QStringLiteral("#OK")));
        ASSERT_TRUE(browser.waitFor(QStringLiteral("%1 && location.href != %2")
                                        .arg(thanked, tvtest::HeadlessChromium::jsString(standsAt(page)))))
            << text(browser).toStdString() << "\n" << log->text.toStdString();
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('received').textContent")).toString(),
                  QLatin1String(kThanksText));
        EXPECT_EQ(browser.evaluate(QStringLiteral("location.href")).toString(), firstThanks);
        EXPECT_EQ(posts(), before + 2) << log->text.toStdString();
        EXPECT_EQ(gridFiles().size(), files + 1) << gridFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(log->text.mid(logFrom).count(QStringLiteral("A page sent its grid again, by the button OK")), 1)
            << log->text.mid(logFrom).toStdString();
    }
}

// A grid page is said in the server's log as it is made, and once its time
// is over its address says so to whoever opens it, scripts on or off, and
// whom to ask for a new one; nothing is posted.
TEST_F(BrowserTest, AGridPageWhoseTimeIsOverSaysSo) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    serveTheSample();
    tv::GridU::gTransferPageLife = 300;
    QString label;
    const QString page = webButtonPage(holidays(), label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    const QString name = QUrl(page).fileName();
    EXPECT_TRUE(log->text.contains(QStringLiteral("The page /") + name +
                                   QStringLiteral(" of the grid Holidays serves for 1 second, until ")))
        << log->text.toStdString();
    const fw::FolderItem file = tv::App().FDoc.child(QStringLiteral("ServerDocs")).child(name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !file.exists(); }, 10000));

    tvtest::HeadlessChromium browser;
    ASSERT_TRUE(browser.started());
    for (const bool scripts : {true, false}) {
        SCOPED_TRACE(scripts ? "scripts on" : "scripts off");
        browser.scripts(scripts);
        ASSERT_TRUE(browser.open(page));
        const QString shown = browser.evaluate(QStringLiteral("document.body.innerText")).toString();
        EXPECT_TRUE(shown.contains(QStringLiteral("This page's time is over"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Ask the researcher for a new address."))) << shown.toStdString();
    }
    // The browser may show the second time what it kept of the first.
    EXPECT_TRUE(log->text.contains(QStringLiteral("GET /") + name + QStringLiteral(" 410"))) << log->text.toStdString();
    EXPECT_FALSE(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola")));
    EXPECT_TRUE(gridFiles().isEmpty());
}

// The bytes the web button counts for a grid's page are those the browser
// posts: at the server's cap the button writes the page and the server takes
// its post, one byte past it the button refuses the page and the server
// would refuse the post. The page's script posts the action, a line break
// in it as CR LF; Continue, with scripts off, the field's "OK", here longer
// than the action; a NUL in a value is posted as U+FFFD.
TEST_F(BrowserTest, AtTheServersCapTheButtonAndTheServerAgree) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    // GET: a page of ServerDocs; POST: a page that says it came.
    script("Dim head As String = vGet(0)\n"
           "Dim page As String = \"<html><body><p id=took>taken</p></body></html>\"\n"
           "If Left(head, 4) <> \"POST\" Then\n"
           "  page = FileStr(\"ServerDocs\" + sGet(sGet(head, \" \", 2), \"?\", 1))\n"
           "End If\n"
           "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + \"Content-Type: text/html; charset=utf-8\" + CRLF + _\n"
           "  \"Connection: close\" + CRLF + CRLF + page)\n");
    tv::App().FResources = fw::Folders::resources();
    start(0);
    const QString server = QStringLiteral("127.0.0.1:%1").arg(port);
    const qint64 cap = tv::HttpRequest::kMaxBody;
    // A grid whose page the button counts at the cap and `past` bytes more.
    const auto gridAt = [cap](const QString& action, qint64 past) {
        auto grid = holidays();
        const QString held = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        grid->setData(QStringLiteral("Purpose"), held);
        const qint64 base = tv::GridU::PagePostedBytes(*grid, action, cap);
        grid->setData(QStringLiteral("Purpose"), held + QString(cap + past - base, QLatin1Char('x')));
        return grid;
    };
    const struct Row {
        const char* name;
        QString action;
        bool scripts;
        qint64 past;
    } rows[] = {
        {"the script's post a byte within the cap", QStringLiteral("Send\nit"), true, -1},
        {"the script's post at the cap", QStringLiteral("Send\nit"), true, 0},
        {"the script's post a byte past the cap", QStringLiteral("Send\nit"), true, 1},
        {"Continue's post at the cap", QStringLiteral("A"), false, 0},
        {"Continue's post a byte past the cap", QStringLiteral("A"), false, 1},
    };
    tvtest::HeadlessChromium browser;
    ASSERT_TRUE(browser.started());
    const auto posts = [this] { return log->text.count(QStringLiteral("POST /Nimbrel/Tavrola ")); };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto grid = gridAt(row.action, row.past);
        const qint64 counted = tv::GridU::PagePostedBytes(*grid, row.action, cap);
        ASSERT_EQ(counted, cap + row.past);
        // The button writes the page while the count is within the cap; the
        // page is written here either way, for the browser to post.
        const QString name = QStringLiteral("Cap%1.html").arg(++n);
        write(tv::App().FDoc, QStringLiteral("ServerDocs/") + name,
              tv::GridU::NimbrelHTML(*grid, row.action, server).toUtf8());
        const int before = posts();
        browser.scripts(row.scripts);
        ASSERT_TRUE(browser.open(QStringLiteral("http://%1/%2").arg(server, name)));
        if (!row.scripts) {
            ASSERT_TRUE(browser.click(QStringLiteral("#OK")));
        }
        ASSERT_SOON(posts() > before);
        const bool taken = row.past <= 0;
        EXPECT_EQ(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola 200")), taken) << log->text.toStdString();
        EXPECT_EQ(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola 413")), !taken) << log->text.toStdString();
        log->text.clear();
    }
}

// On a phone's screen, 390 pixels wide, the grid's page and the sample
// script's pages are laid out at the screen's width, not at a desktop's
// 980 pixels shrunk to fit, and nothing in them is wider: the thanks names
// a grid whose name is one long word.
TEST_F(BrowserTest, OnAPhoneEveryPageFitsTheScreensWidth) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    auto grid = holidays();
    grid->setData(QStringLiteral("Name"), QStringLiteral("Holidaysandweekendsandeveningsandthelongsummerbreak"));
    QString label;
    const QString page = sampleGridPage(grid, label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    const QString server = QStringLiteral("http://127.0.0.1:%1").arg(port);
    tvtest::HeadlessChromium browser;
    ASSERT_TRUE(browser.started());
    browser.phone(390, 844);
    const struct Row {
        const char* name;
        QString address;
        bool scripts;
        QString shown;   // true once the page is there
    } rows[] = {
        {"the grid's page, with scripts off", page, false, QStringLiteral("document.getElementById('OK') != null")},
        {"the server's first page", server + QStringLiteral("/"), true, QStringLiteral("document.querySelector('h1') != null")},
        {"a page the server does not have", server + QStringLiteral("/none.html"), true,
         QStringLiteral("document.querySelector('h1') != null")},
        {"the thanks for a grid", page, true, QStringLiteral("document.getElementById('received') != null")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        browser.scripts(row.scripts);
        ASSERT_TRUE(browser.open(row.address));
        ASSERT_TRUE(browser.waitFor(QStringLiteral("document.readyState == 'complete' && ") + row.shown));
        const QJsonArray widths =
            browser.evaluate(QStringLiteral("[document.documentElement.clientWidth, document.documentElement.scrollWidth]"))
                .toArray();
        ASSERT_EQ(widths.size(), 2);
        EXPECT_EQ(widths[0].toInt(), 390);
        EXPECT_LE(widths[1].toInt(), 390);
    }
    EXPECT_EQ(gridFiles().size(), 1);
}

// The page a web button opens, in a real browser that holds the key
// itself: the browser Tavro opened it in takes the key from the address's
// ticket and is served the page, its post and the thanks; another browser
// of this computer (another profile, as another program or user has) is
// refused at the same address, with the ticket and without, and posts
// nothing.
TEST_F(BrowserTest, OnlyTheBrowserTavroOpenedThePageInIsServed) {
    if (const std::string why = missing(true); !why.empty())
        GTEST_SKIP() << why;
    tv::cServerSocket::gOwnersBrowser = nullptr;
    const auto grid = holidays();
    QString label;
    const QString page = sampleGridPage(grid, label);
    ASSERT_FALSE(page.isEmpty()) << "the web button opened no page";
    {
        tvtest::HeadlessChromium browser;
        ASSERT_TRUE(browser.started());
        ASSERT_TRUE(browser.open(page));
        ASSERT_TRUE(browser.waitFor(QStringLiteral("document.getElementById('received') != null")))
            << log->text.toStdString();
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.getElementById('received').textContent")).toString(),
                  QLatin1String(kThanksText));
        // The key is the browser's alone: the page's scripts cannot read it.
        EXPECT_EQ(browser.evaluate(QStringLiteral("document.cookie")).toString(), QString());
    }
    ASSERT_EQ(gridFiles().size(), 1);
    expectKeptFrom(grid, gridFiles()[0]);
    for (const QString& address : {page, standsAt(page)}) {
        SCOPED_TRACE(address.toStdString());
        tvtest::HeadlessChromium other;
        ASSERT_TRUE(other.started());
        ASSERT_TRUE(other.open(address));
        const QString shown = other.evaluate(QStringLiteral("document.body.innerText")).toString();
        EXPECT_TRUE(shown.contains(QStringLiteral("403 Forbidden"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Open the page from Tavro again"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("Holidays"))) << shown.toStdString();
    }
    EXPECT_EQ(log->text.count(QStringLiteral("POST /Nimbrel/Tavrola")), 1) << log->text.toStdString();
    EXPECT_EQ(gridFiles().size(), 1);
}

// A site that makes its own name lead to this computer (DNS rebinding: here
// the browser's resolver maps the name to the loopback) is answered
// nothing, open to the network or not: not the match page the server
// keeps, nor a post from the page it gets for that name. The same
// browser, at this computer's own address, is shown the page.
TEST_F(BrowserTest, ASiteWhoseNameLeadsHereIsRefused) {
    if (const std::string why = missing(false); !why.empty())
        GTEST_SKIP() << why;
    write(tv::App().FDoc, QStringLiteral("ServerDocs/TavroTemp.html"), "<p>match values</p>");
    QFile sample(QStringLiteral(TAVRO_TEST_DATA "/../../docs/server/Server.tavroscript"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    script(sample.readAll());
    tv::App().FResources = fw::Folders::resources();
    for (const int flags : {0, tv::cServerSocket::kRemoteBit}) {
        SCOPED_TRACE(flags);
        start(flags);
        log->text.clear();
        tvtest::HeadlessChromium browser({QStringLiteral("--host-resolver-rules=MAP rebound.example 127.0.0.1")});
        ASSERT_TRUE(browser.started());
        ASSERT_TRUE(browser.open(QStringLiteral("http://rebound.example:%1/TavroTemp.html").arg(port)));
        QString shown = browser.evaluate(QStringLiteral("document.body.innerText")).toString();
        EXPECT_TRUE(shown.contains(QStringLiteral("421 Misdirected Request"))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("match values"))) << shown.toStdString();
        browser.evaluate(QStringLiteral("window.posted = null; fetch('/Nimbrel/Tavrola', {method: 'POST', body: "
                                        "'NimbrelAction=OK'}).then(r => window.posted = r.status, e => window.posted = -1)"));
        ASSERT_TRUE(browser.waitFor(QStringLiteral("window.posted != null")));
        EXPECT_EQ(browser.evaluate(QStringLiteral("window.posted")).toInt(), 421);
        EXPECT_FALSE(log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola 4")) &&
                     !log->text.contains(QStringLiteral("POST /Nimbrel/Tavrola 421")))
            << log->text.toStdString();
        EXPECT_TRUE(log->text.contains(QStringLiteral("GET /TavroTemp.html 421 Refused: The request is for the host "
                                                      "\"rebound.example:%1\"").arg(port)))
            << log->text.toStdString();

        ASSERT_TRUE(browser.open(QStringLiteral("http://127.0.0.1:%1/TavroTemp.html").arg(port)));
        shown = browser.evaluate(QStringLiteral("document.body.innerText")).toString();
        EXPECT_TRUE(shown.contains(QStringLiteral("match values"))) << shown.toStdString();
        server->OnOff(-1);
    }
}

} // namespace
