// The layout text: record "A" of the collection file and the undo
// snapshots. Reading is outside input: every line is split once, every
// number is checked to be a whole number naming a grid or item that exists,
// a group's child count is checked against the lines that follow, nesting
// is read with an explicit stack (and bounded), and the rows are made only
// when the whole text has read; a refusal names its line.
#include <algorithm>

#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentLayoutException.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContentC.h"
#include "analysis/content/cContentE.h"
#include "analysis/content/cContentGroupC.h"
#include "analysis/content/cContentGroupE.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "util/BitVector.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Deeper nesting than any arrangement made by hand; the row walks recurse
// once per level.
constexpr int kMaxDepth = 500;

// Takes a line counted from 0 and reports it counted from 1.
[[noreturn]] void refuseLayout(qsizetype line, const QString& why) {
    throw ContentLayoutException(QStringLiteral("line ") + QString::number(line + 1) + QStringLiteral(": ") + why);
}

// A whole number in decimal (a leading minus allowed); refuses anything else.
std::int64_t number(const fw::Fields& f, qsizetype n, qsizetype line, const QString& what) {
    const QStringView text = f.view(n).trimmed();
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // An empty field and a number too large for 64 bits end here as well. The quoted text is cut
    // to 40 characters to keep the message short.
    if (!ok)
        refuseLayout(line, what + QStringLiteral(" \"") + text.left(40).toString() + QStringLiteral("\" is not a whole number"));
    return std::int64_t(v);
}

// Fields are counted from 1, so n is also the number of the last field the caller is going to
// read.
void need(const fw::Fields& f, qsizetype n, qsizetype line) {
    if (f.count() < n)
        refuseLayout(line, QStringLiteral("the line has ") + QString::number(f.count()) + QStringLiteral(" fields, not ") +
                         QString::number(n));
}

// The match-target line: its grid number (negative: none) and item number.
std::int64_t matchTarget(const QString& text, qsizetype line, std::int64_t& item) {
    const fw::Fields o(text, GeneralU::gDEL);
    if (o.view(1) != QLatin1String("O"))
        refuseLayout(line, QStringLiteral("the match-target line is missing"));
    need(o, 2, line);
    const std::int64_t g = number(o, 2, line, QStringLiteral("the grid number"));
    // With a negative grid the item field is not looked at, so the "O\t-1\t" that EncodeLines
    // writes for no target reads back without a number in it.
    item = -1;
    if (g >= 0) {
        need(o, 3, line);
        item = number(o, 3, line, QStringLiteral("the item number"));
    }
    return g;
}

} // namespace

// ----- writing ---------------------------------------------------------------------------------

QStringList GridContent::EncodeLines() const {
    // The target line comes first and is written even without a target, because Decode and
    // FromRecord refuse a layout that lacks it.
    QStringList out;
    const auto target = mCCMatch.lock();
    if (target)
        out.append(QStringLiteral("O\t") + QString::number(target->mGN) + GeneralU::gDEL + QString::number(target->mIN));
    else
        out.append(QStringLiteral("O\t-1\t"));
    // Only a lower bound: a collapsed group is one row but may write a line for each entry below
    // it.
    out.reserve(qsizetype(itsLB.rowCount()) + 1);
    // Each row's lines are written as the row is read: the layout of a
    // large list is never held twice.
    std::vector<ContentLine> lines;
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        const cContent* cc = itsLB.rowObject(r);
        if (!cc)
            continue;
        lines.clear();
        // Passing true makes an expanded group write only its own line, as its children are list
        // box rows that this loop reaches themselves. With false they would be written twice.
        cc->Encode(lines, true);
        for (const ContentLine& line : lines)
            out.append(line.text(mCon));
    }
    return out;
}

// Every line ends in a newline, the last one too; Decode drops the empty line this leaves at the
// end.
QString GridContent::Encode() const {
    QString text;
    for (const QString& line : EncodeLines())
        text += line + QLatin1Char('\n');
    return text;
}

