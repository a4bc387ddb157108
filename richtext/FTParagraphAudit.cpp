// A paragraph's developer views: the audit of its invariants, the dumps of
// its items and of its composed lines, and the comparison of two
// paragraphs (equal content split differently compares equal).
#include <QDebug>
#include <QStringList>

#include "framework/core/Text.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphProxy.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTStyleRun.h"

namespace tv {

namespace {

// The platform's line ending joins the dump's lines.
const QString kLineEnd = QStringLiteral("\n");

void header(QStringList& out, std::int64_t index) {
    const QString rule(39, QLatin1Char('-'));
    out << rule << QStringLiteral("Paragraph index: ") + QString::number(index) << rule << QString();
}

// A saved empty run does not count, so the audit accepts it even beside another run.
bool isEmptyUnsavedRun(const fw::Ref<FTObject>& item) {
    const auto run = item.as<FTStyleRun>();
    return run && run->getLength() == 0 && !run->isSaved();
}

} // namespace

// Findings are gathered and written as one warning, so a failed check does not stop the ones after
// it.
void FTParagraph::audit() {
    QStringList broken;
    if (getLineCount() == 0)
        broken << QStringLiteral("no composed line");
    // The long page's slice is made to be checked.
    const auto& slices = proxies();
    if (slices.empty()) {
        broken << QStringLiteral("no page slice");
    } else {
        for (std::size_t i = 0; i < slices.size(); ++i) {
            slices[i]->audit();
            // Slices must lie on consecutive pages: one on page 3 followed by one on page 5 is
            // reported, and so are two on the same page.
            if (i > 0 && slices[i]->getPage() != slices[i - 1]->getPage() + 1)
                broken << QStringLiteral("slices on pages %1 and %2").arg(slices[i - 1]->getPage()).arg(slices[i]->getPage());
        }
        // Line ends are indexes from 0, so with 12 lines the last slice has to end at 11.
        if (slices.back()->getLineEnd() != getLineCount() - 1)
            broken << QStringLiteral("the last slice ends at line %1 of %2").arg(slices.back()->getLineEnd()).arg(getLineCount());
    }
    // End positions are inclusive: after an item that ends at 5 the next must start at 6.
    // updatePositions numbers the items this way, so a gap or overlap points to a change that was
    // not followed by renumbering.
    for (std::size_t i = 1; i < items_.size(); ++i)
        if (items_[i - 1]->getEndPosition() + 1 != items_[i]->getStartPosition())
            broken << QStringLiteral("items %1 and %2 are not contiguous").arg(i - 1).arg(i);
    // An empty run may stand alone or between items of other kinds, such as two tabs. Beside
    // another run it is reported, whichever side that run is on.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (!isEmptyUnsavedRun(items_[i]))
            continue;
        const bool runBefore = i > 0 && items_[i - 1].as<FTStyleRun>();
        const bool runAfter = i + 1 < items_.size() && items_[i + 1].as<FTStyleRun>();
        if (runBefore || runAfter)
            broken << QStringLiteral("an empty run %1 stands beside a run").arg(i);
    }
    // Nothing is repaired: the audit is for developers.
    if (!broken.isEmpty())
        qWarning().noquote() << QStringLiteral("Paragraph %1: %2").arg(index_).arg(broken.join(QStringLiteral("; ")));
}

QString FTParagraph::dump() const {
    QStringList out;
    header(out, index_);
    for (const auto& item : items_)
        item->dump(out);
    // The empty last entry makes the joined text finish with a line end.
    out << QString();
    return out.join(kLineEnd);
}

QString FTParagraph::dumpLines() const {
    QStringList out;
    header(out, index_);
    const QString rule(16, QLatin1Char('-'));
    const auto& all = lines();
    for (std::size_t i = 0; i < all.size(); ++i) {
        out << rule << QStringLiteral("Line index: ") + QString::number(i) << rule << QString();
        all[i]->dumpRuns(out);
    }
    out << QString();
    return out.join(kLineEnd);
}

// Gives 0 for equal and -1 for any difference, so the result cannot be used for sorting. Both
// paragraphs are optimized before anything is compared, which may change their items; that is why
// the method is not const and other is not a const paragraph.
std::int64_t FTParagraph::operator_compare(const fw::Ref<FTParagraph>& other) {
    if (!other)
        return -1;
    optimizeParagraph();
    other->optimizeParagraph();
    if (getLength() != other->getLength())
        return -1;
    if (!fw::sameText(getText(true), other->getText(true)))
        return -1;
    // The loop below indexes both lists with one counter, so the counts must agree before it
    // starts.
    if (getItemCount() != other->getItemCount())
        return -1;
    for (std::int64_t i = 0; i < getItemCount(); ++i)
        if (!items_[size_t(i)]->isSame(*other->items_[size_t(i)]))
            return -1;
    return 0;
}

} // namespace tv
