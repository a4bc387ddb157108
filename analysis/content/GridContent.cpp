// The content list: how it is made, filled and laid out in columns, how its
// cells are styled, which tooltips its headings show, and how its optional
// columns are shown, hidden and remembered ("CList").
#include "analysis/content/GridContent.h"

#include <algorithm>

#include "analysis/GridVector.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/cContentC.h"
#include "analysis/content/cContentE.h"
#include "analysis/content/cContentGroup.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "grid/ConstructVector.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "util/BitVector.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// Whether a width entry reads as zero: no number at its start whose
// integer part is not 0.
bool readsZero(const QString& width) { return fw::toInt64(fw::val(width.trimmed())) == 0; }

} // namespace

GridContent::GridContent(ContentView& view, ContentHost& host) : itsLB(view), host_(host) {}

GridContent::~GridContent() = default;

// Keeps one flag per grid in mGIndexed, all false at first, so a flag's index is the grid number.
// A Count() below 0 is taken as 0, so the vector is not asked for a negative size.
void GridContent::shareGrids(const fw::Ref<GridVector>& grids) {
    itsGrids = grids;
    mGIndexed = fw::Ref<BitVector>::make(std::max<std::int64_t>(grids->Count(), 0), false);
}

// The order of the steps matters. The list must already be owned by a shared_ptr, because
// PopulateLB calls shared_from_this(). mIDflags goes into the identifiers SetupGIDs makes and mCon
// decides the columns InitLB sets up, so both are stored first. InitLB deletes all rows and sets
// the column count afresh, so it has to run before PopulateLB adds rows and before DoClassAdd
// appends a class column.
std::shared_ptr<GridContent> GridContent::Make(ContentView& view, ContentHost& host, const fw::Ref<GridVector>& grids,
                                               bool constructs, double power, std::int64_t idFlags) {
    auto list = std::make_shared<GridContent>(view, host);
    view.attach(list);
    list->shareGrids(grids);
    list->mCon = constructs;
    list->mPower = power;
    list->mIDflags = idFlags;
    list->SetupGIDs();
    list->InitLB();
    list->InitClasses();
    list->PopulateLB();
    list->SetIndexCount();
    return list;
}

// Fills mGIDs in grid order, so that GetID can look an identifier up by grid number. Setting
// mIDflags alone does not change the identifiers already made.
void GridContent::SetupGIDs() {
    mGIDs.clear();
    for (std::int64_t g = 0; g < itsGrids->Count(); ++g)
        mGIDs.append(itsGrids->GetGrid(g)->MakeGridID(mIDflags, QString()));
}

// Fixes the column numbers the other methods use. A construct list has ID 0, the poles 1 and 2,
// Name 3, Note 4, Index 5, Match 6, Mode 7 and percent 8. An element list has no pole columns, so
// Name is 1 and percent is 6. Class columns follow the percent column.
void GridContent::InitLB() {
    mNumSp = QStringLiteral(" ");
    const QString percentHeading = QStringLiteral("#") + mNumSp + mNumSp + mNumSp + QStringLiteral("%");
    // These measured widths are only remembered here: the Index, Match, Mode and percent columns
    // start at width 0 and take them when ChangeColWidth shows them.
    mWidIndex = QString::number(GetWidth(QStringLiteral("\u2739H100.00")) + 10);
    mWidMatch = QString::number(GetWidth(QStringLiteral("\u2739000.00")) + 10);
    mWidMode = QString::number(GetWidth(QStringLiteral("000.00")) + 10);
    mWidDefaultPercent = QString::number(GetWidth(GetPercentStr(-1, -1, QStringLiteral("###"))) + 10);
    // mWidPercent is the remembered width of the percent column itself, while mWidDefaultPercent
    // is what DoClassAdd gives each new class column.
    mWidPercent = mWidDefaultPercent;
    mWidName = mWidNote = QStringLiteral("4*");
    itsLB.deleteAllRows();
    itsLB.setHasHeading(true);
    itsLB.setColumnCount(mCon ? 9 : 7);
    itsLB.setColumnWidths(mCon ? QStringLiteral("4*,8*,8*,4*,4*,0,0,0,0") : QStringLiteral("4*,8*,8*,0,0,0,0"));
    // The last column before Name: the right pole in a construct list, the ID in an element list.
    const int end = mCon ? 2 : 0;
    itsLB.setHeading(0, QStringLiteral("   ID"));
    if (mCon) {
        itsLB.setHeading(1, QStringLiteral("LHP"));
        itsLB.setColumnRightAligned(1);
        itsLB.setHeading(2, QStringLiteral("RHP"));
    }
    itsLB.setHeading(end + 1, QStringLiteral(" Name"));
    itsLB.setHeading(end + 2, QStringLiteral("Note"));
    itsLB.setHeading(end + 3, QStringLiteral("Index"));
    itsLB.setHeading(end + 4, QStringLiteral("Match"));
    itsLB.setHeading(end + 5, QStringLiteral("Mode"));
    itsLB.setHeading(end + 6, percentHeading);
    for (int c = end + 3; c <= end + 6; ++c)
        itsLB.setColumnRightAligned(c);
    mColName = end + 1;
    mColNote = end + 2;
    // mColDat marks where the text columns end: PaintT gives group text its style only left of it,
    // and OpenNextEditable looks for editable cells only there.
    mColDat = mColIndex = end + 3;
    mColMatch = end + 4;
    mColMode = end + 5;
    mColPercent = end + 6;
}

