#pragma once
// The script context: the object every running script gets as its context.
// Its public commands are the script vocabulary, entered into the engine's
// command table one family at a time (stores, folders, streams, texts,
// files, grids, system facts); a flavour (grid window, collection window,
// net canvas) adds its own family after the base's. Machinery (the error
// chain, Empty, the private look-ups) is never entered, so scripts cannot
// reach it.
//
// It holds what the scripts of one host share: the compiled scripts and
// the script folders, the name and flow stack of the running script, the
// named stores of vectors (vStore), dictionaries (hStore), bit sets (bStore)
// and output streams (wStore), the current and the named grids and nets,
// and the host window. Errors of scripts end in Report, which each flavour
// presents in its own place; the base writes them to the log.
//
//   auto context = fw::Ref<tv::cScriptContext>::make();
//   context->ScriptFolderAdd("GridScripts");
//   context->ScriptStart("/Elicit Grid/", {});   // Elicit Grid.tavroscript, state ""
//   context->vGet(0, {"Answers"});               // what the script left
//
#include <cstdint>
#include <memory>
#include <vector>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/core/Array.h"
#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Fields.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Ref.h"
#include "framework/core/Variant.h"
#include "framework/core/Xml.h"
#include "framework/script/Characters.h"
#include "framework/script/CommandTable.h"
#include "script/CompiledScripts.h"
#include "util/ScriptFolders.h"

namespace fw {
class Timer;
namespace script {
class TavroScript;
}
}

namespace tv {

class Grid;
class BitVector;
class InteractInterface;
class KNet;
class Map;
class cScript;
class OStream;
class VariantVector;
struct ScriptText;
struct KeyArguments;

using fw::script::ParamArray;
using Names = fw::script::ParamArray<QString>;

class cScriptContext : public fw::script::ContextObject {
public:
    cScriptContext();
    // Enters the grid as the named grid "Grid" and makes it current.
    explicit cScriptContext(const fw::Ref<Grid>& grid);
    ~cScriptContext() override;
    cScriptContext(const cScriptContext&) = delete;
    cScriptContext& operator=(const cScriptContext&) = delete;
    QString className() const override { return QStringLiteral("cScriptContext"); }

    // The command table: the base families, in the order of the functions below.
    const fw::script::CommandTable* commands() const override;
    // One function per family of commands; a flavour's table calls them all
    // (AddBaseCommands) and then its own.
    static void AddBaseCommands(fw::script::CommandTable& t);
    // A flavour's table: the base families, then the flavour's own.
    static fw::script::CommandTable WithBase(void (*own)(fw::script::CommandTable&));
    static void AddStateCommands(fw::script::CommandTable& t);
    static void AddRunCommands(fw::script::CommandTable& t);
    static void AddDictionaryCommands(fw::script::CommandTable& t);
    static void AddVectorCommands(fw::script::CommandTable& t);
    static void AddFolderCommands(fw::script::CommandTable& t);
    static void AddStreamCommands(fw::script::CommandTable& t);
    static void AddTextCommands(fw::script::CommandTable& t);
    static void AddStringCommands(fw::script::CommandTable& t);
    static void AddDictionaryListCommands(fw::script::CommandTable& t);
    static void AddBitCommands(fw::script::CommandTable& t);
    static void AddMatrixCommands(fw::script::CommandTable& t);
    static void AddXmlCommands(fw::script::CommandTable& t);
    static void AddOutputCommands(fw::script::CommandTable& t);
    static void AddInteractCommands(fw::script::CommandTable& t);
    static void AddGridFileCommands(fw::script::CommandTable& t);
    static void AddNetCommands(fw::script::CommandTable& t);
    static void AddKnowledgeNetCommands(fw::script::CommandTable& t);
    static void AddDiagnosticsCommands(fw::script::CommandTable& t);
    static void AddFileCommands(fw::script::CommandTable& t);
    static void AddFileFormCommands(fw::script::CommandTable& t);
    static void AddGridCommands(fw::script::CommandTable& t);
    static void AddSystemCommands(fw::script::CommandTable& t);

    // ===== the context itself ===========================================================
    // Ends everything a run of scripts has built: compiled scripts, the four
    // stores, the current and named grids and nets, the host window. Folders,
    // the flow stack and the script's name stay.
    virtual void Empty();
    QString GetScriptName() const;
    qint64 GetScriptState() const;
    bool ScriptOK() const;
    QString ScriptState() const { return mScriptState; }
    QString ScriptName() const { return mScriptName; }

