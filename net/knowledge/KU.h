#pragma once
// How a net's vocabulary becomes a knowledge net's: a script's ";"-separated
// list of type names gives the k-th named type the role code k (0 for none),
// labels become node names, and a node's truth shows as a symbol in front of
// its name.
//
//   fw::Array<std::int64_t> roles;
//   KU::SetupTypeMap(roles, "Concept;Context", {"Note", "Concept", "Context"});  // 0, 1, 2
//   std::int64_t unnamed = 0;
//   KU::CleanStr("Red lamp\r", unnamed, "_", "$");                               // "Red_lamp"
#include <cstdint>

#include <QString>
#include <QStringList>

#include "framework/core/Array.h"

namespace tv::KU {

// One entry per type name, the role of each type (0 when no entry names it).
// Names compare ignoring letter case; of two types with one name only the
// later can get a role, and of two entries naming one type the later wins.
// An empty type list is one empty entry.
void SetupTypeMap(fw::Array<std::int64_t>& map, const QString& typeList, const QStringList& names);

// The node name of a label: trailing line ends dropped, every mark, blank and
// inner line end (CR LF counted once) replaced; an empty result becomes mark
// and the counter after it is raised by one.
QString CleanStr(const QString& text, std::int64_t& counter, const QString& replacement, const QString& mark);

// "" true, "¬" false, "⊕" both, the enclosing diamond (U+20DF) open.
QString SymStr(bool isTrue, bool isFalse);

// The separator of context names ("Hall·Kitchen·Lamp").
inline const QString kContextSeparator = QString(QChar(0x00B7));

} // namespace tv::KU
