#pragma once
// Cuts RTF text into tokens. The lexer works on bytes: it holds the text (a
// share of it, or a copy of raw data), and a token names stretches of it by
// offset and length (seven integers, no bytes copied), which a reader turns
// into bytes (GetData) or ASCII text (GetText) only when it needs them. The
// only control word it interprets is "\bin", whose data it steps over. It
// reports how far it has read (WorkProgress, the Reading stage), so that a
// long read can be followed and stopped.
//
// Every parser of one parse pulls tokens from the same lexer; a parser that
// reads one token too far puts it back with Rewind.
//
//   RTFLexer lexer(QByteArray("\\fs24 Hello"));
//   RTFLexer::Token t;
//   lexer.NextToken(t);   // ControlWord, name "\fs", parameter "24", length 6
//   lexer.NextToken(t);   // Text "Hello"
//   lexer.NextToken(t);   // false: EOF
#include <cstdint>

#include <QByteArray>
#include <QString>

namespace tv {

class RTFLexer {
public:
    enum Kind : std::int64_t {
        ControlWord = 0,
        ControlSymbol = 1,
        GroupBegin = 2,
        GroupEnd = 3,
        Text = 4,
        HexValue = 5,
        EOF_ = 6,
        Error = 7,
    };

    struct StringRef {
        std::int64_t offset = 0;
        std::int64_t length = 0;
    };

    struct Token {
        std::int64_t kind = EOF_;
        std::int64_t nameOffset = 0;
        std::int64_t nameLength = 0;
        std::int64_t paramOffset = 0;
        std::int64_t paramLength = 0;
        // Where the call that made the token began (before skipped line ends)
        // and how many bytes it consumed.
        std::int64_t offset = 0;
        std::int64_t length = 0;

        StringRef name() const { return {nameOffset, nameLength}; }
        StringRef param() const { return {paramOffset, paramLength}; }
    };

    explicit RTFLexer(const QByteArray& text);
    virtual ~RTFLexer() = default;

    // The bytes of a stretch of a token this lexer made.
    virtual QByteArray GetData(StringRef ref) const;
    // The same bytes as text, each byte one character (the names, numbers
    // and other ASCII pieces of RTF).
    virtual QString GetText(StringRef ref) const;
    // A view of the stretch, valid while the lexer lives.
    QByteArrayView view(StringRef ref) const { return QByteArrayView(mBuffer + ref.offset, ref.length); }
    // Fills the token and answers true; false at the end (kind EOF) and after
    // a backslash that is the text's last byte (kind Error).
    virtual bool NextToken(Token& token);
    // The next NextToken reads this token again. A token outside the text
    // raises fw::RuntimeException and moves nothing.
    virtual void Rewind(const Token& token);

    std::int64_t size() const { return mSize; }
    std::int64_t position() const { return mOffset; }

    // The longest control-word name, in letters.
    static constexpr std::int64_t kMaxNameLetters = 32;

private:
    void ProcessControlWord(Token& token);
    void ProcessCharsetValue(Token& token);
    void ProcessText(Token& token);
    void ProcessBinaryData(Token& token);

    // Some tenths of a millisecond of reading between two reports.
    static constexpr std::int64_t kTokensPerReport = 4096;

    QByteArray mBufferObject;
    const char* mBuffer = nullptr;
    std::int64_t mSize = 0;
    std::int64_t mOffset = 0;
    std::int64_t mTokens = 0;
};

} // namespace tv
