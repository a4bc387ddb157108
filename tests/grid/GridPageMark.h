#pragma once
// A grid's web page carries a mark of its own, a random token: these make it
// one, so that two pages of one grid compare.
//
//   EXPECT_EQ(tvtest::unmarkedPage(written), tvtest::unmarkedPage(made));
#include <QRegularExpression>
#include <QString>

namespace tvtest {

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
