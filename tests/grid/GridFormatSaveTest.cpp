// Saving a grid as a one-grid file and reading the file back.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "GridFormatFixtures.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "util/VersionU.h"

using gridformat::smallGrid;

namespace {

struct RecentFiles {
    QStringList paths;
    RecentFiles() {
        tv::Grid::RecentUpdate = [this](const fw::FolderItem& f) { paths.append(f.nativePath()); };
    }
    ~RecentFiles() { tv::Grid::RecentUpdate = nullptr; }
};

TEST(GridFormatSave, FileRoundTrip) {
    QTemporaryDir dir;
    RecentFiles recent;
    auto g = smallGrid();
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("family.tgrid"));
    ASSERT_TRUE(g->Save(file));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(QByteArray("\xEF\xBB\xBF\tGrid\t9#")));
    EXPECT_NE(bytes.indexOf("\tTavroGrid\n"), -1);
    EXPECT_EQ(recent.paths, QStringList{file.nativePath()});
    EXPECT_TRUE(g->itsFile().isNull());   // saving to an item does not make it the grid's file

    auto source = fw::Ref<tv::cText>::make(file);
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(source), 0);
    EXPECT_EQ(back->Encode(QString()), g->Encode(QString()));

    // Nothing is written to a null item or over a folder.
    EXPECT_FALSE(g->Save(fw::FolderItem()));
    EXPECT_FALSE(g->Save(fw::FolderItem::fromNativePath(dir.path())));
    EXPECT_EQ(recent.paths.size(), 1);
}

// Scripts and web requests save by a name inside a program folder; nothing
// they name may land outside it.
TEST(GridFormatSave, SaveInFolderStaysInsideTheFolder) {
    QTemporaryDir dir;
    const auto root = fw::FolderItem::fromNativePath(dir.path());
    const auto docs = root.child(QStringLiteral("Tavro"));
    const auto pref = root.child(QStringLiteral("Tavrola"));
    docs.createAsFolder();
    pref.createAsFolder();
    auto& app = tv::AppSettings();
    const auto oldDoc = app.FDoc;
    const auto oldPref = app.FPref;
    app.FDoc = docs;
    app.FPref = pref;
    RecentFiles recent;
    auto g = smallGrid();
    const struct {
        const char* name;
        const char* folder;
        const char* written;   // relative to the temporary folder; "" for nothing
    } rows[] = {
        {"a.tgrid", "", "Tavro/a.tgrid"},
        {"study/one/b.tgrid", "Documents", "Tavro/study/one/b.tgrid"},
        {"c.tgrid", "pref", "Tavrola/c.tgrid"},
        {"../escaped.tgrid", "", ""},
        {"study/../../escaped.tgrid", "", ""},
        {"study", "", ""},   // an existing folder
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool saved = g->SaveInFolder(QString::fromLatin1(row.name), QString::fromLatin1(row.folder));
        EXPECT_EQ(saved, *row.written != 0);
        if (*row.written) {
            EXPECT_TRUE(QFileInfo(dir.filePath(QString::fromLatin1(row.written))).isFile());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("escaped.tgrid"))));
    EXPECT_EQ(recent.paths.size(), 3);
    EXPECT_TRUE(g->itsFile().isNull());
    app.FDoc = oldDoc;
    app.FPref = oldPref;
}

} // namespace

