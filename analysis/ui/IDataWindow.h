#pragma once
// The window of an integer data set: it holds one data set (read from a file
// of that kind, or empty) and has no controls. Its developer command
// "DebugA" runs the correspondence analysis on the data set, whose report
// opens in a result window of its own.
//
//   auto* w = new tv::IDataWindow;          // 300 × 300, "Untitled", an empty data set
//   w->itsData->Decode(text);
//   w->handleMenu(fw::MenuItem("DebugA"));  // "Correspondence Analysis"
#include "analysis/IntegerDataSet.h"
#include "framework/core/Ref.h"
#include "framework/gui/Window.h"

namespace tv {

class IDataWindow : public fw::Window {
public:
    IDataWindow();

    // The opener of integer data-set files (the file's text decoded into a
    // new window titled after the file), and the result window the analysis
    // writes its report into.
    static void Install();

    bool _DebugA_Action();

    fw::Ref<IntegerDataSet> itsData;
};

} // namespace tv
