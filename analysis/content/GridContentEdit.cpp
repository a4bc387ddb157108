// Editing the arrangement of the content list: groups made, dissolved and
// appended to, rows deleted and dragged, reversals aligned; the selection
// rules (a selected group selects what it shows), the item count and the
// groups' percentages, reversing constructs, and the undo stack of layout
// snapshots (the last gUndoMax + 1, no redo).
//
// No group ever goes into itself: appending or dropping rows into a group
// that lies among (or inside) the rows moved is refused before anything
// changes, so every parent chain ends at the top level.
#include <algorithm>

#include "analysis/GridSOCIO.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroupC.h"
#include "analysis/content/cContentGroupE.h"
#include "framework/core/Numbers.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv {

std::shared_ptr<cContentGroup> GridContent::newGroup() {
    if (mCon)
        return std::make_shared<cContentGroupC>(shared_from_this());
    return std::make_shared<cContentGroupE>(shared_from_this());
}

// ----- grouping -------------------------------------------------------------------------------

void GridContent::DoGroup() {
    UndoSave(QStringLiteral("Group"));
    const auto group = newGroup();
    // Only the selected rows are read: the list may hold thousands.
    const std::vector<int> chosen = itsLB.selectedRows();
    if (chosen.empty()) {
        group->AddRow(itsLB, 0, 0);
        itsLB.setSelected(0, true);
        ClearLastClick();
        return;
    }
    // Bottom up: a collapse takes rows below the group only, so the rows
    // still to look at keep their numbers.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        if (itsLB.selected(*it) && GetCCG(*it) && itsLB.expanded(*it))
            itsLB.setExpanded(*it, false);
    // Each selected row now shows nothing inside it; adjacent ones go as
    // one run, bottom up, their items collected bottom up.
    const std::vector<int> taken = itsLB.selectedRows();
    std::vector<std::shared_ptr<cContent>> items;
    items.reserve(taken.size());
    int top = 0;
    for (std::size_t end = taken.size(); end > 0;) {
        std::size_t begin = end - 1;
        while (begin > 0 && taken[begin - 1] == taken[begin] - 1)
            --begin;
        for (std::size_t k = end; k > begin; --k)
            items.push_back(GetCC(taken[k - 1]));
        itsLB.removeRows(taken[begin], int(end - begin));
        top = taken[begin];
        end = begin;
    }
    const auto parent = items.empty() ? nullptr : items.back()->mParent();
    // Rows taken out of groups leave those groups with fewer items to count.
    bool fromGroups = false;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it)
            continue;
        fromGroups = fromGroups || (*it)->mParent();
        (*it)->RemoveFromParent();
        group->AddChild(*it);
    }
    group->SetName();
    if (parent) {
        const int prow = FindItem(parent.get(), std::min(top, itsLB.rowCount()) - 1, true);
        if (prow >= 0) {
            const std::size_t at = parent->ChildIndexAt(prow, top);
            itsLB.setExpanded(prow, false);
            parent->InsertChild(at, group);
            itsLB.setExpanded(prow, true);
        } else {
            group->AddRow(itsLB, top, 0);
        }
    } else {
        group->AddRow(itsLB, top, 0);
    }
    if (top < itsLB.rowCount())
        itsLB.setSelected(top, true);
    ClearLastClick();
    if (fromGroups)
        UpDatePercent();
}

