#pragma once
// A window that is never shown: a scratch formatted-text control on which
// RTF or the document XML is loaded so that its plain text can be read back.
// Each conversion makes a window of its own and closes it when done.
//
//   FTUtilities::convertRTFToText("{\\rtf1 a\\par b}");   // "a\rb"
//
// "Target" is the engine's edit field: its document's own readers read the
// text, so what they keep (tabs, line breaks, runs) is what the text gives.
#include <QString>

#include "framework/gui/Window.h"

namespace fw {
class TextArea;
}

namespace tv {

class FTEditField;

class FTCConverterWindow : public fw::Window {
public:
    // Makes and opens both controls without showing the window.
    FTCConverterWindow();

    FTEditField* Target() const;
    // Made as the window's layout has it; the conversions never use it.
    fw::TextArea* TargetTextArea() const;

    // The plain text of the control's document: paragraphs joined by CR,
    // a line break within one as character 11.
    QString plainText() const;
};

namespace FTUtilities {
// The plain text of an RTF text, or of a text in the document XML format; a
// reading error reaches the caller.
QString convertRTFToText(const QString& rtf);
QString convertXMLToText(const QString& xml);
} // namespace FTUtilities

} // namespace tv
