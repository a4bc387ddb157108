// One compiled script of a script context.
#include "script/cScript.h"

#include <cstring>
#include <ctime>

#include <sys/stat.h>

#include <QFile>

#include "framework/core/Text.h"
#include "framework/script/TavroScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/FileU.h"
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

std::shared_ptr<cScript> cScript::Make(const QString& name, const QString& source, cScriptContext* context,
                                       bool run) {
    return Make(name, QStringList(), QStringList{source}, context, run);
}

std::shared_ptr<cScript> cScript::Make(const QString& name, const QStringList& pieceNames, const QStringList& pieces,
                                       cScriptContext* context, bool run) {
    std::shared_ptr<cScript> s(new cScript);
    s->name_ = name;
    // Named pieces are kept as pieces, one piece named like the script too;
    // only a text handed over without piece names is a script of one text.
    s->pieceNames_ = pieceNames;
    QString joined;
    for (const QString& piece : pieces) {
        if (!s->pieceNames_.isEmpty())
            s->pieceLines_.append(lineBreaks(piece));
        joined += piece;
    }
    QString split = joined;
    split.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s->lines_ = split.split(QLatin1Char('\n'));
    s->engine_ = std::make_shared<fw::script::TavroScript>();
    s->engine_->setSource(joined);
    if (!context) {
        s->ownContext_ = fw::makeShared<cScriptContext>();
        context = s->ownContext_.get();
    }
    s->context_ = context;
    s->bind(s, context);
    if (run)
        s->Run();
    if (VersionU::Trace(8))
        GeneralU::Log().Flushln(QStringLiteral("Script constructor -- ") + name, true);
    return s;
}

cScript::~cScript() {
    if (VersionU::Trace(8))
        GeneralU::Log().Flushln(QStringLiteral("Script destructor -- ") + name_, true);
}

void cScript::bind(const std::shared_ptr<cScript>& self, cScriptContext* context) {
    engine_->setContext(ownContext_ ? std::shared_ptr<fw::script::ContextObject>(ownContext_) : unowned(context));
    engine_->onPrint = [context](const QString& text) { context->ScriptPrint(text); };
    // The callbacks see the script through a weak handle: the engine's run
    // may outlive the script's place in the cache while it unwinds.
    const std::weak_ptr<cScript> weak = self;
    engine_->onCompilerError = [weak](int line, int number, const QString& info) {
        const auto script = weak.lock();
        return script ? script->DoCompileError(line, number, info) : true;
    };
    engine_->onRuntimeError = [weak, context](const fw::RuntimeException& e, int line) {
        if (const auto script = weak.lock())
            context->ErrRuntime(script->RuntimePlace(line), e);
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

QString cScript::Str() const {
    if (pieceNames_.isEmpty())
        return name_;
    QStringList pieces;
    for (qsizetype i = 0; i < pieceNames_.size(); ++i)
        pieces << pieceNames_[i] + QStringLiteral(": ") + QString::number(pieceLines_.value(i));
    return name_ + QStringLiteral(" (") + pieces.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool cScript::DoCompileError(int line, int number, const QString& info) {
    (void)info;
    report(QStringLiteral("Compile error"), line, number);
    return false;
}

void cScript::DoCompileError1(int line, int number, const QString& title) { report(title, line + 1, number); }

namespace {

// A compile error quotes its line into the log; the line of a generated or
// hostile script may run to hundreds of thousands of characters, so the
// quote is the line's start, and says how long the whole line is.
constexpr qsizetype kQuotedSourceChars = 200;

QString quotedSourceLine(const QString& line) {
    if (line.size() <= kQuotedSourceChars)
        return line;
    qsizetype cut = kQuotedSourceChars;
    if (line.at(cut - 1).isHighSurrogate())
        --cut;   // never half a character
    return line.left(cut) + QStringLiteral("\u2026 (%1 characters in all)").arg(line.size());
}

} // namespace

void cScript::report(const QString& title, int line, int number) {
    QString place, piece, source;
    int at = 0;
    Place(line, place, piece, at, source);
    context_->ErrCompile(title, number, place, piece, at, quotedSourceLine(source));
}

QString cScript::RuntimePlace(int line) const {
    if (line < 1)
        return name_;
    QString place, piece, source;
    int at = 0;
    Place(line, place, piece, at, source);
    return place + QStringLiteral(" at line ") + QString::number(at);
}

void cScript::Place(int line, QString& place, QString& piece, int& lineInPiece, QString& sourceLine) const {
    // The line as the user wrote it, blanks included.
    sourceLine = line >= 1 && line <= lines_.size() ? lines_[line - 1] : QString();
    place = name_;
    piece.clear();
    lineInPiece = line;
    if (pieceNames_.isEmpty())
        return;
    // The piece whose line ends reach the line (the last one for a line
    // past them all), and the line within it.
    qsizetype found = pieceNames_.size() - 1;
    int before = 0;
    for (qsizetype i = 0; i < pieceNames_.size(); ++i) {
        const int after = before + pieceLines_.value(i);
        if (line <= after || i == pieceNames_.size() - 1) {
            found = i;
            break;
        }
        before = after;
    }
    piece = pieceNames_[found];
    lineInPiece = line - before;
    // The same file's earlier pieces stand before it in that file.
    for (qsizetype j = 0; j < found; ++j)
        if (fw::sameText(pieceNames_[j], piece))
            lineInPiece += pieceLines_.value(j);
    if (!fw::sameText(piece, name_))
        place = piece + QStringLiteral(" (in ") + name_ + QLatin1Char(')');
}

namespace {

// What the system tells of a file without reading it (the device, the
// inode, the size, the times of its last write and of its last change of
// any kind), as bytes to compare; empty when no file is there.
QByteArray sourceStatus(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    const qint64 fields[] = {qint64(st.st_dev),        qint64(st.st_ino),         qint64(st.st_size),
                             qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
                             qint64(st.st_ctim.tv_nsec)};
    return QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
}

qint64 sourceChangedAt(const QByteArray& status) {
    qint64 fields[7] = {};
    std::memcpy(fields, status.constData(), sizeof fields);
    return fields[5] * 1'000'000'000 + fields[6];
}

qint64 sourceClockNow() {
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

void cScript::NoteFiles(const QList<FileU::FileNote>& notes) {
    files_.clear();
    for (const FileU::FileNote& note : notes)
        files_.append({note, {}, 0});
}

bool cScript::FilesChanged() const {
    // Asked at every request: a file whose status is the one its bytes were
    // last confirmed with, and which changed last well before that
    // confirmation, is not read again. Any write since would have stamped
    // its change time at or after the confirmation, less the file system's
    // coarse clock (a tick of a few milliseconds), so two seconds' margin
    // tells it; a write within that margin has its bytes compared.
    constexpr qint64 kMargin = 2'000'000'000;
    for (SourceFile& file : files_) {
        const QByteArray status = sourceStatus(file.note.path);
        if (status.isEmpty())
            return true;
        if (status == file.status && sourceChangedAt(status) < file.confirmedAt - kMargin)
            continue;
        const qint64 now = sourceClockNow();
        if (FileU::NoteOfFile(fw::FolderItem::fromNativePath(file.note.path)) != file.note)
            return true;
        file.status = status;
        file.confirmedAt = now;
    }
    return false;
}

} // namespace tv