void GridContent::DoUngroup() {
    UndoSave(QStringLiteral("Ungroup"));
    std::vector<std::pair<std::shared_ptr<cContentGroup>, int>> groups;
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (itsLB.selected(r))
            if (const auto g = GetCCG(r))
                groups.emplace_back(g, r);
    SelSet(false, 0, -1);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        const auto& g = it->first;
        const int row = FindItem(g.get(), std::min(it->second, itsLB.rowCount() - 1), true);
        if (row < 0)
            continue;
        if (itsLB.expanded(row))
            itsLB.setExpanded(row, false);
        const auto children = g->mChild;
        if (const auto parent = g->mParent()) {
            const int prow = FindItem(parent.get(), row - 1, true);
            const std::size_t at = std::size_t(
                std::find_if(parent->mChild.begin(), parent->mChild.end(), [&](const auto& c) { return c == g; }) -
                parent->mChild.begin());
            if (prow >= 0)
                itsLB.setExpanded(prow, false);
            g->RemoveFromParent();
            for (std::size_t k = 0; k < children.size(); ++k)
                parent->InsertChild(at + k, children[k]);
            g->mChild.clear();
            g->Touch();
            if (prow >= 0) {
                itsLB.setExpanded(prow, true);
                for (const auto& c : children) {
                    const int cr = FindItem(c.get(), prow, false);
                    if (cr >= 0)
                        itsLB.setSelected(cr, true);
                }
            }
        } else {
            itsLB.removeRow(row);
            int at = row;
            for (const auto& c : children) {
                c->setParent(nullptr);
                c->AddRow(itsLB, at, 0);
                itsLB.setSelected(at, true);
                at += c->CountVisible();
            }
            g->mChild.clear();
            g->Touch();
        }
    }
    ClearLastClick();
}

QStringList GridContent::GetGroupsMenu(const QString& code) const {
    QStringList entries;
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        const auto cc = GetCC(r);
        if (cc && cc->IsGroup())
            entries.append(cc->GetID() + QStringLiteral("\t") + code + QStringLiteral("\t") + QString::number(r));
    }
    return entries;
}

bool GridContent::DoGroupAppend(int targetRow, int row) {
    const auto target = GetCCG(targetRow);
    if (row == targetRow || !target)
        return false;
    // Refused: the target would go into itself.
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        if (row == -1 ? (r == targetRow || !itsLB.selected(r)) : r != row)
            continue;
        const auto g = GetCCG(r);
        if (g && g->Contains(target.get()))
            return false;
    }
    if (row == -1) {
        itsLB.setSelected(targetRow, false);
        // A selected row inside a selected, expanded group goes with the group.
        for (int r = 0; r < itsLB.rowCount(); ++r)
            if (itsLB.selected(r))
                if (const auto g = GetCCG(r); g && g->mExpanded)
                    for (int k = r + 1; k < r + g->CountVisible(); ++k)
                        itsLB.setSelected(k, false);
    }
    UndoSave(QStringLiteral("Append"));
    const auto moved = DoDelete(row);
    const int trow = FindItem(target.get(), 0, false);
    if (trow >= 0 && target->mExpanded) {
        itsLB.setExpanded(trow, false);
        for (const auto& m : moved)
            target->AddChild(m);
        itsLB.setExpanded(trow, true);
    } else {
        for (const auto& m : moved)
            target->AddChild(m);
    }
    // The target counts more items, the groups the rows left fewer.
    UpDatePercent();
    return true;
}

void GridContent::DoCollapse(int row) {
    if (const auto g = GetCCG(row))
        g->Collapse(itsLB, row);
}

void GridContent::DoExpand(int row) {
    if (const auto g = GetCCG(row))
        g->Expand(itsLB, row);
    SelCheck();
}

std::vector<std::shared_ptr<cContent>> GridContent::DoDelete(int row) {
    std::vector<std::shared_ptr<cContent>> removed;
    int r = row < 0 ? 0 : row;
    while (r < itsLB.rowCount()) {
        const bool take = row == -1 ? itsLB.selected(r) : r == row;
        if (!take) {
            ++r;
            continue;
        }
        const auto cc = GetCC(r);
        if (cc) {
            cc->RemoveFromParent();
            removed.push_back(cc);
            if (const auto g = cc->GetGroup(); g && g->mExpanded) {
                itsLB.setExpanded(r, false);
                g->mExpanded = true;
                g->Touch();
            }
        }
        itsLB.removeRow(r);
        if (row != -1)
            break;
    }
    ClearLastClick();
    return removed;
}

