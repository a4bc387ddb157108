#pragma once
// The hidden inputs of a grid's web page, form-encoded as a browser posts
// them back to the server: the grid's records and fields, then the action
// "OK" (Continue's); the page's mark, which comes last, is the caller's to
// add ("&NimbrelToken=…").
//
//   const QByteArray form = tvtest::gridPageForm(grid);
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
    return form + "&NimbrelAction=OK";
}

} // namespace tvtest
