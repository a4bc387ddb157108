// Header fields, form decoding, page files and the network test of the web
// grid server.
#include "util/ServerU.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include "framework/core/Encoding.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/core/Numbers.h"
#include "framework/core/Variant.h"
#include "util/FileU.h"
#include "util/Settings.h"
#include "util/StringU.h"

namespace tv::ServerU {

namespace {

// A form value: text when the bytes are UTF-8, else the bytes themselves.
fw::Variant formValue(const QByteArray& bytes) {
    if (fw::isValidUtf8(bytes))
        return fw::Variant(QString::fromUtf8(bytes));
    return fw::Variant(bytes);
}

// A form being read: a name's first value is stored as it came, and a name
// sent again holds its values joined by the delimiter. The joined bytes grow
// beside the form and are stored once at the end: joining into the stored
// value at every repeat would copy (and check as UTF-8) the whole value again
// each time, so a body of one name sent a million times would take hours.
class JoinedForm {
public:
    explicit JoinedForm(const QString& delimiter) : delimiter_(delimiter.toUtf8()) {}

    void add(const QString& name, const fw::Variant& value) {
        // Names compare as the form's keys do (ignoring case): a dictionary
        // of their places finds them.
        const fw::Variant place = places_->lookup(name, fw::Variant());
        if (place.isNil()) {
            places_->setValue(name, fw::Variant(std::int64_t(joined_.size())));
            form_->setValue(name, value);
            joined_.append(std::nullopt);
            return;
        }
        const qsizetype at = qsizetype(place.toInt64());
        std::optional<QByteArray>& joined = joined_[at];
        if (!joined)
            joined = form_->valueAt(at).toBytes();
        joined->append(delimiter_);
        joined->append(value.toBytes());
    }