    // The error chain: each builds its text and hands it to Report.
    void ErrCompile(const QString& title, qint64 number, const QString& script, const QString& part,
                    qint64 line, const QString& source);
    void ErrRuntime(const QString& script, const fw::RuntimeException& e);
    void ErrException(const QString& script, const fw::RuntimeException& e);
    // Presents a report; the base writes the text as one line to the log.
    virtual void Report(const QString& title, const QString& text);
    // The modal alert over the host window (over none in the base).
    virtual void Alert(const QString& title, const QString& text);
    void Alertx(const QString& text);
    bool Confirm(const QString& title, const QString& text);
    // What a script prints: one line of the log.
    void ScriptPrint(const QString& text);
    // Whether someone sits at the screen to answer: a context run for a web
    // request has nobody, and modal commands (alerts, questions) are refused.
    virtual bool HasUser() const { return true; }
    // Whether a command that names a file may reach the path in the folder
    // of the code, to write or to read; the base allows every folder code.
    // A refused path is answered as one that names nothing: "", false, no
    // file opened, nothing written.
    virtual bool MayReachFile(const QString& path, const QString& folder, bool write) const {
        (void)path, (void)folder, (void)write;
        return true;
    }
    // The same for a file already known by its place (a grid's own file).
    virtual bool MayReachItem(const fw::FolderItem& item, bool write) const {
        (void)item, (void)write;
        return true;
    }
    // Raises IOException in words for a write that no script makes,
    // whatever folders its context reaches: the web server's settings (the
    // preference "server", whose scope is the user's answer to the start
    // window's questions) and the ServerScripts folder with all it holds
    // (what every web request runs). Judged by where the path leads, every
    // link resolved, letter case ignored as the program's look-ups ignore it.
    void RefuseWriteOfUsersWord(const QString& path, const QString& folder) const;
    void RefuseWriteOfUsersWord(const fw::FolderItem& item, const QString& shown) const;
    // Whether the keyed grid or net call (the command's name, then its key and
    // arguments) may go ahead: one that names a file only where this context
    // may reach the file (false: the call is answered as one that found
    // nothing), one that opens a window only where somebody is at the screen
    // (the refusal is raised, as CheckUserAtScreen raises it).
    bool MayCallKeyed(const char* command, const fw::Array<fw::Variant>& args) const;
    // Whether a script is run as its file now stands: a kept script whose
    // file (or a file it includes) changed since it was read is read and
    // compiled again. The base keeps its scripts until ClearScripts.
    virtual bool ReadsScriptsAnew() const { return false; }
    // Called with each script just before it runs: a flavour sets its budgets.
    virtual void PrepareRun(fw::script::TavroScript& script) { (void)script; }

    QString EOL() const;
    QString CRLF() const;
    QString TAB() const;
    QString BOM() const;
    // The reversed mark and number mask of a construct entry as scripts see
    // it in a grid of up to 16,383 constructs; in a larger grid an entry is
    // the number plus 1073741824 (grid/OrderFlags.h).
    qint64 REVFLAG() const { return 16384; }
    qint64 REVMSK() const { return 16383; }
    void Bleep();
    QString XMLOpenx() const { return QString(); }

    // ===== running and chaining ==========================================================
    // A request is "/"-separated fields: the last is the state, those before
    // it name the script (".tavroscript" added) relative to the current
    // script's folder, or after a leading "/" to the roots of the script
    // folders; a request without "/" runs the current script in a new state.
    // A script not found in its folder is looked for in the folders above it.
    //
    // The run loop: runs the request, then the next one a script named with
    // ScriptFlow, at most 200 passes. "" when the chain ran, else "not
    // found", "looping" or the include error text. The texts are the run's
    // arguments (the unnamed vector).
    virtual QString ScriptRunTest(const QString& request, const QStringList& arguments);
    // The run loop with every failure reported (ErrException), never raised.
    // The caller is the object the script talks to (none from ScriptStart
    // and ScriptCall).
    virtual void ScriptRun(const QString& request, const QStringList& arguments, InteractInterface* caller = nullptr);
    // A run from the top: the flow stack and the script's name emptied first.
    void ScriptStart(const QString& request, const QStringList& arguments);
    // After ScriptStart: when the script its request named is in none of the
    // folders, what a command that started it tells the user (the script's
    // file and the folders looked in, named inside the documents folder);
    // empty when it was found.
    const QString& MissingScript() const { return missing_; }
    // That, as an alert over the window, when there is something to say.
    void AlertMissingScript(QWidget* parent) const;
    // The same, but a script that is not there only leaves no current script.
    void ScriptStartifExists(const QString& request, const QStringList& arguments);
    // The script folders that stand in the documents folder, by their
    // places in it ("\"Tavrola/GridScripts\""), where the user saves
    // scripts; empty when none does.
    QString UserScriptPlaces() const;
    // A nested run from a running script; "$Name" is "Library/Name".
    void ScriptCall(const QString& request, const Names& arguments);
    // () takes the newest return point as the next request; (next) sets the
    // next request; (next, back) also pushes back as a return point.
    virtual void ScriptFlow(const Names& arguments);
    // Compiles and runs the source at once as "Nimbrel Annotation"; it is
    // neither kept nor made the current script.
    void ScriptExecute(const QString& source);
    void ScriptExecute(const QStringList& pieceNames, const QStringList& pieces);
    // " " and the name of each kept script that is running now.
    QString ScriptsRunning() const;
    QString ScriptPath() const;
    QString ScriptPathFull() const { return mScriptPath; }
    // Moves the current name into the folder, so relative requests resolve there.
    void ScriptPathSet(const QString& path);
    // Compiled scripts and the stores go; during a run, when the outermost run ends.
    void ClearScripts();
    void EmptyStores();
    // The request made absolute to the running script.
    virtual QString ScriptAbsolute(const QString& reference) const;
    // The folders below the subfolder of each script folder, and below the
    // folder a path reaches in each.
    QStringList ScriptFolderSubs(const QString& name) const;
    QStringList GetPaths(const QString& path) const;
    // How deep runs are nested now (0: none running).
    int RunDepth() const { return runDepth_; }
    QStringList& FlowStack() { return mScriptStack; }
    QString ScriptNext() const { return mScriptNext; }
    // The command forms of the above.
    fw::script::ArrayRef<QString> ScriptFolderSubsA(const QString& name) const;
    fw::script::ArrayRef<QString> GetPathsA(const QString& path) const;
    QString ScriptRunTestA(const QString& request, const fw::script::ArrayRef<QString>& arguments);
    void ScriptStartN(const QString& request, const Names& arguments);
    void ScriptStartifExistsN(const QString& request, const Names& arguments);
    void ScriptExecute1(const QString& source);
    void ScriptExecute2(const fw::script::ArrayRef<QString>& pieceNames, const fw::script::ArrayRef<QString>& pieces);

