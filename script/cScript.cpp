// One compiled script of a script context.
#include "script/cScript.h"

#include "framework/core/Text.h"
#include "framework/script/TavroScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"
#include "util/VersionU.h"

namespace tv {

namespace {

// The engine names the context through a pointer that does not own it: the
// context owns its compiled scripts, and a run holds the context itself.
std::shared_ptr<fw::script::ContextObject> unowned(cScriptContext* context) {
    return std::shared_ptr<fw::script::ContextObject>(std::shared_ptr<void>(), context);
}

int lineBreaks(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            ++n;
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (text[i] == u'\n') {
            ++n;
        }
    }
    return n;
}

} // namespace

std::shared_ptr<cScript> cScript::Make(const QString& name, const QString& source, cScriptContext* context) {
    return Make(name, QStringList{name}, QStringList{source}, context);
}

std::shared_ptr<cScript> cScript::Make(const QString& name, const QStringList& pieceNames, const QStringList& pieces,
                                       cScriptContext* context) {
    if (VersionU::Trace(8))
        GeneralU::Log().Flushln(QStringLiteral("Script constructor -- ") + name, true);
    std::shared_ptr<cScript> s(new cScript);
    s->name_ = name;
    s->pieceNames_ = pieceNames;
    QString joined;
    for (const QString& piece : pieces) {
        s->pieceLines_.append(lineBreaks(piece));
        joined += piece;
    }
    QString split = joined;
    split.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s->lines_ = split.split(QLatin1Char('\n'));
    s->engine_ = std::make_shared<fw::script::TavroScript>();
    s->engine_->setSource(joined);
    s->bind(s, context);
    return s;
}

cScript::~cScript() = default;

void cScript::bind(const std::shared_ptr<cScript>& self, cScriptContext* context) {
    if (!context)
        return;
    engine_->setContext(unowned(context));
    engine_->onPrint = [context](const QString& text) { context->ScriptPrint(text); };
    // The callbacks see the script through a weak handle: the engine's run
    // may outlive the script's place in the cache while it unwinds.
    const std::weak_ptr<cScript> weak = self;
    engine_->onCompilerError = [weak, context](int line, int number, const QString&) {
        const auto script = weak.lock();
        if (!script)
            return true;
        QString place;
        int at = 0;
        QString source;
        script->Place(line, place, at, source);
        context->ErrCompile(QStringLiteral("Compile error"), number, place, place, at, source);
        return true;
    };
    engine_->onRuntimeError = [weak, context](const fw::RuntimeException& e, int) {
        if (const auto script = weak.lock())
            context->ErrRuntime(script->Name(), e);
    };
}

void cScript::Run() {
    const int state = engine_->state();
    if (state == 0 || state == 2)
        engine_->run();
}

int cScript::State() const { return engine_->state(); }

void cScript::Reset() {
    const bool running = engine_->state() == 1;
    engine_->reset();
    engine_->setContext(nullptr);
    engine_->setSource(QString());
    // A run that unwinds still reports through its events; an idle script
    // lets go of the context.
    if (!running) {
        engine_->onPrint = nullptr;
        engine_->onCompilerError = nullptr;
        engine_->onRuntimeError = nullptr;
    }
}

void cScript::Place(int line, QString& place, int& lineInPiece, QString& sourceLine) const {
    sourceLine = line >= 1 && line <= lines_.size() ? lines_[line - 1].trimmed() : QString();
    place = name_;
    lineInPiece = line;
    if (pieceNames_.size() <= 1)
        return;
    // The piece whose lines hold the line, and the lines its file had
    // before it (the same file's earlier pieces).
    int start = 1;
    int found = -1;
    QList<int> fileStart;
    for (qsizetype i = 0; i < pieceNames_.size(); ++i) {
        int before = 1;
        for (qsizetype j = 0; j < i; ++j)
            if (fw::sameText(pieceNames_[j], pieceNames_[i]))
                before += pieceLines_.value(j);
        fileStart.append(before);
        if (start <= line)
            found = int(i);
        start += pieceLines_.value(i);
    }
    if (found < 0)
        return;
    int pieceStart = 1;
    for (int i = 0; i < found; ++i)
        pieceStart += pieceLines_.value(i);
    lineInPiece = fileStart[found] + (line - pieceStart);
    if (!fw::sameText(pieceNames_[found], name_))
        place = pieceNames_[found] + QStringLiteral(" (in ") + name_ + QLatin1Char(')');
}

} // namespace tv
