// The content list as tab-separated text (a header line of titles, one line
// per exported row, groups' rows indented), the search that selects rows by
// their texts, and the new grid made from taken rows and merged groups.
#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "analysis/GridVector.h"
#include "analysis/SortsGuard.h"
#include "analysis/content/ContentHost.h"
#include "analysis/content/ContentView.h"
#include "analysis/content/GridContent.h"
#include "analysis/content/cContent.h"
#include "analysis/content/cContentItemE.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/Floats.h"
#include "grid/Grid.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

} // namespace

// Each set bit of `flags` adds its title in table order: flags 5 gives ID, Name and Index (1 + 4),
// with LHP and RHP after ID when the list holds constructs. ExportTS passes the same flags to the
// rows, so a column added here must be written there too, at the same place.
QString GridContent::ExportTSHeader(int flags) const {
    QString header = QStringLiteral("ID");
    if (mCon)
        header += QStringLiteral("\tLHP\tRHP");
    const std::pair<int, const char*> titles[] = {{1, "Name"},  {2, "Note"}, {4, "Index"},
                                                  {8, "Match"}, {16, "Mode"}, {32, "# %"}};
    for (const auto& [bit, title] : titles)
        if (flags & bit)
            header += GeneralU::gDEL + QString::fromLatin1(title);
    // Class columns come last and depend on no flag; the title is field 2 of the entry's delimited
    // text.
    for (const auto& entry : mClass)
        header += GeneralU::gDEL + fw::Fields(entry.c, GeneralU::gDEL).text(2);
    return header;
}

QString GridContent::ExportTS(int options, const QString& indent) const {
    const int flags = GetFlags();
    QString out = ExportTSHeader(flags) + GeneralU::gEOL;
    // Bit 2 works the other way round from the rest: set, it leaves hidden items out. Options 0
    // therefore writes everything, and 3 writes selected rows without the hidden ones.
    const bool groupsOnly = (options & 4) != 0, includeHidden = (options & 2) == 0, selectedOnly = (options & 1) != 0;
    // Selection is tested on top-level rows alone. forTopLevel steps past the rows a group shows,
    // so its children reach the text through the group's own ExportTS and are not visited a second
    // time.
    forTopLevel([&](cContent& cc, int r) {
        if (!selectedOnly || itsLB.selected(r))
            cc.ExportTS(out, flags, groupsOnly, includeHidden, true, indent, QString());
    });
    return out;
}

// Reads the option bits and walks the list as ExportTS does, so the two must change together. The
// header line is not counted.
std::int64_t GridContent::ExportCount(int options) const {
    const bool groupsOnly = (options & 4) != 0, includeHidden = (options & 2) == 0, selectedOnly = (options & 1) != 0;
    std::int64_t n = 0;
    forTopLevel([&](cContent& cc, int r) {
        if (!selectedOnly || itsLB.selected(r))
            n += cc.ExportCount(groupsOnly, includeHidden, true);
    });
    return n;
}

void GridContent::DoExport() { host_.openExportDialog(); }

QString GridContent::CopyText() const {
    QString text = ExportTS(3, fw::Fields(host_.data(QStringLiteral("ContentExport")), GeneralU::gDEL).text(4));
    // The mark ReverseStr puts before a text becomes an asterisk. The replacement runs over the
    // whole text, so a mark standing anywhere in it changes too.
    text.replace(kMark, QStringLiteral("*"));
    return text;
}

void GridContent::DoCopy() { host_.setClipboard(CopyText()); }

// Replaces the selection with the rows that match. False is returned for an invalid pattern alone;
// a search without hits is still a success, and an empty phrase list just clears the selection.
// `error` and `found` may be null.
bool GridContent::DoFind(const QStringList& phrases, bool names, bool notes, bool grep, bool notGroups,
                         bool selectedOnly, QString* error, int* found) {
    // All patterns are compiled before a row is touched, so a bad one leaves the selection as it
    // was.
    std::vector<QRegularExpression> patterns;
    if (grep) {
        for (const QString& p : phrases) {
            QRegularExpression re(p, QRegularExpression::CaseInsensitiveOption);
            if (!re.isValid()) {
                if (error)
                    *error = QStringLiteral("The pattern \"") + p + QStringLiteral("\" is not a regular expression: ") +
                             re.errorString() + QStringLiteral(" (at ") +
                             QString::number(re.patternErrorOffset() + 1) + QStringLiteral(")");
                return false;
            }
            patterns.push_back(std::move(re));
        }
    }
    int hits = 0;
    for (int r = 0; r < itsLB.rowCount(); ++r) {
        const auto cc = GetCC(r);
        // The row's old selection is read here, before it is overwritten below, which lets a
        // search among selected rows run in one pass.
        const bool considered =
            cc && (!selectedOnly || itsLB.selected(r)) && (!notGroups || !cc->IsGroup());
        if (!considered) {
            itsLB.setSelected(r, false);
            continue;
        }
        // One phrase found in one term is enough; a row that yields no terms does not match.
        bool hit = false;
        const auto terms = cc->GetSearchTerms(names, notes);
        if (terms) {
            for (const QString& term : *terms) {
                for (qsizetype p = 0; p < phrases.size() && !hit; ++p) {
                    // A match the engine gives up on (its match limit) is no match.
                    hit = grep ? patterns[std::size_t(p)].match(term).hasMatch()
                               : fw::inStr(term, phrases[p]) > 0;
                }
                if (hit)
                    break;
            }
        }
        itsLB.setSelected(r, hit);
        hits += hit ? 1 : 0;
    }
    if (found)
        *found = hits;
    host_.bringToFront();
    itsLB.focusList();
    return true;
}

