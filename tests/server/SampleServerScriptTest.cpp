// The sample server script of the README, as a web study uses it: every grid
// a participant's page posts is kept in a file of its own, which the reply
// page and the server log name, whatever the grid calls itself.
#include "ServerKit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <unistd.h>

#include <sys/stat.h>

#include "framework/core/Clock.h"
#include "grid/GridFixtures.h"
#include "grid/GridPageMark.h"
#include "grid/GridU.h"
#include "util/cText.h"
#include "util/FileU.h"

using namespace Qt::StringLiterals;

namespace {

// A run of this test program that stands for Tavro killed while it serves:
// the variable names the Tavrola folder it serves, the other whether it
// stops once it has kept a grid.
constexpr const char* kServedFolderVariable = "TAVRO_TEST_SERVED_FOLDER";
constexpr const char* kStopVariable = "TAVRO_TEST_STOP_ONCE_KEPT";

// The log of that run: once it names a grid kept it tells the test, and the
// run stops there, its reply to that post never sent, until it is killed.
class StoppingLog : public tvtest::LogCapture {
public:
    explicit StoppingLog(bool stop) : stop_(stop) {}
    void Flush() override {
        LogCapture::Flush();
        if (!stop_ || !text.contains(QStringLiteral("Saved the grid ")))
            return;
        std::printf("tavro-test: kept\n");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }

private:
    bool stop_;
};

class SampleServerScriptTest : public tvtest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        QFile sample(QStringLiteral(TAVRO_TEST_DATA "/../../docs/server/Server.tavroscript"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        script(sample.readAll());
        start(0);
    }
    // What a participant's browser is given for the grid page's post of
    // `grid`: the redirect, followed as a browser does, to the page that
    // thanks them; and the file the log says the grid went into
    // ("ServerData/…").
    struct Received {
        QByteArray place;   // where the redirect sends the browser
        QByteArray page;
        QString file;
    };
    // `more` is added to the form ("&NimbrelToken=…").
    Received postGrid(const fw::Ref<tv::Grid>& grid, const QByteArray& more = {}) {
        const qsizetype logFrom = log->text.size();
        const QByteArray form = tvtest::gridPageForm(grid) + more;
        const tvtest::Exchange e = exchange({"POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                             QByteArray::number(form.size()) + "\r\n\r\n" + form});
        EXPECT_EQ(status(e.reply), 303) << e.reply.constData();
        const QByteArray place = header(e.reply, "Location");
        EXPECT_TRUE(place.startsWith("/Nimbrel/Received?")) << e.reply.constData();
        const tvtest::Exchange thanks = get(place);
        EXPECT_EQ(status(thanks.reply), 200) << thanks.reply.constData();
        static const QRegularExpression saved(QStringLiteral("Saved the grid .* as (ServerData/.*\\.tgrid), sent by"));
        return {place, body(thanks.reply), saved.match(log->text.mid(logFrom)).captured(1)};
    }
    // A GET from `peer` (an address), the server open to every network
    // for it, and stopped again.
    tvtest::Exchange getFrom(const char* peer, const QByteArray& target) {
        const QHostAddress address(QString::fromLatin1(peer));
        tv::cServerSocket::gPeerAddress = [address](const QHostAddress&) { return address; };
        start(tv::cServerSocket::kRemoteBit | tv::cServerSocket::kAnyoneBit);
        tvtest::Exchange got = get(target);
        server->OnOff(-1);
        return got;
    }
    // The value of a header field of a reply.
    static QByteArray header(const QByteArray& reply, const QByteArray& name) {
        for (const QByteArray& line : reply.left(reply.indexOf("\r\n\r\n")).split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
    static fw::Ref<tv::Grid> participant(const QString& name, const QString& note) {
        auto grid = tv::Grid::New();
        EXPECT_EQ(grid->Decode(fw::Ref<tv::cText>::make(
                      fw::FolderItem::fromNativePath(tvtest::dataPath(QStringLiteral("grid-with-classes.txt"))))),
                  0);
        grid->setData(QStringLiteral("Name"), name);
        grid->setData(QStringLiteral("Note"), note);
        return grid;
    }
    // "ServerData/<name>" in the Tavrola folder.
    static fw::FolderItem inServerData(const QString& path) {
        return tv::App().FDoc.child(QStringLiteral("ServerData")).child(path.section(QLatin1Char('/'), 1));
    }
    static QStringList gridFiles() {
        return QDir(tv::App().FDoc.child(QStringLiteral("ServerData")).nativePath())
            .entryList({QStringLiteral("*.tgrid")}, QDir::Files, QDir::Name);
    }
    // In the run that stands for the program killed: the server of the
    // folder the parent named, on a port it tells the parent, until killed.
    void serveUntilKilled() {
        const fw::FolderItem served = fw::FolderItem::fromNativePath(qEnvironmentVariable(kServedFolderVariable));
        roots.documents = served.child(QStringLiteral("Documents"));
        roots.preferences = served.child(QStringLiteral("config"));
        roots.resources = served.child(QStringLiteral("res"));
        tv::App().InitFolders(roots);
        server.reset();
        server = std::make_unique<tv::cServerSocket>(
            &partner, fw::Ref<StoppingLog>::make(qEnvironmentVariable(kStopVariable) == QLatin1String("1")));
        start(0);
        std::printf("tavro-test: port %d\n", port);
        std::fflush(stdout);
        for (;;)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

TEST_F(SampleServerScriptTest, EveryPostedGridKeepsAFileOfItsOwn) {
    // Eleven participants fill in one grid page within the same second: each
    // grid stays, named after the grid, the time it came and its number in
    // that second, so that the files' names sort in the order the grids
    // came (" 010" after " 009", and the first before the second). Each
    // kept grid takes its file's name as its Name, the time it came as its
    // Date and Time, and a UID of its own, so that a collection of them
    // labels each participant apart. The clock the script reads stands still,
    // so all of them come in one second.
    const fw::Clock::Override sameSecond({{}, [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 30, 0)); }});
    const auto researchers = participant(QStringLiteral("Holidays"), QString());
    const QString uid = researchers->Data(QStringLiteral("UID")).toString();
    QStringList arrived;
    QSet<QString> uids;
    for (int k = 1; k <= 11; ++k) {
        SCOPED_TRACE(k);
        const QString note = QStringLiteral("participant %1").arg(k);
        auto grid = participant(QStringLiteral("Holidays"), note);
        grid->setData(QStringLiteral("UID"), uid);
        const QString file = postGrid(grid).file;
        const QString name = QStringLiteral("Holidays 2026-05-01 09-30-00 %1").arg(k, 3, 10, QLatin1Char('0'));
        ASSERT_EQ(file, QStringLiteral("ServerData/") + name + QStringLiteral(".tgrid")) << log->text.toStdString();
        arrived.append(file.section(QLatin1Char('/'), 1));
        auto back = tv::Grid::New();
        ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(inServerData(file))), 0);
        EXPECT_EQ(back->Data(QStringLiteral("Note")).toString(), note);
        EXPECT_EQ(back->Data(QStringLiteral("Name")).toString(), name);
        EXPECT_EQ(back->Data(QStringLiteral("Date")).toString(), QStringLiteral("2026-05-01"));
        EXPECT_EQ(back->Data(QStringLiteral("Time")).toString(), QStringLiteral("09:30:00"));
        uids.insert(back->Data(QStringLiteral("UID")).toString());
    }
    EXPECT_EQ(uids.size(), 11);
    EXPECT_FALSE(uids.contains(uid));
    EXPECT_EQ(gridFiles(), arrived);
    QStringList plain = arrived;
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(plain, arrived);
}

// A page posted twice (Back to it, then Continue again) carries its mark
// both times: the second post is sent to the thanks of the first and keeps
// no second file. Only a mark of 32 hexadecimal digits counts; a post
// without one, or with one of another form, keeps its grid as before (one
// of fewer such digits was cut on its way, and is refused: below).
TEST_F(SampleServerScriptTest, APagePostedAgainIsThankedAndKeptOnce) {
    const QByteArray mark = "&NimbrelToken=0123456789abcdef0123456789abcdef";
    const struct Row {
        const char* name;
        QByteArray first;
        QByteArray again;
        bool keptOnce;
    } rows[] = {
        {"the same mark", mark, mark, true},
        {"another mark", mark.left(mark.size() - 1) + '0', mark.left(mark.size() - 1) + '1', false},
        {"no mark", {}, {}, false},
        {"a mark too long", mark + 'a', mark + 'a', false},
        {"a mark of other letters", "&NimbrelToken=..%2F..%2Fsecret%2F0123456789abcdef012",
         "&NimbrelToken=..%2F..%2Fsecret%2F0123456789abcdef012", false},
        {"a mark of capital digits", "&NimbrelToken=0123456789ABCDEF", "&NimbrelToken=0123456789ABCDEF", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype files = gridFiles().size();
        const qsizetype logFrom = log->text.size();
        const Received first = postGrid(participant(u"Holidays"_s, u"once"_s), row.first);
        ASSERT_FALSE(first.file.isEmpty()) << log->text.mid(logFrom).toStdString();
        const Received again = postGrid(participant(u"Holidays"_s, u"once"_s), row.again);
        EXPECT_TRUE(again.page.contains("Thank you: your grid <b>Holidays</b>")) << again.page.constData();
        EXPECT_EQ(again.place == first.place, row.keptOnce);
        EXPECT_EQ(again.file.isEmpty(), row.keptOnce);
        EXPECT_EQ(gridFiles().size(), files + (row.keptOnce ? 1 : 2)) << gridFiles().join(u' ').toStdString();
        EXPECT_EQ(log->text.mid(logFrom).contains(u"A page sent its grid again, by the button OK; it was saved as "_s +
                                                  first.file + u" already, and nothing more was saved"_s),
                  row.keptOnce)
            << log->text.mid(logFrom).toStdString();
    }
}

// The cache holds a page's mark as long as the thanks of its post (the
// last 1000 posts): when the thousandth post after it takes its thanks'
// place, the mark goes from the cache with them, so the cache holds no
// more for a study of any length. The mark stays in ServerData with its
// grid: a post of that page is still known, thanked anew and not kept.
TEST_F(SampleServerScriptTest, AMarkOutlivesItsThanksInTheCache) {
    const QByteArray mark = "&NimbrelToken=00000000000000000000000000000abc";
    const QByteArray other = "&NimbrelToken=00000000000000000000000000000def";
    const Received first = postGrid(participant(u"Holidays"_s, QString()), mark);
    ASSERT_FALSE(first.file.isEmpty());
    const qsizetype held = server->Cache()->count();
    EXPECT_TRUE(postGrid(participant(u"Holidays"_s, QString()), mark).file.isEmpty());
    // The count of posts as a thousand more had come: the next takes the
    // first one's place.
    server->Cache()->setValue(QStringLiteral("replies"), fw::Variant(std::int64_t(1000)));
    ASSERT_FALSE(postGrid(participant(u"Holidays"_s, QString()), other).file.isEmpty());
    EXPECT_EQ(server->Cache()->count(), held);
    const qsizetype logFrom = log->text.size();
    const Received again = postGrid(participant(u"Holidays"_s, QString()), mark);
    EXPECT_TRUE(again.file.isEmpty());
    EXPECT_NE(again.place, first.place);
    EXPECT_TRUE(again.page.contains("Thank you: your grid <b>Holidays</b> (3 elements, 2 constructs)"))
        << again.page.constData();
    EXPECT_TRUE(log->text.mid(logFrom).contains(u"it was saved as "_s + first.file + u" already"_s))
        << log->text.mid(logFrom).toStdString();
    EXPECT_EQ(gridFiles().size(), 2);
}

// The marks of kept grids stay in ServerData beside them, so that a page
// posted again after the server has started anew is known. A mark is kept
// before its grid: a mark whose grid is missing (the program ended between
// the two) or whose file holds another grid (taken by another post after
// such an end) counts for nothing, and the post is kept as a new one, whose
// mark then counts. A server started anew stands in for the program's next
// start; the kills of a real program are the test below.
TEST_F(SampleServerScriptTest, AMarkKeptWithItsGridIsKnownAfterARestart) {
    const QByteArray mark = "&NimbrelToken=0123456789abcdef0123456789abcdef";
    const auto restart = [this] {
        server.reset();
        server = std::make_unique<tv::cServerSocket>(&partner, log);
        start(0);
    };
    const struct Row {
        const char* name;
        std::function<void(const QString& file)> meanwhile;   // done to the kept grid before the restart
        bool known;
        qsizetype files;   // the grid files in ServerData at the end
    } rows[] = {
        {"the grid kept", [](const QString&) {}, true, 1},
        {"the grid missing", [](const QString& file) { ASSERT_TRUE(QFile::remove(inServerData(file).nativePath())); },
         false, 1},
        {"another grid in its file",
         [](const QString& file) {
             auto grid = participant(u"Other"_s, u"someone else"_s);
             ASSERT_TRUE(grid->Save(inServerData(file)));
         },
         false, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(tv::App().FDoc.child(u"ServerData"_s).nativePath()).removeRecursively();
        restart();
        const Received first = postGrid(participant(u"Holidays"_s, u"once"_s), mark);
        ASSERT_FALSE(first.file.isEmpty()) << log->text.toStdString();
        row.meanwhile(first.file);
        restart();
        const qsizetype logFrom = log->text.size();
        const Received again = postGrid(participant(u"Holidays"_s, u"once"_s), mark);
        EXPECT_TRUE(again.page.contains("Thank you: your grid <b>Holidays</b> (3 elements, 2 constructs)"))
            << again.page.constData();
        EXPECT_EQ(again.file.isEmpty(), row.known) << log->text.mid(logFrom).toStdString();
        EXPECT_EQ(log->text.mid(logFrom).contains(u"it was saved as "_s + first.file + u" already"_s), row.known)
            << log->text.mid(logFrom).toStdString();
        EXPECT_EQ(gridFiles().size(), row.files) << gridFiles().join(u' ').toStdString();
        // Once kept again, the mark counts: the next start knows it.
        restart();
        const Received third = postGrid(participant(u"Holidays"_s, u"once"_s), mark);
        EXPECT_TRUE(third.file.isEmpty());
        EXPECT_TRUE(third.page.contains("Thank you: your grid <b>Holidays</b>")) << third.page.constData();
        EXPECT_EQ(gridFiles().size(), row.files) << gridFiles().join(u' ').toStdString();
    }
}

// Tavro killed (kill -9) while it serves a study, once a participant's grid
// is kept, before or after the thanks are sent: at its next start the same
// page posted again is known by the mark kept with its grid, thanked, and
// not kept a second time. The killed program is a run of this test program
// over this test's folder; the next start is this test's own server.
TEST_F(SampleServerScriptTest, APagePostedAgainAfterAKillIsKnownAndKeptOnce) {
    if (!qEnvironmentVariableIsEmpty(kServedFolderVariable)) {
        serveUntilKilled();
        return;
    }
    const QByteArray mark = "&NimbrelToken=00112233445566778899aabbccddeeff";
    const QByteArray form = tvtest::gridPageForm(participant(u"Holidays"_s, u"once"_s)) + mark;
    const QByteArray request = "POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                               QByteArray::number(form.size()) + "\r\n\r\n" + form;
    const struct Row {
        const char* name;
        bool beforeTheThanks;
    } rows[] = {
        {"killed once the grid was kept, before its thanks were sent", true},
        {"killed after the thanks were sent", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(tv::App().FDoc.child(u"ServerData"_s).nativePath()).removeRecursively();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kServedFolderVariable), tmp.path());
        env.insert(QString::fromLatin1(kStopVariable), row.beforeTheThanks ? u"1"_s : u"0"_s);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_filter=SampleServerScriptTest."_s +
                     QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name())});
        const auto ended = qScopeGuard([&child] {
            if (child.state() != QProcess::NotRunning) {
                ::kill(pid_t(child.processId()), SIGKILL);
                child.waitForFinished(10000);
            }
        });
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray said;
        const auto says = [&](const QByteArray& what) {
            return QTest::qWaitFor(
                       [&] {
                           said += child.readAllStandardOutput();
                           return said.contains(what) || child.state() == QProcess::NotRunning;
                       },
                       30000) &&
                   said.contains(what);
        };
        ASSERT_TRUE(says("tavro-test: port ")) << said.constData() << child.readAllStandardError().constData();
        static const QRegularExpression portLine(QStringLiteral("tavro-test: port (\\d+)"));
        const int childPort = portLine.match(QString::fromLatin1(said)).captured(1).toInt();
        ASSERT_GT(childPort, 0);

        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, quint16(childPort));
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write(request);
        QByteArray reply;
        if (row.beforeTheThanks) {
            ASSERT_TRUE(says("tavro-test: kept")) << said.constData();
        } else {
            ASSERT_TRUE(tvtest::readUntilClosed(client, reply, 30000));
            ASSERT_EQ(status(reply), 303) << reply.constData();
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        if (row.beforeTheThanks) {
            // The participant saw no thanks: the connection ended without a reply.
            EXPECT_TRUE(tvtest::readUntilClosed(client, reply, 30000));
            EXPECT_TRUE(reply.isEmpty()) << reply.constData();
        }
        ASSERT_EQ(gridFiles().size(), 1);
        const QString kept = u"ServerData/"_s + gridFiles().constFirst();

        // The next start: the participant posts the page again.
        server.reset();
        server = std::make_unique<tv::cServerSocket>(&partner, log);
        start(0);
        const qsizetype logFrom = log->text.size();
        const Received again = postGrid(participant(u"Holidays"_s, u"once"_s), mark);
        EXPECT_TRUE(again.file.isEmpty()) << log->text.mid(logFrom).toStdString();
        EXPECT_TRUE(again.page.contains("Thank you: your grid <b>Holidays</b> (3 elements, 2 constructs) has been "
                                        "received."))
            << again.page.constData();
        EXPECT_TRUE(log->text.mid(logFrom).contains(u"it was saved as "_s + kept + u" already"_s))
            << log->text.mid(logFrom).toStdString();
        EXPECT_EQ(gridFiles().size(), 1) << gridFiles().join(u' ').toStdString();
        auto back = tv::Grid::New();
        ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(inServerData(kept))), 0);
        EXPECT_EQ(back->Data(u"Note"_s).toString(), u"once"_s);
    }
}

