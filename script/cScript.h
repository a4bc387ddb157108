#pragma once
// One compiled script of a script context: the engine's script under the
// name it was looked up by. A script made from the pieces of an include
// expansion keeps the name and the line count of each piece, so that a
// compile error is reported in the file and at the line where it stands.
//
//   auto s = cScript::Make(name, source, context);
//   s->Run();            // compiles at the first run; nothing while running
#include <memory>

#include <QList>
#include <QString>
#include <QStringList>

namespace fw::script {
class TavroScript;
}

namespace tv {

class cScriptContext;

class cScript {
public:
    // A script of one source text.
    static std::shared_ptr<cScript> Make(const QString& name, const QString& source, cScriptContext* context);
    // A script of the pieces an include expansion made, each from the file
    // named in the same place of `pieceNames`.
    static std::shared_ptr<cScript> Make(const QString& name, const QStringList& pieceNames,
                                         const QStringList& pieces, cScriptContext* context);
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
    // The file it was read from (native path).
    const QString& Path() const { return path_; }
    void SetPath(const QString& path) { path_ = path; }
    const std::shared_ptr<fw::script::TavroScript>& Engine() const { return engine_; }
    // The file and the line within it of a line of the joined source: the
    // script's own name, or the piece's name with " (in ", the name and ")".
    void Place(int line, QString& place, int& lineInPiece, QString& sourceLine) const;

private:
    cScript() = default;
    void bind(const std::shared_ptr<cScript>& self, cScriptContext* context);

    QString name_;
    QString path_;
    QStringList pieceNames_;
    QList<int> pieceLines_;   // how many lines each piece spans
    QStringList lines_;       // the joined source's lines
    std::shared_ptr<fw::script::TavroScript> engine_;
};

} // namespace tv
