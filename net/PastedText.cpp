// Turning a pasted text into the nodes it stands for.
#include "net/PastedText.h"

#include <QStringView>

namespace tv {

PastedText::PastedText(const QString& text) {
    const QChar cr(13);
    const qsizetype scheme = text.indexOf(QStringLiteral("://"));
    if (!text.contains(cr) && scheme >= 0) {
        webAddress = true;
        QString page = text.mid(scheme + 3).section(QLatin1Char('/'), -1);
        page.replace(QStringLiteral("%20"), QStringLiteral(" "));
        const qsizetype dot = page.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            page.truncate(dot);
        nodes.append({page, text});
        return;
    }
    // One pass over the text: each line is cut where it stands.
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(cr, start);
        if (end < 0)
            end = text.size();
        const QString line = text.mid(start, end - start);
        if (line.isEmpty())
            break;
        QString label = line;
        label.replace(QLatin1Char('\t'), cr);
        nodes.append({label, line});
        start = end + 1;
    }
}

} // namespace tv
