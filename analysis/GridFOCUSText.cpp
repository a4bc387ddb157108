// The FOCUS texts: the styled report in a document window and the results
// by key for scripts, both with match tables labelled row by row.
#include "analysis/GridFOCUS.h"
#include "analysis/SortsGuard.h"
#include "analysis/MatchMatrix.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/OrderFlags.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

namespace {

// Row k of a match matrix stands for the item at position k of the order
// list the matrix was built on, which its links keep a copy of; a row is
// labelled from that copy, so that a selection or an order that is not the
// stored one labels every row with its own item.
std::int64_t rowItem(const MatchMatrix& matrix, std::int64_t k) { return (*matrix.Links)[k].toInt64(); }

} // namespace

void GridFOCUS::SetupENames(fw::Array<QString>& names, bool notes, bool weights) {
    ElementVector& elements = *itsGrid->GetElements();
    for (std::int64_t k = 0; k < ne; ++k) {
        const fw::Ref<Element> e = elements.GetElement(rowItem(*EMatch, k));
        QString label = e->GetNameNote(notes);
        if (weights)
            label += QStringLiteral(" [") + fw::str(e->Weight) + QStringLiteral("]");
        names.append(label);
    }
}

void GridFOCUS::SetupCNames(fw::Array<QString>& names, bool notes, bool weights) {
    ConstructVector& constructs = *itsGrid->Constructs;
    // Each row's construct as the matrix took it (reversed when its entry
    // says so); what the grid's window shows is put back, also when a label
    // cannot be made.
    const SortsGuard keep(*itsGrid);
    for (std::int64_t k = 0; k < nc; ++k) {
        const std::int64_t entry = rowItem(*CMatch, k);
        const fw::Ref<Construct> c = constructs[plainIndex(entry)].toRef<Construct>();
        c->rev = isReversed(entry);
        names.append(c->GetIdentifier(plainIndex(entry), QString(), true, false, notes, weights, true));
    }
}

void GridFOCUS::OutputText(bool elementMatches, bool constructMatches, bool elementLinks, bool constructLinks,
                           bool elementSort, bool constructSort, bool elementNotes, bool constructNotes,
                           const QString& title) {
    ReplaceSorts();
    fw::Ref<OStream> window;
    OStream& out = GeneralU::ReportStream(title, QStringLiteral("-0"), 1000, window);
    GridU::SetupStyles(QStringLiteral("Focus"), out, itsGrid);
    out.WriteParagraph(QStringLiteral("Title"), title);
    OStream work(QStringLiteral("-##0"), 2000);
    const QString element = QStringLiteral("Element");
    const QString construct = QStringLiteral("Construct");
    const auto section = [&](bool on, const QString& heading, const QString& style, auto&& body) {
        if (!on)
            return;
        body();
        GridU::WriteReportSection(out, heading, style, work.GetString(true));
    };
    section(elementMatches, QStringLiteral("Element Matches"), element, [&] {
        fw::Array<QString> names;
        SetupENames(names, elementNotes, wtE);
        EMatch->WriteMatrix(work, names, names);
    });
    section(constructMatches, QStringLiteral("Construct Matches (reverse match on diagonal & below)"), construct, [&] {
        fw::Array<QString> names;
        SetupCNames(names, constructNotes, wtC);
        CMatch->WriteMatrix(work, names, names);
    });
    section(elementLinks, QStringLiteral("Element Links"), element, [&] { EMatch->Links->WriteLinks(work); });
    section(constructLinks, QStringLiteral("Construct Links"), construct, [&] { CMatch->Links->WriteLinks(work); });
    section(elementSort, QStringLiteral("Element Sort"), element, [&] { EMatch->Links->WriteSort(work); });
    section(constructSort, QStringLiteral("Construct Sort"), construct, [&] { CMatch->Links->WriteSort(work); });
    out.SetChanged(false);
}

void GridFOCUS::OutputText(std::int64_t entries, std::int64_t labels, const fw::Ref<fw::Dictionary>& results,
                           const QString& eol) {
    OStream work(QStringLiteral("-##0"), 2000);
    work.Seteol(eol);
    const auto entry = [&](std::int64_t bit, const QString& key, auto&& body) {
        if ((entries & bit) == 0)
            return;
        body();
        results->setValue(fw::Variant(key), fw::Variant(work.GetString(true)));
        work.Flush();
    };
    entry(2, QStringLiteral("EMatch"), [&] {
        fw::Array<QString> names;
        SetupENames(names, (labels & 64) != 0, wtE);
        EMatch->WriteMatrix(work, names);
    });
    entry(4, QStringLiteral("ELink"), [&] { EMatch->Links->WriteLinks(work); });
    entry(8, QStringLiteral("ESort"), [&] { EMatch->Links->WriteSort(work); });
    entry(16, QStringLiteral("CMatch"), [&] {
        fw::Array<QString> names;
        SetupCNames(names, (labels & 128) != 0, wtC);
        CMatch->WriteMatrix(work, names);
    });
    entry(32, QStringLiteral("CLink"), [&] { CMatch->Links->WriteLinks(work); });
    entry(64, QStringLiteral("CSort"), [&] { CMatch->Links->WriteSort(work); });
}

} // namespace tv
