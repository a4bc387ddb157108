// An element: its record and dictionary forms and its labels.
#include "grid/Element.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Names and notes travel in TAB-separated records, so a TAB in them would
// split the record: it becomes a blank.
QString recordSafe(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QString fieldOf(const QString& record, const QString& delimiter, qsizetype n) {
    return fw::nthField(record, delimiter, int(n));
}

} // namespace

void Element::Constructor(const fw::Ref<Grid>& grid, const QString& name, const QString& note, double weight) {
    grid_ = grid;
    this->name = recordSafe(name.trimmed());
    this->note = recordSafe(note.trimmed());
    Weight = weight;
}

void Element::Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& dictionary,
                          const QString& suffix) {
    Constructor(grid, QString(), QString(), 1);
    SetDictionary(dictionary, suffix);
}

namespace {

void readRecord(Element& e, const fw::Ref<Grid>& grid, std::int64_t index, const QString& record,
                const QString& delimiter, qsizetype first, double weight) {
    auto constructs = grid->Constructs;
    const std::int64_t n = constructs->Count();
    for (std::int64_t k = 0; k < n; ++k)
        constructs->GetConstruct(k)->DecodeValStr(index, fieldOf(record, delimiter, k + first));
    e.Constructor(grid, fieldOf(record, delimiter, n + first), fieldOf(record, delimiter, n + first + 1), weight);
}

} // namespace

void Element::Constructor(const fw::Ref<Grid>& grid, std::int64_t index, const QString& record,
                          const QString& delimiter) {
    double weight = 1;
    qsizetype first = 2;
    if (grid->mForm >= 9) {
        weight = fw::val(fieldOf(record, delimiter, 1));
        mStatus = fw::toInt64(std::round(fw::val(fieldOf(record, delimiter, 2))));
        first = 3;
    }
    readRecord(*this, grid, index, record, delimiter, first, weight);
}

void Element::Constructor(const fw::Ref<Grid>& grid, const fw::Ref<fw::Dictionary>& lines, std::int64_t index,
                          const QString& delimiter) {
    const QString record = lines->lookup(QStringLiteral("E") + QString::number(index), QString()).toString();
    readRecord(*this, grid, index, record, delimiter, grid->mForm >= 8 ? 3 : 2, 1);
}

QString Element::Encode(std::int64_t index) {
    const QString tab = QStringLiteral("\t");
    QString r = fw::str(Weight) + tab + QString::number(mStatus) + tab;
    auto grid = itsGrid();
    auto constructs = grid->Constructs;
    for (std::int64_t k = 0; k < constructs->Count(); ++k) {
        auto c = constructs->GetConstruct(k);
        const fw::Variant& v = (*c)[index];
        r += (v.isNumeric() ? fw::format(v.toDouble(), c->mDPForm) : v.toString()) + tab;
    }
    return r + recordSafe(name) + tab + recordSafe(note);
}

bool Element::SameElement(const fw::Ref<Element>& other) { return fw::sameText(name, other->name); }

void Element::GetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    dictionary->setValue(QStringLiteral("Name") + suffix, name);
    dictionary->setValue(QStringLiteral("Note") + suffix, note);
    dictionary->setValue(QStringLiteral("Weight") + suffix, fw::str(Weight));
    dictionary->setValue(QStringLiteral("Select") + suffix, Selected());
}

void Element::SetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    const QString nameKey = QStringLiteral("Name") + suffix;
    const QString noteKey = QStringLiteral("Note") + suffix;
    const QString weightKey = QStringLiteral("Weight") + suffix;
    const QString selectKey = QStringLiteral("Select") + suffix;
    if (dictionary->hasKey(nameKey))
        name = StringU::CleanGridStr(dictionary->value(nameKey).toString());
    if (dictionary->hasKey(noteKey))
        note = StringU::CleanGridStr(dictionary->value(noteKey).toString());
    if (dictionary->hasKey(weightKey)) {
        const fw::Variant& w = dictionary->value(weightKey);
        Weight = w.isString() ? fw::val(w.toString()) : w.toDouble();
    }
    if (dictionary->hasKey(selectKey))
        setSelected(dictionary->value(selectKey).toBool());
}

QString Element::Note1stLine() {
    const qsizetype cr = note.indexOf(QLatin1Char('\r'));
    return cr < 0 ? note : note.left(cr);
}

QString Element::GetNameNote(bool withNote) {
    if (withNote && !note.isEmpty())
        return name + QStringLiteral(" (") + Note1stLine() + QLatin1Char(')');
    return name;
}

QString Element::GetIdentifier(std::int64_t index, bool numberFirst, bool number, bool withNote, bool weight) {
    QStringList parts;
    if (number)
        parts << QString::number(index + 1);
    parts << name;
    const QString first = Note1stLine();
    if (withNote && !first.isEmpty())
        parts << QLatin1Char('(') + first + QLatin1Char(')');
    if (weight)
        parts << QLatin1Char('[') + fw::str(Weight) + QLatin1Char(']');
    if (!numberFirst)
        std::reverse(parts.begin(), parts.end());
    return parts.join(QLatin1Char(' '));
}

} // namespace tv
