#include "framework/core/Fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QHash>

namespace fw {

namespace {

const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kMono = QStringLiteral("DejaVu Sans Mono");

const QHash<QString, QString>& table() {
    static const QHash<QString, QString> t{
        {QStringLiteral("system"), kSans}, {QStringLiteral("smallsystem"), kSans},
        {QStringLiteral("helvetica"), kSans}, {QStringLiteral("helvetica neue"), kSans},
        {QStringLiteral("arial"), kSans}, {QStringLiteral("geneva"), kSans},
        {QStringLiteral("lucida grande"), kSans}, {QStringLiteral("verdana"), kSans},
        {QStringLiteral("tahoma"), kSans}, {QStringLiteral("trebuchet ms"), kSans},
        {QStringLiteral("sans-serif"), kSans}, {QStringLiteral("chicago"), kSans},
        {QStringLiteral("times"), kSerif}, {QStringLiteral("times new roman"), kSerif},
        {QStringLiteral("georgia"), kSerif}, {QStringLiteral("palatino"), kSerif},
        {QStringLiteral("new york"), kSerif}, {QStringLiteral("serif"), kSerif},
        {QStringLiteral("courier"), kMono}, {QStringLiteral("courier new"), kMono},
        {QStringLiteral("monaco"), kMono}, {QStringLiteral("menlo"), kMono},
        {QStringLiteral("andale mono"), kMono}, {QStringLiteral("monospace"), kMono},
    };
    return t;
}

} // namespace

QString fontFamily(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key.isEmpty())
        return kSans;
    auto it = table().constFind(key);
    if (it != table().constEnd())
        return *it;
    // Asking the font database resolves aliases through fontconfig, which
    // costs more than drawing the text: a family once found is kept (an
    // installed family does not go away while the program runs).
    thread_local QSet<QString> found;
    const QString trimmed = name.trimmed();
    if (found.contains(trimmed))
        return trimmed;
    // A family the database lists is one hasFamily finds; only other names
    // need its alias resolution, which asks fontconfig.
    if (QFontDatabase::families().contains(trimmed, Qt::CaseInsensitive) || QFontDatabase::hasFamily(trimmed)) {
        found.insert(trimmed);
        return trimmed;
    }
    return kSans;
}

int defaultFontSize(const QString& name) {
    return name.trimmed().compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0 ? 10 : 12;
}

int fontPixelSize(const QString& name, double size) {
    // Sizes come from files and scripts: one larger than any page is cut to
    // the largest, before rounding could overflow.
    if (size > kMaxFontPixelSize)
        return kMaxFontPixelSize;
    return std::max(1, size > 0 ? qRound(size) : defaultFontSize(name));
}

QFont makeFont(const QString& name, double size, bool bold, bool italic, bool underline) {
    const QString family = fontFamily(name);
    QFont f(family);
    // A machine without the monospaced family still draws fixed-pitch text
    // in a fixed-pitch font.
    if (family == kMono)
        f.setStyleHint(QFont::Monospace);
    f.setPixelSize(fontPixelSize(name, size));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace fw
