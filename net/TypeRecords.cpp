// The link-type and mark-type records of the net text.
#include <initializer_list>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "net/LinkStyle.h"
#include "net/MarkStyle.h"
#include "util/GeneralUColours.h"
#include "util/RecordColour.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

QString LinkStyle::Encode1() const { return QString(); }

namespace {

// GeneralU::encol(c) appended: the colour's text without its "&c".
void appendColour(QString& out, fw::Color c) {
    // The position is taken before appending, so that exactly the two leading characters of this
    // colour go and the fields already in out stay.
    const qsizetype at = out.size();
    c.appendText(out);
    out.remove(at, 2);
}

// The net is written again at every undo step and check: a record is one
// text, not one for each field and delimiter.
QString record(qsizetype fields, const QString& name) {
    QString out;
    // The reserved size is only an estimate to spare reallocations; a longer field still fits,
    // because appending lets the string grow.
    out.reserve(fields * (fw::kMaxDecimal + 1) + name.size() + GeneralU::gEOL.size());
    return out;
}

void finish(QString& out, const QString& name) {
    // The name closes the record, followed by the line end and no delimiter.
    out += StringU::EOLTABSubstitute(name);
    out += GeneralU::gEOL;
}

} // namespace

QString LinkStyle::Encode() const {
    const QString& d = GeneralU::gDEL;
    QString out = record(10, name);
    // The order here is a contract with FromRecord, which reads by position: six numbers as fields
    // 1 to 6, four colours as 7 to 10, the name as 11. Reordering either list means changing both
    // methods.
    for (const std::int64_t v : {headtyp, headdec, tailtyp, taildec, linetyp, linedec}) {
        fw::appendDecimal(out, v);
        out += d;
    }
    for (const fw::Color c : {headc, tailc, linec, centerc}) {
        appendColour(out, c);
        out += d;
    }
    finish(out, name);
    return out;
}

fw::Ref<LinkStyle> LinkStyle::FromRecord(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    const auto number = [&f](qsizetype i) { return fw::toInt64(fw::val(f.view(i))); };
    const auto colour = [&f](qsizetype i) { return GeneralU::ColField(f.text(i)); };
    // A record of four fields is a shorter form: one number, two colours and the name. It must be
    // told apart by its count first, since its second field is a colour where the long form has a
    // number. Any other count is read as the long form.
    if (f.count() == 4)
        return Make(f.text(4), number(1), colour(2), colour(3));
    return Make(f.text(11), number(1), number(2), number(3), number(4), number(5), number(6), colour(7), colour(8),
                colour(9), colour(10));
}

QString MarkStyle::Encode() const {
    const QString& d = GeneralU::gDEL;
    QString out = record(2, name);
    for (const fw::Color c : {colc, fillc}) {
        appendColour(out, c);
        out += d;
    }
    finish(out, name);
    return out;
}

fw::Ref<MarkStyle> MarkStyle::FromRecord(const QString& delimiter, const QString& line) {
    const fw::Fields f(line, delimiter);
    // Mirrors Encode: colc is field 1, fillc field 2 and the name field 3.
    return Make(f.text(3), GeneralU::ColField(f.text(1)), GeneralU::ColField(f.text(2)));
}

} // namespace tv
