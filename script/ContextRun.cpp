// Running scripts: the lookup of a request in the script folders (with the
// fallback toward their roots), include expansion, the cache of compiled
// scripts, the run loop with its chain of next requests and the flow stack
// of return points, running source directly, and the paths of the current
// script.
#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/RunSortsGuard.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "script/ScriptArrays.h"
#include "script/cScript.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/GeneralUAlerts.h"
#include "util/NobodyAtScreen.h"
#include "util/Settings.h"
#include "util/VariantVector.h"

namespace tv {

namespace {

const QString kExtension = QStringLiteral(".tavroscript");
const QString kAnnotation = QStringLiteral("Nimbrel Annotation");
constexpr int kMostPasses = 200;

// Keeps a count of nested runs while a run lasts.
struct RunGuard {
    int& depth;
    explicit RunGuard(int& d) : depth(d) { ++depth; }
    ~RunGuard() { --depth; }
};

QString lastField(const QString& request) { return request.mid(request.lastIndexOf(QLatin1Char('/')) + 1); }

// "\"Tavrola/GridScripts\", …": the folders by their places inside the
// documents folder, where the user keeps scripts (the program's own
// folders are not theirs to fill); empty when none is there.
QString userScriptPlaces(const QList<fw::FolderItem>& folders) {
    const fw::FolderItem documents = AppSettings().FDoc.isNull() ? fw::FolderItem() : AppSettings().FDoc.parent();
    const QString base = documents.isNull() ? QString() : documents.nativePath() + QLatin1Char('/');
    QStringList places;
    for (const fw::FolderItem& folder : folders)
        if (!base.isEmpty() && folder.nativePath().startsWith(base))
            places << QLatin1Char('"') + folder.nativePath().mid(base.size()) + QLatin1Char('"');
    return places.join(QStringLiteral(", "));
}

// "Name.tavroscript" was looked for in "Tavrola/GridScripts".
QString missingScriptText(const QString& file, const QList<fw::FolderItem>& folders) {
    const QString places = userScriptPlaces(folders);
    const QString what = QLatin1Char('"') + file + QLatin1Char('"');
    if (places.isEmpty())
        return what + QStringLiteral(" was looked for, but there is no scripts folder in the documents folder.");
    return what + QStringLiteral(" was looked for in ") + places + QStringLiteral(" in the documents folder.");
}

bool sameLetters(QStringView a, QStringView b) {
    return a.size() == b.size() && (a.data() == b.data() || std::equal(a.begin(), a.end(), b.begin()));
}

// Whether the two texts are one text in memory (then also equal).
bool oneText(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }

} // namespace

void cScriptContext::AddRunCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("ScriptName", &C::ScriptName)
        .add("ScriptPath", &C::ScriptPath)
        .add("ScriptPathFull", &C::ScriptPathFull)
        .add("ScriptPathSet", &C::ScriptPathSet)
        .add("ScriptAbsolute", &C::ScriptAbsolute)
        .add("ScriptFolderSubs", &C::ScriptFolderSubsA)
        .add("GetPaths", &C::GetPathsA)
        .add("ClearScripts", &C::ClearScripts)
        .add("EmptyStores", &C::EmptyStores)
        .add("ScriptRunTest", &C::ScriptRunTestA)
        .add("ScriptStart", &C::ScriptStartN)
        .add("ScriptStartifExists", &C::ScriptStartifExistsN)
        .add("ScriptCall", &C::ScriptCall)
        .add("ScriptFlow", &C::ScriptFlow)
        .add("ScriptExecute", &C::ScriptExecute1)
        .add("ScriptExecute", &C::ScriptExecute2)
        .add("ScriptsRunning", &C::ScriptsRunning);
}

// The command forms: script arrays and argument lists.
fw::script::ArrayRef<QString> cScriptContext::ScriptFolderSubsA(const QString& name) const {
    return ScriptArrays::FromList(ScriptFolderSubs(name));
}
fw::script::ArrayRef<QString> cScriptContext::GetPathsA(const QString& path) const {
    return ScriptArrays::FromList(GetPaths(path));
}
QString cScriptContext::ScriptRunTestA(const QString& request, const fw::script::ArrayRef<QString>& arguments) {
    return ScriptRunTest(request, ScriptArrays::ToList(arguments));
}
void cScriptContext::ScriptStartN(const QString& request, const Names& arguments) {
    ScriptStart(request, QStringList(arguments.begin(), arguments.end()));
}
void cScriptContext::ScriptStartifExistsN(const QString& request, const Names& arguments) {
    ScriptStartifExists(request, QStringList(arguments.begin(), arguments.end()));
}
void cScriptContext::ScriptExecute1(const QString& source) { ScriptExecute(source); }
void cScriptContext::ScriptExecute2(const fw::script::ArrayRef<QString>& pieceNames,
                                    const fw::script::ArrayRef<QString>& pieces) {
    ScriptExecute(ScriptArrays::ToList(pieceNames), ScriptArrays::ToList(pieces));
}

