// The item rows of the content list: one construct or one element of one
// grid. A row writes its own cells, layout line, export line and search
// texts, computes its grid's index against itself when it is the target,
// and gives a new grid its construct (a copy) or element (a record).
#include <algorithm>
#include <atomic>

#include "analysis/SortsGuard.h"
#include "analysis/content/ContentLine.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentC.h"
#include "analysis/content/cContentE.h"
#include "analysis/content/cContentGroup.h"
#include "analysis/content/cContentItemE.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "util/BitVector.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

// ----- cContent ---------------------------------------------------------------------------

namespace {

// Stamps come from one counter, so that no two rows (nor two states of one
// row) share one, even where a new row takes a freed row's address.
std::atomic<std::uint64_t> gStamps{0};

// Adding 1 to the value before the increment means the first stamp is 1. Relaxed order is enough,
// as stamps need only be distinct and order no other memory.
std::uint64_t nextStamp() { return gStamps.fetch_add(1, std::memory_order_relaxed) + 1; }

} // namespace

// The stamp handed out last, without taking a new one; a row made later has a larger mBorn.
std::uint64_t cContent::LastStamp() { return gStamps.load(std::memory_order_relaxed); }

// mBorn copies mStamp, so mStamp must stay declared before it in the class. Later touches replace
// mStamp, while mBorn keeps the stamp of the row's making.
cContent::cContent(const std::shared_ptr<GridContent>& list) : wrGC(list), mStamp(nextStamp()), mBorn(mStamp) {}

// Gives the row and the groups above it new stamps, so a changed stamp on a group tells that
// something below it changed. Call it after a change to what the row stores. The smallest mBorn on
// the way up goes to the list: with a row born at 40 inside a group born at 12, the list is told
// 12.
void cContent::Touch() {
    mStamp = nextStamp();
    std::uint64_t oldest = mBorn;
    for (auto p = mParent(); p; p = p->mParent()) {
        cContent& group = *p;
        group.mStamp = nextStamp();
        oldest = std::min(oldest, group.mBorn);
    }
    // The list learns only that a row as old as its newest undo step may
    // have changed: new rows are not among that step's marks.
    if (const auto gc = itsGC())
        gc->RowTouched(oldest);
}

cContent::~cContent() = default;

// Replaces one character by one blank, so the length stays the same and the text cannot break a
// tab-delimited line. U+FFFD is included because layout lines hold line ends in that form.
QString cContent::ExportField(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0xFFFD))
            c = QLatin1Char(' ');
    return s;
}

// Fills the cells common to the row kinds. A column number outside the list, such as -1, is
// skipped without a message, and a row whose list is gone leaves the cells as they are.
void cContent::RowCells(QStringList& cells) const {
    const auto gc = itsGC();
    if (!gc)
        return;
    const auto put = [&cells](int column, const QString& text) {
        if (column >= 0 && column < cells.size())
            cells[column] = text;
    };
    put(gc->mColIndex, mIndex);
    put(gc->mColMatch, gc->GetMatchStr(*this));
    put(gc->mColMode, gc->GetModeStr(*this));
}

// Column 0 is not written here: AddRow has already put the grid's ID there.
void cContent::InitRow(ContentView& lb, int row) {
    QStringList cells(lb.columnCount());
    RowCells(cells);
    // Only the cells the row kind fills: a group's count cells are its own.
    for (int c = 1; c < cells.size(); ++c)
        lb.setCell(row, c, cells[c]);
}

// The local share keeps the parent alive during the call. A row without a parent is left alone, so
// a second call does nothing.
void cContent::RemoveFromParent() {
    if (const auto parent = mParent()) {
        parent->RemoveChild(this);
        wrParent.reset();
    }
}

// Without a set of grids the row counts as 1. With one, it counts only if its grid's bit is set;
// the range test comes first, so grid 10 against a set of 10 bits (0 to 9) gives 0.
std::int64_t cContent::Count(const BitVector* grids) const {
    if (!grids)
        return 1;
    return mGN >= 0 && mGN < grids->Getnbits() && grids->Bit(mGN) ? 1 : 0;
}

