// Snapshots of the live objects.
#include "app/MemDump.h"

#include <QSet>

#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

// Copies the registry of live objects into three parallel arrays that share one index, so the
// methods here grow, read and clear all three together.
void MemDump::Capture() {
    for (const fw::LiveObjects::Entry& e : fw::LiveObjects::list()) {
        objClass.append(e.className);
        objID.append(e.id);
        objRefs.append(e.references);
    }
}

QString MemDump::GetStr(std::int64_t i) const {
    return fw::str(objRefs[i]) + QLatin1Char(' ') + fw::format(double(objID[i]), QStringLiteral("0"))
        + QLatin1Char(' ') + objClass[i];
}

// Baseline IDs go into a set first, so each later entry costs one lookup instead of a scan.
// Objects gone since the baseline are not reported, and an empty baseline lists every later entry.
QString MemDump::GetDifference(const MemDump& later) const {
    QSet<std::int64_t> known;
    for (std::int64_t i = 0; i <= objID.ubound(); ++i)
        known.insert(objID[i]);
    QString text;
    for (std::int64_t i = 0; i <= later.Bound(); ++i)
        if (!known.contains(later.objID[i]))
            text += StringU::NStr(double(i + 1), QStringLiteral("###0"), QStringLiteral(" ")) + QStringLiteral(": ")
                + later.GetStr(i) + GeneralU::gEOL;
    return text;
}

void MemDump::Empty() {
    objClass = {};
    objID = {};
    objRefs = {};
}

} // namespace tv
