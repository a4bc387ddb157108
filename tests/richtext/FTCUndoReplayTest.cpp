// Each kind of undo item on a real document: the edit made as the control's
// command makes it, then undone, redone and undone again, with selections
// allowed, with the control's InhibitSelections on, and with a picture
// elsewhere in resize mode. Every time the text must come back exactly:
// selecting does nothing while selections are inhibited, so an item that
// deleted through the selection doubled or lost text there.
#include <functional>

#include <gtest/gtest.h>

#include "DocumentKit.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/items/FTPicture.h"
#include "richtext/undo/FTCUndoManager.h"

using tv::FTCUndoManager;
using tv::FTDocument;
using tv::FTInsertionOffset;
using tvtest::at;

namespace {

// The XML of a fragment holding the given paragraphs, as a copy from
// another control would give it.
QString fragment(std::initializer_list<QString> texts) {
    const auto source = tvtest::documentWith(texts);
    const auto d = source->getDoc();
    const auto last = d->getParagraphCount() - 1;
    return d->getXML(at(d, 0, 0), at(d, last, d->getParagraph(last)->getLength()));
}

// Replaces start..end (a caret when equal) with the XML, as a paste does,
// and records the step through the given factory.
void pasteOver(FTDocument& d, FTCUndoManager& undo, const FTInsertionOffset& start, const FTInsertionOffset& end,
               const QString& xml, bool asDrop) {
    const QString replaced = d.getXML(start, end);
    const auto firstPa = d.getParagraph(start.paragraph)->getParagraphAttributes();
    d.deleteSegment(start, end);
    d.setInsertionPoint(&start, false);
    d.insertXml(xml, true, false);
    const auto after = d.getInsertionOffset();
    if (asDrop)
        undo.saveDrop(start, *after, d.getXML(start, *after), start, end);
    else
        undo.savePaste(&start, &end, *after, replaced, d.getXML(start, *after), firstPa);
}

struct Edit {
    const char* name;
    QStringList texts;
    std::function<void(const fw::Ref<FTDocument>&, FTCUndoManager&)> apply;
};

const Edit kEdits[] = {
    {"content: bold over a word", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto a = at(d, 0, 0), b = at(d, 0, 5);
         const QString before = d->getXML(a, b);
         d->changeBoldStyle(a, b, true);
         undo.saveContent(QStringLiteral("Bold"), a, b, before, d->getXML(a, b));
     }},
    {"delete across a paragraph break", {"hello world", "second line"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto a = at(d, 0, 6), b = at(d, 1, 6);
         undo.saveDelete(QStringLiteral("Cut"), d->getXML(a, b), a, b);
         d->deleteSegment(a, b);
         d->setInsertionPoint(&a, false);
     }},
    {"paste over a selection", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         pasteOver(*d, undo, at(d, 0, 0), at(d, 0, 5), fragment({"bye"}), false);
     }},
    {"paste of two paragraphs at the caret", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         pasteOver(*d, undo, at(d, 0, 5), at(d, 0, 5), fragment({"one", "two"}), false);
     }},
    {"drop at the caret", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         pasteOver(*d, undo, at(d, 0, 6), at(d, 0, 6), fragment({"dropped "}), true);
     }},
    {"move of a word to the end", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto a = at(d, 0, 0), b = at(d, 0, 6);
         const QString xml = d->getXML(a, b);
         const auto pa = d->getParagraph(0)->getParagraphAttributes();
         d->deleteSegment(a, b);   // "world"
         const auto to = at(d, 0, 5);
         d->setInsertionPoint(&to, false);
         d->insertXml(xml, false, false);
         undo.saveMove(a, to, *d->getInsertionOffset(), xml, pa, pa);
     }},
    {"page break at the caret", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto a = at(d, 0, 5);
         undo.savePageBreak(a, nullptr, QString());
         d->insertPageBreak(a);
     }},
    {"page break over a selection", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto a = at(d, 0, 2), b = at(d, 0, 8);
         const QString xml = d->getXML(a, b);
         d->deleteSegment(a, b);
         undo.savePageBreak(a, &b, xml);
         d->insertPageBreak(a);
     }},
    {"typing with a Return", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto caret = at(d, 0, 5);
         d->setInsertionPoint(&caret, false);
         for (const QString& key : {QStringLiteral("a"), QStringLiteral("\r"), QStringLiteral("b")}) {
             undo.saveTyping(key, *d->getInsertionOffset());
             d->insertString(key, {});
         }
     }},
    {"two backspaces", {"hello world"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto caret = at(d, 0, 5);
         d->setInsertionPoint(&caret, false);
         for (int i = 0; i < 2; ++i) {
             const auto removed = d->getObjectAtOffset(*d->getInsertionOffset());   // the character before the caret
             fw::Ref<tv::FTParagraph> joined;
             d->deleteCharacter(false, joined);
             undo.saveBackspace(removed, *d->getInsertionPoint());
         }
     }},
    {"paragraph alignment at the caret", {"hello world", "second line"},
     [](const fw::Ref<FTDocument>& d, FTCUndoManager& undo) {
         const auto caret = at(d, 1, 3);
         d->setInsertionPoint(&caret, false);
         undo.saveOriginalParagraph(QStringLiteral("Center Alignment"));
         d->getParagraph(1)->setAlignment(tv::FTParagraph::Alignment_Type(2));
         undo.saveNewParagraph();
     }},
};

