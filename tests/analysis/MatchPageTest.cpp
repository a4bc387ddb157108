// The match tables as an HTML page, and the run from the grid's "Match"
// options: what it writes, where the page goes, and the grid's order lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "MatchTablesKit.h"
#include "support/RefusedWrites.h"
#include "support/TestSupport.h"
#include "framework/core/Exceptions.h"
#include "grid/ElementVector.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace {

using tvtest::MatchRun;

// The page goes into a folder of the test's; the browser is a list of addresses.
struct PageStub {
    // The members are built before this body runs, so the folder exists by now. The opener keeps a
    // pointer to this stub, which must stay in place while a page may be opened.
    PageStub() {
        tv::GridMatches::PageFolder = fw::FolderItem::fromNativePath(folder.path());
        tv::FileU::gDesktopOpener = [this](const QUrl& url) {
            opened << url;
            return true;
        };
    }
    // Both settings are static and would otherwise reach into later tests, pointing to a folder
    // that QTemporaryDir deletes and to a stub that is gone.
    ~PageStub() {
        tv::GridMatches::PageFolder = fw::FolderItem();
        tv::FileU::gDesktopOpener = nullptr;
    }
    // A missing or unreadable page comes back as an empty string, so a test that needs the page
    // checks for that first.
    QString page() const {
        QFile f(folder.filePath(QStringLiteral("TavroTemp.html")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir folder;
    QList<QUrl> opened;
};

// A separate table with the index, threshold 80 %: row "A<&" matches 90,
// 85, 85 and 70.
TEST(MatchPage, SeparateTableWithIndexEscapedAndSaved) {
    PageStub stub;
    auto grid = tvtest::namedGrid({"A<&", "B", "C", "D", "E"});
    // Only \"A<&\" is selected, and the table expected below has a block for it alone, although B,
    // C and D match it just as well from their side.
    grid->GetElements()->GetElement(0)->setSelected(true);
    MatchRun m(grid);
    m.run->mstyles = grid->GetStyles(true);
    m.run->sep = true;
    m.run->idx = true;
    // Matches and threshold are in hundredths of a percent: 8000 is 80 %, and a cell of 8500
    // prints as 85.0.
    m.run->thr = 8000;
    m.run->typ = 3;
    m.run->HTMLHead(QStringLiteral("Match \"x\" <y>"));
    m.run->HTMLMatches(tvtest::matchTable(5, {{0, 1, 9000}, {0, 2, 8500}, {0, 3, 8500}, {0, 4, 7000}}), true);
    m.run->HTMLTail();

    const QString page = stub.page();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_TRUE(page.contains("<title>Match &quot;x&quot; &lt;y&gt;</title>\r\n"));
    // C and D tie at 85, so they share the cells for value, type and rank, each spanning two rows;
    // the rank is the mean of places 2 and 3, 2.5. The name's < and & must arrive escaped, in the
    // same way as the title's.
    EXPECT_TRUE(page.contains(QString::fromUtf8(R"(<div.GM>
<h2 class="e"> Matches between elements (at least 80%)</h2>
<table class="emat"><tr><th>Element</th><th>M%</th><th> T </th><th> R </th></tr>
<tr><th>A&lt;&amp;</th><th colspan="3"></th></tr>
<tr><td>B</td><td>&nbsp; 90.0 &nbsp;</td><td>&nbsp; H &nbsp;</td><td>&nbsp; 1 &nbsp;</td></tr>
<tr><td>C</td><td rowspan="2">&nbsp; 85.0 &nbsp;</td><td rowspan="2">&nbsp; H &nbsp;</td><td rowspan="2">&nbsp; 2.5 &nbsp;</td></tr>
<tr><td>D</td></tr>
</table>
</div>
</body></html>
)")
                                  .replace(QLatin1String("\n"), QLatin1String("\r\n"))));
    // E matches at 70, below the threshold, and must not appear.
    EXPECT_FALSE(page.contains(QLatin1String("70.0")));
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(page.count(QLatin1Char('\n')), page.count(QLatin1String("\r\n")));

    QFile file(stub.folder.filePath(QStringLiteral("TavroTemp.html")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().startsWith("\xEF\xBB\xBF"));
    // The page holds the grid's data, so nobody but the file's owner may read or write it.
    EXPECT_EQ(file.permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    ASSERT_EQ(stub.opened.size(), 1);
    EXPECT_EQ(stub.opened[0], QUrl::fromLocalFile(file.fileName()));

    // A checker of HTML, where there is one, finds nothing but the page's
    // own division marker to complain about.
    const QString checker = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The skip leaves the test at once, so it stands after the checks that need no outside
    // program.
    if (checker.isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    QString checked = page;
    checked.replace(QLatin1String("<div.GM>"), QLatin1String("<div>"));
    const QString copy = tvtest::writeFile(stub.folder.path(), QStringLiteral("checked.html"), checked.toUtf8());
    QProcess lint;
    lint.start(checker, {QStringLiteral("--html"), QStringLiteral("--noout"), copy});
    ASSERT_TRUE(lint.waitForFinished(20000));
    EXPECT_EQ(lint.exitCode(), 0);
    // The checker reports on its error stream, so that has to be empty as well as the exit code 0.
    EXPECT_EQ(QString::fromUtf8(lint.readAllStandardError()), "");
}

// Together: each pair once, two rows a pair, the value spanning the group's rows.
TEST(MatchPage, TogetherTableOfConstructs) {
    PageStub stub;
    auto grid = tvtest::namedGrid({"A", "B"}, {"warm/cold", "big/small", "old/new"});
    MatchRun m(grid);
    m.run->num = true;
    m.run->thr = 8000;
    m.run->HTMLHead(QStringLiteral("Match"));
    // A negative value is a match with the second construct reversed: -9000 is 90 % and prints
    // construct 2 as small to big. It ties with the 9000 of constructs 1 and 3, so one value cell
    // spans both pairs, 2 x 2 = 4 rows. The 5000 falls below the threshold.
    m.run->HTMLMatches(tvtest::matchTable(3, {{0, 1, -9000}, {0, 2, 9000}, {1, 2, 5000}}), false);
    const QString page = m.run->OS->GetString(false);
    EXPECT_TRUE(page.contains(
        QStringLiteral(R"(<table class="cmat"><tr class="h"><th class="a" colspan="3">Constructs</th><th>M%</th></tr>
<tr class="a"><td>1 warm</td><td>&mdash;</td><td>cold</td><td rowspan="4">&nbsp; 90.0 &nbsp;</td></tr><tr><td>3 old</td><td>&mdash;</td><td>new</td></tr>
<tr class="a"><td>1 warm</td><td>&mdash;</td><td>cold</td></tr><tr><td>2 small</td><td>&mdash;</td><td>big</td></tr>
</table>
)")
            .replace(QLatin1String("\n"), QLatin1String("\r\n"))))
        << page.toStdString();
}

// Style values from a received grid reach the style sheet only when they
// are what they claim to be; anything else is the default's.
TEST(MatchPage, StyleValuesAreCheckedBeforeTheyReachThePage) {
    // The first field is the text size, the second the font, the third the background and the
    // seventh the border colour. Fields missing at the end take the defaults. A colour needs
    // exactly six hex digits without the #, so FFF, red, 12345G and the seven digits of 0040000
    // are all refused. The title is 4 above the text size without the fraction: 11.5 gives 15.
    const struct Row {
        const char* name;
        QStringList fields;
        QString first, body, title;
    } rows[] = {
        {"the default",
         {},
         "* {font-family: sans-serif; font-size: 12px; line-height: 1.4; border-color: #004000;}",
         "body {margin: 0 auto; padding: 2px; background: #FFFFE1;}",
         "h1, h1 * {font-size: 16px; font-style: italic;}"},
        {"a fractional size",
         {"11.5", "Lucida Grande", "ffffff", "x", "112233", "445566", "778899"},
         "* {font-family: 'Lucida Grande'; font-size: 11.5px; line-height: 1.4; border-color: #778899;}",
         "body {margin: 0 auto; padding: 2px; background: #ffffff;}",
         "h1, h1 * {font-size: 15px; font-style: italic;}"},
        {"a generic family, in any case, is a keyword",
         {"10", "MONOSPACE"},
         "* {font-family: monospace; font-size: 10px; line-height: 1.4; border-color: #004000;}",
         "body {margin: 0 auto; padding: 2px; background: #FFFFE1;}",
         "h1, h1 * {font-size: 14px; font-style: italic;}"},
        {"mark-up and rules in every field",
         {"12px;} body {x", "Arial'; } </style><script>", "FFF", "", "red", "12345G", "0040000"},
         "* {font-family: sans-serif; font-size: 12px; line-height: 1.4; border-color: #004000;}",
         "body {margin: 0 auto; padding: 2px; background: #FFFFE1;}",
         "h1, h1 * {font-size: 16px; font-style: italic;}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchRun m(tvtest::namedGrid({"A"}));
        // The fields go straight into mstyles, past the grid, so the checks are tried on the raw
        // strings.
        m.run->mstyles = fw::Array<QString>(row.fields);
        m.run->HTMLHead(QStringLiteral("t"));
        const QStringList lines = m.run->OS->GetString(false).split(QStringLiteral("\r\n"));
        // The rules are found by their line in the head, so a line added above them shifts these
        // numbers; value() gives an empty string, not a crash, if the head is shorter.
        EXPECT_EQ(lines.value(5), row.first);
        EXPECT_EQ(lines.value(6), row.body);
        EXPECT_EQ(lines.value(8), row.title);
        EXPECT_FALSE(lines.join(QString()).contains(QLatin1String("script")));
    }
}

// A page that cannot be written opens nothing and says why.
TEST(MatchPage, AFailedSaveOpensNothing) {
    PageStub stub;
    // A folder under the page's name stands in the way, so the file cannot be created there.
    ASSERT_TRUE(QDir(stub.folder.path()).mkdir(QStringLiteral("TavroTemp.html")));
    MatchRun m(tvtest::namedGrid({"A"}));
    m.run->HTMLHead(QStringLiteral("t"));
    // The log is shared and keeps earlier messages; only what comes after this point belongs to
    // the save.
    const qsizetype from = tv::GeneralU::Log().Text().size();
    m.run->HTMLTail();
    EXPECT_TRUE(m.run->pageFile.isNull());
    EXPECT_TRUE(stub.opened.isEmpty());
    EXPECT_TRUE(tv::GeneralU::Log().Text().mid(from).contains(QLatin1String("The match page could not be saved")));
}

// A page the system refuses to write (a full disk, a read-only file system,
// no permission, a file-size limit) opens nothing, and the alert says why in
// the system's words; the page written before stays as it was.
TEST(MatchPage, ARefusedWriteSaysWhyInTheSystemsWords) {
    PageStub stub;
    MatchRun m(tvtest::namedGrid({"A"}));
    m.run->HTMLHead(QStringLiteral("t"));
    m.run->HTMLTail();
    // A first page must be saved properly, or the comparison with it at the end of each round
    // would prove nothing.
    ASSERT_FALSE(m.run->pageFile.isNull());
    const QString before = stub.page();
    stub.opened.clear();
    for (const auto& row : tvtest::kRefusedWrites) {
        SCOPED_TRACE(row.name);
        // Each round starts a page of its own, as the one before went through HTMLTail already.
        m.run->HTMLHead(QStringLiteral("t"));
        const qsizetype from = tv::GeneralU::Log().Text().size();
        {
            // The refusal is held only for this block, so that reading the log and the old page
            // afterwards is not affected.
            const tvtest::RefusedWrite refused(row);
            m.run->HTMLTail();
        }
        EXPECT_TRUE(m.run->pageFile.isNull());
        EXPECT_TRUE(stub.opened.isEmpty());
        const QString logged = tv::GeneralU::Log().Text().mid(from);
        EXPECT_TRUE(logged.contains(QStringLiteral("No page could be written into the folder %1 (%2), so no browser was opened.")
                                        .arg(QDir::toNativeSeparators(stub.folder.path()), row.reason())))
            << qPrintable(logged);
        // The earlier page must survive in full, so a failed save may neither empty it nor leave
        // half a new one.
        EXPECT_EQ(stub.page(), before);
    }
}

TEST(MatchTablesRun, HeadingPhrases) {
    auto grid = tvtest::namedGrid({"A"});
    grid->setData(QStringLiteral("Es"), QStringLiteral("people"));
    tv::GridMatches run(grid, 0);
    // The elements flag says what the table compares; the phrase names the other kind, on which
    // the matches are based. So true gives constructs and false the grid's own word, people. The
    // power shows only when it is not 1, and a threshold that comes out a hair below 80.3 is
    // rounded for display.
    const struct Row {
        const char* name;
        bool selected, weighted, elements;
        double power, threshold;
        QString phrase;
    } rows[] = {
        {"the default", false, false, true, 1, 80, " (at least 80%)"},
        {"constructs selected and weighted", true, true, true, 2, 80,
         " (at least 80%, based on selected & weighted constructs, power 2)"},
        {"weighted elements", false, true, false, 1.5, 75.5, " (at least 75.5%, based on weighted people, power 1.5)"},
        {"selected elements", true, false, false, 1, 8029.999999999999 * 0.01,
         " (at least 80.3%, based on selected people)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run.MatchesSelWtStr(row.selected, row.weighted, row.elements, row.power, row.threshold), row.phrase);
    }
}

// The run from "Match": a result window with the report's styles, a title
// and each table's heading; the order lists reset afterwards.
struct RecordedRun {
    // The maker hands out the same recorder each time, so the test can still read it once the run
    // is over. It holds a pointer to this object, so the destructor takes it out again.
    RecordedRun() {
        tv::GeneralU::gReportWindowMaker = [this](const QString& t, const QString&, std::int64_t) {
            title = t;
            return fw::Ref<tv::OStream>(out);
        };
    }
    ~RecordedRun() { tv::GeneralU::gReportWindowMaker = nullptr; }
    fw::Ref<tvtest::MatchRecorder> out = fw::Ref<tvtest::MatchRecorder>::make();
    QString title;
};

TEST(MatchTablesRun, TextRunFromTheOptions) {
    const struct Row {
        const char* name;
        // In the first field 1 asks for the element table and 3 for both; the third is the
        // threshold in percent and the last the power.
        QString options;
        qsizetype subtitles;
    } rows[] = {
        {"no table asked", "0,0,80,1", 0},
        {"the element table", "1,0,80,1", 1},
        {"both tables", "3,0,80,1.0", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RecordedRun rec;
        auto grid = tvtest::namedGrid({"A", "B", "C"}, {"warm/cold", "big/small"});
        grid->setData(QStringLiteral("Name"), QStringLiteral("Grid"));
        grid->setData(QStringLiteral("Match"), row.options);
        // The list starts with two of the three elements, out of order, so the full ascending list
        // expected after the run can only come from a reset.
        grid->InitESort(tv::VariantVector(fw::Array<std::int64_t>{2, 0}));
        tv::GridMatches run(grid, 0);
        run.OutputMatches();
        EXPECT_EQ(rec.title, "Match Grid");
        EXPECT_EQ(rec.out->linesStarting("para \"Title\""), R"(para "Title" "Match Grid")");
        EXPECT_EQ(rec.out->linesStarting("para \"Subtitle\"").count(QLatin1String("para")), row.subtitles);
        // Clearing the changed mark has to be the last call, after all the text is written.
        EXPECT_TRUE(rec.out->record().endsWith(QLatin1String("changed 0")));
        // Every element in ascending order again, whatever order they had.
        EXPECT_EQ(grid->Getne(), 3);
        EXPECT_EQ(grid->GetESort(0), 0);
        EXPECT_EQ(grid->GetESort(2), 2);
    }
}

// Headings name the items by the grid's words and say what the table used.
TEST(MatchTablesRun, HeadingsOfBothTables) {
    RecordedRun rec;
    auto grid = tvtest::namedGrid({"A", "B", "C"}, {"warm/cold", "big/small"});
    grid->setData(QStringLiteral("Match"), QStringLiteral("3,0,80,1.5"));
    grid->setData(QStringLiteral("Es"), QStringLiteral("people"));
    // The first two flags select and weight by elements, which concerns the construct table only:
    // its heading names people, while the element table's shows just the power.
    tv::GridMatches run(grid, true, true, false, false);
    run.OutputMatches();
    // The raw string needs the x delimiter, as the headings contain a closing bracket followed by
    // a quote, which would end a plain one.
    EXPECT_EQ(rec.out->linesStarting("write \"Matches"),
              R"x(write "Matches between people (at least 80%, power 1.5)" "Element" "C"
write "Matches between constructs (at least 80%, based on selected & weighted people, power 1.5)" "Construct" "C")x");
}

// A "Match" value without its power field runs at the smallest power the
// options allow, instead of failing for a power of 0.
TEST(MatchTablesRun, AMissingPowerRunsAtTheSmallestPower) {
    RecordedRun rec;
    auto grid = tvtest::namedGrid({"A", "B"}, {"warm/cold"});
    grid->setData(QStringLiteral("Match"), QStringLiteral("1,0,80"));
    tv::GridMatches run(grid, 0);
    run.OutputMatches();
    EXPECT_EQ(rec.out->linesStarting("write \"Matches"),
              R"x(write "Matches between elements (at least 80%, power 0.01)" "Element" "C")x");
}

// A run that fails part-way leaves the order lists as they were before it.
TEST(MatchTablesRun, AFailureMidRunPutsTheOrderListsBack) {
    // Fails at the first text in the Element style, that is at a table heading. The title is a
    // paragraph and passes, so the run is well under way by then.
    struct Failing : tvtest::MatchRecorder {
        void write(const QString& text, const QString& style, const QString& letters) override {
            if (style == QLatin1String("Element"))
                throw fw::IOException(QStringLiteral("the window went away"));
            MatchRecorder::write(text, style, letters);
        }
    };
    tv::GeneralU::gReportWindowMaker = [](const QString&, const QString&, std::int64_t) {
        return fw::Ref<tv::OStream>(fw::Ref<Failing>::make());
    };
    auto grid = tvtest::namedGrid({"A", "B", "C"}, {"warm/cold", "big/small", "old/new"});
    grid->Constructs->GetConstruct(1)->setSelected(true);
    // An order unlike the default, with a reversed construct in it: both the sequence and the flag
    // have to come back.
    grid->InitCSort(tv::VariantVector(fw::Array<std::int64_t>{2, 0, 1 + tv::kReversedFlag}));
    tv::GridMatches run(grid, false, false, true, false);
    // The lists are put back without swallowing the exception, which still reaches the caller.
    EXPECT_THROW(run.OutputMatches(), fw::IOException);
    // Reset by hand, as this test sets its own maker without a RecordedRun to undo it.
    tv::GeneralU::gReportWindowMaker = nullptr;
    EXPECT_EQ(grid->Getnc(), 3);
    EXPECT_EQ(grid->GetCSort(0), 2);
    EXPECT_EQ(grid->GetCSort(2), 1 + tv::kReversedFlag);
}

// Flag 128: no result window; the page with the element table before the
// construct table, saved and opened once.
TEST(MatchTablesRun, HtmlRunSavesAndOpensThePage) {
    PageStub stub;
    // Here only to show that no window is asked for: the title stays empty unless the maker is
    // called.
    RecordedRun rec;
    auto grid = tvtest::namedGrid({"A", "B", "C"}, {"warm/cold", "big/small"});
    // 131 is 128 for the page plus 3 for both tables; the threshold is 0.
    grid->setData(QStringLiteral("Match"), QStringLiteral("131,0,0,1"));
    tv::GridMatches run(grid, 0);
    run.OutputMatches();
    EXPECT_TRUE(rec.title.isEmpty());
    const QString page = stub.page();
    EXPECT_LT(page.indexOf(QLatin1String("<h2 class=\"e\">")), page.indexOf(QLatin1String("<h2 class=\"c\">")));
    EXPECT_TRUE(page.endsWith(QLatin1String("</body></html>\r\n\r\n")));
    EXPECT_EQ(stub.opened.size(), 1);
}

} // namespace