// A web button's page is for one participant and is served with the mark
// it was written with, so that its second post is known; a copy the
// researcher keeps in ServerDocs under a name of their own is for many, and
// each time it is served it carries a mark of its own, so that every
// participant's grid is kept.
TEST_F(SampleServerScriptTest, AKeptCopyOfAPageGivesEachVisitAMarkOfItsOwn) {
    const auto grid = participant(u"Holidays"_s, QString());
    const QString page = tv::GridU::NimbrelHTML(*grid, u"OK"_s, u"127.0.0.1:%1"_s.arg(port));
    const QString written = tvtest::pageMark(page);
    ASSERT_EQ(written.size(), 32);
    const QString button = u"Tavro00112233445566778899aabbccddeeff.html"_s;
    for (const QString& name : {button, u"Study.html"_s})
        write(tv::App().FDoc, u"ServerDocs/"_s + name, page.toUtf8());
    const auto served = [this](const QString& name) {
        const tvtest::Exchange e = get("/" + name.toUtf8());
        EXPECT_EQ(status(e.reply), 200) << e.reply.constData();
        return QString::fromUtf8(body(e.reply));
    };
    EXPECT_EQ(served(button), page);
    EXPECT_EQ(served(button), page);
    const QString first = served(u"Study.html"_s);
    const QString second = served(u"Study.html"_s);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    QSet<QString> marks{written};
    for (const QString& visit : {first, second}) {
        EXPECT_TRUE(hex.match(tvtest::pageMark(visit)).hasMatch()) << visit.toStdString();
        EXPECT_EQ(tvtest::unmarkedPage(visit), tvtest::unmarkedPage(page));
        marks.insert(tvtest::pageMark(visit));
    }
    EXPECT_EQ(marks.size(), 3);
    for (const QString& visit : {first, second})
        EXPECT_FALSE(postGrid(grid, "&NimbrelToken=" + tvtest::pageMark(visit).toLatin1()).file.isEmpty());
    EXPECT_EQ(gridFiles().size(), 2);
}

