// Group rows: their children, their rows in the list box (expanding adds
// the children's rows below the group's, collapsing takes them away), their
// cells and counts, their layout and export lines, and the one merged
// construct or element a group gives a new grid.
//
// Merging: every member's value is taken to its place on its own scale,
// t = (v − min) / r (1 − t for a reversed member); meta codes count for
// nothing and a cell where every member holds one stays "?". The merged
// value is low + mean(t) × (high − low) on the scale that spans all members.
#include <algorithm>
#include <cmath>
#include <utility>

#include <QScopeGuard>

#include "analysis/content/ContentLine.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentGroup.h"
#include "analysis/content/cContentGroupC.h"
#include "analysis/content/cContentGroupE.h"
#include "analysis/content/cContentItemE.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "grid/Ratings.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

const QString kFolderText = QStringLiteral("  Group");

// A text typed into a cell: a TAB would split its layout and export lines.
QString typed(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}

} // namespace

// ----- cContentGroup -------------------------------------------------------------------------

int cContentGroup::CountVisible() const {
    // A collapsed group takes one row whatever it holds, while an expanded one adds the visible
    // rows of its children at any depth: an expanded group holding two collapsed groups counts 3.
    // Collapse, ChildIndexAt and SetSelected rely on this matching the list box.
    if (!mExpanded)
        return 1;
    int n = 1;
    for (const auto& c : mChild)
        n += c->CountVisible();
    return n;
}

std::shared_ptr<cContentGroup> cContentGroup::GetGroup() {
    // shared_from_this needs the group to be owned by a shared_ptr already, so children cannot be
    // added from a constructor.
    return std::static_pointer_cast<cContentGroup>(shared_from_this());
}

std::int64_t cContentGroup::Count(const BitVector* grids) const {
    std::int64_t n = 0;
    for (const auto& c : mChild)
        n += c->Count(grids);
    return n;
}

void cContentGroup::AddRow(ContentView& lb, int row, int indent) {
    if (row != -1)
        lb.insertFolder(row, kFolderText, indent);
    else if (indent != 0)
        lb.insertFolder(lb.rowCount(), kFolderText, indent);
    else
        lb.addFolder(kFolderText);
    // Read at once, while the new row is still the latest one; the expansion below adds more rows,
    // and this index must go on meaning the group's own row.
    const int at = lb.lastIndex();
    InitRow(lb, at);
    lb.setRowItem(at, shared_from_this());
    if (mExpanded) {
        // The list box raises the expansion, which adds the children's rows.
        mExpanded = false;
        Touch();
        // Expand sets the flag back to true once the children's rows exist; until then the group
        // counts as one row, as the list shows it.
        lb.setExpanded(at, true);
    }
}

void cContentGroup::Expand(ContentView& lb, int) {
    // Appended inside the expansion, the rows become the folder's children.
    const auto children = mChild;
    // The loop runs over a copy of the shared pointers, so it stays valid and the children stay
    // alive even if mChild changes while rows are being added.
    for (const auto& c : children)
        c->AddRow(lb, -1, 0);
    mExpanded = true;
    Touch();
}

void cContentGroup::Collapse(ContentView& lb, int row) {
    // Counted before the flag is cleared: afterwards CountVisible answers 1 and no row would be
    // removed.
    const int n = CountVisible();
    mExpanded = false;
    Touch();
    if (const auto gc = itsGC())
        gc->SelCheckSet(-1, -1);
    // From the bottom up, so that a removal does not shift the rows still to go: row 4 with n = 3
    // removes 6, then 5, and keeps the group's own row. Nested groups keep their own expanded
    // flag, so AddRow opens them again with the next expansion.
    for (int r = row + n - 1; r > row; --r)
        if (r < lb.rowCount())
            lb.removeRow(r);
}

void cContentGroup::AddChild(const std::shared_ptr<cContent>& row) {
    mChild.push_back(row);
    row->setParent(GetGroup());
    Touch();
}

void cContentGroup::InsertChild(std::size_t at, const std::shared_ptr<cContent>& row) {
    // An index beyond the end appends: 9 in a group of three becomes 3. Only the tree changes
    // here; the list box rows are not touched.
    mChild.insert(mChild.begin() + std::ptrdiff_t(std::min(at, mChild.size())), row);
    row->setParent(GetGroup());
    Touch();
}

void cContentGroup::RemoveChild(const cContent* row) {
    // Found by identity, not by content. A row that is not a direct child leaves the group
    // unchanged and untouched.
    const auto it = std::find_if(mChild.begin(), mChild.end(), [row](const auto& c) { return c.get() == row; });
    if (it != mChild.end()) {
        mChild.erase(it);
        Touch();
    }
}