// For constructs, the new grid takes the shared elements and the exported constructs; for
// elements, the shared constructs and the exported elements. `options` has the bits of ExportTS.
fw::Ref<Grid> GridContent::ExportGrid(int options, int decimals) {
    const fw::Ref<Grid> grid = Grid::New();
    const fw::Ref<Grid> first = itsGrids->Count() > 0 ? itsGrids->GetGrid(0) : fw::Ref<Grid>();
    if (first)
        for (const char* key : {"Context", "MinR", "MaxR"})
            grid->setData(QString::fromLatin1(key), first->Data(QString::fromLatin1(key)));
    if (const fw::Ref<Grid> style = host_.defaultGrid())
        grid->setData(QStringLiteral("Style"), style->Data(QStringLiteral("Style")));
    grid->SetParamNotesShow(true, true);
    grid->SetPower(host_.powerText());
    // The analysed grids keep their order lists and reversals.
    std::vector<std::unique_ptr<SortsGuard>> keep;
    for (std::int64_t g = 0; g < itsGrids->Count(); ++g)
        keep.push_back(std::make_unique<SortsGuard>(*itsGrids->GetGrid(g)));
    // Must follow the guards, which hold the state this resets. The count `m` and the GetSElement
    // or GetSConstruct reads below rely on the order set up here, so the guards stay until the
    // grid is filled.
    itsGrids->ResetSorts(!mCon, mCon);
    const std::int64_t m = mCon ? itsGrids->ESame(true) : itsGrids->CSame(true);
    ContentItems items;
    const bool groupsOnly = (options & 4) != 0, includeHidden = (options & 2) == 0;
    forTopLevel([&](cContent& cc, int r) {
        if (!(options & 1) || itsLB.selected(r))
            cc.ExportItems(grid, items, groupsOnly, includeHidden, decimals, true);
    });
    const QString title = host_.titleStr(QString(), QString(), true);
    if (mCon) {
        grid->setData(QStringLiteral("Name"), QStringLiteral("Selected constructs from content analysis of ") + title);
        for (std::int64_t k = 0; k < m; ++k) {
            const auto e = first->GetSElement(k);
            grid->AddElement(e->name, e->note, 1, QStringLiteral("?"));
        }
        for (const auto& c : items.constructs)
            grid->Constructs->Push(c);
    } else {
        grid->setData(QStringLiteral("Name"), QStringLiteral("Selected elements from ") + title);
        // Constructs go in before the elements, because each element's values are then set through
        // them.
        for (std::int64_t j = 0; j < m; ++j) {
            const auto source = first->GetSConstruct(j);
            fw::Ref<Construct> c;
            // With 0 decimals the construct keeps its type and values are rounded, 3.46 to 3 and
            // 2.5 to 3. Otherwise a Floats with the same ends takes the value unrounded.
            if (decimals == 0) {
                c = source->CopyConstructType(grid);
            } else {
                auto f = fw::Ref<Floats>::make();
                f->Constructor(grid, 0, decimals, source->GetEndValue(false), source->GetEndValue(true),
                               source->GetNameStr(), QString());
                f->SetEndRangeStr(source->GetEndRangeStr(false), source->GetEndRangeStr(true));
                c = f;
            }
            grid->Constructs->Push(c);
        }
        for (const auto& e : items.elements) {
            grid->AddElement(e.mName, e.mNote, e.mWeight, QStringLiteral("?"));
            const std::int64_t at = grid->GetElements()->Count() - 1;
            // Stops at the shorter of the two: an item with fewer than `m` values leaves the
            // remaining constructs as AddElement set them.
            for (std::int64_t k = 0; k < m && k < std::int64_t(e.mData.size()); ++k) {
                const auto c = grid->Constructs->GetConstruct(k);
                const double v = decimals == 0 ? std::round(e.mData[std::size_t(k)]) : e.mData[std::size_t(k)];
                c->SetValue(at, fw::Variant(v));
            }
        }
    }
    grid->ResetSorts(true, true);
    // Ends the guards now, before the host opens the new grid, instead of at the return.
    keep.clear();
    host_.openNewGrid(grid, grid->Data(QStringLiteral("Name")).toString());
    return grid;
}

} // namespace tv
