// The reasoner's list replies, stock queries and the socket-free framing.
#include "tools/ReasonerUtilities.h"

#include <algorithm>

#include "framework/core/Text.h"
#include "tools/ReasonerSocket.h"

namespace tv::ReasonerUtilities {

namespace {

// Limits a whole exchange, connecting included, not each wait within it.
constexpr int kQuerySeconds = 10;

// Blocks for up to kQuerySeconds. Failures come back as text in place of a reply; kConnectFailure
// and kDataFailure hold no parenthesis, so the list parsers turn them into an empty list.
QString query(const QString& command, const QString& address) {
    ReasonerSocket socket;
    return socket.Query(command, address, kQuerySeconds);
}

// An empty field has neither prefix and is kept.
bool keep(QStringView field, bool keepPercent, bool keepStar) {
    if (field.startsWith(QLatin1Char('%')))
        return keepPercent;
    if (field.startsWith(QLatin1Char('*')))
        return keepStar;
    return true;
}

void appendFields(QStringView text, bool keepPercent, bool keepStar, QStringList& names) {
    // Splitting an empty text still gives one empty field, so without this test "()" would yield
    // an empty name.
    if (text.isEmpty())
        return;
    for (const QStringView field : text.split(QLatin1Char(' ')))
        if (keep(field, keepPercent, keepStar))
            names.append(field.toString());
}

QStringList sorted(QStringList names) {
    // Names that compareText() ranks equal stay in the order of the reply, and duplicates are
    // kept.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return fw::compareText(a, b) < 0; });
    return names;
}

} // namespace

Address ParseAddress(const QString& text) {
    Address a;
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // "host:8088:x" gives the host "host" and the port text "8088"; without a colon the whole text
    // is the host and the port stays 80.
    a.host = colon < 0 ? text : text.left(colon);
    if (colon < 0)
        return a;
    const qsizetype next = text.indexOf(QLatin1Char(':'), colon + 1);
    const QStringView portText = QStringView(text).mid(colon + 1, next < 0 ? -1 : next - colon - 1);
    qint64 port = 0;
    for (const QChar c : portText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        port = port * 10 + (c.unicode() - '0');
        // Stopping here keeps a long run of digits from overflowing. "70000" leaves the loop at
        // 70000, fails the range test below and so gives 80, while "81.5" stops at the point and
        // gives 81.
        if (port > 65535)
            break;
    }
    if (port > 0 && port <= 65535)
        a.port = quint16(port);
    return a;
}

QByteArray FrameRequest(const QString& command) {
    // "all-roles" becomes "(all-roles)". Only the first character is looked at, so a command that
    // brings its own "(" must bring its ")" too.
    const QString line = command.startsWith(QLatin1Char('(')) ? command : QStringLiteral("(") + command + QStringLiteral(")");
    return line.toUtf8() + "\r\n";
}

// Pieces that come after the line is done are ignored, so the reply no longer changes.
void ReplyLine::append(const QByteArray& piece) {
    if (done_ || piece.isEmpty())
        return;
    // The bytes before held no line end, else the line would be done: only
    // the new ones are searched, a carriage return before a line feed.
    const qsizetype before = data_.size();
    data_ += piece;
    // A CR anywhere in the new bytes wins over an earlier LF: the single piece "a\nb\r" gives
    // "a\nb".
    qsizetype end = data_.indexOf('\r', before);
    if (end < 0)
        end = data_.indexOf('\n', before);
    // A line of exactly kMaxReplyLine bytes still passes. Without a line end, one byte more ends
    // the gathering, so the bytes held never exceed the limit by more than the last piece.
    if (end >= 0 && end <= kMaxReplyLine)
        reply_ = QString::fromUtf8(data_.left(end));
    else if (end > kMaxReplyLine || data_.size() > kMaxReplyLine)
        reply_ = kDataFailure;
    else
        return;
    done_ = true;
    data_.clear();
}

// Reads up to the first ")", so later lists are ignored. For "(b a)" the parentheses stand at 0
// and 4, and the three characters between them are split.
QStringList ReasonerListToArray(const QString& reply, bool keepPercent, bool keepStar) {
    const qsizetype open = reply.indexOf(QLatin1Char('('));
    const qsizetype close = reply.indexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close < open)
        return {};
    QStringList names;
    appendFields(QStringView(reply).mid(open + 1, close - open - 1), keepPercent, keepStar, names);
    return sorted(names);
}

// In "((a b) (c))" the "((" stands at 0 and the "))" at 9. The seven characters from 2 on, "a b)
// (c", split at ") (" into "a b" and "c".
QStringList ReasonerListListToArray(const QString& reply, bool keepPercent, bool keepStar) {
    const qsizetype open = reply.indexOf(QStringLiteral("(("));
    const qsizetype close = reply.indexOf(QStringLiteral("))"));
    // The closing pair must start after both opening characters, else the length taken below would
    // be negative. "(())" just passes, with an empty inner part.
    if (open < 0 || close < 0 || close < open + 2)
        return {};
    QStringList names;
    const QStringView inner = QStringView(reply).mid(open + 2, close - open - 2);
    if (inner.isEmpty())
        return {};
    for (const QStringView group : inner.split(QStringLiteral(") (")))
        appendFields(group, keepPercent, keepStar, names);
    return sorted(names);
}

// Both flags are false in the list queries, so names beginning with "%" or "*" are left out.
QStringList ReasonerTBoxes(const QString& address) {
    return ReasonerListToArray(query(QStringLiteral("all-tboxes"), address), false, false);
}
QStringList ReasonerABoxes(const QString& address) {
    return ReasonerListToArray(query(QStringLiteral("all-aboxes"), address), false, false);
}
QStringList ReasonerConcepts(const QString& address) {
    // The one query here whose reply is read as a list of lists.
    return ReasonerListListToArray(query(QStringLiteral("all-atomic-concepts"), address), false, false);
}
QStringList ReasonerIndividuals(const QString& address) {
    return ReasonerListToArray(query(QStringLiteral("all-individuals"), address), false, false);
}
QStringList ReasonerRoles(const QString& address) {
    return ReasonerListToArray(query(QStringLiteral("all-roles"), address), false, false);
}
QString ReasonerTBox(const QString& address) { return query(QStringLiteral("current-tbox"), address); }
QString ReasonerABox(const QString& address) { return query(QStringLiteral("current-abox"), address); }
void ReasonerSetTbox(const QString& name, const QString& address) {
    // Still waits for the reply line or a failure before it returns; the caller is not told which
    // came.
    query(QStringLiteral("in-tbox ") + name + QStringLiteral(" :init nil"), address);
}
void ReasonerSetABox(const QString& name, const QString& address) {
    query(QStringLiteral("in-abox ") + name, address);
}

} // namespace tv::ReasonerUtilities
