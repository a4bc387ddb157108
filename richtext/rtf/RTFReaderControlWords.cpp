// The RTF reader's control words: the character set, destinations and the
// page; character and paragraph formatting; special characters; tab stops;
// paragraph ends; pictures and fields. A word is found by its whole text in
// one table (no prefix matches: "\ul" is not "\uldb", "\f" not "\fcharset").
//
// Units of what is stored: font size in whole points (half-points halved,
// halves away from zero), character spacing in hundredths of 240 twips,
// shadow offsets and blur in points, spaces and line spacing in twips,
// indents in inches, tab positions in twips inside their entry. Lengths
// from the text are held to ±200 inches and a paragraph to 100 tab stops,
// so that a hostile number cannot reach layout.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include <QUrl>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "richtext/rtf/RTFReader.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

namespace {

enum class Word {
    Ansi, Mac, Pc, Pca, Ansicpg, Colortbl, Uc, U, Fonttbl, Stylesheet, Math, Info,
    Paperw, Paperh, Margl, Margr, Margt, Margb,
    F, Fs, B, Expndtw, I, Ul, Ulnone, Strike, Super, Sub, Nosupersub, Cs, Cf, Cb, Plain,
    Shad, Shadc, Shado, Shadr, Shadx, Shady,
    Special,
    Tx, Tqr, Tqc, Tqdec, Tb, Tldot, Tlhyph, Tlmdot, Tlul,
    Par, Cell, Row, Page, Pard, S, Ql, Qc, Qr, Sa, Sb, Sl, Slmult, Cbpat, Li, Ri, Fi,
    Brdrt, Brdrb, Brdrl, Brdrr,
    Pict, Field, Nonshppict,
    Trowd, Cellx, Trgaph, Intbl,
};

struct Entry {
    Word word;
    char16_t character = 0;   // for Special
    // The character as a text, made once: every special word read shares it
    // (empty for the words listed without it).
    QString text{};
};

const std::unordered_map<std::string_view, Entry>& words() {
    static const std::unordered_map<std::string_view, Entry> table = [] {
        std::unordered_map<std::string_view, Entry> t = {
            {"\\ansi", {Word::Ansi}}, {"\\mac", {Word::Mac}}, {"\\pc", {Word::Pc}}, {"\\pca", {Word::Pca}},
            {"\\ansicpg", {Word::Ansicpg}}, {"\\colortbl", {Word::Colortbl}}, {"\\uc", {Word::Uc}},
            {"\\u", {Word::U}}, {"\\fonttbl", {Word::Fonttbl}}, {"\\stylesheet", {Word::Stylesheet}},
            {"\\mmath", {Word::Math}}, {"\\mbrk", {Word::Math}}, {"\\msmall", {Word::Math}},
            {"\\mdisp", {Word::Math}}, {"\\ml", {Word::Math}}, {"\\mr", {Word::Math}}, {"\\mdef", {Word::Math}},
            {"\\mwrap", {Word::Math}}, {"\\mint", {Word::Math}}, {"\\mnary", {Word::Math}},
            {"\\info", {Word::Info}}, {"\\paperw", {Word::Paperw}}, {"\\paperh", {Word::Paperh}},
            {"\\margl", {Word::Margl}}, {"\\margr", {Word::Margr}}, {"\\margt", {Word::Margt}},
            {"\\margb", {Word::Margb}},
            {"\\f", {Word::F}}, {"\\fs", {Word::Fs}}, {"\\b", {Word::B}}, {"\\expndtw", {Word::Expndtw}},
            {"\\i", {Word::I}}, {"\\ul", {Word::Ul}}, {"\\ulnone", {Word::Ulnone}}, {"\\strike", {Word::Strike}},
            {"\\super", {Word::Super}}, {"\\sub", {Word::Sub}}, {"\\nosupersub", {Word::Nosupersub}},
            {"\\cs", {Word::Cs}}, {"\\cf", {Word::Cf}}, {"\\cb", {Word::Cb}}, {"\\chcbpat", {Word::Cb}},
            {"\\plain", {Word::Plain}}, {"\\shad", {Word::Shad}}, {"\\shadc", {Word::Shadc}},
            {"\\shado", {Word::Shado}}, {"\\shadr", {Word::Shadr}}, {"\\shadx", {Word::Shadx}},
            {"\\shady", {Word::Shady}},
            {"\\tab", {Word::Special, u'\t'}}, {"\\lquote", {Word::Special, u'\''}},
            {"\\rquote", {Word::Special, u'\''}}, {"\\ldblquote", {Word::Special, u'"'}},
            {"\\rdblquote", {Word::Special, u'"'}}, {"\\bullet", {Word::Special, u'\u2022'}},
            {"\\endash", {Word::Special, u'\u2013'}}, {"\\emdash", {Word::Special, u'\u2014'}},
            {"\\emspace", {Word::Special, u'\u2003'}}, {"\\enspace", {Word::Special, u'\u2002'}},
            {"\\qmspace", {Word::Special, u'\u2001'}}, {"\\line", {Word::Special, u'\u000B'}},
            {"\\tx", {Word::Tx}}, {"\\tqr", {Word::Tqr}}, {"\\tqc", {Word::Tqc}}, {"\\tqdec", {Word::Tqdec}},
            {"\\tb", {Word::Tb}}, {"\\tldot", {Word::Tldot}}, {"\\tlhyph", {Word::Tlhyph}},
            {"\\tlmdot", {Word::Tlmdot}}, {"\\tlul", {Word::Tlul}},
            {"\\par", {Word::Par}}, {"\\cell", {Word::Cell}}, {"\\row", {Word::Row}},
            {"\\page", {Word::Page}}, {"\\pagebb", {Word::Page}}, {"\\pard", {Word::Pard}},
            {"\\s", {Word::S}}, {"\\ql", {Word::Ql}}, {"\\qc", {Word::Qc}}, {"\\qr", {Word::Qr}},
            {"\\sa", {Word::Sa}}, {"\\sb", {Word::Sb}}, {"\\sl", {Word::Sl}}, {"\\slmult", {Word::Slmult}},
            {"\\brdrt", {Word::Brdrt}}, {"\\brdrb", {Word::Brdrb}}, {"\\brdrl", {Word::Brdrl}},
            {"\\brdrr", {Word::Brdrr}},
            {"\\cbpat", {Word::Cbpat}}, {"\\li", {Word::Li}}, {"\\ri", {Word::Ri}}, {"\\fi", {Word::Fi}},
            {"\\pict", {Word::Pict}}, {"\\field", {Word::Field}}, {"\\nonshppict", {Word::Nonshppict}},
            {"\\trowd", {Word::Trowd}}, {"\\cellx", {Word::Cellx}}, {"\\trgaph", {Word::Trgaph}},
            {"\\intbl", {Word::Intbl}},
        };
        for (auto& [name, entry] : t)
            if (entry.word == Word::Special)
                entry.text = QString(QChar(entry.character));
        return t;
    }();
    return table;
}

// The encoding "\ansicpg" names, when the converters know it.
QString codePageEncoding(std::int64_t page) {
    if (page <= 0 || page > 65535)
        return {};
    const QString name = page == 437 || page == 850 ? QStringLiteral("IBM%1").arg(page)
                         : page == 10000            ? QStringLiteral("macintosh")
                                                    : QStringLiteral("windows-%1").arg(page);
    return fw::isKnownEncoding(name) ? name : QString();
}

} // namespace