namespace {

// A grid with a construct of each value kind, and stored values that take
// every way of writing a value: scale points, meta codes, negative and
// fractional numbers, numbers too long or too large for a short form, and
// elements with weights, status, notes and TABs in their names.
fw::Ref<tv::Grid> everyKindGrid() {
    gridformat::initTexts();
    auto g = tv::Grid::New();
    g->setData(QStringLiteral("Name"), QStringLiteral("Every kind"));
    g->setData(QStringLiteral("UID"), QStringLiteral("every-kind-0001"));
    g->setData(QStringLiteral("Date"), QStringLiteral("2024-05-06"));
    g->setData(QStringLiteral("Time"), QStringLiteral("10:20:30"));
    g->setData(QStringLiteral("Place"), QStringLiteral("here"));
    const char* const names[] = {"Self", "Mother\tand father", "Friend", "Rival", "Ideal self", "Teacher"};
    for (const char* n : names)
        gridformat::addElement(g, QString::fromUtf8(n), n[0] == 'F' ? QStringLiteral("an old friend") : QString());
    g->Elements->GetElement(1)->Weight = 0.5;
    g->Elements->GetElement(2)->mStatus = 3;
    gridformat::addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), {"2", "5", "?", "1", "*", "3"});
    gridformat::addRatings(g, QStringLiteral("low"), QStringLiteral("high"), {"-3", "0", "3", "~", "-1", "2"}, -3, 3);
    gridformat::addRatings(g, QStringLiteral("near"), QStringLiteral("far"), {"1", "9", "10", "^", "!", "7"}, 1, 10);

    auto cat = fw::Ref<tv::Categories>::make();
    cat->Constructor(g, 6, fw::Ref<fw::Array<QString>>::make(QList<QString>{"Colour", "red", "green", "blue"}));
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(cat)));
    const QStringList catValues{"red", "blue", "?", "green", "green", "red"};
    for (qsizetype i = 0; i < catValues.size(); ++i)
        cat->SetValStr(i, catValues[i]);

    auto ints = fw::Ref<tv::Integers>::make();
    ints->Constructor(g, 6, -1000, 100000, QStringLiteral("count"), QStringLiteral("how many"));
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(ints)));
    const QStringList intValues{"-1000", "0", "99999", "?", "17", "100000"};
    for (qsizetype i = 0; i < intValues.size(); ++i)
        ints->SetValStr(i, intValues[i]);

    for (std::int64_t places : {0, 1, 2, 3, 6}) {
        auto f = fw::Ref<tv::Floats>::make();
        f->Constructor(g, 6, places, -50.5, 1e6, QStringLiteral("measure %1").arg(places), QString());
        g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(f)));
        const QStringList values{"-50.5", "0.125", "417.2549", "?", "999999.9999995", "3.14159265"};
        for (qsizetype i = 0; i < values.size(); ++i)
            f->SetValStr(i, values[i]);
    }
    // Stored values no editing makes but a script or an older file may
    // leave: long fractions, huge and tiny numbers, negative zero.
    auto raw = fw::Ref<tv::Floats>::make();
    raw->Constructor(g, 6, 2, 0.0, 100.0, QStringLiteral("raw"), QStringLiteral("stored as found"));
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(raw)));
    const double rawValues[] = {0.1 + 0.2, 1e17, 2.5e-7, -0.0, 123456789012.345, -7.005};
    for (qsizetype i = 0; i < 6; ++i)
        raw->SetValue(i, fw::Variant(rawValues[i]));
    auto rawInts = fw::Ref<tv::Ratings>::make();
    rawInts->Constructor(g, 6, 1, 5, QStringLiteral("odd"), QStringLiteral("even"), QString(), QString());
    g->Constructs->Push(fw::Variant(fw::Ref<tv::Construct>(rawInts)));
    rawInts->SetValue(0, fw::Variant::fromInt64(-12));
    rawInts->SetValue(1, fw::Variant::fromInt64(std::int64_t(1) << 60));
    rawInts->SetValue(2, fw::Variant(2.5));
    rawInts->SetValue(3, fw::Variant(QStringLiteral("?")));
    rawInts->SetValue(4, fw::Variant::fromInt64(0));
    rawInts->SetValue(5, fw::Variant::fromInt64(4));
    g->ResetSorts(true, true);
    return g;
}

// The saved bytes with the program's version, which the head names, made
// a fixed mark.
QByteArray withoutVersion(QByteArray bytes) {
    return bytes.replace(("Tavrola V" + tv::VersionU::gShortVersion).toUtf8(), "Tavrola V#");
}

