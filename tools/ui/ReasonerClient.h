#pragma once
// The console of an outside reasoning server: a request typed into the
// upper pane goes out over the window's own connection (Send) or as one
// query with its reply (Query); six menu buttons browse the server's TBoxes,
// ABoxes, concepts, individuals and roles and describe the one shown; Open
// reads a file into the server and Shell starts a program (the server) after
// asking. Every answer is a line of the reply pane. Queries hold the window
// until their reply or their failure, at most 10 seconds each. Making one
// opens it.
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"
#include "text/ui/EditPane.h"
#include "text/ui/EditPaneStream.h"
#include "tools/ClientSocket.h"
#include "tools/ReasonerUtilities.h"
#include "tools/ui/ButtonMenu.h"

namespace tv {

class ReasonerClient : public fw::Window {
public:
    // What a query waits at most.
    static constexpr int kQuerySeconds = 10;
    // The reply pane keeps its last this many characters (4 MiB), whole
    // lines dropped from the top; tests make it smaller.
    static inline qsizetype replyKeep = 4 * 1024 * 1024;
    // What a program run from the shell line may take (tests make it
    // shorter) and show.
    static inline int programMilliseconds = 10000;
    static constexpr qsizetype kProgramOutputShown = 64 * 1024;

    ReasonerClient();
    ~ReasonerClient() override;

    EditPane* SendField;
    EditPane* ReceiveField;
    fw::TextField* AddressField;
    fw::PushButton* SendBut;
    ClientSocket itsSocket;
    fw::PushButton* ClearBut;
    fw::Label* StaticText2;
    fw::Label* StaticText3;
    fw::PushButton* QueryBut;
    ButtonMenu* Command;
    ButtonMenu* TBox;
    ButtonMenu* Abox;
    ButtonMenu* Concept;
    ButtonMenu* Individual;
    ButtonMenu* Role;
    fw::PushButton* OpenBut;
    fw::TextField* ShellField;
    fw::PushButton* ShellBut;
    fw::Label* StaticText1;
    fw::Label* StaticText4;
    fw::Label* StaticText5;
    fw::Label* StaticText6;
    fw::Label* StaticText7;
    fw::Label* StaticText8;

    fw::Ref<EditPaneStream> itsStream;

    // --- events (the window and its controls) -----------------------------------------
    void SendBut_Action();
    void itsSocket_ReportError(const QString& message);
    void itsSocket_ReportData(const QByteArray& bytes);
    void ClearBut_Action();
    void QueryBut_Action();
    void Command_Open();
    void Command_Command(const QString& verb);
    void TBox_Selected(const QString& name);
    void TBox_Command(const QString& name);
    void TBox_CreateMenu(ButtonMenu* button);
    void Abox_Selected(const QString& name);
    void Abox_Command(const QString& name);
    void Abox_CreateMenu(ButtonMenu* button);
    void Concept_CreateMenu(ButtonMenu* button);
    void Concept_Command(const QString& name);
    void Individual_Command(const QString& name);
    void Individual_CreateMenu(ButtonMenu* button);
    void Role_Command(const QString& name);
    void Role_CreateMenu(ButtonMenu* button);
    void OpenBut_Action();
    void ShellBut_Action();
    void Event_Close() override;
    void Event_Open() override;

    // --- commands -----------------------------------------------------------------------
    void DoSend();
    void DoConnectx(fw::PushButton* button);
    void DoQuery();
    void ABoxCmd(const QString& name);
    void TBoxCmd(const QString& name);
    // No request for a role exists: nothing is sent.
    void RoleCmd(const QString& name);
    void IndividualCmd(const QString& name);
    void DoCommand(const QString& verb);
    void ConceptCmd(const QString& name);
    void SetupCommandMenu(ButtonMenu* button);
    void DoOpen();
    void SetupABoxMenu();
    void SetupTBoxMenu();
    void SetupIndividualMenu();
    void SetupConceptMenu();
    void SetupMenus();
    void DoShell();

    // A line at the end of the reply pane.
    void WriteLine(const QString& text);

private:
    // One query with the address field's server; its reply or failure text.
    QString ask(const QString& request) const;
    void askAndWrite(const QString& request) { WriteLine(ask(request)); }

    ReasonerUtilities::PieceDecoder received_;
};

// The shell line as a program and its arguments: blanks separate, double
// quotes keep blanks within one argument, nothing else is special; a last
// argument "&" is dropped and means in the background.
struct ProgramLine {
    QString program;
    QStringList arguments;
    bool background = false;
};
ProgramLine ParseProgramLine(const QString& line);

} // namespace tv
