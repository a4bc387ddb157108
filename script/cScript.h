#pragma once
// One compiled script of a script context: the engine's script under the
// name it was looked up by. A script made from the pieces of an include
// expansion keeps the name and the line count of each piece, so that a
// compile error is reported in the file and at the line where it stands.
//
//   auto s = cScript::Make(name, source, context);
//   s->Run();            // compiles at the first run; nothing while running
//   cScript::Make(title, text, nullptr, true);   // a fresh context, run at once
//
// What the script prints goes to the context's ScriptPrint, its compile
// errors to ErrCompile (in the piece and at the line where they stand), its
// run-time errors to ErrRuntime (named with the piece and line as well).
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

#include "util/FileNote.h"

namespace fw::script {
class TavroScript;
}

namespace tv {

class cScriptContext;

class cScript {
public:
    // A script of one source text. Without a context the script makes a
    // fresh one of its own (GetContext); with `run` it runs before Make
    // returns.
    static std::shared_ptr<cScript> Make(const QString& name, const QString& source, cScriptContext* context,
                                         bool run = false);
    // A script of the pieces an include expansion made, each from the file
    // named in the same place of `pieceNames`. Named pieces stay pieces,
    // a single one named like the script too ("main (main: 1)"); with no
    // names the pieces are one text.
    static std::shared_ptr<cScript> Make(const QString& name, const QStringList& pieceNames,
                                         const QStringList& pieces, cScriptContext* context, bool run = false);
    ~cScript();
    cScript(const cScript&) = delete;
    cScript& operator=(const cScript&) = delete;

    // Starts the engine from state 0 (ready) or 2 (complete); nothing else.
    void Run();
    // 0 ready, 1 running, 2 complete.
    int State() const;
    // Stops a run at its next loop turn or call, forgets the context and the
    // source (takes effect when a running run unwinds).
    void Reset();
    const QString& Name() const { return name_; }
    // The context the script reports to: the one it was made with, or its own.
    cScriptContext* GetContext() const { return context_; }
    // The name, and with pieces each piece's name and line-end count:
    // "main (main: 3, lib: 5, main: 4)".
    QString Str() const;
    // Reports a compile error at a line of the joined source (from 1) under
    // "Compile error"; answers false.
    bool DoCompileError(int line, int number, const QString& info);
    // The same for a line counted from 0, under the given title.
    void DoCompileError1(int line, int number, const QString& title);
    // The file it was read from (native path).
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    // The files its source was read from, its own and those it includes,
    // each noted as it stood when read; whether any holds other bytes now,
    // or is gone.
    void NoteFiles(const QList<FileU::FileNote>& notes);
    bool FilesChanged() const;
    const std::shared_ptr<fw::script::TavroScript>& Engine() const { return engine_; }
    // The file and the line within it of a line of the joined source: the
    // script's own name, or the piece's name with " (in ", the name and ")";
    // the piece's name ("" for a script of one text). The line counts the
    // same file's earlier pieces too; a line past the last piece's line ends
    // counts on in the last piece.
    void Place(int line, QString& place, QString& piece, int& lineInPiece, QString& sourceLine) const;
    // Where a run-time error at a line of the joined source (from 1) stood,
    // as its report names it: the place as above and " at line " with the
    // line within that file ("lib (in main) at line 4"); the name alone
    // when the engine knew no line.
    QString RuntimePlace(int line) const;

private:
    cScript() = default;
    void bind(const std::shared_ptr<cScript>& self, cScriptContext* context);
    void report(const QString& title, int line, int number);

    QString name_;
    QString path_;
    // A file's note, with the file's status when its bytes were last found
    // to be the noted ones, and when that was.
    struct SourceFile {
        FileU::FileNote note;
        QByteArray status;
        qint64 confirmedAt = 0;   // nanoseconds of the system's clock
    };
    mutable QList<SourceFile> files_;
    QStringList pieceNames_;  // empty for a script of one text
    QList<int> pieceLines_;   // how many line ends each piece holds
    QStringList lines_;       // the joined source's lines
    std::shared_ptr<fw::script::TavroScript> engine_;
    std::shared_ptr<cScriptContext> ownContext_;   // made when none was given
    cScriptContext* context_ = nullptr;
};

} // namespace tv