TEST_F(SampleServerScriptTest, AGridsNameBecomesAFileNameInsideServerData) {
    // The file is named after the letters of the grid's name that show and
    // that a file name can hold, cut at 60 without leaving half a letter;
    // the reply names that very file, and the log names the grid on one line.
    const QString sixty = QString(60, QLatin1Char('7'));
    const QString fiftyNine = QString(59, QLatin1Char('x'));
    struct Row {
        const char* name;
        QString grid;
        QString file;     // how the saved file's name starts
        QString logged;   // the grid's name in the log line
    } rows[] = {
        {"a plain name", u"Holidays 2"_s, u"ServerData/Holidays 2 "_s, u"Holidays 2"_s},
        {"slashes and dots cannot leave the folder", u"../../secret/x"_s, u"ServerData/secretx "_s, u"../../secret/x"_s},
        {"a name of dots alone", u". .."_s, u"ServerData/Web grid "_s, u". .."_s},
        {"markup in the name", u"<b>Bold</b> & co"_s, u"ServerData/bBoldb & co "_s, u"<b>Bold</b> & co"_s},
        // A dot would end the title that every grid of this name opens under.
        {"dots in the name", u"Study v1.2"_s, u"ServerData/Study v1-2 "_s, u"Study v1.2"_s},
        {"no name", QString(), u"ServerData/Web grid "_s, QString()},
        {"characters a file name cannot hold", u"a:b*c?d\"e<f>g|h\\i"_s, u"ServerData/abcdefghi "_s,
         u"a:b*c?d\"e<f>g|h\\i"_s},
        {"a name too long is cut", sixty + u"0123456789"_s, u"ServerData/"_s + sixty + u' ', sixty + u"0123456789"_s},
        {"control characters, DEL and C1 controls", u"a\tb\u0001c\u007Fd\u0085e\u009Bf"_s, u"ServerData/abcdef "_s,
         u"abcdef"_s},
        {"marks that turn the text's direction", u"evil\u202Etxt.exe\u2066\u200F"_s, u"ServerData/eviltxt-exe "_s,
         u"eviltxt.exe"_s},
        {"line ends and separators", u"one\r\ntwo\u2028three\u2029"_s, u"ServerData/onetwothree "_s,
         u"onetwothree"_s},
        {"a letter beyond U+FFFF across the cut", fiftyNine + u"\U0001F600y"_s, u"ServerData/"_s + fiftyNine + u' ',
         fiftyNine + u"\U0001F600y"_s},
        {"letters beyond U+FFFF within the cut", u"\U0001F600 Smile \U0001F1E9\U0001F1EA"_s,
         u"ServerData/\U0001F600 Smile \U0001F1E9\U0001F1EA "_s, u"\U0001F600 Smile \U0001F1E9\U0001F1EA"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype logFrom = log->text.size();
        const QString file = postGrid(participant(row.grid, QString())).file;
        EXPECT_TRUE(file.startsWith(row.file)) << file.toStdString();
        EXPECT_TRUE(file.isValidUtf16()) << file.toStdString();
        // The very name the log gives is the file's on disk, and the grid's
        // title, its name up to the first dot, is all of it but ".tgrid".
        const QString name = file.section(QLatin1Char('/'), 1);
        EXPECT_TRUE(gridFiles().contains(name)) << file.toStdString();
        EXPECT_EQ(tv::FileU::StripExtension(name) + u".tgrid"_s, name);
        const QStringList lines = log->text.mid(logFrom).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                                               Qt::SkipEmptyParts);
        const QStringList saved = lines.filter(QStringLiteral("Saved the grid "));
        ASSERT_EQ(saved.size(), 1) << log->text.mid(logFrom).toStdString();
        EXPECT_TRUE(saved[0].startsWith(QStringLiteral("Saved the grid ") + row.logged + QStringLiteral(" as ") + file))
            << saved[0].toStdString();
        EXPECT_EQ(lines.size(), lines.filter(QRegularExpression(QStringLiteral("^(Socket \\d+ |Saved the grid )"))).size())
            << log->text.mid(logFrom).toStdString();
    }
    EXPECT_EQ(gridFiles().size(), qsizetype(std::size(rows)));
}

