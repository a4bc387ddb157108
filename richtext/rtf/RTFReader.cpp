// The parse loop of the RTF reader: braces and the group stack, comment
// groups ("\*"), text, runs of escaped bytes and of Unicode escapes, control
// symbols, and the lookups of the tables.
//
// One lexer serves the whole parse and every destination reader pulls its
// tokens from it; a run that reads one token too far puts it back (Rewind)
// so that the loop reads it next. Groups are counted in iGroupLevel by every
// reader that sees a brace; after each token the loop gives back the states
// of the groups that closed (restoreClosedGroups), whoever read their "}".
#include "richtext/rtf/RTFReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

RTFReader::RTFReader(bool applyStyles) : bApplyStyles(applyStyles) {}

RTFReader::~RTFReader() = default;

void RTFReader::parse(const QByteArray& rtf) {
    if (kDiagnostics)
        SetupKnownCommands();
    Event_StartOfParsing();
    RTFLexer lexer(rtf);
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        switch (token.kind) {
        case RTFLexer::ControlSymbol:
            ParseControlSymbol(token, lexer);
            break;
        case RTFLexer::ControlWord:
            if (!bInCommentGroup) {
                ParseControlWord(token, lexer);
            } else if (iGroupLevel == iStartCommentGroupLevel && lexer.view(token.name()) == "\\shppict") {
                // "{\*\shppict{\pict …}}" holds the picture that readers who
                // know it should show (its "\nonshppict" twin is skipped).
                bInCommentGroup = false;
            } else if (iGroupLevel == iStartCommentGroupLevel && readingMark_ == Mark::None) {
                const auto word = lexer.view(token.name());
                readingMark_ = word == "\\tavrotab"       ? Mark::TabStop
                               : word == "\\tavroindents" ? Mark::Indents
                                                          : Mark::None;
                markText_.clear();
            }
            break;
        case RTFLexer::GroupBegin:
            ++iGroupLevel;
            openGroup();
            break;
        case RTFLexer::GroupEnd: {
            --iGroupLevel;
            const auto before = savedDepth_;
            restoreClosedGroups();
            if (before == savedDepth_ && savedDepth_ == 0)
                oStyleAttributes.reset();   // a "}" with no "{" of its own
            if (bInCommentGroup && iGroupLevel < iStartCommentGroupLevel) {
                bInCommentGroup = false;
                takeMark();
            }
            break;
        }
        case RTFLexer::Text:
            if (!bInCommentGroup) {
                ParseText(token, lexer);
            } else if (readingMark_ != Mark::None && iGroupLevel == iStartCommentGroupLevel) {
                // A mark is a few words; a longer one is no mark of ours.
                const auto text = lexer.view(token.param());
                if (markText_.size() + text.size() <= 1024)
                    markText_ += QString::fromLatin1(text.data(), text.size());
                else
                    readingMark_ = Mark::None;
            }
            break;
        case RTFLexer::HexValue:
            if (!bInCommentGroup) {
                lexer.Rewind(token);
                // The reader's own bytes, which keep their room from one
                // run of escapes to the next.
                QByteArray& bytes = hexBytes_;
                bytes.resize(0);
                while (lexer.NextToken(token)) {
                    if (token.kind != RTFLexer::HexValue) {
                        lexer.Rewind(token);
                        break;
                    }
                    RTFUtilities::appendHexToBinary(bytes, lexer.view(token.param()));
                }
                EmitTextSegment(DecodeTextData(bytes));
            }
            break;
        default:
            break;
        }
        restoreClosedGroups();
        oLastToken = token;
    }
    oDocumentAttributes.clampToPage();
    Event_EndOfParsing(oDocumentAttributes);
}

void RTFReader::openGroup() {
    if (savedDepth_ >= size_t(kMaxSavedGroups))
        return;
    if (savedDepth_ == savedStates_.size()) {
        // Room for the few levels most texts open, taken at once.
        if (savedStates_.empty())
            savedStates_.reserve(16);
        savedStates_.emplace_back();
    }
    // As RTFStyleAttributes::assign copies a state.
    auto& saved = savedStates_[savedDepth_];
    saved.values = oStyleAttributes;
    saved.fontName = oStyleAttributes.fontName();
    saved.characterSet = oStyleAttributes.fontCharacterSet();
    saved.level = iGroupLevel;
    ++savedDepth_;
}

