#pragma once
// The interface helper module's colours: colour texts, derived colours and
// colour names. (The colour menu, PopColorMenu, is in util/ui/GeneralUMenus.h;
// the ExtendsU half of colours is declared in util/ExtendsU.h.)
#include <QString>
#include <QStringList>

#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace tv::GeneralU {

// --- colours -----------------------------------------------------------------
// Colour text is hexadecimal RRGGBB for an opaque colour and RRGGBBAA (the
// transparency byte last) for any other; encol writes what Col reads, so
// every colour survives a round trip.
//   encol(fw::rgb(255, 0, 0, 128)) == "FF000080";  Col("FF000080") is that colour

// The colour of "&c" and the text: six digits (opaque) or eight with the
// transparency last, either case. Any other text raises TypeMismatchException.
fw::Color Col(const QString& text);
// Col of field n (from 1) of the text.
fw::Color Col(const QString& text, const QString& delimiter, qsizetype n);
// The colour text that Col reads back: RRGGBB when opaque, else RRGGBBAA.
QString encol(fw::Color c);
// RRGGBB, or RRGGBBAA when withAlpha or the colour is not opaque.
QString ColHex(fw::Color c, bool withAlpha);
// The colour's name from gColNames; transparentText for a fully transparent
// colour; "#" and ColHex for a colour without a name.
QString ColName(fw::Color c, const QString& transparentText);

// The colour as a listener understands it: its name from gColNames where it
// has one ("Dark Blue"), else its channels ("red 18, green 52, blue 86");
// one not opaque adds how opaque it is ("…, 50 percent opaque").
QString ColInWords(fw::Color c);

// Derived colours, always opaque. Channel products are truncated toward zero;
// ColLevel clamps products above 255.
fw::Color ColComplement(fw::Color c);
fw::Color ColDark(fw::Color c);
fw::Color ColDarken(fw::Color c);   // × 0.7
fw::Color ColDarker(fw::Color c);   // × 0.9
fw::Color ColLevel(fw::Color c, double factor);
fw::Color ColBW(fw::Color c);       // grey of the channels' integer mean
fw::Color ColLightest(fw::Color c); // same hue and saturation, full brightness

// The ten groups of named colours: titles ("Whites", …) and group texts
// ("White@FFFFFF#Ghost White@F8F8FF#…").
const QStringList& ColGroupTitles();
const QStringList& ColGroupTexts();
// The colour menu in the pop-up menu language: each title, "#" and its group
// text, the groups joined by "\".
QString ColMenuText();

// Six-digit colour text to colour name; made by InitColNames() (or
// InitColNamesLater(), whose table ColName fills), read only after.
inline fw::Ref<fw::Dictionary> gColNames;
// Makes gColNames afresh from the ten groups (a later name for the same
// colour replaces an earlier one: FF00FF is "Magenta").
void InitColNames();
// The same table, its ten groups read in only when a name is first asked
// for or a group added: the start-up names no colour, and reading them is
// a good part of what it does itself.
void InitColNamesLater();
// Adds the "name@RRGGBB" pieces of one group text.
void InitColNames(const QString& groupText);

} // namespace tv::GeneralU