// A row of -1 appends, any other value inserts at that place. The row must already be held by a
// shared_ptr, as the view is given a share of it.
void cContent::AddRow(ContentView& lb, int row, int indent) {
    const auto gc = itsGC();
    const QString id = gc ? gc->GetID(mGN) : QString();
    if (row == -1 && indent == 0) {
        // Every cell in one go: a list fills as fast as it can.
        QStringList cells(lb.columnCount());
        if (!cells.isEmpty())
            cells[0] = id;
        RowCells(cells);
        lb.addRowCells(cells);
        lb.setRowItem(lb.lastIndex(), shared_from_this());
        return;
    }
    if (row == -1) {
        if (indent != 0)
            lb.insertRow(lb.rowCount(), id, indent);
        else
            lb.addRow(id);
    } else {
        lb.insertRow(row, id, indent);
    }
    // The view decides where a row lands: during an expansion an appended row goes below its
    // folder, which need not be the end of the list. So the position is asked for, not computed.
    const int at = lb.lastIndex();
    lb.setRowItem(at, shared_from_this());
    InitRow(lb, at);
}

// The two vectors grow together, so that rows[i] and listRows[i] describe the same row when they
// reach IndexSet. A negative listRow there means that no shown row needs redrawing.
void cContent::GetSameGrid(std::int64_t grid, std::vector<std::shared_ptr<cContent>>& rows, std::vector<int>& listRows,
                           int listRow) {
    if (mGN == grid) {
        rows.push_back(shared_from_this());
        listRows.push_back(listRow);
    }
}

// Writes one line; what differs by row kind is added by EncodeExtra. MatchesLines must test the
// same fields, or an undo comparison would miss a change.
void cContent::Encode(std::vector<ContentLine>& out, bool) const {
    ContentLine line;
    line.grid = mGN;
    line.item = mIN;
    line.index = mIndex;
    EncodeExtra(line);
    out.push_back(std::move(line));
}

// The general way: encode the extras into a scratch line and compare. cContentC has a shorter one
// that builds no line.
bool cContent::ExtraMatches(const ContentLine& line) const {
    ContentLine own;
    EncodeExtra(own);
    return own.rev == line.rev && own.lhp() == line.lhp() && own.rhp() == line.rhp();
}

// Compares without encoding the row. The position moves past the line only on a match, so the next
// row in the walk continues at its own line; on a mismatch it stays.
bool cContent::MatchesLines(const std::vector<ContentLine>& lines, std::size_t& at, bool) const {
    if (at >= lines.size())
        return false;
    const ContentLine& l = lines[at];
    if (l.group || l.grid != mGN || l.item != mIN || l.index != mIndex || !ExtraMatches(l))
        return false;
    ++at;
    return true;
}

std::shared_ptr<cContent> cContent::FindItem(std::int64_t grid, std::int64_t item, bool) {
    if (mGN == grid && mIN == item)
        return shared_from_this();
    return nullptr;
}

// columnFlags is a bit set: 1 name, 2 note, 4 index, 8 match, 16 mode. For an element row, 5 gives
// the grid's ID, the name and the index. The two low bits go to the row kind's own ExportTS, and
// an empty answer adds no delimiter.
void cContent::ExportTS(QString& out, int columnFlags, bool groupsOnly, bool, bool, const QString&,
                        const QString& prefix) const {
    if (groupsOnly)
        return;
    const auto gc = itsGC();
    if (!gc)
        return;
    QString line = prefix + cContent::ExportField(gc->GetID(mGN));
    const QString own = ExportTS((columnFlags & 1) != 0, (columnFlags & 2) != 0);
    if (!own.isEmpty())
        line += GeneralU::gDEL + own;
    if (columnFlags & 4)
        line += GeneralU::gDEL + mIndex;
    if (columnFlags & 8)
        line += GeneralU::gDEL + gc->GetMatchStr(*this);
    if (columnFlags & 16)
        line += GeneralU::gDEL + gc->GetModeStr(*this);
    out += line + GeneralU::gEOL;
}