    // A context with nobody at the screen (a web request, a timer fired
    // there) refuses commands that would open a dialog or a window: they
    // raise a run-time error instead of waiting for an answer.
    void SetNoUserAtScreen(bool none) { noUser_ = none; }
    bool NoUserAtScreen() const { return noUser_; }
    // Raises the refusal for the command when nobody is at the screen.
    void CheckUserAtScreen(const QString& command) const;

    // ===== folders, listing and timers ==================================================
    void ScriptFolderAdd(const QString& name);
    void ScriptFolderAdd(const QString& name, const fw::FolderItem& base);
    // Every folder of the name beside the folder or above it, nearest searched
    // first. These came with a document: their scripts run only once the user
    // agreed to the folder.
    void ScriptFolderAddAll(const QString& name, const fw::FolderItem& folder);
    QString ScriptsList() const;
    QStringList GetScriptFilenames(const QString& subfolder, const QString& ending) const;
    // The same as a script's array.
    fw::script::ArrayRef<QString> GetScriptFilenamesA(const QString& subfolder, const QString& ending) const;
    fw::FolderItem FileInScriptsFolder(const QString& path) const;
    // Runs ScriptCall(script, action, parameter) in a later event.
    void TimerStart(qint64 milliseconds, const QString& script, const QString& action, const QString& parameter);
    ScriptFolders& Folders() { return folders_; }
    // Whether the file may run: always but from a folder that came with a
    // document, which needs the user's agreement (asked once per session).
    bool MayRun(const fw::FolderItem& file);
    // How many timers wait to fire.
    int PendingTimers() const { return int(timers_.size()); }

    // ===== dictionaries =================================================================
    QString hGet(const Names& names);
    qint64 hGetI(const Names& names);
    double hGetD(const Names& names);
    bool hGetB(const Names& names);
    bool hCheck(const Names& names);
    void hRemove(const Names& names);
    qint64 hCount(const Names& names);
    void hEmpty(const Names& names);
    void hKill(const Names& names);
    void hSet(const fw::Variant& value, const QString& key, const QString& dictionary = QString());
    void hSetS(const QString& value, const QString& key) { hSet(fw::Variant(value), key); }
    void hSetSD(const QString& value, const QString& key, const QString& d) { hSet(fw::Variant(value), key, d); }
    void hSetI(qint64 value, const QString& key) { hSet(fw::Variant(value), key); }
    void hSetID(qint64 value, const QString& key, const QString& d) { hSet(fw::Variant(value), key, d); }
    void hSetD(double value, const QString& key) { hSet(fw::Variant(value), key); }
    void hSetDD(double value, const QString& key, const QString& d) { hSet(fw::Variant(value), key, d); }
    void hSetB(bool value, const QString& key) { hSet(fw::Variant(value), key); }
    void hSetBD(bool value, const QString& key, const QString& d) { hSet(fw::Variant(value), key, d); }
    // The dictionary of the name, made when missing: how other families fill the store.
    fw::Ref<fw::Dictionary> hEnsure(const QString& name);
    fw::Variant hGetV(const QString& key, const QString& dictionary) const;

    // The value under the key of the named dictionary, and whether it is there.
    bool hCheckGetV(fw::Variant& value, const QString& key, const QString& name);
    // (name, key): the value as text ("" when missing), and whether it is there.
    bool hCheckGet(QString& text, const Names& names);
    fw::script::ArrayRef<QString> hKeysA(const Names& names);
    // The whole store listed; "" when given any text.
    QString hDump(const Names& names);

    // ===== bit masks and named bit vectors =============================================
    quint64 bAnd(quint64 a, quint64 b);
    quint64 bOr(quint64 a, quint64 b);
    quint64 bXor(quint64 a, quint64 b);
    quint64 bComp(quint64 a);
    quint64 bShiftLeft(quint64 a, qint64 n);
    quint64 bShiftRight(quint64 a, qint64 n);
    void bvNew(qint64 n, const QString& name);
    void bvSet(qint64 i, const QString& name);
    void bvClear(qint64 i, const QString& name);
    bool bvGet(qint64 i, const QString& name);
    bool bvIncludes(const QString& a, const QString& b);
    // Nil when no vector has the name.
    fw::script::ArrayRef<quint64> bvArray(bool value, const QString& name);
    fw::Ref<BitVector> bEnsure(const QString& name);
    // The selection after the given one, written into it and answered.
    fw::script::ArrayRef<qint64> GetNextCombination(qint64 n, fw::script::ArrayRef<qint64> selection);

