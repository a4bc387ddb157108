// The check a whole RTF document passes before it replaces a document's
// content: one pass of the lexer over the bytes, nothing built.
#include "framework/core/Exceptions.h"
#include "richtext/rtf/FtcRtfReader.h"
#include "richtext/rtf/RTFLexer.h"
#include "richtext/rtf/RTFUtilities.h"

namespace tv {

namespace {

// Throws and never returns, so code after a failed test can rely on that test having passed.
[[noreturn]] void refuse(const QString& why) {
    throw fw::UnsupportedFormatException(QStringLiteral("The RTF text cannot be read: %1").arg(why));
}

// The size a picture group claims, as the reader takes it: the goal size
// (twips) when both sides are given, else the picture's own.
struct PictureClaim {
    std::int64_t depth = 0;   // the group's depth; 0 while no picture is open
    std::int64_t width = 0, height = 0, goalWidth = 0, goalHeight = 0;

    // A twip is a twentieth of a pixel here: goals of 30000 by 15000 claim 1500 × 750. The side
    // test comes first so that the product is taken only of sides within the limit, and cannot
    // overflow on a huge claim.
    void check() const {
        std::int64_t w = width, h = height;
        if (goalWidth > 0 && goalHeight > 0)
            w = goalWidth / 20, h = goalHeight / 20;
        if (w > RTFUtilities::kMaxPictureSide || h > RTFUtilities::kMaxPictureSide ||
            (w > 0 && h > 0 && w * h > RTFUtilities::kMaxPicturePixels))
            refuse(QStringLiteral("a picture claims %1 × %2 pixels, more than a picture may hold (%3 a side, %4 "
                                  "in all)")
                       .arg(w)
                       .arg(h)
                       .arg(RTFUtilities::kMaxPictureSide)
                       .arg(RTFUtilities::kMaxPicturePixels));
    }
};

} // namespace

// Stricter than FtcRtfReader::read, which takes a text with groups left open and only counts them;
// here that text is refused by exception.
void FtcRtfReader::checkWholeDocument(const QByteArray& rtf) {
    if (rtf.size() > kMaxCharacters)
        refuse(QStringLiteral("it is too large (%1 bytes; at most %2)").arg(rtf.size()).arg(kMaxCharacters));
    if (!isRTF(rtf))
        refuse(QStringLiteral("it does not begin with \"{\\rtf\""));
    RTFLexer lexer(rtf);
    RTFLexer::Token t;
    std::int64_t depth = 0;
    bool closed = false;
    PictureClaim picture;
    while (lexer.NextToken(t)) {
        switch (t.kind) {
        case RTFLexer::GroupBegin:
            // Text after the closing brace passes; only a new group is refused. Offsets count from
            // 0, the message from 1.
            if (closed)
                refuse(QStringLiteral("a group at byte %1 follows the document's closing brace").arg(t.offset + 1));
            ++depth;
            break;
        case RTFLexer::GroupEnd:
            if (depth == 0)
                refuse(QStringLiteral("the closing brace at byte %1 closes no group").arg(t.offset + 1));
            // Compared before depth drops: in "{\rtf1{\pict ...}}" the picture opens at depth 2
            // and is checked at the brace met at depth 2. Waiting for that brace lets the size
            // words come in any order.
            if (depth == picture.depth) {
                picture.check();
                picture = {};
            }
            closed = --depth == 0;
            break;
        case RTFLexer::ControlWord: {
            const QByteArrayView name = lexer.view(t.name());
            if (name == "\\pict") {
                picture = {};
                picture.depth = depth;
            } else if (picture.depth > 0) {
                // A word without a number gives 0, which check takes as a size not given.
                const std::int64_t value = lexer.GetText(t.param()).toLongLong();
                if (name == "\\picw")
                    picture.width = value;
                else if (name == "\\pich")
                    picture.height = value;
                else if (name == "\\picwgoal")
                    picture.goalWidth = value;
                else if (name == "\\pichgoal")
                    picture.goalHeight = value;
            }
            break;
        }
        default:
            break;
        }
    }
    // The loop also stops on an error, so the last token's kind tells that from a plain end.
    if (t.kind == RTFLexer::Error)
        refuse(QStringLiteral("it ends in a lone backslash"));
    if (depth > 0)
        refuse(QStringLiteral("it ends with %1 group(s) still open: the file is cut off").arg(depth));
}

} // namespace tv
