// The net drawing module's settings, set once at start-up.
#include "net/MapU.h"

#include "framework/core/Color.h"

namespace tv::MapU {

void Init() {
    MClickTime = 12;
    MDoubleTime = 32;
    MDoubleMaxMove = 5;
    MCanvasCol = fw::rgb(255, 255, 225).value();
    InitDashes();
}

void InitDashes() {
    dashA = {10, 6};
    dashB = {6, 6};
    dashC = {2, 2};
    dashD = {2, 2, 2, 2, 2, 6};
    dashE = {2, 2, 2, 6};
}

} // namespace tv::MapU