QByteArray goldenBytes() {
    QFile f(QStringLiteral(TAVRO_TEST_DATA "/grid-every-kind.tgrid"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// The file a save writes stays the same, byte for byte, whatever way the
// writer takes to it.
TEST(GridFormatSave, SavedBytesMatchTheKnownFile) {
    QTemporaryDir dir;
    auto g = everyKindGrid();
    const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("every.tgrid"));
    ASSERT_TRUE(g->Save(file));
    EXPECT_EQ(withoutVersion(file.readAll()), goldenBytes());
}

// The grid's text handed on in pieces, as its kept copy and its Save write
// it, is its whole text byte for byte: the known grid of every kind, a grid
// with classes read from a file, and one of more elements than the records
// made at a time. Save writes it after the byte-order mark, a record at a
// time, and notes the bytes it wrote.
TEST(GridFormatSave, TheTextInPiecesIsTheWholeTextAndSaveWritesIt) {
    const auto withClasses = [] {
        QFile f(QStringLiteral(TAVRO_TEST_DATA "/grid-with-classes.txt"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        std::int64_t code = -1;
        auto g = gridformat::readGrid(QString::fromUtf8(f.readAll()), code);
        EXPECT_EQ(code, 0);
        return g;
    };
    const auto large = [] {
        gridformat::initTexts();
        auto g = tv::Grid::New();
        QStringList values;
        for (int i = 0; i < 300; ++i) {
            gridformat::addElement(g, QString::fromUtf8("\xF0\x9F\x98\x80 %1").arg(i), QStringLiteral("a note"));
            values << QString::number(i % 5 + 1);
        }
        gridformat::addRatings(g, QStringLiteral("warm"), QStringLiteral("cold"), values);
        g->ResetSorts(true, true);
        return g;
    };
    const struct {
        const char* name;
        std::function<fw::Ref<tv::Grid>()> make;
    } rows[] = {
        {"every kind", everyKindGrid},
        {"with classes", withClasses},
        {"more elements than a block", large},
    };
    QTemporaryDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = row.make();
        const QString whole = g->Encode(QStringLiteral("TavroGrid"));
        QString pieces;
        int count = 0;
        g->EncodeInPieces(QStringLiteral("TavroGrid"), [&](QStringView piece) {
            pieces += piece;
            ++count;
        });
        EXPECT_EQ(pieces, whole);
        EXPECT_GT(count, 2);
        const auto file = fw::FolderItem::fromNativePath(dir.path()).child(QStringLiteral("grid.tgrid"));
        g->setitsFile(file);
        ASSERT_TRUE(g->Save(file));
        EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + whole.toUtf8());
        EXPECT_FALSE(tv::FileU::ChangedSince(g->mFileNote, file)) << "the save's note is of the bytes written";
    }
}

// Every stored value of the grid with its kind: a text, a whole number or
// a real number in all its bits.
QByteArray storedValues(const fw::Ref<tv::Grid>& g) {
    QByteArray out;
    for (std::int64_t k = 0; k < g->Constructs->Count(); ++k) {
        const auto c = g->Constructs->GetConstruct(k);
        out += c->GetTypeCodeStr().toUtf8();
        for (std::int64_t i = 0; i < g->Getne(); ++i) {
            const fw::Variant& v = c->Value(i);
            if (v.isString())
                out += " S:" + v.toString().toUtf8();
            else if (v.type() == fw::Variant::Type::Int64)
                out += " I:" + QByteArray::number(qlonglong(v.toInt64()));
            else
                out += " D:" + QByteArray::number(v.toDouble(), 'g', 17);
        }
        out += '\n';
    }
    return out;
}

// Reading the known file stores the values it always stored, of the same
// kinds.
TEST(GridFormatSave, KnownFileReadsBackTheSameGrid) {
    QTemporaryDir dir;
    QFile out(dir.filePath(QStringLiteral("every.tgrid")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(goldenBytes());
    out.close();
    auto back = tv::Grid::New();
    ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(fw::FolderItem::fromNativePath(out.fileName()))), 0);
    QFile values(QStringLiteral(TAVRO_TEST_DATA "/grid-every-kind-values.txt"));
    ASSERT_TRUE(values.open(QIODevice::ReadOnly));
    EXPECT_EQ(storedValues(back), values.readAll());
}

} // namespace