bool cContentGroup::Contains(const cContent* row) const {
    // The group counts as containing itself, and the search below goes down through nested groups
    // at any depth.
    if (row == this)
        return true;
    for (const auto& c : mChild) {
        if (c.get() == row)
            return true;
        if (const auto* g = dynamic_cast<const cContentGroup*>(c.get()); g && g->Contains(row))
            return true;
    }
    return false;
}

std::size_t cContentGroup::ChildIndexAt(int groupRow, int position) const {
    if (!mExpanded)
        return 0;
    // Walks the children by the rows they take up. With the group on row 10 and children of 1, 3
    // and 1 rows, position 12 answers 1, the second child, while position 13 lies inside that
    // child and answers 2, the place after it. A position beyond the last child answers the number
    // of children.
    int r = groupRow + 1;
    std::size_t k = 0;
    while (k < mChild.size() && r < position) {
        r += mChild[k]->CountVisible();
        ++k;
    }
    return k;
}

void cContentGroup::SetSelected(ContentView& lb, int firstRow, bool selected) {
    const int n = CountVisible();
    for (int r = firstRow; r < firstRow + n && r < lb.rowCount(); ++r)
        lb.setSelected(r, selected);
}

void cContentGroup::SetPercent(ContentView& lb, int row) {
    const auto gc = itsGC();
    if (!gc)
        return;
    // The overall count goes into mColPercent and the classes follow in the columns to its right,
    // in the order of mClass.
    lb.setCell(row, gc->mColPercent, gc->GetPercentStr(Count(nullptr), -1, QStringLiteral("###")));
    for (std::size_t i = 0; i < gc->mClass.size(); ++i) {
        const auto& entry = gc->mClass[i];
        lb.setCell(row, gc->mColPercent + 1 + int(i),
                   gc->GetPercentStr(Count(entry.b.get()), entry.d, QStringLiteral("###")));
    }
}

void cContentGroup::GetSameGrid(std::int64_t grid, std::vector<std::shared_ptr<cContent>>& rows,
                                std::vector<int>& listRows, int) {
    // The children of an expanded group have list rows of their own and are reached through those;
    // answering here too would report them twice. A collapsed group passes -1 because its children
    // have no list row.
    if (mExpanded)
        return;
    for (const auto& c : mChild)
        c->GetSameGrid(grid, rows, listRows, -1);
}

void cContentGroup::GetSameID(const cContent& target, std::vector<std::shared_ptr<cContent>>& rows,
                              std::vector<int>& listRows, int) {
    if (mExpanded)
        return;
    for (const auto& c : mChild)
        c->GetSameID(target, rows, listRows, -1);
}

void cContentGroup::Encode(std::vector<ContentLine>& out, bool inList) const {
    ContentLine line;
    line.group = true;
    line.children = std::int64_t(mChild.size());
    line.expanded = mExpanded;
    ContentLine::GroupTexts& texts = line.makeTexts();
    texts.name = mName;
    texts.note = mNote;
    // Lets the kind of group add its own texts to the same line before the line is moved away.
    EncodeExtra(line);
    out.push_back(std::move(line));
    // For the list, an expanded group writes only its own line, since its children are rows that
    // write theirs. Below a collapsed group inList is false, so the whole hidden subtree follows
    // its parent, whatever the nested flags say. MatchesLines reads in this same order, and the
    // two must change together.
    if (inList && mExpanded)
        return;
    for (const auto& c : mChild)
        c->Encode(out, false);
}

bool cContentGroup::MatchesLines(const std::vector<ContentLine>& lines, std::size_t& at, bool inList) const {
    if (at >= lines.size())
        return false;
    const ContentLine& l = lines[at];
    if (!l.group || l.children != std::int64_t(mChild.size()) || l.expanded != mExpanded || l.name() != mName ||
        l.note() != mNote || !ExtraMatches(l))
        return false;
    // The position is shared by the whole walk and moves past the group's line before the children
    // compare theirs. After a mismatch it stays where the comparison ended.
    ++at;
    if (inList && mExpanded)
        return true;
    for (const auto& c : mChild)
        if (!c->MatchesLines(lines, at, false))
            return false;
    return true;
}

std::shared_ptr<cContent> cContentGroup::FindItem(std::int64_t grid, std::int64_t item, bool inList) {
    if (inList && mExpanded)
        return nullptr;
    for (const auto& c : mChild)
        if (auto found = c->FindItem(grid, item, false))
            return found;
    return nullptr;
}

