/*
 * Turns RTF or document XML into plain text by loading it into an edit field's document and
 * reading the text back. Each conversion builds its own window, runs the given loader on the
 * window's Target and takes plainText before the window is destroyed, so one call leaves no
 * content for the next.
 */
#include "richtext/ui/FTCConverterWindow.h"

#include <memory>

#include "framework/gui/TextArea.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FTEditField.h"

namespace tv {

FTCConverterWindow::FTCConverterWindow() : fw::Window(fw::WindowKind::Document, 300, 300) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    setTitle(QStringLiteral("FTC Converter"));
    setMenuBarVisible(false);
    auto* target = add<FTEditField>(QStringLiteral("Target"), 20, 14, 260, 103);
    target->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    target->Mode = FormattedText::Display_Mode::Edit;
    target->UndoLimit = 128;
    target->setDefaultTabStop(0.5);
    // What it converts may hold pictures, each one character of the text.
    target->AllowPictures = true;
    target->WordParagraphBackground = true;
    target->setSpokenName(QStringLiteral("Formatted text"));
    auto* area = add<fw::TextArea>(QStringLiteral("TargetTextArea"), 100, 154, 100, 100);
    area->setAnchors(fw::AnchorLeft | fw::AnchorTop);
    area->setSpokenName(QStringLiteral("Converted text"));
    open();
    // The window's open does not open this control, whose Event_Open is empty. Until this call
    // getDoc() is null, and the loaders dereference it.
    target->open();
}

// Null unless a control of this type carries the exact name the constructor gave it; plainText and
// convert dereference the result unchecked.
FTEditField* FTCConverterWindow::Target() const {
    return dynamic_cast<FTEditField*>(findControl(QStringLiteral("Target")));
}

fw::TextArea* FTCConverterWindow::TargetTextArea() const {
    return dynamic_cast<fw::TextArea*>(findControl(QStringLiteral("TargetTextArea")));
}

QString FTCConverterWindow::plainText() const { return Target()->getDoc()->getText(); }

namespace {

// One window per conversion, gone when it ends, also after a reading error.
template <typename Load>
QString convert(const Load& load) {
    const auto window = std::make_unique<FTCConverterWindow>();
    load(*window->Target());
    return window->plainText();
}

} // namespace

QString FTUtilities::convertRTFToText(const QString& rtf) {
    // An empty text holds no RTF header, and no text either.
    if (rtf.trimmed().isEmpty())
        return QString();
    return convert([&](FTEditField& target) { target.getDoc()->setRTF(rtf); });
}

// Empty input is not caught here as it is for RTF; it goes to setXML.
QString FTUtilities::convertXMLToText(const QString& xml) {
    return convert([&](FTEditField& target) { target.getDoc()->setXML(xml); });
}

} // namespace tv
