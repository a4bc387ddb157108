// The grid window's script context.
#include "script/GridScripts.h"

#include "document/FPane.h"
#include "document/FPaneStream.h"
#include "framework/core/Exceptions.h"
#include "framework/script/TavroScript.h"
#include "util/GeneralUConstants.h"
#include "util/ui/GeneralUCursors.h"

namespace tv {

namespace {

const QString kExtension = QStringLiteral(".tavroscript");

} // namespace

GridScripts::GridScripts(FPane* console) : console_(console) {}

bool GridScripts::DoClick(int x, int y) {
    (void)x;
    (void)y;
    if (console_)
        console_->qt()->setFocus(Qt::MouseFocusReason);
    return false;
}

bool GridScripts::DoCommand(const QString& command) {
    if (command == QLatin1String("deleteBackward:"))
        return !console_ || !console_->isDeleteOK();
    return true;
}

bool GridScripts::DoLocForbidden(int x, int y) {
    return console_ && console_->getClickIO(x, y).has_value();
}

void GridScripts::DoSetCursor(int x, int y) {
    (void)x;
    (void)y;
    if (console_)
        GeneralU::CursorSet(console_, 0);
}

void GridScripts::ClearScripts() {
    compiled_.Clear();
    current_.clear();
}

void GridScripts::Halt(const QString& reason) {
    const QString& eol = GeneralU::gEOL;
    if (!reason.isEmpty())
        write(eol + eol + reason + QStringLiteral("Script halted in ") + current_ + eol + eol);
    iMode_ = 0;
    if (console_)
        GeneralU::CursorSet(console_, 0);
}

void GridScripts::Clear() {
    ClearScripts();
    state_.clear();
    iMode_ = 0;
    console_ = nullptr;
}

void GridScripts::write(const QString& text) {
    if (!console_)
        return;
    FPaneStream out(console_, QStringLiteral("-0"), 1000);
    out.Write(text);
    out.Finalize();
}

void GridScripts::Report(const QString& text) {
    const QString& eol = GeneralU::gEOL;
    write(eol + eol + text + eol + QStringLiteral("Script halted in ") + current_ + eol + eol);
    iMode_ = 0;
    DoSetFocus();
}

void GridScripts::ScriptStart(const QString& name, const QStringList& arguments) {
    (void)arguments;   // no script reads its arguments without the grid commands
    const qsizetype cut = name.lastIndexOf(QLatin1Char('/'));
    QString path = cut < 0 ? name : name.left(cut);
    state_ = cut < 0 ? QString() : name.mid(cut + 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    current_ = path;
    const fw::FolderItem file = folders_.FileInScriptsFolder(path + kExtension);
    if (file.isNull()) {
        // Where it was looked for, so that the user knows where to put it.
        QStringList searched;
        for (const fw::FolderItem& folder : folders_.Folders())
            searched << folder.nativePath();
        Report(QStringLiteral("Script ") + path + QStringLiteral(" not found") +
               (searched.isEmpty() ? QStringLiteral(": there is no folder \"GridScripts\" to look in")
                                   : QStringLiteral(" in ") + searched.join(QStringLiteral(", "))));
        return;
    }
    std::shared_ptr<fw::script::TavroScript> script;
    try {
        script = compiled_.Get(file, [this](fw::script::TavroScript& made) {
            made.setContext(std::make_shared<fw::script::ContextObject>());
            made.onPrint = [this](const QString& text) { write(text); };
            made.onCompilerError = [this](int line, int number, const QString& message) {
                Report(QStringLiteral("Compile error at line %1, Number: :%2 -- %3").arg(line).arg(number).arg(message));
                return true;
            };
            made.onRuntimeError = [this](const fw::RuntimeException& e, int line) {
                Report(QStringLiteral("Runtime error at line %1 -- %2").arg(line).arg(e.message()));
            };
        });
    } catch (const fw::IOException& e) {
        Report(e.message());
        return;
    }
    // A script is not run from within itself.
    if (script->state() == 1)
        return;
    script->run();
}

void GridScripts::DoSetFocus() {
    if (console_)
        console_->qt()->setFocus(Qt::OtherFocusReason);
}

QString GridScripts::Dump() const {
    const QStringList names = compiled_.Paths();
    return QStringLiteral("Script Data:-   State: ") + state_ + QStringLiteral("  Mode: ") + QString::number(iMode_) +
           GeneralU::gEOL + current_ + GeneralU::gEOL + names.join(GeneralU::gEOL);
}

} // namespace tv