// Builds the record that FromRecord reads: the "A" line, the line of grid numbers, then the
// layout. The fields of the "A" line are the tag, the state, C or E for the kind of list, the
// identifier flags and the power. FromRecord takes up fields 3 to 5 and does not read the state.
QStringList GridContent::EncodeRecord(const QStringList& gridNumbers) {
    QString state;
    if (itsSocio)
        state = QStringLiteral("S");
    else if (GetNCommon() > 0)
        state = QStringLiteral("P");
    QStringList out{QStringLiteral("A\t") + state + GeneralU::gDEL + (mCon ? QStringLiteral("C") : QStringLiteral("E")) + GeneralU::gDEL +
                        QString::number(mIDflags) + GeneralU::gDEL + fw::str(mPower),
                    gridNumbers.join(GeneralU::gDEL)};
    out += EncodeLines();
    return out;
}

// ----- reading ------------------------------------------------------------------------------------

std::vector<ContentLine> GridContent::readRows(const QStringList& lines, qsizetype at, qsizetype lineBase) const {
    std::vector<ContentLine> out;
    // The entries each open group still waits for, innermost last.
    std::vector<std::int64_t> open;
    const qsizetype end = lines.size();
    fw::Fields f;
    for (; at < end; ++at) {
        // lines may be a cut from a longer text; lineBase turns its index into the line of the
        // whole, so that a refusal names the right one.
        const qsizetype line = lineBase + at;
        f.assign(lines[at], GeneralU::gDEL);
        const QStringView tag = f.view(1);
        const bool item = tag == QLatin1String("I");
        // Outside a group a line with another tag ends the rows; inside one it means that
        // announced entries are lacking.
        if (!item && tag != QLatin1String("G")) {
            if (!open.empty())
                refuseLayout(line, QStringLiteral("a group's entries end early"));
            break;
        }
        ContentLine l;
        if (item) {
            need(f, 4, line);
            l.grid = number(f, 2, line, QStringLiteral("the grid number"));
            l.item = number(f, 3, line, QStringLiteral("the item number"));
            // The grid number must pass before GetGrid uses it, and the grid must be known before
            // the item can be checked against its constructs or elements.
            if (l.grid < 0 || l.grid >= itsGrids->Count())
                refuseLayout(line, QStringLiteral("grid ") + QString::number(l.grid) + QStringLiteral(" is not one of the ") +
                                 StringU::CountStr(itsGrids->Count(), QStringLiteral("grid"), QStringLiteral("grids")));
            const fw::Ref<Grid> grid = itsGrids->GetGrid(l.grid);
            const std::int64_t n = mCon ? grid->Constructs->Count() : grid->GetElements()->Count();
            if (l.item < 0 || l.item >= n)
                refuseLayout(line, QStringLiteral("item ") + QString::number(l.item) + QStringLiteral(" is not one of the ") +
                                 (mCon ? StringU::CountStr(n, QStringLiteral("construct"), QStringLiteral("constructs"))
                                       : StringU::CountStr(n, QStringLiteral("element"), QStringLiteral("elements"))) +
                                 QStringLiteral(" of grid ") + QString::number(l.grid));
            l.index = f.text(4);
            // The fifth field is optional and counts only in a construct list.
            l.rev = mCon && f.count() >= 5 && f.view(5) == QLatin1String("R");
        } else {
            // A construct group carries two more texts than an element group, in fields 6 and 7.
            need(f, mCon ? 7 : 5, line);
            l.group = true;
            l.children = number(f, 2, line, QStringLiteral("the number of entries"));
            // Each entry takes a line at least.
            if (l.children < 0 || l.children > end - at - 1)
                refuseLayout(line, QStringLiteral("the group announces ") +
                                 StringU::CountStr(l.children, QStringLiteral("entry"), QStringLiteral("entries")) +
                                 QStringLiteral(" but ") +
                                 StringU::CountStr(end - at - 1, QStringLiteral("line follows"),
                                                   QStringLiteral("lines follow")));
            l.expanded = f.view(3) == QLatin1String("E");
            ContentLine::GroupTexts& texts = l.makeTexts();
            texts.name = StringU::EOLReinstateCR(f.text(4));
            texts.note = StringU::EOLReinstateCR(f.text(5));
            if (mCon) {
                texts.lhp = StringU::EOLReinstateCR(f.text(6));
                texts.rhp = StringU::EOLReinstateCR(f.text(7));
            }
        }
        // The line is taken off its parent's count before its own group is opened; the other way
        // round, a group would count as its own first entry.
        if (!open.empty())
            --open.back();
        // A group without entries is complete on its own line, so it is never opened and does not
        // add to the depth.
        if (l.group && l.children > 0) {
            if (int(open.size()) >= kMaxDepth)
                refuseLayout(line, QStringLiteral("groups are nested more than ") + QString::number(kMaxDepth) +
                                 QStringLiteral(" deep"));
            open.push_back(l.children);
        }
        // One line can complete several groups. For a group of 2 holding an item and a group of 1,
        // the counts run 2, then 1, then 0 and 1, then 0 and 0 after the inner item, and both are
        // closed.
        while (!open.empty() && open.back() == 0)
            open.pop_back();
        out.push_back(std::move(l));
    }
    // The text ran out inside a group, so the line named is the one after the last.
    if (!open.empty())
        refuseLayout(lineBase + end, QStringLiteral("a group's entries end early"));
    return out;
}