bool GridContent::DragReorder(int newPosition, int parentRow) {
    // The drop's rows are counted after the moved rows left: find the target
    // among the rows that stay, before anything moves.
    std::shared_ptr<cContentGroup> target;
    if (parentRow >= 0) {
        int kept = -1;
        for (int r = 0; r < itsLB.rowCount(); ++r) {
            if (itsLB.selected(r))
                continue;
            // Rows shown inside a selected group go with it.
            bool inside = false;
            for (auto p = GetCC(r)->mParent(); p && !inside; p = p->mParent()) {
                const int pr = FindItem(p.get(), r - 1, true);
                inside = pr >= 0 && itsLB.selected(pr);
            }
            if (inside)
                continue;
            if (++kept == parentRow) {
                target = GetCCG(r);
                break;
            }
        }
        if (!target)
            return false;
    }
    UndoSave(QStringLiteral("Drag"));
    SelCheckSet(-1, -1);
    const auto moved = DoDelete(-1);
    bool wasExpanded = false;
    int trow = -1;
    if (target) {
        trow = FindItem(target.get(), 0, false);
        if (trow >= 0 && target->mExpanded) {
            wasExpanded = true;
            std::size_t at = target->ChildIndexAt(trow, newPosition);
            itsLB.setExpanded(trow, false);
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                target->InsertChild(at, *it);
        } else {
            for (auto it = moved.rbegin(); it != moved.rend(); ++it)
                target->InsertChild(0, *it);
        }
    }
    int shown = 0;
    if (!target) {
        const int at = std::clamp(newPosition, 0, itsLB.rowCount());
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            (*it)->setParent(nullptr);
            (*it)->AddRow(itsLB, at, 0);
        }
        for (const auto& m : moved)
            shown += m->CountVisible();
        SelSet(true, at, at + shown - 1);
    } else if (wasExpanded) {
        itsLB.setExpanded(trow, true);
        int first = itsLB.rowCount();
        for (const auto& m : moved) {
            const int r = FindItem(m.get(), trow, false);
            if (r >= 0) {
                first = std::min(first, r);
                shown += m->CountVisible();
            }
        }
        if (shown > 0)
            SelSet(true, first, first + shown - 1);
    }
    ClearLastClick();
    UpDatePercent();
    return true;
}

void GridContent::DoAlign(int row, bool selectedOnly) {
    const auto reference = GetCC(row);
    if (!reference || reference->IsGroup() || !itsSocio)
        return;
    const bool refRev = reference->GetReverse();
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        if (selectedOnly && !itsLB.selected(r)) {
            itsLB.setSelected(r, false);
            continue;
        }
        const auto cc = GetCC(r);
        if (!cc || cc->IsGroup() || r == row) {
            itsLB.setSelected(r, false);
            continue;
        }
        const double m = itsSocio->GetMatch(reference->mGN, reference->mIN, cc->mGN, cc->mIN);
        const bool endReversed = refRev != (m < 0);
        itsLB.setSelected(r, cc->GetReverse() != endReversed);
    }
    DoReverse(-1, QStringLiteral("Align"));
}

// ----- selection ----------------------------------------------------------------------------------

int GridContent::FindItem(const cContent* item, int start, bool upwards) const {
    if (upwards) {
        for (int r = std::min(start, itsLB.rowCount() - 1); r >= 0; --r)
            if (itsLB.rowItem(r).get() == item)
                return r;
    } else {
        for (int r = std::max(start, 0); r < itsLB.rowCount(); ++r)
            if (itsLB.rowItem(r).get() == item)
                return r;
    }
    return -1;
}

std::shared_ptr<cContent> GridContent::FindItem(std::int64_t grid, std::int64_t item) const {
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (const auto cc = GetCC(r))
            if (auto found = cc->FindItem(grid, item, true))
                return found;
    return nullptr;
}

void GridContent::SelSet(bool selected, int first, int last) {
    if (last < 0)
        last = itsLB.rowCount() - 1;
    for (int r = std::max(first, 0); r <= last && r < itsLB.rowCount(); ++r)
        itsLB.setSelected(r, selected);
}

int GridContent::SelRange(int& last) const {
    int first = -1;
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (itsLB.selected(r)) {
            if (first < 0)
                first = r;
            last = r;
        }
    return first;
}

