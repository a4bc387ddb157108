#pragma once
// What the reasoner console asks of the reasoning server: the names of its
// TBoxes, ABoxes, atomic concepts, individuals and roles, its current TBox
// and ABox, and the requests that make a TBox or an ABox current — each one
// exchange on a fresh ReasonerSocket. Beside them, without a socket (for
// tests and fuzzing): the address parse, the framing of a request and of a
// reply's first line, and the two parsers of list replies.
//
//   tv::ReasonerUtilities::ReasonerListToArray("(b a  c)", false, false);   // "", "a", "b", "c"
//   tv::ReasonerUtilities::ParseAddress("127.0.0.1:8088");                // {"127.0.0.1", 8088}
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringDecoder>

namespace tv::ReasonerUtilities {

// The failure texts that stand in for a reply.
inline const QString kConnectFailure = QStringLiteral("*** Connect failure");
inline const QString kDataFailure = QStringLiteral("*** Data failure");
// A first line longer than this is no reply.
inline constexpr qsizetype kMaxReplyLine = 1024 * 1024;

struct Address {
    QString host;
    quint16 port = 80;
};
// The host before the first ":", the port the number after it (up to a
// second ":"): its leading digits, fraction dropped; none, 0 or a number
// that is no port gives 80.
Address ParseAddress(const QString& text);

// The request's bytes on the wire: the command in parentheses unless it
// begins with "(", then CR LF, as UTF-8.
QByteArray FrameRequest(const QString& command);

// A reply's first line gathered from the pieces that arrive. Done once a
// line end has come (CR looked for before LF) or the line grew past
// kMaxReplyLine (then the reply is kDataFailure). The line decodes as UTF-8
// with U+FFFD for invalid bytes.
class ReplyLine {
public:
    void append(const QByteArray& piece);
    bool done() const { return done_; }
    // The reply once done, else empty.
    QString reply() const { return reply_; }

private:
    QByteArray data_;
    QString reply_;
    bool done_ = false;
};

// Bytes from a socket decoded as UTF-8 piece by piece: a piece that ends
// inside a UTF-8 sequence keeps those bytes for the next piece.
class PieceDecoder {
public:
    QString decode(const QByteArray& piece) { return decoder_(piece); }

private:
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

// The names of the first parenthesised list of the reply, split at single
// blanks (two blanks give an empty name), those beginning with "%" kept only
// with keepPercent and those with "*" only with keepStar, sorted. No list
// (or a ")" before the "(") gives none, and "()" gives no name.
QStringList ReasonerListToArray(const QString& reply, bool keepPercent, bool keepStar);
// The names of every inner list of the first list of lists ("((a b) (c))"), flattened and sorted.
QStringList ReasonerListListToArray(const QString& reply, bool keepPercent, bool keepStar);

// One request each, within the query time-out.
QStringList ReasonerTBoxes(const QString& address);
QStringList ReasonerABoxes(const QString& address);
QStringList ReasonerConcepts(const QString& address);
QStringList ReasonerIndividuals(const QString& address);
QStringList ReasonerRoles(const QString& address);
// The current TBox or ABox name, or the failure text.
QString ReasonerTBox(const QString& address);
QString ReasonerABox(const QString& address);
// The reply is not read.
void ReasonerSetTbox(const QString& name, const QString& address);
void ReasonerSetABox(const QString& name, const QString& address);

} // namespace tv::ReasonerUtilities