    // ===== matrices (2-D arrays, row first) and statistics ==============================
    fw::script::ArrayRef<double, 2> mTranspose(const fw::script::ArrayRef<double, 2>& m);
    fw::script::ArrayRef<double, 2> mMultiply(const fw::script::ArrayRef<double, 2>& a,
                                              const fw::script::ArrayRef<double, 2>& b);
    fw::script::ArrayRef<double, 2> mMultiplyBy(const fw::script::ArrayRef<double, 2>& m, double x);
    fw::script::ArrayRef<double, 2> mDataDS(const fw::script::ArrayRef<float, 2>& m);
    fw::script::ArrayRef<double, 2> mDataDI(const fw::script::ArrayRef<qint64, 2>& m);
    fw::script::ArrayRef<double, 2> mCenter(const fw::script::ArrayRef<double, 2>& m, bool byRows);
    // MatrixException for a singular matrix.
    fw::script::ArrayRef<double, 2> mInverse(const fw::script::ArrayRef<double, 2>& m);
    fw::script::ArrayRef<double, 2> mAppendColumns(const fw::script::ArrayRef<double, 2>& a,
                                                   const fw::script::ArrayRef<double, 2>& b);
    fw::script::ArrayRef<double, 2> mSelectColumns(const fw::script::ArrayRef<double, 2>& m,
                                                   const fw::script::ArrayRef<qint64>& columns);
    fw::script::ArrayRef<double> mEigen(const fw::script::ArrayRef<double, 2>& m, fw::script::ArrayRef<double, 2>& vectors,
                                        fw::script::ArrayRef<double, 2>& loadings);
    fw::script::ArrayRef<double> mEigenPercent(const fw::script::ArrayRef<double, 2>& m, double number,
                                               fw::script::ArrayRef<double, 2>& vectors,
                                               fw::script::ArrayRef<double, 2>& loadings);
    double StatisticsMWU(const fw::script::ArrayRef<double>& values, const fw::script::ArrayRef<bool>& groups,
                         qint64& m1, qint64& m2, double& u);
    double StatisticsMWU2(const fw::script::ArrayRef<double>& first, const fw::script::ArrayRef<double>& second,
                          qint64& m1, qint64& m2, double& u);
    double StatisticsMWUI(const fw::script::ArrayRef<qint64>& values, const fw::script::ArrayRef<bool>& groups,
                          qint64& m1, qint64& m2, double& u);
    double StatisticsMWUI2(const fw::script::ArrayRef<qint64>& first, const fw::script::ArrayRef<qint64>& second,
                           qint64& m1, qint64& m2, double& u);
    double StatisticsZtoP(double z);
    double StatisticsMeanSD(const fw::script::ArrayRef<double>& values, double& sd);
    double Entropy(const fw::script::ArrayRef<qint64>& counts);
    double Entropy2(const fw::script::ArrayRef<qint64>& a, const fw::script::ArrayRef<qint64>& b);

    // ===== the XML cursor ===============================================================
    // The operation word, then its arguments; failures raise XMLException
    // whose message ends " XML(" + the values + ")".
    fw::Variant xmlv(const std::vector<fw::Variant>& values);
    // The command form: the values as the script gives them.
    fw::Variant xmlvN(const fw::script::ParamArray<fw::Variant>& values);
    qint64 xmlI(const Names& texts);
    bool xmlB(const Names& texts);
    QString xml(const Names& texts);
    void xmlX(const Names& texts);
    // The node under the cursor; null for none.
    const fw::XmlNode& XmlCursor() const { return xmlN; }

    // ===== the interacting object ========================================================
    void iStore(const QString& name);
    void iRetrieve(const QString& name);
    QString iGet(const Names& texts);
    // Nil without an interacting object.
    fw::script::ArrayRef<QString> iGetA(const Names& texts);
    double iGetD(const Names& texts);
    // The answer's lowest 8 bits.
    quint8 iGetB(const Names& texts);
    qint64 iGetI(const Names& texts);
    void iGetX(const Names& texts);
    InteractInterface* CurrentInteract() const;
    void SetInteract(InteractInterface* object);

    // ===== vectors ======================================================================
    void vPushS(const QString& value, const Names& names) { vPushV(fw::Variant(value), names); }
    void vPushI(qint64 value, const Names& names) { vPushV(fw::Variant(value), names); }
    void vPushD(double value, const Names& names) { vPushV(fw::Variant(value), names); }
    void vPushB(bool value, const Names& names) { vPushV(fw::Variant(value), names); }
    QString vPop(const Names& names);
    qint64 vPopI(const Names& names);
    double vPopD(const Names& names);
    bool vPopB(const Names& names);
    QString vGet(qint64 index, const Names& names);
    qint64 vGetI(qint64 index, const Names& names);
    double vGetD(qint64 index, const Names& names);
    bool vGetB(qint64 index, const Names& names);
    QString vGet0(const Names& names) { return vGet(0, names); }
    qint64 vGetI0(const Names& names) { return vGetI(0, names); }
    double vGetD0(const Names& names) { return vGetD(0, names); }
    bool vGetB0(const Names& names) { return vGetB(0, names); }
    void vSetS(const QString& value, qint64 index, const Names& names) { vSetV(fw::Variant(value), index, names); }
    void vSetI(qint64 value, qint64 index, const Names& names) { vSetV(fw::Variant(value), index, names); }
    void vSetD(double value, qint64 index, const Names& names) { vSetV(fw::Variant(value), index, names); }
    void vSetB(bool value, qint64 index, const Names& names) { vSetV(fw::Variant(value), index, names); }
    void vInsertS(const QString& value, qint64 index, const Names& names) { vInsertV(fw::Variant(value), index, names); }
    void vInsertI(qint64 value, qint64 index, const Names& names) { vInsertV(fw::Variant(value), index, names); }
    void vInsertD(double value, qint64 index, const Names& names) { vInsertV(fw::Variant(value), index, names); }
    void vInsertB(bool value, qint64 index, const Names& names) { vInsertV(fw::Variant(value), index, names); }
    QString vExtract(qint64 index, const Names& names);
    qint64 vExtractI(qint64 index, const Names& names);
    double vExtractD(qint64 index, const Names& names);
    bool vExtractB(qint64 index, const Names& names);
    QString vExtract0(const Names& names) { return vExtract(0, names); }
    qint64 vExtractI0(const Names& names) { return vExtractI(0, names); }
    double vExtractD0(const Names& names) { return vExtractD(0, names); }
    bool vExtractB0(const Names& names) { return vExtractB(0, names); }
    qint64 vCount(const Names& names);
    void vCountSet(qint64 count, const Names& names);
    bool vOK(const Names& names);
    QString vDump(const Names& names);
    // The vector of the name, made when missing.
    fw::Ref<VariantVector> vEnsure(const QString& name);
    // The unnamed vector as the runner leaves it: the arguments in order.
    void SetArguments(const QStringList& arguments);

