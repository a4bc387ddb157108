#include "richtext/undo/FTCUndoBase.h"

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

FTCUndoBase::FTCUndoBase(FTCUndoManager& manager, const QString& name)
    : FTBase(manager.getControl()), parent(&manager), undoName(name) {}

FTCUndoBase::~FTCUndoBase() = default;

fw::Ref<FTParagraph> FTCUndoBase::paragraphAt(FTDocument& d, const FTInsertionOffset& p) {
    auto paragraph = d.getParagraph(p.paragraph);
    if (!paragraph)
        throw fw::NilObjectException(
            QStringLiteral("The undo step names paragraph %1, which is gone").arg(p.paragraph));
    return paragraph;
}

void FTCUndoBase::deleteStoredRange(FTDocument& d) const {
    d.selectSegment(startPosition.get(), endPosition.get());
    d.deleteSelected();
}

void FTCUndoBase::reinsertContent(FTDocument& d) const {
    d.deselectAll();
    d.setInsertionPoint(startPosition.get(), false);
    d.insertXml(content, false, false);
}

} // namespace tv