void RTFReader::restoreClosedGroups() {
    while (savedDepth_ > 0 && savedStates_[savedDepth_ - 1].level > iGroupLevel) {
        --savedDepth_;
        const auto& saved = savedStates_[savedDepth_];
        static_cast<RTFCharacterValues&>(oStyleAttributes) = saved.values;
        oStyleAttributes.setFont(saved.fontName, saved.characterSet);
    }
}

void RTFReader::takeMark() {
    const Mark mark = readingMark_;
    readingMark_ = Mark::None;
    if (mark == Mark::TabStop) {
        nextTabMark_ = markText_;
    } else if (mark == Mark::Indents) {
        // The paragraph's own indents, written after the box's that other
        // programs take; a field that is not a whole number leaves them.
        const QStringList fields = markText_.trimmed().split(QLatin1Char(';'));
        if (fields.size() != 3)
            return;
        std::int64_t twips[3] = {};
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            twips[i] = fields[i].toLongLong(&ok);
            if (!ok)
                return;
        }
        auto& pa = oParagraphAttributes;
        pa.leftMargin = RTFUtilities::TWIPSToInches(clampLength(twips[0]));
        pa.rightMargin = RTFUtilities::TWIPSToInches(clampLength(twips[1]));
        pa.firstIndent = RTFUtilities::TWIPSToInches(clampLength(twips[2]));
    }
}

void RTFReader::ParseText(const RTFLexer::Token& token, RTFLexer& lexer) {
    EmitTextSegment(DecodeTextData(lexer.view(token.param())));
}

