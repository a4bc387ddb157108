// Resolution of font lists against the installed fonts.
#include "app/App.h"

#include <QFontDatabase>
#include <QStringList>

#include "framework/core/Text.h"

namespace tv {

QString TavroApp::EnsureFont(const QString& fontList) const {
    // Before start-up has listed the fonts, the font database answers.
    fw::Ref<fw::Dictionary> installed = Fonts;
    if (!installed) {
        installed = fw::Dictionary::create();
        for (const QString& family : QFontDatabase::families())
            installed->setValue(family, family);
    }
    // Names stand exactly as written between the commas: a blank after a
    // comma belongs to the next name. Font names ignore letter case.
    for (QString name : fontList.split(QLatin1Char(','))) {
        if (fw::sameText(name, QStringLiteral("monospace")))
            name = FontFW;
        else if (fw::sameText(name, QStringLiteral("sans-serif")))
            name = Font;
        else if (fw::sameText(name, QStringLiteral("serif")))
            name = FontSerif;
        if (!name.isEmpty() && installed->hasKey(name))
            return installed->value(name).toString();
    }
    return Font;
}

} // namespace tv
