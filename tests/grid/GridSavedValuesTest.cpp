// What a grid keeps is what its file gives back: every way a number comes
// in (a script's keyed change, a value set, a scale, a file, a posted form)
// takes finite numbers only and refuses the rest in words; the save refuses
// what is still not finite, and a keyed value's key that would end its
// record, naming it; every other key reopens as it was set.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <QTemporaryDir>

#include "GridKeysKit.h"
#include "framework/core/Dictionary.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Floats.h"
#include "grid/GridException.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/StringU.h"

namespace {

using tvtest::KeyedGrid;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The small grid with a fourth construct of real numbers from 0 to 100.
fw::Ref<tv::Grid> gridWithReals() {
    auto g = tvtest::smallGrid();
    auto f = fw::Ref<tv::Floats>::make();
    f->Constructor(g, g->Elements->Count(), 2, 0.0, 100.0, QStringLiteral("Length"), QString());
    for (std::int64_t i = 0; i < f->Count(); ++i)
        f->SetValue(i, fw::Variant(double(10 * i)));
    g->Constructs->Push(f);
    g->ResetSorts(true, true);
    return g;
}

// Element 1's record with its value of the real construct (10.00) written as `text`.
QString withValue(const QString& record, const char* text) {
    QStringList fields = record.split(QLatin1Char('\t'));
    for (QString& f : fields)
        if (f == QLatin1String("10.00"))
            f = QLatin1String(text);
    return fields.join(QLatin1Char('\t'));
}

fw::Ref<tv::Grid> reopened(const fw::FolderItem& file, QString* reason = nullptr) {
    auto back = tv::Grid::New();
    const std::int64_t code = back->Decode(fw::Ref<tv::cText>::make(file));
    if (reason)
        *reason = back->mDecodeReason;
    return code == 0 ? back : fw::Ref<tv::Grid>();
}

// Each way in refuses a number that is not finite, with words that say so,
// and changes nothing: the grid saves and reopens exactly as it was.
TEST(GridSavedValues, EveryWayInRefusesANumberThatIsNotFinite) {
    using Change = std::function<void(KeyedGrid&)>;
    const struct {
        const char* name;
        Change change;
        const char* said;
    } rows[] = {
        {"a script's raw value", [](KeyedGrid& k) { k.set({"RawV", "3", "1", "1e999"}); }, "\"1e999\" is not a finite number"},
        {"a script's value", [](KeyedGrid& k) { k.set({"V", "3", "1", "-1e999"}); }, "\"-1e999\" is not a finite number"},
        {"a script's keyed value",
         [](KeyedGrid& k) { k.g->gSet({fw::Variant(QStringLiteral("Score")), fw::Variant(kNaN)}, k.h, k.v); },
         "The keyed value \"Score\" must be a finite number"},
        {"a value set as NaN", [](KeyedGrid& k) { k.g->Constructs->GetConstruct(3)->SetValue(0, fw::Variant(kNaN)); },
         "A value of construct"},
        {"a value set as infinity",
         [](KeyedGrid& k) { k.g->Constructs->GetConstruct(3)->SetValue(1, fw::Variant(-kInf)); }, "must be a finite number"},
        {"a scale's end", [](KeyedGrid& k) { k.g->Constructs->GetConstruct(3)->SetRange(QStringLiteral("0"), QStringLiteral("1e999")); },
         "The ends of a scale must be finite numbers"},
        {"a scale too wide", [](KeyedGrid& k) { k.g->Constructs->GetConstruct(3)->SetRange(QStringLiteral("-1e308"), QStringLiteral("1e308")); },
         "is too wide"},
        {"the end of a scale too wide to store",
         [](KeyedGrid& k) {
             auto c = k.g->Constructs->GetConstruct(3);
             c->Ranges[0]->Min = -1e308;
             c->Ranges[0]->Max = 1e308;
             try {
                 c->SetValToEnd(2, !c->rev);
             } catch (...) {
                 c->Ranges[0]->Min = 0;
                 c->Ranges[0]->Max = 100;
                 throw;
             }
         },
         "is too wide"},
        {"a posted form's value",
         [](KeyedGrid& k) {
             // The keyed records a form posts, as the form reader gives them.
             tv::cText source(k.g->Encode(QString()));
             source.IncPtr(1);
             const auto records = tv::StringU::TextDict(source, QStringLiteral("\t"));
             records->setValue(QStringLiteral("E1"), withValue(records->value(QStringLiteral("E1")).toString(), "1e999"));
             tv::Grid::New()->Decode(records, QStringLiteral("\t"));
         },
         "\"1e999\" is not a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KeyedGrid k(gridWithReals());
        const QString before = k.g->Encode(QString());
        EXPECT_TRUE(tvtest::failure([&] { row.change(k); }).contains(QLatin1String(row.said)))
            << tvtest::failure([&] { row.change(k); }).toStdString();
        EXPECT_EQ(k.g->Encode(QString()), before);
        QTemporaryDir dir;
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("kept grid.tgrid")));
        ASSERT_TRUE(k.g->Save(file)) << k.g->mSaveRefused.toStdString();
        const auto back = reopened(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Encode(QString()), before);
    }
}

