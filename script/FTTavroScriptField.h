#pragma once
// The text control that shows a script. So far its least form: a plain text
// area in the fixed-width font that lays the script out as it takes it in
// (setText); the script editor completes it with its colouring and completion.
#include <QString>

#include "framework/gui/TextArea.h"

namespace tv {

class FTTavroScriptField : public fw::TextArea {
public:
    FTTavroScriptField(QWidget* parent, const QString& name, int index = -1);

    // Sets the script: every line trimmed, its tab characters removed, then
    // indented again by two blanks for each block it stands in (If … End If,
    // For … Next, While … Wend, Do … Loop, Select … End Select, Sub, Function,
    // Try, Class, Enum, Module … End); Else, ElseIf, Case, Catch and Finally
    // stand one level out. Line ends become LF.
    void setText(const QString& script);
    // The script as shown.
    QString script() const;

    // The layout setText applies, on its own.
    static QString Indented(const QString& script);
};

} // namespace tv
