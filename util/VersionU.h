#pragma once
// Settings the whole program shares and no user changes: the application's
// short version text, the three interface colours, the undo limit, and the
// mask of diagnostic traces.
//
// Colours are the platform's 32-bit value AARRGGBB, the top byte being the
// transparency (0 opaque), as fw::Variant holds colours. The application's
// start-up gives the colours and the undo limit their values before any window
// opens (InitSettings); nothing else writes them.
#include <cstdint>

#include <QString>
#include <QtGlobal>

#ifndef TAVRO_TRACE
// A build switches traces on with -DTAVRO_TRACE=<bits> (3 traces nets and grids).
#define TAVRO_TRACE 0
#endif

namespace tv::VersionU {

// The application's short version text: shown to the user and written into
// the head of every native grid text ("Tavrola V2.0"). The one place it is set.
inline const QString gShortVersion = QStringLiteral("2.0");

inline quint32 gBackCol = 0;     // background of windows, dialogs, panes, reports
inline quint32 gForeCol = 0;     // captions of drawn buttons, list text, tab selectors
inline quint32 gNeutralCol = 0;  // a disabled drawn control
inline int gUndoMax = 0;         // undo limit of grids, nets and content lists

// Trace bits: 1 nets, 2 grids (and grid decoding, collection windows),
// 4 script contexts, 8 scripts, 16 web server connections.
inline std::int64_t vTrace = TAVRO_TRACE;

// True when any of the given trace bits is switched on.
bool Trace(std::int64_t bits);

// Sets the colours and the undo limit to the program's values, in the order
// the start-up routine sets them.
void InitSettings();

// Applies the undo limit after a snapshot was appended at the end of an undo
// list: drops the oldest when the last index exceeds gUndoMax, so a list holds
// at most gUndoMax + 1 snapshots.
template <typename List>
void LimitUndo(List& list) {
    if (qsizetype(list.size()) - 1 > gUndoMax)
        list.erase(list.begin());
}

} // namespace tv::VersionU
