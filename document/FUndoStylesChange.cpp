// The undo of style-table changes.
#include "document/FUndoStylesChange.h"

#include <algorithm>

#include "document/FDocument.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTObject.h"

namespace tv {

StyleChangeSpan::StyleChangeSpan(FDocument& doc, bool para, std::int64_t styleId, const FTCharacterStyle* applied)
    : doc_(doc) {
    const bool used = para ? doc.checkParagraphStyles(styleId, start, end, &users)
                           : doc.checkStyleRunStyles(styleId, start, end, &users);
    if (!used || !start || !end) {
        start = end = {};
        users.clear();
        return;
    }
    doc.selectSegment(start.get(), end.get());
    usersBefore.reserve(users.size());
    attributesOnly.reserve(users.size());
    const auto copy = [&](const FTParagraph& p) {
        const bool itemsKept =
            para && applied &&
            std::all_of(p.items().begin(), p.items().end(),
                        [applied](const fw::Ref<FTObject>& item) { return item->keepsStyle(*applied); });
        usersBefore.push_back(itemsKept ? p.cloneAttributes() : p.cloneParagraph(false));
        attributesOnly.push_back(itemsKept);
    };
    // Each user is copied as the XML reaches it, while its items are at
    // hand; the users are in the span's order.
    std::size_t next = 0;
    const auto userAt = [&](std::size_t k) { return doc.getParagraph(users[k]); };
    fw::Ref<FTParagraph> waiting = users.empty() ? fw::Ref<FTParagraph>() : userAt(0);
    before_ = doc.getXMLWithParts(*start, *end, [&](const FTParagraph& p) {
        if (&p != waiting.get())
            return;
        copy(p);
        waiting = ++next < users.size() ? userAt(next) : fw::Ref<FTParagraph>();
    });
    before = before_.text;
    // Any the walk did not reach (none, as the span is whole paragraphs).
    for (; next < users.size(); ++next)
        if (const auto p = userAt(next))
            copy(*p);
}

void StyleChangeSpan::changed() {
    if (start) {
        // The users whose copies are of their attributes kept their very
        // items, unchanged: the XML of those items is taken from before.
        std::vector<const FTParagraph*> kept;
        for (std::size_t k = 0; k < usersBefore.size() && k < attributesOnly.size(); ++k)
            if (attributesOnly[k])
                if (const auto p = doc_.getParagraph(users[k]))
                    kept.push_back(p.get());
        std::sort(kept.begin(), kept.end());
        after = doc_.getXMLAgain(*start, *end, before_, [&kept](const FTParagraph& p) {
            return std::binary_search(kept.begin(), kept.end(), &p);
        });
    }
    before_ = {};
}

FUndoStylesChange::FUndoStylesChange(FTCUndoManager& manager, const QString& name,
                                     const fw::Ref<FTInsertionOffset>& start, const fw::Ref<FTInsertionOffset>& end,
                                     const QString& xmlBefore, const QString& xmlAfter,
                                     const fw::Ref<FTCharacterStyle>& before, const fw::Ref<FTCharacterStyle>& after)
    : FTCUndoBase(manager, name), newContent(xmlAfter), originalContent(xmlBefore) {
    startPosition = start;
    endPosition = end;
    bPara = bool(before.as<FTParagraphStyle>()) || bool(after.as<FTParagraphStyle>());
    if (bPara) {
        originalParaStyle = before.as<FTParagraphStyle>();
        newParaStyle = after.as<FTParagraphStyle>();
    } else {
        originalCharStyle = before;
        newCharStyle = after;
    }
    bDelete = !after;
    bNew = !before;
}

FDocument& FUndoStylesChange::Fdoc() const {
    const auto d = doc().as<FDocument>();
    if (!d)
        throw fw::NilObjectException(QStringLiteral("The style change has no document to undo in"));
    return *d;
}

void FUndoStylesChange::keepParagraphs(const StyleChangeSpan& span) {
    if (span.users.size() != span.usersBefore.size() || span.users.size() != span.attributesOnly.size())
        return;
    keptIndexes = span.users;
    keptParagraphs = span.usersBefore;
    keptIsOriginal = true;
    keptAttributesOnly = span.attributesOnly;
}

void FUndoStylesChange::undo() {
    if (bPara)
        apply(newParaStyle, originalParaStyle, originalContent, true);
    else
        apply(newCharStyle, originalCharStyle, originalContent, true);
}

void FUndoStylesChange::redo() {
    if (bPara)
        apply(originalParaStyle, newParaStyle, newContent, false);
    else
        apply(originalCharStyle, newCharStyle, newContent, false);
}

void FUndoStylesChange::apply(const fw::Ref<FTCharacterStyle>& leaving, const fw::Ref<FTCharacterStyle>& entering,
                              const QString& content, bool original) {
    FDocument& d = Fdoc();
    const auto paragraphStyle = entering.as<FTParagraphStyle>();
    if (bPara && paragraphStyle && paragraphStyle->getId() == 0) {
        // The default paragraph style is replaced where it stands.
        d.defaultParagraphStyle = paragraphStyle;
    } else {
        // A leaving style goes when nothing replaces it, or when its
        // replacement has another name (a rename); an add of the same
        // name replaces it.
        const bool remove =
            leaving && (!entering || !fw::sameText(leaving->getStyleName(), entering->getStyleName()));
        if (remove) {
            if (bPara)
                d.deleteParagraphStyle(leaving->getStyleName());
            else
                d.deleteCharacterStyle(leaving->getStyleName());
        }
        if (paragraphStyle)
            d.addParagraphStyle(paragraphStyle);
        else if (entering)
            d.addCharacterStyle(entering);
    }
    // Without a pane nobody shows the menus; the tables and the text
    // change all the same.
    d.UpdateStylesEditor(0);
    if (!startPosition)
        return;
    if (!keptIndexes.empty())
        restoreParagraphs(original);
    else
        changeContent(content);
}

void FUndoStylesChange::restoreParagraphs(bool original) {
    FDocument& d = Fdoc();
    // As the replacement by XML leaves it: nothing selected, no picture in
    // resize mode, the caret at the span's start.
    placeCaret(d, *startPosition);
    if (keptIsOriginal == original) {
        for (const std::int64_t i : keptIndexes)
            if (!d.getParagraph(i))
                throw fw::NilObjectException(
                    QStringLiteral("The style change names paragraph %1, which is gone").arg(i));
        for (std::size_t k = 0; k < keptIndexes.size(); ++k) {
            const auto p = d.getParagraph(keptIndexes[k]);
            if (keptAttributesOnly[k])
                p->exchangeAttributes(*keptParagraphs[k]);
            else
                p->exchangeContent(*keptParagraphs[k]);
        }
        keptIsOriginal = !original;
    }
    d.selectSegment(startPosition.get(), endPosition.get());
}

void FUndoStylesChange::changeContent(const QString& xml) {
    FDocument& d = Fdoc();
    d.insertXml(xml, true, false, [&] { deleteStoredRange(d); });
    d.selectSegment(startPosition.get(), endPosition.get());
}

} // namespace tv
