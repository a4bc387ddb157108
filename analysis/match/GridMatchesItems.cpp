// Rows and columns of a match table, the labels of its items, the thirds of
// a sorted list of matches, and the lists the writers walk.
#include <algorithm>
#include <vector>

#include "analysis/match/GridMatches.h"
#include "analysis/match/MatchLists.h"
#include "framework/core/Exceptions.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/OrderFlags.h"
#include "numeric/Int16MatrixT.h"

namespace tv {

namespace matchlists {

// Turns a match table into sorted lists of item pairs with their values, and supplies the labels
// and marks written beside them. SetupComparison turns typ into row and column items; these go to
// pairMatches for one list over the whole table, or through forEachBlock_ for one list per row
// item. SetupTriage then finds two positions in a list, which MakeMarker compares a position with.
// The lists run from lowest to highest value, so the best match is read at the end. A value loses
// its fraction when it is stored.
void MatchList::add(const Int16MatrixT& table, std::int64_t first, std::int64_t second) {
    const double m = table.GetRawDataRev(first, second);
    firsts.append(first);
    seconds.append(second);
    values.append(std::int64_t(m));
}

MatchList rowMatches(const Int16MatrixT& table, std::int64_t row, const fw::Array<std::int64_t>& cols) {
    MatchList list;
    for (const std::int64_t c : cols)
        if (c != row)
            list.add(table, row, c);
    list.sort();
    return list;
}

// Keeps a pair once when both of its orders occur. With rows 0, 1 and columns 0, 1, row 0 adds (0,
// 1); at row 1, item 0 was an earlier row and 1 is a column, so (1, 0) is skipped.
MatchList pairMatches(const Int16MatrixT& table, const fw::Array<std::int64_t>& rows,
                      const fw::Array<std::int64_t>& cols) {
    // A pair (r, c) was met before as (c, r) exactly when c is a row item
    // that came earlier and r is a column item: no square table of marks.
    const auto size = size_t(std::max<std::int64_t>(table.Bound() + 1, 0));
    std::vector<qsizetype> rowPlace(size, -1);
    std::vector<bool> isColumn(size, false);
    for (qsizetype i = 0; i < rows.count(); ++i)
        if (rows[i] >= 0 && size_t(rows[i]) < size && rowPlace[size_t(rows[i])] < 0)
            rowPlace[size_t(rows[i])] = i;
    for (const std::int64_t c : cols)
        if (c >= 0 && size_t(c) < size)
            isColumn[size_t(c)] = true;
    MatchList list;
    for (qsizetype i = 0; i < rows.count(); ++i) {
        const std::int64_t r = rows[i];
        for (const std::int64_t c : cols) {
            if (c == r)
                continue;
            // The range checks stand before the lookups, so an item outside the marks is never
            // used as an index; its pair counts as not met and is added.
            const bool metBefore = c >= 0 && size_t(c) < size && rowPlace[size_t(c)] >= 0 && rowPlace[size_t(c)] < i &&
                                   r >= 0 && size_t(r) < size && isColumn[size_t(r)];
            if (!metBefore)
                list.add(table, r, c);
        }
    }
    list.sort();
    return list;
}

} // namespace matchlists

fw::Array<std::int64_t> GridMatches::SetupAll(std::int64_t bound) {
    fw::Array<std::int64_t> all;
    for (std::int64_t i = 0; i <= bound; ++i)
        all.append(i);
    return all;
}

// typ holds two choices in base 3. With typ 5, the rows take choice 1 (5 / 3), GetSelected(true,
// false), and the columns choice 2 (5 % 3), GetSelected(false, false). A choice above 2 leaves the
// list as the caller passed it.
void GridMatches::SetupComparison(bool elements, std::int64_t bound, fw::Array<std::int64_t>& rows,
                                  fw::Array<std::int64_t>& cols) {
    const auto choose = [&](std::int64_t choice, fw::Array<std::int64_t>& list) {
        if (choice == 0)
            list = SetupAll(bound);
        else if (choice == 1 || choice == 2)
            list = elements ? mGrid->GetElements()->GetSelected(choice == 1, false)
                            : mGrid->Constructs->GetSelected(choice == 1, false);
    };
    choose(typ / 3, rows);
    choose(typ % 3, cols);
}

QString GridMatches::GetE(std::int64_t index, bool number, bool note) {
    const fw::Ref<Element> e = mGrid->GetElements()->GetElement(index);
    QString label = e->name;
    if (number)
        label = QString::number(index + 1) + QLatin1Char(' ') + label;
    if (note && !e->note.isEmpty())
        label += QStringLiteral(" (") + e->note + QLatin1Char(')');
    return label;
}

namespace {

// Shows a construct as an index asks (reversed or not) while it is labelled,
// and leaves it as it was found.
class ShownAs {
public:
    // was_ takes the old flag before the body overwrites it, and the destructor puts it back even
    // when labelling throws.
    ShownAs(Construct& c, bool reversed) : c_(c), was_(c.rev) { c_.rev = reversed; }
    ~ShownAs() { c_.rev = was_; }
    ShownAs(const ShownAs&) = delete;
    ShownAs& operator=(const ShownAs&) = delete;

private:
    Construct& c_;
    bool was_;
};

} // namespace

// Returns the left end and hands the right one out through the last parameter. The number comes
// from the plain index, so both directions of a construct show the same one.
QString GridMatches::GetC(std::int64_t index, bool number, bool note, QString& right) {
    const std::int64_t plain = plainIndex(index);
    const fw::Ref<Construct> c = mGrid->Constructs->data->at(plain).toRef<Construct>();
    if (!c)
        throw fw::NilObjectException(QStringLiteral("There is no construct %1").arg(plain + 1));
    QString left;
    {
        const ShownAs shown(*c, isReversed(index));
        left = c->GetEndStr(false, true);
        right = c->GetEndStr(true, true);
    }
    if (number)
        left = QString::number(plain + 1) + QLatin1Char(' ') + left;
    if (note && !c->note.isEmpty())
        right += QStringLiteral(" (") + c->note + QLatin1Char(')');
    return left;
}

QString GridMatches::constructLabel_(std::int64_t index, bool number, bool note, const QString& joint) {
    QString right;
    const QString left = GetC(index, number, note, right);
    return left + joint + right;
}

// A third is rounded up, then each border moves to the edge of its run of ties so that equal
// values share a mark. For 10, 20, 20, 20, 30 the third is 2, hi starts at 3 and falls to 1; lo
// starts at 1 on the same value, so it becomes 0. Ties across both borders thus count as high. An
// empty list gives -1 for both.
void GridMatches::SetupTriage(const fw::Array<std::int64_t>& values, std::int64_t& lo, std::int64_t& hi) {
    const std::int64_t n = values.count();
    const std::int64_t t = (n + 2) / 3;
    hi = n > 0 ? n - t : -1;
    lo = t - 1;
    if (hi >= 0)
        while (hi > 0 && values[hi - 1] == values[hi])
            --hi;
    if (lo >= 0 && hi >= 0) {
        if (values[lo] == values[hi])
            lo = hi - 1;
        else
            while (lo + 1 < n && values[lo + 1] == values[lo])
                ++lo;
    }
}

// The last value is the row's best, so one comparison drops a row without a match at the
// threshold. The thirds are taken over the whole list, values below the threshold included.
void GridMatches::forEachBlock_(
    const Int16MatrixT& table, const fw::Array<std::int64_t>& rows, const fw::Array<std::int64_t>& cols,
    const std::function<void(std::int64_t, const matchlists::MatchList&, std::int64_t, std::int64_t)>& f) {
    for (const std::int64_t r : rows) {
        const matchlists::MatchList list = matchlists::rowMatches(table, r, cols);
        if (list.count() == 0 || double(list.values[list.count() - 1]) < thr)
            continue;
        std::int64_t lo = -1, hi = -1;
        SetupTriage(list.values, lo, hi);
        f(r, list, lo, hi);
    }
}

QString GridMatches::MakeMarker(std::int64_t position, std::int64_t lo, std::int64_t hi) {
    if (position >= hi)
        return QStringLiteral("H");
    if (position <= lo)
        return QStringLiteral("L");
    return QStringLiteral("I");
}

} // namespace tv
