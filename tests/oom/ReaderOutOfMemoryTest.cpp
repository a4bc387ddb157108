// Each reader of outside input, run with the N-th allocation it makes
// failing, for every N across the allocations a whole read makes: every run
// ends in the reader's refusal in words or in the std::bad_alloc the program
// catches where it opens files (and turns into words), never in an abort,
// another exception or a leak.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <new>
#include <utility>

#include "FailingAllocator.h"
#include "collection/GridsFile.h"
#include "framework/core/Exceptions.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "richtext/FTDocument.h"
#include "richtext/HeadlessTextControl.h"
#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "text/TextFileForm.h"
#include "util/cText.h"
#include "util/GeneralUAlerts.h"

namespace {

// What one read ended in: read whole, refused (with the words it gave), or
// the allocation failure passed on to the program's catch.
struct Outcome {
    enum Kind { Read, Refused, OutOfMemory } kind = Read;
    QString words;
};

using Reader = std::function<Outcome(const QByteArray&)>;

Outcome refused(const QString& why) { return {Outcome::Refused, why}; }

Outcome readGrid(const QByteArray& bytes) {
    tv::cText text(bytes);
    auto grid = tv::Grid::New();
    if (grid->DecodeOnScale(text) == 0)
        return {};
    return refused(grid->mDecodeReason);
}

Outcome readCollection(const QByteArray& bytes) {
    try {
        (void)tv::GridsFile::parse(QString::fromUtf8(bytes));
    } catch (const fw::RuntimeException& e) {
        return refused(e.message());
    }
    return {};
}

Outcome readNet(const QByteArray& bytes) {
    tv::cText text(bytes);
    auto net = tv::Map::New();
    if (net->OpenText(text))
        return {};
    return refused(net->ReadError());
}

// A document or RTF file is read into a document with no window, as its
// window's pane reads it; the control goes before the run ends.
Outcome readDocument(const std::function<void(tv::FTDocument&)>& read) {
    try {
        auto control = tv::HeadlessTextControl::make();
        read(*control->getDoc());
    } catch (const fw::RuntimeException& e) {
        return refused(e.message());
    }
    return {};
}

Outcome readScript(const QByteArray& bytes) {
    auto script = std::make_shared<fw::script::TavroScript>();
    script->setSource(QString::fromUtf8(bytes));
    if (script->compile())
        return {};
    return refused(fw::script::compileErrorText(script->compileError()->number));
}

// A text read as its window reads it: its characters decoded, and its line
// ends and encoding noted so that a Save writes them as they were.
Outcome readText(const QByteArray& bytes) {
    const tv::cText text(bytes);
    (void)tv::TextFileForm::Of(text);
    return {};
}

struct ReaderCase {
    const char* name;
    const char* fixture;   // under tests/data
    Reader read;
    bool malloc = false;   // the C allocator's blocks fail too (its blocks are Qt's strings)
};

const ReaderCase kReaders[] = {
    {"grid", "grid-saved-selection.tgrid", readGrid},
    {"collection", "oom/collection.txt", readCollection},
    {"net", "oom/net.txt", readNet},
    {"document", "oom/document.xml",
     [](const QByteArray& b) { return readDocument([&](tv::FTDocument& d) { d.setXML(QString::fromUtf8(b)); }); }},
    {"rtf", "oom/tabs.rtf",
     [](const QByteArray& b) { return readDocument([&](tv::FTDocument& d) { d.setRTF(QString::fromLatin1(b)); }); }},
    {"script", "oom/script.tavroscript", readScript},
    {"text", "oom/text.txt", readText, true},
};

// One read with the n-th allocation failing (0: none fails).
struct ReadRun {
    Outcome outcome;
    bool failed = false;
    bool passedOver = false;
    std::int64_t allocations = 0;
    QString escaped;   // another exception that left the reader
};

ReadRun runAt(const ReaderCase& reader, const QByteArray& bytes, std::int64_t n, bool onward) {
    ReadRun run;
    const Reader& read = reader.read;
    oomtest::arm(n, reader.malloc, onward);
    try {
        run.outcome = read(bytes);
    } catch (const std::bad_alloc&) {
        run.outcome.kind = Outcome::OutOfMemory;
    } catch (const std::exception& e) {
        run.escaped = QString::fromUtf8(e.what());
    } catch (...) {
        run.escaped = QStringLiteral("an exception of another kind");
    }
    run.failed = oomtest::failed();
    run.passedOver = oomtest::passedOver();
    run.allocations = oomtest::disarm();
    // A call a reader left for later (a document's layout) is made, and
    // what it let go of later goes.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The log keeps what the readers wrote into it (a grid read notes its
    // refusals): it goes, so that the heap shows what the read kept.
    tv::GeneralU::CloseLog();
    return run;
}

// Every N up to a few thousand, then a dense sample: a read of many more
// allocations is run at as many points, spread evenly over them.
std::vector<std::int64_t> pointsOf(std::int64_t allocations) {
    constexpr std::int64_t kEvery = 1500;
    std::vector<std::int64_t> points;
    const std::int64_t step = std::max<std::int64_t>(1, allocations / kEvery);
    for (std::int64_t n = 1; n <= allocations; n += step)
        points.push_back(n);
    points.push_back(allocations);
    return points;
}

void PrintTo(const ReaderCase& reader, std::ostream* os) { *os << reader.name; }

// Each reader with one allocation failing, and with every one from it on
// failing (memory gone for good: what runs while the failure unwinds has
// none either).
class ReaderOutOfMemory : public testing::TestWithParam<std::tuple<ReaderCase, bool>> {};

TEST_P(ReaderOutOfMemory, EveryFailedAllocationEndsInTheRefusalAndLeaksNothing) {
    const ReaderCase& reader = std::get<0>(GetParam());
    const bool onward = std::get<1>(GetParam());
    QFile file(tvtest::dataPath(QString::fromLatin1(reader.fixture)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const ReadRun whole = runAt(reader, bytes, 0, false);
    ASSERT_TRUE(whole.escaped.isEmpty()) << reader.name << ": " << whole.escaped.toStdString();
    ASSERT_EQ(whole.outcome.kind, Outcome::Read) << reader.name << ": " << whole.outcome.words.toStdString();
    ASSERT_GT(whole.allocations, 0);

    for (const std::int64_t n : pointsOf(whole.allocations)) {
        // What the first run makes for good (a cache a path fills once,
        // the unwinder's tables of a first exception) is there before the
        // blocks of the second are noted; a whole read after it lets go of
        // what the second left in a cache of the latest (the links of the
        // latest documents): a block of the second still there is a leak.
        // (One call for the three: a stack a refusal notes is named once
        // for each place it passes, and the place is the same.)
        ReadRun run;
        bool saidNothing = false;
        QString escaped;
        for (int pass = 0; pass < 3; ++pass) {
            if (pass == 1)
                oomtest::trackBlocks(true);
            ReadRun made = runAt(reader, bytes, pass == 2 ? 0 : n, onward);
            if (pass != 1)
                continue;
            // What the read said is held here, not by the reader: it goes
            // before the blocks are counted.
            saidNothing = made.outcome.kind == Outcome::Refused && made.outcome.words.trimmed().isEmpty();
            escaped = std::exchange(made.escaped, QString());
            made.outcome.words = QString();
            run = made;
            oomtest::watchBlocks();
        }
        oomtest::trackBlocks(false);
        const std::string at = std::string(reader.name) + ", allocation " + std::to_string(n) + " of " +
                               std::to_string(whole.allocations);
        ASSERT_TRUE(escaped.isEmpty()) << at << ": " << escaped.toStdString();
        // The last allocations passed over, or fewer made than at the first
        // read (its caches are made): the read ended whole.
        if (!run.failed && (run.passedOver || run.allocations < n))
            continue;
        ASSERT_TRUE(run.failed) << at;
        ASSERT_FALSE(saidNothing) << at << ": a refusal without words";
        // A reader may do without what it could not have (a cache, a
        // shortcut) and read the file whole all the same: that is no fault.
        const std::int64_t kept = oomtest::keptBlocks();
        if (kept != 0)
            oomtest::printKept();
        ASSERT_EQ(kept, 0) << at << ": blocks made by the read outlived it";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderOutOfMemory, testing::Combine(testing::ValuesIn(kReaders), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<ReaderCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_EveryOneOnward" : "_One");
                         });

} // namespace
