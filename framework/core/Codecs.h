#pragma once
// Text encodings for the wire and for storage: Base64, URL components and JSON.
#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace fw {

// --- Base64 (standard alphabet, "=" padding) -------------------------------------------
// One line when lineLength is 0 or less; otherwise lines of lineLength
// characters (76 for MIME) separated by CRLF, with no line end after the last.
QString encodeBase64(const QByteArray& data, int lineLength = 0);
// Skips everything outside the Base64 alphabet (line breaks, blanks, stray
// characters) and reads what is left; missing padding is accepted. Never fails:
// text that is no Base64 gives whatever bytes can be read from it.
QByteArray decodeBase64(QStringView text);

// --- URL components -----------------------------------------------------------------------
// The text as UTF-8 with every byte but A-Z a-z 0-9 - _ . ~ written as "%"
// and two upper-case hexadecimal digits.
QString encodeURLComponent(const QString& text);
// "+" becomes a blank and "%" with two hexadecimal digits (either case) the
// byte they name; the bytes are read as UTF-8. A "%" without two hexadecimal
// digits after it stays as it is, and so does an escape whose byte would not
// be valid UTF-8 where it stands, so nothing is lost or replaced.
QString decodeURLComponent(const QString& text);

// --- JSON (over QJsonDocument) -------------------------------------------------------------
// Any JSON value (object, array, string, number, true, false, null). Text that
// is not JSON raises InvalidArgumentException saying what is wrong and where
// (line and column).
QJsonValue parseJson(const QString& text);
// As parseJson, but the value must be an object.
QJsonObject parseJsonObject(const QString& text);
// Compact (no blanks or line ends) or indented by four blanks, one member a
// line. Note that a QJsonObject keeps its keys sorted, so they are written in
// that order.
QString toJson(const QJsonValue& value, bool indented = false);
// A compact JSON object whose members stand in the order given (keys and
// values escaped as toJson escapes them): {"b":1,"a":"x"}.
QString toJsonOrdered(const QList<QPair<QString, QJsonValue>>& members);

} // namespace fw