// ----- names and paths -------------------------------------------------------------------------

QString cScriptContext::ScriptPath() const {
    return mScriptName.left(mScriptName.lastIndexOf(QLatin1Char('/')) + 1);
}

void cScriptContext::ScriptPathSet(const QString& path) {
    QString folder = path;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    mScriptName = folder + lastField(mScriptName);
}

QString cScriptContext::ScriptAbsolute(const QString& reference) const {
    if (reference.startsWith(QLatin1Char('/')))
        return reference;
    if (!reference.contains(QLatin1Char('/')))
        return QLatin1Char('/') + mScriptName + QLatin1Char('/') + reference;
    return QLatin1Char('/') + ScriptPath() + reference;
}

QStringList cScriptContext::ScriptFolderSubs(const QString& name) const {
    QStringList paths;
    for (const fw::FolderItem& folder : folders_.Folders()) {
        const fw::FolderItem sub = FileU::GetFile(name, folder, true);
        if (!sub.isNull() && sub.isFolder())
            FileU::GetSubPaths(paths, sub, QStringLiteral("_"), QString());
    }
    return paths;
}

QStringList cScriptContext::GetPaths(const QString& path) const {
    QStringList paths;
    for (const fw::FolderItem& folder : folders_.Folders())
        FileU::GetSubFolders(paths, folder, path, QString());
    return paths;
}

// A script part resolved against the current script's folder; the last
// resolution is kept, since hosts and timers ask for the same script again
// and again.
const QString& cScriptContext::resolve(QStringView part) {
    const bool absolute = part.startsWith(QLatin1Char('/'));
    const QStringView folder =
        absolute ? QStringView() : QStringView(mScriptName).left(mScriptName.lastIndexOf(QLatin1Char('/')) + 1);
    if (!resolvedName_.isEmpty() && sameLetters(part, resolvedPart_) && sameLetters(folder, resolvedFolder_))
        return resolvedName_;
    resolvedPart_ = part.toString();
    resolvedFolder_ = folder.toString();
    resolvedName_ = FileU::GetAbsRelPath(resolvedPart_, mScriptName, kExtension);
    return resolvedName_;
}

// ----- the lookup ----------------------------------------------------------------------------------

QString cScriptContext::lookup(const QString& requested) {
    // The script kept under the name becomes current; one found under a
    // shorter name is kept under the requested name too.
    const auto adopt = [this](const std::shared_ptr<cScript>& kept, const QString& name) {
        if (mScript != kept)
            mScript = kept;
        // A script found in the cache is also the one whose file the
        // context names (ScriptPathFull).
        if (!oneText(mScriptPath, mScript->Path()))
            mScriptPath = mScript->Path();
        if (!oneText(name, mScriptName) && !fw::sameText(name, mScriptName))
            mScripts.Put(mScriptName, mScript);
    };
    // A context that runs its scripts as their files now stand reads one
    // again once a file it came from holds other bytes (or is gone), which
    // a kept script whose files are unchanged never does.
    const auto current = [this](const std::shared_ptr<cScript>& kept) {
        return kept && (!ReadsScriptsAnew() || !kept->FilesChanged());
    };
    if (const std::shared_ptr<cScript>& kept = mScripts.Found(requested); current(kept)) {
        adopt(kept, requested);
        return QString();
    }
    QString name = requested;
    for (;;) {
        if (const std::shared_ptr<cScript>& kept = mScripts.Found(name); current(kept)) {
            adopt(kept, name);
            return QString();
        }
        {
            const fw::FolderItem file = folders_.FileInScriptsFolder(name);
            if (!file.isNull()) {
                std::shared_ptr<cScript> script;
                if (!MayRun(file))
                    return QStringLiteral("was not allowed to run");
                // Noted before it is read: a change while it is read is
                // then seen at the next look.
                const bool anew = ReadsScriptsAnew();
                QList<FileU::FileNote> notes;
                if (anew)
                    notes.append(FileU::NoteOfFile(file));
                const QString text = GeneralU::NewText(file)->GetData();
                if (!text.contains(QStringLiteral("#INCLUDE"), Qt::CaseInsensitive)) {
                    script = cScript::Make(name, text, this);
                } else {
                    QStringList names, pieces;
                    QList<fw::FolderItem> included;
                    const QString failure =
                        FileU::ExpandIncludes(name, text, 1, folders_.Folders(), names, pieces, anew ? &included : nullptr);
                    if (!failure.isEmpty())
                        return failure;
                    for (const fw::FolderItem& piece : included)
                        notes.append(FileU::NoteOfFile(piece));
                    script = cScript::Make(name, names, pieces, this);
                }
                script->SetPath(file.nativePath());
                script->NoteFiles(std::move(notes));
                mScripts.Put(name, script);
                continue;   // now found in the cache
            }
        }

        // Not in its folder: the same file name one folder up.
        const QStringList fields = name.split(QLatin1Char('/'));
        if (fields.size() < 2) {
            mScript.reset();
            return QStringLiteral("not found");
        }
        QStringList shorter = fields;
        shorter.removeAt(shorter.size() - 2);
        name = shorter.join(QLatin1Char('/'));
    }
}

