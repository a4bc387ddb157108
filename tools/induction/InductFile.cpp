// The induction data set, its case file reader and writer, and its dump.
#include <bit>
#include <cmath>
#include <vector>

#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "tools/induction/cIAttribute.h"
#include "tools/induction/cIValue.h"
#include "tools/induction/cInduct.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

// --- cIValue -------------------------------------------------------------------------

cIValue::cIValue(const QString& name_, std::int64_t n)
    : name(name_), mTrue(fw::Ref<BitVector>::make(n, false)), mFalse(fw::Ref<BitVector>::make(n, true)) {}

// The two bits together give the state of case j: true and false means the value holds, false and
// true that it does not, and both true that it is unknown. A new value has mTrue clear and mFalse
// full, so each case starts as not holding.
void cIValue::Set(std::int64_t j, bool mayHold, bool mayNotHold) {
    mTrue->setBit(j, mayHold);
    mFalse->setBit(j, mayNotHold);
}

// Takes the cases that may hold, less those that may also not hold. An unknown case has both bits
// set and so is in neither GetPos nor GetNeg.
fw::Ref<BitVector> cIValue::GetPos() const { return mTrue->ANDNOT(mFalse); }

fw::Ref<BitVector> cIValue::GetNeg() const { return mFalse->ANDNOT(mTrue); }

void cIValue::Dump(OStream& out) const {
    out.Writeln(name);
    out.Writeln(mTrue->Str());
    out.Writeln(mFalse->Str());
}

// --- cIAttribute -------------------------------------------------------------------

cIAttribute::cIAttribute(const QStringList& names, std::int64_t n) {
    // value(0) gives an empty string for an empty list where indexing would go out of range; the
    // loop then adds no values.
    name = names.value(0);
    for (qsizetype k = 1; k < names.size(); ++k)
        values.push_back(std::make_unique<cIValue>(names[k], n));
}

cIAttribute::cIAttribute(const QString& line, const QString& delimiter, std::int64_t n) {
    const fw::Fields fields(line, delimiter);
    // Fields count from 1: the first is the attribute's name and the values start at 2, so "Size,
    // small, large" split at its commas makes two values.
    name = fields.text(1);
    for (qsizetype k = 2; k <= fields.count(); ++k)
        values.push_back(std::make_unique<cIValue>(fields.text(k), n));
}

cIAttribute::cIAttribute(cText& source, std::int64_t n) : cIAttribute(source.NextLine(), source.del, n) {}

cIAttribute::~cIAttribute() = default;

// Writes the name and then the values in their stored order, the layout that the constructors
// read. The order matters, since case rows refer to a value by its position.
QString cIAttribute::EncodeNames() const {
    QString line = name;
    for (const auto& v : values)
        line += GeneralU::gDEL + v->name;
    return line;
}

// Marks one value as holding for case j. The other values are not touched: they count as not
// holding because that is how they were made, so this relies on the case not having been set
// before. On a bad field nothing is changed and the reason goes to why, which may be null.
bool cIAttribute::Set(QStringView field, std::int64_t j, QString* why) {
    if (field == u"?") {
        SetAll(j, true, true);
        return true;
    }
    // A fraction is cut off, so "2.7" names value 2.
    const std::int64_t number = fw::toInt64(std::trunc(fw::val(field)));
    if (field.isEmpty() || number < 1 || number > std::int64_t(values.size())) {
        if (why)
            *why = QStringLiteral("Case ") + QString::number(j) + QStringLiteral(", attribute \"") + name
                   + QStringLiteral("\": \"") + field.toString() + QStringLiteral("\" is not a value number from 1 to ")
                   + QString::number(values.size());
        return false;
    }
    // Value numbers in the file start at 1, the vector at 0: "2" reaches values[1].
    values[std::size_t(number - 1)]->Set(j, true, false);
    return true;
}

void cIAttribute::SetAll(std::int64_t j, bool mayHold, bool mayNotHold) {
    for (const auto& v : values)
        v->Set(j, mayHold, mayNotHold);
}