// The new list is flat, one row per item and no groups, so the row count can serve as the item
// count in mCount. Rows still in the list box would be counted too, which is why InitLB empties it
// first.
void GridContent::PopulateLB() {
    const auto self = shared_from_this();
    for (std::int64_t g = 0; g < itsGrids->Count(); ++g) {
        const fw::Ref<Grid> grid = itsGrids->GetGrid(g);
        const std::int64_t n = mCon ? grid->Constructs->Count() : grid->GetElements()->Count();
        for (std::int64_t k = 0; k < n; ++k) {
            std::shared_ptr<cContent> row;
            if (mCon)
                row = std::make_shared<cContentC>(self, g, k);
            else
                row = std::make_shared<cContentE>(self, g, k);
            row->AddRow(itsLB, -1, 0);
        }
    }
    mCount = itsLB.rowCount();
}

// The bounds check lets callers pass -1 or a remembered row that has since gone, and test the
// result for null.
std::shared_ptr<cContent> GridContent::GetCC(int row) const {
    if (row < 0 || row >= itsLB.rowCount())
        return nullptr;
    return itsLB.rowItem(row);
}

std::shared_ptr<cContentGroup> GridContent::GetCCG(int row) const {
    const auto cc = GetCC(row);
    return cc ? cc->GetGroup() : nullptr;
}

std::int64_t GridContent::GetNCommon() { return mCon ? itsGrids->ESame(false) : itsGrids->CSame(false); }

QString GridContent::GetDescriptor() { return itsGrids->GetDescriptor(mCon); }

fw::Ref<Grid> GridContent::GetGrid(std::int64_t grid) const { return itsGrids->GetGrid(grid); }

// QStringList::value gives an empty string for a grid number outside mGIDs, where indexing would
// be out of bounds.
QString GridContent::GetID(std::int64_t grid) const { return mGIDs.value(qsizetype(grid)); }

// ----- display -----------------------------------------------------------------------------

GridContent::TextStyle GridContent::PaintT(int row, int column) const {
    // Tested first, so the last clicked cell keeps its own style even in a group row or on a
    // target mark.
    if (row == mLastClickR && column == mLastClickC)
        return TextStyle::LastClick;
    if (column < mColDat) {
        const auto cc = GetCC(row);
        if (cc && cc->IsGroup())
            return itsLB.selected(row) ? TextStyle::GroupSelected : TextStyle::Group;
    }
    if ((column == mColIndex || column == mColMatch) && itsLB.cell(row, column) == kTarget)
        return TextStyle::Target;
    return TextStyle::Plain;
}

GridContent::Fill GridContent::PaintB(int row, int column) const {
    const auto cc = GetCC(row);
    if (!cc)
        return Fill::None;
    // A group's fill stops before the percent column, so that column and the class columns to its
    // right keep a plain background.
    if (cc->IsGroup())
        return column < mColPercent ? Fill::Group : Fill::None;
    const bool index = itsLB.cell(row, mColIndex) == kTarget;
    const bool match = itsLB.cell(row, mColMatch) == kTarget;
    // An item that is both targets shows both colours, split at the Match column: in a construct
    // list columns 0 to 5 get the index colour and columns 6 onwards the match colour.
    if (index && match)
        return column < mColMatch ? Fill::IndexTarget : Fill::MatchTarget;
    if (match)
        return Fill::MatchTarget;
    if (index)
        return Fill::IndexTarget;
    return Fill::None;
}