QString cContent::ExportTS(bool, bool) const { return {}; }

void cContent::ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool, int, bool) const {
    if (!groupsOnly)
        CollectItems(grid, items);
}

// ----- cContentC ----------------------------------------------------------------------------

cContentC::cContentC(const std::shared_ptr<GridContent>& list, std::int64_t grid, std::int64_t item) : cContent(list) {
    mGN = grid;
    mIN = item;
    mCO = list->GetGrid(grid)->Constructs->GetConstruct(item);
}

// Reversal is a matter of the row, not of the construct: with mRev set, the first shown pole is
// GetEndRangeStr(true) and the second GetEndRangeStr(false).
QString cContentC::ShownPole(bool second) const { return mCO->GetEndRangeStr(second ? !mRev : mRev); }

// The four texts go in together or not at all: a list with fewer than five columns gets just the
// common cells.
void cContentC::RowCells(QStringList& cells) const {
    cContent::RowCells(cells);
    if (cells.size() < 5)
        return;
    cells[1] = ShownPole(false);
    cells[2] = ShownPole(true);
    cells[3] = mCO->GetNameStr();
    cells[4] = mCO->note;
}

// An unchanged orientation takes no new stamp. matchChanged is set but not cleared, so one flag
// can collect the answer over many rows; the caller must start it at false.
void cContentC::SetRev(bool reversed, bool& matchChanged) {
    if (reversed == mRev)
        return;
    mRev = reversed;
    Touch();
    const auto gc = itsGC();
    if (gc && gc->MatchTarget().get() == this)
        matchChanged = true;
}

// Runs on the target row. The vectors run in parallel, and the items must belong to this row's
// grid, as the scores are computed in that grid alone.
void cContentC::IndexSet(ContentView& lb, const std::vector<std::shared_ptr<cContent>>& rows,
                         const std::vector<std::int64_t>& items, const std::vector<int>& listRows,
                         bool& matchChanged) {
    const auto gc = itsGC();
    if (!gc || rows.empty())
        return;
    const fw::Ref<Grid> grid = gc->GetGrid(mGN);
    fw::Array<bool> revs;
    fw::Array<float> m;
    {
        // Positions are stored indices: the construct order is all of them
        // for the computation, and the grid's own order comes back.
        SortsGuard keep(*grid);
        grid->ResetSorts(false, true);
        m = grid->GetCMatchA(revs, mIN, fw::Array<std::int64_t>(QList<std::int64_t>(items.begin(), items.end())),
                             gc->mPower, false);
    }
    // The prefixes are worked out from all scores together, before any row is written; a row
    // beyond their end gets an empty prefix.
    const QStringList prefix = GridContent::IndexCalc(std::vector<float>(m.begin(), m.end()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = dynamic_cast<cContentC*>(rows[i].get());
        if (!row)
            continue;
        row->mIndex = prefix.value(qsizetype(i)) + StringU::NStr(m[qsizetype(i)], QStringLiteral("##0.00"));
        // Touched here for the new index, since SetRev takes a stamp only when the orientation
        // changes.
        row->Touch();
        // revs is relative to the stored target, so the target's own orientation is combined with
        // it. With the target shown reversed, a row with revs true ends unreversed and one with
        // revs false ends reversed.
        const bool reversed = i < std::size_t(revs.count()) && revs[qsizetype(i)];
        row->SetRev(reversed != mRev, matchChanged);
        if (listRows[i] >= 0)
            row->InitRow(lb, listRows[i]);
    }
}

// Poles match in either order, so "warm"/"cold" equals "cold"/"warm" if the names agree too. The
// construct's own poles are compared, not the shown ones, so reversing a row does not affect the
// result.
void cContentC::GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows,
                          std::vector<int>& listRows, int listRow) {
    const auto* t = dynamic_cast<const cContentC*>(&target);
    if (!t)
        return;
    const QString l1 = t->mCO->GetEndRangeStr(false), r1 = t->mCO->GetEndRangeStr(true);
    const QString l2 = mCO->GetEndRangeStr(false), r2 = mCO->GetEndRangeStr(true);
    const bool poles = (fw::sameText(l1, l2) && fw::sameText(r1, r2)) || (fw::sameText(l1, r2) && fw::sameText(r1, l2));
    if (poles && fw::sameText(t->mCO->GetNameStr(), mCO->GetNameStr())) {
        rows.push_back(shared_from_this());
        listRows.push_back(listRow);
    }
}

