/*
 * Helpers for readers that consume a grid's text from the front: cutLine shortens the caller's
 * string line by line, and a line's position is worked out from how much is left. Row tokens
 * become stored values counted from 0 at the scale's bottom, and addRatings and addElement append
 * to the grid at once. Values off their scale end up in one note on the grid, mDecodeOffScale,
 * which also serves as the starting point for the next line count.
 */
#include "grid/formats/GridForeignKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "util/GeneralU.h"

namespace tv::foreign {

namespace {

// The line (from 1) of `whole` on which its character `at` stands.
std::int64_t lineAt(const QString& whole, qsizetype at) {
    return 1 + QStringView(whole).first(std::clamp<qsizetype>(at, 0, whole.size())).count(QLatin1Char('\r'));
}

} // namespace

QString cutLine(QString& text) {
    if (text.isEmpty())
        return {};
    return GeneralU::NextLine(text, QStringLiteral("\r"));
}

QString cutLine(QString& text, const QString& whole, qsizetype& at) {
    // Taken before the cut, and right only while `text` is an unchanged tail of `whole`: with
    // "b\rc" left of "a\rb\rc" this is 5 - 3 = 2.
    at = whole.size() - text.size();
    return cutLine(text);
}

void noteOffScale(Grid& grid, std::int64_t k, std::int64_t j, QStringView token, const QString& whole, qsizetype at,
                  double fileLow) {
    // A file may hold a great many values off their scales: only one that
    // would be kept is looked at, and its line is counted on from the one
    // kept before it (a reader goes forward), so the lines are counted
    // through once at most.
    if (!grid.KeepsOffScaleNote(k, j))
        return;
    at = std::clamp<qsizetype>(at, 0, whole.size());
    const Grid::HeldValue& noted = grid.mDecodeOffScale;
    Grid::HeldValue held;
    held.construct = k;
    held.element = j;
    held.text = token.toString();
    held.line = noted.in == whole.constData() && noted.at >= 0 && noted.at <= at
                    ? noted.line + QStringView(whole).sliced(noted.at, at - noted.at).count(QLatin1Char('\r'))
                    : lineAt(whole, at);
    held.fileLow = fileLow;
    held.at = at;
    held.in = whole.constData();
    grid.mDecodeOffScale = std::move(held);
}

void noteIfOffScale(Grid& grid, Construct& c, std::int64_t k, std::int64_t j, const fw::Variant& stored,
                    QStringView token, const QString& whole, qsizetype at, double fileLow) {
    // The test uses the stored value, which starts at 0, while the note keeps the file's own
    // token.
    if (stored.isNumeric() && Grid::OffItsScale(c, stored.toDouble()))
        noteOffScale(grid, k, j, token, whole, at, fileLow);
}

std::int64_t linesLeft(const QString& text) {
    if (text.isEmpty())
        return 0;
    // "a\rb" and "a\rb\r" both count as 2.
    return text.count(QLatin1Char('\r')) + (text.endsWith(QLatin1Char('\r')) ? 0 : 1);
}

QString unquote(const QString& s) {
    QString out = s;
    out.remove(QLatin1Char('"'));
    return out;
}

QString noTabs(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return out;
}

// TABs turn into blanks first, so trailing ones go with the padding.
QString paddedName(const QString& line) { return fw::rtrim(noTabs(line)); }

fw::Ref<Ratings> addRatings(Grid& grid, std::int64_t count, std::int64_t minimum, std::int64_t maximum) {
    auto c = fw::Ref<Ratings>::make();
    c->Constructor(grid.self(), count, minimum, maximum, QString(), QString(), QString(), QString());
    grid.Constructs->Push(c);
    return c;
}

fw::Ref<Element> addElement(Grid& grid, const QString& name) {
    auto e = fw::Ref<Element>::make();
    e->Constructor(grid.self(), QString(), QString(), 1);
    grid.Elements->Push(e);
    e->name = noTabs(name);
    return e;
}

bool oldToken(const QString& token, double bottom, fw::Variant& value) {
    // An empty token sorts before "0" and matches no letter below, so it is refused. With bottom
    // 1, "4.5" rounds to 5 and is stored as 4.
    if (fw::compareText(token, QStringLiteral("0")) >= 0 && fw::compareText(token, QStringLiteral("9")) <= 0) {
        // Whole scale points, rounded as typed ratings are, so that a value
        // does not change when the grid is saved and read again.
        value = std::round(fw::val(token)) - bottom;
        return true;
    }
    static const struct {
        const char* token;
        const char* code;
    } metas[] = {{"?", "?"}, {"!", "!"}, {"U", "!"}, {"*", "*"}, {"B", "*"}, {"^", "^"}, {"N", "^"}, {"~", "~"}};
    for (const auto& m : metas)
        if (fw::sameText(token, QString::fromLatin1(m.token))) {
            value = QString::fromLatin1(m.code);
            return true;
        }
    return false;
}

RatingRow::RatingRow(const QString& row) : row_(row), commas_(row.contains(QLatin1Char(','))) {
    // A single comma switches the whole row to fields; without one, "35?" is three tokens of one
    // character each.
    if (commas_)
        fields_ = fw::Fields(row, QStringLiteral(","));
}

std::int64_t RatingRow::count() const { return commas_ ? fields_.count() : row_.size(); }

QString RatingRow::token(std::int64_t j) const {
    if (commas_)
        return fields_.text(qsizetype(j));
    return j >= 1 && j <= row_.size() ? row_.mid(qsizetype(j - 1), 1) : QString();
}

QString orDefault(const QString& text, const char* letter, std::int64_t number) {
    return text.isEmpty() ? QString::fromLatin1(letter) + QString::number(number) : text;
}

bool countOK(std::int64_t count, std::int64_t bound) { return count >= 0 && count <= bound; }

// Elements are tested first, so code 2 wins when both counts are too high; on success mDecodeOver
// keeps its earlier value.
bool withinLimits(Grid& grid, std::int64_t ne, std::int64_t nc) {
    if (ne > grid.mLimitE)
        grid.mDecodeOver = 2;
    else if (nc > grid.mLimitC)
        grid.mDecodeOver = 3;
    else
        return true;
    return false;
}

} // namespace tv::foreign