// Each way a keyed value's key comes in refuses one that would end its
// record in the grid's text (a line end or a TAB), with words that name it
// as a message shows it, and changes nothing; a reader given one reads no
// grid and says why.
TEST(GridSavedValues, EveryWayInRefusesAKeyThatWouldEndItsRecord) {
    using Words = std::function<QString(KeyedGrid&)>;
    // The grid's records as a form posts them, or its text with its fields
    // parted by commas, with one more line.
    const auto records = [](KeyedGrid& k) {
        tv::cText source(k.g->Encode(QString()));
        source.IncPtr(1);
        return tv::StringU::TextDict(source, QStringLiteral("\t"));
    };
    const auto notRead = [](const QString& text) {
        auto read = tv::Grid::New();
        return read->Decode(fw::Ref<tv::cText>::make(text)) == 0 ? QString() : read->mDecodeReason;
    };
    const struct {
        const char* name;
        Words words;
        const char* shown;
    } rows[] = {
        {"a script's keyed value", [](KeyedGrid& k) { return tvtest::failure([&] { k.set({"K\n_Name", "the value"}); }); },
         "K\\n_Name"},
        {"a script's item", [](KeyedGrid& k) { return tvtest::failure([&] { k.set({"I", " K\tX ", "the value"}); }); },
         "K\\tX"},
        {"a script's dictionary of the grid",
         [](KeyedGrid& k) {
             k.get({"Grid", "d"});
             k.h->value(QStringLiteral("d")).toRef<fw::Dictionary>()->setValue(QStringLiteral("_K\r\nX"),
                                                                               QStringLiteral("the value"));
             return tvtest::failure([&] { k.load({"Data", "d"}); });
         },
         "K\\r\\nX"},
        {"a posted form",
         [&](KeyedGrid& k) {
             const auto form = records(k);
             form->setValue(QStringLiteral("_K\n_Name"), QStringLiteral("the value"));
             auto read = tv::Grid::New();
             return read->Decode(form, QStringLiteral("\t")) ? QString() : read->mDecodeReason;
         },
         "K\\n_Name"},
        {"a web page",
         [&](KeyedGrid& k) {
             return notRead(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\"></head><body>\r\n") +
                            k.g->Encode(QStringLiteral("Nimbrel")) +
                            QStringLiteral("<input type=\"hidden\" name=\"_K&#10;_Name\" value=\"the value\">\r\n</body></html>"));
         },
         "K\\n_Name"},
        {"a text parted by commas",
         [&](KeyedGrid& k) {
             QString text = k.g->Encode(QString());
             text.replace(QLatin1Char('\t'), QLatin1Char(','));
             return notRead(text + QStringLiteral("_K\tX,the value\r\n"));
         },
         "K\\tX"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        KeyedGrid k(gridWithReals());
        k.g->setData(QStringLiteral("Name"), QStringLiteral("Family"));
        const QString before = k.g->Encode(QString());
        const QString words = row.words(k);
        EXPECT_TRUE(words.contains(QStringLiteral("The key of the keyed value \"%1\" holds a line end or a TAB")
                                       .arg(QLatin1String(row.shown))))
            << words.toStdString();
        EXPECT_EQ(k.g->Encode(QString()), before);
    }
}