    // ===== output streams and windows ===================================================
    void write(const QString& text, const QString& name);
    void write1(const QString& text) { write(text, QString()); }
    void write0() { write(QString(), QString()); }
    void writeln(const QString& text, const QString& name);
    void writeln1(const QString& text) { writeln(text, QString()); }
    void writeln0() { writeln(QString(), QString()); }
    void wFlush(const QString& text, const QString& name);
    void wFlush0() { wFlush(QString(), QString()); }
    void wFlushln(const QString& text, const QString& name);
    void wFlushln0() { wFlushln(QString(), QString()); }
    void writeStream(const QString& source, const QString& target);
    void writeStream1(const QString& source) { writeStream(source, QString()); }
    void wSetChanged(bool changed, const QString& name);
    void wSetChanged1(bool changed) { wSetChanged(changed, QString()); }
    void wEnsureWindow(const QString& title, const QString& name);
    void wEnsureWindow1(const QString& title) { wEnsureWindow(title, QString()); }
    void wOpenWindow(const QString& title, const QString& name);
    void wOpenWindow1(const QString& title) { wOpenWindow(title, QString()); }
    QString wGetStream(const QString& name);
    QString WindowTitle() const;
    void WindowSetTitle(const QString& title);
    // Opens a web page (http, https) or one of the program's own documents;
    // false for anything else or a file that cannot be found. Refused (as
    // CheckUserAtScreen refuses) where nobody is at the screen.
    bool wOpenURL(QString& link);
    // The stream of the name, a new plain one when there is none.
    fw::Ref<OStream> wEnsure(const QString& name);
    // Puts a stream of the host's own under the name.
    void wStoreSet(const QString& name, const fw::Ref<OStream>& stream);

    // Numbers and texts with the stream's formats, styled texts, fonts,
    // formats, whole text, view modes; the forms without a name use "".
    void writeD(double number, const QString& name);
    void writeD1(double number);
    void writeI(qint64 number, const QString& name);
    void writeI1(qint64 number);
    void writeS(const QString& text, const QString& name);
    void writeS1(const QString& text);
    void writeSW(const QString& text, qint64 extra, const QString& name);
    void writeSW1(const QString& text, qint64 extra);
    void writeStyled(const QString& text, const QString& font, qint64 size, const QString& style, fw::Color colour,
                     const QString& name);
    void writeStyled1(const QString& text, const QString& font, qint64 size, const QString& style, fw::Color colour);
    void writeSized(const QString& text, qint64 size, const QString& style, const QString& name);
    void writeSized1(const QString& text, qint64 size, const QString& style);
    void wSetFont(const QString& font, qint64 size, const QString& style, fw::Color colour, const QString& name);
    void wSetFont1(const QString& font, qint64 size, const QString& style, fw::Color colour);
    void wSetFontSize(const QString& font, qint64 size, const QString& name);
    void wSetFontSize1(const QString& font, qint64 size);
    QString wGetFont(qint64& size, QString& style, fw::Color& colour, const QString& name);
    QString wGetFont1(qint64& size, QString& style, fw::Color& colour);
    qint64 wFormat(const QString& format, const QString& name);
    qint64 wFormat1(const QString& format);
    void wSetText(const QString& text, const QString& name);
    void wSetText1(const QString& text);
    void wFlush1(const QString& text);
    void wFlushln1(const QString& text);
    void wSetMode(qint64 mode, const QString& name);
    void wSetMode1(qint64 mode);
    // The stream's text; emptied afterwards when `clear`. "" and no stream
    // made for a name without one.
    QString wGetStreamClear(const QString& name, bool clear);
    QString EnsureFont(const QString& fonts);
    // "RRGGBB", or "RRGGBBTT" when asked or not opaque.
    QString ColStr(fw::Color colour, bool withTransparency);
    // Pops up the menu of the item list; the chosen tag, "" when dismissed.
    QString Menu(const QString& items);

