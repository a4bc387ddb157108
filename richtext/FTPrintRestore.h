#pragma once
// One step of giving back what printing borrowed (page size, margins, the
// update flag, the view): a step that fails is logged with what it was for,
// and the other steps still run, so the failure that ended printing, if
// any, is the one the caller sees. A step runs whole: what it composes
// reports to nobody (WorkProgress), so that a stop asked for meanwhile
// cannot cut it short.
//
//   restoreAfterPrinting(QStringLiteral("the document"), [&] { doc.setMargins(kept); });
#include <QString>

#include "framework/core/Exceptions.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/WorkProgress.h"

namespace tv {

template <typename F>
void restoreAfterPrinting(const QString& what, F&& step) noexcept {
    const WorkProgress::Listening quiet(nullptr);
    try {
        step();
    } catch (const fw::RuntimeException& e) {
        GeneralU::Log().Flushln(
            QStringLiteral("Printing could not restore %1: ").arg(what) + GeneralU::ExceptionStr(e), true);
    } catch (...) {
        GeneralU::Log().Flushln(QStringLiteral("Printing could not restore %1.").arg(what), true);
    }
}

} // namespace tv
