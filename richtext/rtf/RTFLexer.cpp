#include "richtext/rtf/RTFLexer.h"

#include <algorithm>
#include <cstring>

#include "framework/core/Exceptions.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// What ends a run of text.
constexpr const char* kTextEnds = "\r\n\\{}";

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The length of the run at p of characters that pass the test; the zero
// byte after the buffer passes none, so the run ends there at the latest.
// A name or a number is a few bytes long: a loop of plain tests is cheaper
// than a C library span, which builds its table of the set at every call.
template <typename Test>
std::int64_t spanOf(const char* p, Test test) {
    const char* q = p;
    while (test(*q))
        ++q;
    return std::int64_t(q - p);
}

} // namespace

// The buffer is a QByteArray's, which always ends in a zero byte: the runs of
// letters, digits and line ends are measured by plain loops and text by the
// C library's span function (a long text is scanned many bytes at a time),
// which all stop at that zero at the latest. A zero byte inside the text is
// text.
RTFLexer::RTFLexer(const QByteArray& text) : mBufferObject(text) {
    // A text of its own memory is shared, not copied: no one can change it
    // in place while the lexer holds it, and its zero byte is there. Bytes
    // it only points to (raw data) are copied, for that zero.
    if (!mBufferObject.data_ptr().isMutable())
        mBufferObject.detach();
    mBuffer = mBufferObject.constData();
    mSize = mBufferObject.size();
}

QByteArray RTFLexer::GetData(StringRef ref) const {
    return QByteArray(mBuffer + ref.offset, qsizetype(ref.length));
}

QString RTFLexer::GetText(StringRef ref) const {
    return QString::fromLatin1(mBuffer + ref.offset, qsizetype(ref.length));
}

bool RTFLexer::NextToken(Token& token) {
    // A long text takes a while to read: every so many tokens, whichever
    // reader pulls them, say how far it is, so that an open's box answers
    // (and its Stop stops the read) all through it.
    if (++mTokens % kTokensPerReport == 0)
        WorkProgress::reportShare(WorkProgress::Stage::Reading, double(mOffset) / double(std::max<std::int64_t>(mSize, 1)));
    token = Token{};
    if (mOffset >= mSize)
        return false;
    token.offset = mOffset;
    mOffset += spanOf(mBuffer + mOffset, isLineEnd);
    if (mOffset >= mSize) {
        // Line ends after the last token: the end.
        token.length = mOffset - token.offset;
        return false;
    }
    const char c = mBuffer[mOffset];
    if (c == '\\') {
        if (mOffset + 1 >= mSize) {
            token.kind = Error;
            token.paramOffset = mOffset;
            token.paramLength = 1;
            mOffset = mSize;
            return false;
        }
        const char next = mBuffer[mOffset + 1];
        if (next == '\'') {
            ProcessCharsetValue(token);
        } else if (isLower(next)) {
            ProcessControlWord(token);
        } else {
            token.kind = ControlSymbol;
            token.nameOffset = mOffset;
            token.nameLength = 2;
            mOffset += 2;
        }
    } else if (c == '{') {
        token.kind = GroupBegin;
        ++mOffset;
    } else if (c == '}') {
        token.kind = GroupEnd;
        ++mOffset;
    } else {
        ProcessText(token);
    }
    token.length = mOffset - token.offset;
    return true;
}

void RTFLexer::ProcessControlWord(Token& token) {
    token.kind = ControlWord;
    token.nameOffset = mOffset;
    ++mOffset;
    mOffset += std::min(spanOf(mBuffer + mOffset, isLower), kMaxNameLetters);
    token.nameLength = mOffset - token.nameOffset;
    if (mOffset >= mSize)
        return;
    token.paramOffset = mOffset;
    if (mBuffer[mOffset] == '-')
        ++mOffset;
    mOffset += spanOf(mBuffer + mOffset, isDigit);
    token.paramLength = mOffset - token.paramOffset;
    if (token.paramLength == 0)
        token.paramOffset = 0;
    if (mOffset < mSize && mBuffer[mOffset] == ' ')
        ++mOffset;
    if (token.nameLength == 4 && mBuffer[token.nameOffset + 1] == 'b' && mBuffer[token.nameOffset + 2] == 'i' &&
        mBuffer[token.nameOffset + 3] == 'n')
        ProcessBinaryData(token);
}

void RTFLexer::ProcessBinaryData(Token& token) {
    // The count is read digit by digit so that a long one cannot overflow:
    // anything beyond the bytes left is as bad as a negative count, and both
    // are an Error token after which reading goes on with the next byte.
    const std::int64_t left = mSize - mOffset;
    bool negative = false;
    std::int64_t count = 0;
    bool tooLarge = false;
    for (std::int64_t i = 0; i < token.paramLength; ++i) {
        const char d = mBuffer[token.paramOffset + i];
        if (d == '-') {
            negative = true;
            continue;
        }
        count = count * 10 + (d - '0');
        if (count > left) {
            tooLarge = true;
            break;
        }
    }
    if (negative && count > 0)
        tooLarge = true;
    if (tooLarge || count > left) {
        token.kind = Error;
        return;
    }
    token.paramOffset = mOffset;
    token.paramLength = count;
    mOffset += count;
}

void RTFLexer::ProcessCharsetValue(Token& token) {
    const std::int64_t p = mOffset;
    token.nameOffset = p;
    token.nameLength = 2;
    mOffset = p + 2;
    if (mSize < p + 4) {
        token.kind = Error;
        token.paramOffset = p + 2;
        token.paramLength = mSize - (p + 2);
        mOffset = mSize;
    } else if (!isHex(mBuffer[p + 2])) {
        token.kind = Error;
        token.paramOffset = p + 2;
        token.paramLength = 1;
        mOffset = p + 3;
    } else if (!isHex(mBuffer[p + 3])) {
        token.kind = Error;
        token.paramOffset = p + 3;
        token.paramLength = 1;
        mOffset = p + 4;
    } else {
        token.kind = HexValue;
        token.paramOffset = p + 2;
        token.paramLength = 2;
        mOffset = p + 4;
    }
}

void RTFLexer::ProcessText(Token& token) {
    token.kind = Text;
    token.paramOffset = mOffset;
    for (;;) {
        mOffset += std::int64_t(std::strcspn(mBuffer + mOffset, kTextEnds));
        if (mOffset >= mSize || mBuffer[mOffset] != '\0')
            break;
        ++mOffset;
    }
    token.paramLength = mOffset - token.paramOffset;
}

void RTFLexer::Rewind(const Token& token) {
    if (token.offset < 0 || token.offset >= mSize)
        throw fw::RuntimeException(QString());
    mOffset = token.offset;
}

} // namespace tv
