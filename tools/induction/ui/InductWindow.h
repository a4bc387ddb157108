#pragma once
// The rule-induction window. "Open" reads a file chosen by the developer
// into a new data set (a grid file is only checked) and lists its attributes
// in the pop-up menu, the last one chosen; "Induct" writes the induction
// listing for the chosen target, "Debug" the positive and negative sets of
// the chosen attribute, "Dump" the whole data set. Everything goes to the
// log pane, after what it already shows. A file that does not read leaves
// no data set (nothing is answered from the file it was to replace) and
// writes "Data Error" with the reason; one that reads is named in the log with what it holds (a grid
// file holds no attributes). Where there is nothing to list (no data set, no
// attribute, an attribute without values) each button says so instead.
// Making one opens it.
#include <cstdint>
#include <memory>

#include <QString>

#include "tools/DeveloperWindow.h"

namespace fw {
class PopupMenu;
class PushButton;
} // namespace fw

namespace tv {

class EditPane;
class EditPaneStream;
class cInduct;

class InductWindow : public DeveloperWindow {
public:
    InductWindow();
    ~InductWindow() override;

    EditPane* InductLog;
    fw::PushButton* OpenBut;
    fw::PushButton* InductBut;
    fw::PushButton* DebugBut;
    fw::PushButton* DumpBut;
    fw::PopupMenu* AttMen;

    void Event_Open() override;

    void Init();
    void DoOpen();
    void DoInduct();
    void DoDebug();
    void DoDump();
    void SetupAttMenu();
    // Whether a data set is open; without one the log says so.
    bool HasData();
    // Whether the open data set has attributes; otherwise the log says why
    // there is `nothing` ("Nothing to dump").
    bool HasAttributes(const QString& nothing);
    // The index of the attribute chosen in the menu when it has values to
    // list; otherwise -1, the log saying why there is `nothing`.
    std::int64_t ChosenAttribute(const QString& nothing);

    // The log stream on InductLog; made when the window opens.
    std::unique_ptr<EditPaneStream> EFS;
    // The data set of the file read last that read; none until then.
    std::unique_ptr<cInduct> itsInduct;

private:
    // One line and an empty line in the log, at once.
    void Say(const QString& line);

    QString openedName_;   // the name of the file itsInduct was read from
};

} // namespace tv
