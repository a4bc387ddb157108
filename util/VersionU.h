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
#include <utility>

#include <QString>
#include <QtGlobal>

#ifndef TAVRO_TRACE
// A build switches traces on with -DTAVRO_TRACE=<bits> (3 traces nets and grids).
#define TAVRO_TRACE 0
#endif

namespace tv::VersionU {

// The application's version data, set here and nowhere else: the three
// version numbers, the non-release number and the stage code (0 development,
// 1 alpha, 2 beta, 3 final), and the three version texts made from them.
inline constexpr int gMajorVersion = 2;
inline constexpr int gMinorVersion = 0;
inline constexpr int gBugVersion = 0;
inline constexpr int gNonReleaseVersion = 0;
inline constexpr int gStageCode = 3;

// The short version text: shown to the user and written into the head of
// every native grid text ("Tavrola V2.0").
inline const QString gShortVersion = QStringLiteral("%1.%2").arg(gMajorVersion).arg(gMinorVersion);
// The long version text: the platform's application version ("2.0.0").
inline const QString gLongVersion = gShortVersion + QStringLiteral(".%1").arg(gBugVersion);
// The version text with the program's name, for file and package information.
inline const QString gPackageInfo = QStringLiteral("Tavrola ") + gLongVersion;

inline quint32 gBackCol = 0;     // background of windows, dialogs, panes, reports
inline quint32 gForeCol = 0;     // captions of drawn buttons, list text, tab selectors
inline quint32 gNeutralCol = 0;  // a disabled drawn control
inline int gUndoMax = 0;         // undo limit of grids, nets and content lists

// Trace bits: 1 nets, 2 grids (and grid decoding, collection windows),
// 4 script contexts, 8 scripts, 16 web server connections, 32 the rich-text
// document's point searches.
inline std::int64_t vTrace = TAVRO_TRACE;

// True when any of the given trace bits is switched on.
bool Trace(std::int64_t bits);

// Sets the colours and the undo limit to the program's values, in the order
// the start-up routine sets them.
void InitSettings();

// Applies the undo limit after a snapshot was appended at the end of an undo
// list: drops the oldest when the last index exceeds gUndoMax, so a list holds
// at most gUndoMax + 1 snapshots. Returns the snapshot dropped (none when
// none was), for a caller that would use its room again.
template <typename List>
typename List::value_type LimitUndo(List& list) {
    if (qsizetype(list.size()) - 1 <= gUndoMax)
        return {};
    typename List::value_type dropped = std::move(list.front());
    list.erase(list.begin());
    return dropped;
}

} // namespace tv::VersionU