QHash<std::int64_t, QString> RTFReader::characterSetEncodings(const std::function<bool(const QString&)>& known) {
    QHash<std::int64_t, QString> t;
    // The first name the converters have, or none.
    const auto first = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (known(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return QString();
    };
    const auto put = [&](std::int64_t set, const QString& name) {
        if (!name.isEmpty())
            t.insert(set, name);
    };
    for (std::int64_t n = 0; n <= 3; ++n)
        put(n, first({"windows-1252"}));
    // The Mac OS encodings by base (the character set minus 77), where
    // the converters have them; Mac Roman for the others.
    const std::pair<int, const char*> mac[] = {
        {0, "macintosh"},      {1, "Shift_JIS"},       {2, "Big5"},
        {3, "EUC-KR"},         {4, "x-mac-arabic"},    {5, "x-mac-hebrew"},
        {6, "x-mac-greek"},    {7, "x-mac-cyrillic"},  {25, "GB2312"},
        {29, "x-mac-centraleurroman"}, {35, "x-mac-turkish"},
    };
    for (std::int64_t n = 77; n <= 127; ++n)
        put(n, first({"macintosh"}));
    for (const auto& [base, name] : mac)
        put(77 + base, first({name, "macintosh"}));
    // Shift JIS and Korean only where a converter has them: a set without
    // one reads in the document's encoding.
    put(128, first({"Shift_JIS"}));
    put(129, first({"windows-949", "EUC-KR"}));
    // The Windows code pages of the other character sets.
    const std::pair<int, const char*> windows[] = {
        {161, "windows-1253"}, {162, "windows-1254"}, {177, "windows-1255"}, {178, "windows-1256"},
        {186, "windows-1257"}, {204, "windows-1251"}, {222, "windows-874"},  {238, "windows-1250"},
    };
    for (const auto& [n, name] : windows)
        put(n, first({name}));
    return t;
}

QString RTFReader::GetCharacterSetEncoding(std::int64_t characterSet) {
    static const QHash<std::int64_t, QString> table = characterSetEncodings(fw::isKnownEncoding);
    return table.value(characterSet);
}

QString RTFReader::encodingOf(std::int64_t characterSet) const {
    QString encoding = characterSet >= 0 ? GetCharacterSetEncoding(characterSet) : QString();
    if (encoding.isEmpty())
        encoding = oEncoding.isEmpty() ? QStringLiteral("windows-1252") : oEncoding;
    return encoding;
}

QString RTFReader::DecodeTextData(QByteArrayView bytes) const {
    bool ascii = true;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    return fw::decode(bytes, encodingOf(oStyleAttributes.font ? oStyleAttributes.font->characterSet : -1));
}

void RTFReader::EmitTextSegment(const QString& text) {
    separateEndedCell();
    Event_TextSegment(text);
}

void RTFReader::EmitEscapedCharacter(const QString& text) {
    separateEndedCell();
    Event_EscapedCharacter(text);
}

void RTFReader::endParagraph() {
    // The row's end, or a paragraph's, parts the texts already.
    cellEnded_ = false;
    // A table's paragraph of no stops of its own has its cells' edges as
    // stops (each but the last, which ends the row), the text inset by the
    // row's gap; the paragraph after it is not given them.
    auto& stops = oParagraphAttributes.tabStops;
    const bool columns = inTable_ && stops.empty() && cellEdges_.size() > 1;
    if (columns)
        for (size_t i = 0; i + 1 < cellEdges_.size(); ++i)
            stops.push_back(RTFTabEntry{1, QString(), clampLength(cellEdges_[i] + cellGap_)});
    Event_NewParagraph();
    if (columns)
        stops.clear();
    oParagraphAttributes.pageBreak = false;
}

void RTFReader::endCell() {
    // An empty cell before this one still takes its tab.
    separateEndedCell();
    cellEnded_ = true;
    inTable_ = true;
}

void RTFReader::separateEndedCell() {
    if (!cellEnded_)
        return;
    cellEnded_ = false;
    static const QString tab(QLatin1Char('\t'));
    Event_TextSegment(tab);
}

void RTFReader::ParseControlSymbol(const RTFLexer::Token& token, RTFLexer& lexer) {
    const char symbol = lexer.view(token.name())[1];
    switch (symbol) {
    case '*':
        if (!bInCommentGroup) {
            bInCommentGroup = true;
            iStartCommentGroupLevel = iGroupLevel;
        }
        break;
    case '~':
        separateEndedCell();
        Event_NonbreakingSpace();
        break;
    case '_':
        separateEndedCell();
        Event_NonbreakingHyphen();
        break;
    case '-':
        Event_HyphenationPoint();
        break;
    case '\\':
    case '{':
    case '}': {
        // Each a text made once and shared by every escape of it.
        static const QString backslash(QLatin1Char('\\')), openBrace(QLatin1Char('{')), closeBrace(QLatin1Char('}'));
        EmitEscapedCharacter(symbol == '\\' ? backslash : symbol == '{' ? openBrace : closeBrace);
        break;
    }
    case '\n':
        endParagraph();
        break;
    default:
        noteUnknown(lexer, token, "RTFReader.ParseControlSymbol");
        break;
    }
}

QString RTFReader::ParseUnicodeString(const RTFLexer::Token& first, RTFLexer& lexer) {
    lexer.Rewind(first);
    // The reader's own list, which keeps its room from one run to the next.
    auto& codes = unicodeCodes_;
    codes.clear();
    QString rest;
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        if (token.kind != RTFLexer::ControlWord || lexer.view(token.name()) != "\\u") {
            lexer.Rewind(token);
            break;
        }
        std::int64_t n = parameterOf(lexer, token).number;
        if (n < 0)
            n += 65536;
        codes.push_back(n);
        if (oStyleAttributes.unicodeSkipCount > 0)
            Skip(lexer, oStyleAttributes.unicodeSkipCount, rest);
        if (!rest.isEmpty())
            break;   // text followed the fallback: the run ends there
    }
    // A high and a low surrogate in a row make one character; a lone half
    // and a number outside Unicode become U+FFFD.
    QString out;
    out.reserve(2 * qsizetype(codes.size()) + rest.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::int64_t c = codes[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < codes.size() && codes[i + 1] >= 0xDC00 && codes[i + 1] <= 0xDFFF) {
            out += QChar(char16_t(c));
            out += QChar(char16_t(codes[i + 1]));
            ++i;
        } else if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(char32_t(c)));
            out += QChar(QChar::lowSurrogate(char32_t(c)));
        } else {
            out += QChar(char16_t(c));
        }
    }
    out += rest;
    return out;
}