// Does for a whole set of cases what SetAll(j, true, true) does for one: both bits are turned on,
// which makes the case unknown. Bits of the other cases stay as they were.
void cIAttribute::SetMissing(const fw::Ref<BitVector>& cases) {
    for (const auto& v : values) {
        v->mTrue->ORin(cases);
        v->mFalse->ORin(cases);
    }
}

void cIAttribute::Dump(OStream& out) const {
    out.Writeln(QStringLiteral("**") + name + QStringLiteral("**"));
    for (const auto& v : values)
        v->Dump(out);
}

// --- cInduct -------------------------------------------------------------------------

cInduct::cInduct() = default;
cInduct::~cInduct() = default;

bool cInduct::Decode(const fw::Ref<cText>& source) {
    // Both messages are cleared first, so nothing from an earlier file is left. A successful read
    // then fills found and a refused one fills error.
    error.clear();
    found.clear();
    switch (source->GetType()) {
    case cText::kInduction:
        if (!DecodeInduct(*source))
            return false;
        found = QStringLiteral("an induction file of %1 and %2")
                    .arg(StringU::CountStr(Getna(), QStringLiteral("attribute"), QStringLiteral("attributes")),
                         StringU::CountStr(ne, QStringLiteral("case"), QStringLiteral("cases")));
        return true;
    case cText::kOldGrid:
    case cText::kWebGrid:
    case cText::kGrid:
    case cText::kTagged:
        // A grid is only tried out: Att and ne keep what they held before the call.
        return DecodeGrid(source);
    default:
        error = source->GetData().isEmpty() ? QStringLiteral("No file was read")
                                            : QStringLiteral("Neither an induction file nor a grid file");
        return false;
    }
}

namespace {

// What follows the head line, counted before anything is made: whether `na`
// attribute lines are there, and how many non-empty lines come after them.
struct LinesAfterHead {
    bool attributesPresent = false;
    std::int64_t rows = 0;
};

LinesAfterHead countLines(const QString& data, std::int64_t ptr, std::int64_t na) {
    LinesAfterHead found;
    // ptr counts characters from 1, so the rest of the text begins at ptr - 1; the max keeps a 0
    // from giving a negative start.
    QStringView rest = QStringView(data).mid(qsizetype(std::max<std::int64_t>(ptr - 1, 0)));
    if (ptr > data.size())
        rest = {};
    std::int64_t line = 0;
    qsizetype from = 0;
    while (from < rest.size()) {
        // Lines are ended by a carriage return alone, so the text has to be in that form already.
        qsizetype end = rest.indexOf(QLatin1Char('\r'), from);
        if (end < 0)
            end = rest.size();
        // The first na lines are attribute lines even when empty; after them only lines with text
        // count. With na = 2 and the lines A, B, an empty one and "1 2", rows comes to 1.
        if (line >= na && end > from)
            ++found.rows;
        ++line;
        from = end + 1;
    }
    found.attributesPresent = line >= na;
    return found;
}

} // namespace

