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
    const QString tab(QChar(9));
    QStringList pieces;
    for (const auto& part : splitString(text, QString(QChar(13))))
        if (part.contains(tab))
            pieces << splitString(part, tab);
        else
            pieces << part;
    return pieces;
}

void FTDocument::adjustSoftReturnInsertion() {
    const auto caret = getInsertionOffset();
    if (!caret || caret->paragraph < 0)
        return;
    // The item at the caret is looked at where it stands: composing asks
    // this after every paragraph, and getObjectAtOffset would copy it.
    const auto p = getParagraph(caret->paragraph);
    if (!p)
        return;
    p->updatePositions(false);
    if (isKindOf<FTSoftReturn>(p->getItem(p->findItem(caret->offset, false))))
        getInsertionPoint()->setBias(true);
}

} // namespace tv
