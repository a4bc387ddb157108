/*
 * Posts a form and logs how the request ended. The outcome arrives later through the event
 * overrides in the class, which pass it to DoError or DoReceived; both write to the shared Log.
 */
#include "framework/core/Numbers.h"
#include "text/LogStream.h"
#include "tools/devtests/cHTTPSystem.h"
#include "util/GeneralUAlerts.h"

namespace tv {

void cHTTPSystem::PostForm(const QString& url, const fw::Ref<fw::Dictionary>& form) {
    // The form must be in place before post() starts the request.
    setFormData(form);
    post(url);
}

void cHTTPSystem::DoError(std::int64_t code) {
    GeneralU::Log().Flushln(QStringLiteral("HTTP System error: ") + fw::str(code), true);
}

void cHTTPSystem::DoReceived(const QString&, std::int64_t status, const fw::Ref<fw::Dictionary>&,
                             const QString& content) {
    OStream& log = GeneralU::Log();
    if (status < 200 || status > 299)
        log.Writeln(QStringLiteral("HTTP System status: ") + fw::str(status));
    QString shown = content;
    const QByteArray bytes = content.toUtf8();
    if (bytes.size() > kLoggedBytes) {
        // Cut at a character's start, so the kept text is whole.
        qsizetype cut = kLoggedBytes;
        // UTF-8 continuation bytes begin with the bits 10. If a three-byte character starts at
        // 65535, the cut moves from 65536 back to 65535 and leaves it out whole.
        while (cut > 0 && (std::uint8_t(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        shown = QString::fromUtf8(bytes.left(cut)) + QStringLiteral("… (") + fw::str(std::int64_t(bytes.size() - cut))
                + QStringLiteral(" more bytes)");
    }
    log.Flushln(QStringLiteral("HTTP System received: ") + shown, true);
}

} // namespace tv