    fw::Ref<fw::Dictionary> take() {
        for (qsizetype i = 0; i < joined_.size(); ++i)
            if (joined_[i])
                form_->setValue(form_->key(i), formValue(*joined_[i]));
        return form_;
    }

private:
    QByteArray delimiter_;
    fw::Ref<fw::Dictionary> form_ = fw::Dictionary::create();
    fw::Ref<fw::Dictionary> places_ = fw::Dictionary::create();
    // Of each name in the form's order, its values joined once it came again.
    QList<std::optional<QByteArray>> joined_;
};

// The name parameter of a Content-Disposition line: name="…" or name=token.
QString dispositionName(const QByteArray& line) {
    static const QRegularExpression quoted(QStringLiteral("(?:^|[;\\s])name\\s*=\\s*\"([^\"]*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bare(QStringLiteral("(?:^|[;\\s])name\\s*=\\s*([^;\\s\"]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = fw::decodeText(line);
    QRegularExpressionMatch m = quoted.match(text);
    if (!m.hasMatch())
        m = bare.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Percent escapes of two hex digits become their byte; a "%" without them stays.
QByteArray percentDecoded(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    const auto hex = [](char c) { return fw::hexDigitValue(char16_t(uchar(c))); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out.append(char(hex(text[i + 1]) * 16 + hex(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// The places of a multipart body's marker, searched for with a table made
// once: a plain search compares the marker at each place again, and a body
// of near-markers under a long boundary took time by its length times the
// boundary's (52 s for one request within the size limits).
class MarkerSearch {
public:
    MarkerSearch(const QByteArray& body, const QByteArray& marker)
        : body_(body), search_(marker.begin(), marker.end()) {}
    // The first place at or after `from`; -1 when there is none.
    qsizetype from(qsizetype from) const {
        const auto found = std::search(body_.begin() + from, body_.end(), search_);
        return found == body_.end() ? -1 : qsizetype(found - body_.begin());
    }

private:
    const QByteArray& body_;
    std::boyer_moore_searcher<QByteArray::const_iterator> search_;
};

QByteArray multipartMarker(const QString& boundary) { return "--" + boundary.trimmed().toUtf8(); }

} // namespace

QString GetFieldStr(const QString& header, const QString& key) {
    // A field starts a line: "Host: " must not be found inside
    // "X-Forwarded-Host: " or inside another field's value. The request line
    // comes first, so every field line follows a line end.
    const qsizetype at = header.indexOf(QLatin1String("\r\n") + key, 0, Qt::CaseInsensitive);
    if (key.isEmpty() || at < 0)
        return QString();
    const qsizetype start = at + 2 + key.size();
    const qsizetype end = header.indexOf(QLatin1String("\r\n"), start);
    return end < 0 ? header.mid(start) : header.mid(start, end - start);
}

fw::Ref<fw::Dictionary> PostURLEncToDict(const QByteArray& body, const QString& delimiter) {
    JoinedForm form(delimiter);
    QByteArray text = body;
    text.replace('+', ' ');
    for (const QByteArray& field : text.split('&')) {
        const qsizetype eq = field.indexOf('=');
        if (eq < 0)
            continue;
        const QString name = fw::decodeText(percentDecoded(field.left(eq)));
        const QString value =
            StringU::QuoteEOLReinstate(fw::decodeText(percentDecoded(field.mid(eq + 1))));
        form.add(name, fw::Variant(value));
    }
    return form.take();
}

fw::Ref<fw::Dictionary> PostMultipartToDict(const QByteArray& body, const QString& delimiter,
                                            const QString& boundary) {
    JoinedForm form(delimiter);
    const QByteArray marker = multipartMarker(boundary);
    if (marker.size() <= 2)
        return form.take();
    const MarkerSearch markers(body, marker);
    qsizetype at = markers.from(0);
    while (at >= 0) {
        const qsizetype start = at + marker.size();
        const qsizetype next = markers.from(start);
        if (next < 0)
            break;   // the text after the last marker is no part
        at = next;
        // A part: CR LF, header lines, an empty line, the value, CR LF.
        QByteArray part = body.mid(start, next - start);
        if (!part.startsWith("\r\n"))
            continue;
        part.remove(0, 2);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        if (headEnd < 0)
            continue;
        QString name;
        for (const QByteArray& line : part.left(headEnd).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:"))
                name = dispositionName(trimmed.mid(20));
        }
        if (name.isEmpty())
            continue;
        QByteArray value = part.mid(headEnd + 4);
        if (value.endsWith("\r\n"))
            value.chop(2);
        form.add(name, formValue(value));
    }
    return form.take();
}

QString MultipartBoundary(const QString& head) {
    return GetFieldStr(head, QStringLiteral("Content-Type: multipart/form-data; boundary="));
}

qsizetype FormFieldCount(const QByteArray& body, const QString& boundary) {
    if (body.isEmpty())
        return 0;
    if (boundary.isEmpty())
        return body.count('&') + 1;
    const QByteArray marker = multipartMarker(boundary);
    if (marker.size() <= 2)
        return 0;
    // Counted no further than one past the limit: what lies beyond is not looked at.
    const MarkerSearch markers(body, marker);
    qsizetype parts = 0;
    for (qsizetype at = markers.from(0); at >= 0 && parts <= kMaxFormFields + 1; at = markers.from(at + marker.size()))
        ++parts;
    return std::max<qsizetype>(parts - 1, 0);
}

Refusal RefuseLargeForm(const HttpRequest& request) {
    const qsizetype fields = FormFieldCount(request.Body(), MultipartBoundary(QString::fromLatin1(request.Head())));
    if (fields <= kMaxFormFields)
        return {};
    return {413, QStringLiteral("The posted form has more than %1 fields, more than a grid page sends").arg(kMaxFormFields)};
}

fw::FolderItem URLToFile(const QString& path, const fw::FolderItem& folder, const QString& defaultName) {
    if (folder.isNull() || !folder.isFolder())
        return {};
    const QString trimmed = path.trimmed();
    const qsizetype first = trimmed.indexOf(QLatin1Char('/'));
    if (first < 0)
        return {};
    fw::FolderItem item = folder;
    for (const QString& step : trimmed.mid(first + 1).split(QLatin1Char('/'))) {
        if (!item.exists() || !item.isFolder())
            return {};
        // FolderItem::child refuses "", ".", ".." and separators: the walk stays inside.
        item = item.child(step.isEmpty() ? defaultName : step);
        if (item.isNull() || !FileU::IsInside(item, folder))
            return {};
    }
    if (!item.exists() || item.isFolder())
        return {};
    return item;
}

fw::FolderItem URLToFile(const QString& path) {
    const fw::FolderItem resources = AppSettings().FResources;
    if (resources.isNull())
        return {};
    return URLToFile(path, resources.child(QStringLiteral("Documents")), QStringLiteral("index.html"));
}

QHostAddress Unmapped(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);   // also an IPv4 address mapped into IPv6
    return isV4 ? QHostAddress(v4) : address;
}

bool onSameNetwork(const QHostAddress& peer, const QList<QNetworkAddressEntry>& entries) {
    const QHostAddress address = Unmapped(peer);
    if (address.isNull())
        return false;
    if (address.isLoopback())
        return true;
    for (const QNetworkAddressEntry& entry : entries) {
        const QHostAddress network = Unmapped(entry.ip());
        if (network.isNull() || entry.prefixLength() < 0 || network.protocol() != address.protocol())
            continue;
        if (address.isInSubnet(network, entry.prefixLength()))
            return true;
    }
    return false;
}

QList<QNetworkAddressEntry> LocalNetworks() {
    QList<QNetworkAddressEntry> entries;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if (i.flags().testFlag(QNetworkInterface::IsUp))
            entries.append(i.addressEntries());
    return entries;
}

bool onSameNetwork(const QHostAddress& peer) { return onSameNetwork(peer, LocalNetworks()); }

QString CleanHost(const QString& host) {
    // A name or IPv4 address, or an IPv6 address in brackets, then ":port".
    static const QRegularExpression form(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})|\\[[0-9A-Fa-f:.]{2,45}\\])(?::[0-9]{1,5})?$"));
    const QString trimmed = host.trimmed();
    return form.match(trimmed).hasMatch() ? trimmed : QString();
}

namespace {

// A host as a URL gives it: a name in lower case without a dot at the end,
// or an address (IPv6 without brackets, an IPv4 one mapped into IPv6 as
// IPv4). Empty for none.
struct BareHost {
    QString name;
    QHostAddress address;
};

BareHost bareHost(const QString& urlHost) {
    BareHost bare;
    const QHostAddress address(urlHost);
    if (!address.isNull()) {
        bare.address = Unmapped(address);
        return bare;
    }
    bare.name = urlHost.toLower();
    if (bare.name.endsWith(QLatin1Char('.')))
        bare.name.chop(1);
    return bare;
}

bool isOwn(const BareHost& host, const OwnNames& own) {
    if (!host.address.isNull())
        return own.addresses.contains(host.address);
    return !host.name.isEmpty() && own.names.contains(host.name);
}

// The host of a Host value, or none when CleanHost refuses it or it holds
// more than that (a line end after the name).
std::optional<BareHost> hostOfField(const QString& host) {
    const QString clean = CleanHost(host);
    if (clean.isEmpty() || clean != host)
        return std::nullopt;
    const QUrl server(QStringLiteral("http://") + clean, QUrl::StrictMode);
    if (!server.isValid() || server.host().isEmpty())
        return std::nullopt;
    return bareHost(server.host());
}

} // namespace

OwnNames ThisComputer(const QStringList& listed, const QList<QNetworkAddressEntry>& entries) {
    OwnNames own;
    const auto addName = [&own](const QString& name) {
        const BareHost bare = bareHost(name);
        if (bare.address.isNull() && !bare.name.isEmpty() && !own.names.contains(bare.name))
            own.names.append(bare.name);
    };
    addName(QStringLiteral("localhost"));
    const QString machine = QHostInfo::localHostName();
    if (!machine.isEmpty()) {
        addName(machine);
        const QString domain = QHostInfo::localDomainName();
        if (!domain.isEmpty() && !machine.contains(QLatin1Char('.')))
            addName(machine + QLatin1Char('.') + domain);
    }
    for (const QString& name : listed)
        addName(name);
    const auto addAddress = [&own](const QHostAddress& address) {
        const QHostAddress a = Unmapped(address);
        if (!a.isNull() && !own.addresses.contains(a))
            own.addresses.append(a);
    };
    addAddress(QHostAddress(QHostAddress::LocalHost));
    addAddress(QHostAddress(QHostAddress::LocalHostIPv6));
    for (const QNetworkAddressEntry& entry : entries)
        addAddress(entry.ip());
    return own;
}

OwnNames ThisComputer(const QStringList& listed) { return ThisComputer(listed, LocalNetworks()); }

QStringList ListedNames(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    static const QRegularExpression hostName(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9](?:[A-Za-z0-9.-]{0,252})")));
    QStringList names;
    for (QString name : text.split(separators, Qt::SkipEmptyParts)) {
        if (!hostName.match(name).hasMatch())
            continue;
        name = name.toLower();
        if (name.endsWith(QLatin1Char('.')))
            name.chop(1);
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

bool IsOwnHost(const QString& host, const OwnNames& own) {
    const std::optional<BareHost> bare = hostOfField(host);
    return bare && isOwn(*bare, own);
}

bool SameOrigin(const QString& url, const QString& host) {
    const QString own = CleanHost(host);
    if (own.isEmpty())
        return false;
    const QUrl from(url.trimmed(), QUrl::StrictMode);
    const QUrl server(QStringLiteral("http://") + own, QUrl::StrictMode);
    if (!from.isValid() || !server.isValid() || from.host().isEmpty())
        return false;
    return fw::sameText(from.scheme(), QStringLiteral("http")) && from.userInfo().isEmpty() &&
           from.host() == server.host() && from.port(80) == server.port(80);
}

Refusal RefuseForeign(const HttpRequest& request, const OwnNames& own) {
    const std::optional<QString>& host = request.Host();
    if (host && !IsOwnHost(*host, own))
        return {421, QStringLiteral("The request is for the host \"%1\", which is none of this computer's names and "
                                    "addresses (a name another site may have made point here); a name of this "
                                    "computer that the server is to answer goes under Names on the TavroServe tab")
                         .arg(Loggable(*host, 100))};
    if (!request.IsPost())
        return {};
    const std::optional<QString>& from = request.Origin() ? request.Origin() : request.Referer();
    const auto ownOrigin = [&] {
        const QUrl url(from->trimmed(), QUrl::StrictMode);
        return url.isValid() && isOwn(bareHost(url.host()), own) && SameOrigin(*from, host.value_or(QString()));
    };
    if (from && !ownOrigin())
        return {403, QStringLiteral("A post from \"%1\" (its %2), another site than this server \"%3\"")
                         .arg(Loggable(*from, 100),
                              request.Origin() ? QStringLiteral("Origin") : QStringLiteral("Referer"),
                              Loggable(host.value_or(QString()), 100))};
    return {};
}

QString Loggable(const QString& text, qsizetype max) {
    QString shown = text.left(max);
    for (QChar& c : shown)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    if (text.size() > max)
        shown += QStringLiteral("...");
    return shown;
}

namespace {

// A page file's bytes: a regular file (links followed) of at most
// kMaxPageFile bytes, read whole; nothing otherwise.
std::optional<QByteArray> readPageFile(const fw::FolderItem& item) {
    if (item.isNull())
        return std::nullopt;
    QByteArray bytes;
    QString why;
    if (!fw::readRegularFile(item.nativePath(), kMaxPageFile, bytes, why))
        return std::nullopt;
    return bytes;
}

PageFile missingPage(const QString& what) {
    const QString text = what.toHtmlEscaped();
    return {404, "text/html; charset=utf-8",
            (QStringLiteral("<html><head><title>404 Not Found</title></head><body><h1>404 Not Found</h1><p>") + text +
             QStringLiteral("</p></body></html>"))
                .toUtf8()};
}

// The names of the expired pages, a ring of fixed size: `next` is where the
// next name goes, over the oldest.
struct ExpiredRing {
    std::array<QString, kExpiredPages> names;
    int next = 0;
};

ExpiredRing& expiredRing() {
    static ExpiredRing ring;
    return ring;
}

} // namespace

void PageExpired(const QString& name) {
    if (name.isEmpty() || IsExpiredPage(name))
        return;
    ExpiredRing& ring = expiredRing();
    ring.names[size_t(ring.next)] = name;
    ring.next = (ring.next + 1) % kExpiredPages;
}

bool IsExpiredPage(const QString& name) {
    if (name.isEmpty())
        return false;
    const ExpiredRing& ring = expiredRing();
    return std::find(ring.names.begin(), ring.names.end(), name) != ring.names.end();
}

bool IsGridPageName(QStringView name) {
    constexpr qsizetype kDigits = 32;
    if (name.size() != 5 + kDigits + 5 || !name.startsWith(u"Tavro") || !name.endsWith(u".html"))
        return false;
    return std::all_of(name.begin() + 5, name.begin() + 5 + kDigits, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

QStringList GridPageNames(const QByteArray& list) {
    // From the end: each name once, where it was listed last, and no more
    // than the last kExpiredPages of them.
    const QList<QByteArray> lines = list.split('\n');
    QStringList names;
    QSet<QString> seen;
    for (auto line = lines.crbegin(); line != lines.crend() && names.size() < kExpiredPages; ++line) {
        const QByteArray& l = *line;
        const QString name = QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
        if (IsGridPageName(name) && !seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    std::reverse(names.begin(), names.end());
    return names;
}

QByteArray GridPageList(const QStringList& names) {
    QByteArray list;
    for (const QString& name : names)
        if (IsGridPageName(name))
            list += name.toLatin1() + '\n';
    return list;
}

PageFile ExpiredPage() {
    return {410, "text/html; charset=utf-8",
            QByteArrayLiteral(
                "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
                "content=\"width=device-width, initial-scale=1\"><title>This page's time is over</title>"
                "<link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\"></head><body><h1>This page's time is over</h1>"
                "<p id=\"expired\">The address of this grid page served only for a short time after the researcher "
                "made it, and that time is over, so the page is gone. Ask the researcher for a new address.</p>"
                "</body></html>")};
}

fw::FolderItem ScriptLibraryFile() {
    for (const QString& path : gScriptLibraryFiles) {
        const QFileInfo info(path);
        if (info.isFile() && info.size() <= kMaxPageFile)
            return fw::FolderItem::fromNativePath(path);
    }
    return {};
}

QString ScriptLibraryMissing() {
    return QStringLiteral("The web pages' script library /jquery.js is not installed: the server serves it from "
                          "Debian's libjs-jquery package (%1). Install it with \"sudo apt install libjs-jquery\".")
        .arg(gScriptLibraryFiles.value(0));
}

namespace {

enum class OwnPage { None, ScriptLibrary, PageScript, StyleSheet, Expired };

OwnPage ownPageOf(const QString& path) {
    const auto is = [&](const char* name) { return fw::sameText(path, QString::fromLatin1(name)); };
    if (is("/jquery.js"))
        return OwnPage::ScriptLibrary;
    if (is("/NB/Nimbrel.js"))
        return OwnPage::PageScript;
    if (is("/NB/Nimbrel.css"))
        return OwnPage::StyleSheet;
    return path.startsWith(QLatin1Char('/')) && IsExpiredPage(path.mid(1)) ? OwnPage::Expired : OwnPage::None;
}

} // namespace

bool IsOwnPageTarget(const QString& target) {
    return ownPageOf(target.left(target.indexOf(QLatin1Char('?')))) != OwnPage::None;
}

std::optional<PageFile> OwnPageFile(const QString& target) {
    const QString path = target.left(target.indexOf(QLatin1Char('?')));
    const OwnPage page = ownPageOf(path);
    if (page == OwnPage::None)
        return std::nullopt;
    if (page == OwnPage::Expired)
        return ExpiredPage();
    if (page == OwnPage::ScriptLibrary) {
        if (const std::optional<QByteArray> bytes = readPageFile(ScriptLibraryFile()))
            return PageFile{200, "text/javascript; charset=utf-8", *bytes};
        return missingPage(ScriptLibraryMissing());
    }
    const bool script = page == OwnPage::PageScript;
    if (const std::optional<QByteArray> bytes = readPageFile(URLToFile(path)))
        return PageFile{200, script ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8", *bytes};
    return missingPage(QStringLiteral("The program's page file %1 is missing from its Documents folder: install "
                                      "Tavro again.")
                           .arg(path));
}

QString RequestLogLine(const QString& method, const QString& target, const QByteArray& reply) {
    const QString path = Loggable(target.left(target.indexOf(QLatin1Char('?'))), kMaxLoggedPath);
    // "HTTP/1.1 200 OK": the three digits after the version.
    const bool hasStatus = reply.startsWith("HTTP/") && reply.size() >= 12 && reply.at(8) == ' ' &&
                           std::all_of(reply.begin() + 9, reply.begin() + 12, [](char d) { return d >= '0' && d <= '9'; });
    const QString status = hasStatus ? QString::fromLatin1(reply.mid(9, 3)) : QStringLiteral("-");
    return method + QLatin1Char(' ') + path + QLatin1Char(' ') + status;
}

} // namespace tv::ServerU