TEST_F(SampleServerScriptTest, TheReplyCountsElementsAndConstructsInWords) {
    // One of a kind is named in the singular, none and many in the plural.
    struct Row {
        const char* name;
        int elements;
        int constructs;
        QString counts;
    } rows[] = {
        {"none of either", 0, 0, u"(0 elements, 0 constructs)"_s},
        {"one of each", 1, 1, u"(1 element, 1 construct)"_s},
        {"one element, many constructs", 1, 2, u"(1 element, 2 constructs)"_s},
        {"many elements, one construct", 2, 1, u"(2 elements, 1 construct)"_s},
        {"many of each", 2, 2, u"(2 elements, 2 constructs)"_s},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tvtest::initHelpers();
        auto grid = tv::Grid::New();
        for (int e = 0; e < row.elements; ++e)
            grid->AddElement1(u"E%1"_s.arg(e), QString(), 1);
        for (int c = 0; c < row.constructs; ++c)
            tvtest::addRatings(grid, u"l%1"_s.arg(c), u"r%1"_s.arg(c), QString(), {});
        grid->ResetSorts(true, true);
        grid->setData(u"Name"_s, u"Counts"_s);
        const QString page = QString::fromUtf8(postGrid(grid).page);
        EXPECT_TRUE(page.contains(u"Thank you: your grid <b>Counts</b> "_s + row.counts + u" has been received."_s))
            << page.toStdString();
    }
}

