#pragma once
// The hidden inputs of a grid's web page, form-encoded as a browser posts
// them back to the server; and a page with its own mark (a random token)
// made one, so that two pages of one grid compare.
//
//   const QByteArray form = tvtest::gridPageForm(grid);
//   EXPECT_EQ(tvtest::unmarkedPage(written), tvtest::unmarkedPage(made));
#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>

#include "grid/Grid.h"

namespace tvtest {

inline QByteArray gridPageForm(const fw::Ref<tv::Grid>& grid) {
    QByteArray form;
    static const QRegularExpression input(QStringLiteral("name=\"([^\"]*)\" value=\"([^\"]*)\""));
    for (const auto& m : input.globalMatch(grid->Encode(QStringLiteral("Nimbrel")))) {
        QString value = m.captured(2);
        value.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        form += (form.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(m.captured(1)) + '=' + QUrl::toPercentEncoding(value);
    }
    return form;
}

// The page's mark, the token of its hidden field "NimbrelToken"; "" when
// it has none.
inline QString pageMark(const QString& page) {
    static const QRegularExpression mark(QStringLiteral("<input type=\"hidden\" name=\"NimbrelToken\" value=\"([^\"]*)\">"));
    return mark.match(page).captured(1);
}

// The page with its mark's digits replaced by zeros.
inline QString unmarkedPage(QString page) {
    const QString mark = pageMark(page);
    if (!mark.isEmpty())
        page.replace(QStringLiteral("name=\"NimbrelToken\" value=\"") + mark,
                     QStringLiteral("name=\"NimbrelToken\" value=\"") + QString(mark.size(), QLatin1Char('0')));
    return page;
}

} // namespace tvtest