void cContentGroup::GetIndices(QStringList& texts, bool inList) const {
    if (inList && mExpanded)
        return;
    for (const auto& c : mChild)
        c->GetIndices(texts, false);
}

void cContentGroup::GroupDepth(int& maximum, int depth, bool inList) const {
    // The depth passed in is that of the parent, so a collapsed group holding one nested group,
    // asked with depth 0, raises the maximum to 2. The maximum is only ever raised, so one
    // variable can serve a whole run of rows.
    const int d = depth + 1;
    maximum = std::max(maximum, d);
    if (inList && mExpanded)
        return;
    for (const auto& c : mChild)
        c->GroupDepth(maximum, d, false);
}

void cContentGroup::ExportTS(QString& out, int columnFlags, bool groupsOnly, bool includeHidden, bool visible,
                             const QString& indentUnit, const QString& prefix) const {
    const auto gc = itsGC();
    if (!gc)
        return;
    QStringList cells;
    if (columnFlags & 32)
        cells.append(gc->GetPercentStr(Count(nullptr), -1, QStringLiteral("###")));
    for (const auto& entry : gc->mClass)
        cells.append(gc->GetPercentStr(Count(entry.b.get()), entry.d, QStringLiteral("###")));
    QString tail = GeneralU::gDEL + cells.join(GeneralU::gDEL);
    // A group has no value for these three columns and writes an empty field for each one shown.
    // With flags 4 and 32 and no classes, the tail is two delimiters followed by the percentage.
    for (const int flag : {4, 8, 16})
        if (columnFlags & flag)
            tail.prepend(GeneralU::gDEL);
    QString line = prefix + QStringLiteral("Group");
    // This overload gives the texts of the kind of group. It can be empty, for an element group
    // without name and note, and then no delimiter is written for it.
    const QString own = ExportTS((columnFlags & 1) != 0, (columnFlags & 2) != 0);
    if (!own.isEmpty())
        line += GeneralU::gDEL + own;
    out += line + tail + GeneralU::gEOL;
    // Once a collapsed group is passed, visible stays false for everything below it, so an
    // expanded group inside a collapsed one stays hidden unless includeHidden is set.
    if (includeHidden || (visible && mExpanded))
        for (const auto& c : mChild)
            c->ExportTS(out, columnFlags, groupsOnly, includeHidden, visible && mExpanded, indentUnit,
                        prefix + indentUnit);
}

std::int64_t cContentGroup::ExportCount(bool groupsOnly, bool includeHidden, bool visible) const {
    std::int64_t n = 1;
    // The same condition as in ExportTS, so that the count follows the same children; change both
    // together.
    if (includeHidden || (visible && mExpanded))
        for (const auto& c : mChild)
            n += c->ExportCount(groupsOnly, includeHidden, visible && mExpanded);
    return n;
}

void cContentGroup::ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden,
                                int decimals, bool visible) const {
    ExportChildren(grid, items, groupsOnly, includeHidden, decimals, visible);
}

void cContentGroup::ExportChildren(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly,
                                   bool includeHidden, int decimals, bool visible) const {
    if (includeHidden || (visible && mExpanded))
        for (const auto& c : mChild)
            c->ExportItems(grid, items, groupsOnly, includeHidden, decimals, visible && mExpanded);
}

void cContentGroup::CollectItems(const fw::Ref<Grid>& grid, ContentItems& items) const {
    // Goes through the children whether expanded or not, unlike ExportChildren, so a merged value
    // also covers the members that are hidden.
    for (const auto& c : mChild)
        c->CollectItems(grid, items);
}

QString cContentGroup::GetID() const {
    return mNote.isEmpty() ? mName : mName + QStringLiteral(" (") + mNote + QStringLiteral(")");
}

bool cContentGroup::CellChanges(const ContentView& lb, int row, int column) {
    QString* field = CellField(column);
    // Compares the text as CellAction would store it: a cell that differs from the field only by a
    // TAB in place of a space is no change.
    return field && *field != typed(lb.cell(row, column));
}

void cContentGroup::WithCellSeen(int column, const QString& text, const std::function<void()>& use) {
    QString* field = CellField(column);
    if (!field) {
        use();
        return;
    }
    const QString before = std::exchange(*field, typed(text));
    // Puts the old text back however use ends, also by an exception. The guard refers to before
    // and must be declared after it, so that it runs while before still exists. Touch is not
    // called, as nothing changes for good.
    const auto back = qScopeGuard([&] { *field = before; });
    use();
}