QString GridContent::HeadingTip(int x, int y) const {
    if (y > 15)
        return {};
    // The heading strip covers y from 0 to 15. Adding 16 moves the point below the strip, to 16 to
    // 31, before the list box is asked which column lies there.
    const int column = itsLB.columnAt(x, y + 16);
    const QString kind = mCon ? QStringLiteral("construct") : QStringLiteral("element");
    if (column == 0)
        return QStringLiteral("Identifier of grid or group");
    if (mCon && column == 1)
        return QStringLiteral("Left hand pole name of construct or group");
    if (mCon && column == 2)
        return QStringLiteral("Right hand pole name of construct or group");
    if (column == mColName)
        return QStringLiteral("Name of ") + kind + QStringLiteral(" or group");
    if (column == mColIndex)
        return QStringLiteral("Indices of relevance of ") + kind + QStringLiteral(" to target ") + kind +
               QStringLiteral(" indicated by ") + kTarget;
    if (column == mColMatch)
        return QStringLiteral("Match between ") + kind + QStringLiteral(" and target ") + kind +
               QStringLiteral(" indicated by ") + kTarget;
    if (column == mColMode)
        return QStringLiteral("Mean match between ") + kind + QStringLiteral(" and most closely matched ") + kind +
               QStringLiteral(" in each of the other grids");
    if (column == mColPercent)
        return QStringLiteral("Number and percentage of total ") + kind + QStringLiteral("s in a group");
    // Class columns stand in the order of mClass right after the percent column, so in a construct
    // list column 9 is entry 0 and column 10 is entry 1.
    const int k = column - mColPercent - 1;
    if (column > mColPercent && k < int(mClass.size())) {
        // Fields count from 1: the attribute, then the label. With an empty attribute the tip
        // names the label alone, otherwise it reads "attribute is label".
        const fw::Fields c(mClass[std::size_t(k)].c, GeneralU::gDEL);
        const QString label = c.text(1).isEmpty() ? c.text(2) : c.text(1) + QStringLiteral(" is ") + c.text(2);
        return QStringLiteral("Number and percentage of class ") + kind +
               QStringLiteral("s in a group for grids in the class \"") + label + QStringLiteral("\"");
    }
    return {};
}

// Below the strip the host is not called at all; over a heading without a tip, such as Note, it is
// given an empty text.
void GridContent::MouseMove(int x, int y) {
    if (y > 15)
        return;
    host_.showTooltip(HeadingTip(x, y));
}

int GridContent::GetWidth(const QString& text) const { return itsLB.measure(text); }

// Sets one entry of the comma-separated widths and returns the entry it replaced, which the
// overload by name keeps for showing the column again. A widths text that is too short is filled
// up with "0" entries first.
QString GridContent::ChangeColWidth(int column, const QString& width) {
    QStringList entries = itsLB.columnWidths().split(QLatin1Char(','));
    while (entries.size() <= column)
        entries.append(QStringLiteral("0"));
    QString old = entries[column];
    // Hiding a column that already reads zero would return zero, and showing it later would then
    // leave it invisible. A usable width is returned instead.
    if (readsZero(old) && readsZero(width))
        old = column == mColName || column == mColNote ? QStringLiteral("2*") : QStringLiteral("40");
    entries[column] = width;
    itsLB.setColumnWidths(entries.join(QLatin1Char(',')));
    return old;
}

namespace {

struct Optional {
    const char* name;
    int bit;
};
// The order is shared: index i here is also the host's show box i and entry i of the column tables
// below, so the three must change together. The bits are what the saved flags hold.
constexpr Optional kOptional[] = {{"Name", 1}, {"Note", 2}, {"Index", 4}, {"Match", 8}, {"Mode", 16}, {"Percent", 32}};

} // namespace

