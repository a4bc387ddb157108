// The script context: construction and emptying, the script state, the
// error chain, alerts and constants, and the least runner.
#include "script/cScriptContext.h"

#include <optional>

#include <QApplication>

#include "analysis/RunSortsGuard.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "text/LogStream.h"
#include "text/OStream.h"
#include "util/GeneralU.h"
#include "util/VariantVector.h"
#include "util/VersionU.h"
#include "util/ui/FolderConsent.h"

namespace tv {

namespace {

const QString kExtension = QStringLiteral(".tavroscript");

// Scripts name the context through a pointer that does not own it: the host
// owns its context, and the context's compiled scripts go with it.
std::shared_ptr<fw::script::ContextObject> unowned(cScriptContext* context) {
    return std::shared_ptr<fw::script::ContextObject>(std::shared_ptr<void>(), context);
}

// Keeps a count of nested runs while a run lasts.
struct RunGuard {
    int& depth;
    explicit RunGuard(int& d) : depth(d) { ++depth; }
    ~RunGuard() { --depth; }
};

} // namespace

cScriptContext::cScriptContext() {
    RegisterGridException();
    if (VersionU::Trace(4))
        GeneralU::Log().Flushln(QStringLiteral("Context constructor"), true);
}

cScriptContext::cScriptContext(const fw::Ref<Grid>& grid) : cScriptContext() {
    if (grid) {
        mGrids->setValue(QStringLiteral("Grid"), fw::Variant(fw::Ref<fw::Object>(grid)));
        mGrid = grid;
    }
}

cScriptContext::~cScriptContext() {
    emptyNow();
    if (VersionU::Trace(4))
        GeneralU::Log().Flushln(QStringLiteral("Context destructor"), true);
}

// ----- commands ----------------------------------------------------------------------------

const fw::script::CommandTable* cScriptContext::commands() const {
    static const fw::script::CommandTable table = WithBase(nullptr);
    return &table;
}

fw::script::CommandTable cScriptContext::WithBase(void (*own)(fw::script::CommandTable&)) {
    fw::script::CommandTable t;
    AddBaseCommands(t);
    if (own)
        own(t);
    return t;
}

void cScriptContext::AddBaseCommands(fw::script::CommandTable& t) {
    AddStateCommands(t);
    AddDictionaryCommands(t);
    AddVectorCommands(t);
    AddFolderCommands(t);
    AddStreamCommands(t);
    AddTextCommands(t);
    AddFileCommands(t);
    AddGridCommands(t);
    AddSystemCommands(t);
}

void cScriptContext::AddStateCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("GetScriptName", &C::GetScriptName)
        .add("GetScriptState", &C::GetScriptState)
        .add("ScriptOK", &C::ScriptOK)
        .add("ScriptState", &C::ScriptState)
        .add("ScriptName", &C::ScriptName)
        .add("Alert", &C::Alert)
        .add("Alertx", &C::Alertx)
        .add("Confirm", &C::Confirm)
        .add("ScriptPrint", &C::ScriptPrint)
        .add("EOL", &C::EOL)
        .add("CRLF", &C::CRLF)
        .add("TAB", &C::TAB)
        .add("BOM", &C::BOM)
        .add("REVFLAG", &C::REVFLAG)
        .add("REVMSK", &C::REVMSK)
        .add("Bleep", &C::Bleep)
        .add("XMLOpenx", &C::XMLOpenx)
        .add("ScriptCall", &C::ScriptCall)
        .add("ClearScripts", &C::ClearScripts)
        .add("EmptyStores", &C::EmptyStores);
}

// ----- state ---------------------------------------------------------------------------------

QString cScriptContext::GetScriptName() const { return mScript ? mScriptFile : QString(); }
qint64 cScriptContext::GetScriptState() const { return mScript ? mScript->state() : 0; }
bool cScriptContext::ScriptOK() const { return bool(mScript); }

void cScriptContext::Empty() { emptyNow(); }

void cScriptContext::emptyNow() {
    clearScriptsNow();
    EmptyObjects();
    timers_.clear();
}