void GridContent::SelCheckSet(int first, int last) {
    mSelChkF = first;
    mSelChkT = last < 0 ? first : last;
}

void GridContent::SelCheck(int first, int last) {
    int r = first;
    while (r <= last && r < itsLB.rowCount()) {
        const auto g = GetCCG(r);
        if (g && itsLB.selected(r)) {
            const int n = g->CountVisible();
            for (int k = r + 1; k < r + n && k < itsLB.rowCount(); ++k)
                itsLB.setSelected(k, true);
            r += n;
        } else {
            ++r;
        }
    }
}

void GridContent::SelCheck() {
    if (mSelChkF < 0)
        return;
    const int first = mSelChkF, last = mSelChkT;
    mSelChkF = -1;
    SelCheck(first, last);
}

bool GridContent::ParentSelected(const cContent& item, int row) const {
    const auto parent = item.mParent();
    if (!parent)
        return false;
    const int r = FindItem(parent.get(), row - 1, true);
    return r >= 0 && itsLB.selected(r);
}

// ----- counts ---------------------------------------------------------------------------------------

void GridContent::forTopLevel(const std::function<void(cContent&, int)>& f) const {
    int r = 0;
    while (r < itsLB.rowCount()) {
        const auto cc = GetCC(r);
        if (!cc) {
            ++r;
            continue;
        }
        f(*cc, r);
        r += cc->CountVisible();
    }
}

std::int64_t GridContent::CountAll() const {
    std::int64_t n = 0;
    forTopLevel([&](cContent& cc, int) { n += cc.Count(nullptr); });
    return n;
}

void GridContent::UpDateCount() {
    mCount = CountAll();
    UpDatePercent();
}

void GridContent::UpDatePercent() {
    for (int r = 0; r < itsLB.rowCount(); ++r)
        if (const auto g = GetCCG(r))
            g->SetPercent(itsLB, r);
}

QString GridContent::GetPercentStr(std::int64_t count, std::int64_t total, const QString& mask) const {
    if (count == -1)
        count = total = 888;
    else if (total == -1)
        total = mCount;
    const QString n = StringU::NStr(double(count), mask, mNumSp);
    // Nothing to take a share of (an empty list, a class whose grids are
    // gone): the count stands alone.
    if (total <= 0)
        return n + QStringLiteral(" ");
    return n + QStringLiteral(" ") + StringU::NStr(double(count) * 100.0 / double(total), mask + QStringLiteral(".0"), mNumSp);
}

// ----- reversal ---------------------------------------------------------------------------------------

void GridContent::DoReverse(int row, const QString& undoName) {
    UndoSave(undoName);
    bool changed = false;
    std::vector<std::shared_ptr<cContent>> reindex;
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        if (row == -1 ? !itsLB.selected(r) : r != row)
            continue;
        if (const auto cc = GetCC(r))
            cc->Reverse(itsLB, r, changed, reindex);
    }
    for (const auto& item : reindex)
        IndexSet(item, FindItem(item.get(), 0, false), changed);
    if (changed)
        FillMatch();
}

void GridContent::ReverseStr(QString& text) {
    if (text.isEmpty() || text == kTarget)
        return;
    if (text.startsWith(kMark))
        text.remove(0, kMark.size());
    else
        text.prepend(kMark);
}

namespace {

// Entries [from, to) of `entries` replaced by `with`. The entries after
// them move once, by swapping: an entry that owns its lines moves only
// its handle.
template <typename T>
void spliceRange(std::vector<T>& entries, std::size_t from, std::size_t to, std::vector<T>&& with) {
    const std::size_t had = to - from, size = entries.size();
    const auto at = [&](std::size_t k) { return entries.begin() + std::ptrdiff_t(k); };
    if (with.size() > had) {
        entries.resize(size + with.size() - had);
        std::rotate(at(to), at(size), entries.end());
    } else if (with.size() < had) {
        std::rotate(at(from + with.size()), at(to), entries.end());
        entries.resize(size - (had - with.size()));
    }
    std::move(with.begin(), with.end(), at(from));
}

// Whether the step's rows [from, to) are whole top-level rows: every group
// that shows its children as rows of their own has them all inside.
bool wholeRows(const std::vector<GridContent::RowLines>& rows, std::size_t from, std::size_t to) {
    // The child rows each open group still waits for, innermost last.
    std::vector<std::int64_t> open;
    for (std::size_t k = from; k < to; ++k) {
        if (rows[k].empty())
            return false;
        const ContentLine& l = rows[k].front();
        if (!open.empty())
            --open.back();
        if (l.group && l.expanded && l.children > 0)
            open.push_back(l.children);
        while (!open.empty() && open.back() == 0)
            open.pop_back();
    }
    return open.empty();
}

} // namespace

