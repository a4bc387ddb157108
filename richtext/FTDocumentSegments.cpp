// Cutting a text to be inserted into the pieces the insertion handles one
// by one (paragraph breaks, tabs, plain text), and the caret's bias right
// after a soft return.
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/items/FTObject.h"
#include "richtext/items/FTSoftReturn.h"

namespace tv {

QStringList FTDocument::splitString(const QString& text, const QString& delimiter) {
    const QStringList parts = text.split(delimiter);
    if (parts.size() == 1)
        return parts;
    QStringList pieces;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            pieces << parts[i];
        pieces << delimiter;
    }
    if (!parts.back().isEmpty())
        pieces << parts.back();
    return pieces;
}

QStringList FTDocument::segmentString(const QString& text) {
    // What splitting at CR and then at tabs gives, in one pass: every
    // stretch between two separators that is not empty, and each separator
    // alone (one shared text for all CRs, one for all tabs). A text without
    // either is the one piece, as it is.
    static const QString cr(QChar(13));
    static const QString tab(QChar(9));
    const auto separator = [](QChar c) { return c == QChar(13) || c == QChar(9); };
    const qsizetype n = text.size();
    qsizetype count = 0;
    for (const QChar c : text)
        if (separator(c))
            ++count;
    if (count == 0)
        return {text};
    QStringList pieces;
    pieces.reserve(2 * count + 1);
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (!separator(c))
            continue;
        if (i > from)
            pieces << text.mid(from, i - from);
        pieces << (c == QChar(13) ? cr : tab);
        from = i + 1;
    }
    if (n > from)
        pieces << text.mid(from);
    return pieces;
}

void FTDocument::adjustSoftReturnInsertion() {
    // The caret's place is read from it, not from a copy of it: composing
    // asks this after every paragraph.
    const FTInsertionOffset& caret = caret_->position();
    const std::int64_t offset = caret.offset;
    if (caret.paragraph < 0)
        return;
    // The item at the caret is looked at where it stands: composing asks
    // this after every paragraph, and getObjectAtOffset would copy it.
    const auto p = getParagraph(caret.paragraph);
    if (!p)
        return;
    p->updatePositions(false);
    if (isKindOf<FTSoftReturn>(p->getItem(p->findItem(offset, false))))
        getInsertionPoint()->setBias(true);
}

} // namespace tv