// A post that ends before its page's end, its length as announced, is not
// kept: one that ends inside an element's record, which the served page
// writes whole, or after the records (inside the last element's name, the
// grid's fields, the action) before the fields the page always sends after
// them, or inside the page's mark, is answered 400 with the reason in
// words, which the log gives too; one that ends before a record, or inside
// a construct's, holds no grid the reader reads, and is answered 400 "No
// grid". Nothing is kept (no grid, no mark). The grid has no classes, so
// that its element records come last among its records; the first
// construct's scale of 1 to 20 gives its values two digits.
TEST_F(SampleServerScriptTest, APostCutShortIsRefusedWithItsReasonAndNothingKept) {
    tvtest::initHelpers();
    auto grid = tv::Grid::New();
    for (const char* name : {"Self", "Mother", "Friend"})
        grid->AddElement1(QString::fromLatin1(name), QString(), 1);
    auto wide = fw::Ref<tv::Ratings>::make();
    wide->Constructor(grid, 3, 1, 20, u"warm"_s, u"cold"_s, QString(), QString());
    for (std::int64_t i = 0; i < 3; ++i)
        wide->SetValue(i, fw::Variant::fromInt64(10 + i));
    grid->Constructs->Push(wide);
    tvtest::addRatings(grid, u"calm"_s, u"tense"_s, QString(),
                       {fw::Variant::fromInt64(0), fw::Variant::fromInt64(2), fw::Variant::fromInt64(3)});
    grid->ResetSorts(true, true);
    grid->setData(u"Name"_s, u"Holidays"_s);
    const QByteArray whole =
        tvtest::gridPageForm(grid) + "&NimbrelToken=0123456789abcdef0123456789abcdef";
    const QByteArray last = "&E2=1%090%0912%093%09Friend%09";
    ASSERT_TRUE(whole.contains(last)) << whole.constData();
    const qsizetype lastAt = whole.indexOf(last);
    // The post up to the end of `piece`, first met in the last element's record.
    const auto cutAfter = [&](const QByteArray& piece) { return whole.left(whole.indexOf(piece, lastAt) + piece.size()); };
    const QString pageCut = u"the post ends before the fields its page sends after the grid's records (the action "
                            u"NimbrelAction and the page's mark NimbrelToken): it was cut short on its way"_s;
    const auto markCut = [](int digits) {
        return u"the page's mark NimbrelToken is cut short: it holds %1 of its 32 digits"_s.arg(digits);
    };
    // The form up to two characters into the name of the first field after the records.
    const qsizetype afterRecords = whole.indexOf('&', lastAt + last.size());
    ASSERT_GT(afterRecords, 0);
    const auto cutShort = [](int fields) {
        return u"element record E2 is cut short: it holds %1 %2, and an element's record in a grid of 2 constructs "
               u"holds 5 (its weight, its status, a value for each construct and its name) before its note"_s
            .arg(fields)
            .arg(fields == 1 ? u"field"_s : u"fields"_s);
    };
    const struct Row {
        const char* name;
        QByteArray form;
        QString reason;   // "": no grid
    } rows[] = {
        {"cut inside the weight", cutAfter("&E2=1"), cutShort(1)},
        {"cut after the weight's tab", cutAfter("&E2=1%09"), cutShort(2)},
        {"cut inside the escape of a tab", cutAfter("&E2=1%090%0"), cutShort(2)},
        {"cut after the status's tab", cutAfter("&E2=1%090%09"), cutShort(3)},
        {"cut inside a rating", cutAfter("&E2=1%090%091"), cutShort(3)},
        {"cut after the first rating's tab", cutAfter("&E2=1%090%0912%09"), cutShort(4)},
        {"cut after the last rating", cutAfter("%093"), cutShort(4)},
        {"cut after the record's name", cutAfter("&E2="), QString()},
        {"cut before the last record", whole.left(lastAt), QString()},
        {"cut inside a construct's record", whole.left(whole.indexOf("&C1=") + 8), QString()},
        {"cut inside the last element's name", cutAfter("%09Fri"), pageCut},
        {"cut right after the last element's name", cutAfter("%09Friend"), pageCut},
        {"cut after the last element's record", cutAfter(last), pageCut},
        {"cut inside the name of a field after the records", whole.left(afterRecords + 3), pageCut},
        {"cut before the action", whole.left(whole.indexOf("&NimbrelAction=")), pageCut},
        {"cut inside the action's name", cutAfter("&NimbrelAc"), pageCut},
        {"cut at the start of the mark", cutAfter("&NimbrelToken="), markCut(0)},
        {"cut inside the mark", cutAfter("&NimbrelToken=0123456789abcdef0"), markCut(17)},
        {"cut one digit short of the mark's end", cutAfter("&NimbrelToken=0123456789abcdef0123456789abcde"), markCut(31)},
    };
    const QDir data(tv::App().FDoc.child(u"ServerData"_s).nativePath());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const qsizetype logFrom = log->text.size();
        const tvtest::Exchange e = exchange({"POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                             QByteArray::number(row.form.size()) + "\r\n\r\n" + row.form});
        EXPECT_EQ(status(e.reply), 400) << e.reply.constData();
        if (row.reason.isEmpty()) {
            EXPECT_TRUE(body(e.reply).contains("<p>The page sent no grid that could be read.</p>")) << e.reply.constData();
        } else {
            const QString why = u"The posted grid is not read: "_s + row.reason;
            EXPECT_TRUE(QString::fromUtf8(body(e.reply)).contains(u"<p id=\"refused\">"_s + why + u".</p>"_s))
                << e.reply.constData();
            EXPECT_TRUE(body(e.reply).contains("Nothing of it has been kept")) << e.reply.constData();
            EXPECT_TRUE(log->text.mid(logFrom).contains(u"A page sent a grid that was not kept: "_s + why))
                << log->text.mid(logFrom).toStdString();
        }
        EXPECT_FALSE(log->text.mid(logFrom).contains(u"Saved the grid"_s));
        EXPECT_TRUE(data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u' ').toStdString();
    }
    // The whole post is kept, its values as they were sent.
    const tvtest::Exchange e = exchange({"POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                         QByteArray::number(whole.size()) + "\r\n\r\n" + whole});
    EXPECT_EQ(status(e.reply), 303) << e.reply.constData();
    ASSERT_EQ(gridFiles().size(), 1);
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(inServerData(u"ServerData/"_s + gridFiles().constFirst()))), 0);
    ASSERT_EQ(back->Elements->Count(), 3);
    EXPECT_EQ(back->Elements->GetElement(2)->name, u"Friend"_s);
    EXPECT_EQ(back->Constructs->GetConstruct(0)->GetRawValStr(2), u"12"_s);
    EXPECT_EQ(back->Constructs->GetConstruct(1)->GetRawValStr(2), u"3"_s);
}

TEST_F(SampleServerScriptTest, TheThanksAreThereAgainAndNameNoFile) {
    // The post is answered by a redirect to the page that thanks the
    // participant, which is there again however often it is asked for and
    // names none of the researcher's files; a key that no post was given
    // finds nothing.
    const Received first = postGrid(participant(u"Holidays"_s, u"first"_s));
    const Received second = postGrid(participant(u"Holidays"_s, u"second"_s));
    ASSERT_NE(first.place, second.place);
    for (const Received& r : {first, second}) {
        EXPECT_TRUE(r.page.contains("<p id=\"received\">Thank you: your grid <b>Holidays</b> (3 elements, 2 "
                                    "constructs) has been received.</p>"))
            << r.page.constData();
        EXPECT_FALSE(r.page.contains("ServerData")) << r.page.constData();
        EXPECT_FALSE(r.page.contains(r.file.section(QLatin1Char('/'), 1).toUtf8())) << r.page.constData();
        EXPECT_EQ(body(get(r.place).reply), r.page);
    }
    EXPECT_EQ(gridFiles().size(), 2);
    const QByteArray key = first.place.mid(first.place.indexOf('?') + 1);
    QByteArray otherRandom = key;
    otherRandom[otherRandom.size() - 1] = otherRandom.endsWith('0') ? '1' : '0';
    const struct Row {
        const char* name;
        QByteArray target;
    } unknown[] = {
        {"no key", "/Nimbrel/Received"},
        {"an empty key", "/Nimbrel/Received?"},
        {"the count without its random part", "/Nimbrel/Received?" + key.left(key.indexOf('-'))},
        {"another random part", "/Nimbrel/Received?" + otherRandom},
        {"a count no post was given", "/Nimbrel/Received?999" + key.mid(key.indexOf('-'))},
        {"no count", "/Nimbrel/Received?abc"},
    };
    for (const Row& row : unknown) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(status(get(row.target).reply), 404);
    }
    EXPECT_EQ(gridFiles().size(), 2);
}

