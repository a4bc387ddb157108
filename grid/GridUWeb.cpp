// The web page through which the server hands a grid to a browser.
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "util/GeneralU.h"

namespace tv::GridU {

namespace {

// A text inside a JavaScript string in single quotes within the page.
QString scriptString(const QString& text) {
    QString s;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('&') || c < QLatin1Char(' '))
            s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return s;
}

} // namespace

QString NimbrelHTML(Grid& grid, const QString& buttonId) {
    return NimbrelHTML(grid, buttonId, gServerAddress ? gServerAddress() : QString());
}

QString NimbrelHTML(Grid& grid, const QString& buttonId, const QString& serverAddress) {
    const QString eol = GeneralU::gCRLF;
    const QString name = grid.Data(QStringLiteral("Name")).toString();
    QString page;
    page += QStringLiteral("<!DOCTYPE html>") + eol;
    page += QStringLiteral("<html><head>") + eol;
    page += QStringLiteral("<base href=\"") + (serverAddress + QStringLiteral("/Nimbrel/")).toHtmlEscaped() +
            QStringLiteral("\">") + eol;
    page += QStringLiteral("<meta charset=\"utf-8\">") + eol;
    page += QStringLiteral("<script src=\"/jquery.js\"></script>") + eol;
    page += QStringLiteral("<script src=\"/NB/Nimbrel.js\"></script>") + eol;
    page += QStringLiteral("<link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\">") + eol;
    page += QStringLiteral("<title>Nimbrel ") + name.toHtmlEscaped() + QStringLiteral("</title>") + eol;
    page += QStringLiteral("</head><body>") + eol;
    page += QStringLiteral("<form name=\"grid\" action=\"Tavrola\" method=\"post\" accept-charset=\"UTF-8\">") + eol;
    page += grid.Encode(QStringLiteral("Nimbrel"));
    page += QStringLiteral("<button type=\"submit\" id=\"Continue\" name=\"Continue\">Continue</button>") + eol;
    page += QStringLiteral("</form>") + eol;
    page += QStringLiteral("<script>$(document).ready(function() { $(document.getElementById('") +
            scriptString(buttonId) + QStringLiteral("')).click(); });</script>") + eol;
    page += QStringLiteral("</body></html>") + eol;
    return page;
}

} // namespace tv::GridU