bool cInduct::DecodeInduct(cText& t) {
    error.clear();
    // Worked out from the text only if the caller has not set it; the head, the attribute lines
    // and the rows all split by it.
    if (t.del.isEmpty())
        t.del = t.Delimiter();
    const fw::Fields head(t.NextLine(), t.del);
    // Fields 4 and 5 hold the two counts, matching the head line that Encode writes: an empty
    // field, "D", "1", then attributes and cases.
    const double naRead = std::trunc(fw::val(head.view(4)));
    const double neRead = std::trunc(fw::val(head.view(5)));
    // Tested while still doubles, and in negated form so that a NaN is refused too.
    if (!(naRead >= 0) || !(neRead >= 0)) {
        error = QStringLiteral("The head line gives a negative number of attributes or cases");
        return false;
    }
    const std::int64_t na = fw::toInt64(naRead);
    const std::int64_t n = fw::toInt64(neRead);
    // Compares the counts claimed by the head line with the lines present before anything is sized
    // by them, so a huge number in a short file ends in a message and not in a huge allocation.
    const LinesAfterHead lines = countLines(t.GetData(), t.GetPtr(), na);
    if (!lines.attributesPresent) {
        error = QStringLiteral("The head line gives %1, but fewer lines follow").arg(StringU::CountStr(na, QStringLiteral("attribute"), QStringLiteral("attributes")));
        return false;
    }
    // Too few rows is an error; rows beyond n are left unread.
    if (n > lines.rows) {
        error = QStringLiteral("The head line gives %1, but only %2")
                    .arg(StringU::CountStr(n, QStringLiteral("case"), QStringLiteral("cases")))
                    .arg(StringU::CountStr(lines.rows, QStringLiteral("case row follows"), QStringLiteral("case rows follow")));
        return false;
    }

    // The attribute lines, split before any set is made so that their size is
    // known first.
    std::vector<fw::Fields> attributeLines(static_cast<std::size_t>(na));
    std::int64_t values = 0;
    for (auto& fields : attributeLines) {
        fields.assign(t.NextLine(), t.del);
        // The first field is the name and does not count as a value; the max keeps a line without
        // fields from taking 1 off the sum.
        values += std::max<qsizetype>(fields.count() - 1, 0);
    }
    // Each value keeps two sets of n bits, so the need is 2 * values * n. Dividing the limit
    // avoids a product that could overflow: if kMaxBits were 1000, 10 values would allow 50 cases.
    if (values > 0 && n > kMaxBits / 2 / values) {
        error = QStringLiteral("%1 values over %2 cases are more than this tool holds").arg(values).arg(n);
        return false;
    }
    // The earlier data set is kept until here, so a refusal by the checks above leaves it whole.
    // Past this point it is replaced, and an error in a case row returns with the new one partly
    // filled.
    ne = n;
    Att.clear();
    for (const auto& fields : attributeLines) {
        QStringList names;
        names.reserve(std::max<qsizetype>(fields.count(), 1));
        names << fields.text(1);
        for (qsizetype k = 2; k <= fields.count(); ++k)
            names << fields.text(k);
        Att.push_back(std::make_unique<cIAttribute>(names, ne));
    }

    // The missing cases of each attribute are gathered and given to its
    // values once at the end, a word at a time: set case by case, a file of
    // many values and many "?" fields took time by their product.
    std::vector<fw::Ref<BitVector>> missing(static_cast<std::size_t>(na));
    fw::Fields row;
    for (std::int64_t j = 0; j < ne; ++j) {
        // Skips empty lines just as countLines did, so the rows read here are the ones counted
        // there.
        row.assign(t.NextNonEmpty(), t.del);
        if (row.count() != na) {
            error = QStringLiteral("Case %1 has %2, not one for each of the %3")
                        .arg(j)
                        .arg(StringU::CountStr(row.count(), QStringLiteral("field"), QStringLiteral("fields")))
                        .arg(StringU::CountStr(na, QStringLiteral("attribute"), QStringLiteral("attributes")));
            return false;
        }
        for (std::int64_t k = 0; k < na; ++k) {
            const QStringView field = row.view(k + 1);
            if (field == u"?") {
                // Made at the first "?" of an attribute; a null entry means that the attribute has
                // no missing cases.
                auto& cases = missing[std::size_t(k)];
                if (!cases)
                    cases = fw::Ref<BitVector>::make(ne, false);
                cases->setBit(j, true);
            } else if (!Att[std::size_t(k)]->Set(field, j, &error)) {
                return false;
            }
        }
    }
    // Runs after the last row, but the order does not matter: a case is either numbered or missing
    // for a given attribute, so the bits set here are never those of a case that Set has marked.
    for (std::size_t k = 0; k < missing.size(); ++k)
        if (missing[k])
            Att[k]->SetMissing(missing[k]);
    return true;
}

