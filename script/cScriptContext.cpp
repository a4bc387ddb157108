// The script context: construction and emptying, the script state, the
// error chain, alerts and constants.
#include "script/cScriptContext.h"

#include "script/ScriptU.h"
#include "script/cScript.h"

#include <optional>

#include <QApplication>

#include "analysis/RunSortsGuard.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Timer.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "net/NetException.h"
#include "net/Map.h"
#include "net/knowledge/KNet.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/DataException.h"
#include "util/GeneralU.h"
#include "util/VariantVector.h"
#include "util/VersionU.h"
#include "util/ui/FolderConsent.h"

namespace tv {

namespace {

// Each exception kind gets its own instantiation with one common signature, so its plain function
// pointer can be registered under a name. The exception is only packed into the pointer here, not
// thrown; E must be constructible from a message and a number.
template <class E>
std::exception_ptr makeException(const QString& message, int number) {
    return std::make_exception_ptr(E(message, number));
}

} // namespace

// The function-local static makes the lambda run at the first call only, so each context's
// constructor can call this without entering the kinds twice.
void cScriptContext::RegisterExceptionKinds() {
    // Every kind of the system's own that a command raises into a script,
    // so that a script can catch it by name (and raise it).
    static const bool registered = [] {
        fw::script::registerExceptionKind(QStringLiteral("GridException"), &makeException<GridException>);
        fw::script::registerExceptionKind(QStringLiteral("NetException"), &makeException<NetException>);
        fw::script::registerExceptionKind(QStringLiteral("DataException"), &makeException<DataException>);
        fw::script::registerExceptionKind(QStringLiteral("MatrixException"), &makeException<MatrixException>);
        return true;
    }();
    (void)registered;
}

cScriptContext::cScriptContext() {
    RegisterExceptionKinds();
    if (VersionU::Trace(4))
        GeneralU::Log().Flushln(QStringLiteral("Context constructor"), true);
}

// Delegates first, so the exception kinds are registered here too. A null grid leaves both the
// current grid and the name "Grid" unset.
cScriptContext::cScriptContext(const fw::Ref<Grid>& grid) : cScriptContext() {
    if (grid) {
        mGrids->setValue(QStringLiteral("Grid"), fw::Variant(fw::Ref<fw::Object>(grid)));
        mGrid = grid;
    }
}

// By now a flavour's part of the object is gone, so the StoresEmptied reached through emptyNow is
// the base's empty one and no host stream is put back.
cScriptContext::~cScriptContext() {
    emptyNow();
    if (VersionU::Trace(4))
        GeneralU::Log().Flushln(QStringLiteral("Context destructor"), true);
}

// ----- commands ----------------------------------------------------------------------------

const fw::script::CommandTable* cScriptContext::commands() const {
    // Built at the first call and kept until the program ends, so the address handed out stays
    // valid and is shared by the contexts that use this version.
    static const fw::script::CommandTable table = WithBase(nullptr);
    return &table;
}

// A null `own` gives the plain base table. Otherwise `own` runs last and finds the base families
// already entered.
fw::script::CommandTable cScriptContext::WithBase(void (*own)(fw::script::CommandTable&)) {
    fw::script::CommandTable t;
    AddBaseCommands(t);
    if (own)
        own(t);
    return t;
}

void cScriptContext::AddBaseCommands(fw::script::CommandTable& t) {
    AddStateCommands(t);
    AddRunCommands(t);
    AddDictionaryCommands(t);
    AddDictionaryListCommands(t);
    AddBitCommands(t);
    AddMatrixCommands(t);
    AddXmlCommands(t);
    AddVectorCommands(t);
    AddFolderCommands(t);
    AddStreamCommands(t);
    AddOutputCommands(t);
    AddInteractCommands(t);
    AddTextCommands(t);
    AddStringCommands(t);
    AddFileCommands(t);
    AddFileFormCommands(t);
    AddGridCommands(t);
    AddGridFileCommands(t);
    AddNetCommands(t);
    AddKnowledgeNetCommands(t);
    AddDiagnosticsCommands(t);
    AddSystemCommands(t);
}

void cScriptContext::AddStateCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    // Alert is virtual, so the member pointer entered here still reaches a flavour's override.
    t.add("GetScriptName", &C::GetScriptName)
        .add("GetScriptState", &C::GetScriptState)
        .add("ScriptOK", &C::ScriptOK)
        .add("ScriptState", &C::ScriptState)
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
        .add("XMLOpenx", &C::XMLOpenx);
}

// ----- state ---------------------------------------------------------------------------------

QString cScriptContext::GetScriptName() const { return mScript ? mScript->Name() : QString(); }
// Without a script this answers 0, the same as a script that is ready; ScriptOK tells the two
// apart.
qint64 cScriptContext::GetScriptState() const { return mScript ? mScript->State() : 0; }
bool cScriptContext::ScriptOK() const { return bool(mScript); }