void cContentC::EncodeExtra(ContentLine& line) const { line.rev = mRev; }

bool cContentC::ExtraMatches(const ContentLine& line) const { return line.rev == mRev; }

QStringList cContentC::GetNameData() const { return {mCO->GetNameStr(), mCO->LHP(), mCO->RHP()}; }

// An ordinary index text is turned in place. The target's row is handed back in reindex instead,
// because the other indexes were computed against its former orientation. The cells are redrawn
// last, to show the turned text.
void cContentC::Reverse(ContentView& lb, int row, bool& matchChanged, std::vector<std::shared_ptr<cContent>>& reindex) {
    mRev = !mRev;
    Touch();
    const auto gc = itsGC();
    if (gc && gc->MatchTarget().get() == this)
        matchChanged = true;
    if (!mIndex.isEmpty()) {
        if (mIndex == GridContent::kTarget)
            reindex.push_back(shared_from_this());
        else
            GridContent::ReverseStr(mIndex);
    }
    if (row >= 0)
        InitRow(lb, row);
}

// Makes match non-negative and moves its sign into the prefix. A negative score and opposite
// orientations cancel out: -80 with equal orientations gives 80 and the mark, -80 with opposite
// ones gives 80 without it, and 80 with opposite ones gets the mark.
QString cContentC::GetMatchPrefix(double& match, const cContent& target) const {
    const bool same = target.GetReverse() == mRev;
    if (match < 0) {
        match = -match;
        return same ? GridContent::kMark : QString();
    }
    return same ? QString() : GridContent::kMark;
}

// The poles are written whatever the flags say, in the order shown.
QString cContentC::ExportTS(bool withName, bool withNote) const {
    QString s = cContent::ExportField(ShownPole(false)) + GeneralU::gDEL + cContent::ExportField(ShownPole(true));
    if (withName)
        s += GeneralU::gDEL + cContent::ExportField(mCO->GetNameStr());
    if (withNote)
        s += GeneralU::gDEL + cContent::ExportField(mCO->note);
    return s;
}

// The copy takes the row's orientation and starts with weight and priority 1. Its note becomes the
// ID of the grid it came from, replacing the source construct's note; the source itself is not
// changed.
fw::Ref<Construct> cContentC::MakeClone(const fw::Ref<Grid>& grid) const {
    fw::Ref<Construct> c = mCO->CloneSorted(grid);
    c->Weight = 1;
    c->setPriority(1);
    c->rev = mRev;
    const auto gc = itsGC();
    c->note = gc ? gc->GetID(mGN) : QString();
    return c;
}

void cContentC::CollectItems(const fw::Ref<Grid>& grid, ContentItems& items) const {
    items.constructs.push_back(MakeClone(grid));
}

QString cContentC::GetID() const { return mCO->GetIdentifierStr(QStringLiteral("\u2014")); }

std::optional<QStringList> cContentC::GetSearchTerms(bool withName, bool withNote) const {
    QStringList terms{ShownPole(false), ShownPole(true)};
    if (withName)
        terms.append(mCO->GetNameStr());
    if (withNote)
        terms.append(mCO->note);
    return terms;
}

// ----- cContentE ----------------------------------------------------------------------------

