// The content list's search: the search dialog's text as phrases, one a
// line, and the check of grep patterns before they reach the list. The
// window keeps the dialog weakly (it is the dialog's own window that keeps
// it) and closes it with itself, so no search runs against a closed window.
#include <QRegularExpression>

#include "collection/ui/GridsWindow.h"
#include "util/GeneralUAlerts.h"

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

bool GridsWindow::DoContFind(const QString& text, bool grep, bool notGroups, bool selectedOnly) {
    if (!itsContSearch)
        return false;
    const QStringList phrases = ContFindPhrases(text);
    if (const QString refusal = ContFindRefusal(phrases, grep); !refusal.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("The search cannot run"), refusal, this);
        return false;
    }
    (void)notGroups;
    (void)selectedOnly;
    // least form: the content list selects the rows the phrases find once
    // it is built here (GridContent::DoFind with the Name and Note boxes).
    return true;
}

} // namespace tv
