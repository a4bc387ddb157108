#pragma once
// What the keyed commands of grids and nets (gGet, gSet, nGet, …) share: the
// key compared ignoring case, and the one guarded block through which every
// failure leaves with the call as its message, "gGet(Q, 1)", keeping the kind
// it was raised with and its reason after the call.
//
//   return tv::KeyedCall::Run("gGet", args, [&] { return answer(args); });
#include <exception>
#include <new>

#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "framework/core/Variant.h"
#include "util/StringU.h"

namespace tv::KeyedCall {

// The same comparison as fw::sameText, without making a text of the word:
// a call compares its key with many words in turn.
inline bool Is(const fw::Variant& key, const char* word) {
    return key.toString().compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

// "name(a, b, c)": the call as its failures report it.
inline QString Message(const char* name, const fw::Array<fw::Variant>& args) {
    return QLatin1String(name) + QLatin1Char('(') + StringU::JoinVariants(args, QStringLiteral(", ")) +
           QLatin1Char(')');
}

// Runs the access. A system exception is raised again, of its own kind, with
// the call as its message and its own reason after it: "gGet(V, 99, 0): Index
// 99 is out of bounds (0 to 3)"; one raised without a reason names the call
// alone. A failure of any other kind (memory, the standard library) becomes a
// `Fallback` with the call as its message. A call run inside the same call
// (a getter that reaches another) names it once.
template <class Fallback, class F>
auto Run(const char* name, const fw::Array<fw::Variant>& args, F&& access) -> decltype(access()) {
    try {
        return access();
    } catch (fw::RuntimeException& e) {
        const QString call = Message(name, args);
        if (e.message().isEmpty())
            e.setMessage(call);
        else if (e.message() != call && !e.message().startsWith(call + QStringLiteral(": ")))
            e.setMessage(call + QStringLiteral(": ") + e.message());
        throw;
    } catch (const std::exception&) {
        throw Fallback(Message(name, args));
    }
}

} // namespace tv::KeyedCall
