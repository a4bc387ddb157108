// The RTF reader's header groups: the font table, the colour table, the
// stylesheet with its character-style entries, and the information group.
// Each reads its group from the shared lexer to the "}" that closes it,
// counting braces in iGroupLevel, and returns with the level back outside
// the group (the parse loop then restores the state the group's "{" saved).
// The tables are only added to: a second table adds to the first.
#include <algorithm>

#include "framework/core/Encoding.h"
#include "framework/core/Numbers.h"
#include "richtext/rtf/RTFCharacterStyle.h"
#include "richtext/rtf/RTFParagraphStyle.h"
#include "richtext/rtf/RTFReader.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

namespace {

// An entry's name as its tokens give it: text and escaped bytes, decoded
// together (so a double-byte character written as two escapes stays whole),
// and Unicode escapes, each in its place. The name ends at its first ";".
class EntryName {
public:
    template <class Decode>
    void flush(const Decode& decode) {
        if (!pending_.isEmpty())
            text_ += decode(pending_);
        pending_.clear();
    }
    void append(const RTFLexer& lexer, const RTFLexer::Token& token) {
        if (token.kind == RTFLexer::HexValue)
            RTFUtilities::appendHexToBinary(pending_, lexer.view(token.param()));
        else
            pending_.append(lexer.view(token.param()));
    }
    template <class Decode>
    void appendUnicode(const QString& characters, const Decode& decode) {
        flush(decode);
        text_ += characters;
    }
    // The name so far, up to its first ";"; the builder is empty after.
    template <class Decode>
    QString take(const Decode& decode) {
        flush(decode);
        QString name = text_;
        text_.clear();
        const auto semicolon = name.indexOf(QLatin1Char(';'));
        return semicolon < 0 ? name : name.left(semicolon);
    }
    void clear() {
        text_.clear();
        pending_.clear();
    }
    bool isEmpty() const { return text_.isEmpty() && pending_.isEmpty(); }

private:
    QString text_;
    QByteArray pending_;
};

} // namespace

// A "\u" run inside a table: the characters, with the table's own fallback
// count (its "\uc" words), the text after a fallback joining them.
QString RTFReader::tableUnicode(const RTFLexer::Token& token, RTFLexer& lexer, std::int64_t skipCount) {
    const std::int64_t outer = oStyleAttributes.unicodeSkipCount;
    oStyleAttributes.unicodeSkipCount = skipCount;
    const QString characters = ParseUnicodeString(token, lexer);
    oStyleAttributes.unicodeSkipCount = outer;
    return characters;
}

void RTFReader::ParseFontTable(RTFLexer& lexer) {
    // The "{" before "\fonttbl" is already counted: the table ends at the
    // "}" that takes the level below the one at entry.
    const std::int64_t start = iGroupLevel;
    auto symbol = fw::Ref<RTFFont>::make();
    symbol->font = QStringLiteral("Symbol");
    symbol->characterSet = 77;
    dictFonts[2147483647] = symbol;
    fw::Ref<RTFFont> current;
    EntryName name;
    // The fallback count of "\u" escapes: the text's, or what a "\uc" of
    // the table gives, back to the text's at each closing brace.
    const std::int64_t outerSkip = oStyleAttributes.unicodeSkipCount;
    std::int64_t skipCount = outerSkip;
    // A "\*" group (a panose number, an alternative name) is skipped to its
    // own closing brace.
    std::int64_t skipLevel = -1;
    // The font's character set decides how its name's bytes read.
    const auto decode = [&](const QByteArray& bytes) {
        return fw::decode(bytes, encodingOf(current ? current->characterSet : -1));
    };
    const auto finish = [&] {
        if (current && !name.isEmpty())
            current->font = name.take(decode);
        name.clear();
    };
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        const bool skipping = skipLevel >= 0;
        switch (token.kind) {
        case RTFLexer::GroupBegin:
            ++iGroupLevel;
            break;
        case RTFLexer::GroupEnd:
            --iGroupLevel;
            skipCount = outerSkip;
            if (skipping && iGroupLevel < skipLevel)
                skipLevel = -1;
            if (iGroupLevel < start) {
                finish();
                return;
            }
            break;
        case RTFLexer::ControlSymbol:
            if (!skipping && lexer.view(token.name()) == "\\*")
                skipLevel = iGroupLevel;
            break;
        case RTFLexer::ControlWord: {
            if (skipping)
                break;
            const auto word = lexer.view(token.name());
            if (word == "\\f") {
                finish();
                current = fw::Ref<RTFFont>::make();
                dictFonts[parameterOf(lexer, token).number] = current;
            } else if (word == "\\fcharset") {
                if (current)
                    current->characterSet = parameterOf(lexer, token).number;
            } else if (word == "\\uc") {
                skipCount = std::max<std::int64_t>(parameterOf(lexer, token).number, 0);
            } else if (word == "\\u") {
                // Read even without a font, so that its fallback is passed over.
                const QString characters = tableUnicode(token, lexer, skipCount);
                if (current)
                    name.appendUnicode(characters, decode);
            } else {
                noteUnknown(lexer, token, "RTFReader.ParseFontTable");
            }
            break;
        }
        case RTFLexer::Text:
        case RTFLexer::HexValue:
            // An escaped byte is part of the name ("Caf\'e9").
            if (!skipping && current)
                name.append(lexer, token);
            break;
        default:
            break;
        }
        oLastToken = token;
    }
    finish();
}