// ----- undo ----------------------------------------------------------------------------------------------

void GridContent::UndoSave(const QString& name) {
    // A new edit leaves nothing to redo.
    mRedo.clear();
    pushUndo(name);
}

void GridContent::pushUndo(const QString& name) {
    // Every structural edit records its snapshot first: the collection now
    // differs from its file.
    host_.markChanged();
    Snapshot snapshot = stepNamed(name);
    const int n = itsLB.rowCount();
    if (mUndo.empty()) {
        snapshot.rows = linesOfRows(0, n);
        markRows(mMarks, 0, n);
        mMarksKnown = true;
    } else {
        // The rows at the top and at the bottom that still read as the
        // newest step's rows stay there; only the rows between are written.
        std::vector<RowLines>& rows = mUndo.back().rows;
        int first = 0, last = n;
        std::size_t keptFrom = rows.size();
        keptEnds(rows, first, last, keptFrom);
        // The step before keeps the rows it had there.
        std::vector<RowLines> before(std::make_move_iterator(rows.begin() + first),
                                     std::make_move_iterator(rows.begin() + std::ptrdiff_t(keptFrom)));
        spliceRange(rows, std::size_t(first), keptFrom, linesOfRows(first, last));
        snapshot.rows = std::move(rows);
        Snapshot& previous = mUndo.back();
        previous.rows = std::move(before);
        previous.head = std::size_t(first);
        previous.span = std::size_t(last - first);
        if (mMarksKnown) {
            std::vector<RowMark> changed;
            markRows(changed, first, last);
            spliceRange(mMarks, std::size_t(first), keptFrom, std::move(changed));
        } else {
            markRows(mMarks, 0, n);
            mMarksKnown = true;
        }
    }
    itsLB.restartUnmoved();
    mMarkedAt = cContent::LastStamp();
    mOldTouched = false;
    mUndo.push_back(std::move(snapshot));
    while (qsizetype(mUndo.size()) > qsizetype(VersionU::gUndoMax) + 1)
        mUndo.erase(mUndo.begin());
}

GridContent::Snapshot GridContent::stepNamed(const QString& name) const {
    Snapshot step;
    step.name = name;
    if (const auto target = mCCMatch.lock()) {
        step.targetGrid = target->mGN;
        step.targetItem = target->mIN;
    }
    return step;
}

void GridContent::keptEnds(const std::vector<RowLines>& rows, int& first, int& last, std::size_t& keptFrom) const {
    const int n = last;
    // Whether list row r reads as the old row k.
    const auto same = [&](int r, std::size_t k) {
        const cContent* cc = itsLB.rowObject(r);
        if (mMarksKnown) {
            // The same object with the same stamp as then writes the
            // same lines: only where that fails are lines read.
            const RowMark& m = mMarks[k];
            return cc == m.row && (!cc || cc->Stamp() == m.stamp);
        }
        std::size_t at = 0;
        return cc ? cc->MatchesLines(rows[k], at, true) && at == rows[k].size() : rows[k].empty();
    };
    if (mMarksKnown) {
        // The rows the list kept at either end since the marks hold the
        // marked objects still; unless one of the rows then changed,
        // they all read as their marks without looking at them.
        const UnmovedRows kept = itsLB.unmoved();
        const auto unchanged = [&](std::size_t k) {
            return !mMarks[k].row || mMarks[k].row->Stamp() == mMarks[k].stamp;
        };
        const int top = std::max(std::min({kept.top, n, int(keptFrom)}), 0);
        if (!mOldTouched)
            first = top;
        for (; first < top && unchanged(std::size_t(first)); ++first) {
        }
        const int bottom = std::max(std::min(kept.bottom, std::min(last, int(keptFrom)) - first), 0);
        int k = mOldTouched ? 0 : bottom;
        for (; k < bottom && unchanged(keptFrom - 1 - std::size_t(k)); ++k) {
        }
        last -= k;
        keptFrom -= std::size_t(k);
    }
    for (; first < n && std::size_t(first) < keptFrom && same(first, std::size_t(first)); ++first) {
    }
    for (; last > first && keptFrom > std::size_t(first) && same(last - 1, keptFrom - 1); --last)
        --keptFrom;
}

