// The grid's keyed values over its three tables: its own values, the default
// table and the reserved head keys (the last two shared by every grid).
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/AnalysisStrings.h"
#include "grid/GridU.h"
#include "util/GeneralU.h"
#include "util/TimeU.h"

namespace tv {

namespace {

// Two keyed values are the same when two numbers have one value, or when their
// texts are equal letter for letter: a change of letter case is a change.
bool sameValue(const fw::Variant& a, const fw::Variant& b) {
    // Mixed kinds fall through to the text test, so a number and a text that is not numeric match
    // only if the number prints as that text.
    if (a.isNumeric() && b.isNumeric())
        return a.toDouble() == b.toDouble();
    // An object is never turned into text here; Variant's own equality decides, also when only one
    // side is an object.
    if (a.isObject() || b.isObject())
        return a == b;
    return fw::sameExact(a.toString(), b.toString());
}

void removeOwn(fw::Dictionary& own, const QString& key) {
    if (own.hasKey(key))
        own.remove(key);
}

// A number 0 does not count as empty, since its text is "0", and neither does an object.
bool emptyText(const fw::Variant& v) { return !v.isObject() && v.toString().isEmpty(); }

} // namespace

namespace {

// The default values and the reserved head keys are the same for every grid
// and nothing writes them after they are made: one pair of tables serves all
// grids (a snapshot of a thousand grids builds none), read from any thread.
struct SharedTables {
    fw::Ref<fw::Dictionary> defaults = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> head = fw::Dictionary::create();
    SharedTables() {
        const QString none;
        auto defKey = [this](const QString& key, const fw::Variant& value) { defaults->setValue(key, value); };
        auto def = [&](const char* key, const fw::Variant& value) { defKey(QString::fromUtf8(key), value); };
        def("Name", none);
        def("Note", none);
        def("Context", none);
        def("Annotation", none);
        def("Meta", 0);
        def("Types", 0);
        def("Analysis", 0);
        for (const char* code : {"?", "*", "~", "!", "^"})
            def(code, QString::fromLatin1(code));
        def("??", "Open");
        def("**", "Any");
        def("~~", "Inapplicable");
        def("!!", "Unknown");
        def("^^", "None");

        // These go into the head table, not the defaults, so setData finds no default for them and
        // drops them when their text is empty.
        for (const char* key :
             {"UID", "Date", "Time", "Place", "Origin", "Header", "AddHead", "AddBody", "Control", "Status"})
            head->setValue(QString::fromLatin1(key), none);

        def("E", "element");
        def("Es", "elements");
        def("C", "construct");
        def("Cs", "constructs");
        def("MinR", 1);
        def("MaxR", 5);
        defKey(DisplayParams::key(), DisplayParams::defaultText());
        defKey(FocusParams::key(), FocusParams::defaultText());
        defKey(RidiRereParams::key(), RidiRereParams::defaultText());
        defKey(ScreeParams::key(), ScreeParams::defaultText());
        def("Compare", "123,11,50,75,100,1.0");
        defKey(HistogramParams::key(), HistogramParams::defaultText());
        def("Statistics", "3,0.25");
        defKey(MatchParams::key(), MatchParams::defaultText());
        def("Crossplot", "3,100,0,1,2,45,30,0,20");
        // Joined by tabs because the last field contains commas of its own.
        def("XList", QStringList{"3", "0", "0", "*", "0", "28, 28, 1*, 3*, 0"}.join(QLatin1Char('\t')));
        def("Style", "12,Sans-serif,FFFFE1,400000,C80000,000080,004000,C2C2C2,FFFFFF,DCDCDC,B4B4B4,C2C2C2,9FDCFF,"
                     "787878,FFCC00,0,0,C800C8,800080,808080,004000,660066,CC0000,600000,067676,9,Monospace,FF7E80");
        def("Script", "Elicit Grid");
        def("Nimbrel", "Nimbrel");
    }
};

const SharedTables& sharedTables() {
    // Built on the first call; C++ makes the initialization of a local static happen once even
    // when several threads arrive together.
    static const SharedTables tables;
    return tables;
}

} // namespace

// The three tables must be set before SetTimeDatePlaceUID, because setData reads both mDefData and
// mData.
void Grid::InitGrid() {
    mData = fw::Dictionary::create();
    mDefData = sharedTables().defaults;
    mGridData = sharedTables().head;

    SetTimeDatePlaceUID(QString());
    mFile = fw::FolderItem();
    mFileNote = {};
    mForm = 0;
    mLimitE = 1000000;
    mLimitC = 1000000;
    CreateMetaMaps();
}

void Grid::SetTimeDatePlaceUID(const QString& place) {
    setData(QStringLiteral("UID"), TimeU::UIDStr(true));
    // One reading of the clock serves both Date and Time, so the two cannot fall on either side of
    // midnight.
    const fw::Date now;
    setData(QStringLiteral("Date"), TimeU::IntDateYMD(now));
    setData(QStringLiteral("Time"), TimeU::IntTime(now));
    setData(QStringLiteral("Place"), place.isEmpty() ? GeneralU::GetIPAddress() : place);
}

// The grid's own value wins, then the default, then an empty text. The head table is not
// consulted.
fw::Variant Grid::Data(const QString& key) {
    if (mData->hasKey(key))
        return mData->value(key);
    return DataDefault(key);
}

fw::Variant Grid::DataDefault(const QString& key) { return mDefData->lookup(key, fw::Variant(QString())); }

// True only for a value of the grid's own: a key that merely has a default gives false, though
// Data returns something for it.
bool Grid::DataExists(const QString& key) { return mData->hasKey(key); }

QString Grid::GetContext() { return GridU::TextOf(Data(QStringLiteral("Context"))); }

// Keeps only what differs from the default. With MaxR defaulting to 5, setting 7 stores it and
// setting 5 again removes the entry. An empty text removes a key without a default, but is stored
// over a default that is not empty, so E can be blank.
void Grid::setData(const QString& key, const fw::Variant& value) {
    const bool hasDefault = mDefData->hasKey(key);
    const bool remove = hasDefault ? sameValue(value, mDefData->value(key)) : emptyText(value);
    if (remove) {
        removeOwn(*mData, key);
        return;
    }
    if (!sameValue(value, Data(key)))
        mData->setValue(key, value);
}

// Unlike setData, a plain empty text or "0" also removes the entry, even where the default
// differs: MinR set to 0 reads back as 1.
void Grid::setData1(const QString& key, const fw::Variant& value) {
    const bool isDefault = mDefData->hasKey(key) && sameValue(value, mDefData->value(key));
    const QString text = GridU::TextOf(value);
    if (isDefault || (!value.isObject() && (text.isEmpty() || text == QLatin1String("0"))))
        removeOwn(*mData, key);
    else
        mData->setValue(key, value);
}

// Here an empty text for a key without a default replaces a stored value instead of removing the
// key, so DataExists stays true.
void Grid::setData2(const QString& key, const fw::Variant& value) {
    if (mDefData->hasKey(key) && sameValue(value, mDefData->value(key)))
        removeOwn(*mData, key);
    else if (!sameValue(value, Data(key)))
        mData->setValue(key, value);
}

// Compares texts, so a number and its printed form count as unchanged. True can also mean that
// setData removed the entry because the new value is the default.
bool Grid::DataSetIfChanged(const QString& key, const fw::Variant& value) {
    if (fw::sameExact(GridU::TextOf(Data(key)), GridU::TextOf(value)))
        return false;
    setData(key, value);
    return true;
}

void Grid::SetParamNotesShow(bool elementNotes, bool constructNotes) {
    // Elements give 1 and constructs 2, so b runs from 0 to 3, and each multiplier below moves
    // that pair of bits to its place in the row's flags. Match and Statistics get a fixed bit
    // whatever the arguments are.
    const std::uint64_t b = (elementNotes ? 1u : 0u) + (constructNotes ? 2u : 0u);
    const struct {
        const char* key;
        std::uint64_t bits;
    } rows[] = {{"Display", b * 32},     {"Focus", b * 64},   {"Compare", b * 256}, {"RidiRere", b * 2048},
                {"Crossplot", b * 128}, {"Match", 32},        {"Statistics", 8}};
    for (const auto& row : rows) {
        const QString key = QString::fromLatin1(row.key);
        // Splitting an empty text still yields one empty field, so fields[0] exists.
        QStringList fields = GridU::TextOf(Data(key)).split(QLatin1Char(','));
        const double first = std::trunc(fw::val(fields[0]));
        // A negative number would turn into a huge unsigned one with its high bits set, so
        // anything not above zero starts from no flags.
        const std::uint64_t flags = first > 0 ? std::uint64_t(fw::toInt64(first)) : 0;
        // Bits are only added, and the other fields stay as they were. With both arguments true,
        // Compare's 123 becomes 123 | 768 = 891; Statistics goes from "3,0.25" to "11,0.25".
        fields[0] = QString::number(flags | row.bits);
        setData(key, fields.join(QLatin1Char(',')));
    }
}

} // namespace tv
