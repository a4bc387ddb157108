// A timer that runs one script request once.
#include "script/cTimer.h"

#include <algorithm>
#include <limits>

#include "script/cScriptContext.h"

namespace tv {

cTimer::cTimer(cScriptContext& context, qint64 period, const QString& request, const QString& action,
               const QString& param)
    : mContext(context), mAction(action), mParam(param), mScript(request) {
    setPeriod(int(std::clamp<qint64>(period, 0, std::numeric_limits<int>::max())));
    setAction([this] { RunScript(); });
    setMode(Mode::Single);
}

void cTimer::RunScript() {
    // Copied first: the context may let the timer go before the run.
    cScriptContext& context = mContext;
    const QString request = mScript;
    const Names arguments{mAction, mParam};
    if (onFired)
        onFired(this);
    context.ScriptCall(request, arguments);
}

} // namespace tv
