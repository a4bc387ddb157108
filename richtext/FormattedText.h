#pragma once
// The formatted-text control, as far as the report streams need it so far: a
// styled text view over a QTextDocument with its document (page and named
// styles), the default tab-stop distance and a list of the undoable changes
// made to it, by name.
#include <QStringList>
#include <QTextEdit>

#include "framework/gui/QtControl.h"
#include "richtext/FTDocument.h"

namespace tv {

class FormattedText : public fw::QtControl<QTextEdit> {
public:
    FormattedText(QWidget* parent, const QString& name, int index = -1);

    // The distance between default tab stops, in inches.
    double DefaultTabStop = 0.5;
    // Records the undoable change "Default TabStop", sets the distance and
    // lays the document out again.
    void setDefaultTabStop(double distance);

    // The names of the undoable changes made so far, oldest first.
    const QStringList& undoNames() const { return undoNames_; }

protected:
    void recordUndo(const QString& name) { undoNames_.append(name); }
    FTDocument& ftDocument() { return document_; }
    const FTDocument& ftDocument() const { return document_; }

private:
    FTDocument document_;
    QStringList undoNames_;
};

} // namespace tv