void RTFReader::ParseColorTable(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    std::int64_t red = -1, green = -1, blue = -1;
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        if (countBrace(token, start)) {
            break;
        } else if (token.kind == RTFLexer::ControlWord) {
            const auto word = lexer.view(token.name());
            const std::int64_t n = parameterOf(lexer, token).number;
            if (word == "\\red")
                red = n;
            else if (word == "\\green")
                green = n;
            else if (word == "\\blue")
                blue = n;
            else
                noteUnknown(lexer, token, "RTFReader.ParseColorTable");
        } else if (token.kind == RTFLexer::Text) {
            if (red != -1 && green != -1 && blue != -1) {
                const auto part = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, 0, 255)); };
                arColors.push_back(fw::rgb(part(red), part(green), part(blue)));
                red = green = blue = -1;
            }
        }
        oLastToken = token;
    }
    if (arColors.empty())
        arColors.push_back(fw::rgb(0, 0, 0));
}

void RTFReader::storeParagraphStyle(const fw::Ref<RTFParagraphStyle>& style, const QString& name) {
    style->SetStyleName(name);
    paragraphStyleNames_.insert(style->getStyleNumber(), name);
    const auto it = dictParagraphStyles.constFind(name);
    if (it != dictParagraphStyles.constEnd()) {
        paragraphStyles_[size_t(*it)] = style;
        return;
    }
    dictParagraphStyles.insert(name, qsizetype(paragraphStyles_.size()));
    paragraphStyles_.push_back(style);
}

void RTFReader::storeCharacterStyle(const fw::Ref<RTFCharacterStyle>& style, const QString& name) {
    style->SetStyleName(name);
    const auto it = dictCharacterStyles.constFind(name);
    if (it != dictCharacterStyles.constEnd()) {
        characterStyles_[size_t(*it)] = style;
        return;
    }
    dictCharacterStyles.insert(name, qsizetype(characterStyles_.size()));
    characterStyles_.push_back(style);
}

// The formatting words of a stylesheet entry; the paragraph words only for
// paragraph styles. True when the word was one of them.
bool RTFReader::styleWord(RTFLexer& lexer, const RTFLexer::Token& token, RTFCharacterStyle& style,
                          bool paragraphWords, RTFParagraphStyle* paragraph) {
    const auto word = lexer.view(token.name());
    const Parameter p = parameterOf(lexer, token);
    const std::int64_t N = p.number;
    const auto inches = [](std::int64_t twips) { return RTFUtilities::TWIPSToInches(clampLength(twips)); };
    if (paragraphWords && paragraph) {
        if (word == "\\ql")
            return paragraph->setAlignment(1), true;
        if (word == "\\qc")
            return paragraph->setAlignment(2), true;
        if (word == "\\qr")
            return paragraph->setAlignment(3), true;
        if (word == "\\li")
            return paragraph->setLeftMargin(inches(N)), true;
        if (word == "\\ri")
            return paragraph->setRightMargin(inches(N)), true;
        if (word == "\\fi")
            return paragraph->setFirstIndent(inches(N)), true;
        if (word == "\\sb")
            return paragraph->setBeforeSpace(inches(N)), true;
        if (word == "\\sa")
            return paragraph->setAfterSpace(inches(N)), true;
        // Styles count line spacing in lines; "\sl" gives twips (240 a line).
        if (word == "\\sl")
            return paragraph->setLineSpacing(double(std::abs(clampLength(N))) / 240.0), true;
        if (word == "\\slmult")
            return true;
    }
    if (word == "\\cb")
        return style.setBackgroundColor(LookUpColor(N - 1)), true;
    if (word == "\\f") {
        const RTFFont* entry = fontEntry(N);
        return style.setFontName(entry ? entry->font : QString()), true;
    }
    if (word == "\\fs")
        return style.setFontSize(fontSizeOf(p.value)), true;
    // The toggle rule of the text holds here too: "\b0" is not bold.
    if (word == "\\b")
        return style.setBold(p.toggle()), true;
    if (word == "\\expndtw")
        return style.setCharacterSpacing(fw::toInt64(p.value / 240 * 100)), true;
    if (word == "\\i")
        return style.setItalic(p.toggle()), true;
    if (word == "\\strike")
        return style.setStrikeThrough(p.toggle()), true;
    if (word == "\\ul")
        return style.setUnderline(p.toggle()), true;
    if (word == "\\ulnone")
        return style.setUnderline(false), true;
    if (word == "\\super")
        return style.setScriptLevel(scriptValue(1, lexer.GetText(token.param()))), true;
    if (word == "\\sub")
        return style.setScriptLevel(scriptValue(-1, lexer.GetText(token.param()))), true;
    if (word == "\\cf")
        return style.setTextColor(LookUpColor(N - 1)), true;
    if (word == "\\s")
        return style.setStyleNumber(N), true;
    if (word == "\\shad")
        return style.setShadow(p.toggle()), true;
    if (word == "\\shadc")
        return style.setShadowColor(LookUpColor(N - 1)), true;
    if (word == "\\shado")
        return style.setShadowOpacity(p.value), true;
    if (word == "\\shadr")
        return style.setShadowBlur(p.value / 20), true;
    if (word == "\\shadx")
        return style.setShadowOffset(p.value / 20), true;
    return false;
}