// Where a script that is not found was looked for, so that the user knows
// where to put it.
QString cScriptContext::searchedFolders() const {
    QStringList searched;
    for (const fw::FolderItem& folder : folders_.Folders())
        searched << folder.nativePath();
    return searched.isEmpty() ? QStringLiteral(": there is no folder \"GridScripts\" to look in")
                              : QStringLiteral(" in ") + searched.join(QStringLiteral(", "));
}

QString cScriptContext::NotFoundText(const QString& script) const {
    return QStringLiteral("Script ") + script + QStringLiteral(" not found") + searchedFolders();
}

// ----- the run loop ---------------------------------------------------------------------------------

QString cScriptContext::ScriptRunTest(const QString& request, const QStringList& arguments) {
    return runLoop(request, arguments);
}

QString cScriptContext::runLoop(const QString& request, const QStringList& arguments) {
    // A run for nobody at the screen (a web request, a timer of one) leaves
    // the desktop as it was: what it saves does not join the recent files.
    std::optional<NobodyAtScreen> away;
    if (noUser_ || !HasUser())
        away.emplace();
    SetArguments(arguments);
    const QString remembered = mScriptName;
    // A nested run gives the caller its own script back as well as its name,
    // so that a state the caller names next (ScriptFlow("Second")) is one of
    // its own states, not of the script it called.
    struct RestoreScript {
        cScriptContext& c;
        std::shared_ptr<cScript> script;
        bool nested;
        ~RestoreScript() {
            if (nested)
                c.mScript = script;
        }
    } restore{*this, runDepth_ > 1 ? mScript : nullptr, runDepth_ > 1};
    // The request is the chain's first next request; one that a caller left
    // in mScriptNext is replaced by it.
    QString next = request;
    if (!mScriptNext.isEmpty())
        mScriptNext.clear();
    if (next.isEmpty()) {
        ScriptFlow({});
        next = std::exchange(mScriptNext, QString());
    }
    for (int passes = 0;; next = std::exchange(mScriptNext, QString())) {
        if (next.isEmpty()) {
            if (!oneText(mScriptName, remembered))
                mScriptName = remembered;
            return QString();
        }
        const qsizetype cut = next.lastIndexOf(QLatin1Char('/'));
        if (const QStringView state = QStringView(next).mid(cut + 1); !sameLetters(state, mScriptState))
            mScriptState = state.toString();
        if (cut >= 0) {
            if (const QString& resolved = resolve(QStringView(next).left(cut)); !oneText(mScriptName, resolved))
                mScriptName = resolved;
            const QString failure = lookup(mScriptName);
            if (!failure.isEmpty())
                return failure;
        }
        if (!mScript)
            return QStringLiteral("not found");
        // Held for the pass: a command of the script may clear the cache.
        const std::shared_ptr<cScript> script = mScript;
        if (script->State() == 1) {
            // A script that is executing now (it called one of its own
            // states): it is not started again.
            GeneralU::Log().Flushln(QStringLiteral("OK"), true);
        } else {
            if (script->Engine())
                PrepareRun(*script->Engine());
            script->Run();
        }
        if (++passes > kMostPasses)
            return QStringLiteral("looping");
    }
}

void cScriptContext::ScriptRun(const QString& request, const QStringList& arguments, InteractInterface* caller) {
    // A host may drop its context from within a command: the run keeps it.
    const auto keep = weak_from_this().lock();
    SetInteract(caller);
    {
        // The queries of one run see each other's sorts and reversals; the
        // window gets its own back when the outermost run ends.
        std::optional<RunSortsGuard> sorts;
        if (runDepth_ == 0 && mGrid)
            sorts.emplace(mGrid);
        RunGuard guard(runDepth_);
        try {
            const QString failure = ScriptRunTest(request, arguments);
            // The script the start named, not one it called.
            if (failure == QLatin1String("not found") && runDepth_ == 1)
                NoteMissingScript(lastField(mScriptName));
            if (!failure.isEmpty())
                throw fw::RuntimeException(failure == QLatin1String("not found")
                                               ? NotFoundText(mScriptName)
                                               : QStringLiteral("Script ") + mScriptName + QLatin1Char(' ') + failure);
        } catch (const fw::RuntimeException& e) {
            ErrException(mScriptName, e);
        }
    }
    if (runDepth_ == 0) {
        if (clearPending_)
            clearScriptsNow();
        RunEnded();
    }
}

