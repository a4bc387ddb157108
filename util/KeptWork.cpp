/*
 * Turns a list of kept work into text and back, touching no file itself. Writing escapes the
 * free-text fields before joining them, so reading can split on raw line feeds and tabs first and
 * unescape each field afterwards. Entries are checked only on reading; ListText writes whatever it
 * is given.
 */
#include "util/KeptWork.h"

#include <QStringList>

namespace tv {

namespace {

QString escaped(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (const QChar c : field) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// Undoes escaped() in one pass from left to right, so an escaped backslash followed by n comes
// back as a backslash and an n, never as a line feed. A lone backslash at the end stays as it is.
QString unescaped(const QString& field) {
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field[i];
        if (c != QLatin1Char('\\') || i + 1 == field.size()) {
            out += c;
            continue;
        }
        switch (field[++i].unicode()) {
        case 't': out += QLatin1Char('\t'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += field[i];   // "\\" and anything else: the character itself
        }
    }
    return out;
}

// A name the folder can hold as one of its files (no separator, no "." or
// ".."), or the absolute path of a file elsewhere.
bool keptFileName(const QString& name) {
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    if (name.startsWith(QLatin1Char('/')))
        return name.size() > 1 && !name.endsWith(QLatin1Char('/'));
    return name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QLatin1Char('/'));
}

} // namespace

QString KeptWork::ListFileName() { return QStringLiteral("Kept work.txt"); }

QString KeptWork::ListText(const QList<KeptWork>& list) {
    QString text;
    // An owner without a reason still gets an empty fifth field, so that it stays the sixth:
    // a.txt, T, no original, new, owner 7-ab has two tabs between new and 7-ab.
    for (const KeptWork& k : list)
        text += escaped(k.file) + QLatin1Char('\t') + escaped(k.title) + QLatin1Char('\t') + escaped(k.original) +
                QLatin1Char('\t') + (k.own ? QStringLiteral("own") : k.told ? QStringLiteral("told") : QStringLiteral("new")) +
                (k.why.isEmpty() && k.owner.isEmpty() ? QString() : QLatin1Char('\t') + escaped(k.why)) +
                (k.owner.isEmpty() ? QString() : QLatin1Char('\t') + escaped(k.owner)) + QLatin1Char('\n');
    return text;
}

QList<KeptWork> KeptWork::FromListText(const QString& text) {
    QList<KeptWork> list;
    for (QString line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A CR inside a field is written escaped, so a raw one here belongs to the line end.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 4)
            continue;
        // An own entry also reads as told; any word but own and told reads as new.
        const bool own = fields[3] == QLatin1String("own");
        KeptWork k{unescaped(fields[0]), unescaped(fields[1]), unescaped(fields[2]),
                   own || fields[3] == QLatin1String("told"), fields.size() > 4 ? unescaped(fields[4]) : QString(),
                   fields.size() > 5 ? unescaped(fields[5]) : QString(), own};
        // The user's own file is a file, never work that was not kept.
        if (own && (k.file.isEmpty() || !k.why.isEmpty()))
            continue;
        // The name is judged after unescaping, as it will be used.
        if (k.file.isEmpty() ? !k.why.isEmpty() : keptFileName(k.file))
            list.append(k);
    }
    return list;
}

} // namespace tv