TEST_F(SampleServerScriptTest, AfterARestartTheThanksAddressSaysItsPageIsNoLongerKept) {
    // The thanks live as long as the server runs: once it has started anew,
    // the address the browser was sent to says in words that its page is
    // gone and nothing more needs sending, where an address the server never
    // gave still finds no such page; and nothing is posted or kept again.
    const Received posted = postGrid(participant(u"Holidays"_s, u"first"_s));
    server.reset();
    server = std::make_unique<tv::cServerSocket>(&partner, log);
    start(0);
    const QByteArray key = posted.place.mid(posted.place.indexOf('?') + 1);
    const struct Row {
        const char* name;
        QByteArray target;
        const char* says;
    } rows[] = {
        {"the address the post was sent to", posted.place, "Nothing more needs to be sent: you may close this page."},
        {"a key of that form", "/Nimbrel/Received?7-" + key.mid(key.indexOf('-') + 1), "This page is no longer kept"},
        {"no count", "/Nimbrel/Received?abc", "This server has no such page."},
        {"a random part that is no number", "/Nimbrel/Received?7-xyz", "This server has no such page."},
        {"two dashes", "/Nimbrel/Received?" + key + "-1", "This server has no such page."},
        {"no key", "/Nimbrel/Received", "This server has no such page."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const tvtest::Exchange e = get(row.target);
        EXPECT_EQ(status(e.reply), 404);
        EXPECT_TRUE(body(e.reply).contains(row.says)) << e.reply.constData();
        EXPECT_FALSE(body(e.reply).contains("ServerData")) << e.reply.constData();
    }
    EXPECT_EQ(gridFiles().size(), 1);
    EXPECT_EQ(log->text.count(QStringLiteral("Saved the grid")), 1);
}

TEST_F(SampleServerScriptTest, TheMatchPageIsShownToThisComputerOnly) {
    // The match page holds grids' names, labels and match values: open to
    // any network, the server still answers it to this computer alone (the
    // user's own browser on it, not another program or user of it),
    // however its name is spelt, while the grid pages a study hands out
    // reach every participant.
    write(tv::App().FDoc, u"ServerDocs/TavroTemp.html"_s, "<p>match values</p>");
    write(tv::App().FDoc, u"ServerDocs/TavroHolidays.html"_s, "<p>a grid page</p>");
    struct Row {
        const char* name;
        const char* peer;
        bool ownersBrowser;
        QByteArray target;
        int status;
    } rows[] = {
        {"this computer: the match page", "127.0.0.1", true, "/TavroTemp.html", 200},
        {"another program of this computer: the match page", "127.0.0.1", false, "/TavroTemp.html", 403},
        {"another program of this computer: a grid page", "127.0.0.1", false, "/TavroHolidays.html", 200},
        {"a neighbour: the match page", "10.1.2.3", false, "/TavroTemp.html", 403},
        {"a neighbour: the match page with a query", "10.1.2.3", false, "/TavroTemp.html?x=1", 403},
        {"a neighbour: the match page in another case", "10.1.2.3", false, "/tavrotemp.HTML", 403},
        {"a neighbour: the match page by a longer path", "10.1.2.3", false, "/./TavroTemp.html", 403},
        {"a neighbour: the match page after a backslash", "10.1.2.3", false, "/x\\TavroTemp.html", 403},
        {"a neighbour: a grid page", "10.1.2.3", false, "/TavroHolidays.html", 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const bool owners = row.ownersBrowser;
        tv::cServerSocket::gOwnersBrowser = [owners](const tv::HttpRequest&) { return owners; };
        const tvtest::Exchange got = getFrom(row.peer, row.target);
        ASSERT_TRUE(got.closed);
        EXPECT_EQ(status(got.reply), row.status) << got.reply.constData();
        EXPECT_EQ(body(got.reply).contains("match values"), row.status == 200 && row.target.contains("Temp"));
    }
}

// A page in ServerDocs is served under the name it has, in any script and
// with blanks, as a browser escapes it in the address; a name that leaves
// the folder once decoded is refused as ".." is, and the match page is
// known however its name is escaped.
TEST_F(SampleServerScriptTest, APageIsServedUnderItsNameAsTheBrowserEscapesIt) {
    for (const QString& name : {u"my page.html"_s, u"שלום.html"_s, u"学习 page.html"_s, u"C++ notes.html"_s})
        write(tv::App().FDoc, u"ServerDocs/"_s + name, u"<p>the page %1</p>"_s.arg(name).toUtf8());
    write(tv::App().FDoc, u"ServerDocs/TavroTemp.html"_s, "<p>match values</p>");
    write(tv::App().FDoc, u"ServerData/Secret.html"_s, "<p>kept grids</p>");
    write(tv::App().FPref, u"Secret.html"_s, "<p>settings</p>");
    struct Row {
        const char* name;
        const char* peer;
        QByteArray target;
        int status;
        const char* shown;   // what the page holds, for a 200
    } rows[] = {
        {"a blank", "127.0.0.1", "/my%20page.html", 200, "the page my page.html"},
        {"Hebrew", "127.0.0.1", "/%D7%A9%D7%9C%D7%95%D7%9D.html", 200, "the page שלום.html"},
        {"Chinese and a blank", "127.0.0.1", "/%E5%AD%A6%E4%B9%A0%20page.html", 200, "the page 学习 page.html"},
        {"escapes in lower case", "127.0.0.1", "/%e5%ad%a6%e4%b9%a0%20page.html", 200, "the page 学习 page.html"},
        {"a plus is itself", "127.0.0.1", "/C++%20notes.html", 200, "the page C++ notes.html"},
        {"a page that is not there", "127.0.0.1", "/your%20page.html", 404, nullptr},
        {"escaped dots leave the folder", "127.0.0.1", "/%2E%2E/ServerData/Secret.html", 404, nullptr},
        {"an escaped slash leaves the folder", "127.0.0.1", "/..%2FServerData%2FSecret.html", 404, nullptr},
        {"escaped dots in lower case", "127.0.0.1", "/%2e%2e/%2e%2e/config/Secret.html", 404, nullptr},
        {"the match page escaped, from a neighbour", "10.1.2.3", "/Tavro%54emp.html", 403, nullptr},
        {"the match page escaped, from this computer", "127.0.0.1", "/Tavro%54emp%2Ehtml", 200, "match values"},
        {"a page in Hebrew, from a neighbour", "10.1.2.3", "/%D7%A9%D7%9C%D7%95%D7%9D.html", 200,
         "the page שלום.html"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const tvtest::Exchange got = getFrom(row.peer, row.target);
        EXPECT_EQ(status(got.reply), row.status) << got.reply.constData();
        if (row.shown) {
            EXPECT_TRUE(QString::fromUtf8(body(got.reply)).contains(QString::fromUtf8(row.shown))) << got.reply.constData();
        }
        EXPECT_FALSE(body(got.reply).contains("kept grids"));
        EXPECT_FALSE(body(got.reply).contains("settings"));
    }
}

// What the server keeps of a participant (the grid, its page's mark) and
// the folders it keeps them in are the user's alone, whatever the mask of
// the program; a server folder an earlier version left open to others is
// closed at the start, while one the user made a link to elsewhere is left
// as it is.
TEST_F(SampleServerScriptTest, WhatTheServerKeepsIsTheUsersAlone) {
    const mode_t mask = ::umask(022);
    struct PutBack {
        mode_t mask;
        ~PutBack() { ::umask(mask); }
    } putBack{mask};
    const auto modeOf = [](const fw::FolderItem& item) {
        struct stat st {};
        EXPECT_EQ(::lstat(QFile::encodeName(item.nativePath()).constData(), &st), 0) << item.nativePath().toStdString();
        return st.st_mode & 07777;
    };
    const fw::FolderItem data = tv::App().FDoc.child(u"ServerData"_s);
    const fw::FolderItem docs = tv::App().FDoc.child(u"ServerDocs"_s);
    ASSERT_EQ(::chmod(QFile::encodeName(data.nativePath()).constData(), 0755), 0);
    tv::App().InitFolders(roots);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(docs), 0700u);

    const Received got = postGrid(participant(u"Holidays"_s, u"mine"_s), "&NimbrelToken=0123456789abcdef0123456789abcdef");
    ASSERT_FALSE(got.file.isEmpty()) << log->text.toStdString();
    EXPECT_EQ(modeOf(inServerData(got.file)), 0600u);
    const fw::FolderItem marks = data.child(u"Page marks"_s);
    EXPECT_EQ(modeOf(marks), 0700u);
    EXPECT_EQ(modeOf(marks.child(u"0123456789abcdef0123456789abcdef.txt"_s)), 0600u);

    // A link the user made stays a link to a folder as open as it was.
    const fw::FolderItem elsewhere = root.child(u"shared pages"_s);
    ASSERT_TRUE(QDir().mkpath(elsewhere.nativePath()));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.nativePath()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(docs.nativePath()).removeRecursively());
    ASSERT_TRUE(QFile::link(elsewhere.nativePath(), docs.nativePath()));
    tv::App().InitFolders(roots);
    EXPECT_EQ(modeOf(elsewhere), 0755u);
}

} // namespace
