#pragma once
// Turns script source into tokens with 1-based lines and columns. Comments
// (', //, Rem) are dropped, "_" at the end of a line joins it to the next, and
// the #If/#ElseIf/#Else/#EndIf lines are evaluated here, so the parser sees
// only the tokens of the active branches. #pragma and #tag lines are ignored.
#include <cstdint>
#include <vector>

#include <QString>

namespace fw::script {

enum class Tok : std::uint8_t {
    Ident,   // names and keywords; `key` holds the lower-case form
    Int,     // whole number (also &h, &b, &o)
    Real,    // number with a point or an exponent
    Str,     // string literal, quotes removed
    Color,   // &c literal; `ival` holds AARRGGBB (top byte transparency)
    Op,      // operator or punctuation; `key` holds it ("<=", "(", ...)
    Eol,
    Eof,
};

struct Token {
    Tok kind = Tok::Eof;
    QString text;  // as written (for Str: the value)
    QString key;   // lower-case identifier or operator text
    std::int64_t ival = 0;
    double dval = 0;
    int line = 1;
    int col = 1;

    bool is(const char* k) const { return (kind == Tok::Ident || kind == Tok::Op) && key == QLatin1String(k); }
};

// The constants that #If may test, by lower-case name.
bool preprocessorConstant(const QString& lowerName, bool* value);

// Throws CompileError (68 end quote missing, 43/44/45/139 for #If mistakes,
// 1 for characters that belong to no token).
std::vector<Token> tokenize(const QString& source);

} // namespace fw::script