    // ===== texts, numbers, bits, Base64 =================================================
    QString sReplaceNth(const QString& text, const QString& replacement, const QString& separator, qint64 n);
    qint64 sFind(const QString& text, const QString& item, const QString& separator);
    bool StrIsPosNum(const fw::script::Characters& text, qint64& position, qint64& value);
    bool sNumeric(const QString& text);
    QString sGet(const QString& text, const QString& separator, const ParamArray<qint64>& numbers);
    QString sMake(const Names& texts);
    QString sMakeDel(const QString& separator, const Names& texts);
    QString NStr(double number, const QString& mask);
    double MinMax(double value, double lower, double upper);
    qint64 GetRandom(qint64 a, qint64 b);
    qint64 bCount(qint64 mask);
    qint64 bSet(qint64 value, qint64 mask, qint64 bits);
    bool bTest(qint64 value, qint64 mask);
    QString Base64Encode(const QByteArray& bytes);
    QByteArray Base64Decode(const QString& text);

    // ===== strings (TAB-delimited fields unless a delimiter is named) ==================
    QString sGetT(const QString& text, const ParamArray<qint64>& numbers);
    qint64 sGetIT(const QString& text, const ParamArray<qint64>& numbers);
    qint64 sGetID(const QString& text, const QString& separator, const ParamArray<qint64>& numbers);
    double sGetDT(const QString& text, const ParamArray<qint64>& numbers);
    double sGetDD(const QString& text, const QString& separator, const ParamArray<qint64>& numbers);
    qint64 sCountT(const QString& text);
    qint64 sCount(const QString& text, const QString& separator);
    qint64 sFindT(const QString& text, const QString& item);
    QString sReplaceNthT(const QString& text, const QString& value, qint64 n);
    // Pads with the fill (an empty fill is a blank) until the width in
    // characters is reached, at the end or the front; never cuts.
    QString sFill(const fw::script::Characters& text, qint64 width, const fw::script::Characters& fill, bool atEnd);
    QString sFillFront(const fw::script::Characters& text, qint64 width, const fw::script::Characters& fill);
    QString sFillBlank(const fw::script::Characters& text, qint64 width);
    QString sFillBlankAt(const fw::script::Characters& text, qint64 width, bool atEnd);
    QString sClean(const QString& text);
    QString sReplaceEOL(const QString& text, const QString& lineEnd);
    fw::script::ArrayRef<QString> sSplit(const QString& text, const QString& pattern);
    QString sCapitalize(const QString& text);
    QString sFormat(double number, const QString& pattern);
    bool IsNumeric(const fw::script::Characters& text, qint64& position, double& number);
    QString sURLEncode(const QString& text);
    QString sURLDecode(const QString& text);
    QString sWeb(const QString& text);
    QString sEncodeHTML(const QString& text);
    QString sWebFilter(const QString& text);
    QString sUID();
    QString BooStr(bool value);
    QString CR() const;
    QString ESC() const;
    QString NUMSP() const;
    // The microsecond clock; Time(start >= 0) also starts the stopwatch,
    // Time(-1) reads it.
    double Time0();
    double Time(double start);

    // ===== files in the program's folders ===============================================
    QString FileStr(const QString& path, const QString& folder);
    void FileSave(const QString& text, const QString& path, const QString& folder, bool bom, const QString& fileType);
    void FileSave3(const QString& text, const QString& path, const QString& folder) {
        FileSave(text, path, folder, true, QStringLiteral("Tavrola Text"));
    }
    void FileAppend(const QString& text, const QString& path, const QString& folder);
    bool FileExists(const QString& path, const QString& folder, bool isFolder);
    void FileDelete(const QString& path, const QString& folder);
    void FileRename(const QString& newName, const QString& path, const QString& folder);

    // The forms in the documents folder, and the dialogs.
    QString FileStr1(const QString& path);
    // The file the user chooses, read whole; "" when cancelled.
    QString FileStr0();
    void FileSave2(const QString& text, const QString& path);
    void FileSave4(const QString& text, const QString& path, const QString& folder, bool bom);
    // Asks where to save (line ends "Windows", "Unix" or CR); false when cancelled.
    bool FileSaveAs(const QString& text, const QString& defaultName, bool bom, const QString& lineEnds);
    void FileAppend2(const QString& text, const QString& path);
    void FileDelete1(const QString& path);
    void FileRename2(const QString& newName, const QString& path);
    bool FileExists2(const QString& path, const QString& folder);
    bool FileExists1(const QString& path);
    // The identifier of the file the user chooses, relative to the net's file.
    QString FileSelect(const QString& prompt, const QString& suggested, const QString& filter);