bool cInduct::DecodeGrid(const fw::Ref<cText>& source) {
    // Serves only to see whether the file reads and to count elements and constructs; it is not
    // stored in this object.
    auto grid = Grid::New();
    if (grid->DecodeOnScale(*source) != 0) {
        // The reader's reason is a sentence; this line, like the other
        // errors, ends without a point.
        error = QStringLiteral("The grid reader does not accept this file");
        QString reason = grid->mDecodeReason.trimmed();
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        if (!reason.isEmpty())
            error += QStringLiteral(". ") + reason;
        return false;
    }
    found = QStringLiteral("a grid file of %1 and %2: it reads, but a grid holds no attributes to "
                           "induce over; Induct, Debug and Dump need an induction file")
                .arg(StringU::CountStr(grid->Getne(), QStringLiteral("element"), QStringLiteral("elements")),
                     StringU::CountStr(grid->Getnc(), QStringLiteral("construct"), QStringLiteral("constructs")));
    return true;
}

QString cInduct::Encode() const {
    const QString& tab = GeneralU::gDEL;
    const QString& eol = GeneralU::gEOL;
    // Starts with a delimiter, which makes the first field empty and puts the two counts in fields
    // 4 and 5, where DecodeInduct looks for them.
    QString text = tab + QStringLiteral("D") + tab + QStringLiteral("1") + tab + QString::number(Getna()) + tab
                   + QString::number(ne) + eol;
    for (const auto& a : Att)
        text += a->EncodeNames() + eol;
    // Each case's field is the number of the first value whose positive set
    // holds it, "?" when none does. Asking every value about every case took
    // time by values times cases; instead each attribute's choices are found
    // once, a word of cases at a time, each value taking the cases that no
    // value before it took.
    std::vector<std::vector<std::uint32_t>> chosen;   // per attribute and case: value number, 0 for none
    for (const auto& a : Att) {
        std::vector<std::uint32_t>& choice = chosen.emplace_back(static_cast<std::size_t>(ne), 0);
        // One bit for each case, rounded up to whole words: 64 cases need one word, 65 need two,
        // and none need none.
        std::vector<std::uint64_t> taken(static_cast<std::size_t>((ne + 63) / 64), 0);
        for (std::size_t v = 0; v < a->values.size(); ++v) {
            const fw::Ref<BitVector> positive = a->values[v]->GetPos();
            for (std::size_t w = 0; w < taken.size(); ++w) {
                // Leaves out cases already claimed, so where two values are both positive for a
                // case, the one with the lower number is written.
                std::uint64_t bits = positive->Data[qsizetype(w)] & ~taken[w];
                taken[w] |= bits;
                // bits & (bits - 1) clears the lowest set bit, so the loop runs once for each set
                // bit. With binary 10100 in word 1, the first pass gives case 64 + 2 = 66 and the
                // second gives 68.
                for (; bits != 0; bits &= bits - 1) {
                    const std::int64_t j = std::int64_t(w) * 64 + std::countr_zero(bits);
                    if (j < ne)   // the spare bits of the last word are no case
                        choice[std::size_t(j)] = std::uint32_t(v + 1);
                }
            }
        }
    }
    for (std::int64_t j = 0; j < ne; ++j) {
        for (std::size_t k = 0; k < Att.size(); ++k) {
            // The delimiter goes between fields and not before the first, so a row splits into
            // exactly one field per attribute, as DecodeInduct requires.
            if (k > 0)
                text += tab;
            const std::uint32_t v = chosen[k][std::size_t(j)];
            text += v == 0 ? QStringLiteral("?") : QString::number(v);
        }
        text += eol;
    }
    return text;
}

void cInduct::Dump(OStream& out) const {
    for (const auto& a : Att)
        a->Dump(out);
    out.Flushln(true);
}

void cInduct::GetAttributeNames(QStringList& names) const {
    // Appends to the list; names already in it are kept.
    for (const auto& a : Att)
        names << a->name;
}

} // namespace tv
