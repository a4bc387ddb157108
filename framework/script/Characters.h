#pragma once
// A String argument taken with its count of characters, and where a
// character stands in it: the built-ins that count or place characters (Len,
// Left, Right, Mid, InStr) and the commands that take a position in a text
// count code points, as Asc and Chr do, never code units.
//
//   qint64 Len(const fw::script::Characters& s) { return s.count; }
//   // as a command: "Len(String) → Integer"
#include <QString>

#include "framework/core/Text.h"
#include "framework/script/CommandTable.h"

namespace fw::script {

struct Characters {
    QString text;
    qsizetype count = 0;  // its code points, which the script's value kept

    Characters() = default;
    Characters(QString s, qsizetype characters) : text(std::move(s)), count(characters) {}
    // A text from C++ is counted here; implicit, so that C++ callers of a
    // command hand it a QString as they would the command before.
    Characters(QString s) : text(std::move(s)), count(text.size() - fw::surrogatePairs(text)) {}
};

// The offset in code units of the character `point` (from 0, at most the
// count), and the character an offset stands before (one inside a pair
// stands before that pair). A text without pairs is its own index. In
// another the walk starts from the nearest place known: its start, its end,
// or where the last walk over the same text stopped, so that a loop over a
// text's characters walks it once.
qsizetype unitOf(const Characters& t, qsizetype point);
qsizetype pointOf(const Characters& t, qsizetype unit);
// A position from 1 in characters as one in code units, and back, for a
// command that reads on from a position its script gives: below 1 it stays
// as it is, past the end it stands just past it.
qsizetype unitPosition(const Characters& t, qint64 position);
qint64 characterPosition(const Characters& t, qsizetype position);
// The walk keeps the text it last walked; it lets go of it when the text's
// storage is `chars` (which is about to grow in place), and of any at the
// end of a run (nullptr).
void forgetWalk(const char16_t* chars);

namespace detail {

template <>
struct ParamTraits<const Characters&> {
    using Bare = Characters;
    static constexpr bool byRef = false;
    static ParamInfo info() { return {Marshal<QString>::type(), false, false}; }
    static Bare get(Value* args, int, int i) {
        const qsizetype count = args[i].strCharacters();
        return Characters(args[i].takeStr(), count);  // the call's own argument
    }
    static void writeBack(Value*, int, const Bare&) {}
};

} // namespace detail

} // namespace fw::script