    // ===== grid commands on the current grid ============================================
    // Each hands the key and its arguments, as texts, with the dictionary and
    // vector stores to the current grid; without one they do nothing and
    // answer "", 0, false or no array. The grid's exceptions (GridException
    // among them) reach the script unchanged.
    void gSet(const Names& texts);
    QString gGet(const Names& texts);
    // The command gGet: a picture's bytes stay bytes on their way to the script.
    ScriptText gGetT(const KeyArguments& texts);
    qint64 gGetI(const Names& texts);
    double gGetD(const Names& texts);
    bool gGetB(const Names& texts);
    // gGet's text escaped for XML.
    QString gGetW(const Names& texts);
    // gGet for its effects on the stores only.
    void gGetX(const Names& texts);
    // Reads a grid text into the current grid (a new one when there is none);
    // the grid is replaced only when the text was read, never emptied first.
    qint64 gLoad(const Names& texts);
    fw::script::ArrayRef<QString> gGetA(const Names& texts);
    fw::script::ArrayRef<qint64> gGetAI(const Names& texts);
    fw::script::ArrayRef<float, 2> gGetA2S(const Names& texts);
    fw::script::ArrayRef<double, 2> gGetA2D(const Names& texts);
    // Reads the file into a new grid that becomes current; false (the
    // current grid kept) when it is no grid or over a limit.
    bool GridOpen(const fw::FolderItem& file);
    bool gOpenT(const QString& name);
    bool gOpen(const QString& name, const QString& folder);
    // The file the user chooses.
    bool gOpen0();
    // The file an identifier names (the identifier rewritten when found elsewhere).
    bool gOpenFID(QString& identifier);
    // The file a grid or net command opens: by name in a folder this context
    // may read, chosen in the open dialog, or from a file identifier.
    fw::FolderItem ReachableFile(const QString& name, const QString& folder);
    fw::FolderItem ChosenFile(const QString& command);
    fw::FolderItem FileOfIdentifier(QString& identifier);
    void gNew();
    void gStore(const QString& name);
    void gRetrieve(const QString& name);
    // A copy of the current grid with a new identity in a new window.
    void gCopy();
    // Each grid the text holds, as native grid text.
    fw::script::ArrayRef<QString> gValidate(const QString& text);
    fw::script::ArrayRef<double, 2> gGetData();
    // The principal components in per cent of their total.
    fw::script::ArrayRef<double> gGetEigen(bool elementWeights, bool constructWeights, double number);
    // The same, filling the script's means array and its two loading arrays
    // in place (each array stays the script's own object).
    fw::script::ArrayRef<double> gGetEigen6(bool elementWeights, bool constructWeights, double number,
                                            fw::script::ArrayRef<double> means,
                                            fw::script::ArrayRef<double, 2> elementLoadings,
                                            fw::script::ArrayRef<double, 2> constructLoadings);
    // The same, but the script's two loading variables receive new arrays.
    fw::script::ArrayRef<double> gGetEigenOrig(bool elementWeights, bool constructWeights, double number,
                                               fw::script::ArrayRef<double> means,
                                               fw::script::ArrayRef<double, 2>& elementLoadings,
                                               fw::script::ArrayRef<double, 2>& constructLoadings);
    // Lets scripts name and catch the system's exception kinds (grid, net,
    // data, matrix); once per program.
    static void RegisterExceptionKinds();

    // ===== nets by file and name, and by key ============================================
    bool NetOpenFile(const fw::FolderItem& file);
    bool nOpenT(const QString& name);
    bool NetOpen(const QString& name, const QString& folder);
    bool nOpen0();
    bool nOpenFID(QString& identifier);
    void nNew0();
    // A new net, with the current grid's analysis styles by the bits.
    void nNew(qint64 styleBits);
    void nStore(const QString& name);
    void nRetrieve(const QString& name);
    QString nGet(const Names& texts);
    qint64 nGetI(const Names& texts);
    bool nGetB(const Names& texts);
    double nGetD(const Names& texts);
    void nGetX(const Names& texts);
    void nSet(const Names& texts);
    fw::script::ArrayRef<QString> nGetA(const Names& texts);
    fw::script::ArrayRef<qint64> nGetAI(const Names& texts);
    fw::script::ArrayRef<qint64, 2> nGetA2I(const Names& texts);

    // ===== knowledge nets ===============================================================
    // A knowledge net over the current net becomes current; none without a net.
    void kCreate(const QString& text, const QString& nodeTypes, const QString& linkTypes, bool flag);
    void kStore(const QString& name);
    void kRetrieve(const QString& name);
    // The answer to the texts of one array, as a value.
    fw::Variant kGetVA(const fw::script::ArrayRef<QString>& texts);
    QString kGet(const Names& texts);
    qint64 kGetI(const Names& texts);
    bool kGetB(const Names& texts);
    double kGetD(const Names& texts);
    void kSet(const Names& texts);
    fw::script::ArrayRef<QString> kGetA(const Names& texts);
    fw::script::ArrayRef<qint64> kGetAI(const Names& texts);
    fw::script::ArrayRef<qint64, 2> kGetA2I(const Names& texts);
    fw::Ref<KNet> mKNet;

    // ===== diagnostics ==================================================================
    // "Count", "Memory" (resident bytes), "Record", "Difference", "Objects"; "" else.
    QString Debug(const QString& keyword);
    // Appends a line to "DebugLog.Txt" in the documents folder.
    void Track(const QString& text);
    // The path forms of a file the user picks; NilObjectException when cancelled.
    QString AAAA();

    // ===== system facts, window data, parameters ========================================
    void xGet(const Names& texts);
    void xSet(const Names& texts);
    QString ParamGet(const QString& name) const { (void)name; return QString(); }
    QString ParamGet3(const QString& name, const QString& text, qint64 n) const {
        (void)name, (void)text, (void)n;
        return QString();
    }
    void ParamSet(const QString& name, const QString& value) { (void)name, (void)value; }
    // Fills the dictionary with the facts of the running system.
    virtual void xGetSystem(const fw::Ref<fw::Dictionary>& facts, const Names& arguments);

    // ===== fields ========================================================================
    fw::Ref<Grid> mGrid;
    fw::Ref<fw::Dictionary> mGrids = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> mMaps = fw::Dictionary::create();
    QString mScriptPath;
    bool mRunOK = false;

