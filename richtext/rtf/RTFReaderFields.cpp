// The RTF reader's fields and pictures. A field is looked at up to three
// times from its "\field" word: is it a link, does it hold a "\shppict"
// picture, and then it is read as one of them or dropped whole. A link
// becomes one text segment, its visible result, emitted while the character
// state carries the target and the field's formatting (the field's group
// gives the state before it back when it closes). A picture becomes one
// AddPicture event for each picture its data decodes to.
//
// Each reader follows the braces it reads in iGroupLevel and stops at the
// end of the text, so a cut-off field or picture ends quietly.
#include <algorithm>

#include "framework/core/Numbers.h"
#include "framework/core/Picture.h"
#include "richtext/rtf/RTFReader.h"
#include "richtext/rtf/RTFUtilities.h"

#include <QPainter>

namespace tv {

namespace {

// A level that marks an open group (a "\*" destination, the field result)
// goes back to 0, none, once its group has closed.
void closeLevel(std::int64_t& level, std::int64_t groupLevel) {
    if (level > 0 && groupLevel < level)
        level = 0;
}

// The word that makes a field a link, matched ignoring case.
constexpr QLatin1String kHyperlinkWord("HYPERLINK");

// A token's bytes seen as text, each byte one character, without a copy.
QLatin1String latin1(QByteArrayView bytes) {
    return QLatin1String(bytes.data(), bytes.size());
}

} // namespace

void RTFReader::ParseField(RTFLexer& lexer, const RTFLexer::Token& token) {
    const std::int64_t level = iGroupLevel;
    const bool link = FieldIsHyperLink(lexer);
    lexer.Rewind(token);
    iGroupLevel = level;
    if (link) {
        ParseHyperlink(lexer);
        return;
    }
    const bool picture = FieldIsShpPict(lexer);
    lexer.Rewind(token);
    iGroupLevel = level;
    if (picture) {
        ParsePicture(lexer);
        return;
    }
    RTFLexer::Token t;
    while (lexer.NextToken(t))
        if (countBrace(t, level))
            return;
}

bool RTFReader::FieldIsHyperLink(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    // The field's word stands in its instruction: the word in the text of
    // a result or a picture does not make a link.
    bool pastInstruction = false;
    RTFLexer::Token t;
    while (lexer.NextToken(t)) {
        if (countBrace(t, start)) {
            return false;
        } else if (t.kind == RTFLexer::ControlWord) {
            const auto w = lexer.view(t.name());
            if (w == "\\pict" || w == "\\shppict" || w == "\\nonshppict" || w == "\\fldrslt")
                pastInstruction = true;
        } else if (t.kind == RTFLexer::Text && !pastInstruction) {
            if (latin1(lexer.view(t.param())).contains(kHyperlinkWord, Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

bool RTFReader::FieldIsShpPict(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    RTFLexer::Token t;
    while (lexer.NextToken(t)) {
        if (countBrace(t, start))
            return false;
        if (t.kind == RTFLexer::ControlWord && lexer.view(t.name()) == "\\shppict")
            return true;
    }
    return false;
}

void RTFReader::ParseHyperlink(RTFLexer& lexer) {
    const std::int64_t start = iGroupLevel;
    QString target;
    // The visible text is the whole field result: its pieces joined, escaped
    // bytes decoded as in running text. Instruction pieces (switches and
    // their arguments) never reach it, nor "\*" destinations and pictures
    // inside the result.
    QString visible;
    QByteArray pending;
    bool dataField = false;
    auto& c = oStyleAttributes;
    // A quoted address stays open until its closing quote: the escaped
    // characters and text pieces in between belong to the target, so an
    // address with "\{" or "\}" in it keeps its rest.
    bool targetOpen = false;
    // The run's link is set once the field is read: set at every piece, the
    // address shared with the run was copied whole at each next piece (an
    // address of escaped bytes comes a byte at a time).
    bool joined = false;
    // A piece is a view (of a text, or of the token's bytes as Latin-1): the
    // stretches between its quotes go onto the target, with no copy of it.
    const auto joinTarget = [&](auto piece) {
        qsizetype quotes = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i < piece.size(); ++i) {
            if (QChar(piece.at(i)) != u'"')
                continue;
            ++quotes;
            target += piece.sliced(from, i - from);
            from = i + 1;
        }
        target += piece.sliced(from);
        targetOpen = (quotes % 2 == 0) == targetOpen;
        joined = true;
    };
    std::int64_t resultLevel = 0;     // level of the "\fldrslt" group, 0 before it
    std::int64_t hiddenLevel = 0;     // a "\*" destination or picture inside the result
    const auto flush = [&] {
        if (!pending.isEmpty())
            visible += DecodeTextData(pending);
        pending.clear();
    };
    const auto inResult = [&] { return resultLevel > 0 && iGroupLevel >= resultLevel && hiddenLevel == 0; };
    RTFLexer::Token t;
    while (lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::ControlSymbol: {
            const char s = lexer.view(t.name())[1];
            if (s == '*' && resultLevel > 0 && hiddenLevel == 0)
                hiddenLevel = iGroupLevel;
            else if (targetOpen && (s == '\\' || s == '{' || s == '}'))
                joinTarget(QLatin1String(&s, 1));
            else if (inResult() && (s == '\\' || s == '{' || s == '}'))
                pending.append(s);
            else if (inResult() && s == '~')
                pending.append(' ');
            else if (inResult() && s == '_')
                pending.append('-');
            break;
        }
        case RTFLexer::GroupBegin:
            ++iGroupLevel;
            break;
        case RTFLexer::GroupEnd:
            --iGroupLevel;
            closeLevel(hiddenLevel, iGroupLevel);
            closeLevel(resultLevel, iGroupLevel);
            break;
        case RTFLexer::Text: {
            // Each byte one character, as GetText gives them; a text is made
            // only for a piece of the address.
            const QLatin1String text = latin1(lexer.view(t.param()));
            // Inside a quoted address the field's word is part of it (after
            // an escaped character it comes in a piece of its own): taken as
            // the word again, it began a new address and lost the one read.
            if (targetOpen && resultLevel == 0) {
                joinTarget(text);
            } else if (resultLevel == 0 && text.contains(kHyperlinkWord, Qt::CaseInsensitive)) {
                const auto at = text.indexOf(kHyperlinkWord, 0, Qt::CaseInsensitive);
                target.clear();
                targetOpen = false;
                // The text around the word, its two parts in turn (the
                // quotes of both decide whether the address is open).
                joinTarget(text.left(at));
                joinTarget(text.sliced(at + 9));
            } else if (dataField) {
                dataField = false;
            } else if (inResult()) {
                pending.append(lexer.view(t.param()));
            }
            break;
        }
        case RTFLexer::HexValue:
            if (inResult())
                RTFUtilities::appendHexToBinary(pending, lexer.view(t.param()));
            else if (targetOpen && resultLevel == 0)
                joinTarget(QStringView(DecodeTextData(RTFUtilities::hexToBinary(lexer.view(t.param())))));
            break;
        case RTFLexer::ControlWord: {
            const auto w = lexer.view(t.name());
            if (w == "\\fldrslt") {
                if (resultLevel == 0)
                    resultLevel = iGroupLevel;
            } else if (w == "\\pict" && inResult()) {
                hiddenLevel = iGroupLevel;
            } else if (w == "\\u") {
                // What follows the fallback comes back with the character:
                // dropped, a closing quote in it would leave the address open
                // over the whole result.
                const QString unicode = ParseUnicodeString(t, lexer);
                if (inResult()) {
                    flush();
                    visible += unicode;
                } else if (targetOpen && resultLevel == 0) {
                    joinTarget(QStringView(unicode));
                }
            } else if (w == "\\datafield") {
                dataField = true;
            } else if (!characterWord(lexer, t)) {
                noteUnknown(lexer, t, "RTFReader.ParseHyperlink");
            }
            break;
        }
        default:
            break;
        }
        if (iGroupLevel < start)
            break;
    }
    flush();
    if (!target.isEmpty()) {
        c.hyperlink = target;
        EmitTextSegment(visible.isEmpty() ? QStringLiteral("ERROR") : visible);
    } else if (joined) {
        c.hyperlink.clear();
    }
}

void RTFReader::ParsePicture(RTFLexer& lexer) {
    enum class Kind { None, PNG, JPEG, MacPict, EMF, OS2, WMF };
    const std::int64_t start = iGroupLevel;
    Kind kind = Kind::None;
    std::int64_t width = 0, height = 0, goalWidth = 0, goalHeight = 0;
    std::vector<QByteArray> hex;
    QByteArray binary;
    std::int64_t dataLevel = 0;
    // A "\*" destination is ignored to the "}" that closes its group.
    std::int64_t ignoreLevel = 0;
    bool shapeProperty = false;
    bool alternativeOnly = false;
    const auto decode = [&]() -> bool {
        if (hex.empty() && binary.isEmpty())
            return true;
        QByteArray bytes;
        if (!binary.isEmpty()) {
            bytes = binary;
        } else {
            qsizetype total = 0;
            for (const auto& piece : hex)
                total += piece.size();
            QByteArray digits;
            digits.reserve(total);
            for (const auto& piece : hex)
                for (const char ch : piece)
                    if (ch != ' ' && ch != '\t')
                        digits.append(ch);
            if (digits.startsWith("01")) {
                // Metafile data (it begins with the byte 01): not read.
                hex.clear();
                return iGroupLevel > start;
            }
            bytes = RTFUtilities::hexToBinary(QByteArrayView(digits));
        }
        hex.clear();
        binary.clear();
        std::optional<QImage> picture;
        switch (kind) {
        case Kind::PNG:
            picture = RTFUtilities::PNGStringToPicture(bytes);
            break;
        case Kind::JPEG:
            picture = RTFUtilities::JPEGStringToPicture(bytes);
            break;
        case Kind::MacPict:
            picture = openMacPicture(bytes, width, height, goalWidth, goalHeight);
            break;
        default:
            picture = openPicture(bytes, width, height, goalWidth, goalHeight);
            break;
        }
        if (picture && !picture->isNull()) {
            separateEndedCell();
            Event_AddPicture(*picture);
        }
        return true;
    };
    RTFLexer::Token t;
    while (lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::ControlSymbol:
            if (lexer.view(t.name()) == "\\*" && ignoreLevel == 0)
                ignoreLevel = iGroupLevel;
            break;
        case RTFLexer::ControlWord: {
            const auto w = lexer.view(t.name());
            if (ignoreLevel > 0) {
                // "{\*\shppict{\pict …}}": the picture for readers who know it.
                if (w == "\\shppict" && iGroupLevel == ignoreLevel)
                    ignoreLevel = 0;
                break;
            }
            const std::int64_t v = parameterOf(lexer, t).number;
            if (w == "\\nonshppict") {
                alternativeOnly = true;
                dataLevel = iGroupLevel;
            } else if (w == "\\pngblip") {
                kind = Kind::PNG;
            } else if (w == "\\jpegblip") {
                kind = Kind::JPEG;
            } else if (w == "\\macpict") {
                kind = Kind::MacPict;
            } else if (w == "\\emfblip") {
                kind = Kind::EMF;
            } else if (w == "\\pmmetafile") {
                kind = Kind::OS2;
            } else if (w == "\\wmetafile") {
                kind = Kind::WMF;
            } else if (w == "\\picw") {
                width = v;
            } else if (w == "\\pich") {
                height = v;
            } else if (w == "\\picwgoal") {
                goalWidth = v;
            } else if (w == "\\pichgoal") {
                goalHeight = v;
            } else if (w == "\\bliptag") {
            } else if (w == "\\sn" || w == "\\sp" || w == "\\sv") {
                shapeProperty = true;
            } else if (w == "\\bin") {
                if (!alternativeOnly && !shapeProperty) {
                    if (dataLevel == 0)
                        dataLevel = iGroupLevel;
                    binary.append(lexer.view(t.param()));
                }
            } else {
                noteUnknown(lexer, t, "RTFReader.ParsePicture");
            }
            break;
        }
        case RTFLexer::GroupBegin:
            ++iGroupLevel;
            break;
        case RTFLexer::GroupEnd:
            --iGroupLevel;
            closeLevel(ignoreLevel, iGroupLevel);
            shapeProperty = false;
            if (!alternativeOnly && iGroupLevel < dataLevel && !decode())
                return;
            if (iGroupLevel < start)
                return;
            break;
        case RTFLexer::Text:
            if (ignoreLevel == 0 && !shapeProperty && !alternativeOnly) {
                if (dataLevel == 0)
                    dataLevel = iGroupLevel;
                hex.push_back(lexer.GetData(t.param()));
            }
            shapeProperty = false;
            break;
        default:
            break;
        }
    }
}

std::optional<QImage> RTFReader::openPicture(const QByteArray& bytes, std::int64_t width, std::int64_t height,
                                             std::int64_t goalWidth, std::int64_t goalHeight) {
    auto picture = RTFUtilities::stringToPicture(bytes);
    std::int64_t w = width, h = height;
    if (goalWidth > 0 && goalHeight > 0) {
        w = goalWidth / 20;
        h = goalHeight / 20;
    }
    if (!picture || w <= 0 || h <= 0)
        return picture;
    // The picture is drawn at the size the text asks for, so that size is
    // what would be allocated: one larger than a picture may be keeps the
    // size it was decoded at (already held to the bounds), not left out.
    if (w > RTFUtilities::kMaxPictureSide || h > RTFUtilities::kMaxPictureSide ||
        double(w) * double(h) > double(RTFUtilities::kMaxPicturePixels))
        return picture;
    fw::Picture target(int(w), int(h), 32);
    {
        QPainter painter(&target.graphics());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, int(w), int(h)), *picture, picture->rect());
    }
    return target.image();
}

std::optional<QImage> RTFReader::openMacPicture(const QByteArray& bytes, std::int64_t width, std::int64_t height,
                                                std::int64_t goalWidth, std::int64_t goalHeight) {
    return openPicture(QByteArray(512, '\0') + bytes, width, height, goalWidth, goalHeight);
}

} // namespace tv
