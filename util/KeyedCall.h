#pragma once
// What the keyed commands of grids and nets (gGet, gSet, nGet, …) share: the
// key compared ignoring case, and the one guarded block through which every
// failure leaves with the call as its message, "gGet(Q, 1)", keeping the kind
// it was raised with.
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
// the call as its message; a failure of any other kind (memory, the standard
// library) becomes a `Fallback` with that message. A value refused for what
// it is (InvalidArgumentException: a number that is not finite) keeps its
// reason after the call: "gSet(RawV, 3, 1, 1e999): ...".
template <class Fallback, class F>
auto Run(const char* name, const fw::Array<fw::Variant>& args, F&& access) -> decltype(access()) {
    try {
        return access();
    } catch (fw::InvalidArgumentException& e) {
        e.setMessage(e.message().isEmpty() ? Message(name, args)
                                           : Message(name, args) + QStringLiteral(": ") + e.message());
        throw;
    } catch (fw::RuntimeException& e) {
        e.setMessage(Message(name, args));
        throw;
    } catch (const std::exception&) {
        throw Fallback(Message(name, args));
    }
}

} // namespace tv::KeyedCall
