// The web-request script context: binding a request, its commands, the error
// page, the system facts of a request and what a web script may reach.
#include "server/NimbrelContext.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHostInfo>

#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Numbers.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapExport.h"
#include "net/Node.h"
#include "server/cHTTPSocket.h"
#include "server/cServerSocket.h"
#include "util/OStream.h"
#include "util/cText.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/ServerU.h"
#include "util/Settings.h"

namespace tv {

namespace {

const QStringList kWritable = {QStringLiteral("ServerData"), QStringLiteral("ServerDocs")};
const QString kPages = QStringLiteral("Documents");   // the application's pages, to read
const QString kScripts = QStringLiteral("ServerScripts");
constexpr qint64 kSniff = 4096;

// The first step of a "/"-separated path.
QString firstStep(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

bool isDocumentsCode(const QString& folder) {
    return !fw::sameText(folder, QStringLiteral("Pref")) && !fw::sameText(folder, QStringLiteral("App"));
}

// The server folders, each as its own item: the user's "ServerData" and
// "ServerDocs", and to read the application's "Documents".
QList<fw::FolderItem> serverFolders(bool write) {
    QList<fw::FolderItem> folders;
    for (const QString& name : kWritable)
        folders.append(AppSettings().FDoc.child(name));
    if (!write)
        folders.append(AppSettings().FResources.child(kPages));
    return folders;
}

// Whether the path's first step names a server folder in the folder of the code.
bool namesServerFolder(const QString& path, const QString& folder, bool write) {
    const QString step = firstStep(path);
    if (isDocumentsCode(folder)) {
        for (const QString& allowed : kWritable)
            if (fw::sameText(step, allowed))
                return true;
        return false;
    }
    return !write && fw::sameText(folder, QStringLiteral("App")) && fw::sameText(step, kPages);
}

// The text of an error page: the program's folders left out of every path,
// so that a visitor learns nothing of where the user keeps them (a path in
// the documents folder reads "ServerScripts/Server.tavroscript"), and any
// other path in the home folder starting at "~".
QString withoutFolders(QString text) {
    for (const fw::FolderItem& folder : {AppSettings().FDoc, AppSettings().FResources, AppSettings().FPref})
        if (!folder.isNull() && !folder.nativePath().isEmpty())
            text.replace(folder.nativePath() + QLatin1Char('/'), QString());
    const QString home = QDir::homePath();
    if (home.size() > 1)
        text.replace(home, QStringLiteral("~"));
    return text;
}

// A net read from text alone: no file, so no picture file is ever looked for.
fw::Ref<Map> netFromText(const QString& text) {
    auto net = Map::New();
    cText source(text);
    if (!net->OpenText(source))
        return nullptr;
    return net;
}

QHash<QString, QString>& remoteNames() {
    static QHash<QString, QString> names;
    return names;
}

} // namespace

NimbrelContext::NimbrelContext() : itsStream(fw::Ref<OStream>::make(QStringLiteral("-0"), 2000)) {
    itsStream->Seteol(GeneralU::gCRLF);
    blank_ = Grid::New();
    lastGrid_ = blank_;
    mGrid = blank_;
    ScriptFolderAdd(kScripts);
}

NimbrelContext::~NimbrelContext() = default;

const fw::script::CommandTable* NimbrelContext::commands() const {
    static const fw::script::CommandTable table = WithBase(&AddWebCommands);
    return &table;
}

void NimbrelContext::AddWebCommands(fw::script::CommandTable& t) {
    using C = NimbrelContext;
    t.add("GridOpen", &C::GridOpen)
        .add("Out", &C::Out)
        .add("Outln", &C::Outln0)
        .add("Outln", &C::Outln)
        .add("CheckPost", &C::CheckPost)
        .add("CheckPost", &C::CheckPost1)
        .add("SaveGridx", &C::SaveGridx)
        .add("SendSocket", &C::SendSocket)
        .add("GetNetFromURL", &C::GetNetFromURL)
        .add("GetNetClickNote", &C::GetNetClickNote)
        .add("GetRequest", &C::GetRequest)
        .add("OutNimbrel", &C::OutNimbrel)
        .add("GetOut", &C::GetOut)
        .add("SendLog", &C::SendLog)
        .add("GetRequestField", &C::GetRequestField)
        .add("GetNextGridHeader", &C::GetNextGridHeader)
        .add("GetNetPNG", &C::GetNetPNG)
        .add("GetLog", &C::GetLog)
        .add("GetPost", &C::GetPost)
        .add("GetPostI", &C::GetPostI)
        .add("CheckPostI", &C::CheckPostI);
}

// --- binding ----------------------------------------------------------------------------------------

void NimbrelContext::NBCSetup(cHTTPSocket* connection, const fw::Ref<fw::Dictionary>& form,
                              const fw::Ref<fw::Dictionary>& cache, const QString& addressAndPort) {
    itsSocket = connection;
    argd = form;
    AddressAndPort = addressAndPort;
    EmptyStores();
    itsStream->GetString(true);
    // Nothing one visitor made stays for the next: no named objects, and an
    // empty grid. The empty grid is made again only when a request changed
    // it (read a grid into it, or set a key), since making one is not free.
    EmptyObjects();
    mKNet = nullptr;
    if (!blank_ || blank_->mKeyedEdits != 0 || lastGrid_ != blank_)
        blank_ = Grid::New();
    lastGrid_ = blank_;
    mGrid = blank_;
    if (cache)
        HStore()->setValue(QStringLiteral("_"), fw::Variant(fw::Ref<fw::Object>(cache)));
}

bool NimbrelContext::HasServerScript() const {
    return !FileInScriptsFolder(QStringLiteral("Server.tavroscript")).isNull();
}

cHTTPSocket& NimbrelContext::socket() const {
    if (!itsSocket)
        throw fw::NilObjectException(QStringLiteral("No web request is being served"));
    return *itsSocket;
}

fw::Variant NimbrelContext::post(const QString& name) const {
    if (!argd)
        return {};
    return argd->lookup(name, fw::Variant());
}

// --- the form ---------------------------------------------------------------------------------------

QByteArray NimbrelContext::GetPost(const QString& name) { return post(name).toBytes(); }

qint64 NimbrelContext::GetPostI(const QString& name) { return fw::toInt64(fw::val(post(name).toString())); }

bool NimbrelContext::CheckPost(const QString& name, QString& value) {
    if (!argd || !argd->hasKey(name))
        return false;
    value = post(name).toString();
    return true;
}

bool NimbrelContext::CheckPost1(const QString& name) {
    QString scratch;
    return CheckPost(name, scratch);
}

bool NimbrelContext::CheckPostI(const QString& name, qint64& value) {
    if (!argd || !argd->hasKey(name))
        return false;
    value = fw::toInt64(fw::val(post(name).toString()));
    return true;
}

// --- the page and the reply ---------------------------------------------------------------------------

void NimbrelContext::Out(const QString& text) { itsStream->Write(text); }
void NimbrelContext::Outln0() { itsStream->Writeln(); }
void NimbrelContext::Outln(const QString& text) { itsStream->Writeln(text); }
QString NimbrelContext::GetOut() { return itsStream->GetString(true); }
void NimbrelContext::OutNimbrel() { itsStream->Write(mGrid->Encode(QStringLiteral("Nimbrel"))); }
void NimbrelContext::RunEnded() {
    // The grid the request left, so that the next binding knows whether it changed.
    lastGrid_ = mGrid;
}

void NimbrelContext::SendSocket(const QByteArray& text) { socket().SetupSend(text); }
QString NimbrelContext::GetRequest() { return socket().GetRequest(); }
QString NimbrelContext::GetRequestField(const QString& name) { return socket().GetRequestField(name); }
void NimbrelContext::SendLog(const QString& text, bool stamp) { socket().ServerLog(text, stamp); }
QString NimbrelContext::GetLog() { return socket().GetLog(); }

// --- grids ----------------------------------------------------------------------------------------

bool NimbrelContext::GridOpen() {
    if (!argd)
        return false;
    // A post is the whole grid the served page wrote: an element record cut
    // short in it was cut on its way, and read it would keep the
    // participant's ratings as empty values and their element unnamed.
    // So is a post that stops before the fields the page sends after the
    // records, or inside its mark: the last record may have lost the end of
    // its name on the way, and a mark cut short would keep the grid again.
    QString cut = ServerU::PostedGridCut(argd, GeneralU::gDEL);
    // Read into a new grid, adopted only when it reads and is within the
    // limits (else false, whatever the form holds). A grid cut short, or one
    // holding a value off its scale, is refused as a file opened is, and the
    // script is told why.
    auto grid = Grid::New();
    QString offScale;
    const bool read = grid->DecodeOnScale(argd, GeneralU::gDEL, &offScale);
    if (!read && offScale.isEmpty())
        return false;
    if (cut.isEmpty())
        cut = ServerU::PostedPageCut(argd);
    if (!cut.isEmpty() || !read)
        throw GridException(QStringLiteral("The posted grid is not read: ") + (cut.isEmpty() ? offScale : cut));
    mGrid = grid;
    return true;
}

void NimbrelContext::SaveGridx(const QString& path, const QString& folder) {
    if (!MayReachFile(path, folder, true))
        return;
    const fw::FolderItem file = FileU::MakeFolderItem(path, folder, false);
    if (file.isNull())
        throw fw::IOException(QStringLiteral("There is no place for \"%1\"").arg(path));
    if (!mGrid->Save(file))
        throw fw::IOException(mGrid->mSaveRefused.isEmpty()
                                  ? QStringLiteral("The grid could not be saved to \"%1\": %2").arg(path, mGrid->mSaveFailureReason)
                                  : QStringLiteral("The grid was not saved to \"%1\": in it %2")
                                        .arg(path, mGrid->mSaveRefused));
}

QString NimbrelContext::GetNextGridHeader(const QString& path, const QString& folder, qint64& index) {
    const fw::FolderItem dir =
        MayReachFile(path, folder, false) ? FileU::GetFile(path, folder, true) : fw::FolderItem();
    if (dir.isNull() || !dir.exists() || !dir.isFolder()) {
        index = 0;
        return QString();
    }
    // Listed once per call; each file is judged by its first bytes only.
    const QList<fw::FolderItem> items = dir.items();
    while (true) {
        ++index;
        if (index < 1 || index > items.size()) {
            index = 0;
            return QString();
        }
        const fw::FolderItem& item = items[qsizetype(index - 1)];
        if (item.isFolder() || !FileU::IsInside(item, dir))
            continue;
        // A named pipe among the grids would hold the server: only files open.
        QFile file;
        QString why;
        if (!fw::openRegularFile(file, item.nativePath(), why))
            continue;
        auto text = fw::Ref<cText>::make(file.read(kSniff));
        if (text->GetType() != cText::kGrid)
            continue;
        return item.name() + GeneralU::gDEL + GridU::DecodeHeader(*text);
    }
}

// --- nets ---------------------------------------------------------------------------------------------

QByteArray NimbrelContext::GetNetPNG(const QString& netText) {
    const fw::Ref<Map> net = netFromText(netText);
    return net ? MapExport::MakePNGStr(*net) : QByteArray();
}

QString NimbrelContext::GetNetClickNote(const QString& netText, qint64 x, qint64 y) {
    const fw::Ref<Map> net = netFromText(netText);
    if (!net)
        return QString();
    const fw::Ref<Node> hit = net->FindHitNode(x, y);
    return hit ? hit->note : QString();
}

QByteArray NimbrelContext::GetNetFromURL(const QString& url) {
    // Only the server's page folders: the user's "ServerDocs", then the application's "Documents".
    fw::FolderItem file = ServerU::URLToFile(url, AppSettings().FDoc.child(QStringLiteral("ServerDocs")),
                                             QStringLiteral("index.html"));
    if (file.isNull())
        file = ServerU::URLToFile(url);
    if (file.isNull())
        return QByteArray();
    auto net = Map::New();
    cText source(file);
    if (!net->OpenText(source))
        return QByteArray();
    return MapExport::MakePNGStr(*net);
}

// --- overridden ------------------------------------------------------------------------------------------

void NimbrelContext::Report(const QString& title, const QString& text) {
    if (!itsSocket) {
        cScriptContext::Report(title, text);
        return;
    }
    itsSocket->SendMessage(title, title, withoutFolders(text));
    itsSocket->ServerLog(QStringLiteral("Script error: ") + text, true);
    // Deferred to the end of the run when one is running.
    ClearScripts();
}

void NimbrelContext::Alert(const QString& title, const QString& text) {
    throw fw::RuntimeException(QStringLiteral("Nobody is at the screen to see \"") + title + QStringLiteral("\": ") + text);
}

void NimbrelContext::xGetSystem(const fw::Ref<fw::Dictionary>& facts, const Names& arguments) {
    cScriptContext::xGetSystem(facts, arguments);
    // Who uses this computer and what it is called are not a visitor's to know.
    for (const QString& own : {QStringLiteral("User"), QStringLiteral("Machine")})
        if (facts->hasKey(own))
            facts->remove(own);
    QString host;
    if (itsSocket) {
        const QString remote = itsSocket->PeerAddress().toString();
        facts->setValue(QStringLiteral("Flags"), fw::Variant(std::int64_t(itsSocket->GetFlags())));
        facts->setValue(QStringLiteral("Email"), fw::Variant(itsSocket->GetEmail()));
        facts->setValue(QStringLiteral("RemoteIP"), fw::Variant(remote));
        facts->setValue(QStringLiteral("RemoteDNS"), fw::Variant(RemoteName(remote)));
        // This computer is the user's own browser on it: another program or
        // user of the computer comes from its addresses too.
        facts->setValue(QStringLiteral("Local"),
                        fw::Variant(remote == itsSocket->LocalAddress().toString() && itsSocket->FromOwner()));
        host = ServerU::CleanHost(itsSocket->GetRequestField(QStringLiteral("Host: ")));
    }
    facts->setValue(QStringLiteral("IPAndPort"), fw::Variant(host.isEmpty() ? AddressAndPort : host));
}

QString NimbrelContext::RemoteName(const QString& address) {
    auto& names = remoteNames();
    const auto found = names.constFind(address);
    if (found != names.constEnd())
        return found.value().isEmpty() ? address : found.value();
    if (names.size() > 1000)
        names.clear();
    names.insert(address, QString());
    QHostInfo::lookupHost(address, [address](const QHostInfo& info) {
        if (info.error() == QHostInfo::NoError && !info.hostName().isEmpty())
            remoteNames().insert(address, info.hostName());
    });
    return address;
}

bool NimbrelContext::MayReachFile(const QString& path, const QString& folder, bool write) const {
    // A file identifier may lead anywhere (it is looked for by size and date
    // in whole folder trees): a web script follows none.
    if (fw::sameText(folder, QStringLiteral("FID")))
        return false;
    // Without a code a file is read from the documents folder, else from the
    // application's: the one that will be read is the one that counts.
    if (folder.isEmpty() && !write && FileU::GetFile(path, AppSettings().FDoc, false).isNull()
        && !FileU::GetFile(path, AppSettings().FResources, false).isNull())
        return MayReachFile(path, QStringLiteral("App"), false);
    if (!namesServerFolder(path, folder, write))
        return false;
    // Decided on the place every link leads to: a link inside a server
    // folder that points elsewhere is refused as a path with ".." is.
    return MayReachItem(FileU::Destination(path, FileU::GetFolder(folder)), write);
}

bool NimbrelContext::MayReachItem(const fw::FolderItem& item, bool write) const {
    if (item.isNull())
        return false;
    for (const fw::FolderItem& server : serverFolders(write))
        if (FileU::IsInside(item, server))
            return true;
    return false;
}

QString NimbrelContext::NotFoundText(const QString& script) const {
    return QStringLiteral("Script ") + kScripts + QLatin1Char('/') + script + QStringLiteral(" not found");
}

void NimbrelContext::PrepareRun(fw::script::TavroScript& script) {
    script.setTimeBudget(std::chrono::milliseconds(cServerSocket::Times().script));
    script.setMemoryBudget(cServerSocket::kScriptMemory);
}

} // namespace tv
