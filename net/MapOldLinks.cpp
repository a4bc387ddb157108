// Link codes of older nets: the link type of an old decoration code, and old
// link lines rewritten into today's form.
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "net/Map.h"
#include "net/NetTextReading.h"
#include "net/Node.h"
#include "util/StringU.h"

namespace tv {

namespace {

struct OldCode {
    std::int64_t code;
    const char* name;
    std::int64_t base;  // the code made first when no type has it; -1 none
};

constexpr OldCode kOldCodes[] = {
    {0, "Line", -1},           {1, "Arrow", -1},         {3, "Two-way Arrow", -1},
    {4, "Negated Line", 0},    {5, "Negated Arrow", 1},  {7, "Negated Two-way Arrow", 3},
    {17, "Solid Arrow", -1},   {19, "Two-way Solid Arrow", -1},
    {21, "Negated Solid Arrow", 17}, {23, "Negated Two-way Solid Arrow", 19},
};

// Returns a pointer into the constant table, or null for a code that is not listed.
const OldCode* findCode(std::int64_t code) {
    for (const OldCode& c : kOldCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

// A code outside the table is named by its number, so 9 becomes "9".
QString nameOf(std::int64_t code) {
    const OldCode* c = findCode(code);
    return c ? QString::fromLatin1(c->name) : fw::str(code);
}

} // namespace

// Returns the index of the link style for an old code, adding the style if the net has none. For
// code 5 in a net without styles, "Arrow" is added first as its base, then "Negated Arrow", whose
// index is returned.
std::int64_t Map::GetLinkStyleByDec(std::int64_t code) {
    const std::int64_t found = GetLinkStyleIfExists(code);
    if (found >= 0)
        return found;
    const OldCode* c = findCode(code);
    // The test is for 0 or more because 0 is itself a valid base code.
    if (c && c->base >= 0 && GetLinkStyleIfExists(c->base) < 0)
        AddLinkStyle(nameOf(c->base), c->base, fw::Color(), fw::Color());
    AddLinkStyle(nameOf(code), code, fw::Color(), fw::Color());
    return LinkStyles.ubound();
}

// In version 6 the third field is an old code and is replaced by a style index, which may add
// styles to the net. Lines of three fields are then done. Others are brought to exactly five, with
// the fourth turned into a label: 1, 2, 0, 85 becomes 1, 2, 0, 1, 0.85.
QString Map::FixOldLink(const QString& line, const QString& delimiter, std::int64_t version) {
    QStringList f = line.split(delimiter);
    if (version == 6 && f.size() >= 3)
        f[2] = fw::str(GetLinkStyleByDec(fw::toInt64(fw::val(f[2]))));
    if (f.size() == 3)
        return version == 7 ? line : f.join(delimiter);
    while (f.size() < 5)
        f.append(QString());
    while (f.size() > 5)
        f.removeLast();
    // The old fourth field must be read here before the next line overwrites it.
    f[4] = StringU::NStr(fw::val(f[3]) / 100, QStringLiteral("0.00"), QStringLiteral(" "));
    f[3] = QStringLiteral("1");
    return f.join(delimiter);
}

// Uses only the first three fields. The link gets no second type and an empty label.
void Map::AddLinkOld(const QString& line, const QString& delimiter) {
    const fw::Fields f(line, delimiter);
    const fw::Ref<Node> start = Nodes[nettext::number(f, 1)];
    const fw::Ref<Node> end = Nodes[nettext::number(f, 2)];
    AddLink(start, end, GetLinkStyleByDec(nettext::number(f, 3)), -1, 0, QString());
}

} // namespace tv