    // The host window; nil for a context of no window.
    QWidget* window() const { return mWindow.data(); }
    // The current net: the flavour of a canvas answers the canvas's net.
    virtual fw::Ref<Map> CurrentMap() const { return mMap; }

    const fw::Ref<fw::Dictionary>& HStore() const { return hStore; }
    const fw::Ref<fw::Dictionary>& VStore() const { return vStore; }
    const fw::Ref<fw::Dictionary>& WStore() const { return wStore; }

protected:
    // Drops the current and named grids, nets, knowledge nets and interacting
    // objects and the host window; the compiled scripts stay.
    void EmptyObjects();
    // The host window, for titles and dialogs.
    QPointer<QWidget> mWindow;
    fw::Ref<Map> mMap;
    QString mScriptName;
    QString mScriptState;
    QStringList mScriptStack;

    // What MissingScript says about the file (relative to a scripts
    // folder); an empty name says nothing is missing.
    void NoteMissingScript(const QString& file);

    // Called when the outermost run has ended (after a deferred ClearScripts).
    virtual void RunEnded() {}
    // The failure of a script that is not found: its name and where it was
    // looked for.
    virtual QString NotFoundText(const QString& script) const;
    // Called after EmptyStores: a host puts its own streams back (its panes,
    // a page buffer), so that writes to them do not vanish into new ones.
    virtual void StoresEmptied() {}
    // xSet "Data": the host window takes the dictionary's values; a context
    // without a window that can, does nothing.
    virtual void SetWindowData(const fw::Ref<fw::Dictionary>& data) { (void)data; }

private:
    void emptyNow();
    void clearScriptsNow();
    // Finds, reads, expands and compiles the script of the name; "" or why not.
    QString lookup(const QString& name);
    const QString& resolve(QStringView part);
    bool reusableArguments() const;
    static const fw::Variant& argumentsKey();
    QString runLoop(const QString& request, const QStringList& arguments);
    fw::Variant gGetV(const Names& texts);
    fw::Ref<BitVector> bvFind(const QString& name) const;
    fw::Variant xmlStep(const std::vector<fw::Variant>& values);
    fw::Variant iGetV(const Names& texts);
    fw::Variant nGetV(const Names& texts);
    fw::Variant kGetV(const Names& texts);
    fw::script::ArrayRef<double> eigen(const fw::script::ArrayRef<double, 2>& m, fw::script::ArrayRef<double, 2>& vectors,
                                       fw::script::ArrayRef<double, 2>& loadings, bool percent);
    fw::Variant fieldValue(const QString& text, const QString* delimiter, const ParamArray<qint64>& numbers);
    void vPushV(const fw::Variant& value, const Names& names);
    fw::Variant vPopV(const Names& names);
    fw::Variant vGetV(qint64 index, const Names& names);
    void vSetV(const fw::Variant& value, qint64 index, const Names& names);
    void vInsertV(const fw::Variant& value, qint64 index, const Names& names);
    fw::Variant vExtractV(qint64 index, const Names& names);
    fw::Ref<VariantVector> vStrict(const Names& names);

    fw::Ref<fw::Dictionary> vStore = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> wStore = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> hStore = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> bStore = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> mKNets = fw::Dictionary::create();

    CompiledScripts mScripts;
    ScriptFolders folders_;
    // Folders that came with a document (ScriptFolderAddAll).
    QList<fw::FolderItem> documentFolders_;
    std::shared_ptr<cScript> mScript;
    QString mScriptNext;
    // Not owned: the window or analysis the script was started for; one that
    // is a QObject is watched, so that it is not asked once gone.
    InteractInterface* mInteract = nullptr;
    QPointer<QObject> interactGuard_;
    bool interactGuarded_ = false;
    struct Interacting {
        InteractInterface* object = nullptr;
        QPointer<QObject> guard;
        bool guarded = false;
    };
    QHash<QString, Interacting> interacts_;   // by name, case folded
    bool noUser_ = false;
    // " in <folder>, <folder>": where a script not found was looked for.
    QString searchedFolders() const;
    // What MissingScript says: set when the script a start named is not found.
    QString missing_;
    double mMicrosec = 0;
    // The XML cursor and the document it moves in.
    fw::XmlNode xmlN;
    fw::XmlDocument xmlDoc_;
    // Set by the xml commands, the only way to the cursor and its document:
    // until one runs, the document is the empty one EmptyObjects made (the
    // web server empties the objects twice a request, and making a document
    // took a tenth of a request's time).
    bool xmlUsed_ = false;
    // The last text the field commands split, and its fields.
    QString fieldsText_;
    QString fieldsDelimiter_;
    fw::Fields fields_;
    std::vector<std::unique_ptr<fw::Timer>> timers_;
    int runDepth_ = 0;
    // The vector of the last run's arguments, refilled by the next run where
    // nothing but the store holds it.
    fw::Ref<VariantVector> arguments_;
    fw::Variant argumentsValue_;   // the same, as the store's value
    qsizetype argumentsAt_ = -1;   // its place in vStore, when known
    // The last script part resolved, the folder it was resolved in and the
    // name it gave, so that a request repeated resolves at once.
    QString resolvedPart_;
    QString resolvedFolder_;
    QString resolvedName_;
    bool clearPending_ = false;
    // Why the script running now failed; empty while it has not.
    bool failed_ = false;
};

} // namespace tv