void GridContent::markRows(std::vector<RowMark>& marks, int first, int last) const {
    marks.clear();
    marks.reserve(std::size_t(std::max(last - first, 0)));
    for (int r = first; r < last; ++r) {
        const cContent* cc = itsLB.rowObject(r);
        marks.push_back({cc, cc ? cc->Stamp() : 0});
    }
}

std::vector<GridContent::RowLines> GridContent::linesOfRows(int first, int last) const {
    std::vector<RowLines> rows(std::size_t(std::max(last - first, 0)));
    for (int r = first; r < last; ++r)
        if (const cContent* cc = itsLB.rowObject(r))
            cc->Encode(rows[std::size_t(r - first)], true);
    return rows;
}

QString GridContent::UndoState() const { return mUndo.empty() ? QString() : mUndo.back().name; }

QString GridContent::RedoState() const { return mRedo.empty() ? QString() : mRedo.back().name; }

void GridContent::restoreRows(const Snapshot& snapshot) {
    const std::vector<RowLines>& rows = snapshot.rows;
    // The rows at either end that read as the step's stay; what lies
    // between is built from the step's lines, in whole top-level rows so
    // that no group is cut apart.
    const int n = itsLB.rowCount();
    int first = 0, last = n;
    std::size_t keptFrom = rows.size();
    keptEnds(rows, first, last, keptFrom);
    const auto topLevel = [&](int r) {
        const cContent* cc = itsLB.rowObject(r);
        return cc && !cc->mParent();
    };
    for (; first > 0 && first < n && !topLevel(first); --first) {
    }
    for (; last < n && !topLevel(last); ++last)
        ++keptFrom;
    if (!wholeRows(rows, std::size_t(first), keptFrom)) {
        first = 0;
        last = n;
        keptFrom = rows.size();
    }
    adoptRows(buildRows(std::span(rows).subspan(std::size_t(first), keptFrom - std::size_t(first))),
              snapshot.targetGrid, snapshot.targetItem, first, last);
}

void GridContent::Undo() {
    if (mUndo.empty())
        return;
    // What the list is now, whole, for Redo to give back.
    Snapshot redo = stepNamed(mUndo.back().name);
    redo.rows = linesOfRows(0, itsLB.rowCount());
    restoreRows(mUndo.back());
    mRedo.push_back(std::move(redo));
    std::vector<RowLines> lines = std::move(mUndo.back().rows);
    mUndo.pop_back();
    mMarksKnown = false;
    // The step below now becomes the newest: whole again.
    if (!mUndo.empty()) {
        Snapshot& below = mUndo.back();
        spliceRange(lines, below.head, below.head + below.span, std::move(below.rows));
        below.rows = std::move(lines);
        below.head = below.span = 0;
    }
    ClearLastClick();
}

void GridContent::Redo() {
    if (mRedo.empty())
        return;
    Snapshot step = std::move(mRedo.back());
    mRedo.pop_back();
    // The list as it is becomes the step Undo takes back again.
    pushUndo(step.name);
    // The marks now stand for that step, not for the rows given back: the
    // rows that stay are told by their lines.
    mMarksKnown = false;
    restoreRows(step);
    ClearLastClick();
}

} // namespace tv
