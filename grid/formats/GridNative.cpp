// The native grid text: its writer, its keyed reader, and the least reading
// dispatch and completion. Only the native kind is read here; the other grid
// formats, classes in the text and the web form come with the formats.
#include "grid/Grid.h"

#include <cmath>

#include "analysis/cClasses.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/Floats.h"
#include "grid/Integers.h"
#include "grid/Ratings.h"
#include "text/LogStream.h"
#include "text/cText.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

const QString kVersionText = QStringLiteral("Tavrola V1.0");

QString lineEnd() { return GeneralU::gEOL.isEmpty() ? QStringLiteral("\n") : GeneralU::gEOL; }

// One record: key, TAB, the value with its line ends made U+FFFD, line end.
QString field(const QString& key, const QString& value) {
    return key + QLatin1Char('\t') + StringU::EOLSubstitute(value) + lineEnd();
}

fw::Ref<Construct> constructOfKind(const QString& record) {
    const QString letter = record.left(1);
    if (fw::sameText(letter, QStringLiteral("R")))
        return fw::Ref<Ratings>::make();
    if (fw::sameText(letter, QStringLiteral("C")))
        return fw::Ref<Categories>::make();
    if (fw::sameText(letter, QStringLiteral("I")))
        return fw::Ref<Integers>::make();
    if (fw::sameText(letter, QStringLiteral("F")))
        return fw::Ref<Floats>::make();
    return {};
}

} // namespace

QString Grid::Encode(const QString& tag) {
    const QString tab = QStringLiteral("\t");
    const std::int64_t nc = Constructs->Count();
    const std::int64_t ne = Elements->Count();
    const std::int64_t nd = Classes->Count();
    QString head = QStringLiteral("9#") + tab + QString::number(nc);
    if (nd > 0)
        head += QLatin1Char(' ') + QString::number(nd);
    head += tab + QString::number(ne);
    for (const char* key : {"Name", "Note", "Status", "Date", "Time", "Place"})
        head += tab + Data(QString::fromLatin1(key)).toString();
    head += tab + kVersionText + tab + (tag.isEmpty() ? QStringLiteral("TavroGrid") : tag);

    QString text = tab + field(QStringLiteral("Grid"), head);
    for (std::int64_t k = 0; k < nc; ++k) {
        auto c = Constructs->GetConstruct(k);
        text += field(QStringLiteral("C") + QString::number(k), c->Encode());
        c->idx = k;
    }
    for (std::int64_t i = 0; i < ne; ++i)
        text += field(QStringLiteral("E") + QString::number(i), Elements->GetElement(i)->Encode(i));
    for (qsizetype k = 0; k < mData->count(); ++k)
        text += field(QLatin1Char('_') + mData->key(k).toString(), mData->valueAt(k).toString());
    return text;
}

bool Grid::Decode(const fw::Ref<fw::Dictionary>& records, const QString& delimiter) {
    auto get = [&records](const QString& key) { return records->lookup(key, QString()).toString(); };
    const QString head = get(QStringLiteral("Grid"));
    if (head.isEmpty())
        return false;
    mForm = fw::toInt64(std::trunc(fw::val(fw::nthField(head, delimiter, 1))));
    const QString counts = fw::nthField(head, delimiter, 2);
    const std::int64_t nc = fw::toInt64(std::trunc(fw::val(fw::nthField(counts, QStringLiteral(" "), 1))));
    const std::int64_t ne = fw::toInt64(std::trunc(fw::val(fw::nthField(head, delimiter, 3))));
    for (std::int64_t k = 0; k < nc; ++k) {
        const QString record = get(QStringLiteral("C") + QString::number(k));
        auto c = constructOfKind(record);
        if (record.isEmpty() || !c)
            return false;
        c->Constructor(self(), ne, record, delimiter);
        Constructs->Push(c);
    }
    for (std::int64_t i = 0; i < ne; ++i) {
        const QString record = get(QStringLiteral("E") + QString::number(i));
        if (record.isEmpty())
            return false;
        auto e = fw::Ref<Element>::make();
        e->Constructor(self(), i, record, delimiter);
        Elements->Push(e);
    }
    ExtendsU::CopyPrefixed(mData, records, QStringLiteral("_"));
    return true;
}

std::int64_t Grid::Decode(const fw::Ref<cText>& text) {
    bool read = false;
    if (text->GetType() == cText::kGrid) {
        const QString delimiter = text->Delimiter();
        text->IncPtr(1);
        read = Decode(StringU::TextDict(*text, QStringLiteral("\t")), delimiter);
    }
    if (VersionU::Trace(2))
        GeneralU::Log().Flushln(QStringLiteral("   Grid decode ") + Data(QStringLiteral("UID")).toString(), false);
    return read ? DecodeCheck() : 1;
}

std::int64_t Grid::DecodeCheck() {
    const struct {
        const char* key;
        const char* word;
    } words[] = {{"E", "element"}, {"Es", "elements"}, {"C", "construct"}, {"Cs", "constructs"}};
    for (const auto& w : words)
        if (Data(QString::fromLatin1(w.key)).toString().isEmpty())
            setData(QString::fromLatin1(w.key), QString::fromLatin1(w.word));
    ResetSorts(true, true);
    if (Elements->Count() > mLimitE)
        return 2;
    if (Constructs->Count() > mLimitC)
        return 3;
    if (Data(QStringLiteral("UID")).toString().size() < 8)
        SetTimeDatePlaceUID(QString());
    return 0;
}

} // namespace tv