void cScriptContext::Empty() { emptyNow(); }

// Does not look at runDepth_, so unlike ClearScripts it takes effect at once. The scripts and
// stores go first, which means a flavour's StoresEmptied still finds the window, grids and nets in
// place.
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
    mWindow = nullptr;
    SetInteract(nullptr);
    interacts_.clear();
    // The XML cursor and its document go with the objects: a web visitor
    // finds none of the last one's.
    if (xmlUsed_) {
        // The cursor lets go of its node before the document it moves in is replaced.
        xmlN = fw::XmlNode();
        xmlDoc_ = fw::XmlDocument();
        xmlUsed_ = false;
    }
}

// Inside a run the compiled scripts and stores are still in use, so only a flag is set. Several
// calls during one run leave a single clear due.
void cScriptContext::ClearScripts() {
    if (runDepth_ > 0) {
        clearPending_ = true;
        return;
    }
    clearScriptsNow();
}

void cScriptContext::clearScriptsNow() {
    // Lowered first, so that a direct clear, such as one through Empty, also settles one that was
    // put off.
    clearPending_ = false;
    mScripts.Clear();
    // The current script is held by its own shared pointer, so emptying the collection alone would
    // not release it. Afterwards ScriptOK is false and GetScriptName is empty.
    mScript.reset();
    EmptyStores();
}

// The dictionaries are emptied in place, not replaced, so whoever holds one sees it empty.
// StoresEmptied must come last: streams a host puts back earlier would be wiped with wStore.
void cScriptContext::EmptyStores() {
    hStore->clear();
    bStore->clear();
    vStore->clear();
    wStore->clear();
    StoresEmptied();
}

// ----- errors and alerts ------------------------------------------------------------------------

void cScriptContext::ErrCompile(const QString& title, qint64 number, const QString& script, const QString&,
                                qint64 line, const QString& source) {
    Report(title, ScriptU::GetCompileError(number) + QStringLiteral(" in ") + script +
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

void cScriptContext::CheckUserAtScreen(const QString& command) const {
    // Either source is enough to refuse: the flag set on this context or a flavour's HasUser.
    // Callers must check before they open anything, as the refusal is an exception.
    if (noUser_ || !HasUser())
        throw fw::RuntimeException(command + QStringLiteral(" needs somebody at the screen, and this script runs "
                                                            "where nobody is"));
}

void cScriptContext::ScriptPrint(const QString& text) { GeneralU::Log().Flushln(text, true); }

void cScriptContext::Alert(const QString& title, const QString& text) {
    CheckUserAtScreen(QStringLiteral("Alert"));
    GeneralU::ShowAlert(title, text, nullptr);
}

void cScriptContext::Alertx(const QString& text) {
    // Text with a backslash is used as it stands: "Saved\Grid written" gives the title "Saved" and
    // the text "Grid written". Text without one is a name for hGet, whose answer is split instead.
    // A missing field becomes empty and fields after the second are dropped.
    const QString used = text.contains(QLatin1Char('\\')) ? text : hGet({text});
    const QStringList fields = used.split(QLatin1Char('\\'));
    Alert(fields.value(0), fields.value(1));
}

bool cScriptContext::Confirm(const QString& title, const QString& text) {
    CheckUserAtScreen(QStringLiteral("Confirm"));
    // Zero and negative answers both count as no.
    return GeneralU::ShowConfirm(title, text, nullptr) > 0;
}

QString cScriptContext::EOL() const { return GeneralU::gEOL; }
QString cScriptContext::CRLF() const { return GeneralU::gCRLF; }
QString cScriptContext::TAB() const { return QStringLiteral("\t"); }
QString cScriptContext::BOM() const { return GeneralU::gBOM; }
void cScriptContext::Bleep() { QApplication::beep(); }

// ----- consent for folders that came with a document ----------------------------------------------

bool cScriptContext::MayRun(const fw::FolderItem& file) {
    const QString at = file.nativePath();
    for (const fw::FolderItem& folder : documentFolders_) {
        // The added slash keeps a folder from claiming a neighbour whose name begins alike:
        // "/docs/Scripts" does not match "/docs/ScriptsOld/a".
        if (!at.startsWith(folder.nativePath() + QLatin1Char('/')))
            continue;
        // The first folder that holds the file decides, and later entries are not asked.
        return FolderConsent::Agreed(
            folder, QStringLiteral("Run the scripts that came with this document?"),
            QStringLiteral("The folder \"%1\" beside the document holds scripts of its own. Run them only if you "
                           "trust where the document comes from.")
                .arg(folder.nativePath()),
            mWindow.data());
    }
    // A file below none of the document folders runs without a question, as does every file while
    // the list is empty.
    return true;
}

} // namespace tv
