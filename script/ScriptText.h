#pragma once
// A command's String answer that may carry bytes: the keyed grid queries
// answer texts, numbers and, for the picture keys, the picture's bytes (a
// Bytes variant). Handed to the script as a String by the engine's own
// variant conversion, so that bytes stay bytes (a raw String unless they are
// valid UTF-8) and everything else becomes its text; never through QString,
// which would damage PNG data.
//
//   tv::ScriptText gGet(const Names& texts);   // "gGet(ParamArray String) → String"
#include <utility>

#include "framework/core/Variant.h"
#include "framework/script/CommandTable.h"
#include "framework/script/Value.h"

namespace tv {

struct ScriptText {
    fw::Variant value;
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
            v = Value::ofStr(x.value.toString());
    }
};

} // namespace fw::script
