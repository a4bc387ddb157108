#pragma once
// The net drawing module's settings, shared by the net window, its canvas and
// the painting of links. They are 0 and empty until the start-up sets them
// (Init), and only read afterwards; nothing paints a net before that.
//
// Besides the settings it holds the logic-net type set; the painting of
// nodes and links joins it when the net rendering is built.
//
//   tv::MapU::Init();
//   tv::MapU::dashD;   // {2, 2, 2, 2, 2, 6}: dash, gap, dash, gap, ...
#include <cstdint>

#include <QList>
#include <QtGlobal>

#include "framework/core/Ref.h"

namespace tv {
class Map;
}

namespace tv::MapU {

// The node-type state bit that puts an enclosure's label before its type
// name in the head band.
inline constexpr std::int64_t MapHeadLeft = 8192;

// Ticks (60 a second): a second change of the selected link type within
// MClickTime of the first is ignored; two clicks within MDoubleTime make a
// double click.
inline std::int64_t MClickTime = 0;
inline std::int64_t MDoubleTime = 0;
// The most the mouse may move between the two clicks of a double click, in pixels.
inline std::int64_t MDoubleMaxMove = 0;
// The canvas colour of nets, AARRGGBB (0 opaque).
inline quint32 MCanvasCol = 0;

// The dash patterns of line kinds 2 to 6, in drawing units, read as pairs of
// dash length and gap length repeated along the line.
inline QList<double> dashA;
inline QList<double> dashB;
inline QList<double> dashC;
inline QList<double> dashD;
inline QList<double> dashE;

// Click time 12, double-click time 32, double-click move 5, canvas colour
// RGB(255, 255, 225), then the dash patterns (InitDashes).
void Init();
// dashA 10, 6; dashB 6, 6; dashC 2, 2; dashD 2, 2, 2, 2, 2, 6; dashE 2, 2, 2, 6.
// Each is a new list that replaces the one before.
void InitDashes();

// Appends the logic-net types (11 node, 10 link and 8 mark types) to the
// net's lists, whatever they hold.
void AddLogicStyles(Map& net);
// A new net with the logic types and the data value "LastScript" = "CNet",
// marked unchanged. (The form that opens it in a new net window comes with
// the net editor.)
fw::Ref<Map> MakeLogicMap();

} // namespace tv::MapU
