/*
 * Builds small documents without a window, so tests can edit and compare them by paragraph and
 * offset. documentWith fills the paragraphs and lays them out once; at makes positions in the
 * result and texts reads it back, one string for each paragraph. Keep the returned control for as
 * long as the document is used, since the document's objects hold it weakly. decorate works on an
 * existing control and leaves layout to the caller.
 */
#pragma once
// A headless control whose document holds the given paragraph texts, each
// one run in the default paragraph style ("\t" a tab, "\v" a soft return),
// and small readers of what the document holds, for the document's tests.
#include <initializer_list>

#include <QImage>
#include <QStringList>

#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tvtest {

inline fw::Ref<tv::HeadlessTextControl> documentWith(const QStringList& texts) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    bool first = true;
    for (const auto& text : texts) {
        // A new document already has one paragraph, so the first text goes there and the later
        // ones are appended: {"a", "b"} gives paragraphs 0 and 1. An empty list leaves that one
        // paragraph alone.
        auto p = first ? doc->getParagraph(0) : doc->addNewParagraph({});
        first = false;
        // An empty text leaves the paragraph with whatever items it started with.
        if (!text.isEmpty()) {
            p->clearItems(-1);
            p->addText(text, -1);
        }
        p->updatePositions(true);
    }
    doc->compose();
    return control;
}

inline fw::Ref<tv::HeadlessTextControl> documentWith(std::initializer_list<QString> texts) {
    return documentWith(QStringList(texts));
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

// Every attribute a run, a tab, a soft return, a picture and a paragraph
// write, with tags, markup characters, controls and a lone surrogate.
inline void decorate(const fw::Ref<tv::HeadlessTextControl>& control) {
    auto doc = control->getDoc();
    doc->tag = fw::Variant(QStringLiteral("the document"));
    auto style = fw::Ref<tv::FTParagraphStyle>::make(control, QStringLiteral("Heading & <more>"));
    doc->addParagraphStyle(style);
    auto p = doc->getParagraph(0);
    p->pa.edit().afterSpace = 0.25;
    p->pa.edit().beforeSpace = 0.125;
    p->pa.edit().lineSpacing = 1.5;
    p->pa.edit().alignment = 2;
    p->pa.edit().leftMargin = 0.5;
    p->pa.edit().rightMargin = 0.75;
    p->pa.edit().backgroundColor = fw::rgb(1, 2, 3);
    p->pa.edit().firstIndent = -0.25;
    p->pa.edit().pageBreak = true;
    // The paragraph refers to its style by id, so the style is made and added to the document
    // first.
    p->pa.edit().paragraphStyle = style->getId();
    auto stops = fw::Ref<tv::FTTabStops>::make(control, doc);
    stops->add(1, 2.5, QStringLiteral("."), 0);
    p->setTabStops(stops, true);
    p->tag = fw::Variant(QStringLiteral("paragraph \"one\""));
    p->clearItems(-1);
    // Takes the common base, so one set of values serves the run, the tab, the soft return and the
    // picture; bold, italic and the font size are set on the run alone.
    const auto styled = [&](tv::FTObject& o) {
        o.backgroundColor = fw::rgb(250, 240, 230);
        o.marked = true;
        o.markColor = fw::rgb(9, 8, 7);
        o.strikeThrough = true;
        o.textColor = fw::rgb(10, 20, 30);
        o.underline = true;
        o.editExtras().hyperLink = QStringLiteral("http://x/?a=1&b=<2>");
        o.editExtras().useCustomHyperLinkColor = true;
        o.editExtras().colorOpacity = 40;
        o.editExtras().hasShadow = true;
        o.editExtras().shadowColor = fw::rgb(0, 0, 0x80);
        o.editExtras().shadowOffset = 2;
        o.editExtras().shadowAngle = 315;
        o.tag = fw::Variant(QStringLiteral("item"));
    };
    // A run's text is written as an XML attribute, where a reader turns unescaped tabs and line
    // ends into spaces and bare markup or quotes would break the tag.
    auto run = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("a <b> & \"c\" 'd'\r\n\ttail"), true);
    styled(*run);
    run->bold = true;
    run->italic = true;
    run->setOriginalFontSize(14);
    p->addObject(run);
    auto tab = fw::Ref<tv::FTTab>::make(control, true);
    styled(*tab);
    p->addObject(tab);
    auto soft = fw::Ref<tv::FTSoftReturn>::make(control, true);
    styled(*soft);
    p->addObject(soft);
    // The sides differ so that a swapped width and height would show; fill is needed because
    // QImage leaves new pixels uninitialized.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    auto picture = fw::Ref<tv::FTPicture>::make(control, image, true, false);
    styled(*picture);
    p->addObject(picture);
    QString controls = QStringLiteral("bell");
    controls += QChar(char16_t(7));
    controls += QChar(char16_t(0xD800));
    controls += QStringLiteral("end");
    auto raw = fw::Ref<tv::FTStyleRun>::make(control, controls, true);
    raw->setScriptLevel(1);
    p->addObject(raw);
    p->updatePositions(true);
}

} // namespace tvtest