void RTFReader::ParseStyleSheet(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    auto current = fw::Ref<RTFParagraphStyle>::make(QStringLiteral("unknown"));
    EntryName name;
    const auto decode = [&](const QByteArray& bytes) { return DecodeTextData(bytes); };
    // The fallback count of "\u" escapes, as in the font table.
    const std::int64_t outerSkip = oStyleAttributes.unicodeSkipCount;
    std::int64_t skipCount = outerSkip;
    // An entry is stored under its whole name when it ends; one without a
    // name is not stored.
    const auto finish = [&] {
        if (const QString text = name.take(decode).trimmed(); !text.isEmpty())
            storeParagraphStyle(current, text);
        name.clear();
    };
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        switch (token.kind) {
        case RTFLexer::GroupBegin:
            ++iGroupLevel;
            if (iGroupLevel == start + 1) {
                finish();
                current = fw::Ref<RTFParagraphStyle>::make(QStringLiteral("unknown"));
            }
            break;
        case RTFLexer::GroupEnd:
            --iGroupLevel;
            skipCount = outerSkip;
            if (iGroupLevel == start)
                finish();
            if (iGroupLevel < start) {
                finish();
                return;
            }
            break;
        case RTFLexer::ControlWord: {
            const auto word = lexer.view(token.name());
            if (word == "\\cs") {
                ParseCharacterStyles(lexer, parameterOf(lexer, token).number, skipCount);
                skipCount = outerSkip;
                name.clear();
                current = fw::Ref<RTFParagraphStyle>::make(QStringLiteral("unknown"));
                if (iGroupLevel < start)
                    return;
            } else if (word == "\\uc") {
                skipCount = std::max<std::int64_t>(parameterOf(lexer, token).number, 0);
            } else if (word == "\\u") {
                name.appendUnicode(tableUnicode(token, lexer, skipCount), decode);
            } else if (!styleWord(lexer, token, *current, true, current.get())) {
                noteUnknown(lexer, token, "RTFReader.ParseStyleSheet");
            }
            break;
        }
        case RTFLexer::Text:
        case RTFLexer::HexValue:
            name.append(lexer, token);
            break;
        default:
            break;
        }
        oLastToken = token;
    }
    finish();
}

void RTFReader::ParseCharacterStyles(RTFLexer& lexer, std::int64_t number, std::int64_t skipCount) {
    const std::int64_t start = iGroupLevel;
    auto current = fw::Ref<RTFCharacterStyle>::make(QStringLiteral("Unknown"));
    current->setStyleNumber(number);
    EntryName name;
    const auto decode = [&](const QByteArray& bytes) { return DecodeTextData(bytes); };
    const std::int64_t outerSkip = skipCount;
    const auto finish = [&] {
        if (const QString text = name.take(decode).trimmed(); !text.isEmpty())
            storeCharacterStyle(current, text);
    };
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        if (countBrace(token, start)) {
            finish();
            return;
        }
        switch (token.kind) {
        case RTFLexer::GroupEnd:
            skipCount = outerSkip;
            break;
        case RTFLexer::ControlWord: {
            const auto word = lexer.view(token.name());
            if (word == "\\uc")
                skipCount = std::max<std::int64_t>(parameterOf(lexer, token).number, 0);
            else if (word == "\\u")
                name.appendUnicode(tableUnicode(token, lexer, skipCount), decode);
            else if (!styleWord(lexer, token, *current, false, nullptr))
                noteUnknown(lexer, token, "RTFReader.ParseCharacterStyles");
            break;
        }
        case RTFLexer::Text:
        case RTFLexer::HexValue:
            name.append(lexer, token);
            break;
        default:
            break;
        }
        oLastToken = token;
    }
    finish();
}

void RTFReader::ParseDocumentInfo(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    RTFLexer::Token token;
    while (lexer.NextToken(token)) {
        if (countBrace(token, start)) {
            return;
        } else if (token.kind == RTFLexer::ControlWord) {
            noteUnknown(lexer, token, "RTFReader.ParseDocumentInfo");
        }
        oLastToken = token;
    }
}

} // namespace tv
