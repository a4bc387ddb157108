#include "collection/GridsFile.h"

#include <algorithm>


#include "collection/GridsFileException.h"
#include "framework/core/Fields.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Whether a text is one or more ASCII digits. Not a regular expression: a
// match that cannot have its memory says "no match", and a collection would
// be called damaged for what was memory running out.
bool allDigits(QStringView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Lines `from` to `from + count` (to the end when count < 0), appended one
// by one: QList::mid writes into a block it never got when memory runs out,
// an append throws std::bad_alloc.
QStringList linesOf(const QStringList& lines, qsizetype from, qsizetype count = -1) {
    const qsizetype end = count < 0 ? lines.size() : std::min(lines.size(), from + count);
    QStringList part;
    for (qsizetype i = from; i < end; ++i)
        part.append(lines[i]);
    return part;
}

[[noreturn]] void damaged(qsizetype line, const QString& why) {
    throw GridsFileException(GridsFile::kDamaged + QStringLiteral("line ") + QString::number(line + 1) +
                             QStringLiteral(": ") + why);
}

// The count in field 2 of a header line, checked against the lines after it.
qsizetype headerCount(const QStringList& lines, qsizetype at, const QString& what) {
    const QString text = fw::Fields(lines[at], GeneralU::gDEL).text(2).trimmed();
    if (!allDigits(text))
        damaged(at, QStringLiteral("the number of ") + what + QStringLiteral(" \"") + text.left(40) +
                        QStringLiteral("\" is not a number"));
    const qsizetype left = lines.size() - at - 1;
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    if (!ok || n > qulonglong(left))
        damaged(at, QStringLiteral("it announces ") + text.left(40) + QLatin1Char(' ') + what +
                        QStringLiteral(" but only ") + StringU::CountStr(left, QStringLiteral("line follows"), QStringLiteral("lines follow")));
    return qsizetype(n);
}

// Whether the line after a content record's "A" line (line `at` of the
// body) numbers grids that exist; the reason with its line when it does not.
QString contentCheck(const QStringList& content, qsizetype at, qsizetype grids) {
    const QString line = QStringLiteral("line ") + QString::number(at + 2) + QStringLiteral(": ");
    if (content.size() < 2)
        return line + QStringLiteral("the line of its grid numbers is missing");
    const fw::Fields numbers(content[1], GeneralU::gDEL);
    for (qsizetype i = 1; i <= numbers.count(); ++i) {
        const QString n = numbers.text(i);
        bool ok = allDigits(n);
        const qlonglong value = ok ? n.toLongLong(&ok) : -1;
        if (!ok || value >= grids)
            return line + QStringLiteral("it names grid ") + n.left(40) + QStringLiteral(" of ") +
                   QString::number(grids);
    }
    return QString();
}

QString oneLine(const QString& text) { return StringU::EOLTABSubstitute(text); }

} // namespace

GridsFile GridsFile::parse(const QString& body) {
    QStringView text(body);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    QStringList lines = fw::splitLines(text);
    // The line end after the last record starts no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        throw GridsFileException(kNotCollection);
    GridsFile file;
    const fw::Fields head(lines[0], GeneralU::gDEL);
    if (!head.view(1).isEmpty() || head.view(2) != QLatin1String("S"))
        throw GridsFileException(kNotCollection);
    file.title = head.text(4);
    file.idFlags = fw::toInt64(fw::val(head.view(5)));
    file.power = head.text(6);
    qsizetype at = 1;
    const bool withSettings = at < lines.size() && lines[at].startsWith(QLatin1Char('D'));
    if (withSettings) {
        const qsizetype n = headerCount(lines, at, QStringLiteral("settings"));
        ++at;
        file.settings.reserve(n);
        for (const qsizetype end = at + n; at < end; ++at) {
            const QString& line = lines[at];
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            if (tab < 0)
                damaged(at, QStringLiteral("the setting \"") + line.left(40) + QStringLiteral("\" has no TAB"));
            file.settings.append({line.left(tab), StringU::EOLReinstateCR(line.mid(tab + 1))});
        }
    }
    // What the writer of old left for a collection without grids.
    if (at == lines.size()) {
        if (withSettings)
            return file;
        throw GridsFileException(kNotCollection);
    }
    if (fw::Fields(lines[at], GeneralU::gDEL).view(1) != QLatin1String("G"))
        throw GridsFileException(kNotCollection);
    const qsizetype n = headerCount(lines, at, QStringLiteral("grids"));
    ++at;
    file.identifiers = linesOf(lines, at, n);
    at += n;
    if (at < lines.size() && fw::Fields(lines[at], GeneralU::gDEL).view(1) == QLatin1String("A")) {
        const QStringList content = linesOf(lines, at);
        file.contentLine = at;
        file.contentProblem = contentCheck(content, at, n);
        if (file.contentProblem.isEmpty())
            file.content = content;
    }
    return file;
}

bool GridsFile::IsDamaged(const QString& body) {
    try {
        parse(body);
    } catch (const GridsFileException& e) {
        return e.message().startsWith(kDamaged);
    }
    return false;
}

QString GridsFile::format() const {
    QString out;
    formatInPieces([&](QStringView piece) { out += piece; });
    return out;
}

void GridsFile::formatInPieces(const std::function<void(QStringView)>& put) const {
    const QString& del = GeneralU::gDEL;
    const QString& eol = GeneralU::gEOL;
    put(del + QStringLiteral("S") + del + QStringLiteral("0") + del + oneLine(title) + del +
        QString::number(idFlags) + del + oneLine(power) + del + eol);
    if (!settings.isEmpty()) {
        put(QStringLiteral("D") + del + QString::number(settings.size()) + eol);
        for (const auto& [key, value] : settings)
            put(oneLine(key) + del + StringU::EOLSubstitute(value) + eol);
    }
    put(QStringLiteral("G") + del + QString::number(identifiers.size()) + eol);
    for (const QString& identifier : identifiers)
        put(StringU::EOLSubstitute(identifier) + eol);
    for (const QString& line : content)
        put(StringU::EOLSubstitute(line) + eol);
}

} // namespace tv
