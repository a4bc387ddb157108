// The installation's identifier.
#include <mutex>

#include <QRandomGenerator>

#include "framework/core/Text.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "util/TimeU.h"

namespace tv::TimeU {

namespace {

const QString kFile = QStringLiteral("Installation Identifier");

bool isIdentifier(const QString& text) {
    if (text.size() != 12)
        return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

} // namespace

QString InstallationID() {
    static std::mutex mutex;
    static QString kept;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!kept.isEmpty())
        return kept;
    const bool stored = !AppSettings().FPref.isNull();
    if (stored) {
        const QString read = FileU::PrefGet(kFile)->GetData().trimmed();
        if (isIdentifier(read))
            return kept = read;
    }
    const quint64 bits = QRandomGenerator::system()->generate64() & 0xFFFFFFFFFFFFull;
    kept = QStringLiteral("%1").arg(bits, 12, 16, QLatin1Char('0')).toUpper();
    if (stored) {
        try {
            FileU::PrefSave(kFile, kept, false);
        } catch (const fw::RuntimeException&) {
            // Kept for this run; the next run draws another.
        }
    }
    return kept;
}

} // namespace tv::TimeU
