// The grid's element list: finding, naming, selecting and listing elements.
#include "grid/ElementVector.h"

#include "framework/core/KnownCast.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/SelectionText.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

fw::Ref<Element> ElementVector::ReadElement(std::int64_t i) {
    handed.note(*this, i, true);
    // Indexing through the const view keeps a shared list from being detached, as in GetElement.
    return fw::knownCast<Element>(std::as_const(*data)[i].toObject());
}

fw::Ref<Element> ElementVector::GetElement(std::int64_t i) {
    // Read without detaching the list from a copy an undo step shares.
    handed.note(*this, i);
    return fw::knownCast<Element>(std::as_const(*data)[i].toObject());
}

std::int64_t ElementVector::FindElement(const QString& name) {
    for (std::int64_t i = 0; i < Count(); ++i)
        if (fw::sameText(GetElement(i)->name, name))
            return i;
    return -1;
}

QString ElementVector::GetUniqueName(const QString& name, std::int64_t ownIndex) {
    QString candidate = name;
    // The number goes on the name as given, not on the last candidate: with "A" and "A-2" taken,
    // the tries are "A", "A-2" and "A-3". Since every candidate differs and the list is finite,
    // the search ends.
    for (std::int64_t counter = 2;; ++counter) {
        const std::int64_t found = FindElement(candidate);
        if (found == -1 || found == ownIndex)
            return candidate;
        candidate = name + QLatin1Char('-') + QString::number(counter);
    }
}

// No index is -2, and FindElement returns -1 for no match, so here no element is exempt and every
// match counts as taken.
QString ElementVector::GetUniqueName(const QString& name) { return GetUniqueName(name, -2); }

void ElementVector::SetNote(const QString& text) {
    // The text is cleaned once, before the loop, and every element gets the same result.
    const QString clean = StringU::CleanGridStr(text);
    for (std::int64_t i = 0; i < Count(); ++i)
        GetElement(i)->note = clean;
}

void ElementVector::SetSelect(bool on) {
    for (std::int64_t i = 0; i < Count(); ++i)
        GetElement(i)->setSelected(on);
}

std::int64_t ElementVector::GetNSelected(bool on) { return GetSelected(on, false).count(); }

fw::Array<std::int64_t> ElementVector::GetSelected(bool on, bool all) {
    return SelectionText::Indexes(Count(), on, all, [this](std::int64_t i) { return GetElement(i)->Selected(); });
}

QString ElementVector::GetSelectStr(bool on, const QString& separator) {
    return SelectionText::Join(GetSelected(on, false), separator);
}

void ElementVector::SetSelectStr(const QString& text, const QString& separator) {
    if (fw::sameText(text, QStringLiteral("all"))) {
        SetSelect(true);
        return;
    }
    // The old selection is cleared first, so elements that the text does not list end up
    // unselected.
    SetSelect(false);
    for (std::int64_t i : SelectionText::Parse(text, separator))
        GetElement(i)->setSelected(true);
}

fw::Array<QString> ElementVector::GetNames() {
    fw::Array<QString> names;
    for (std::int64_t i = 0; i < Count(); ++i)
        names.append(GetElement(i)->name);
    return names;
}

fw::Ref<fw::Dictionary> ElementVector::MakeEMap() {
    auto map = fw::Dictionary::create();
    // Going upwards lets a later element replace an earlier one: with "A" at 0 and "a" at 3 the
    // map gives 3, while FindElement gives 0.
    for (std::int64_t i = 0; i < Count(); ++i)
        map->setValue(GetElement(i)->name, fw::Variant::fromInt64(i));
    return map;
}

namespace {

// How a name is held: its length in characters and its UTF-8 bytes in hex,
// enough to tell look-alike characters apart.
QString describeEncoding(const QString& text) {
    // A precomposed é shows as 1 character, C3 A9; e with a combining accent looks alike but shows
    // as 2 characters, 65 CC 81.
    return QStringLiteral("  [%1 characters, UTF-8 %2]")
        .arg(text.size())
        .arg(QString::fromLatin1(text.toUtf8().toHex(' ').toUpper()));
}

} // namespace

void ElementVector::DumpEncodings(OStream* stream) {
    // The cast gives both branches one type, so the choice binds by reference and no stream is
    // copied.
    OStream& out = stream ? *stream : static_cast<OStream&>(GeneralU::Log());
    for (std::int64_t i = 0; i < Count(); ++i) {
        const QString name = GetElement(i)->name;
        out.Writeln(QStringLiteral("E") + QString::number(i + 1) + QStringLiteral(": ") + name + describeEncoding(name));
    }
    out.Flush();
}

} // namespace tv