cContentE::cContentE(const std::shared_ptr<GridContent>& list, std::int64_t grid, std::int64_t item) : cContent(list) {
    mGN = grid;
    mIN = item;
    mEL = list->GetGrid(grid)->GetElements()->GetElement(item);
}

void cContentE::RowCells(QStringList& cells) const {
    cContent::RowCells(cells);
    if (cells.size() < 3)
        return;
    cells[1] = mEL->name;
    cells[2] = mEL->note;
}

// Works like the construct version, but elements have no orientation, so the match flag is left
// alone.
void cContentE::IndexSet(ContentView& lb, const std::vector<std::shared_ptr<cContent>>& rows,
                         const std::vector<std::int64_t>& items, const std::vector<int>& listRows, bool&) {
    const auto gc = itsGC();
    if (!gc || rows.empty())
        return;
    const fw::Ref<Grid> grid = gc->GetGrid(mGN);
    fw::Array<float> m;
    {
        SortsGuard keep(*grid);
        grid->ResetSorts(true, false);
        m = grid->GetEMatchA(mIN, fw::Array<std::int64_t>(QList<std::int64_t>(items.begin(), items.end())), gc->mPower,
                             false);
    }
    const QStringList prefix = GridContent::IndexCalc(std::vector<float>(m.begin(), m.end()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The 0.002 goes into the shown text only, after the prefixes were taken from the plain
        // scores: 72.5 is formatted as 72.502.
        rows[i]->mIndex =
            prefix.value(qsizetype(i)) + StringU::NStr(double(m[qsizetype(i)]) + 0.002, QStringLiteral("##0.00"));
        rows[i]->Touch();
        if (listRows[i] >= 0)
            rows[i]->InitRow(lb, listRows[i]);
    }
}

// The name alone decides; elements with different notes still count as the same.
void cContentE::GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows,
                          std::vector<int>& listRows, int listRow) {
    const auto* t = dynamic_cast<const cContentE*>(&target);
    if (t && fw::sameText(t->mEL->name, mEL->name)) {
        rows.push_back(shared_from_this());
        listRows.push_back(listRow);
    }
}

QStringList cContentE::GetNameData() const { return {mEL->name}; }

QString cContentE::ExportTS(bool withName, bool withNote) const {
    QStringList parts;
    if (withName)
        parts.append(cContent::ExportField(mEL->name));
    if (withNote)
        parts.append(cContent::ExportField(mEL->note));
    return parts.join(GeneralU::gDEL);
}

// Collects the element's raw value on each construct, in GetSConstruct order, so data[i] belongs
// to construct i of that order. A count of zero or less gives an empty record.
cContentItemE cContentE::MakeItemE() const {
    const auto gc = itsGC();
    const fw::Ref<Grid> grid = gc->GetGrid(mGN);
    const std::int64_t n = grid->Getnc();
    std::vector<double> data(std::size_t(std::max<std::int64_t>(n, 0)));
    for (std::int64_t i = 0; i < n; ++i)
        data[std::size_t(i)] = grid->GetSConstruct(i)->GetRawVal(mIN);
    return cContentItemE(mEL->name, gc->GetID(mGN), 1, std::move(data));
}

void cContentE::CollectItems(const fw::Ref<Grid>&, ContentItems& items) const { items.elements.push_back(MakeItemE()); }

// With the name "Boat" and the note "old" this gives "Boat (old)"; without a note there are no
// brackets.
QString cContentE::GetID() const {
    return mEL->note.isEmpty() ? mEL->name : mEL->name + QStringLiteral(" (") + mEL->note + QStringLiteral(")");
}

// With both flags off the answer is an empty list, not an absent one.
std::optional<QStringList> cContentE::GetSearchTerms(bool withName, bool withNote) const {
    QStringList terms;
    if (withName)
        terms.append(mEL->name);
    if (withNote)
        terms.append(mEL->note);
    return terms;
}

} // namespace tv
