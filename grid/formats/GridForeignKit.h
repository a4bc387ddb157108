#pragma once
// Small pieces shared by the readers of older grid layouts and of other grid
// programs' files: line cutting over a CR-normalised text, the making of
// rating constructs and elements, and the value letters of the old layouts.
#include <cstdint>

#include <QString>

#include "framework/core/Fields.h"
#include "framework/core/Variant.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"

namespace tv::foreign {

// The next line of `text` (up to CR, without it); "" once the text is used up.
QString cutLine(QString& text);
// cutLine of `text`, what is left of `whole`, with `at` set to where the
// line begins in `whole`.
QString cutLine(QString& text, const QString& whole, qsizetype& at);
// A value of construct k for element j that lies off its scale, noted on
// the grid as the file holds it (see noteIfOffScale).
void noteOffScale(Grid& grid, std::int64_t k, std::int64_t j, QStringView token, const QString& whole, qsizetype at,
                  double fileLow);
// The value just stored for element j on the grid's construct k (c),
// noted on the grid when it is a number off c's scale, as the file holds
// it: `token`, on the line of `whole` that begins at `at`, the file giving
// the scale's lowest point as `fileLow` (Grid::KeepsOffScaleNote).
void noteIfOffScale(Grid& grid, Construct& c, std::int64_t k, std::int64_t j, const fw::Variant& stored,
                    QStringView token, const QString& whole, qsizetype at, double fileLow);
// The number of lines left in `text` (a last line needs no CR); 0 when empty.
std::int64_t linesLeft(const QString& text);
// Every double quote removed.
QString unquote(const QString& s);
// Names and poles come from whole lines: a TAB would split a native record,
// so it becomes a blank.
QString noTabs(const QString& s);
// A name from a line that its program pads to a fixed width: TABs made
// blanks and the trailing blanks dropped; leading blanks stay.
QString paddedName(const QString& line);
// A rating construct on min..max with `count` open values, empty poles,
// appended to the grid.
fw::Ref<Ratings> addRatings(Grid& grid, std::int64_t count, std::int64_t minimum, std::int64_t maximum);
// An element with empty name and note and weight 1, appended to the grid, then
// named `name` as it stands (no trimming).
fw::Ref<Element> addElement(Grid& grid, const QString& name);
// The value of one token of the old layouts (old text, Flexi): a token that
// sorts as text between "0" and "9" is a number rounded half away from zero
// (minus `bottom`); "?"; "!" or
// "U"; "*" or "B"; "^" or "N"; "~". False for anything else.
bool oldToken(const QString& token, double bottom, fw::Variant& value);
// The tokens of a rating row, found once: its comma fields when it holds a
// comma, else its characters.
class RatingRow {
public:
    explicit RatingRow(const QString& row);
    std::int64_t count() const;
    // Token j (from 1); "" outside 1..count().
    QString token(std::int64_t j) const;

private:
    QString row_;
    bool commas_ = false;
    fw::Fields fields_;
};
// "L"/"R"/"E" followed by the number when `text` is empty.
QString orDefault(const QString& text, const char* letter, std::int64_t number);
// A count of the format within 0..bound.
bool countOK(std::int64_t count, std::int64_t bound);
// The counts within the grid's limits; else false, with the code Decode gives
// (2 elements, 3 constructs) left in mDecodeOver.
bool withinLimits(Grid& grid, std::int64_t ne, std::int64_t nc);

} // namespace tv::foreign
