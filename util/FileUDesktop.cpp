// Handing addresses to the desktop, and saying in words what happened when
// nothing showed them. On Linux the desktop's opener is xdg-open, which ends
// with code 3 when it finds no way to show an address, but also when it
// found browsers by name and each failed to start (it tries them in turn);
// any other failure is that of a program it started. So a code of 3 tells
// "none found" only where no browser it would try is installed here.
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "framework/core/Text.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"

namespace tv::FileU {

namespace {

// xdg-open's answer when no way to show the address worked.
constexpr int kOpenerFoundNothing = 3;

// The browsers xdg-open tries by name, where its desktop has no way of its
// own: those of $BROWSER (each "program args", ':' between them), or else
// its own list.
QStringList browsersTriedByName() {
    const QString listed = qEnvironmentVariable("BROWSER");
    if (!listed.isEmpty()) {
        QStringList names;
        for (const QString& entry : listed.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            names << entry.trimmed().section(QLatin1Char(' '), 0, 0);
        return names;
    }
    return {QStringLiteral("x-www-browser"), QStringLiteral("firefox"),         QStringLiteral("iceweasel"),
            QStringLiteral("seamonkey"),     QStringLiteral("mozilla"),         QStringLiteral("epiphany"),
            QStringLiteral("konqueror"),     QStringLiteral("chromium"),        QStringLiteral("chromium-browser"),
            QStringLiteral("google-chrome"), QStringLiteral("www-browser"),     QStringLiteral("links2"),
            QStringLiteral("elinks"),        QStringLiteral("links"),           QStringLiteral("lynx"),
            QStringLiteral("w3m")};
}

bool isWebPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    const QString path = url.path();
    return url.isLocalFile() && (fw::endsWith(path, QStringLiteral(".html")) || fw::endsWith(path, QStringLiteral(".htm")));
}

// Why the opener's failure left the address unshown, from its exit.
NotOpened openerFailed(const QUrl& url, const QString& opener, int code, QProcess::ExitStatus status) {
    const QString who = QStringLiteral("\u201C%1\u201D").arg(opener);
    if (status != QProcess::NormalExit)
        return {NotOpened::Kind::NotStarted, who + QStringLiteral(", which stopped without ending")};
    if (code != kOpenerFoundNothing)
        return {NotOpened::Kind::NotStarted,
                who + QStringLiteral(", which found a program for it that ended with an error (code %1)").arg(code)};
    QStringList installed;
    if (isWebPage(url))
        for (const QString& name : browsersTriedByName())
            if (!QStandardPaths::findExecutable(name).isEmpty() && !installed.contains(name))
                installed << name;
    if (installed.isEmpty())
        return {NotOpened::Kind::NoneFound, who + QStringLiteral(", which found no program for it")};
    return {NotOpened::Kind::NotStarted,
            who + QStringLiteral(", which tried the browsers installed here: ") + installed.join(QStringLiteral(", "))};
}

} // namespace

bool OpenWithDesktop(const QUrl& url) {
    if (gDesktopOpener)
        return gDesktopOpener(url);
    return QDesktopServices::openUrl(url);
}

void OpenWithDesktop(const QUrl& url, const std::function<void(const NotOpened&)>& notOpened) {
    // The desktop's opener is waited for in the background: it exits at once
    // with an error when no program takes the address, or stays while the
    // program it started runs.
    const QString opener = gDesktopOpener ? QString() : QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!OpenWithDesktop(url))
            notOpened({NotOpened::Kind::NoneFound,
                       gDesktopOpener ? QString() : QStringLiteral("the desktop's own services (xdg-open is not installed)")});
        return;
    }
    auto* process = new QProcess(qApp);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, notOpened, url, opener](int code, QProcess::ExitStatus status) {
                         // A program still open at Quit is ended with the program's own
                         // children; that is no failure to report.
                         if (!QCoreApplication::closingDown() && (status != QProcess::NormalExit || code != 0))
                             notOpened(openerFailed(url, opener, code, status));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, notOpened, opener](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        notOpened({NotOpened::Kind::NotStarted, QStringLiteral("the desktop's opener \u201C%1\u201D, which could not be started: %2")
                                                    .arg(opener, process->errorString())});
        process->deleteLater();
    });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, process, [process] { process->disconnect(); });
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

QString NotOpenedText(const NotOpened& why, const QString& program, const QString& what, const QString& where) {
    if (why.kind == NotOpened::Kind::NotStarted)
        return QStringLiteral("A %1 could not be started to show %2. Tried: %3. %4").arg(program, what, why.tried, where);
    const QString tried = why.tried.isEmpty() ? QString() : QStringLiteral(" Tried: %1.").arg(why.tried);
    return QStringLiteral("No %1 was found on this computer to show %2.%3 %4").arg(program, what, tried, where);
}

void OpenOrSay(const QUrl& url, const QString& heading, const QString& program, const QString& what,
               const QString& where) {
    OpenWithDesktop(url, [heading, program, what, where](const NotOpened& why) {
        GeneralU::ShowAlert(heading, NotOpenedText(why, program, what, where), nullptr);
    });
}

void OpenInBrowserOrSay(const QUrl& url, const QString& what, const QString& note) {
    const QString where = (url.isLocalFile()
        ? QStringLiteral("Open the file in a browser of your choice:\n") + QDir::toNativeSeparators(url.toLocalFile())
        : QStringLiteral("Open its address in a browser of your choice:\n") + url.toString()) +
        (note.isEmpty() ? QString() : QStringLiteral("\n") + note);
    OpenOrSay(url, QStringLiteral("No browser could be opened."), QStringLiteral("web browser"), what, where);
}

} // namespace tv::FileU