GridContent::BuiltRows GridContent::buildRows(const std::vector<ContentLine>& lines) const {
    auto it = lines.begin();
    return buildRows([&]() -> const ContentLine* { return it == lines.end() ? nullptr : &*it++; });
}

// Feeds the lines of several rows as one sequence. at goes back to 0 with each new row, and rows
// without lines are stepped over.
GridContent::BuiltRows GridContent::buildRows(std::span<const RowLines> rows) const {
    auto row = rows.begin();
    std::size_t at = 0;
    return buildRows([&]() -> const ContentLine* {
        for (; row != rows.end(); ++row, at = 0)
            if (at < row->size())
                return &(*row)[at++];
        return nullptr;
    });
}

// Turns lines into row objects without touching the list box. It checks nothing itself: the lines
// have to be nested properly, as readRows makes sure for text. next returns null at the end.
GridContent::BuiltRows GridContent::buildRows(const std::function<const ContentLine*()>& next) const {
    // The rows refer back to a list they may change, hence the cast. shared_from_this throws
    // unless a shared_ptr already owns the list, which is why FromRecord creates it with
    // make_shared.
    const auto self = std::const_pointer_cast<GridContent>(shared_from_this());
    BuiltRows built;
    std::vector<std::shared_ptr<cContent>>& top = built.top;
    struct Open {
        std::shared_ptr<cContentGroup> group;
        std::int64_t left;
    };
    std::vector<Open> stack;
    while (const ContentLine* line = next()) {
        const ContentLine& l = *line;
        std::shared_ptr<cContent> row;
        if (!l.group) {
            if (mCon) {
                auto c = std::make_shared<cContentC>(self, l.grid, l.item);
                c->mRev = l.rev;
                row = c;
            } else {
                row = std::make_shared<cContentE>(self, l.grid, l.item);
            }
            row->mIndex = l.index;
            // Targets are noted at any depth here, so adoptRows need not search the groups for
            // them.
            if (l.index == kTarget)
                built.targetGrids.push_back(l.grid);
        } else {
            std::shared_ptr<cContentGroup> g;
            if (mCon) {
                auto c = std::make_shared<cContentGroupC>(self);
                c->mLHP = l.lhp();
                c->mRHP = l.rhp();
                g = c;
            } else {
                g = std::make_shared<cContentGroupE>(self);
            }
            g->mExpanded = l.expanded;
            g->mName = l.name();
            g->mNote = l.note();
            row = g;
        }
        if (stack.empty()) {
            top.push_back(row);
        } else {
            // Only rows outside any group go into top; the others are owned by their parent group.
            stack.back().group->AddChild(row);
            --stack.back().left;
        }
        if (l.group && l.children > 0)
            stack.push_back({row->GetGroup(), l.children});
        // A finished inner group may have been the last entry of its parent, so closing goes on
        // outwards.
        while (!stack.empty() && stack.back().left == 0)
            stack.pop_back();
    }
    return built;
}

