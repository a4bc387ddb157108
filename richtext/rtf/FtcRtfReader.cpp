#include "richtext/rtf/FtcRtfReader.h"

#include <algorithm>

#include <QStringList>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

struct CharState {
    bool bold = false, italic = false, underline = false, strike = false;
    std::int64_t size = 12;   // points
    std::int64_t font = -1;   // index in the font table
    std::int64_t color = 0;   // index in the colour table, 0 automatic
    std::int64_t script = 0;
    bool skip = false;        // inside a destination that is not text
    int destination = 0;      // 1 font table, 2 colour table
    std::int64_t uc = 1;
};

bool isLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

[[noreturn]] void fail(const QString& why) {
    throw fw::UnsupportedFormatException(QStringLiteral("The RTF text cannot be read: %1").arg(why));
}

} // namespace

FtcRtfReader::FtcRtfReader(const fw::Ref<FTDocument>& document, bool useDocumentAttributes, bool applyStyles)
    : document_(document), useDocumentAttributes_(useDocumentAttributes), applyStyles_(applyStyles) {}

void FtcRtfReader::parse(const QString& rtf) {
    paragraphs_.clear();
    if (rtf.size() > kMaxCharacters)
        fail(QStringLiteral("it is too large (%1 characters; at most %2)").arg(rtf.size()).arg(kMaxCharacters));
    const QString head = rtf.trimmed();
    if (!head.startsWith(QLatin1String("{\\rtf")))
        fail(QStringLiteral("it does not begin with \"{\\rtf\""));
    const auto control = document_ ? document_->parentControl() : fw::Ref<FormattedTextInterface>();
    if (!control)
        throw fw::NilObjectException(QStringLiteral("The RTF reader has no control"));

    QStringList fonts;
    std::vector<fw::Color> colors;
    int red = 0, green = 0, blue = 0;
    QString fontName;
    std::vector<CharState> stack{CharState{}};
    std::int64_t alignment = 1;
    bool pageBreak = false;
    QString text;
    fw::Ref<FTParagraph> paragraph;
    std::int64_t skipChars = 0;

    const auto newParagraph = [&] {
        paragraph = FTParagraph::make(control);
        paragraph->pa.alignment = alignment;
        paragraph->pa.pageBreak = pageBreak;
        paragraphs_.push_back(paragraph);
    };
    const auto flush = [&] {
        if (text.isEmpty())
            return;
        if (!paragraph)
            newParagraph();
        const auto& s = stack.back();
        auto run = fw::Ref<FTStyleRun>::make(control, text, true);
        run->bold = s.bold;
        run->italic = s.italic;
        run->underline = s.underline;
        run->strikeThrough = s.strike;
        run->setFontSize(s.size);
        run->scriptLevel = s.script;
        if (s.font >= 0 && s.font < fonts.size())
            run->setFont(fonts[s.font]);
        if (s.color > 0 && size_t(s.color) <= colors.size())
            run->textColor = colors[size_t(s.color - 1)];
        paragraph->addObject(run);
        text.clear();
    };
    const auto addItem = [&](const fw::Ref<FTObject>& item) {
        flush();
        if (!paragraph)
            newParagraph();
        paragraph->addObject(item);
    };
    const auto addText = [&](QChar c) {
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        auto& s = stack.back();
        if (s.destination == 1) {
            if (c == u';') {
                fonts << fontName.trimmed();
                fontName.clear();
            } else {
                fontName += c;
            }
            return;
        }
        if (s.destination == 2) {
            if (c == u';')
                colors.push_back(fw::rgb(red, green, blue)), red = green = blue = 0;
            return;
        }
        if (!s.skip)
            text += c;
    };

    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf.at(i);
        if (c == u'{') {
            flush();
            if (int(stack.size()) >= kMaxDepth)
                fail(QStringLiteral("its groups are nested more than %1 deep").arg(kMaxDepth));
            stack.push_back(stack.back());
            skipChars = 0;
        } else if (c == u'}') {
            flush();
            if (stack.size() > 1)
                stack.pop_back();
            skipChars = 0;
        } else if (c == u'\\') {
            if (i + 1 >= n)
                break;
            const QChar next = rtf.at(i + 1);
            if (!isLetter(next)) {
                ++i;
                if (next == u'\'') {
                    bool ok = false;
                    const int code = rtf.mid(i + 1, 2).toInt(&ok, 16);
                    i += 2;
                    if (ok)
                        addText(QChar(char16_t(code)));   // the Latin-1 code page
                } else if (next == u'*') {
                    stack.back().skip = true;
                } else if (next == u'~') {
                    addText(QChar(0xA0));
                } else if (next == u'\\' || next == u'{' || next == u'}') {
                    addText(next);
                } else if (next == u'\n' || next == u'\r') {
                    flush();
                    if (!stack.back().skip) {
                        if (!paragraph)
                            newParagraph();
                        paragraph = {};
                    }
                }
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isLetter(rtf.at(j)))
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            bool hasValue = false;
            std::int64_t value = 0;
            qsizetype k = j;
            if (k < n && (rtf.at(k) == u'-' || rtf.at(k).isDigit())) {
                ++k;
                while (k < n && rtf.at(k).isDigit() && k - j < 11)
                    ++k;
                value = rtf.mid(j, k - j).toLongLong();
                hasValue = true;
            }
            if (k < n && rtf.at(k) == u' ')
                ++k;
            i = k - 1;
            auto& s = stack.back();
            const bool on = !hasValue || value != 0;
            if (word == QLatin1String("fonttbl")) {
                s.destination = 1;
            } else if (word == QLatin1String("colortbl")) {
                s.destination = 2;
            } else if (word == QLatin1String("stylesheet") || word == QLatin1String("info") ||
                       word == QLatin1String("pict") || word == QLatin1String("header") ||
                       word == QLatin1String("footer") || word == QLatin1String("footnote") ||
                       word == QLatin1String("object") || word == QLatin1String("fldinst")) {
                s.skip = true;
            } else if (s.destination == 2) {
                if (word == QLatin1String("red"))
                    red = int(std::clamp<std::int64_t>(value, 0, 255));
                else if (word == QLatin1String("green"))
                    green = int(std::clamp<std::int64_t>(value, 0, 255));
                else if (word == QLatin1String("blue"))
                    blue = int(std::clamp<std::int64_t>(value, 0, 255));
            } else if (s.destination == 1 || s.skip) {
                continue;
            } else if (word == QLatin1String("par")) {
                flush();
                if (!paragraph)
                    newParagraph();
                paragraph = {};
                pageBreak = false;
            } else if (word == QLatin1String("pard")) {
                flush();
                alignment = 1;
                pageBreak = false;
                if (paragraph)
                    paragraph->pa.alignment = alignment, paragraph->pa.pageBreak = false;
            } else if (word == QLatin1String("plain")) {
                flush();
                const auto keep = s;
                s = CharState{};
                s.uc = keep.uc;
            } else if (word == QLatin1String("qc") || word == QLatin1String("qr") || word == QLatin1String("ql") ||
                       word == QLatin1String("qj")) {
                alignment = word == QLatin1String("qc") ? 2 : word == QLatin1String("qr") ? 3 : 1;
                if (paragraph)
                    paragraph->pa.alignment = alignment;
            } else if (word == QLatin1String("pagebb") || word == QLatin1String("page")) {
                pageBreak = true;
                if (paragraph && paragraph->getLength() == 0)
                    paragraph->pa.pageBreak = true;
            } else if (word == QLatin1String("tab")) {
                addItem(fw::Ref<FTTab>::make(control, true));
            } else if (word == QLatin1String("line")) {
                addItem(fw::Ref<FTSoftReturn>::make(control, true));
            } else if (word == QLatin1String("b")) {
                flush(), s.bold = on;
            } else if (word == QLatin1String("i")) {
                flush(), s.italic = on;
            } else if (word == QLatin1String("ul")) {
                flush(), s.underline = on;
            } else if (word == QLatin1String("ulnone")) {
                flush(), s.underline = false;
            } else if (word == QLatin1String("strike")) {
                flush(), s.strike = on;
            } else if (word == QLatin1String("super")) {
                flush(), s.script = 1;
            } else if (word == QLatin1String("sub")) {
                flush(), s.script = -1;
            } else if (word == QLatin1String("nosupersub")) {
                flush(), s.script = 0;
            } else if (word == QLatin1String("fs") && hasValue && value > 0) {
                flush(), s.size = std::clamp<std::int64_t>(value / 2, 1, 1638);
            } else if (word == QLatin1String("f") && hasValue) {
                flush(), s.font = value;
            } else if (word == QLatin1String("cf") && hasValue) {
                flush(), s.color = value;
            } else if (word == QLatin1String("uc") && hasValue) {
                s.uc = std::clamp<std::int64_t>(value, 0, 10);
            } else if (word == QLatin1String("u") && hasValue) {
                addText(QChar(char16_t(std::uint16_t(std::int16_t(value)))));
                skipChars = s.uc;
            } else if (word == QLatin1String("paperw") && hasValue) {
                hasPage_ = true, page_.pageWidth = value / 1440.0;
            } else if (word == QLatin1String("paperh") && hasValue) {
                hasPage_ = true, page_.pageHeight = value / 1440.0;
            } else if (word == QLatin1String("margl") && hasValue) {
                margins_.left = value / 1440.0;
            } else if (word == QLatin1String("margr") && hasValue) {
                margins_.right = value / 1440.0;
            } else if (word == QLatin1String("margt") && hasValue) {
                margins_.top = value / 1440.0;
            } else if (word == QLatin1String("margb") && hasValue) {
                margins_.bottom = value / 1440.0;
            }
        } else if (c == u'\r' || c == u'\n') {
            continue;
        } else {
            if (stack.back().destination == 1 && fontName.isEmpty() && c == u' ')
                continue;
            addText(c);
        }
    }
    flush();
    // Each paragraph end splits: a text that ends with one leaves an empty
    // paragraph after it, where the caret goes.
    if (!paragraph && !paragraphs_.empty())
        newParagraph();
    for (const auto& p : paragraphs_)
        if (p->isEmpty())
            p->addObject(fw::Ref<FTStyleRun>::make(control, QString(), true));
}

} // namespace tv
