// The formatted-text control.
#include "richtext/FormattedText.h"

#include <QTextDocument>
#include <QTextOption>

namespace tv {

FormattedText::FormattedText(QWidget* parent, const QString& name, int index)
    : fw::QtControl<QTextEdit>(parent, name, index) {
    qt()->setAcceptRichText(false);
    qt()->setTabStopDistance(DefaultTabStop * 72);
}

void FormattedText::setDefaultTabStop(double distance) {
    recordUndo(QStringLiteral("Default TabStop"));
    DefaultTabStop = distance;
    // One inch is 72 points, and a point a pixel.
    qt()->setTabStopDistance(distance * 72);
    qt()->document()->markContentsDirty(0, qt()->document()->characterCount());
}

} // namespace tv