// Replaces the list box rows from first up to, but not including, last by the built ones; a
// negative last means up to the end. targetGrid below 0 means that no new match target is given.
void GridContent::adoptRows(const BuiltRows& built, std::int64_t targetGrid, std::int64_t targetItem, int first,
                            int last) {
    const std::vector<std::shared_ptr<cContent>>& rows = built.top;
    // Locked before rows are removed: mCCMatch is weak and could expire with the row, while the
    // numbers of the old target are still needed below.
    const auto old = mCCMatch.lock();
    if (last < 0)
        last = itsLB.rowCount();
    // Every index target, inside groups too, marks its grid as indexed (the
    // rows that stay marked theirs when they became targets).
    for (const std::int64_t g : built.targetGrids)
        if (g >= 0 && g < mGIndexed->Getnbits())
            mGIndexed->setBit(g, true);
    // The items the list will hold, known before the rows are shown so that
    // each new group shows its share of that total as it is added; the
    // groups that stay are counted again only when the total moved.
    const bool whole = first == 0 && last == itsLB.rowCount();
    std::int64_t total = whole ? 0 : mCount;
    // Takes the rows to be replaced out of the total. Stepping by CountVisible jumps over the
    // listed children of an expanded group, which its own Count has already covered. With mCount
    // at 10, 3 going and 5 coming, the total becomes 12.
    for (int r = first; !whole && r < last;) {
        const auto cc = GetCC(r);
        if (!cc) {
            ++r;
            continue;
        }
        total -= cc->Count(nullptr);
        r += cc->CountVisible();
    }
    for (const auto& row : rows)
        total += row->Count(nullptr);
    const bool totalMoved = total != mCount;
    // Must be set before AddRow, since the new groups work out their share from it.
    mCount = total;
    if (whole) {
        itsLB.deleteAllRows();
        for (const auto& row : rows)
            row->AddRow(itsLB, -1, 0);
    } else {
        // The rows that stay show what a list built anew would: none selected.
        const std::vector<int> selected = itsLB.selectedRows();
        // Works on a copy of the selection, as each call changes the selection itself.
        for (const int r : selected)
            itsLB.setSelected(r, false);
        if (last > first)
            itsLB.removeRows(first, last - first);
        int at = first;
        for (const auto& row : rows) {
            const int before = itsLB.rowCount();
            row->AddRow(itsLB, at == before ? -1 : at, 0);
            // An expanded group adds more than one row, so the next place follows from the growth
            // of the list: a group put at 4 that adds 3 rows sends the next one to 7. At the end
            // of the list AddRow gets -1 instead.
            at += itsLB.rowCount() - before;
        }
    }
    // The target is looked up by its numbers, because the object that held it may just have been
    // replaced. Without a new target the old one is sought among the present rows.
    if (targetGrid >= 0)
        mCCMatch = FindItem(targetGrid, targetItem);
    else if (old)
        mCCMatch = FindItem(old->mGN, old->mIN);
    // When the whole list was replaced, its groups were all added with the new total in place and
    // need no second pass.
    if (totalMoved && !whole)
        UpDatePercent();
    // Comes last because the match texts depend on both the new rows and the new target.
    FillMatch();
}

