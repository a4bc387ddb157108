// Resolution of font lists against the installed fonts.
#include "app/App.h"

#include <QFontDatabase>
#include <QStringList>

#include "framework/core/Text.h"

namespace tv {

QString TavroApp::EnsureFont(const QString& fontList) const {
    const QStringList installed = QFontDatabase::families();
    for (QString name : fontList.split(QLatin1Char(','))) {
        name = fw::trim(name);
        if (fw::sameText(name, QStringLiteral("monospace")))
            name = FontFW;
        else if (fw::sameText(name, QStringLiteral("sans-serif")))
            name = Font;
        else if (fw::sameText(name, QStringLiteral("serif")))
            name = FontSerif;
        for (const QString& family : installed)
            if (fw::sameText(family, name))
                return family;
    }
    return Font;
}

} // namespace tv
