#pragma once
// The grid window's script context: the window's grid is the current grid,
// and the Scripts pane's text pane is a console in which scripts write
// styled lines and hold a dialogue with the user. A console script never
// blocks: it writes its prompt, names with ScriptWait the script that is to
// go on and the kind of answer it waits for (a click, a typed line, a
// construct's value, a menu choice), and ends. The window hands the
// console's clicks, commands and pointer moves to the context, which keeps
// the answer (Input, InCode) and resumes the waiting script from the top of
// the flow stack.
//
//   GridScripts scripts(window, console);
//   scripts.ScriptFolderAdd("GridScripts");
//   scripts.ScriptStart("/Elicit Grid/", {});   // Elicit Grid.tavroscript, state ""
//   scripts.DoClick(x, y);                       // answers a script waiting for a click
#include <functional>
#include <memory>

#include <QHash>

#include "script/ConsolePane.h"
#include "script/cScriptContext.h"

namespace tv {

class FPane;
class GridWindow;

class GridScripts : public cScriptContext {
public:
    // The input modes: idle, a resumed script running, and the answers waited for.
    static constexpr qint64 kIdle = 0, kRun = 1, kClick = 2, kText = 3, kCMenu = 4, kMenu = 5;

    // The window may be null (a console of no window: tests).
    GridScripts(GridWindow* window, FPane* console);
    // A console of its own kind (tests).
    GridScripts(GridWindow* window, std::unique_ptr<ConsolePane> console);
    ~GridScripts() override;
    QString className() const override { return QStringLiteral("GridScripts"); }

    const fw::script::CommandTable* commands() const override;
    static void AddConsoleCommands(fw::script::CommandTable& t);

    // --- console output -----------------------------------------------------------------
    // A line "code\words" is a tagged line, a prompt ("*\Name? ") or a
    // clickable answer ("A\Apple"): only its words show.
    void Output(const QString& text);
    void OutputStyled(const QString& text, const QString& style);
    void OutputSelect(const QString& text);
    void SetBackColor(fw::Color color);
    void StyleAdd(const QString& name, const QString& font, qint64 size, const QString& letters, fw::Color color);
    void StyleSet(const QString& name) { mStyle = name; }
    void StyleSet0() {}
    void TextClear();

    // --- the dialogue -----------------------------------------------------------------------
    QString Input() const { return mInput; }
    QString InputRef(qint64& ignored) const { (void)ignored; return mInput; }
    QString InCode() const { return mInCode; }
    qint64 GetiMode() const { return iMode; }
    void ScriptWait(const QString& reference, qint64 mode);
    void Halt(const QString& text);
    void DoSetFocus();
    void SetMessage(const QString& text);
    void UndoSave(const QString& action);
    QString Dump() const;
    QString DumpStack() const;

    // --- events of the console pane ---------------------------------------------------------
    bool DoClick(qint64 x, qint64 y);
    bool DoCommand(const QString& command);
    bool DoKeyx(const QString& key);
    void DoSetCursor(qint64 x, qint64 y);
    bool DoLocForbidden(qint64 x, qint64 y);
    bool DoDrag(qint64 x, qint64 y);
    void DoMenu(const QString& choice);
    void DoCMenu(const ParamArray<qint64>& constructs);
    void DoMMenu();

    // Lets go of the window and the console: the window is closing.
    void Clear();
    void Empty() override;
    void Alert(const QString& title, const QString& text) override;
    void Report(const QString& title, const QString& text) override;

    ConsolePane* console() const { return console_.get(); }

protected:
    void SetWindowData(const fw::Ref<fw::Dictionary>& data) override;

private:
    ConsolePane& pane() const;
    GridWindow& gridWindow() const;
    ConsoleStyle StyleGet(const QString& name) const;
    // Appends the text in the named style; with marks, a line "code\words" is tagged.
    void write(const QString& text, const QString& style, bool marks);
    // The point under x, y: its paragraph's text and tag become the answer.
    std::optional<ConsolePoint> readPoint(qint64 x, qint64 y, std::optional<ConsoleTag>& tag);
    // Answers the waiting script: the top of the flow stack runs now.
    void resume();
    // Pops up a menu for a click on the prompt; a failure is reported and
    // ends the dialogue.
    void popUpFromClick(const std::function<void()>& popUp);

    GridWindow* mGridWindow = nullptr;
    std::unique_ptr<ConsolePane> console_;
    bool cleared_ = false;
    qint64 iMode = kIdle;
    QString mInput;
    QString mInCode;
    QHash<QString, ConsoleStyle> dStyles;
    QString mStyle;
};

} // namespace tv