void RTFReader::Skip(RTFLexer& lexer, std::int64_t count, QString& rest) {
    RTFLexer::Token token;
    while (count > 0 && lexer.NextToken(token)) {
        switch (token.kind) {
        case RTFLexer::GroupBegin:
        case RTFLexer::GroupEnd:
            lexer.Rewind(token);
            return;
        case RTFLexer::Text: {
            const auto bytes = lexer.view(token.param());
            if (bytes.size() <= count) {
                count -= bytes.size();
            } else {
                if (!bInCommentGroup)
                    rest += DecodeTextData(bytes.sliced(qsizetype(count)));
                count = 0;
            }
            break;
        }
        default:
            --count;
            break;
        }
    }
}

void RTFReader::ParseConsume(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        if (countBrace(token, start))
            return;
        oLastToken = token;
    }
}

void RTFReader::ConsumeGroup(RTFLexer& lexer) {
    RTFLexer::Token token;
    if (!lexer.NextToken(token) || token.kind != RTFLexer::GroupBegin)
        return;
    std::int64_t depth = 1;
    while (depth > 0 && lexer.NextToken(token)) {
        if (token.kind == RTFLexer::GroupBegin)
            ++depth;
        else if (token.kind == RTFLexer::GroupEnd)
            --depth;
    }
}

std::int64_t RTFReader::scriptValue(std::int64_t level, const QString& parameter) {
    const QString t = parameter.trimmed();
    if (t.isEmpty())
        return level;
    return fw::val(t) == 0 ? 0 : level;
}

RTFReader::Parameter RTFReader::parameterOf(const RTFLexer& lexer, const RTFLexer::Token& token) {
    Parameter p;
    p.text = lexer.view(token.param());
    p.present = !p.text.isEmpty();
    double v = 0;
    bool negative = false;
    for (const char c : p.text) {
        if (c == '-')
            negative = true;
        else
            v = v * 10 + (c - '0');
    }
    if (!std::isfinite(v))
        v = std::numeric_limits<double>::max();
    p.value = negative ? -v : v;
    p.number = fw::toInt64(p.value);
    return p;
}

std::int64_t RTFReader::clampLength(std::int64_t twips) {
    return std::clamp(twips, -kMaxLength, kMaxLength);
}

std::int64_t RTFReader::fontSizeOf(double halfPoints) {
    // Halves away from zero, then held to what a run can show.
    const double points = std::round(halfPoints / 2);
    return std::clamp<std::int64_t>(fw::toInt64(points), 0, kMaxFontSize);
}

fw::Color RTFReader::LookUpColor(std::int64_t index) const {
    if (index < 0 || std::uint64_t(index) >= arColors.size())
        return fw::rgb(0, 0, 0);
    return arColors[size_t(index)];
}

const RTFFont* RTFReader::fontEntry(std::int64_t number) const {
    const auto it = dictFonts.find(number);
    return it == dictFonts.end() ? nullptr : it->second.get();
}

fw::Ref<RTFFont> RTFReader::LookUpFont(std::int64_t number) const {
    const RTFFont* entry = fontEntry(number);
    return entry ? entry->clone() : fw::Ref<RTFFont>::make();
}

void RTFReader::takeFont(std::int64_t number, RTFStyleAttributes& state) const {
    if (!state.font) {
        state.font = LookUpFont(number);
        return;
    }
    const RTFFont* entry = fontEntry(number);
    state.font->font = entry ? entry->font : QString();
    state.font->characterSet = entry ? entry->characterSet : -1;
}

QString RTFReader::LookUpStyle(const QString& key) const {
    const auto it = dictParagraphStyles.constFind(key);
    if (it == dictParagraphStyles.constEnd())
        return {};
    return paragraphStyles_[size_t(*it)]->getStyleName();
}

std::vector<fw::Ref<RTFCharacterStyle>> RTFReader::getCharacterStyles() const {
    return characterStyles_;
}

std::vector<fw::Ref<RTFParagraphStyle>> RTFReader::getParagraphStyles() const {
    return paragraphStyles_;
}

} // namespace tv
