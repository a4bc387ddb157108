// Facts about the running system, the open windows, and handing a
// dictionary of values to the host window; the parameter commands, which
// have no effect.
#include <unistd.h>
#include <pwd.h>

#include <QHostInfo>
#include <QNetworkInterface>

#include "framework/core/Date.h"
#include "framework/gui/Window.h"
#include "script/ScriptU.h"
#include "script/cScriptContext.h"
#include "util/GeneralU.h"
#include "util/TimeU.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// The product's support addresses, fixed with the build.
const QString kSupportURL = QStringLiteral("https://www.tavrola.org/support");
const QString kSupportEmail = QStringLiteral("support@tavrola.org");

// Asks the account database for the process's real user id, and falls back on the environment when
// there is no entry. The C library owns the record and may overwrite it on the next lookup, so the
// name is copied out at once.
QString userName() {
    if (const passwd* p = getpwuid(getuid()); p && p->pw_name)
        return QString::fromLocal8Bit(p->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

} // namespace

// xGet and xSet share one form of call: the first text names the kind of data, the second the
// dictionary, which hEnsure looks up. xGet fills that dictionary and xSet hands it to the window.
void cScriptContext::AddSystemCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("xGet", &C::xGet)
        .add("xSet", &C::xSet)
        .add("ParamGet", &C::ParamGet)
        .add("ParamGet", &C::ParamGet3)
        .add("ParamSet", &C::ParamSet);
}

// Writes into the dictionary without emptying it first, so entries under other keys stay.
void cScriptContext::xGetSystem(const fw::Ref<fw::Dictionary>& facts, const Names&) {
    // One moment serves both Date and Time; two readings could fall on either side of midnight and
    // disagree.
    const fw::Date now;
    facts->setValue(QStringLiteral("Application"), fw::Variant(VersionU::gShortVersion));
    facts->setValue(QStringLiteral("Date"), fw::Variant(TimeU::IntDateYMD(now)));
    facts->setValue(QStringLiteral("Time"), fw::Variant(TimeU::IntTime(now)));
    facts->setValue(QStringLiteral("GMT"), fw::Variant(TimeU::GMT()));
    facts->setValue(QStringLiteral("LocalIP"), fw::Variant(GeneralU::GetIPAddress()));
    // Not the hardware address: the installation's own random identifier.
    facts->setValue(QStringLiteral("MAC"), fw::Variant(TimeU::InstallationID()));
    facts->setValue(QStringLiteral("User"), fw::Variant(userName()));
    facts->setValue(QStringLiteral("Machine"), fw::Variant(QHostInfo::localHostName()));
    facts->setValue(QStringLiteral("Objects"), fw::Variant(std::int64_t(fw::LiveObjects::count())));
    facts->setValue(QStringLiteral("Memory"), fw::Variant(std::int64_t(fw::LiveObjects::memoryInUse())));
    // The same value as "Application", under a second key.
    facts->setValue(QStringLiteral("AppVersion"), fw::Variant(VersionU::gShortVersion));
    facts->setValue(QStringLiteral("AppDate"), fw::Variant(QStringLiteral("1-May-2021")));
    facts->setValue(QStringLiteral("SupportURL"), fw::Variant(kSupportURL));
    facts->setValue(QStringLiteral("SupportEmail"), fw::Variant(kSupportEmail));
}

void cScriptContext::xGet(const Names& texts) {
    // Both the kind and the dictionary name are needed; with fewer texts nothing happens and no
    // dictionary is asked for.
    if (texts.size() < 2)
        return;
    const QString& kind = texts[0];
    if (kind.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) {
        // Answered before the HasUser test, so these facts are also there for a context without a
        // user.
        xGetSystem(hEnsure(texts[1]), texts);
    } else if (!HasUser()) {
        // Where nobody is at the screen (a web request), its windows and
        // what they show are nobody's business.
        return;
    } else if (kind.compare(QLatin1String("Windows"), Qt::CaseInsensitive) == 0) {
        // The full list is passed on, so the kind and the dictionary name still hold places 0 and
        // 1 and further texts start at 2. The window is null when the host is not a framework
        // window.
        ScriptU::GetWindows(hEnsure(texts[1]), dynamic_cast<fw::Window*>(mWindow.data()),
                            QStringList(texts.begin(), texts.end()));
    } else if (kind.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0) {
        ScriptU::GetWindowData(hEnsure(texts[1]), dynamic_cast<fw::Window*>(mWindow.data()),
                               QStringList(texts.begin(), texts.end()));
    }
}

void cScriptContext::xSet(const Names& texts) {
    // "Data" in any case is the only kind that can be set; other kinds are ignored without an
    // error.
    if (texts.size() < 2 || texts[0].compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0)
        return;
    SetWindowData(hEnsure(texts[1]));
}

} // namespace tv
