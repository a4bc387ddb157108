#pragma once
// A headless control whose document holds the given paragraph texts, each
// one run in the default paragraph style ("\t" a tab, "\v" a soft return),
// and small readers of what the document holds, for the document's tests.
#include <initializer_list>

#include <QStringList>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"

namespace tvtest {

inline fw::Ref<tv::HeadlessTextControl> documentWith(std::initializer_list<QString> texts) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    bool first = true;
    for (const auto& text : texts) {
        auto p = first ? doc->getParagraph(0) : doc->addNewParagraph({});
        first = false;
        if (!text.isEmpty()) {
            p->clearItems(-1);
            p->addText(text, -1);
        }
        p->updatePositions(true);
    }
    doc->compose();
    return control;
}

// The paragraphs' texts with objects as spaces.
inline QStringList texts(const tv::FTDocument& doc) {
    QStringList out;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        out << doc.getParagraph(i)->getText(false);
    return out;
}

inline tv::FTInsertionOffset at(const fw::Ref<tv::FTDocument>& doc, std::int64_t paragraph, std::int64_t offset,
                                bool bias = false) {
    return tv::FTInsertionOffset(doc, paragraph, offset, bias);
}

} // namespace tvtest
