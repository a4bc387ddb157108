#pragma once
// The interface helper module: the text constants every reader and writer of
// the system's text formats shares, a few shared objects, and the globals
// through which dialogs hand back their answers. Init() sets them once at
// start-up; before it runs every text is empty and every object absent.
#include <array>
#include <memory>

#include <QString>

#include "framework/core/Random.h"
#include "net/cRect.h"

namespace tv::GeneralU {

// --- set by Init ------------------------------------------------------------
inline std::shared_ptr<fw::Random> gRandom;
inline QString gDelete;   // character 8: what key events deliver for the Delete key
inline QString gLF;       // line feed
inline QString gCR;       // carriage return: the line end inside every text source
inline QString gRETURN;   // the Return key's character
inline QString gESC;      // the Escape key's character
inline QString gDEL;      // TAB: the field delimiter of every native text format
inline QString gBOM;      // U+FEFF, three bytes in UTF-8
inline QString gEOL;      // the line end of every text the system writes
inline QString gUnixEOL;  // LF
inline QString gCRLF;     // CR LF: HTTP, web forms and restored line ends
inline QString gNUMSP;    // U+2007 figure space, the pad character of script number formats
inline std::shared_ptr<cRect> gInvalRect;  // the area of a net that must be repainted

// Number of set bits of every byte value; exists (all zero) before Init.
inline std::array<int, 256> BCnt{};

// --- set by their owners -----------------------------------------------------
inline QString gFeol;       // line end of text sources: CR once any text source was made
inline QString gClip;       // net text of the last copied net fragment
inline bool gAlertESC = false;  // the alert dialog was closed with Escape
inline int gConfirm = 0;        // answer of the confirmation and save dialogs

// Sets the globals above; run once at start-up.
void Init();
// Fills BCnt.
void InitBCnt();

// The text before the first occurrence of `lineEnd` in `text`; `text` becomes
// what follows it (empty when nothing does). Without a line end, the whole text
// is the line. Positions count characters, so CR LF is skipped whole.
QString NextLine(QString& text, const QString& lineEnd);
// The same with gFeol as the line end.
QString NextLine(QString& text);

} // namespace tv::GeneralU
