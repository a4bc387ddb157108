// The content list's search: the search dialog's text as phrases, one a
// line, and the check of grep patterns before they reach the list.
#include <QRegularExpression>

#include "collection/ui/GridsWindow.h"

namespace tv {

QStringList GridsWindow::ContFindPhrases(const QString& text) {
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList phrases = lines.split(QLatin1Char('\r'));
    // As typed: no trimming, no change of case; empty lines dropped.
    for (qsizetype n = phrases.size() - 1; n >= 0; --n)
        if (phrases[n].isEmpty())
            phrases.removeAt(n);
    return phrases;
}

QString GridsWindow::ContFindRefusal(const QStringList& phrases, bool grep) {
    if (!grep)
        return QString();
    for (const QString& phrase : phrases) {
        const QRegularExpression pattern(phrase);
        if (!pattern.isValid())
            return QStringLiteral("\"") + phrase + QStringLiteral("\" is not a pattern: ") + pattern.errorString();
    }
    return QString();
}

} // namespace tv