// Replaces the whole list by the layout in text. Everything is read and built before adoptRows, so
// a refusal leaves the present rows and target as they were.
void GridContent::Decode(const QString& text) {
    QStringView body(text);
    // A byte order mark would otherwise stick to the tag of the first line and make it unreadable
    // as "O".
    if (body.startsWith(QChar(0xFEFF)))
        body = body.mid(1);
    QStringList lines = fw::splitLines(body);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        refuseLayout(0, QStringLiteral("the match-target line is missing"));
    std::int64_t k = -1;
    const std::int64_t g = matchTarget(lines[0], 0, k);
    const auto rows = buildRows(readRows(lines, 1, 0));
    adoptRows(rows, g, k);
}

// Builds a list from the lines EncodeRecord writes. firstLine is the record's place in the whole
// text, counted from 0, and serves only the messages.
std::shared_ptr<GridContent> GridContent::FromRecord(ContentView& view, ContentHost& host, const QStringList& lines,
                                                     const QList<fw::Ref<Grid>>& collection, qsizetype firstLine) {
    const qsizetype at = firstLine;
    if (lines.size() < 3)
        refuseLayout(at + lines.size(), QStringLiteral("the record ends before its match-target line"));
    const fw::Fields head(lines[0], GeneralU::gDEL);
    if (head.view(1) != QLatin1String("A"))
        refuseLayout(at, QStringLiteral("the record does not start with its \"A\" line"));
    need(head, 5, at);
    auto list = std::make_shared<GridContent>(view, host);
    list->mCon = head.view(3) == QLatin1String("C");
    list->mIDflags = number(head, 4, at, QStringLiteral("the identifier flags"));
    bool ok = false;
    list->mPower = head.text(5).trimmed().toDouble(&ok);
    // Written as a negated test so that NaN is refused too; a test for 0 or less would let it
    // through.
    if (!ok || !(list->mPower > 0))
        refuseLayout(at, QStringLiteral("the power \"") + head.text(5).left(40) + QStringLiteral("\" is not a number above 0"));
    const fw::Fields numbers(lines[1], GeneralU::gDEL);
    auto grids = fw::Ref<GridVector>::make();
    // An empty line stands for a list without grids and is not read as a field.
    for (qsizetype i = 1; i <= numbers.count() && !lines[1].isEmpty(); ++i) {
        const std::int64_t n = number(numbers, i, at + 1, QStringLiteral("the grid"));
        if (n < 0 || n >= collection.size())
            refuseLayout(at + 1, QStringLiteral("grid ") + QString::number(n) + QStringLiteral(" is not one of the ") +
                               StringU::CountStr(collection.size(), QStringLiteral("grid"), QStringLiteral("grids")) +
                               QStringLiteral(" of the collection"));
        if (!collection[qsizetype(n)])
            refuseLayout(at + 1, QStringLiteral("grid ") + QString::number(n) + QStringLiteral(" of the collection is missing"));
        // The order of this line gives the grids their numbers inside the record: after "4\t7", an
        // item line with grid 1 means grid 7 of the collection.
        grids->Push(collection[qsizetype(n)]);
    }
    // Has to come before readRows, which checks the grid and item numbers against the list's own
    // grids.
    list->shareGrids(grids);
    // Read before the list box is touched: a refusal leaves it as it was.
    const QStringList snapshot = lines.mid(2);
    std::int64_t k = -1;
    // Two lines of the record precede the snapshot, so its index 0 is line at + 2 of the whole
    // text.
    const std::int64_t g = matchTarget(snapshot[0], at + 2, k);
    const auto rows = list->buildRows(list->readRows(snapshot, 1, at + 2));
    view.attach(list);
    list->SetupGIDs();
    list->InitLB();
    list->InitClasses();
    list->adoptRows(rows, g, k);
    // The count is shown after adoptRows, which marks the grids that have an index target.
    list->SetIndexCount();
    return list;
}

} // namespace tv
