#pragma once
// Real programs reading what the rich-text engine writes: LibreOffice,
// headless, with a private profile folder inside the test's temporary
// folder and a time limit, and unrtf. A test asks for the program first
// and skips with a message when it is not installed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

#include "support/ToolOutput.h"

namespace tvtest {

// The output of a program run to its end (at most `seconds`), empty when
// it did not finish; run by fork and exec (a thread sanitizer follows that
// child, not the one of Qt's process start), in a UTF-8 locale whatever the
// tests run in: under a locale of plain ASCII (C, or one the machine does
// not have) the office reads a path with other letters in its arguments as
// no file, and waits.
inline QString runProgram(const QString& program, const QStringList& args, int seconds = 120,
                          const QString& folder = {}) {
    const ToolRun run = runTool(program, args, seconds, folder, {QByteArrayLiteral("LC_ALL=C.UTF-8")});
    return run.finished ? QString::fromUtf8(run.output) : QString();
}

// LibreOffice's option for a private profile in `folder`: a file URL, whose
// spaces and other letters are encoded as URLs need them (a space taken as it
// stands ends the URL, and the office waits for a profile it cannot make).
inline QString officeProfileOption(const QString& folder) {
    return QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
}

// `file` converted by LibreOffice to `filter` ("txt:Text (encoded):UTF8",
// "html", "pdf") in the file's folder: the converted file's path, empty
// when the conversion failed.
inline QString officeConvertedFile(const QString& soffice, const QString& file, const QString& filter,
                                   const QString& extension) {
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    QFile out(folder + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.') + extension);
    // What an earlier conversion of the same name left is not its result.
    if (QFileInfo(out) != info)
        out.remove();
    // On a machine where it has just been installed, LibreOffice's start in
    // a fresh profile has been seen to end without converting; it is asked
    // once more before the conversion counts as failed.
    for (int attempt = 0; attempt < 2 && !out.exists(); ++attempt)
        runProgram(soffice,
                   {officeProfileOption(folder + QStringLiteral("/office-profile")),
                    QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"),
                    folder, file},
                   180, folder);
    return out.exists() ? out.fileName() : QString();
}

// The same conversion's text, without a byte-order mark and with LF line
// ends; empty when the conversion failed.
inline QString officeConverted(const QString& soffice, const QString& file, const QString& filter,
                               const QString& extension) {
    QFile out(officeConvertedFile(soffice, file, filter, extension));
    if (out.fileName().isEmpty() || !out.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(out.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace tvtest
