// The page that hands a grid to the web grid server, and the transfer that
// saves it and opens it in the browser.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "GridFormatFixtures.h"
#include "GridPageMark.h"
#include "grid/Floats.h"
#include "grid/GridU.h"
#include "grid/cClasses.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/HttpRequest.h"
#include "util/ServerU.h"
#include "util/Settings.h"
#include "support/TestSupport.h"

namespace {

using gridformat::smallGrid;

// The grid of the tests' data that holds classes.
fw::Ref<tv::Grid> gridWithClasses() {
    QFile f(tvtest::dataPath(QStringLiteral("grid-with-classes.txt")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::int64_t code = -1;
    auto g = gridformat::readGrid(text, code);
    EXPECT_EQ(code, 0);
    EXPECT_GT(g->Classes->Count(), 0);
    return g;
}

TEST(GridUWeb, PageLinesWithNameAndActionEscaped) {
    auto g = smallGrid();
    struct Row {
        const char* name;
        QString gridName;
        QString action;
        QString titleLine;
        QString scriptLine;
    } rows[] = {
        {"plain", QStringLiteral("Study"), QStringLiteral("Elicit"), QStringLiteral("<title>Nimbrel Study</title>"),
         QStringLiteral("<script>$(document).ready(doBtn('Elicit'));</script>")},
        {"no name", QString(), QStringLiteral("OK"), QStringLiteral("<title>Nimbrel </title>"),
         QStringLiteral("<script>$(document).ready(doBtn('OK'));</script>")},
        {"mark-up and quotes", QStringLiteral("A & </title><b>"), QStringLiteral("x');alert(\"1\");</script>\\\n"),
         QStringLiteral("<title>Nimbrel A &amp; &lt;/title&gt;&lt;b&gt;</title>"),
         QStringLiteral("<script>$(document).ready(doBtn('x\\u0027);alert(\\u00221\\u0022);\\u003c/script\\u003e"
                        "\\u005c\\u000a'));</script>")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g->setData(QStringLiteral("Name"), r.gridName);
        const QString page = tv::GridU::NimbrelHTML(*g, r.action, QStringLiteral("127.0.0.1:8080"));
        const QStringList lines{
            QStringLiteral("<!DOCTYPE html>"),
            QStringLiteral("<html><head><base HREF=\"http://127.0.0.1:8080/Nimbrel/\">"),
            QStringLiteral("<meta charset=\"utf-8\">"),
            QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            QStringLiteral("<script src=\"/jquery.js\"></script>"),
            QStringLiteral("<script src=\"/NB/Nimbrel.js\"></script>"),
            QStringLiteral("<link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\">"),
            r.titleLine,
            QStringLiteral("</head><body>"),
            QStringLiteral("<form action=\"Tavrola\" method=\"post\" name=\"grid\" accept-charset=\"utf-8\">"),
            g->Encode(QStringLiteral("Nimbrel")),
            QStringLiteral("<input type=\"hidden\" name=\"NimbrelAction\" value=\"OK\">"),
            QStringLiteral("<input type=\"hidden\" name=\"NimbrelToken\" value=\"%1\">").arg(QString(32, QLatin1Char('0'))),
            QStringLiteral("<noscript><p class=\"nimbrel-status\">Scripts are off in this browser, so the page cannot "
                           "send the grid by itself: press Continue to send it.</p></noscript>"),
            QStringLiteral("<button type=\"submit\" id=\"OK\">Continue</button>"),
            QStringLiteral("</form>"),
            r.scriptLine,
            QStringLiteral("</body></html>"),
        };
        EXPECT_EQ(tvtest::unmarkedPage(page), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // A second page does not carry the first, and has a mark of its own:
        // 128 bits, in hexadecimal digits.
        const QString second = tv::GridU::NimbrelHTML(*g, r.action, QStringLiteral("127.0.0.1:8080"));
        EXPECT_EQ(tvtest::unmarkedPage(second), tvtest::unmarkedPage(page));
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        EXPECT_TRUE(hex.match(tvtest::pageMark(page)).hasMatch()) << page.toStdString();
        EXPECT_TRUE(hex.match(tvtest::pageMark(second)).hasMatch());
        EXPECT_NE(tvtest::pageMark(second), tvtest::pageMark(page));
    }
}

// Alerts are recorded instead of shown; the browser and the server's
// address are stand-ins; the documents folder is a temporary one.
class GridUTransfer : public ::testing::Test {
protected:
    class Dialogs : public tv::SharedDialogs {
    public:
        Dialogs(QStringList* alerts, QStringList* texts) : alerts_(alerts), texts_(texts) {}
        bool Alert(const QString& heading, const QString& text, QWidget*) override {
            alerts_->append(heading);
            texts_->append(text);
            return false;
        }

    private:
        QStringList* alerts_;
        QStringList* texts_;
    };

    void SetUp() override {
        ASSERT_TRUE(docs_.isValid());
        oldDocs_ = tv::AppSettings().FDoc;
        tv::AppSettings().FDoc = fw::FolderItem::fromNativePath(docs_.path());
        oldDialogs_ = tv::SharedDialogs::Install(std::make_unique<Dialogs>(&alerts, &alertTexts));
        tv::FileU::gDesktopOpener = [this](const QUrl& url) {
            opened.append(url.toString());
            return true;
        };
        tv::GridU::gServerAddress = [this] { return address; };
    }
    void TearDown() override {
        tv::GridU::gServerAddress = nullptr;
        tv::FileU::gDesktopOpener = nullptr;
        tv::SharedDialogs::Install(std::move(oldDialogs_));
        tv::AppSettings().FDoc = oldDocs_;
        tv::GridU::gTransferPageLife = 120000;
        tv::GridU::gPageCopyPartMicroseconds = 5000;
    }
    QString serverDocs() const { return docs_.filePath(QStringLiteral("ServerDocs")); }
    QString docs() const { return docs_.path(); }

    QString address = QStringLiteral("127.0.0.1:8080");
    QStringList alerts;
    QStringList alertTexts;
    QStringList opened;

private:
    QTemporaryDir docs_;
    fw::FolderItem oldDocs_;
    std::unique_ptr<tv::SharedDialogs> oldDialogs_;
};

// Each page is said in the server's log as it is made, with until when it
// serves; once it is gone (the next transfer, or its time), its address is
// one of the server's expired pages.
TEST_F(GridUTransfer, EachTransferHasItsOwnShortLivedPage) {
    tv::GridU::gTransferPageLife = 200;
    QStringList logged;
    tv::GridU::gServerLog = [&logged](const QString& line) { logged.append(line); };
    const auto unlog = qScopeGuard([] { tv::GridU::gServerLog = nullptr; });
    auto g = smallGrid();
    g->setData(QStringLiteral("Name"), QStringLiteral("Study\nv1"));
    const QRegularExpression url(
        QStringLiteral("^http://127\\.0\\.0\\.1:8080/(Tavro[0-9a-f]{32}\\.html)\\?TavroTicket=[0-9a-f]{32}$"));
    QStringList pages;
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(tv::GridU::NimbrelTransfer(g, QStringLiteral("Elicit")));
        ASSERT_EQ(opened.size(), k + 1);
        const auto m = url.match(opened.last());
        ASSERT_TRUE(m.hasMatch()) << opened.last().toStdString();
        pages.append(QDir(serverDocs()).filePath(m.captured(1)));
        ASSERT_EQ(logged.size(), k + 1);
        EXPECT_TRUE(logged.last().startsWith(QStringLiteral("The page /") + m.captured(1) +
                                             QStringLiteral(" of the grid Study?v1 serves for 1 second, until ")))
            << logged.last().toStdString();
        EXPECT_TRUE(logged.last().endsWith(QStringLiteral(", and only until the web button is pressed again or Tavro "
                                                          "ends; after that its address says that its time is over "
                                                          "and to ask you for a new one")))
            << logged.last().toStdString();
        EXPECT_FALSE(tv::ServerU::IsExpiredPage(m.captured(1)));
        QFile file(pages.last());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(tvtest::unmarkedPage(QString::fromUtf8(file.readAll())),
                  tvtest::unmarkedPage(tv::GridU::NimbrelHTML(*g, QStringLiteral("Elicit"), QStringLiteral("127.0.0.1:8080"))));
    }
    EXPECT_NE(pages[0], pages[1]);
    EXPECT_FALSE(QFile::exists(pages[0]));   // the next transfer removed it
    EXPECT_TRUE(tv::ServerU::IsExpiredPage(QFileInfo(pages[0]).fileName()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(pages[1]); }, 5000));
    EXPECT_TRUE(tv::ServerU::IsExpiredPage(QFileInfo(pages[1]).fileName()));
    EXPECT_TRUE(alerts.isEmpty());
}

// The page holds the grid and the list names the pages made: both, and the
// folder of the pages, are the user's alone whatever the program's mask (a
// list an older version left open to others is closed too). The address
// the browser is given opens that page once with a ticket, which hands the
// browser the key of the user's own browser.
TEST_F(GridUTransfer, ThePageAndTheListOfPagesAreTheUsersAloneAndOpenedWithATicket) {
    const mode_t mask = ::umask(022);
    const auto putBack = qScopeGuard([mask] { ::umask(mask); });
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 07777;
    };
    const QString listPath = QDir(docs()).filePath(QStringLiteral("ServerData/Grid pages.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(listPath).path()));
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.close();
    ASSERT_EQ(modeOf(listPath), 0644u);
    ASSERT_TRUE(tv::GridU::NimbrelTransfer(smallGrid(), QStringLiteral("Elicit")));
    ASSERT_EQ(opened.size(), 1);
    const QUrl url(opened.last());
    const QString page = url.path().mid(1);
    EXPECT_EQ(modeOf(serverDocs()), 0700u);
    EXPECT_EQ(modeOf(QDir(serverDocs()).filePath(page)), 0600u);
    EXPECT_EQ(modeOf(listPath), 0600u);
    QString to;
    EXPECT_TRUE(tv::ServerU::TakeTicket(url.path() + QLatin1Char('?') + url.query(), to));
    EXPECT_EQ(to, QLatin1Char('/') + page);
}

// A page an earlier run left (ended by a kill before the page's time was
// over) goes at the next start, and so does one of that form that no list
// names (a run of an older version); every page made, also one a Quit
// removed already, is listed before it is written, so that its address
// says its time is over at every later start. The researcher's own pages
// in ServerDocs stay.
TEST_F(GridUTransfer, TheNextStartSweepsThePagesAnEarlierRunLeft) {
    auto g = smallGrid();
    ASSERT_TRUE(tv::GridU::NimbrelTransfer(g, QStringLiteral("Elicit")));
    ASSERT_EQ(opened.size(), 1);
    const QString left = QUrl(opened.last()).path().mid(1);
    ASSERT_TRUE(tv::ServerU::IsGridPageName(left)) << left.toStdString();
    ASSERT_TRUE(QFile::exists(QDir(serverDocs()).filePath(left)));
    const QString listPath = QDir(docs()).filePath(QStringLiteral("ServerData/Grid pages.txt"));
    QFile list(listPath);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), left.toLatin1() + '\n');
    list.close();
    // What a Quit of an earlier run removed already, and what an older
    // version left unlisted, beside the researcher's own pages.
    const QString removed = QStringLiteral("Tavro%1.html").arg(QString(32, QLatin1Char('a')));
    const QString unlisted = QStringLiteral("Tavro%1.html").arg(QString(32, QLatin1Char('b')));
    const QStringList own{QStringLiteral("Study.html"), QStringLiteral("Tavro%1.html").arg(QString(32, QLatin1Char('C'))),
                          QStringLiteral("Tavro%1.html.bak").arg(QString(32, QLatin1Char('c')))};
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write(removed.toLatin1() + "\n");
    list.close();
    const QStringList written = QStringList(own) << unlisted;
    for (const QString& name : written) {
        QFile f(QDir(serverDocs()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    for (const QString& name : {left, removed, unlisted})
        EXPECT_FALSE(tv::ServerU::IsExpiredPage(name)) << name.toStdString();
    tv::GridU::SweepEarlierPages();
    for (const QString& name : {left, removed, unlisted}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(tv::ServerU::IsExpiredPage(name));
        EXPECT_FALSE(QFile::exists(QDir(serverDocs()).filePath(name)));
        const std::optional<tv::ServerU::PageFile> answer = tv::ServerU::OwnPageFile(QLatin1Char('/') + name);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, 410);
    }
    for (const QString& name : own) {
        EXPECT_TRUE(QFile::exists(QDir(serverDocs()).filePath(name))) << name.toStdString();
        EXPECT_FALSE(tv::ServerU::IsExpiredPage(name)) << name.toStdString();
    }
    // A damaged list counts for nothing, and the next page is listed all the same.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(QByteArray(int(tv::ServerU::kMaxGridPageList) + 1, 'x'));
    list.close();
    ASSERT_TRUE(tv::GridU::NimbrelTransfer(g, QStringLiteral("Elicit")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), QUrl(opened.last()).path().mid(1).toLatin1() + '\n');
    EXPECT_TRUE(alerts.isEmpty()) << alertTexts.join(u'\n').toStdString();
}

// The page is made from a copy of the grid on a thread of its own, the copy
// made in parts (here of one construct or element each): what is written is
// the page the grid itself makes, whatever it holds (classes, every kind of
// construct, mark-up and line ends in its texts, a keyed value a new grid
// would have taken away, a label emptied), and the grid is left as it was.
TEST_F(GridUTransfer, TheWrittenPageIsTheGridsOwnPage) {
    tv::GridU::gPageCopyPartMicroseconds = 0;
    const auto mixed = [] {
        auto g = smallGrid();
        g->setData(QStringLiteral("Name"), QStringLiteral("\"Q\" & <b>"));
        g->setData(QStringLiteral("Purpose"), QStringLiteral("two\r\nlines, \u00E9 & \U0001F600 <i>"));
        g->Elements->GetElement(1)->note = QStringLiteral("a \"note\"");
        auto f = fw::Ref<tv::Floats>::make();
        f->Constructor(g, 3, 2, 10.0, 20.0, QStringLiteral("short"), QStringLiteral("long"));
        f->SetValue(1, 12.25);
        g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(f)));
        return g;
    };
    const auto trimmed = [] {
        auto g = smallGrid();
        g->mData->remove(fw::Variant(QStringLiteral("Place")));
        g->setData(QStringLiteral("E"), QString());
        return g;
    };
    const struct Row {
        const char* name;
        std::function<fw::Ref<tv::Grid>()> grid;
    } rows[] = {
        {"classes", gridWithClasses},
        {"kinds and texts", mixed},
        {"a keyed value taken away, a label emptied", trimmed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        const fw::Ref<tv::Grid> g = row.grid();
        const QString page = tv::GridU::NimbrelHTML(*g, QStringLiteral("OK"), address);
        const QString text = g->Encode(QString());
        ASSERT_TRUE(tv::GridU::NimbrelTransfer(g, QStringLiteral("OK")));
        ASSERT_EQ(opened.size(), 1);
        QFile file(QDir(serverDocs()).filePath(QUrl(opened[0]).fileName()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(tvtest::unmarkedPage(QString::fromUtf8(file.readAll())), tvtest::unmarkedPage(page));
        EXPECT_EQ(g->Encode(QString()), text);
        EXPECT_TRUE(alerts.isEmpty()) << alertTexts.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(GridUTransfer, NoServerOrNoPageMeansNoBrowser) {
    auto g = smallGrid();
    address.clear();
    EXPECT_FALSE(tv::GridU::NimbrelTransfer(g, QStringLiteral("OK")));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("The web grid server is off")});
    EXPECT_FALSE(QFile::exists(serverDocs()));

    // The page folder cannot be made: a file stands in its place.
    address = QStringLiteral("127.0.0.1");
    QFile blocker(serverDocs());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    alerts.clear();
    EXPECT_FALSE(tv::GridU::NimbrelTransfer(g, QStringLiteral("OK")));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("The page for the browser could not be saved")});
    EXPECT_TRUE(opened.isEmpty());
}

// The bytes counted from a grid's records are those a browser posts from
// its page: each hidden field's value as the page shows it, form-encoded,
// with the action's field; whatever the texts hold (mark-up, quotes, line
// ends, letters beyond ASCII, blanks and "*"), classes and keyed values.
// The count stops once past the most it is given.
TEST(GridUWeb, ThePostedBytesAreCountedWithoutThePage) {
    const auto posted = [](const QString& page, const QString& action) {
        static const QRegularExpression input(QStringLiteral("<input type=\"hidden\" name=\"([^\"]*)\" value=\"([^\"]*)\">"));
        const auto decoded = [](QString v) {
            return v.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&#39;"), QLatin1String("'"))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
        };
        // As a browser encodes a form: "*-._" and letters and digits as
        // they are, a blank as "+", every other byte as "%XX".
        const auto encoded = [](const QString& v) {
            return QUrl::toPercentEncoding(v, "* ", "~").replace(' ', '+');
        };
        // The page script sets the action's field to the action.
        QByteArrayList fields;
        for (const auto& m : input.globalMatch(page)) {
            const QString name = decoded(m.captured(1));
            fields << encoded(name) + '=' + encoded(name == QLatin1String("NimbrelAction") ? action : decoded(m.captured(2)));
        }
        return qsizetype(fields.join('&').size());
    };
    const auto withTexts = [] {
        auto g = smallGrid();
        g->setData(QStringLiteral("Name"), QStringLiteral("\"Q\" & <b> *x*"));
        g->setData(QStringLiteral("Purpose"), QStringLiteral("two\r\nlines, \u00E9 & \U0001F600 <i>\ttab"));
        g->Elements->GetElement(1)->note = QStringLiteral("a \"note\" &amp; 'quoted'");
        return g;
    };
    // Poles and notes of the constructs, counted as their records stand.
    const auto withPoles = [](const QString& left, const QString& right, const QString& note) {
        return [=] {
            auto g = smallGrid();
            gridformat::addRatings(g, left, right, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            g->Constructs->GetConstruct(0)->note = note;
            g->Elements->GetElement(0)->name = left;
            return g;
        };
    };
    const struct Row {
        const char* name;
        std::function<fw::Ref<tv::Grid>()> grid;
        QString action;
    } rows[] = {
        {"a small grid", [] { return smallGrid(); }, QStringLiteral("OK")},
        {"mark-up, quotes, line ends and letters beyond ASCII", withTexts, QStringLiteral("Elicit & go")},
        {"classes", gridWithClasses, QStringLiteral("OK")},
        {"plain poles", withPoles(QStringLiteral("warm hearted"), QStringLiteral("cold"), QStringLiteral("a note")),
         QStringLiteral("OK")},
        {"poles and a note with characters the page escapes",
         withPoles(QStringLiteral("<b>\"warm\"</b> & 'kind'"), QStringLiteral("a+b=c; 100% #1 ~/? tab\there\r\nend\rcr"),
                   QStringLiteral("two\r\nlines\rand\nmore\ttabbed \"quoted\"")),
         QStringLiteral("Send\r\nit & \"go\"")},
        {"poles beyond ASCII: two, three and four bytes, lone surrogates, the line-end mark",
         withPoles(QStringLiteral("caf\u00E9 \u00DF \u0416"), QStringLiteral("\u6771\u4EAC \U0001F600 \u20AC"),
                   QString(QChar(0xD800)) + QStringLiteral(" x ") + QChar(0xFFFD) + QChar(0xDC00)),
         QStringLiteral("\u00E9")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fw::Ref<tv::Grid> g = row.grid();
        const qsizetype whole = posted(tv::GridU::NimbrelHTML(*g, row.action, QStringLiteral("127.0.0.1:8080")), row.action);
        EXPECT_EQ(tv::GridU::PagePostedBytes(*g, row.action, whole), whole);
        const qsizetype cut = tv::GridU::PagePostedBytes(*g, row.action, 40);
        EXPECT_GT(cut, 40);
        EXPECT_LT(cut, whole);
    }
}

// A page whose post the server would refuse (more fields than it takes
// from a page, or more bytes) is not written, and the alert says why; a
// page just within them is. The fields are counted from the grid alone, so
// a grid of more constructs than that is refused before any page is made.
TEST_F(GridUTransfer, APageWhosePostTheServerWouldRefuseIsNotWritten) {
    const auto constructs = [](qsizetype n) {
        auto g = tv::Grid::New();
        gridformat::addElement(g, QStringLiteral("Self"));
        for (qsizetype k = 0; k < n; ++k)
            gridformat::addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), {QStringLiteral("2")});
        return g;
    };
    const auto noted = [](qsizetype letters) {
        auto g = smallGrid();
        g->setData(QStringLiteral("Purpose"), QString(letters, QChar(0xE9)));   // "é", posted as "%C3%A9"
        return g;
    };
    // `n` constructs whose poles are `letters` long each.
    const auto poles = [](qsizetype n, qsizetype letters) {
        auto g = tv::Grid::New();
        gridformat::addElement(g, QStringLiteral("Self"));
        for (qsizetype k = 0; k < n; ++k)
            gridformat::addRatings(g, QString(letters, QLatin1Char('w')), QString(letters, QChar(0xE9)),
                                   {QStringLiteral("2")});
        return g;
    };
    const qsizetype most = tv::ServerU::kMaxFormFields;
    const struct Row {
        const char* name;
        std::function<fw::Ref<tv::Grid>()> grid;
        QString why;   // in the alert; "" when the page is written
    } rows[] = {
        {"more constructs than the fields the server takes", [&] { return constructs(most); },
         QStringLiteral("fields back, and the web grid server takes at most %1 from a page").arg(most)},
        {"a purpose that posts more bytes than the server takes", [&] { return noted(tv::HttpRequest::kMaxBody / 6 + 1); },
         QStringLiteral("more than 16 MiB back, the most the web grid server takes from a page")},
        {"long poles that post more bytes than the server takes", [&] { return poles(300, 12000); },
         QStringLiteral("more than 16 MiB back, the most the web grid server takes from a page")},
        {"a purpose just within the bytes", [&] { return noted(tv::HttpRequest::kMaxBody / 6 - 1000); }, QString()},
    };
    int made = 0, copyParts = 0;
    tv::GridU::gPageMadeForTests = [&made] { ++made; };
    tv::GridU::gPageCopyPartForTests = [&copyParts] { return ++copyParts > 0; };
    const auto unhook = qScopeGuard([] {
        tv::GridU::gPageMadeForTests = nullptr;
        tv::GridU::gPageCopyPartForTests = nullptr;
    });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        alerts.clear();
        alertTexts.clear();
        opened.clear();
        made = 0;
        copyParts = 0;
        const fw::Ref<tv::Grid> g = row.grid();
        const bool written = tv::GridU::NimbrelTransfer(g, QStringLiteral("OK"));
        const QStringList pages = QDir(serverDocs()).entryList({QStringLiteral("*.html")}, QDir::Files);
        // The bytes are counted from the grid's records: a page the server
        // would refuse is never made.
        EXPECT_EQ(made, row.why.isEmpty() ? 1 : 0);
        // ... nor copied: a refused grid costs no memory for its page.
        EXPECT_EQ(copyParts > 0, row.why.isEmpty());
        if (row.why.isEmpty()) {
            EXPECT_TRUE(written);
            EXPECT_TRUE(alerts.isEmpty()) << alertTexts.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(pages.size(), 1);
            EXPECT_EQ(opened.size(), 1);
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(alerts, QStringList{QStringLiteral("The grid is too large for its web page")});
        EXPECT_TRUE(alertTexts.value(0).contains(row.why)) << alertTexts.value(0).toStdString();
        EXPECT_TRUE(alertTexts.value(0).contains(QLatin1String("no page was written and no browser was opened")));
        EXPECT_TRUE(pages.isEmpty()) << pages.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }
}

} // namespace