// A file whose value is a number beyond a double is refused in words, not
// read as infinity; "INF" written by an older save still reads as before.
TEST(GridSavedValues, AFileWithANumberBeyondADoubleIsRefusedInWords) {
    auto g = gridWithReals();
    const QString text = g->Encode(QString());
    const qsizetype at = text.indexOf(QStringLiteral("\nE1\t")) + 1;
    ASSERT_GT(at, 0);
    const QString record = text.mid(at, text.indexOf(QLatin1Char('\n'), at) - at);
    ASSERT_NE(withValue(record, "x"), record);
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* value;
        bool read;
    } rows[] = {{"beyond a double", "1e999", false}, {"minus beyond a double", "-1e400", false}, {"an old INF", "INF", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString spoiled = text;
        spoiled.replace(at, record.size(), withValue(record, row.value));
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("spoiled.tgrid")));
        ASSERT_TRUE(tv::FileU::SaveData(spoiled, QStringLiteral("Tavro Grid"), file, true));
        QString reason;
        const auto back = reopened(file, &reason);
        EXPECT_EQ(bool(back), row.read);
        if (!row.read) {
            EXPECT_TRUE(reason.contains(QStringLiteral("\"%1\" is not a finite number").arg(QLatin1String(row.value))))
                << reason.toStdString();
        }
    }
}

// What still is not finite when the grid is saved (put there past every
// way in) stops the save, named, and the old file stays as it was.
TEST(GridSavedValues, TheSaveRefusesWhatIsNotFiniteNamingIt) {
    const struct {
        const char* name;
        std::function<void(tv::Grid&)> spoil;
        const char* named;
    } rows[] = {
        {"a keyed value", [](tv::Grid& g) { g.setData(QStringLiteral("Score"), fw::Variant(kInf)); },
         "the keyed value \"Score\" is not a finite number"},
        {"a construct's value",
         [](tv::Grid& g) {
             // Written over in place: no operation stores such a value.
             const_cast<fw::Variant*>(g.Constructs->GetConstruct(3)->GeneralValues())[1] = fw::Variant(kInf);
         },
         "the value of element 2 on construct 4 (\"Length\") is not a finite number"},
        {"a scale's end", [](tv::Grid& g) { g.Constructs->GetConstruct(3)->Ranges[0]->Max = kNaN; },
         "a range of construct 4 (\"Length\") has an end that is not a finite number"},
        {"an element's weight", [](tv::Grid& g) { g.Elements->GetElement(1)->Weight = kInf; },
         "the weight of element 2 (\"Ben\") is not a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto g = gridWithReals();
        QTemporaryDir dir;
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("kept.tgrid")));
        ASSERT_TRUE(g->Save(file));
        const QByteArray saved = file.readAll();
        row.spoil(*g);
        EXPECT_FALSE(g->Save(file));
        EXPECT_TRUE(g->mSaveRefused.contains(QLatin1String(row.named))) << g->mSaveRefused.toStdString();
        EXPECT_EQ(file.readAll(), saved);
    }
}

// Keyed values under hostile keys, saved: a key that would end its record
// (a line end or a TAB), put there past every way in, stops the save with
// the key named; every other key and its value reopen as they were set.
TEST(GridSavedValues, HostileKeysReopenAsSetOrStopTheSave) {
    for (const tvtest::HostileKey& row : tvtest::kHostileKeys) {
        SCOPED_TRACE(row.name);
        KeyedGrid k(gridWithReals());
        k.g->setData(QStringLiteral("Name"), QStringLiteral("Family"));
        k.g->setData(row.key, QStringLiteral("the value"));
        QTemporaryDir dir;
        const fw::FolderItem file = fw::FolderItem::fromNativePath(dir.filePath(QStringLiteral("keys.tgrid")));
        EXPECT_EQ(k.g->Save(file), !row.shown);
        if (row.shown) {
            EXPECT_TRUE(k.g->mSaveRefused.contains(
                QStringLiteral("the key of the keyed value \"%1\" holds a line end or a TAB").arg(QLatin1String(row.shown))))
                << k.g->mSaveRefused.toStdString();
            EXPECT_FALSE(file.exists());
            continue;
        }
        const auto back = reopened(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Data(row.key).toString(), QStringLiteral("the value"));
        EXPECT_EQ(back->Data(QStringLiteral("Name")).toString(), QStringLiteral("Family"));
        EXPECT_EQ(back->Encode(QString()), k.g->Encode(QString()));
    }
}

} // namespace