void cScriptContext::ScriptStart(const QString& request, const QStringList& arguments) {
    mScriptStack.clear();
    mScriptName.clear();
    missing_.clear();
    ScriptRun(request, arguments);
}

void cScriptContext::NoteMissingScript(const QString& file) {
    missing_ = file.isEmpty() ? QString() : missingScriptText(file, folders_.Folders());
}

QString cScriptContext::UserScriptPlaces() const { return userScriptPlaces(folders_.Folders()); }

void cScriptContext::AlertMissingScript(QWidget* parent) const {
    if (!missing_.isEmpty())
        GeneralU::ShowAlert(QStringLiteral("Script not found"), missing_, parent);
}

void cScriptContext::ScriptStartifExists(const QString& request, const QStringList& arguments) {
    mScriptStack.clear();
    mScriptName.clear();
    const auto keep = weak_from_this().lock();
    SetInteract(nullptr);
    QString failure;
    {
        RunGuard guard(runDepth_);
        failure = ScriptRunTest(request, arguments);
    }
    if (!failure.isEmpty())
        mScript.reset();
    if (runDepth_ == 0 && clearPending_)
        clearScriptsNow();
}

void cScriptContext::ScriptCall(const QString& request, const Names& arguments) {
    const QStringList list(arguments.begin(), arguments.end());
    if (request.startsWith(QLatin1Char('$')))
        ScriptRun(QStringLiteral("Library/") + request.mid(1), list);
    else
        ScriptRun(request, list);
}

void cScriptContext::ScriptFlow(const Names& arguments) {
    if (arguments.empty()) {
        if (mScriptStack.isEmpty())
            throw fw::RuntimeException(QStringLiteral("Script Stack Empty -- Flow in ") + mScriptName);
        mScriptNext = mScriptStack.takeLast();
        return;
    }
    mScriptNext = arguments[0];
    if (arguments.size() > 1)
        mScriptStack.append(ScriptAbsolute(arguments[1]));
}

void cScriptContext::SetArguments(const QStringList& arguments) {
    // The last run's vector is as good as a new one where the store alone
    // holds it (and its elements): nobody can tell, and nothing is made.
    if (reusableArguments()) {
        VariantVector& v = *arguments_;
        if (v.Count() != 0 || !v.SwapList().isEmpty())
            v.Empty();
        v.sortdirection = 0;
        v.sorttype = 0;
        v.IteratorReset();
        for (const QString& a : arguments)
            v.Push(fw::Variant(a));
        return;
    }
    auto vector = fw::Ref<VariantVector>::make();
    for (const QString& a : arguments)
        vector->Push(fw::Variant(a));
    const qsizetype before = vStore->count();
    argumentsValue_ = fw::Variant(fw::Ref<fw::Object>(vector));
    vStore->setValue(argumentsKey(), argumentsValue_);
    if (vStore->count() > before)
        argumentsAt_ = before;   // a new key goes to the end
    arguments_ = vector;
}

const fw::Variant& cScriptContext::argumentsKey() {
    static const fw::Variant key{QString()};
    return key;
}

bool cScriptContext::reusableArguments() const {
    if (!arguments_)
        return false;
    const fw::Variant* held = nullptr;
    if (argumentsAt_ >= 0 && argumentsAt_ < vStore->count()) {
        const fw::Variant& key = vStore->key(argumentsAt_);
        if (key.isString() && key.toString().isEmpty())
            held = &vStore->valueAt(argumentsAt_);
    }
    if (!held && vStore->hasKey(argumentsKey()))
        held = &vStore->value(argumentsKey());
    if (!held || !held->isObject() || !held->equals(argumentsValue_))
        return false;
    // Held by the store and here (twice), and its elements by nobody else.
    return arguments_.ptr().use_count() == 3 && arguments_->data && arguments_->data.ptr().use_count() == 1;
}

// ----- source run directly, and what runs ------------------------------------------------------------

void cScriptContext::ScriptExecute(const QString& source) {
    // One text, not a piece: its errors name no piece.
    ScriptExecute(QStringList(), QStringList{source});
}

void cScriptContext::ScriptExecute(const QStringList& pieceNames, const QStringList& pieces) {
    const auto keep = weak_from_this().lock();
    const std::shared_ptr<cScript> script = cScript::Make(kAnnotation, pieceNames, pieces, this);
    {
        RunGuard guard(runDepth_);
        script->Run();
    }
    script->Reset();
    if (runDepth_ == 0 && clearPending_)
        clearScriptsNow();
}

QString cScriptContext::ScriptsRunning() const {
    QString out;
    for (const auto& [name, script] : mScripts.Entries())
        if (script && script->State() == 1)
            out += QLatin1Char(' ') + name;
    return out;
}

} // namespace tv
