#pragma once
// The script context of web requests: the server's one context, bound to one
// request at a time (NBCSetup). A server script has every command of the base
// context and these: the request and its form (GetRequest, GetRequestField,
// GetPost, GetPostI, CheckPost, CheckPostI), the page buffer (Out, Outln,
// OutNimbrel, GetOut), the reply (SendSocket), the grid moved between its web
// form and the context (GridOpen, SaveGridx), nets as pictures and click
// notes, the grid files of a folder (GetNextGridHeader) and the server log
// (SendLog, GetLog).
//
//   context.NBCSetup(connection, form, cache, "127.0.0.1:8080");
//   context.ScriptStart("/Server/Request", {head});   // the script calls SendSocket
//   context.NBCSetup(nullptr, nullptr, nullptr, "");
//
// What one visitor could leave for the next goes with every binding: the
// stores, the page buffer, the grid (emptied), the named grids, nets,
// knowledge nets and interacting objects, and the current knowledge net. Kept: the compiled scripts (until
// an error report or the clearing of the server log), the script folders,
// and the server's cache, which scripts reach as the dictionary "_" — the
// one store every request and every visitor shares.
//
// Files: a web script writes only inside "ServerData" and "ServerDocs" of the
// documents folder and reads only there and in the application's
// "Documents", decided on the place every link leads to; any other folder
// code ("Pref", "App", …), path or file identifier is refused, and a refused
// path names nothing (reading gives "", writing does nothing). That holds
// for every command that names a file (cScriptContext::MayCallKeyed lists the
// keyed ones). Nobody sits at the screen for a web request: modal commands
// (alerts, questions), windows and links handed to the desktop are refused,
// the open windows are not listed, the facts leave out the user's and the
// machine's names, and the run has a time budget (10 s) and a memory budget
// (256 MiB). Error pages name files relative to the program's folders.
#include <QByteArray>
#include <QPointer>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "script/cScriptContext.h"

namespace tv {

class cHTTPSocket;
class Grid;
class OStream;

class NimbrelContext : public cScriptContext {
public:
    NimbrelContext();
    ~NimbrelContext() override;
    QString className() const override { return QStringLiteral("NimbrelContext"); }
    const fw::script::CommandTable* commands() const override;
    static void AddWebCommands(fw::script::CommandTable& t);

    // Binds a request (connection, form, the server's cache, the server's
    // address and port) or, given nothing, unbinds it; either way the stores,
    // the page buffer and what one visitor could leave behind are emptied.
    void NBCSetup(cHTTPSocket* connection, const fw::Ref<fw::Dictionary>& form,
                  const fw::Ref<fw::Dictionary>& cache, const QString& addressAndPort);
    bool IsBound() const { return !itsSocket.isNull(); }
    // Whether a "Server.tavroscript" is there to serve requests.
    bool HasServerScript() const;

    // --- commands -----------------------------------------------------------------------
    // The posted form's grid made the context's: false when the form holds
    // no grid the grid reader reads, or one over a limit; of a grid it
    // reads, an element record cut short on the post's way
    // (ServerU::PostedGridCut), a post cut before the page's fields after
    // its records or inside its mark (ServerU::PostedPageCut), or a value
    // off its scale raises GridException
    // with the reason ("The posted grid is not read: …"). The context's grid
    // stays unless the grid is taken.
    bool GridOpen();
    void Out(const QString& text);
    void Outln0();
    void Outln(const QString& text);
    bool CheckPost(const QString& name, QString& value);
    bool CheckPost1(const QString& name);
    void SaveGridx(const QString& path, const QString& folder);
    void SendSocket(const QByteArray& text);
    QByteArray GetNetFromURL(const QString& url);
    QString GetNetClickNote(const QString& netText, qint64 x, qint64 y);
    QString GetRequest();
    void OutNimbrel();
    QString GetOut();
    void SendLog(const QString& text, bool stamp);
    QString GetRequestField(const QString& name);
    QString GetNextGridHeader(const QString& path, const QString& folder, qint64& index);
    QByteArray GetNetPNG(const QString& netText);
    QString GetLog();
    QByteArray GetPost(const QString& name);
    qint64 GetPostI(const QString& name);
    bool CheckPostI(const QString& name, qint64& value);

    // --- overridden ---------------------------------------------------------------------
    // During a request: the error page to the browser (title, heading and
    // message escaped), "Script error: " and the text in the log, and the
    // compiled scripts dropped when the run ends. Without one: the base's.
    void Report(const QString& title, const QString& text) override;
    void Alert(const QString& title, const QString& text) override;
    void xGetSystem(const fw::Ref<fw::Dictionary>& facts, const Names& arguments) override;
    bool HasUser() const override { return false; }
    bool MayReachFile(const QString& path, const QString& folder, bool write) const override;
    bool MayReachItem(const fw::FolderItem& item, bool write) const override;
    QString NotFoundText(const QString& script) const override;
    void PrepareRun(fw::script::TavroScript& script) override;
    // Every request runs the server script as its file now stands: one
    // edited or put back takes effect at the next request.
    bool ReadsScriptsAnew() const override { return true; }

    // The name a finished look-up found for an address, else the address;
    // a look-up starts in the background the first time.
    static QString RemoteName(const QString& address);

protected:
    void RunEnded() override;

private:
    // The connection, checked: a command of the request outside one raises
    // NilObjectException.
    cHTTPSocket& socket() const;
    fw::Variant post(const QString& name) const;

    fw::Ref<fw::Dictionary> argd;
    QPointer<cHTTPSocket> itsSocket;
    fw::Ref<OStream> itsStream;
    QString AddressAndPort;
    // The empty grid a request starts with, and the grid the last run left.
    fw::Ref<Grid> blank_;
    fw::Ref<Grid> lastGrid_;
};

} // namespace tv