void cContentGroup::CellAction(ContentView& lb, int row, int column) {
    QString* field = CellField(column);
    if (!field)
        return;
    const QString text = typed(lb.cell(row, column));
    // The list shows what the row stores, TABs made spaces.
    if (text != lb.cell(row, column))
        lb.setCell(row, column, text);
    if (*field == text)
        return;
    *field = text;
    Touch();
}

// ----- cContentGroupC ---------------------------------------------------------------------------

void cContentGroupC::InitRow(ContentView& lb, int row) {
    // The order must match the columns in CellField, 1 to 4; otherwise an edit would be stored in
    // another field than the one shown.
    const QString texts[] = {mLHP, mRHP, mName, mNote};
    for (int c = 1; c <= 4; ++c) {
        lb.setCell(row, c, texts[c - 1]);
        lb.setCellEditable(row, c);
    }
    SetPercent(lb, row);
}

QString* cContentGroupC::CellField(int column) {
    switch (column) {
    case 1: return &mLHP;
    case 2: return &mRHP;
    case 3: return &mName;
    case 4: return &mNote;
    default: return nullptr;
    }
}

void cContentGroupC::Reverse(ContentView& lb, int row, bool& matchChanged,
                             std::vector<std::shared_ptr<cContent>>& reindex) {
    std::swap(mLHP, mRHP);
    Touch();
    // The children of a collapsed group are reversed with it and get row -1, as they have no list
    // row to refresh. Those of an expanded group are rows in their own right and are left alone
    // here.
    if (!mExpanded)
        for (const auto& c : mChild)
            c->Reverse(lb, -1, matchChanged, reindex);
    if (row >= 0)
        InitRow(lb, row);
}

void cContentGroupC::EncodeExtra(ContentLine& line) const {
    ContentLine::GroupTexts& texts = line.makeTexts();
    texts.lhp = mLHP;
    texts.rhp = mRHP;
}

bool cContentGroupC::ExtraMatches(const ContentLine& line) const {
    // EncodeExtra never sets rev, so a line that carries it does not describe this group.
    return !line.rev && line.lhp() == mLHP && line.rhp() == mRHP;
}

QString cContentGroupC::ExportTS(bool withName, bool withNote) const {
    QString s = cContent::ExportField(mLHP) + GeneralU::gDEL + cContent::ExportField(mRHP);
    if (withName)
        s += GeneralU::gDEL + cContent::ExportField(mName);
    if (withNote)
        s += GeneralU::gDEL + cContent::ExportField(mNote);
    return s;
}

void cContentGroupC::ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden,
                                 int decimals, bool visible) const {
    ContentItems members;
    CollectItems(grid, members);
    // A group without members gives no merged construct, and front() below needs at least one.
    if (members.constructs.empty())
        return;
    const auto& first = members.constructs.front();
    const std::int64_t n = first->Bound();
    double low = 0, high = 0;
    bool allRatings = true;
    // n is the last index, so there are n + 1 cells. The sum and the number of members are kept
    // for each cell, because a member may have no number in some of them.
    std::vector<double> sum(std::size_t(n + 1), 0.0);
    std::vector<int> counted(std::size_t(n + 1), 0);
    for (std::size_t m = 0; m < members.constructs.size(); ++m) {
        const auto& c = members.constructs[m];
        double hi = 0;
        const double lo = c->GetEndValues(hi);
        low = m == 0 ? lo : std::min(low, lo);
        high = m == 0 ? hi : std::max(high, hi);
        allRatings = allRatings && c->GetTypeCodeStr() == QLatin1String("R");
        const double r = hi - lo;
        // The first member sets the length: a longer one is cut off at n, and a shorter one adds
        // nothing beyond its own end.
        for (std::int64_t k = 0; k <= n && k <= c->Bound(); ++k) {
            const fw::Variant v = c->Value(k);
            if (v.isString())
                continue;
            // A scale whose two ends are equal has no range to divide by; its members count as the
            // middle, which reversing leaves at 0.5.
            const double t = r == 0 ? 0.5 : v.toDouble() / r;
            sum[std::size_t(k)] += c->rev ? 1 - t : t;
            ++counted[std::size_t(k)];
        }
    }
    fw::Ref<Construct> merged;
    // Whole ratings are kept only when every member is of type R and no decimals are wanted; a
    // single member of another type turns the merged construct into Floats.
    const bool whole = allRatings && decimals == 0;
    if (whole) {
        auto c = fw::Ref<Ratings>::make();
        c->Constructor(grid, n + 1, fw::toInt64(std::round(low)), fw::toInt64(std::round(high)), mLHP, mRHP, mName,
                       QString());
        merged = c;
    } else {
        auto c = fw::Ref<Floats>::make();
        c->Constructor(grid, n + 1, decimals, low, high, mName, QString());
        c->SetEndRangeStr(mLHP, mRHP);
        merged = c;
    }
    for (std::int64_t k = 0; k <= n; ++k) {
        // No member has a number here, and the mean below would divide by 0.
        if (counted[std::size_t(k)] == 0) {
            merged->SetValStr(k, QStringLiteral("?"));
            continue;
        }
        // The mean place is laid onto the common scale: places 0.5 and 1 have the mean 0.75, which
        // on a scale from 1 to 5 gives 1 + 0.75 × 4 = 4.
        const double value = low + sum[std::size_t(k)] / counted[std::size_t(k)] * (high - low);
        merged->SetValStr(k, fw::str(whole ? std::round(value) : value));
    }
    merged->Weight = double(members.constructs.size());
    // The merged construct goes in before the children, so a group precedes its members in the
    // result, at each level of nesting.
    items.constructs.push_back(merged);
    ExportChildren(grid, items, groupsOnly, includeHidden, decimals, visible);
}

