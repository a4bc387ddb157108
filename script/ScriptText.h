#pragma once
// What the keyed grid commands take and give at the script's edge.
//
// A command's String answer that may carry bytes: the keyed grid queries
// answer texts, numbers and, for the picture keys, the picture's bytes (a
// Bytes variant). Handed to the script as a String by the engine's own
// variant conversion, so that bytes stay bytes (a raw String unless they are
// valid UTF-8) and everything else becomes its text; never through QString,
// which would damage PNG data.
//
//   tv::ScriptText gGetT(const tv::KeyArguments& texts);   // "gGet(ParamArray String) → String"
#include <algorithm>
#include <utility>

#include <QList>

#include "framework/core/Array.h"

#include "framework/core/Variant.h"
#include "framework/script/CommandTable.h"
#include "framework/script/Value.h"

namespace tv {

struct ScriptText {
    fw::Variant value;
};

// A keyed command's trailing texts, taken straight into the values the grid
// reads: the script sees the parameter as "ParamArray String", as with
// Names, without a list of texts made first on every call.
struct KeyArguments {
    fw::Array<fw::Variant> values;
};

} // namespace tv

namespace fw::script {

template <>
struct Marshal<tv::ScriptText> {
    static Type type() { return TK::String; }
    static tv::ScriptText get(const Value& v) { return {fw::Variant(v.str())}; }
    static void put(Value& v, tv::ScriptText x) {
        if (x.value.type() == fw::Variant::Type::Bytes)
            v = Value::ofBytes(x.value.toBytes());
        else
            v.putStr(x.value.toString());
    }
};

namespace detail {

template <>
struct ParamTraits<const tv::KeyArguments&> {
    using Bare = tv::KeyArguments;
    static constexpr bool byRef = false;
    static ParamInfo info() { return {Marshal<QString>::type(), false, true}; }
    // The values go into one list kept for the thread, whose storage the
    // call shares and gives back when it ends, so that a call allocates no
    // list of its own; a call made while another still holds the storage
    // (a nested one) gets storage of its own, as clearing a shared list does.
    static Bare get(Value* args, int n, int i) {
        static thread_local QList<fw::Variant> values;
        const qsizetype count = std::max(0, n - i);
        if (values.size() == count && values.isDetached()) {
            // As many keys as the last call: each takes the place of its old one.
            for (qsizetype k = 0; k < count; ++k)
                values[k] = fw::Variant(args[i + int(k)].takeStr());
            return {fw::Array<fw::Variant>(values)};
        }
        values.clear();
        values.reserve(count);
        for (int k = i; k < n; ++k)
            values.append(fw::Variant(args[k].takeStr()));  // the call's own texts
        return {fw::Array<fw::Variant>(values)};
    }
    static void writeBack(Value*, int, const Bare&) {}
};

} // namespace detail

} // namespace fw::script
