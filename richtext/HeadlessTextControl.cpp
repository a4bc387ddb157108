/*
 * Carries out what a windowless text control needs beyond returning a field. Both factories end in
 * bindNewDocument, which ties a fresh document to the control; like first copies another control's
 * answers. Requests for pages and XML objects go to settable handlers and give a null reference
 * when none is set. Calls of update and caret changes are counted only while the control is
 * initialized.
 */
#include "richtext/HeadlessTextControl.h"

#include <algorithm>

#include "richtext/FTBase.h"
#include "framework/core/Xml.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/items/FTObject.h"

namespace tv {

HeadlessTextControl::HeadlessTextControl() = default;
HeadlessTextControl::~HeadlessTextControl() = default;

fw::Ref<HeadlessTextControl> HeadlessTextControl::make() {
    auto control = fw::Ref<HeadlessTextControl>::make();
    bindNewDocument(control);
    return control;
}

void HeadlessTextControl::bindNewDocument(const fw::Ref<HeadlessTextControl>& control) {
    // The control holds its document before the document fills itself, so
    // that the paragraphs it makes find it through the control.
    control->document = fw::Ref<FTDocument>::make();
    control->document->Constructor(control);
    control->document->init();
}

fw::Ref<HeadlessTextControl> HeadlessTextControl::like(const FormattedTextInterface& c) {
    auto control = fw::Ref<HeadlessTextControl>::make();
    control->hiDPT = c.IsHiDPT();
    // Under hiDPT the getter answers twice the stored value, so it is halved here: a source that
    // answers 3 is stored as 1.5, which this control's own getter doubles back to 3.
    control->displayScale = c.IsHiDPT() ? c.getDisplayScale() / 2 : c.getDisplayScale();
    control->zoom = c.getScale();
    control->mode = c.viewMode();
    control->showPilcrows = c.ShowPilcrows();
    control->defaultFontSize = c.DefaultFontSize();
    control->defaultFont = c.DefaultFont();
    control->defaultTabStop = c.DefaultTabStop();
    control->allowPictures = c.AllowPictures();
    control->linkColor = c.defaultHyperLinkColor();
    control->linkColorRollover = c.defaultHyperLinkColorRollover();
    control->linkColorVisited = c.defaultHyperLinkColorVisited();
    control->linkColorDisabled = c.defaultHyperLinkColorDisabled();
    control->defaultTextColor = c.DefaultTextColor();
    control->showInvisibles = c.ShowInvisibles();
    control->invisiblesColor = c.InvisiblesColor();
    control->highlight = c.highlightColor();
    control->wordParagraphBackground = c.WordParagraphBackground();
    control->usePageShadow = c.UsePageShadow();
    control->marginGuideColor = c.MarginGuideColor();
    control->showMarginGuides = c.ShowMarginGuides();
    control->pixelRatio = c.devicePixelRatio();
    // The document comes last, so whatever it asks of the control during its setup gets the copied
    // answers, not the defaults.
    bindNewDocument(control);
    return control;
}

void HeadlessTextControl::setScale(double scale, bool update) {
    // The negated comparison turns away NaN along with zero and negatives.
    if (!(scale > 0) || mode == ViewMode::Edit || mode == ViewMode::Single)
        return;
    zoom = scale;
    if (update) {
        // The zoom may fall below 1 but the display scale may not: 0.5 gives 1, and 2 gives 2.
        // Without update it keeps its former value.
        displayScale = std::max(scale, 1.0);
        if (document) {
            document->adjustClippingPage();
            document->scale();
        }
    }
}

fw::Ref<FTPage> HeadlessTextControl::callNewPage() {
    ++newPageCount;
    return newPage ? newPage() : fw::Ref<FTPage>();
}

void HeadlessTextControl::update(bool compose, bool draw) {
    (void)compose;
    (void)draw;
    // A request made while inhibited is dropped, not held back, so lifting the inhibition does not
    // count it later.
    if (inhibit_ || !isInitialized)
        return;
    ++updateCount;
}

QString HeadlessTextControl::checkFontName(const QString& name) const {
    const QString trimmed = name.trimmed();
    // Case does not matter here. Any other name passes through without a check that such a font
    // exists.
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return defaultFont;
    return trimmed;
}

void HeadlessTextControl::blinkCaret(bool show) {
    lastBlink = show;
}

void HeadlessTextControl::callInsertionPointChangedEvent(const FTInsertionOffset&, const FTInsertionOffset&) {
    if (isInitialized)
        ++caretChangedCount;
}

// The tag's text form: a headless control keeps text tags as they are.
QString HeadlessTextControl::xmlEncodeTag(const FTBase& object) {
    return object.tag.toString();
}

void HeadlessTextControl::xmlDecodeTag(FTBase& object, const QString& data) {
    // Empty text decodes to an empty variant, so a tag that held an empty string does not come
    // back as a string.
    object.tag = data.isEmpty() ? fw::Variant() : fw::Variant(data);
}

fw::Ref<FTObject> HeadlessTextControl::callXmlObjectCreate(const fw::XmlNode& element) {
    return objectCreate ? objectCreate(element) : fw::Ref<FTObject>();
}

void HeadlessTextControl::callUnrecognizedXmlObject(const fw::XmlNode& element) {
    unrecognized << element.name();
}

} // namespace tv