void GridContent::ChangeColWidth(const QString& name, bool shown) {
    CloseCell();
    int column = -1;
    QString* remembered = nullptr;
    const std::pair<int, QString*> columns[] = {{mColName, &mWidName},   {mColNote, &mWidNote}, {mColIndex, &mWidIndex},
                                              {mColMatch, &mWidMatch}, {mColMode, &mWidMode}, {mColPercent, &mWidPercent}};
    for (int i = 0; i < 6; ++i)
        if (fw::sameText(name, QString::fromLatin1(kOptional[i].name))) {
            column = columns[i].first;
            remembered = columns[i].second;
        }
    if (!remembered)
        return;
    // Showing applies the remembered width and ignores the returned one; hiding remembers the
    // width the column had until now.
    if (shown)
        ChangeColWidth(column, *remembered);
    else
        *remembered = ChangeColWidth(column, QStringLiteral("0"));
}

// One bit per ticked box: with only Index and Mode shown the result is 4 + 16 = 20.
int GridContent::GetFlags() const {
    int flags = 0;
    for (int i = 0; i < 6; ++i)
        if (host_.showBox(i))
            flags |= kOptional[i].bit;
    return flags;
}

// Writes the widths, the flags and the class keys, separated by gDEL, in the order CListSet reads
// them.
QString GridContent::CListGet() const {
    QStringList entries = itsLB.columnWidths().split(QLatin1Char(','));
    const std::pair<int, const QString*> columns[] = {{mColName, &mWidName},   {mColNote, &mWidNote},
                                                    {mColIndex, &mWidIndex}, {mColMatch, &mWidMatch},
                                                    {mColMode, &mWidMode},   {mColPercent, &mWidPercent}};
    int flags = 0;
    for (int i = 0; i < 6; ++i) {
        // A hidden column has width 0 in the list box, so its remembered width is written in its
        // place; the flags alone tell that it is hidden.
        if (host_.showBox(i))
            flags |= kOptional[i].bit;
        else if (columns[i].first < entries.size())
            entries[columns[i].first] = *columns[i].second;
    }
    QString text = entries.join(QLatin1Char(',')) + GeneralU::gDEL + QString::number(flags);
    for (const auto& entry : mClass)
        text += GeneralU::gDEL + entry.a;
    return text;
}

// The classes are added first because each one appends a column, and the widths are accepted only
// when their number equals the column count.
void GridContent::CListSet(const QString& text) {
    const fw::Fields fields(text, GeneralU::gDEL);
    const qsizetype n = fields.count();
    // Field 1 is the widths, field 2 the flags, and each class key takes three fields from field 3
    // on. Eight fields give (8 - 2) / 3 = 2 keys, in fields 3 to 5 and 6 to 8; fewer than five
    // give none.
    for (qsizetype i = 0; i < (n - 2) / 3; ++i)
        DoClassAdd(fields.text(3 * i + 3) + GeneralU::gDEL + fields.text(3 * i + 4) + GeneralU::gDEL + fields.text(3 * i + 5), false);
    const QString widths = fields.text(1);
    const QStringList entries = widths.split(QLatin1Char(','));
    // A widths text that does not cover every column (not written for this
    // list) leaves the widths and remembered widths as they are.
    if (entries.size() == itsLB.columnCount()) {
        mWidName = entries[mColName];
        mWidNote = entries[mColNote];
        mWidIndex = entries[mColIndex];
        mWidMatch = entries[mColMatch];
        mWidMode = entries[mColMode];
        mWidPercent = entries[mColPercent];
        // This also gives hidden columns their saved widths for a moment; the loop over the flags
        // then sets them back to 0 while remembering those widths.
        itsLB.setColumnWidths(widths);
    }
    const std::int64_t flags = fw::toInt64(fw::val(fields.text(2)));
    for (int i = 0; i < 6; ++i) {
        const bool on = (flags & kOptional[i].bit) != 0;
        // The box's action may not run when the value stays: apply it here.
        if (host_.showBox(i) == on)
            ChangeColWidth(QString::fromLatin1(kOptional[i].name), on);
        else
            host_.setShowBox(i, on);
    }
    // Done once at the end, since DoClassAdd was told not to update after each class.
    UpDatePercent();
}

void GridContent::RemoveColumn(int column) { itsLB.removeColumn(column); }

} // namespace tv
