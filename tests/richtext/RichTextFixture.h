#pragma once
// A headless control whose document holds paragraphs of given lengths, each
// one plain run of that many letters, for the engine's tests.
#include <initializer_list>

#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"

namespace tvtest {

inline fw::Ref<tv::HeadlessTextControl> controlWithParagraphs(std::initializer_list<int> lengths) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    std::int64_t index = 0;
    for (int length : lengths) {
        auto p = index == 0 ? doc->getParagraph(0) : tv::FTParagraph::make(control);
        if (index > 0)
            doc->insertParagraph(index, p);
        else
            p->clearItems(-1);   // bare like the others: only the items given
        if (length > 0)
            p->appendItem(fw::Ref<tv::FTStyleRun>::make(control, QString(length, QLatin1Char('x'))));
        ++index;
    }
    return control;
}

} // namespace tvtest
