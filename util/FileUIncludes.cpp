// Expanding the include directives of scripts.
#include <QFileInfo>

#include "framework/core/Text.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace tv::FileU {

namespace {

const QString kDirective = QStringLiteral("#INCLUDE");
const QString kCR = QStringLiteral("\r");
const QString kExtension = QStringLiteral(".tavroscript");

// The scripts being expanded, outermost first: their names and the files
// they were read from. A cycle is told by either: the same name, or the same
// file reached under another name (a shortened path finds a file higher up).
struct Open {
    QStringList names;
    QStringList files;
};

QString cycleText(const QStringList& chain) {
    return QStringLiteral("#INCLUDE cycle: ") + chain.join(QStringLiteral(" includes "))
        + QStringLiteral(", which is already being included");
}

QString expand(const QString& name, const QString& file, const QString& text, qsizetype start,
               const QList<fw::FolderItem>& roots, QStringList& names, QStringList& pieces, Open& open,
               QList<fw::FolderItem>* files) {
    open.names.append(name);
    open.files.append(file);
    qsizetype pos = std::max<qsizetype>(start, 1) - 1;  // 0-based from here on
    QString owed;
    for (;;) {
        const qsizetype at = text.indexOf(kDirective, pos, Qt::CaseInsensitive);
        if (at < 0) {
            names.append(name);
            pieces.append(owed + text.mid(pos) + kCR);
            open.names.removeLast();
            open.files.removeLast();
            return QString();
        }
        const QString before = text.mid(pos, at - pos);
        if (!before.isEmpty()) {
            names.append(name);
            pieces.append(owed + before);
            owed.clear();
        }
        const qsizetype argStart = at + kDirective.size();
        const qsizetype lineEnd = text.indexOf(kCR, argStart);
        const QString argument = text.mid(argStart, lineEnd < 0 ? -1 : lineEnd - argStart)
                                     .trimmed();  // blanks and tabs
        const QString includeName = argument.section(QLatin1Char(' '), 0, 0);
        owed += kCR;  // the directive's line stays an empty line of this file
        const QString path = GetAbsRelPath(includeName, name, kExtension);
        for (qsizetype i = 0; i < open.names.size(); ++i)
            if (fw::sameText(open.names[i], path))
                return cycleText(open.names.mid(i) << path);
        const fw::Ref<cText> included = OpenTextFile(path, roots);
        if (!included)
            return QStringLiteral("cannot find #INCLUDE ") + path;
        const QString includedFile = QFileInfo(included->file.nativePath()).canonicalFilePath();
        const qsizetype again = open.files.indexOf(includedFile);
        if (!includedFile.isEmpty() && again >= 0)
            return cycleText(open.names.mid(again) << path);
        if (files && !files->contains(included->file))
            files->append(included->file);
        const QString failure = expand(path, includedFile, included->GetData(), 1, roots, names, pieces, open, files);
        if (!failure.isEmpty())
            return failure;
        if (lineEnd < 0)
            pos = text.size();  // a directive on the last line ends this file
        else
            pos = lineEnd + 1;
    }
}

} // namespace

QString ExpandIncludes(const QString& name, const QString& text, qsizetype start,
                       const QList<fw::FolderItem>& roots, QStringList& names, QStringList& pieces,
                       QList<fw::FolderItem>* files) {
    Open open;
    // The top script's own file is not known here: its name stands for it.
    return expand(name, QString(), text, start, roots, names, pieces, open, files);
}

} // namespace tv::FileU