QString cContentGroupC::GetID() const {
    // The name is repeated after both poles: warm and cold with the name mood give "warm mood—cold
    // mood", and without a name just the poles.
    const QString q = mName.isEmpty() ? QString() : QStringLiteral(" ") + mName;
    return mLHP + q + QStringLiteral("\u2014") + mRHP + q;
}

std::optional<QStringList> cContentGroupC::GetSearchTerms(bool withName, bool withNote) const {
    QStringList terms{mLHP, mRHP};
    if (withName)
        terms.append(mName);
    if (withNote)
        terms.append(mNote);
    return terms;
}

void cContentGroupC::SetName() {
    if (mChild.empty())
        return;
    const QStringList data = mChild.front()->GetNameData();
    // value() answers an empty string for an index the list does not have, so short name data
    // clears a text instead of failing. The note is kept.
    mName = data.value(0);
    mLHP = data.value(1);
    mRHP = data.value(2);
    Touch();
}

// ----- cContentGroupE ---------------------------------------------------------------------------

void cContentGroupE::InitRow(ContentView& lb, int row) {
    lb.setCell(row, 1, mName);
    lb.setCell(row, 2, mNote);
    lb.setCellEditable(row, 1);
    lb.setCellEditable(row, 2);
    SetPercent(lb, row);
}

QString* cContentGroupE::CellField(int column) {
    switch (column) {
    case 1: return &mName;
    case 2: return &mNote;
    default: return nullptr;
    }
}

QString cContentGroupE::ExportTS(bool withName, bool withNote) const {
    // Joining the parts leaves no stray delimiter when only one is wanted, and gives the empty
    // string that the group's export line tests for when neither is.
    QStringList parts;
    if (withName)
        parts.append(cContent::ExportField(mName));
    if (withNote)
        parts.append(cContent::ExportField(mNote));
    return parts.join(GeneralU::gDEL);
}

void cContentGroupE::ExportItems(const fw::Ref<Grid>& grid, ContentItems& items, bool groupsOnly, bool includeHidden,
                                 int decimals, bool visible) const {
    ContentItems members;
    CollectItems(grid, members);
    if (members.elements.empty())
        return;
    // The first element sets the length of the merged one; values of other elements beyond it are
    // ignored.
    const std::size_t n = members.elements.front().mData.size();
    std::vector<double> mean(n, 0.0);
    for (const auto& e : members.elements)
        for (std::size_t j = 0; j < n && j < e.mData.size(); ++j)
            mean[j] += e.mData[j];
    for (double& v : mean)
        v /= double(members.elements.size());
    // A group belongs to no grid: its merged element is noted as merged.
    items.elements.emplace_back(mName, QStringLiteral("Merged group"), std::int64_t(members.elements.size()),
                                std::move(mean));
    ExportChildren(grid, items, groupsOnly, includeHidden, decimals, visible);
}

std::optional<QStringList> cContentGroupE::GetSearchTerms(bool withName, bool withNote) const {
    QStringList terms;
    if (withName)
        terms.append(mName);
    if (withNote)
        terms.append(mNote);
    return terms;
}

void cContentGroupE::SetName() {
    if (!mChild.empty()) {
        mName = mChild.front()->GetNameData().value(0);
        Touch();
    }
}

} // namespace tv
