#pragma once
// A document of one paragraph for the layout's tests: a headless control
// measuring on the fixed metrics at size 10 (6 points a character, ascent
// 8, height 10), a text area of a given width, runs and tabs appended, and
// the composed lines as texts.
#include <QStringList>

#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tvtest {

class LayoutKit {
protected:
    const fw::FixedTextMetrics fixed_;
    const fw::ScopedTextMetrics use_{fixed_};
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    fw::Ref<tv::FTParagraph> p = doc->getParagraph(0);

    LayoutKit() { bind(control); }
    // The kit's setup on the control (a test's own kind of headless control
    // takes the kit's place through this).
    void bind(const fw::Ref<tv::HeadlessTextControl>& to) {
        control = to;
        doc = control->getDoc();
        control->defaultFontSize = 10;
        // Measured without the default style's font and spacing: a default
        // paragraph style that defines nothing, and the paragraph made again in it.
        doc->defaultParagraphStyle = fw::Ref<tv::FTParagraphStyle>::make(control, QString());
        doc->defaultParagraphStyle->setId(0);
        doc->deleteAll();
        p = doc->getParagraph(0);
        p->clearItems(-1);   // the items each test appends are its only ones
        p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Left);
        setWrap(63);
    }
    // A text area of that many points between 1-inch margins.
    void setWrap(double points) {
        doc->margins.left = doc->margins.right = 1;
        doc->docMargins.pageWidth = 2 + points / 72;
        p->reset();
    }
    fw::Ref<tv::FTStyleRun> run(const QString& text, std::int64_t spacing = 0) {
        auto r = fw::Ref<tv::FTStyleRun>::make(control, text, true);
        r->setCharacterSpacing(spacing);
        p->appendItem(r);
        return r;
    }
    fw::Ref<tv::FTTab> tab() {
        auto t = fw::Ref<tv::FTTab>::make(control, true);
        p->appendItem(t);
        return t;
    }
    void compose() {
        p->updatePositions(true);
        p->makeDirty();
        p->composeLines();
    }
    QStringList lineTexts() const {
        QStringList out;
        for (std::int64_t i = 0; i < p->getLineCount(); ++i)
            out << p->getLine(i)->getText();
        return out;
    }
};

} // namespace tvtest
