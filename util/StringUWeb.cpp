// XML escapes, the bracket mark-up of the self-test pages and the filter of
// HTML typed into web forms.
#include <algorithm>

#include "framework/core/Text.h"
#include "util/ExtendsU.h"
#include "util/StringU.h"

namespace tv::StringU {

namespace {

// Escapes text for XML and HTML, turns bracket mark-up into HTML and filters HTML down to a fixed
// set of tags. One table of entities drives both XMLEsc and XMLRestore, which walk it in opposite
// directions. WebDecode and WebFilter cut their input with sSplitPS, so even pieces are plain text
// and odd ones mark-up, and they build the output anew from the codes or tags they know. They
// differ in order: WebDecode escapes before it splits, WebFilter splits first and escapes the
// plain pieces. EncodeHTML stands apart and does not use the table.
struct Entity {
    const char* character;
    const char* entity;
    // Entries with this set are applied only when the caller asks for full; without it, percent
    // signs and slashes stay as they are.
    bool fullOnly;
};

// In the order they are escaped; "&" first so no entity is escaped twice.
const Entity kEntities[] = {
    {"&", "&amp;", false}, {"<", "&lt;", false},  {">", "&gt;", false},
    {"\"", "&quot;", false}, {"%", "&#37;", true}, {"/", "&#47;", true},
};

// The value between the first and the last double quote of an attribute
// text such as `href = "x"`.
QString quotedValue(const QString& attribute) {
    const qsizetype open = attribute.indexOf(QLatin1Char('"'));
    const qsizetype close = attribute.lastIndexOf(QLatin1Char('"'));
    // With a single quote mark both searches find the same place, so close <= open covers that
    // case as well as a missing pair.
    return open < 0 || close <= open ? QString() : attribute.mid(open + 1, close - open - 1);
}

// ` name="value"` with the value escaped, or "" when the tag has no such
// attribute.
QString attribute(const QString& tag, const QString& name, QString* value = nullptr) {
    // Only a value in double quotes is found; one in single quotes or without quotes counts as no
    // attribute.
    const QString found = ExtractPattern(tag, name + QStringLiteral("\\s*?=\\s*?\".*?\""));
    if (found.isEmpty())
        return QString();
    const QString v = quotedValue(found);
    // The caller gets the value before escaping, which is the form isSafeAddress examines. When
    // the attribute is missing, *value is left untouched.
    if (value)
        *value = v;
    return name + QStringLiteral("=\"") + XMLEsc(v, false) + QLatin1Char('"');
}

// Addresses a browser may follow from a user's text: http, https, mailto
// and relative ones. Browsers ignore blanks and control characters inside a
// scheme, so they are ignored here too.
bool isSafeAddress(const QString& address) {
    QString a;
    for (QChar c : address)
        if (c.unicode() > 0x20 && c.unicode() != 0x7F)
            a += c.toLower();
    qsizetype i = 0;
    // A scheme has to begin with a letter, so an empty address or one that starts with a slash, a
    // digit or # is accepted here.
    if (a.isEmpty() || !(a[0] >= QLatin1Char('a') && a[0] <= QLatin1Char('z')))
        return true; // no scheme: relative
    while (i < a.size()
           && ((a[i] >= QLatin1Char('a') && a[i] <= QLatin1Char('z')) || (a[i] >= QLatin1Char('0') && a[i] <= QLatin1Char('9'))
               || a[i] == QLatin1Char('+') || a[i] == QLatin1Char('.') || a[i] == QLatin1Char('-')))
        ++i;
    // The scan stops at the first character a scheme cannot hold, and only a colon there makes
    // what precedes it a scheme: a/b:c stops at the slash and is relative, mailto:x stops at index
    // 6.
    if (i >= a.size() || a[i] != QLatin1Char(':'))
        return true; // no scheme: relative
    const QString scheme = a.left(i);
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

QString XMLEsc(const QString& text, bool full) {
    // Most texts hold none of the characters: they are given back shared.
    const auto escaped = [full](QChar c) {
        for (const Entity& e : kEntities)
            if ((full || !e.fullOnly) && c == QLatin1Char(e.character[0]))
                return true;
        return false;
    };
    if (std::none_of(text.cbegin(), text.cend(), escaped))
        return text;
    QString s = text;
    for (const Entity& e : kEntities)
        if (full || !e.fullOnly)
            s.replace(QLatin1String(e.character), QLatin1String(e.entity));
    return s;
}

// Pass the same full as for the escaping: text escaped in full and restored without it keeps its
// &#37; and &#47;.
QString XMLRestore(const QString& text, bool full) {
    QString s = text;
    // Every entity but "&amp;", then "&amp;" last.
    for (qsizetype i = std::size(kEntities) - 1; i >= 1; --i) {
        const Entity& e = kEntities[i];
        if (full || !e.fullOnly)
            s.replace(QLatin1String(e.entity), QLatin1String(e.character));
    }
    // Were this done first, &amp;lt; would become &lt; and then a bracket; done last, it ends as
    // &lt;, the text that was escaped.
    return s.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString WebDecode(const QString& text) {
    // The escaping comes first so that the tags added below are not escaped themselves. Square
    // brackets are not in the table and survive it for the split, and the words inside them are
    // already escaped when they are written.
    const fw::Array<QString> pieces = sSplitPS(XMLEsc(text, true), QStringLiteral("["), QStringLiteral("]"));
    QString out;
    for (qsizetype i = 0; i < pieces.count(); ++i) {
        if (i % 2 == 0) {
            out += pieces[i];
            continue;
        }
        const QString inside = fw::trim(pieces[i]);
        // An empty pair of brackets empties the whole result, not just its own piece.
        if (inside.isEmpty())
            return QString();
        // Splitting at single blanks and joining again keeps doubled blanks within the words after
        // the code.
        const QStringList words = inside.split(QLatin1Char(' '));
        const QString code = words[0];
        const QString rest = words.mid(1).join(QLatin1Char(' '));
        // The code decides alone, and P ignores further words. No branch takes an unknown code, so
        // its bracket vanishes with its words; an unclosed bracket does too, as its code still
        // starts with the bracket.
        if (fw::sameText(code, QStringLiteral("P")))
            out += QStringLiteral("<p>");
        else if (fw::sameText(code, QStringLiteral("B")))
            out += QStringLiteral("<b>") + rest + QStringLiteral("</b>");
        else if (fw::sameText(code, QStringLiteral("I")))
            out += QStringLiteral("<i>") + rest + QStringLiteral("</i>");
        else if (fw::sameText(code, QStringLiteral("BI")) || fw::sameText(code, QStringLiteral("IB")))
            out += QStringLiteral("<b><i>") + rest + QStringLiteral("</i></b>");
        else if (fw::sameText(code, QStringLiteral("IH"))) {
            // An image code without an address empties the whole result, like an empty bracket.
            if (words.size() < 2)
                return QString();
            out += QStringLiteral("<img src = \"http://") + words[1] + QStringLiteral("\">");
        }
    }
    return out;
}

QString WebFilter(const QString& text) {
    // The raw text is split here because escaping would turn the angle brackets into entities and
    // leave no tags to find.
    const fw::Array<QString> pieces = sSplitPS(text, QStringLiteral("<"), QStringLiteral(">"));
    QString out;
    for (qsizetype i = 0; i < pieces.count(); ++i) {
        if (i % 2 == 0) {
            out += XMLEsc(pieces[i], true);
            continue;
        }
        const QString tag = fw::trim(pieces[i]);
        // As in WebDecode, an empty tag gives up the whole result.
        if (tag.isEmpty())
            return QString();
        QString cls = attribute(tag, QStringLiteral("class"));
        // The blank parts the class from what is written before it; an absent class stays empty
        // and adds nothing.
        if (!cls.isEmpty())
            cls.prepend(QLatin1Char(' '));
        // The name reaches to the first blank, so a slash set directly against it, as in br/,
        // belongs to the name and matches no tag below.
        const QString name = tag.split(QLatin1Char(' '))[0];
        auto is = [&name](const char* n) { return fw::sameText(name, QLatin1String(n)); };
        // Tags are written anew from the name and class, so other attributes are dropped. A tag
        // that no branch knows disappears, while the text around it stays.
        if (is("BR") || is("P") || is("B") || is("I") || is("DIV") || is("H1") || is("H2"))
            out += QLatin1Char('<') + name.toLower() + cls + QLatin1Char('>');
        else if (is("/P") || is("/B") || is("/I") || is("/DIV") || is("/H1") || is("/H2") || is("/A"))
            out += QLatin1Char('<') + name.toLower() + QLatin1Char('>');
        else if (is("NB"))
            out += QStringLiteral("<NB>");
        else if (is("IMG")) {
            QString address;
            const QString src = attribute(tag, QStringLiteral("src"), &address);
            // Without a quoted src, or with an address that is refused, the image is left out
            // entirely.
            if (!src.isEmpty() && isSafeAddress(address))
                out += QStringLiteral("<img ") + src + cls + QLatin1Char('>');
        } else if (is("A")) {
            QString address;
            const QString href = attribute(tag, QStringLiteral("href"), &address);
            if (!href.isEmpty() && isSafeAddress(address))
                out += QStringLiteral("<a ") + href + cls + QStringLiteral("target = \"LOCAL\">");
        }
    }
    return out;
}

} // namespace tv::StringU

namespace tv::ExtendsU {

// Only the angle brackets change. Ampersands and quotes stay, so entities already in the text come
// through as they were, where XMLEsc would escape them again.
QString EncodeHTML(const QString& text) {
    QString s = text;
    if (s.contains(QLatin1Char('<')))
        s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    if (s.contains(QLatin1Char('>')))
        s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return s;
}

} // namespace tv::ExtendsU