void RTFReader::ParseControlWord(const RTFLexer::Token& token, RTFLexer& lexer) {
    const QByteArrayView name = lexer.view(token.name());
    const auto it = words().find(std::string_view(name.data(), size_t(name.size())));
    if (it == words().end()) {
        noteUnknown(lexer, token, "RTFReader.ParseControlWord");
        return;
    }
    // The word is looked up once: the character words take it from here.
    const Parameter p = parameterOf(lexer, token);
    if (characterWord(lexer, token, int(it->second.word), p))
        return;
    const std::int64_t N = p.number;
    auto& c = oStyleAttributes;
    auto& pa = oParagraphAttributes;
    auto& page = oDocumentAttributes;
    const auto inches = [](std::int64_t twips) { return RTFUtilities::TWIPSToInches(clampLength(twips)); };
    const auto appendTab = [&](std::int64_t kind, const QString& leader, std::int64_t twips) {
        RTFTabEntry entry{kind, leader, twips};
        // This program's mark before the stop: a bar's code as written, and
        // the style of the stop.
        if (nextTabMark_) {
            const qsizetype cut = nextTabMark_->indexOf(QLatin1Char(';'));
            entry.marked = true;
            if (kind == 5)
                entry.leader = QUrl::fromPercentEncoding(nextTabMark_->left(cut).toLatin1());
            if (cut >= 0)
                entry.style = QUrl::fromPercentEncoding(nextTabMark_->mid(cut + 1).toLatin1());
            nextTabMark_.reset();
        }
        if (qsizetype(pa.tabStops.size()) < kMaxTabStops)
            pa.tabStops.push_back(std::move(entry));
    };
    switch (it->second.word) {
    case Word::Ansi:
        oEncoding = QStringLiteral("windows-1252");
        break;
    case Word::Mac:
        oEncoding = QStringLiteral("macintosh");
        break;
    case Word::Pc:
        oEncoding = QStringLiteral("IBM437");
        break;
    case Word::Pca:
        oEncoding = QStringLiteral("IBM850");
        break;
    case Word::Ansicpg: {
        iUnicodeCodepage = N;
        // The code page says more than "\ansi" does: Cyrillic or Greek text
        // would otherwise read as Western.
        const QString encoding = codePageEncoding(N);
        if (!encoding.isEmpty())
            oEncoding = encoding;
        break;
    }
    case Word::Colortbl:
        ParseColorTable(lexer);
        break;
    case Word::U:
        EmitTextSegment(ParseUnicodeString(token, lexer));
        break;
    case Word::Fonttbl:
        ParseFontTable(lexer);
        break;
    case Word::Stylesheet:
        ParseStyleSheet(lexer);
        break;
    case Word::Math:
        ParseConsume(lexer);
        break;
    case Word::Info:
        ParseDocumentInfo(lexer);
        break;
    case Word::Paperw:
        page.pageWidth = N;
        break;
    case Word::Paperh:
        page.pageHeight = N;
        break;
    case Word::Margl:
        page.leftMargin = N;
        break;
    case Word::Margr:
        page.rightMargin = N;
        break;
    case Word::Margt:
        page.topMargin = N;
        break;
    case Word::Margb:
        page.bottomMargin = N;
        break;
    case Word::Special:
        EmitTextSegment(it->second.text);
        break;
    case Word::Tx:
        appendTab(iTabType, sTabSubType, clampLength(N));
        iTabType = 1;
        sTabSubType.clear();
        break;
    case Word::Tqr:
        iTabType = 3;
        break;
    case Word::Tqc:
        iTabType = 2;
        break;
    case Word::Tqdec:
        iTabType = 4;
        break;
    case Word::Tb:
        appendTab(5, QStringLiteral("0"), clampLength(N));
        break;
    case Word::Tldot:
        sTabSubType = QStringLiteral(".");
        break;
    case Word::Tlhyph:
        sTabSubType = QStringLiteral("-");
        break;
    case Word::Tlmdot:
        sTabSubType = QString(QChar(0x00B7));
        break;
    case Word::Tlul:
        sTabSubType = QStringLiteral("_");
        break;
    case Word::Par:
        endParagraph();
        break;
    // Tables are not read as tables; their cells and rows keep the texts
    // apart as tabs and paragraph ends do, at stops on the cells' edges.
    case Word::Cell:
        endCell();
        break;
    case Word::Row:
        endParagraph();
        inTable_ = false;
        break;
    case Word::Trowd:
        cellEdges_.clear();
        cellGap_ = 0;
        break;
    case Word::Cellx:
        if (qsizetype(cellEdges_.size()) < kMaxTabStops)
            cellEdges_.push_back(clampLength(N));
        break;
    case Word::Trgaph:
        cellGap_ = std::max<std::int64_t>(clampLength(N), 0);
        break;
    case Word::Intbl:
        inTable_ = true;
        break;
    case Word::Page:
        pa.pageBreak = true;
        break;
    case Word::Pard:
        c.reset();
        pa.reset();
        nextTabMark_.reset();
        inTable_ = false;
        break;
    case Word::S:
        pa.styleNumber = N;
        break;
    case Word::Ql:
        pa.alignment = RTFUtilities::Left;
        break;
    case Word::Qc:
        pa.alignment = RTFUtilities::Center;
        break;
    case Word::Qr:
        pa.alignment = RTFUtilities::Right;
        break;
    case Word::Sa:
        pa.afterspace = double(clampLength(N));
        break;
    case Word::Sb:
        pa.beforeSpace = double(clampLength(N));
        break;
    case Word::Sl:
        pa.lineSpacing = double(std::min(std::abs(clampLength(N)), kMaxLength));
        break;
    case Word::Slmult:
        break;
    case Word::Brdrt:
        pa.borders |= 1;
        break;
    case Word::Brdrb:
        pa.borders |= 2;
        break;
    case Word::Brdrl:
        pa.borders |= 4;
        break;
    case Word::Brdrr:
        pa.borders |= 8;
        break;
    case Word::Cbpat:
        pa.backgroundColor = LookUpColor(N - 1);
        break;
    case Word::Li:
        pa.leftMargin = inches(N);
        break;
    case Word::Ri:
        pa.rightMargin = inches(N);
        break;
    case Word::Fi:
        pa.firstIndent = inches(N);
        break;
    case Word::Pict:
        if (!bInCommentGroup)
            ParsePicture(lexer);
        break;
    case Word::Field:
        ParseField(lexer, token);
        break;
    case Word::Nonshppict:
        // The fallback picture for readers that do not know "\shppict"
        // (a metafile): the real one was read from its "\*\shppict" twin.
        ParseConsume(lexer);
        break;
    default:
        break;
    }
}

