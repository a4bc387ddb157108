// What the selection's characters and paragraphs have in common, as the
// style panel and scripts ask it, and the typing style: the character style
// that text typed next takes while nothing is selected.
//
// The queries are forwarders: the document summarises the selection
// (FTDocumentQueries.cpp states the rules). The control passes the probe
// values that make the common-value queries answer 0 or "" for a mixed
// selection; only a paragraph of alignment 0 ever equals its probe.
//
// The typing style lives from the character command that makes it (through
// findInsertionReferences) to the next typed text or caret move, which drop
// it. It is always built from one text run, so every attribute of it is
// defined until a command changes one.
#include "framework/core/Exceptions.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

const FTDocument& FormattedText::queryDoc() const {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document before it opens"));
    return *doc;
}

FTParagraph::Alignment_Type FormattedText::selectionAlignment() const {
    return queryDoc().selectionAlignment(FTParagraph::Alignment_Type::None);
}

fw::Color FormattedText::selectionBackgroundColor(bool& uniform) const {
    return queryDoc().selectionBackgroundColor(uniform);
}

bool FormattedText::selectionBold(bool any) const { return queryDoc().selectionBold(any); }

fw::Color FormattedText::selectionFontColor(bool& uniform) const { return queryDoc().selectionFontColor(uniform); }

QString FormattedText::selectionFontName() const { return queryDoc().selectionFontName(QString()); }

std::int64_t FormattedText::selectionFontSize() const { return queryDoc().selectionFontSize(-1); }

bool FormattedText::selectionHasBackgroundColor(bool& uniform) const {
    return queryDoc().selectionIsBackgroundColorDefined(uniform);
}

QString FormattedText::selectionHyperLink(bool& newWindow) const { return queryDoc().selectionHyperLink(newWindow); }

bool FormattedText::selectionHyperLinkColor(fw::Color& normal, fw::Color& rollover, fw::Color& visited,
                                            fw::Color& disabled, bool& ulNormal, bool& ulRollover, bool& ulVisited,
                                            bool& ulDisabled) const {
    return queryDoc().selectionHyperLinkColor(normal, rollover, visited, disabled, ulNormal, ulRollover, ulVisited,
                                              ulDisabled);
}

bool FormattedText::selectionItalic(bool any) const { return queryDoc().selectionItalic(any); }

double FormattedText::selectionLineSpacing() const { return queryDoc().selectionLineSpacing(-1.0); }

bool FormattedText::selectionMarked(bool any) const { return queryDoc().selectionMarked(any); }

double FormattedText::SelectionOpacity() const { return double(queryDoc().selectionOpacity(-1)); }

bool FormattedText::SelectionShadow(fw::Color& color, double& blur, double& offset, double& angle,
                                    double& transparency, double& size, bool any) const {
    return queryDoc().selectionShadow(color, blur, offset, angle, transparency, size, any);
}

bool FormattedText::selectionStrikethrough(bool any) const { return queryDoc().selectionStrikethrough(any); }

bool FormattedText::selectionSubscript(bool any) const { return queryDoc().selectionSubscript(any); }

bool FormattedText::selectionSuperscript(bool any) const { return queryDoc().selectionSuperscript(any); }

bool FormattedText::selectionUnderline(bool any) const { return queryDoc().selectionUnderline(any); }

// --- the typing style ----------------------------------------------------------------------------------

void FormattedText::findInsertionReferences(fw::Ref<FTCharacterStyle>& style, fw::Ref<FTStyleRun>& run) {
    const FTDocument& d = queryDoc();
    run = d.getCurrentStyleRun();
    if (!run) {
        // No run at the caret (a picture or tab before it, a paragraph of
        // objects): an empty one is made there for the style to come from.
        const auto caret = d.getInsertionOffset();
        const auto paragraph = d.getParagraph(caret->paragraph);
        if (!paragraph)
            throw fw::NilObjectException(QStringLiteral("The caret stands in no paragraph"));
        run = fw::Ref<FTStyleRun>::make(link(), true);
        if (caret->offset == 0)
            paragraph->insertObject(0, run, true);
        else
            paragraph->addObject(run);
    }
    if (!styleBinding)
        setStyleBinding(run);
    style = styleBinding;
}

void FormattedText::setStyleBinding(const fw::Ref<FTBase>& item) {
    if (!item) {
        styleBinding = {};
        return;
    }
    if (const auto run = item.as<FTStyleRun>())
        styleBinding = fw::Ref<FTCharacterStyle>::make(link(), *run);
}

void FormattedText::setSelectStyleBinding() { bindSelectionStyle(false); }

// The document answers with the item before an offset, so the first
// selected character is asked for one position after the start.
void FormattedText::bindSelectionStyle(bool first) {
    const FTDocument& d = queryDoc();
    if (!d.isSelected())
        return;
    fw::Ref<FTInsertionOffset> start, end;
    d.getSelectionRange(start, end);
    auto at = end;
    if (first) {
        at = start->operator_add(1);
        if (!at || at->operator_compare(end.get()) == 1)
            return;
    }
    if (const auto item = d.getObjectAtOffset(*at); item.as<FTStyleRun>())
        setStyleBinding(item);
}

} // namespace tv
