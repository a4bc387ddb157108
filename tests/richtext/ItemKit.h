#pragma once
// What the paragraph items' tests share: a headless control measuring on
// the fixed metrics, a paragraph of given items numbered from 1, and a
// selection set by paragraph and offset.
#include <initializer_list>

#include "framework/core/TextMetrics.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTObject.h"

namespace tvtest {

class ItemTest {
protected:
    const fw::FixedTextMetrics fixed_;
    const fw::ScopedTextMetrics use_{fixed_};
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();

    // The document's paragraph at the index, made when missing.
    fw::Ref<tv::FTParagraph> paragraphAt(std::int64_t index) {
        while (doc->getParagraphCount() <= index)
            doc->insertParagraph(doc->getParagraphCount(), tv::FTParagraph::make(control));
        return doc->getParagraph(index);
    }
    // Appends the items to the paragraph and numbers them.
    void place(std::int64_t paragraph, std::initializer_list<fw::Ref<tv::FTObject>> items) {
        auto p = paragraphAt(paragraph);
        for (const auto& item : items)
            p->addObjectFast(item);
        p->updatePositions(true);
    }
    // The element an item writes, as text.
    static QString written(const tv::FTObject& item) {
        fw::XmlDocument xml;
        fw::XmlNode parent = xml.createElement(QStringLiteral("p"));
        xml.appendChild(parent);
        item.getXML(xml, parent);
        return parent.firstChild().toString();
    }
    void select(std::int64_t p1, std::int64_t o1, std::int64_t p2, std::int64_t o2) {
        const tv::FTInsertionOffset a(doc, p1, o1, false), b(doc, p2, o2, false);
        doc->setSelectionRange(&a, &b);
    }
};

} // namespace tvtest