void cScriptContext::EmptyObjects() {
    mMap = nullptr;
    mGrid = nullptr;
    mGrids->clear();
    mMaps->clear();
    mKNets->clear();
    mInteracts->clear();
    mWindow = nullptr;
}

void cScriptContext::ClearScripts() {
    if (runDepth_ > 0) {
        clearPending_ = true;
        return;
    }
    clearScriptsNow();
}

void cScriptContext::clearScriptsNow() {
    clearPending_ = false;
    mScripts.Clear();
    mScript.reset();
    mScriptFile.clear();
    EmptyStores();
}

void cScriptContext::EmptyStores() {
    hStore->clear();
    bStore->clear();
    vStore->clear();
    wStore->clear();
}

// ----- errors and alerts ------------------------------------------------------------------------

void cScriptContext::ErrCompile(const QString& title, qint64 number, const QString& script, const QString&,
                                qint64 line, const QString& source) {
    Report(title, fw::script::compileErrorText(int(number)) + QStringLiteral(" in ") + script +
                      QStringLiteral(" at line ") + QString::number(line) + QStringLiteral(": ") + source);
}

void cScriptContext::ErrRuntime(const QString& script, const fw::RuntimeException& e) {
    Report(QStringLiteral("Script Runtime Error"),
           QStringLiteral("Script Runtime Error in ") + script + QStringLiteral(" :  ") + e.message());
}

void cScriptContext::ErrException(const QString& script, const fw::RuntimeException& e) {
    Report(QStringLiteral("Script Exception Error"),
           QStringLiteral("Exception in ") + script + QStringLiteral(" -- ") + GeneralU::ExceptionStr(e));
}

void cScriptContext::Report(const QString&, const QString& text) { ScriptPrint(text); }

void cScriptContext::ScriptPrint(const QString& text) { GeneralU::Log().Flushln(text, true); }

void cScriptContext::Alert(const QString& title, const QString& text) {
    GeneralU::ShowAlert(title, text, nullptr);
}

void cScriptContext::Alertx(const QString& text) {
    const QString used = text.contains(QLatin1Char('\\')) ? text : hGet({text});
    const QStringList fields = used.split(QLatin1Char('\\'));
    Alert(fields.value(0), fields.value(1));
}

bool cScriptContext::Confirm(const QString& title, const QString& text) {
    if (!HasUser())
        throw fw::RuntimeException(QStringLiteral("Nobody is at the screen to answer \"") + title + QLatin1Char('"'));
    return GeneralU::ShowConfirm(title, text, nullptr) > 0;
}

QString cScriptContext::EOL() const { return GeneralU::gEOL; }
QString cScriptContext::CRLF() const { return GeneralU::gCRLF; }
QString cScriptContext::TAB() const { return QStringLiteral("\t"); }
QString cScriptContext::BOM() const { return GeneralU::gBOM; }
void cScriptContext::Bleep() { QApplication::beep(); }

// ----- running ------------------------------------------------------------------------------------

QString cScriptContext::ScriptAbsolute(const QString& reference) const {
    if (reference.startsWith(QLatin1Char('/')))
        return reference;
    if (!reference.contains(QLatin1Char('/')))
        return QLatin1Char('/') + mScriptName + QLatin1Char('/') + reference;
    return QLatin1Char('/') + mScriptName.left(mScriptName.lastIndexOf(QLatin1Char('/')) + 1) + reference;
}

void cScriptContext::ScriptStart(const QString& name, const QStringList& arguments) {
    mScriptStack.clear();
    mScriptName.clear();
    ScriptRun(name, arguments);
}

void cScriptContext::ScriptCall(const QString& name, const Names& arguments) {
    QString used = name;
    if (used.startsWith(QLatin1Char('$')))
        used = QStringLiteral("Library/") + used.mid(1);
    ScriptRun(used, QStringList(arguments.begin(), arguments.end()));
}

void cScriptContext::SetArguments(const QStringList& arguments) {
    auto vector = fw::Ref<VariantVector>::make();
    for (const QString& a : arguments)
        vector->Push(fw::Variant(a));
    vStore->setValue(QString(), fw::Variant(fw::Ref<fw::Object>(vector)));
}