enum class ReplayMode { SelectionsAllowed, SelectionsInhibited, PictureInResizeMode };

// A picture in resize mode counts as the selection, so an insert or a
// forward delete at the caret would take it in place of what was asked.
void enterResizeMode(FTDocument& d, const fw::Ref<tv::FTPicture>& picture, ReplayMode mode) {
    if (mode == ReplayMode::PictureInResizeMode)
        d.setResizePicture(picture, picture->paragraph());
}

TEST(UndoReplay, EveryItemRestoresTheExactTextWhateverTheSelectionState) {
    for (const auto& edit : kEdits) {
        for (const ReplayMode mode : {ReplayMode::SelectionsAllowed, ReplayMode::SelectionsInhibited, ReplayMode::PictureInResizeMode}) {
            static const char* const modeNames[] = {"selections allowed", "selections inhibited", "a picture in resize mode"};
            SCOPED_TRACE(std::string(edit.name) + ", " + modeNames[int(mode)]);
            auto control = tvtest::documentWith(edit.texts);
            const auto d = control->getDoc();
            // A picture at the very end, away from every edit.
            d->moveInsertionPointToEnd(false);
            d->insertPicture(QImage(4, 4, QImage::Format_RGB32));
            const auto picture = d->getPictureAtOffset(*d->getInsertionOffset());
            ASSERT_TRUE(picture);
            const bool inhibit = mode == ReplayMode::SelectionsInhibited;
            control->inhibitSelections = inhibit;
            FTCUndoManager undo(control, 128);
            control->undoManager = &undo;
            undo.clear();

            const QString before = d->getXML();
            const QStringList textBefore = tvtest::texts(*d);
            edit.apply(d, undo);
            const QString after = d->getXML();
            const QStringList textAfter = tvtest::texts(*d);
            ASSERT_NE(before, after);
            ASSERT_TRUE(undo.isUndoable());

            // Undo, redo, undo: each step from the state the one before left.
            const auto step = [&](bool back, const QStringList& text, const QString& xml) {
                enterResizeMode(*d, picture, mode);
                back ? undo.undo() : undo.redo();
                EXPECT_EQ(tvtest::texts(*d), text);
                EXPECT_EQ(d->getXML(), xml);
                if (inhibit) {
                    EXPECT_FALSE(d->isSelected());
                }
            };
            step(true, textBefore, before);
            step(false, textAfter, after);
            step(true, textBefore, before);
            control->undoManager = nullptr;
        }
    }
}

} // namespace
