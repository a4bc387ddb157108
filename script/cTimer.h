#pragma once
// A timer that runs one script request once, a period after it was made,
// through its script context, with two texts as the run's arguments.
//
//   auto timer = std::make_unique<cTimer>(context, 1000, "$Tick", "update", "");
//   // about a second later: context.ScriptCall("$Tick", {"update", ""})
//
// The context keeps the timers it started until they have fired and takes
// those still waiting with it when it goes, so a timer never reaches a
// context that is gone.
#include <functional>

#include <QString>

#include "framework/core/Timer.h"

namespace tv {

class cScriptContext;

class cTimer : public fw::Timer {
public:
    cTimer(cScriptContext& context, qint64 period, const QString& request, const QString& action,
           const QString& param);
    // Calls the context's ScriptCall with the request and (action, param).
    void RunScript();
    // What happens after the run: the context lets the timer go.
    std::function<void(cTimer*)> onFired;

    cScriptContext& mContext;
    QString mAction;
    QString mParam;
    QString mScript;
};

} // namespace tv