bool RTFReader::characterWord(const RTFLexer& lexer, const RTFLexer::Token& token) {
    const QByteArrayView name = lexer.view(token.name());
    const auto it = words().find(std::string_view(name.data(), size_t(name.size())));
    if (it == words().end())
        return false;
    return characterWord(lexer, token, int(it->second.word), parameterOf(lexer, token));
}

bool RTFReader::characterWord(const RTFLexer& lexer, const RTFLexer::Token& token, int word, const Parameter& p) {
    const double V = p.value;
    const std::int64_t N = p.number;
    auto& c = oStyleAttributes;
    switch (Word(word)) {
    case Word::Uc:
        c.unicodeSkipCount = std::max<std::int64_t>(N, 0);
        break;
    case Word::F:
        takeFont(N, c);
        break;
    case Word::Fs:
        c.fontSize = fontSizeOf(V);
        break;
    case Word::B:
        c.bold = p.toggle();
        break;
    case Word::Expndtw:
        c.characterSpacing = fw::toInt64(V / 240 * 100);
        break;
    case Word::I:
        c.italic = p.toggle();
        break;
    case Word::Ul:
        c.underline = p.toggle();
        break;
    case Word::Ulnone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strikeThrough = p.toggle();
        break;
    case Word::Super:
        c.scriptLevel = scriptValue(1, lexer.GetText(token.param()));
        break;
    case Word::Sub:
        c.scriptLevel = scriptValue(-1, lexer.GetText(token.param()));
        break;
    case Word::Nosupersub:
        c.scriptLevel = 0;
        break;
    case Word::Cs:
        c.characterStyle = N;
        break;
    case Word::Cf:
        c.textColor = LookUpColor(N - 1);
        c.useForegroundColor = true;
        break;
    case Word::Cb:
        c.backgroundColor = LookUpColor(N - 1);
        c.useBackgroundColor = true;
        break;
    case Word::Plain:
        // Plain text is not raised or lowered either (a reset keeps the
        // script level, which "{\super 2}\plain y" would otherwise carry on).
        c.reset();
        c.scriptLevel = 0;
        break;
    case Word::Shad:
        c.shadow = p.toggle();
        break;
    case Word::Shadc:
        c.shadowColor = LookUpColor(N - 1);
        break;
    case Word::Shado:
        c.shadowOpacity = (255 - V) * 100 / 255;
        break;
    case Word::Shadr:
        c.shadowBlur = V * 0.05;
        break;
    case Word::Shadx:
        c.shadowX = V * 0.05;
        break;
    case Word::Shady:
        c.shadowY = V * 0.05;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace tv
