#pragma once
// Named values of a window that other parts read and set without knowing the
// window's class. Each call takes one list whose first element is the key
// (letter case ignored); the number of elements belongs to the key. A call the
// window does not answer raises an error that names the call.
//
//   window->iGet({QStringLiteral("Flags")});   // the server's switch word
#include <vector>

#include <QStringList>

#include "framework/core/Variant.h"

namespace tv {

// Who asks: a script run on this machine, or one run for a web request, which
// must not read what the machine keeps to itself (the server's log).
enum class InteractCaller { Local, WebRequest };

class InteractInterface {
public:
    virtual ~InteractInterface() = default;
    virtual fw::Variant iGet(const std::vector<fw::Variant>& args, InteractCaller caller = InteractCaller::Local) = 0;
    virtual QStringList iGetA(const std::vector<fw::Variant>& args) = 0;
    virtual void iSet(const std::vector<fw::Variant>& args) = 0;

    // The message of a refused call: "nGet(" and the arguments as text joined
    // by ", ", then ")".
    static QString CallText(const std::vector<fw::Variant>& args) {
        QStringList parts;
        for (const fw::Variant& a : args)
            parts.append(a.toString());
        return QStringLiteral("nGet(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
};

} // namespace tv
