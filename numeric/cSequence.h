#pragma once
// The observed symbol sequence from which automaton models are induced: the
// symbols of a text in reading order, a symbol being any run of characters
// between blanks (tabs, punctuation and letter case are part of it; line
// breaks leave no mark).
//
//   tv::cSequence s;
//   tv::cText t(QStringLiteral("a  b\rc"));
//   s.SeqLoad(t);   // a, b, c
//   s.GetSym(2);    // "c"
#include <cstdint>

#include <QString>
#include <QStringList>

namespace tv {

class cText;
class OStream;

class cSequence {
public:
    cSequence() = default;
    virtual ~cSequence() = default;
    cSequence(const cSequence&) = default;
    cSequence& operator=(const cSequence&) = default;

    // Appends the symbols of every line still to be read from the source.
    virtual void SeqLoad(cText& source);
    virtual void Constructor() {}
    // One line per symbol: its 1-based position right-aligned in three
    // characters ("  1: a"; from 1000 on the position alone), ": ", the symbol.
    virtual void Dump(OStream& out) const;
    virtual void Empty() { mSeq.clear(); }
    // The upper index: count − 1, −1 when empty.
    virtual std::int64_t Bound() const { return mSeq.size() - 1; }
    // The symbol at 0-based index i; outside 0..Bound raises OutOfBoundsException.
    virtual QString GetSym(std::int64_t i) const;

    QStringList mSeq;
};

} // namespace tv