fw::FolderItem cScriptContext::resolve(const QString& name, QString& scriptName, QString& state) {
    QString used = name;
    if (used.isEmpty()) {
        if (mScriptStack.isEmpty())
            throw fw::RuntimeException(QStringLiteral("Script Stack Empty -- Flow in ") + mScriptName);
        used = mScriptStack.takeLast();
    }
    const qsizetype cut = used.lastIndexOf(QLatin1Char('/'));
    QString path = cut < 0 ? used : used.left(cut);
    state = cut < 0 ? QString() : used.mid(cut + 1);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    if (!path.endsWith(kExtension, Qt::CaseInsensitive))
        path += kExtension;
    scriptName = path;
    mScriptName = path;
    const fw::FolderItem file = folders_.FileInScriptsFolder(path);
    if (file.isNull()) {
        // Where it was looked for, so that the user knows where to put it.
        QStringList searched;
        for (const fw::FolderItem& folder : folders_.Folders())
            searched << folder.nativePath();
        throw fw::RuntimeException(QStringLiteral("Script ") + path + QStringLiteral(" not found") +
                                   (searched.isEmpty() ? QStringLiteral(": there is no folder \"GridScripts\" to look in")
                                                       : QStringLiteral(" in ") + searched.join(QStringLiteral(", "))));
    }
    if (!MayRun(file))
        throw fw::RuntimeException(QStringLiteral("Script ") + path + QStringLiteral(" was not allowed to run"));
    return file;
}

void cScriptContext::ScriptRun(const QString& name, const QStringList& arguments) {
    SetArguments(arguments);
    QString running = mScriptName;
    {
        // The queries of one run see each other's sorts and reversals; the
        // window gets its own back when the outermost run ends.
        std::optional<RunSortsGuard> sorts;
        if (runDepth_ == 0)
            sorts.emplace(mGrid);
        RunGuard guard(runDepth_);
        try {
            QString scriptName;
            QString state;
            const fw::FolderItem file = resolve(name, scriptName, state);
            mScriptState = state;
            mScriptPath = file.nativePath();
            runFile(file);
        } catch (const fw::RuntimeException& e) {
            ErrException(mScriptName.isEmpty() ? running : mScriptName, e);
        }
    }
    if (runDepth_ == 0) {
        if (clearPending_)
            clearScriptsNow();
        RunEnded();
    }
}

void cScriptContext::runFile(const fw::FolderItem& file) {
    const QString name = mScriptName;
    const auto script = mScripts.Get(file, [this, name](fw::script::TavroScript& made) {
        made.setContext(unowned(this));
        made.onPrint = [this](const QString& text) { ScriptPrint(text); };
        made.onCompilerError = [this, name](int line, int number, const QString&) {
            const QStringList lines = mScript ? mScript->source().split(QLatin1Char('\n')) : QStringList();
            ErrCompile(QStringLiteral("Compile error"), number, name, name, line, lines.value(line - 1).trimmed());
            return true;
        };
        made.onRuntimeError = [this, name](const fw::RuntimeException& e, int) { ErrRuntime(name, e); };
    });
    // A script is not run from within itself.
    if (script->state() == 1)
        return;
    mScript = script;
    mScriptFile = name;
    PrepareRun(*script);
    script->run();
}

// ----- consent for folders that came with a document ----------------------------------------------

bool cScriptContext::MayRun(const fw::FolderItem& file) {
    const QString at = file.nativePath();
    for (const fw::FolderItem& folder : documentFolders_) {
        if (!at.startsWith(folder.nativePath() + QLatin1Char('/')))
            continue;
        return FolderConsent::Agreed(
            folder, QStringLiteral("Run the scripts that came with this document?"),
            QStringLiteral("The folder \"%1\" beside the document holds scripts of its own. Run them only if you "
                           "trust where the document comes from.")
                .arg(folder.nativePath()),
            mWindow.data());
    }
    return true;
}

} // namespace tv
