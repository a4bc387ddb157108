// Feeds bytes to the web server's request reader in pieces the input
// chooses, as a socket delivers them; a complete request's body is counted
// and decoded as the server decodes it and its target mapped to a page file
// in a temporary tree. A refusal is a status; a crash, a sanitizer report,
// an exception, a page file outside the tree or a request that breaks the
// limits is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/FuzzSupport.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/HttpRequest.h"
#include "util/ServerU.h"

namespace {

QTemporaryDir* tree = nullptr;
fw::FolderItem pages;

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    tv::GeneralU::Init();
    // docs/index.html, docs/a/b.html, a secret beside docs and links leading out.
    tree = new QTemporaryDir;
    QDir(tree->path()).mkpath(QStringLiteral("docs/a"));
    for (const char* name : {"docs/index.html", "docs/a/index.html", "docs/a/b.html", "secret.txt"}) {
        QFile f(tree->path() + QLatin1Char('/') + QLatin1String(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    QFile::link(tree->path() + QStringLiteral("/secret.txt"), tree->path() + QStringLiteral("/docs/out.txt"));
    QFile::link(tree->path(), tree->path() + QStringLiteral("/docs/up"));
    pages = fw::FolderItem::fromNativePath(tree->path() + QStringLiteral("/docs"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets the piece length (1 to 64 bytes; 0: all at once).
    const std::size_t piece = data[0] % 65;
    const QByteArray input = tavrofuzz::bytes(data + 1, size - 1);
    tv::HttpRequest request;
    for (qsizetype at = 0; at < input.size();) {
        const qsizetype n = piece == 0 ? input.size() : qsizetype(piece);
        request.Feed(input.mid(at, n));
        at += n;
    }
    if (request.IsFailed()) {
        const int s = request.FailStatus();
        check(s == 400 || s == 413 || s == 431 || s == 501);
        return 0;
    }
    if (!request.IsComplete())
        return 0;
    check(request.Head().endsWith("\r\n\r\n") && request.Head().size() <= tv::HttpRequest::kMaxHead);
    // Its request line was judged as it ended: within its limit, no CR in it.
    const qsizetype requestLine = request.Head().indexOf("\r\n");
    check(requestLine <= tv::HttpRequest::kMaxRequestLine && !request.Head().left(requestLine).contains('\r'));
    // Every line of the head ends in CR LF, however the client ended it.
    for (qsizetype i = request.Head().indexOf('\n'); i >= 0; i = request.Head().indexOf('\n', i + 1))
        check(i > 0 && request.Head()[i - 1] == '\r');
    check(request.Body().size() <= tv::HttpRequest::kMaxBody);
    // Only a POST reads a body, and then exactly what its length announces.
    if (!request.IsPost())
        check(request.Body().isEmpty());
    else
        check(request.ContentLength() < 0 || request.Body().size() == request.ContentLength());
    const QString head = QString::fromLatin1(request.Head());
    const QString boundary =
        tv::ServerU::GetFieldStr(head, QStringLiteral("Content-Type: multipart/form-data; boundary="));
    const auto form = boundary.isEmpty()
                          ? tv::ServerU::PostURLEncToDict(request.Body(), tv::GeneralU::gDEL)
                          : tv::ServerU::PostMultipartToDict(request.Body(), tv::GeneralU::gDEL, boundary);
    (void)form;
    // A form is refused only past the field limit, counted as the decoder takes it apart.
    const tv::ServerU::Refusal large = tv::ServerU::RefuseLargeForm(request);
    check(large.status == 0 || (large.status == 413 && tv::ServerU::FormFieldCount(request.Body(), boundary) >
                                                            tv::ServerU::kMaxFormFields));
    const fw::FolderItem file = tv::ServerU::URLToFile(request.Target(), pages, QStringLiteral("index.html"));
    if (!file.isNull())
        check(file.exists() && !file.isFolder() && tv::FileU::IsInside(file, pages) &&
              !file.nativePath().endsWith(QStringLiteral("secret.txt")));
    tv::ServerU::CleanHost(tv::ServerU::GetFieldStr(head, QStringLiteral("Host: ")));
    // Who may use the server: served, or refused with its status and words.
    {
        static const tv::ServerU::OwnNames own = tv::ServerU::ThisComputer({QStringLiteral("lab.example.org")}, {});
        const tv::ServerU::Refusal refusal = tv::ServerU::RefuseForeign(request, own);
        check(refusal.status == 0 || ((refusal.status == 421 || refusal.status == 403) && !refusal.reason.isEmpty()));
        check(refusal.status != 421 || (request.Host() && !tv::ServerU::IsOwnHost(*request.Host(), own)));
    }
    // A ticket is taken only once, and the address it sends to starts with one slash.
    QString to;
    if (tv::ServerU::TakeTicket(request.Target(), to))
        check(false);   // no ticket was given
    const QString without = tv::ServerU::WithoutTicket(request.Target());
    check(without.startsWith(QLatin1Char('/')) && !without.startsWith(QStringLiteral("//")) &&
          !without.startsWith(QStringLiteral("/\\")));
    (void)tv::ServerU::CarriesOwnerKey(request);
    // The server's own page files answer only their fixed names, within the cap.
    if (const auto own = tv::ServerU::OwnPageFile(request.Target()))
        check((own->status == 200 || own->status == 404) && own->body.size() <= tv::ServerU::kMaxPageFile);
    // The log line keeps no control character and no form values.
    const QString line = tv::ServerU::RequestLogLine(request.Method(), request.Target(), request.Body());
    for (const QChar c : line)
        check(c.unicode() >= 0x20 && c.unicode() != 0x7F);
    // Answered, the body goes and the head stays.
    const QByteArray heldHead = request.Head();
    request.ReleaseBody();
    check(request.Body().isEmpty() && request.Head() == heldHead && request.IsComplete());
    tv::GeneralU::CloseLog();
    return 0;
}
