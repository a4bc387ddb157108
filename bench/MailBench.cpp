// The mail-archive tools against bare Qt SQL doing the same work: the page
// import beside prepared inserts of the same rows, one commit each (target
// at most 1.5×); the user's query into the analysis window's list beside a
// record-set loop into a string list (at most 3×); the mailbox reader's
// Analyze into its SQLite file beside a plain split at the same boundaries
// with the same inserts in one transaction (at most 2×), and 20,000 messages
// against 10,000 (at most 2.2×: linear); the decoding of a header's encoded
// words over long runs of blanks and of starts without an end, beside a
// plain pass that looks at each character of the same text once (at most
// 8×; 4.5× here), at 1 MiB and 2 MiB (twice the text at most 2.2× the time:
// linear).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "BenchApplication.h"
#include "BenchClock.h"
#include "BenchRatio.h"
#include "framework/core/Database.h"
#include "framework/core/FolderItem.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TestHooks.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/mail/MailHeader.h"
#include "tools/mail/MailImport.h"
#include "tools/mail/MailItem.h"
#include "tools/mail/MailSink.h"
#include "tools/mail/ui/Experiment.h"
#include "tools/mail/ui/MailWindow.h"
#include "util/GeneralU.h"

namespace {

// Creates the table in a file of its own before the clock of either side starts, so no measurement
// includes a create statement. SQLite refuses the statement if the table is already there, so
// callers pass a path not used before.
void makeTable(const QString& path, const QString& sql) {
    fw::Database db;
    db.connect(path);
    db.execute(sql);
}

QByteArray page(int n) {
    return QStringLiteral("<!-- received=\"Wed, 16 Dec 2026 14:05:09 +0100\" -->\n<!-- sent=\"x\" -->\n"
                          "<!-- name=\"Author %1\" -->\n<!-- email=\"a%1@example.org\" -->\n"
                          "<!-- subject=\"Subject <b>%1</b> &amp; more\" -->\n<!-- id=\"%1@example.org\" -->\n"
                          "<!-- inreplyto=\"%2@example.org\" -->\n<!-- body=\"start\" -->\n"
                          "Hello <b>all</b>, this is message %1.\n<pre>code &lt; %1</pre>\nBye.\n"
                          "<!-- body=\"end\" -->\n")
        .arg(n)
        .arg(n - 1)
        .toUtf8();
}

// Prepared inserts on a connection of its own, each row committed alone
// (autocommit) or all in one transaction.
double bareInserts(const QString& path, const QString& sql, const std::vector<QStringList>& rows, bool oneTransaction) {
    // The clock starts before the connection is made and stops after it is removed, so the result
    // covers connecting, preparing, inserting, committing and closing.
    const double start = tavrobench::monotonicSeconds();
    {
        // The inner block ends the lives of q and db before removeDatabase: Qt warns of a
        // connection still in use when a handle or query outlives it. The removal in turn frees
        // the name "bench" for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.open();
        if (oneTransaction)
            db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QStringList& row : rows) {
            // Values bind by position, and exec starts the positions again at the first
            // placeholder. Each row must therefore hold exactly as many strings as sql has
            // question marks, in the same order.
            for (const QString& v : row)
                q.addBindValue(v);
            q.exec();
        }
        // Resets the statement so that none is active on the connection when the transaction
        // commits and the database closes.
        q.finish();
        if (oneTransaction)
            db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return tavrobench::monotonicSeconds() - start;
}

// Parses the pages into rows during the set-up, so the reference times the inserts alone, while
// the import's time includes all that AddPages does with the folder.
void BM_MailImport2000Pages(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("lists"));
    QDir().mkpath(folder);
    std::vector<QStringList> rows;
    for (int n = 0; n < 2000; ++n) {
        // Pads the number to four digits: page 7 becomes 0007.html, and the item made from it
        // below carries the matching label lists#0007. The file closes, and so reaches the disk,
        // when f goes out of scope at the end of each turn.
        QFile f(folder + QStringLiteral("/%1.html").arg(n, 4, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write(page(n));
        tv::cText text(page(n));
        tv::MailItem m;
        m.Constructor(text, QStringLiteral("lists#%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("email"),
                      QStringLiteral("lists"), 0);
        rows.push_back(m.Values());
    }
    QStringList marks;
    // One mark for each name in MailItem::Columns() and each string of MailItem::Values(): a
    // change in the number of columns must be followed here, or the insert no longer prepares.
    for (int i = 0; i < 13; ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into items (%1) values (%2)")
                               .arg(tv::MailItem::Columns().join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    // Shared by both lambdas: the reference advances it and the import only reads it, so a pair
    // works on bare1 and import1, then bare2 and import2. This needs the reference to run first in
    // each pair; otherwise the import would meet its table already made.
    int run = 0;
    tavrobench::againstReference(
        state, "bare_insert",
        [&] {
            const QString path = dir.filePath(QStringLiteral("bare%1.sqlite").arg(++run));
            makeTable(path, tv::MailItem::TableStatement());
            return bareInserts(path, insert, rows, false);
        },
        "import", [&] {
            const QString path = dir.filePath(QStringLiteral("import%1.sqlite").arg(run));
            makeTable(path, tv::MailItem::TableStatement());
            fw::Database db;
            db.connect(path);
            tv::OStream out(QStringLiteral("-0"), 1000);
            // The table and the connection are ready by now, so this time is that of AddPages
            // alone.
            const double start = tavrobench::monotonicSeconds();
            const auto r = tv::MailImport::AddPages(fw::FolderItem::fromNativePath(folder), db, out, {});
            const double seconds = tavrobench::monotonicSeconds() - start;
            // A run that skipped pages would look fast, so a count other than 2,000 marks the
            // benchmark as failed.
            if (r.count != 2000)
                state.SkipWithError("not every page was imported");
            return seconds;
        });
}
BENCHMARK(BM_MailImport2000Pages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both sides read the same file of 10,000 rows of 15 values, 150,000 cells, filled beforehand in
// one transaction to keep the set-up short.
void BM_MailQuery10000Rows(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.sqlite"));
    makeTable(path, tv::MailItem::TableStatement());
    {
        std::vector<QStringList> rows;
        for (int n = 0; n < 10000; ++n) {
            QStringList row;
            for (int c = 0; c < 15; ++c)
                row << QStringLiteral("value %1 of column %2").arg(n).arg(c);
            rows.push_back(row);
        }
        QStringList marks;
        // The insert names no columns, so the marks must equal the table's whole width, not just
        // the 13 columns that the page import fills.
        for (int i = 0; i < 15; ++i)
            marks << QStringLiteral("?");
        bareInserts(path, QStringLiteral("insert into items values (%1)").arg(marks.join(QLatin1String(", "))), rows, true);
    }
    const QString sql = QStringLiteral("select * from items");
    fw::TestHooks::Scope hooks;
    auto* w = new tv::Experiment;
    // The answer has to be set before DoOpenDatabase asks for a file, and within the life of
    // hooks, so that the window opens this database without a user.
    fw::TestHooks::answerFileDialog(path);
    w->DoOpenDatabase();
    tavrobench::againstReference(
        state, "record_loop",
        [&] {
            fw::Database db;
            db.connect(path);
            const double start = tavrobench::monotonicSeconds();
            QStringList cells;
            auto rs = db.select(sql);
            // Fields count from 1, hence the inclusive upper bound.
            for (; !rs->eof(); rs->moveNext())
                for (int k = 1; k <= rs->fieldCount(); ++k)
                    cells << rs->value(k);
            benchmark::DoNotOptimize(cells.size());
            return tavrobench::monotonicSeconds() - start;
        },
        "query", [&] {
            const double start = tavrobench::monotonicSeconds();
            w->DoDBQuery(w->MailLB, sql);
            const double seconds = tavrobench::monotonicSeconds() - start;
            // Checked after the clock has stopped. The exact count catches missing rows, and also
            // rows left from an earlier query should the list be added to and not refilled.
            if (w->MailLB->rowCount() != 10000)
                state.SkipWithError("the list does not hold every row");
            return seconds;
        });
    delete w;
}
BENCHMARK(BM_MailQuery10000Rows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each message ends in a blank line, so the next "From " follows two newlines, which is the
// boundary the bare split looks for. The body line "From here on" follows a single newline and
// must not start a message.
QByteArray mailbox(int messages) {
    QByteArray out;
    for (int n = 0; n < messages; ++n) {
        out += QStringLiteral("From a%1@example.org Mon Jan  1 12:00:00 2024\nFrom: Author %1 <a%1@example.org>\n"
                              "Subject: message %1\nDate: Mon, 1 Jan 2024 12:00:00 +0000\nMessage-Id: <%1@example.org>\n\n"
                              "Hello,\nthis is message %1.\nFrom here on a body line.\n\nBye.\n\n")
                   .arg(n)
                   .toUtf8();
    }
    return out;
}

// The reader's Analyze of a mailbox of that many messages, and the bare split
// with the same inserts; seconds of each.
std::pair<double, double> analyze(const QString& folder, int messages) {
    const QByteArray bytes = mailbox(messages);
    const QString file = folder + QStringLiteral("/box%1.mbox").arg(messages);
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    // Closed before the reader opens the same path, so that all buffered bytes are in the file.
    f.close();
    const QString create = QStringLiteral(
        "create table mailbox (sender text, shortdate text, subject text, head text, body text, date text)");

    const QString barePath = folder + QStringLiteral("/bare%1.sqlite").arg(messages);
    makeTable(barePath, create);
    const double bareStart = tavrobench::monotonicSeconds();
    std::vector<QStringList> rows;
    {
        const QString text = QString::fromUtf8(bytes);
        qsizetype pos = 0;
        while (pos < text.size()) {
            // The first newline of the match stays with the message and the second is skipped.
            // With a match at 200, end is 201, the message runs through 200 and the next starts at
            // 202, on the F of "From ". Without a match the message runs to the end of the text,
            // and pos then passes its size and ends the loop.
            qsizetype end = text.indexOf(QLatin1String("\n\nFrom "), pos);
            end = end < 0 ? text.size() : end + 1;
            const QString message = text.mid(pos, end - pos);
            const qsizetype blank = message.indexOf(QLatin1String("\n\n"));
            const QString head = message.left(blank);
            // Sections count from 0: section 0 is the "From " separator, so 1, 2 and 3 are the
            // From, Subject and Date lines, stored whole with their names.
            rows.push_back({head.section(QLatin1Char('\n'), 1, 1), QStringLiteral("2024-01-01"),
                            head.section(QLatin1Char('\n'), 2, 2), head, message.mid(blank + 2),
                            head.section(QLatin1Char('\n'), 3, 3)});
            pos = end + 1;
        }
    }
    // Adds the split, with its decoding from UTF-8, to the time bareInserts measured for itself.
    const double bare = (tavrobench::monotonicSeconds() - bareStart) +
                        bareInserts(barePath, QStringLiteral("insert into mailbox values (?, ?, ?, ?, ?, ?)"), rows, true);

    auto* w = new tv::MailWindow;
    // The sink is opened first and then moved into the window, after which the local pointer is
    // empty. Sink and mailbox must both be set before DoAnalysis, the only step timed.
    auto sink = std::make_unique<tv::SQLiteMailSink>();
    sink->Open(folder + QStringLiteral("/reader%1.sqlite").arg(messages));
    w->setSink(std::move(sink));
    w->OpenFile(fw::FolderItem::fromNativePath(file));
    const double start = tavrobench::monotonicSeconds();
    w->DoAnalysis();
    const double reader = tavrobench::monotonicSeconds() - start;
    delete w;
    return {bare, reader};
}

// Runs both sizes in one pass so that their quotient compares times taken close together: a linear
// reader gives about 2 for twice the messages.
void BM_MailAnalyze10000And20000(benchmark::State& state) {
    tavrobench::ensureApplication();
    tv::GeneralU::Init();
    QTemporaryDir dir;
    std::pair<double, double> small, large;
    for (auto _ : state) {
        small = analyze(dir.path(), 10000);
        large = analyze(dir.path(), 20000);
    }
    state.counters["bare_split_10000_ms"] = small.first * 1000;
    state.counters["analyze_10000_ms"] = small.second * 1000;
    state.counters["x_bare_split_10000"] = small.second / small.first;
    state.counters["bare_split_20000_ms"] = large.first * 1000;
    state.counters["analyze_20000_ms"] = large.second * 1000;
    state.counters["x_bare_split_20000"] = large.second / large.first;
    state.counters["x_20000_over_10000"] = large.second / small.second;
}
// Keep this at one iteration: the database names depend only on the number of messages, so a
// second pass would find its tables already made.
BENCHMARK(BM_MailAnalyze10000And20000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// A header value of about `size` characters: a word, blanks, starts of words
// that never end, and another word, the runs a decoder could scan again.
QString longHeader(qsizetype size) {
    // For 1 MiB this gives a 13-character word, 524,288 blanks and 43,690 unended starts of 12
    // characters. The loop overshoots size by at most 11 characters, within the 32 reserved, so it
    // appends without reallocating.
    QString value = QStringLiteral("=?UTF-8?Q?a?=") + QString(size / 2, QLatin1Char(' '));
    value.reserve(size + 32);
    while (value.size() < size)
        value += QStringLiteral("=?UTF-8?Q?x ");
    return value + QStringLiteral("=?UTF-8?Q?b?=");
}

// Seconds of the decoding and of the plain pass (the encoded words' starts
// found and the blanks counted) over the same text.
std::pair<double, double> decodeAndScan(const QString& value) {
    const double scanStart = tavrobench::monotonicSeconds();
    qsizetype found = 0;
    for (qsizetype at = value.indexOf(QLatin1String("=?")); at >= 0; at = value.indexOf(QLatin1String("=?"), at + 2))
        ++found;
    // Adding both counts to one number that is handed to DoNotOptimize keeps the compiler from
    // dropping either search.
    found += value.count(QLatin1Char(' '));
    benchmark::DoNotOptimize(found);
    const double scan = tavrobench::monotonicSeconds() - scanStart;
    const double start = tavrobench::monotonicSeconds();
    benchmark::DoNotOptimize(tv::MailHeader::DecodeWords(value));
    return {scan, tavrobench::monotonicSeconds() - start};
}

} // namespace

void BM_MailHeaderDecode1And2MiB(benchmark::State& state) {
    const QString small = longHeader(qsizetype(1) << 20), large = longHeader(qsizetype(2) << 20);
    std::vector<double> smallRatio, largeRatio, smallSeconds, largeSeconds;
    for (auto _ : state) {
        const auto [scanSmall, decodeSmall] = decodeAndScan(small);
        const auto [scanLarge, decodeLarge] = decodeAndScan(large);
        // Each ratio pairs two times taken back to back, so a change of load between iterations
        // disturbs it less than a quotient of two separate medians would.
        smallRatio.push_back(decodeSmall / scanSmall);
        largeRatio.push_back(decodeLarge / scanLarge);
        smallSeconds.push_back(decodeSmall);
        largeSeconds.push_back(decodeLarge);
    }
    state.counters["decode_1MiB_ms"] = tavrobench::median(smallSeconds) * 1000;
    state.counters["decode_2MiB_ms"] = tavrobench::median(largeSeconds) * 1000;
    state.counters["x_scan_1MiB"] = tavrobench::median(smallRatio);
    state.counters["x_scan_2MiB"] = tavrobench::median(largeRatio);
    state.counters["x_2MiB_over_1MiB"] = tavrobench::median(largeSeconds) / tavrobench::median(smallSeconds);
}
BENCHMARK(BM_MailHeaderDecode1And2MiB)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
