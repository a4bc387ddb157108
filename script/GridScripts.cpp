// The grid window's script context: console output and styles, waiting
// for answers and halting, the console's events, and the window's data.
#include "script/GridScripts.h"

#include "document/ui/FPane.h"
#include "framework/core/Exceptions.h"
#include "framework/gui/Label.h"
#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/ui/GeneralUMenus.h"

namespace tv {

GridScripts::GridScripts(GridWindow* window, FPane* console)
    : GridScripts(window, std::make_unique<FPaneConsole>(console)) {}

GridScripts::GridScripts(GridWindow* window, std::unique_ptr<ConsolePane> console)
    : cScriptContext(window ? window->Document() : fw::Ref<Grid>()), mGridWindow(window),
      console_(std::move(console)) {
    if (window)
        mWindow = window->window();
}

GridScripts::~GridScripts() = default;

const fw::script::CommandTable* GridScripts::commands() const {
    static const fw::script::CommandTable table = WithBase(&AddConsoleCommands);
    return &table;
}

void GridScripts::AddConsoleCommands(fw::script::CommandTable& t) {
    using C = GridScripts;
    t.add("Output", &C::Output)
        .add("Output", &C::OutputStyled)
        .add("OutputSelect", &C::OutputSelect)
        .add("SetBackColor", &C::SetBackColor)
        .add("StyleAdd", &C::StyleAdd)
        .add("StyleSet", &C::StyleSet)
        .add("StyleSet", &C::StyleSet0)
        .add("TextClear", &C::TextClear)
        .add("Input", &C::Input)
        .add("Input", &C::InputRef)
        .add("InCode", &C::InCode)
        .add("GetiMode", &C::GetiMode)
        .add("ScriptWait", &C::ScriptWait)
        .add("Halt", &C::Halt)
        .add("DoSetFocus", &C::DoSetFocus)
        .add("SetMessage", &C::SetMessage)
        .add("UndoSave", &C::UndoSave)
        .add("Dump", &C::Dump)
        .add("DumpStack", &C::DumpStack)
        .add("DoClick", &C::DoClick)
        .add("DoCommand", &C::DoCommand)
        .add("DoKeyx", &C::DoKeyx)
        .add("DoSetCursor", &C::DoSetCursor)
        .add("DoLocForbidden", &C::DoLocForbidden)
        .add("DoDrag", &C::DoDrag)
        .add("DoMenu", &C::DoMenu)
        .add("DoCMenu", &C::DoCMenu)
        .add("DoMMenu", &C::DoMMenu);
}

ConsolePane& GridScripts::pane() const {
    if (cleared_ || !console_ || console_->IsGone())
        throw fw::NilObjectException(QStringLiteral("The console is gone"));
    return *console_;
}

GridWindow& GridScripts::gridWindow() const {
    if (!mGridWindow)
        throw fw::NilObjectException(QStringLiteral("The grid window is gone"));
    return *mGridWindow;
}

// ----- output and styles -----------------------------------------------------------------------

ConsoleStyle GridScripts::StyleGet(const QString& name) const { return dStyles.value(name.toLower(), ConsoleStyle()); }

// A line "code\words" of Output is a tagged line: the code marks a prompt
// ("*") or a clickable answer, and only the words show. Scripts write their
// prompts so. What the program writes itself (a halted script's reason,
// which may quote a key or a path, and a menu choice echoed) is written
// without marks: a backslash there is a backslash.
void GridScripts::write(const QString& text, const QString& style, bool marks) {
    pane().Append(text, StyleGet(style), marks ? QStringLiteral("\\") : QString());
}

void GridScripts::Output(const QString& text) { write(text, mStyle, true); }

void GridScripts::OutputStyled(const QString& text, const QString& style) { write(text, style, true); }

void GridScripts::OutputSelect(const QString& text) {
    Output(text);
    pane().SelectLastText();
}

void GridScripts::SetBackColor(fw::Color color) { pane().SetBackColor(color); }

void GridScripts::StyleAdd(const QString& name, const QString& font, qint64 size, const QString& letters,
                           fw::Color color) {
    dStyles.insert(name.toLower(), ConsoleStyle{font, int(std::clamp<qint64>(size, 1, 1000)), letters, color});
}

void GridScripts::TextClear() { pane().Clear(); }

// ----- the dialogue ---------------------------------------------------------------------------------

void GridScripts::ScriptWait(const QString& reference, qint64 mode) {
    iMode = mode;
    mScriptStack.append(ScriptAbsolute(reference));
    DoSetFocus();
    const bool waits = mode == kClick || mode == kText || mode == kMenu || mode == kCMenu;
    pane().SetCursor(waits ? 0 : -1);
    pane().Finalize();
}

void GridScripts::Halt(const QString& text) {
    if (!text.isEmpty()) {
        // The reason is a message (an error may quote a key or a path): shown as it is.
        write(EOL() + EOL() + text, mStyle, false);
        // A script that was never found has no compiled script to name:
        // the line names the one that was asked for.
        const QString name = GetScriptName().isEmpty() ? ScriptName() : GetScriptName();
        write(QStringLiteral("Script halted in ") + name + EOL() + EOL(), mStyle, false);
    }
    iMode = kIdle;
    DoSetFocus();
    pane().SetCursor(-1);
}

void GridScripts::DoSetFocus() { pane().Focus(iMode == kClick); }

void GridScripts::SetMessage(const QString& text) {
    if (fw::Label* label = gridWindow().ScriptMessage)
        label->setText(text);
}

void GridScripts::UndoSave(const QString& action) { gridWindow().UndoSave(action); }

QString GridScripts::Dump() const {
    return QStringLiteral("Script Data:-   State: ") + mScriptState + QStringLiteral("  Mode: ") +
           QString::number(iMode) + EOL() + DumpStack() + EOL() + ScriptsList();
}

QString GridScripts::DumpStack() const {
    QString out = QStringLiteral("Stack:") + EOL();
    for (qsizetype i = 0; i < mScriptStack.size(); ++i)
        out += StringU::NStr(double(i + 1), QStringLiteral("###")) + QStringLiteral(": ") + mScriptStack[i] + EOL();
    return out;
}

void GridScripts::resume() {
    iMode = kRun;
    ScriptCall(QString(), {});
    // A resumed script that neither waited nor halted ends the dialogue:
    // otherwise every later click would be swallowed.
    if (iMode == kRun && !cleared_)
        iMode = kIdle;
}

// ----- console events ---------------------------------------------------------------------------------

std::optional<ConsolePoint> GridScripts::readPoint(qint64 x, qint64 y, std::optional<ConsoleTag>& tag) {
    const std::optional<ConsolePoint> at = pane().PointAt(int(x), int(y));
    if (at) {
        mInput = pane().ParagraphText(at->paragraph);
        tag = pane().TagOf(at->paragraph);
        if (tag)
            mInCode = tag->code;
    }
    return at;
}

void GridScripts::popUpFromClick(const std::function<void()>& popUp) {
    // A menu that cannot be made (no construct "C" names, a grid without
    // constructs) must not escape the mouse event: the dialogue ends with
    // the reason in the console, as a failing script's would.
    try {
        popUp();
    } catch (const fw::RuntimeException& e) {
        ErrException(GetScriptName(), e);
    }
}

bool GridScripts::DoClick(qint64 x, qint64 y) {
    DoSetFocus();
    mInput.clear();
    mInCode.clear();
    std::optional<ConsoleTag> tag;
    const std::optional<ConsolePoint> at = readPoint(x, y, tag);
    switch (iMode) {
    case kRun:
        return true;
    case kClick:
        resume();
        return true;
    case kText:
    case kCMenu:
    case kMenu: {
        const bool onPrompt = at && tag && at->paragraph == pane().LastParagraph();
        if (onPrompt) {
            if (iMode == kCMenu) {
                popUpFromClick([this] { DoCMenu({}); });
                return true;   // one resume per answer: the menu's
            }
            if (iMode == kMenu) {
                const bool hasMenu = !hGet({QStringLiteral("M")}).isEmpty();
                popUpFromClick([this] { DoMMenu(); });
                if (hasMenu)
                    return true;
            }
            if (iMode == kText && at->offset >= tag->length)
                return false;
        }
        if (!mInCode.isEmpty() && !mInCode.startsWith(QLatin1Char('*')))
            resume();
        return true;
    }
    default:
        return false;
    }
}

bool GridScripts::DoCommand(const QString& command) {
    if (command == QLatin1String("insertNewline:")) {
        if (iMode == kClick) {
            mInput.clear();
            mInCode = QStringLiteral("$");
            resume();
        } else if (iMode == kText || iMode == kCMenu || iMode == kMenu) {
            mInput = pane().Input();
            resume();
        }
        return true;
    }
    if (command == QLatin1String("deleteBackward:"))
        return !pane().DeleteOK();
    if (command == QLatin1String("cancelOperation:")) {
        Halt(QStringLiteral("Escape key pressed") + EOL());
        return true;
    }
    return true;
}

bool GridScripts::DoKeyx(const QString& key) {
    if (key == QString(QChar(13)))
        return DoCommand(QStringLiteral("insertNewline:"));
    if (key == QString(QChar(27))) {
        Halt(QStringLiteral("Escape key pressed") + EOL());
        return true;
    }
    if (key == QString(QChar(8)))
        return false;
    if (key == QLatin1String("\\"))
        return true;
    return !key.isEmpty() && key[0] < QLatin1Char(' ');
}

void GridScripts::DoSetCursor(qint64 x, qint64 y) {
    int code = 0;
    if (const std::optional<ConsolePoint> at = pane().PointAt(int(x), int(y))) {
        if (const std::optional<ConsoleTag> tag = pane().TagOf(at->paragraph)) {
            if (!tag->code.startsWith(QLatin1Char('*')))
                code = 42;
            else if (at->paragraph == pane().LastParagraph() && (iMode == kMenu || iMode == kCMenu))
                code = 1;
        }
    }
    pane().SetCursor(code);
}

bool GridScripts::DoLocForbidden(qint64 x, qint64 y) {
    const std::optional<ConsolePoint> at = pane().PointAt(int(x), int(y));
    if (!at)
        return false;
    const std::optional<ConsoleTag> tag = pane().TagOf(at->paragraph);
    if (tag && tag->code.startsWith(QLatin1Char('*')))
        return at->offset < tag->length;
    return true;
}

bool GridScripts::DoDrag(qint64 x, qint64 y) {
    std::optional<ConsoleTag> tag;
    const std::optional<ConsolePoint> at = readPoint(x, y, tag);
    if (iMode != kText && iMode != kCMenu && iMode != kMenu)
        return false;
    if (at && tag && at->paragraph == pane().LastParagraph())
        return at->offset < tag->length;
    return true;
}

void GridScripts::DoMenu(const QString& choice) {
    iMode = kRun;
    mInput = choice;
    write(choice, mStyle, false);
    resume();
}

void GridScripts::DoCMenu(const ParamArray<qint64>& constructs) {
    const qint64 index = constructs.empty() ? hGetI({QStringLiteral("C")}) : constructs.front();
    const fw::Ref<Grid> grid = gridWindow().Document();
    const fw::Array<QString> values = grid->GetCValues(plainIndex(grid->Constructs->InnerEntry(index)));
    QStringList items;
    for (qsizetype i = 0; i < values.count(); ++i)
        items << values[i];
    DoMenu(GeneralU::PopMenu(items).toString());
}

void GridScripts::DoMMenu() {
    const QString menu = hGet({QStringLiteral("M")});
    if (menu.isEmpty())
        return;
    DoMenu(GeneralU::PopMenu(menu));
}

// ----- overrides and the end ---------------------------------------------------------------------------

void GridScripts::Clear() {
    mGridWindow = nullptr;
    cleared_ = true;
    cScriptContext::Empty();
    dStyles.clear();
}

void GridScripts::Empty() {
    cScriptContext::Empty();
    dStyles.clear();
    mStyle.clear();
}

void GridScripts::Alert(const QString& title, const QString& text) {
    GeneralU::ShowAlert(title, text, mWindow.data());
    if (GeneralU::gAlertESC)
        Halt(QStringLiteral("Escape key pressed") + EOL());
}

void GridScripts::Report(const QString& title, const QString& text) {
    // With no console left the report goes to the log, never up to the event loop.
    if (cleared_ || !console_ || console_->IsGone()) {
        cScriptContext::Report(title, text);
        iMode = kIdle;
        return;
    }
    Halt(text + EOL());
}

void GridScripts::SetWindowData(const fw::Ref<fw::Dictionary>& data) {
    // The host window only, as one step the user can undo.
    if (!mGridWindow || !data || !data->hasKey(QStringLiteral("Grid")))
        return;
    GridWindow& window = *mGridWindow;
    // Read into a new grid first: a dictionary that cannot be read leaves
    // the window's grid as it was.
    const fw::Ref<Grid> read = Grid::New();
    read->SetLimitE(window.Document()->mLimitE);
    read->SetLimitC(window.Document()->mLimitC);
    read->DecodeDictionary(data);
    window.RecordEdit(QStringLiteral("Script Data"), [&] {
        window.Document()->takeContents(*read);
        return true;
    });
    window.Init();
}

} // namespace tv
