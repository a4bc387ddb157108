#pragma once
// What the web grid server reads of a request, without a socket: one header
// field by name, the form of a POST body (URL-encoded or multipart) as a
// dictionary, a URL path mapped to a page file inside a start folder, and
// whether a client's address lies on one of this machine's networks.
//
//   ServerU::GetFieldStr(head, "Content-Length: ");           // "12"
//   ServerU::PostURLEncToDict("a=1&b=&c&a=2", "\t");          // a "1\t2", b ""
//   ServerU::URLToFile("/a/", docs, "index.html");             // docs/a/index.html
//   ServerU::onSameNetwork(QHostAddress("192.168.1.7"));       // in a subnet of an interface?
//
// Form values are texts when they are valid UTF-8, else the bytes as they came
// (a Variant of kind Bytes), so that a file part reaches a script unchanged.
// Field names compare ignoring case, as every dictionary key does; a name sent
// more than once holds its values joined by the delimiter the caller gives.
#include <optional>

#include <QByteArray>
#include <QStringList>
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QString>

#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"
#include "util/HttpRequest.h"

namespace tv::ServerU {

// The rest of the header's line after the first occurrence of key (found
// ignoring case anywhere, the request line included), up to the line's CR LF
// or the end; "" when the key does not occur. The key carries its colon and
// blank ("Content-Length: "); the value is not trimmed.
QString GetFieldStr(const QString& header, const QString& key);

// An application/x-www-form-urlencoded body: "+" is a blank first (so "%2B"
// stays a plus), fields at "&", a field without "=" skipped, name and value
// percent-decoded (UTF-8, other bytes as Mac Roman), the system's own escapes
// undone in the value (character 15 a double quote, U+FFFD a line end).
fw::Ref<fw::Dictionary> PostURLEncToDict(const QByteArray& body, const QString& delimiter);

// A multipart/form-data body with the boundary from the request's
// Content-Type. Each part's header lines are read up to its empty line; the
// name is the quoted (or bare) name parameter of its Content-Disposition, the
// value every byte after the empty line up to the CR LF before the next
// boundary, unchanged (a file part gives the file's content). Parts without a
// readable name, or without an empty line after their header, are skipped.
fw::Ref<fw::Dictionary> PostMultipartToDict(const QByteArray& body, const QString& delimiter,
                                            const QString& boundary);

// The boundary of a multipart/form-data body from the request's head; ""
// for any other body.
QString MultipartBoundary(const QString& head);

// The most fields a posted form may hold. The decoders' work and memory go
// by the fields (a split, the decoding and a dictionary entry for each), and
// the form is decoded on the one thread before its script runs: a body of
// millions of tiny fields held the server for seconds. The largest form the
// program's own pages post is a grid page's, one field for each element,
// construct, class record and grid setting; its shortest fields are
// elements without a name or ratings, 15 to 20 bytes each as a browser
// posts them ("E123456=1%090%09%09&"), so that within the body limit
// (HttpRequest::kMaxBody, 16 MiB) a grid page posts at most some 845,000.
// The program writes no grid page whose post would be past either limit
// (GridU::NimbrelTransfer says so instead).
constexpr qsizetype kMaxFormFields = 850'000;
// The fields the decoders would take apart: the pieces between "&" of a
// URL-encoded body, the parts between the boundary's markers of a multipart
// one (counted no further than one past kMaxFormFields); 0 for no body.
qsizetype FormFieldCount(const QByteArray& body, const QString& boundary);

// Why the grid a posted form carries was cut on its way, in words, or ""
// when it was not. A post is the whole grid the served page wrote, so an
// element record "E<i>" within the element count of the form's head that
// holds fewer fields than an element's record has up to its name (the
// weight and status from form 9 on, or the fields the layout skips before
// its values, then a value for each construct, then the name; the note may
// be absent) was cut before its name: the grid reader would take the
// missing values as empty texts and the name as empty, and the
// participant's ratings would be lost unsaid ("element record E2 is cut
// short: it holds 3 fields, …"). A cut inside the name or the note leaves
// a record that a whole one without its note cannot be told from, and
// passes. The head is read as the grid reader reads
// it: "Grid" (the native layout), or "Head" (the older keyed layout) when
// the form has that key. Looked at up to the first record missing or
// empty, which, like a form without a head, is left to the grid reader.
QString PostedGridCut(const fw::Ref<fw::Dictionary>& form, const QString& delimiter);
// Why a grid page's post did not reach its end, in words; "" for one that
// did. After its records the page sends the action ("NimbrelAction"), which
// every grid page has always sent, and last its mark ("NimbrelToken", 32
// hexadecimal digits): a post without the action, or whose mark is fewer
// digits of that kind, was cut on its way (inside its last record, or
// inside the fields after it). A mark of another form is no page's mark,
// and a post without any is a page's from before pages had one.
QString PostedPageCut(const fw::Ref<fw::Dictionary>& form);

// The page file of a URL path inside `folder`: blanks trimmed, the text before
// the first "/" ignored, each later step a child (an empty step the default
// name), through FileU's contained walk: a step "", ".", ".." or holding a
// separator, or a link that leads out of the folder, gives none. The item
// reached must be an existing file. A query part stays in the last step's
// name (the caller strips it if it must).
fw::FolderItem URLToFile(const QString& path, const fw::FolderItem& folder, const QString& defaultName);
// From the "Documents" folder among the application's files, default "index.html".
fw::FolderItem URLToFile(const QString& path);

// Whether the peer is on one of the networks of these interface entries: in
// the subnet of an entry (its address and prefix length), or a loopback
// address. An IPv4 address mapped into IPv6 is judged as IPv4.
bool onSameNetwork(const QHostAddress& peer, const QList<QNetworkAddressEntry>& entries);
// The same against the machine's own interfaces.
bool onSameNetwork(const QHostAddress& peer);
// An IPv4 address mapped into IPv6 as the IPv4 address; any other as it is.
QHostAddress Unmapped(const QHostAddress& address);
// The entries of the machine's interfaces that are up.
QList<QNetworkAddressEntry> LocalNetworks();

// A Host header's value when it is a host name or an address (IPv6 in
// brackets) with an optional port, and nothing else; "" otherwise, so that a
// page never copies anything more of a request.
QString CleanHost(const QString& host);

// This computer's own names and addresses: the only hosts a request may be
// for. A page of another site that has made its own name point at this
// computer (DNS rebinding) asks for that name, and is told apart by it.
//
//   const ServerU::OwnNames own = ServerU::ThisComputer({"lab.example.org"});
//   ServerU::IsOwnHost("LocalHost:8080", own);      // true
//   ServerU::IsOwnHost("attacker.example", own);    // false
struct OwnNames {
    QStringList names;               // in lower case, without a dot at the end
    QList<QHostAddress> addresses;   // IPv4 ones as IPv4
};
// "localhost", the computer's host name (and with its domain, when it has
// one), the loopback addresses, the addresses of `entries` and the names
// the user listed.
OwnNames ThisComputer(const QStringList& listed, const QList<QNetworkAddressEntry>& entries);
// The same with the machine's own interfaces.
OwnNames ThisComputer(const QStringList& listed);
// The names a user lists, as typed: separated by blanks or commas, each
// kept when it is a host name (letters, digits, "-" and ".", at most 253);
// in lower case, a dot at the end dropped, each once.
QStringList ListedNames(const QString& text);
// Whether a Host value (a name or an address, IPv6 in brackets, with or
// without ":port") is one of `own`: names compare ignoring case and a dot
// at the end, addresses as addresses ("[0::1]" is "[::1]"). A value that
// CleanHost refuses, or that holds anything around what it keeps, is none.
bool IsOwnHost(const QString& host, const OwnNames& own);

// Whether an Origin, or the URL of a Referer, names the same server as a
// request's Host: scheme "http", the same host (as a URL gives it: names in
// any case, IPv6 in one form) and the same port (80 when none is given).
// A Host that CleanHost refuses matches nothing, nor does "null".
bool SameOrigin(const QString& url, const QString& host);

// Who may use the server, judged on a complete request before any script
// runs, in every scope: a Host that is none of this computer's own names
// and addresses is refused 421 (a page of another site reaching the server
// through a name it made point at this computer); a POST whose Origin (or,
// without one, Referer) is another server than its Host, or whose host is
// none of them, is refused 403 (a form of another site posting here). A
// request without those fields (curl, a script) is served. `status` is 0
// when the request is served.
struct Refusal {
    int status = 0;
    QString reason;   // in words, for the log
};
Refusal RefuseForeign(const HttpRequest& request, const OwnNames& own);
// The user's own browser. The server on this computer serves the user's
// study to the browser Tavro opens its pages in, and to no other program or
// user of the computer: every address the program opens in a browser
// carries a ticket (OwnerAddress), good for one opening within
// kTicketLife; the server answers it with a redirect to the same page that
// hands the browser the key (a cookie: HttpOnly, SameSite=Strict), which
// the browser then sends with every request, the page's post too. The key
// is 256 random bits from the system's source, made once a run; keys and
// tickets are compared in constant time, and count only from a program of
// the user's own (PeerUser).
//
//   ServerU::OwnerAddress("127.0.0.1:8080", "/Tavro…html");   // "http://127.0.0.1:8080/Tavro…html?TavroTicket=…"
//   ServerU::CarriesOwnerKey(request);                          // the Cookie holds TavroKey=<the key>
inline const QString kTicketField = QStringLiteral("TavroTicket");
inline const QByteArray kOwnerCookie = QByteArrayLiteral("TavroKey");
constexpr int kTicketLife = 120'000;   // ms
// The most tickets waiting at once; a new one past them replaces the oldest.
constexpr int kMaxTickets = 64;
// The address of `path` ("/…", the query it has kept) on the server at
// `addressAndPort`, with a new ticket for it.
QString OwnerAddress(const QString& addressAndPort, const QString& path);
// Whether the request's Cookie fields hold the key.
bool CarriesOwnerKey(const HttpRequest& request);
// The ticket a target's query holds ("" for none).
QString TicketOf(const QString& target);
// Takes a ticket that was given for the target's path and has not been
// used nor outlived its time: true once, and the address to go on to
// (the target without its ticket) in `to`.
bool TakeTicket(const QString& target, QString& to);
// The header line that hands the key to the browser, without its line end.
QByteArray OwnerKeyCookieLine();
// The page that sends the browser on to `to` (an address on this server)
// by a navigation of the page's own: a cookie of SameSite=Strict goes with
// it even where the address with the ticket was opened from elsewhere (a
// file, another program), where a redirect's would not. `to` is written
// with every character beyond the plain ones of an address escaped.
QByteArray GoOnPage(const QString& to);
// The target without its ticket: the path, and what else its query holds;
// one slash first, however many slashes or backslashes the target began
// with (a browser takes "//name" for another server).
QString WithoutTicket(const QString& target);
// The user (uid) of the program at the other end of a connection on this
// computer: the socket at `peer`:`peerPort` that leads to `local`:`localPort`,
// as the kernel's tables of TCP sockets list it; none when it is not there
// (a client on another computer) or the tables cannot be read. The key and
// the tickets count only from a program of the user's own: the addresses
// the program opens in a browser can be seen by other users of the
// computer in the list of its processes, and a browser that visits another
// user's server on this computer's loopback hands it the key (a cookie
// goes to every port of its host).
std::optional<uint> PeerUser(const QHostAddress& peer, quint16 peerPort, const QHostAddress& local, quint16 localPort);

// A complete request whose form has more than kMaxFormFields fields is
// refused 413, before any of it is decoded.
Refusal RefuseLargeForm(const HttpRequest& request);

// A text from a request as the log shows it: control characters as "?",
// cut at `max` characters (then "..." after it).
QString Loggable(const QString& text, qsizetype max);

// The files the web grid page loads, answered by the server itself before
// any script runs (a web script reaches neither the program's files nor
// Debian's): "/NB/Nimbrel.js" and "/NB/Nimbrel.css" from NB in the
// application's Documents, and "/jquery.js", the script library of Debian's
// libjs-jquery package, from the first of gScriptLibraryFiles that is a
// regular file. Each is read whole, at most kMaxPageFile bytes.
inline QStringList gScriptLibraryFiles = {QStringLiteral("/usr/share/javascript/jquery/jquery.min.js"),
                                          QStringLiteral("/usr/share/javascript/jquery/jquery.js")};
constexpr qint64 kMaxPageFile = qint64(4) << 20;
struct PageFile {
    int status = 200;   // 200, 404 with a page saying what is missing, or 410 (ExpiredPage)
    QByteArray type;    // the Content-Type
    QByteArray body;
};
// The answer for a target (its query ignored) that names one of those files
// or a grid page that has expired (ExpiredPage), or nothing for every other
// target.
std::optional<PageFile> OwnPageFile(const QString& target);
// Whether OwnPageFile answers the target: the program's own files, which
// hold nothing of the user's, and the addresses whose time is over.
bool IsOwnPageTarget(const QString& target);

// The grid pages whose time is over, by the name of their file in ServerDocs
// ("Tavro<hex>.html"): a participant who opens such an address is told that
// its time is over and to ask the researcher for a new one, in place of a
// page that does not exist. The last kExpiredPages names are kept, the
// oldest dropped, so that a server running for days holds no more.
constexpr int kExpiredPages = 256;
void PageExpired(const QString& name);
bool IsExpiredPage(const QString& name);
// The answer to such an address: 410, in words for the participant.
PageFile ExpiredPage();
// Whether a name is one the web button gives a grid's page: "Tavro", 32
// hexadecimal digits (0-9, a-f) and ".html".
bool IsGridPageName(QStringView name);
// The list of the grid pages made (ServerData/Grid pages.txt), so that their
// addresses say their time is over after the program has started again:
// one name a line. Read, each line that is such a name counts, once, and
// of them the last kExpiredPages; anything else in the list is passed over.
QStringList GridPageNames(const QByteArray& list);
QByteArray GridPageList(const QStringList& names);
// The most the list may hold: kExpiredPages names and their line ends,
// with room for a line end of two characters each.
constexpr qint64 kMaxGridPageList = qint64(kExpiredPages) * 48;
// Debian's script library file, or a null item when none is installed.
fw::FolderItem ScriptLibraryFile();
// What to do when it is missing, in words.
QString ScriptLibraryMissing();

// The server log's line for one answered request: method, path and the
// status the reply carries ("GET /TavroTemp.html 200"). The path is the
// target without its query (form values stay out of the log), control
// characters shown as "?" and cut at kMaxLoggedPath; a reply without a status
// line shows "-" for its status.
constexpr qsizetype kMaxLoggedPath = 200;
QString RequestLogLine(const QString& method, const QString& target, const QByteArray& reply);

} // namespace tv::ServerU
