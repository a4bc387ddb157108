// What the web grid server reads of a request without a socket: framing,
// header fields, both form encodings, page files and the network test.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

#include <QFile>
#include <QHostInfo>
#include <QNetworkAddressEntry>

#include "FileUTestSupport.h"
#include "util/HttpRequest.h"
#include "util/ServerU.h"

namespace {

using tv::HttpRequest;
namespace ServerU = tv::ServerU;

QString formText(const fw::Ref<fw::Dictionary>& form, const char* name) {
    return form->lookup(QString::fromLatin1(name), fw::Variant()).toString();
}

// --- framing ----------------------------------------------------------------------------------------

TEST(HttpRequestFraming, AGetInThreePiecesIsReportedThriceAndFramedOnce) {
    HttpRequest r;
    const QByteArray pieces[] = {"GET /x HT", "TP/1.1\r\nHost: a\r\n", "\r\nextra"};
    QByteArray seen;
    for (const QByteArray& piece : pieces) {
        seen += piece;
        const auto reports = r.Feed(piece);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].label, QByteArray());
        EXPECT_EQ(reports[0].bytes, seen);   // the whole buffer so far
    }
    ASSERT_TRUE(r.IsComplete());
    EXPECT_EQ(r.Target(), QStringLiteral("/x"));
    EXPECT_EQ(r.Head(), QByteArray("GET /x HTTP/1.1\r\nHost: a\r\n\r\n"));
    EXPECT_TRUE(r.Body().isEmpty());   // bytes after the head are never framed
    EXPECT_TRUE(r.Feed("GET /y HTTP/1.1\r\n\r\n").empty());
    EXPECT_EQ(r.Target(), QStringLiteral("/x"));
}

TEST(HttpRequestFraming, APostIsMeasuredByItsLength) {
    HttpRequest r;
    auto reports = r.Feed("post /f HTTP/1.1\r\ncontent-length: 10\r\n\r\nabcd");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].label, QByteArray("POST(4/10): "));
    EXPECT_EQ(reports[1].bytes, QByteArray("abcd"));
    EXPECT_EQ(r.state(), HttpRequest::State::Body);
    reports = r.Feed("efghijXYZ");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].label, QByteArray("POST(10/10): "));
    ASSERT_TRUE(r.IsComplete());
    EXPECT_EQ(r.Body(), QByteArray("abcdefghij"));   // what follows is not the body
}

TEST(HttpRequestFraming, WithoutALengthTheMarkEndsTheBody) {
    struct Row {
        const char* name;
        QByteArray head;
        std::vector<QByteArray> pieces;
        bool complete;
        QByteArray body;
    } rows[] = {
        {"mark in one piece", "POST / HTTP/1.1\r\n\r\n", {"a=1&*=*&b=2"}, true, "a=1&*=*"},
        {"mark across pieces", "POST / HTTP/1.1\r\n\r\n", {"a=1*", "=", "*tail"}, true, "a=1*=*"},
        {"no mark, no end", "POST / HTTP/1.1\r\n\r\n", {"a=1&b=2"}, false, "a=1&b=2"},
        {"a length overrides the mark", "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n", {"a=*=*"}, false, "a=*=*"},
        {"a length of 0 is an empty body", "POST / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", {}, true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HttpRequest r;
        r.Feed(row.head);
        for (const QByteArray& p : row.pieces)
            r.Feed(p);
        EXPECT_EQ(r.IsComplete(), row.complete);
        EXPECT_EQ(r.Body(), row.body);
    }
}

TEST(HttpRequestFraming, HostileRequestsAreRefusedWithTheirStatus) {
    struct Row {
        const char* name;
        QByteArray bytes;
        int status;
    } rows[] = {
        {"a head beyond 16 KiB", "GET / HTTP/1.1\r\nX: " + QByteArray(20 * 1024, 'a'), 431},
        {"more than 100 lines", "GET / HTTP/1.1\r\n" + QByteArray("X: 1\r\n").repeated(101), 431},
        {"a huge length, refused before the body", "POST / HTTP/1.1\r\nContent-Length: 999999999\r\n\r\n", 413},
        {"a length with letters", "POST / HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", 400},
        {"a negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", 400},
        {"two lengths that differ", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"a file URL", "GET file:///etc/passwd HTTP/1.1\r\n\r\n", 400},
        {"an absolute URL", "GET http://a/ HTTP/1.1\r\n\r\n", 400},
        {"an asterisk", "OPTIONS * HTTP/1.1\r\n\r\n", 400},
        {"another protocol", "GET / HTTP/2.0\r\n\r\n", 400},
        {"no version", "GET /\r\n\r\n", 400},
        {"an empty line first", "\r\n\r\nGET / HTTP/1.1\r\n\r\n", 400},
        {"chunked", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"chunked, the name in any case and padded", "POST / HTTP/1.1\r\n\tTRANSFER-encoding : chunked\r\n\r\n", 501},
        {"chunked after a bare line feed", "GET / HTTP/1.1\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"two spaces between words", "GET  / HTTP/1.1\r\n\r\n", 400},
        {"a fourth word", "GET / HTTP/1.1 x\r\n\r\n", 400},
        {"a method with a digit", "G3T / HTTP/1.1\r\n\r\n", 400},
        // A line without a colon was passed over and the request served:
        // it is no header field, so the head is not one.
        {"a header line without a colon", "GET / HTTP/1.1\r\nHost: a\r\nno colon here\r\n\r\n", 400},
        {"a header line that is only blanks", "GET / HTTP/1.1\r\n \r\n\r\n", 400},
        {"a colon without a name", "GET / HTTP/1.1\r\n : x\r\n\r\n", 400},
        {"no colon, line feeds alone", "GET / HTTP/1.1\nHost\n\n", 400},
        {"the host named twice", "GET / HTTP/1.1\r\nHost: localhost\r\nhost: evil.example\r\n\r\n", 400},
        // A server reset such heads without a reply; the reader refuses
        // them as soon as they pass the limit.
        {"a 2 MB header line", "GET / HTTP/1.1\r\nX: " + QByteArray(2 << 20, 'a') + "\r\n\r\n", 431},
        {"2 MB of header lines", "GET / HTTP/1.1\r\n" + QByteArray("X: 1\r\n").repeated((2 << 20) / 6) + "\r\n", 431},
        {"2 MB of lines ended by line feeds", "GET / HTTP/1.1\n" + QByteArray("X: 1\n").repeated((2 << 20) / 5) + "\n",
         431},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HttpRequest r;
        r.Feed(row.bytes);
        ASSERT_TRUE(r.IsFailed());
        EXPECT_EQ(r.FailStatus(), row.status);
        EXPECT_FALSE(r.FailReason().isEmpty());
        EXPECT_TRUE(r.Body().isEmpty());
    }
    // Repeated alike, a length is fine.
    HttpRequest same;
    same.Feed("POST / HTTP/1.1\r\nContent-Length: 2\r\nCONTENT-LENGTH:\t2 \r\n\r\nab");
    EXPECT_TRUE(same.IsComplete());
    EXPECT_EQ(same.ContentLength(), 2);
    EXPECT_EQ(same.Method(), QStringLiteral("POST"));
    EXPECT_EQ(same.Target(), QStringLiteral("/"));
}

// The request line is judged when it has ended, not when the head has: a
// line that cannot be one is refused before any empty line comes, whether
// it comes whole or a byte at a time. These waited for the head's deadline.
TEST(HttpRequestFraming, AWrongRequestLineIsRefusedAsSoonAsItHasEnded) {
    QByteArray random(3000, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = i % 100 == 99 ? '\n' : char((i * 7919 + 13) % 251);
    const struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"a bare HTTP/0.9 line", "GET /\r\n"},
        {"a bare line ended by a line feed", "GET /index.html\n"},
        {"an empty line first", "\r\n"},
        {"a line feed first", "\n"},
        {"3,000 bytes of another protocol holding line feeds", random},
        {"lines ended by a CR alone", "GET / HTTP/1.1\rHost: a\r\r"},
        {"a CR inside the target", "GET /a\rb HTTP/1.1\r\n"},
        {"a version of another protocol", "GET / RTSP/1.0\r\n"},
        {"a request line past the longest without a line end",
         "GET /" + QByteArray(HttpRequest::kMaxRequestLine - 4, 'a')},
    };
    for (const Row& row : rows) {
        for (const bool byByte : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (byByte ? ", a byte at a time" : ", at once"));
            HttpRequest r;
            if (byByte)
                for (qsizetype i = 0; i < row.bytes.size() && !r.IsFailed(); ++i)
                    r.Feed(row.bytes.mid(i, 1));
            else
                r.Feed(row.bytes);
            ASSERT_TRUE(r.IsFailed());
            EXPECT_EQ(r.FailStatus(), 400);
            EXPECT_TRUE(r.FailReason().startsWith(QStringLiteral("The request line"))) << r.FailReason().toStdString();
        }
    }
    // The longest request line, and a CR whose line feed is still to come,
    // are waited for.
    HttpRequest longest;
    longest.Feed("GET /" + QByteArray(HttpRequest::kMaxRequestLine - 14, 'a') + " HTTP/1.1");
    EXPECT_EQ(longest.state(), HttpRequest::State::Head);
    longest.Feed("\r");
    EXPECT_EQ(longest.state(), HttpRequest::State::Head);
    longest.Feed("\nHost: a\r\n\r\n");
    ASSERT_TRUE(longest.IsComplete()) << longest.FailReason().toStdString();
    EXPECT_EQ(longest.Target().size(), HttpRequest::kMaxRequestLine - 13);
}

// A client that ends its lines with line feeds alone is read as one that
// sends CR LF, its head given with CR LF, whichever pieces it comes in.
TEST(HttpRequestFraming, LineFeedsAloneEndLines) {
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray head;
        QByteArray body;
    } rows[] = {
        {"line feeds only", "GET /x HTTP/1.1\nHost: a\n\nextra", "GET /x HTTP/1.1\r\nHost: a\r\n\r\n", ""},
        {"mixed line ends", "GET /x HTTP/1.1\r\nHost: a\nAccept: */*\r\n\n",
         "GET /x HTTP/1.1\r\nHost: a\r\nAccept: */*\r\n\r\n", ""},
        {"an empty line of CR LF after line feeds", "GET /x HTTP/1.1\nHost: a\n\r\n",
         "GET /x HTTP/1.1\r\nHost: a\r\n\r\n", ""},
        {"a post measured by its length", "POST /f HTTP/1.1\ncontent-length: 3\n\nabcXYZ",
         "POST /f HTTP/1.1\r\ncontent-length: 3\r\n\r\n", "abc"},
    };
    for (const Row& row : rows) {
        for (const qsizetype piece : {qsizetype(0), qsizetype(1), qsizetype(2)}) {
            SCOPED_TRACE(std::string(row.name) + ", pieces of " + std::to_string(piece));
            HttpRequest r;
            for (qsizetype at = 0; at < row.bytes.size() && !r.IsComplete();) {
                const qsizetype n = piece == 0 ? row.bytes.size() : piece;
                r.Feed(row.bytes.mid(at, n));
                at += n;
            }
            ASSERT_TRUE(r.IsComplete()) << r.FailReason().toStdString();
            EXPECT_EQ(r.Head(), row.head);
            EXPECT_EQ(r.Body(), row.body);
            EXPECT_EQ(r.Target(), row.bytes.startsWith("GET") ? QStringLiteral("/x") : QStringLiteral("/f"));
        }
    }
    // The lines are counted at line feeds as before: the 101st is one too many.
    HttpRequest many;
    many.Feed("GET / HTTP/1.1\n" + QByteArray("X: 1\n").repeated(99) + "\n");
    EXPECT_TRUE(many.IsComplete());
    HttpRequest tooMany;
    tooMany.Feed("GET / HTTP/1.1\n" + QByteArray("X: 1\n").repeated(100) + "\n");
    EXPECT_EQ(tooMany.FailStatus(), 431);
    // Given its CRs, a head of line feeds is still held to the limit (here
    // 5 bytes under it as sent, 8 over it as held).
    HttpRequest full;
    full.Feed("GET / HTTP/1.1\nX: " + QByteArray(HttpRequest::kMaxHead - 75, 'a') + "\n" +
              QByteArray("Y: 1\n").repeated(10) + "\n");
    EXPECT_EQ(full.FailStatus(), 431);
}

// A head over the limit is refused as soon as it is, however it goes on;
// what comes after the refusal is not taken.
TEST(HttpRequestFraming, AHeadOverTheLimitIsRefusedAsItArrives) {
    const QByteArray oneLine = "X: " + QByteArray(64 * 1024, 'a');
    const QByteArray manyLines = QByteArray("X: 1\r\n").repeated(11000);
    for (const QByteArray& line : {oneLine, manyLines}) {
        HttpRequest r;
        EXPECT_EQ(r.Feed("GET / HTTP/1.1\r\n").size(), 1u);
        qsizetype fed = 0;
        while (!r.IsFailed() && fed < (2 << 20)) {
            r.Feed(line.left(4096));
            fed += 4096;
        }
        EXPECT_EQ(r.FailStatus(), 431);
        EXPECT_LE(fed, HttpRequest::kMaxHead + 4096);
        EXPECT_TRUE(r.Feed(line).empty());
    }
}

// Once answered, a request lets go of its body (it may be megabytes, and the
// connection lives on while its reply drains); its head and what the log
// names of it stay.
TEST(HttpRequestFraming, AReleasedBodyHoldsNoBytesAndTheHeadStays) {
    const QByteArray head = "POST /big HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n";
    HttpRequest r;
    r.Feed(head);
    r.Feed(QByteArray(1 << 20, 'x'));
    ASSERT_TRUE(r.IsComplete());
    r.ReleaseBody();
    EXPECT_EQ(r.Body().capacity(), 0);
    EXPECT_EQ(r.Head(), head);
    EXPECT_TRUE(r.IsComplete());
    EXPECT_EQ(r.Target(), QStringLiteral("/big"));
    EXPECT_TRUE(r.Feed("more").empty());
}

TEST(HttpRequestFraming, ABodyWithoutLengthStopsAtTheLimit) {
    HttpRequest r;
    r.Feed("POST / HTTP/1.1\r\n\r\n");
    const QByteArray mib(1 << 20, 'x');
    for (int i = 0; i < 17 && !r.IsFailed(); ++i)
        r.Feed(mib);
    ASSERT_TRUE(r.IsFailed());
    EXPECT_EQ(r.FailStatus(), 413);
}

// --- header fields and forms ----------------------------------------------------------------------

TEST(ServerUFields, AFieldIsTheRestOfItsLine) {
    const QString head = QStringLiteral("POST / HTTP/1.1\r\ncontent-length: 12\r\nHost: a:80\r\n\r\n");
    EXPECT_EQ(ServerU::GetFieldStr(head, QStringLiteral("Content-Length: ")), QStringLiteral("12"));
    EXPECT_EQ(ServerU::GetFieldStr(head, QStringLiteral("Cookie: ")), QString());
    EXPECT_EQ(ServerU::GetFieldStr(QStringLiteral("GET /\r\nHost: end"), QStringLiteral("host: ")),
              QStringLiteral("end"));
    // Only a field that starts its line: not the tail of another field's
    // name, nor text inside a value.
    const QString forged =
        QStringLiteral("GET / HTTP/1.1\r\nX-Forwarded-Host: evil\r\nReferer: a Host: worse\r\nHost: a:80\r\n\r\n");
    EXPECT_EQ(ServerU::GetFieldStr(forged, QStringLiteral("Host: ")), QStringLiteral("a:80"));
    EXPECT_EQ(ServerU::GetFieldStr(QStringLiteral("GET / HTTP/1.1\r\nX-Host: b\r\n\r\n"), QStringLiteral("Host: ")),
              QString());
}

TEST(ServerUForms, URLEncodedFields) {
    auto form = ServerU::PostURLEncToDict("a=1&b=&c&a=2", QStringLiteral("\t"));
    EXPECT_EQ(formText(form, "a"), QStringLiteral("1\t2"));
    EXPECT_TRUE(form->hasKey(QStringLiteral("b")));
    EXPECT_EQ(formText(form, "b"), QString());
    EXPECT_FALSE(form->hasKey(QStringLiteral("c")));
    EXPECT_EQ(formText(ServerU::PostURLEncToDict("x=1+2%2B3", QStringLiteral("\t")), "x"), QStringLiteral("1 2+3"));
    EXPECT_EQ(ServerU::PostURLEncToDict("", QStringLiteral("\t"))->count(), 0);
    // Names ignore case; UTF-8 escapes decode; the system's own escapes come back.
    form = ServerU::PostURLEncToDict("Name=caf%C3%A9&NAME=x&q=%0Fhi%0F&bad=%ZZ%E9", QStringLiteral("|"));
    EXPECT_EQ(formText(form, "name"), QStringLiteral("café|x"));
    EXPECT_EQ(formText(form, "q"), QStringLiteral("\"hi\""));
    EXPECT_EQ(formText(form, "bad"), QStringLiteral("%ZZ") + QChar(0xC8));   // not UTF-8: Mac Roman, never U+FFFD
}

TEST(ServerUForms, MultipartPartsByTheirHeaders) {
    const QByteArray body = QByteArray(
        "preamble\r\n--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"b\"\r\n\r\nline\r\nnext\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"g.tgrid\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n") + QByteArray("\x01\xff\x00z", 4) + "\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"short\r\n"                 // no empty line
        "--XyZ\r\nX: y\r\n\r\nno name\r\n"                                          // no disposition
        "--XyZ\r\ncontent-disposition: form-data; name=a\r\n\r\n3\r\n"               // bare name, repeated
        "--XyZ--\r\n";
    const auto form = ServerU::PostMultipartToDict(body, QStringLiteral("\t"), QStringLiteral("XyZ"));
    EXPECT_EQ(form->count(), 3);
    EXPECT_EQ(formText(form, "a"), QStringLiteral("1\t3"));
    EXPECT_EQ(formText(form, "b"), QStringLiteral("line\r\nnext"));
    const fw::Variant file = form->value(QStringLiteral("f"));
    EXPECT_EQ(file.typeCode(), int(fw::Variant::Type::Bytes));
    EXPECT_EQ(file.toBytes(), QByteArray("\x01\xff\x00z", 4));
    EXPECT_EQ(ServerU::PostMultipartToDict(body, QStringLiteral("\t"), QString())->count(), 0);
}

// A value made of near-markers (the boundary cut short, or one byte off) is
// a value; the marker at the body's first byte starts the first part.
TEST(ServerUForms, AValueOfNearMarkersIsKeptWhole) {
    const QByteArray boundary(300, 'b');
    const QByteArray marker = "--" + boundary;
    const QByteArray nearly = marker.left(marker.size() - 1) + marker.left(marker.size() - 1) + "c" + "-" + boundary;
    const QByteArray body = marker + "\r\nContent-Disposition: form-data; name=\"v\"\r\n\r\n" + nearly + "\r\n" + marker +
                            "\r\nContent-Disposition: form-data; name=\"w\"\r\n\r\nlast\r\n" + marker + "--";
    const auto form = ServerU::PostMultipartToDict(body, QStringLiteral("\t"), QString::fromLatin1(boundary));
    EXPECT_EQ(form->count(), 2);
    EXPECT_EQ(formText(form, "v"), QString::fromLatin1(nearly));
    EXPECT_EQ(formText(form, "w"), QStringLiteral("last"));
}

TEST(ServerUForms, ANameSentAgainJoinsEveryValueInOrder) {
    // Multipart parts of one name (spelt differently), text and bytes mixed.
    const auto part = [](const QByteArray& name, const QByteArray& value) {
        return "--B\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    struct Row {
        const char* name;
        QList<QByteArray> values;
        int type;
        QByteArray joined;
    } rows[] = {
        {"texts stay a text", {"1", "2", "3"}, int(fw::Variant::Type::String), "1|2|3"},
        {"a byte part makes the whole bytes", {"a", QByteArray("\xff", 1), "c"}, int(fw::Variant::Type::Bytes),
         QByteArray("a|\xff|c")},
        {"bytes first, then text", {QByteArray("\xfe", 1), "x"}, int(fw::Variant::Type::Bytes), QByteArray("\xfe|x")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray body = part("other", "o");
        const QByteArray spellings[] = {"Key", "KEY", "key"};
        for (qsizetype i = 0; i < row.values.size(); ++i)
            body += part(spellings[i % 3], row.values[i]);
        body += part("last", "z") + "--B--\r\n";
        const auto form = ServerU::PostMultipartToDict(body, QStringLiteral("|"), QStringLiteral("B"));
        ASSERT_EQ(form->count(), 3);
        EXPECT_EQ(form->key(1).toString(), QStringLiteral("Key"));   // first spelling, first place
        EXPECT_EQ(form->valueAt(1).typeCode(), row.type);
        EXPECT_EQ(form->valueAt(1).toBytes(), row.joined);
        EXPECT_EQ(formText(form, "last"), QStringLiteral("z"));
    }
    // Many repeats of one name: every value, in the order sent.
    QByteArray body;
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        body += (i ? "&" : "") + QByteArray(i % 2 ? "n" : "N") + '=' + QByteArray::number(i);
        expected << QString::number(i);
    }
    const auto form = ServerU::PostURLEncToDict(body, QStringLiteral("\t"));
    ASSERT_EQ(form->count(), 1);
    EXPECT_EQ(formText(form, "n"), expected.join(QLatin1Char('\t')));
}

// The fields are counted as the decoders would take them apart, before any
// is decoded: the pieces between "&", or the parts between a multipart
// body's markers.
TEST(ServerUForms, FieldsAreCountedAsTheDecodersWouldTakeThem) {
    const struct Row {
        const char* name;
        QByteArray body;
        const char* boundary;
        qsizetype fields;
    } rows[] = {
        {"no body", "", "", 0},
        {"one field", "a=1", "", 1},
        {"pieces without \"=\" count too", "a=1&&b&c=", "", 4},
        {"an escaped \"&\" is no piece", "a=%26%26", "", 1},
        {"two parts", "--B\r\nContent-Disposition: form-data; name=a\r\n\r\n1\r\n"
                      "--B\r\nContent-Disposition: form-data; name=b\r\n\r\n2\r\n--B--\r\n", "B", 2},
        {"text before the first marker is no part", "preamble\r\n--B\r\n\r\nx\r\n--B--", "B", 1},
        {"a boundary without markers", "a=1&b=2", "B", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ServerU::FormFieldCount(row.body, QString::fromLatin1(row.boundary)), row.fields);
    }
}

// A form of more fields than a grid page posts is refused before it is
// decoded; one of as many is not. (A body of millions of tiny fields held
// the server's one thread for seconds and kept 170 MB.)
TEST(ServerUForms, AFormOfMoreFieldsThanAGridPageSendsIsRefused) {
    const auto posted = [](const QByteArray& type, const QByteArray& body) {
        auto r = std::make_unique<HttpRequest>();
        r->Feed("POST /Nimbrel/Tavrola HTTP/1.1\r\nContent-Type: " + type + "\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
        EXPECT_TRUE(r->IsComplete());
        return r;
    };
    const qsizetype most = ServerU::kMaxFormFields;
    const QByteArray encoded = "application/x-www-form-urlencoded";
    const QByteArray multipart = "multipart/form-data; boundary=B";
    const QByteArray part = "--B\r\n\r\n\r\n";
    const struct Row {
        const char* name;
        QByteArray type;
        QByteArray body;
        int status;
    } rows[] = {
        {"as many as a grid page sends", encoded, QByteArray("a=b&").repeated(most - 1) + "a=b", 0},
        {"one more", encoded, QByteArray("a=b&").repeated(most) + "a=b", 413},
        {"as many parts", multipart, part.repeated(most) + "--B--", 0},
        {"one part more", multipart, part.repeated(most + 1) + "--B--", 413},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ServerU::Refusal refusal = ServerU::RefuseLargeForm(*posted(row.type, row.body));
        EXPECT_EQ(refusal.status, row.status);
        EXPECT_EQ(refusal.reason.contains(QStringLiteral("fields")), row.status != 0);
    }
    // A grid page's own form is far within it.
    EXPECT_EQ(ServerU::RefuseLargeForm(*posted(encoded, "Grid=9%23&C0=R&E0=a&NimbrelAction=OK")).status, 0);
}

// A posted grid's element records, within the head's element count, are
// whole up to their name: one with fewer fields was cut on its way, and is
// named with its fields and the fields its grid's layout gives (the native
// one from form 9 on, before it, and the older keyed one of "Head").
// Missing or empty records, a form without a head and records past the
// count are the grid reader's.
TEST(ServerUForms, APostedElementRecordCutShortIsNamed) {
    const auto form = [](std::initializer_list<std::pair<const char*, const char*>> fields) {
        auto f = fw::Ref<fw::Dictionary>::make();
        for (const auto& [key, value] : fields)
            f->setValue(QString::fromLatin1(key), fw::Variant(QString::fromUtf8(value)));
        return f;
    };
    const QString weighted = QStringLiteral("its weight, its status");
    const QString one = QStringLiteral("the field before its values");
    const QString two = QStringLiteral("the two fields before its values");
    const auto cut = [](const char* key, int fields, std::int64_t constructs, std::int64_t whole,
                        const QString& before) {
        return QStringLiteral("element record %1 is cut short: it holds %2 %3, and an element's record in a grid of %4 "
                              "%5 holds %6 (%7, a value for each construct and its name) before its note")
            .arg(QString::fromLatin1(key))
            .arg(fields)
            .arg(fields == 1 ? QStringLiteral("field") : QStringLiteral("fields"))
            .arg(constructs)
            .arg(constructs == 1 ? QStringLiteral("construct") : QStringLiteral("constructs"))
            .arg(whole)
            .arg(before);
    };
    // The older layout's head: version, then for versions 6 and later the
    // status, two fields more, the construct kinds, one field more, the
    // meta flags, and the counts of constructs and elements.
    const struct Row {
        const char* name;
        fw::Ref<fw::Dictionary> form;
        QString says;
    } rows[] = {
        {"whole, with its note", form({{"Grid", "9#\t2\t2"}, {"E0", "1\t0\t1\t2\tAnn\tx"}, {"E1", "1\t0\t3\t4\tBo\t"}}),
         QString()},
        {"whole, without its note", form({{"Grid", "9#\t2\t1"}, {"E0", "1\t0\t1\t2\tAnn"}}), QString()},
        {"cut inside a value", form({{"Grid", "9#\t2\t2"}, {"E0", "1\t0\t1\t2\tAnn\t"}, {"E1", "1\t0\t3"}}),
         cut("E1", 3, 2, 5, weighted)},
        {"the class count beside the constructs'", form({{"Grid", "9#\t3 2\t1"}, {"E0", "1\t0\t1\t2\t3"}}),
         cut("E0", 5, 3, 6, weighted)},
        {"one construct", form({{"Grid", "9#\t1\t1"}, {"e0", "1"}}), cut("E0", 1, 1, 4, weighted)},
        {"form 8: no weight nor status", form({{"Grid", "8#\t2\t2"}, {"E0", "z\t1\t2\tAnn"}, {"E1", "z\t1\t2"}}),
         cut("E1", 3, 2, 4, one)},
        {"the older layout of form 8",
         form({{"Head", "8\t0\ta\tb\t3\tc\t0\t2\t2"}, {"E0", "z\tz\t1\t2\tAnn"}, {"E1", "z\tz\t1\t2"}}),
         cut("E1", 4, 2, 5, two)},
        {"the older layout of form 7", form({{"Head", "7\t0\ta\tb\t3\tc\t0\t2\t1"}, {"E0", "z\t1\t2"}}),
         cut("E0", 3, 2, 4, one)},
        {"the older layout of form 4", form({{"Head", "4\t0\t3\tc\t0\t2\t1"}, {"E0", "z\t1"}}), cut("E0", 2, 2, 4, one)},
        {"a record missing ends the look", form({{"Grid", "9#\t2\t3"}, {"E0", "1\t0\t1\t2\tAnn\t"}, {"E2", "1"}}),
         QString()},
        {"an empty record ends the look", form({{"Grid", "9#\t2\t2"}, {"E0", ""}, {"E1", "1"}}), QString()},
        {"a record past the count", form({{"Grid", "9#\t2\t1"}, {"E0", "1\t0\t1\t2\tAnn\t"}, {"E1", "1"}}), QString()},
        {"no head", form({{"E0", "1"}}), QString()},
        {"a head claiming more constructs than a record can hold",
         form({{"Grid", "9#\t99999999999999999999999\t1"}, {"E0", "1\t0\t1"}}),
         cut("E0", 3, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<qsizetype>::max() / 2 + 3,
             weighted)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ServerU::PostedGridCut(row.form, QStringLiteral("\t")), row.says);
    }
}

TEST(ServerUHosts, OnlyAHostAndAPortPass) {
    struct Row {
        const char* host;
        const char* kept;
    } rows[] = {
        {"127.0.0.1:8080", "127.0.0.1:8080"}, {"example.org", "example.org"}, {"[::1]:80", "[::1]:80"},
        {"a\"><script>", ""},                  {"a b", ""},                     {"", ""},
        {"host:80:90", ""},                    {"h:123456", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host);
        EXPECT_EQ(ServerU::CleanHost(QString::fromLatin1(row.host)), QString::fromLatin1(row.kept));
    }
}

TEST(ServerUHosts, TheLoopbackNamesAndAddressesAreThisComputers) {
    // Without interfaces or names of the user's: the loopback alone.
    const ServerU::OwnNames loopback = ServerU::ThisComputer({}, {});
    for (const char* host : {"localhost", "LocalHost:8080", "localhost.", "127.0.0.1", "127.0.0.1:80", "[::1]",
                             "[::1]:65535", "[0:0:0:0:0:0:0:1]:80"})
        EXPECT_TRUE(ServerU::IsOwnHost(QString::fromLatin1(host), loopback)) << host;
    for (const char* host : {"attacker.example", "attacker.example:8080", "localhost.attacker.example", "127.0.0.2",
                             "127.0.0.1.example", "[::2]", "::1", "localhost:", "localhost:80:80", "", "localhost\n",
                             "0.0.0.0", "192.168.1.5:8080", "[::ffff:7f00:2]", "local host", "localhost..",
                             "xn--localhost"})
        EXPECT_FALSE(ServerU::IsOwnHost(QString::fromLatin1(host), loopback)) << host;
}

// Beside the loopback: the computer's host name, each address of its
// interfaces as a literal, and the names the user lists; nothing else,
// however near to one of them.
TEST(ServerUHosts, ThisComputersNamesAddressesAndTheListedOnesAreItsOwn) {
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("192.168.1.5")));
    QNetworkAddressEntry v6;
    v6.setIp(QHostAddress(QStringLiteral("2001:db8::5")));
    const ServerU::OwnNames own = ServerU::ThisComputer(ServerU::ListedNames(QStringLiteral("Lab.Example.org, study.local.")), {lan, v6});
    const QString machine = QHostInfo::localHostName();
    struct Row {
        QString host;
        bool own;
    } rows[] = {
        {machine, !ServerU::CleanHost(machine).isEmpty()},
        {machine.toUpper() + QStringLiteral(":8080"), !ServerU::CleanHost(machine).isEmpty()},
        {QStringLiteral("192.168.1.5:8080"), true},
        {QStringLiteral("[2001:db8:0::5]:8080"), true},
        {QStringLiteral("[::ffff:192.168.1.5]"), true},   // the same address, mapped
        {QStringLiteral("lab.example.org"), true},
        {QStringLiteral("LAB.EXAMPLE.ORG.:80"), true},
        {QStringLiteral("study.local"), true},
        {QStringLiteral("192.168.1.6"), false},
        {QStringLiteral("example.org"), false},
        {QStringLiteral("lab.example.org.attacker.example"), false},
        {QStringLiteral("x.lab.example.org"), false},
        {machine + QStringLiteral(".attacker.example"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.host.toStdString());
        EXPECT_EQ(ServerU::IsOwnHost(row.host, own), row.own);
    }
}

TEST(ServerUHosts, TheListedNamesAreHostNamesEachOnce) {
    struct Row {
        const char* typed;
        QStringList names;
    } rows[] = {
        {"", {}},
        {"  lab.example.org  ", {QStringLiteral("lab.example.org")}},
        {"Lab.Example.Org, lab.example.org. study.local", {QStringLiteral("lab.example.org"), QStringLiteral("study.local")}},
        {"a\tb,,c", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"under_score bad/name <x> -lead ok", {QStringLiteral("ok")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(ServerU::ListedNames(QString::fromLatin1(row.typed)), row.names);
    }
}

TEST(ServerUHosts, AnOriginIsTheSameServerByItsSchemeHostAndPort) {
    struct Row {
        const char* url;
        const char* host;
        bool same;
    } rows[] = {
        {"http://127.0.0.1:8080", "127.0.0.1:8080", true},
        {"http://127.0.0.1:8080/TavroTemp.html?x=1", "127.0.0.1:8080", true},   // a Referer
        {"http://LOCALHOST:8080", "localhost:8080", true},
        {"http://127.0.0.1", "127.0.0.1:80", true},
        {"http://127.0.0.1:80", "127.0.0.1", true},
        {"http://[::1]:8080", "[::1]:8080", true},
        {"http://192.168.1.5:8080", "192.168.1.5:8080", true},
        {"http://attacker.example", "127.0.0.1:8080", false},
        {"http://127.0.0.1:8081", "127.0.0.1:8080", false},
        {"https://127.0.0.1:8080", "127.0.0.1:8080", false},
        {"http://localhost:8080", "127.0.0.1:8080", false},
        {"http://127.0.0.1:8080@attacker.example", "127.0.0.1:8080", false},
        {"null", "127.0.0.1:8080", false},
        {"", "127.0.0.1:8080", false},
        {"file:///home/me/page.html", "127.0.0.1:8080", false},
        {"http://127.0.0.1:8080", "", false},
        {"http://a\"><b>", "a\"><b>", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.url) + " / " + row.host);
        EXPECT_EQ(ServerU::SameOrigin(QString::fromLatin1(row.url), QString::fromLatin1(row.host)), row.same);
    }
}

TEST(ServerUHosts, ForeignHostsAndPostsAreRefusedBeforeAnyScript) {
    const QByteArray own = "Host: 127.0.0.1:8080\r\n";
    const QByteArray foreign = "Origin: http://attacker.example\r\n";
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("10.1.0.1")));
    const ServerU::OwnNames names = ServerU::ThisComputer({QStringLiteral("lab.example.org")}, {lan});
    struct Row {
        const char* name;
        const char* method;
        QByteArray fields;   // the header lines
        int status;
    } rows[] = {
        {"a loopback host", "GET", own, 0},
        {"no host at all", "GET", "", 0},
        {"another site's name", "GET", "Host: attacker.example\r\n", 421},
        {"an empty host", "GET", "Host:\r\n", 421},
        {"an address of this computer's", "GET", "Host: 10.1.0.1:8080\r\n", 0},
        {"a name the user listed", "GET", "Host: lab.example.org:8080\r\n", 0},
        {"the page's own post", "POST", own + "Origin: http://127.0.0.1:8080\r\n", 0},
        {"a post without origin or referer", "POST", own, 0},
        {"a post from another site", "POST", own + foreign, 403},
        {"a post from another site, to an address of this computer's", "POST", "Host: 10.1.0.1:8080\r\n" + foreign, 403},
        {"a post of a rebound name's page, to that name", "POST",
         "Host: attacker.example:8080\r\nOrigin: http://attacker.example:8080\r\n", 421},
        {"a post from a listed name's page", "POST",
         "Host: lab.example.org:8080\r\nOrigin: http://lab.example.org:8080\r\n", 0},
        {"a post from another port", "POST", own + "Origin: http://127.0.0.1:9090\r\n", 403},
        {"a post from a sandboxed page", "POST", own + "Origin: null\r\n", 403},
        {"a post whose referer is another site", "POST", own + "Referer: http://attacker.example/x\r\n", 403},
        {"a post whose referer is the page", "POST", own + "Referer: http://127.0.0.1:8080/p.html\r\n", 0},
        {"the origin decides over the referer", "POST", own + foreign + "Referer: http://127.0.0.1:8080/\r\n", 403},
        {"a post with an origin but no host", "POST", "Origin: http://127.0.0.1:8080\r\n", 403},
        {"a get from another site only reads", "GET", own + foreign, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HttpRequest r;
        r.Feed(QByteArray(row.method) + " / HTTP/1.1\r\nContent-Length: 0\r\n" + row.fields + "\r\n");
        ASSERT_TRUE(r.IsComplete());
        const ServerU::Refusal refusal = ServerU::RefuseForeign(r, names);
        EXPECT_EQ(refusal.status, row.status);
        EXPECT_EQ(refusal.reason.isEmpty(), row.status == 0);
    }
    // What the reason quotes of the request is shown safely and cut.
    HttpRequest hostile;
    hostile.Feed("GET / HTTP/1.1\r\nHost: a\x01" + QByteArray(500, 'b') + "\r\n\r\n");
    const QString reason = ServerU::RefuseForeign(hostile, names).reason;
    EXPECT_TRUE(reason.contains(QStringLiteral("a?bbb")));
    EXPECT_LT(reason.size(), 400);
}

// --- the user's own browser ---------------------------------------------------------------------

HttpRequest withCookies(const QList<QByteArray>& cookies) {
    QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const QByteArray& c : cookies)
        head += "Cookie: " + c + "\r\n";
    HttpRequest r;
    r.Feed(head + "\r\n");
    return r;
}

// The key, as the line that hands it to the browser gives it.
QByteArray handedKey() {
    const QByteArray line = ServerU::OwnerKeyCookieLine();
    const qsizetype from = line.indexOf('=') + 1;
    return line.mid(from, line.indexOf(';') - from);
}

TEST(ServerUOwner, TheKeyIsACookieTheBrowserMayNotReadNorSendFromAnotherSite) {
    const QByteArray line = ServerU::OwnerKeyCookieLine();
    EXPECT_TRUE(line.startsWith("Set-Cookie: TavroKey=")) << line.constData();
    for (const char* attribute : {"; Path=/", "; HttpOnly", "; SameSite=Strict"})
        EXPECT_TRUE(line.contains(attribute)) << attribute;
    const QByteArray key = handedKey();
    EXPECT_EQ(key.size(), 64);   // 256 bits
    EXPECT_EQ(QByteArray::fromHex(key).toHex(), key);
    EXPECT_EQ(ServerU::OwnerKeyCookieLine(), line);   // one key a run
    struct Row {
        const char* name;
        QList<QByteArray> cookies;
        bool carries;
    } rows[] = {
        {"none", {}, false},
        {"the key", {"TavroKey=" + key}, true},
        {"among others", {"a=1; TavroKey=" + key + "; b=2"}, true},
        {"in a second field", {"a=1", " TavroKey = " + key}, true},
        {"another key", {"TavroKey=" + QByteArray(64, '0')}, false},
        {"the key cut", {"TavroKey=" + key.chopped(1)}, false},
        {"the key and more", {"TavroKey=" + key + "0"}, false},
        {"in another cookie's name", {"XTavroKey=" + key}, false},
        {"empty", {"TavroKey="}, false},
        {"a wrong one beside the key", {"TavroKey=x; TavroKey=" + key}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ServerU::CarriesOwnerKey(withCookies(row.cookies)), row.carries);
    }
}

TEST(ServerUOwner, ATicketOpensItsOwnPageOnceAndLeavesItsAddressWithout) {
    const QString address = ServerU::OwnerAddress(QStringLiteral("127.0.0.1:8080"), QStringLiteral("/TavroX.html"));
    ASSERT_TRUE(address.startsWith(QStringLiteral("http://127.0.0.1:8080/TavroX.html?TavroTicket="))) << address.toStdString();
    const QString target = address.mid(QStringLiteral("http://127.0.0.1:8080").size());
    const QString ticket = ServerU::TicketOf(target);
    EXPECT_EQ(ticket.size(), 32);
    QString to;
    EXPECT_FALSE(ServerU::TakeTicket(QStringLiteral("/Other.html?TavroTicket=") + ticket, to));   // spent on another page
    const QString again = ServerU::OwnerAddress(QStringLiteral("127.0.0.1:8080"), QStringLiteral("/TavroX.html?a=1"));
    const QString againTarget = again.mid(QStringLiteral("http://127.0.0.1:8080").size());
    EXPECT_TRUE(againTarget.startsWith(QStringLiteral("/TavroX.html?a=1&TavroTicket="))) << again.toStdString();
    // A ticket one digit off (the last one, changed whatever it was) opens nothing.
    const QString againTicket = ServerU::TicketOf(againTarget);
    const QString offByOne = againTicket.chopped(1) + (againTicket.endsWith(u'0') ? u'1' : u'0');
    EXPECT_FALSE(ServerU::TakeTicket(QStringLiteral("/TavroX.html?TavroTicket=") + offByOne, to));
    ASSERT_TRUE(ServerU::TakeTicket(againTarget, to));
    EXPECT_EQ(to, QStringLiteral("/TavroX.html?a=1"));
    EXPECT_FALSE(ServerU::TakeTicket(againTarget, to));   // once
    EXPECT_FALSE(ServerU::TakeTicket(QStringLiteral("/TavroX.html"), to));
    EXPECT_FALSE(ServerU::TakeTicket(QStringLiteral("/TavroX.html?TavroTicket="), to));
}

TEST(ServerUOwner, WithoutItsTicketAnAddressStaysOnThisServer) {
    struct Row {
        const char* target;
        const char* without;
    } rows[] = {
        {"/TavroX.html?TavroTicket=00ff", "/TavroX.html"},
        {"/p?a=1&TavroTicket=00ff&b=2", "/p?a=1&b=2"},
        {"/p?TavroTickets=1", "/p?TavroTickets=1"},
        {"//attacker.example/?TavroTicket=1", "/attacker.example/"},
        {"/\\attacker.example?TavroTicket=1", "/attacker.example"},
        {"/?TavroTicket=1", "/"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(ServerU::WithoutTicket(QString::fromLatin1(row.target)), QString::fromLatin1(row.without));
    }
}

TEST(ServerUOwner, ThePageThatGoesOnWritesTheAddressEscaped) {
    const QByteArray page = ServerU::GoOnPage(QStringLiteral("/a b\"<x>'\\\u00e9?q=1&r=%41"));
    const QByteArray written = "/a%20b%22%3Cx%3E%27%5C%C3%A9?q=1&r=%41";
    EXPECT_EQ(page.count(written), 3) << page.constData();   // the refresh, the link and the script
    for (const char* bare : {"\"<x>", "'", "\\"})
        EXPECT_FALSE(page.contains(QByteArray("/a b") + bare)) << bare;
    EXPECT_TRUE(page.contains("<meta http-equiv=\"refresh\" content=\"0; url=" + written + "\">"));
    EXPECT_TRUE(page.contains("location.replace(\"" + written + "\")"));
}

TEST(ServerULog, ARequestLineIsMethodPathAndTheReplysStatus) {
    const QString longPath = QStringLiteral("/") + QString(300, QLatin1Char('a'));
    struct Row {
        const char* name;
        QString target;
        QByteArray reply;
        QString line;
    } rows[] = {
        {"status of the script's reply", QStringLiteral("/TavroTemp.html"), "HTTP/1.1 200 OK\r\n\r\nx",
         QStringLiteral("POST /TavroTemp.html 200")},
        {"the query stays out", QStringLiteral("/find?name=secret"), "HTTP/1.0 404 Not Found\r\n",
         QStringLiteral("POST /find 404")},
        {"a reply without a status line", QStringLiteral("/"), "hello", QStringLiteral("POST / -")},
        {"a status that is no number", QStringLiteral("/"), "HTTP/1.1 2x0 OK", QStringLiteral("POST / -")},
        {"control characters shown", QString::fromLatin1("/a\x01" "b\x7F"), "HTTP/1.1 500 E",
         QStringLiteral("POST /a?b? 500")},
        {"a long path cut", longPath, "HTTP/1.1 200 OK",
         QStringLiteral("POST ") + longPath.left(ServerU::kMaxLoggedPath) + QStringLiteral("... 200")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ServerU::RequestLogLine(QStringLiteral("POST"), row.target, row.reply), row.line);
    }
}

// --- page files ----------------------------------------------------------------------------------

// The expired grid pages are the last kExpiredPages names, however many
// expire: the oldest goes as a new one comes, and a name that expires again
// takes no second place.
TEST(ServerUExpiredPages, TheLastOnesAreKeptAndTheOldestGoes) {
    const auto name = [](int k) { return QStringLiteral("RingPage%1.html").arg(k); };
    for (int k = 0; k < ServerU::kExpiredPages; ++k)
        ServerU::PageExpired(name(k));
    ServerU::PageExpired(name(1));
    EXPECT_TRUE(ServerU::IsExpiredPage(name(0)));
    ServerU::PageExpired(name(ServerU::kExpiredPages));
    EXPECT_FALSE(ServerU::IsExpiredPage(name(0)));
    for (int k = 1; k <= ServerU::kExpiredPages; ++k)
        EXPECT_TRUE(ServerU::IsExpiredPage(name(k))) << k;
    EXPECT_FALSE(ServerU::IsExpiredPage(QString()));
    EXPECT_FALSE(ServerU::IsExpiredPage(QStringLiteral("ringpage1.html")));
    // Only a path of one step names an expired page; the answer names none.
    const std::optional<ServerU::PageFile> page = ServerU::OwnPageFile(QStringLiteral("/") + name(5) + QStringLiteral("?x=1"));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->status, 410);
    EXPECT_FALSE(page->body.contains(name(5).toUtf8()));
    for (const QString& other : {name(5), QStringLiteral("/NB/") + name(5), QStringLiteral("/") + name(0)})
        EXPECT_FALSE(ServerU::OwnPageFile(other).has_value()) << other.toStdString();
}


// The list of the grid pages made: a line counts only as a page's name of
// the web button's form, each name once where it was listed last, and the
// last kExpiredPages of them; what it writes reads back as it was.
TEST(ServerUGridPageList, OnlyPageNamesCountEachOnceAndTheLastOnes) {
    const QString a = QStringLiteral("Tavro0123456789abcdef0123456789abcdef.html");
    const QString b = QStringLiteral("Tavrofedcba9876543210fedcba9876543210.html");
    const struct Row {
        const char* name;
        QByteArray list;
        QStringList names;
    } rows[] = {
        {"empty", "", {}},
        {"two, the last line without its end", a.toLatin1() + '\n' + b.toLatin1(), {a, b}},
        {"CR LF", a.toLatin1() + "\r\n" + b.toLatin1() + "\r\n", {a, b}},
        {"twice: where listed last", a.toLatin1() + '\n' + b.toLatin1() + '\n' + a.toLatin1() + '\n', {b, a}},
        {"capital digits", a.toUpper().toLatin1() + '\n' + b.toLatin1(), {b}},
        {"a digit short", a.toLatin1().remove(5, 1) + '\n', {}},
        {"a path", "../" + a.toLatin1() + '\n' + "ServerDocs/" + b.toLatin1() + '\n', {}},
        {"blanks around", ' ' + a.toLatin1() + " \n", {}},
        {"another kind", "Tavro0123456789abcdef0123456789abcdef.htm\nTavroTemp.html\n\n", {}},
        {"a NUL inside", QByteArray("Tavro0123456789abcdef\0" "0123456789abcde.html\n", 43) + b.toLatin1(), {b}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ServerU::GridPageNames(row.list), row.names);
        EXPECT_EQ(ServerU::GridPageNames(ServerU::GridPageList(row.names)), row.names);
    }
    QStringList many;
    for (int k = 0; k < ServerU::kExpiredPages + 10; ++k)
        many.append(QStringLiteral("Tavro%1.html").arg(k, 32, 16, QLatin1Char('0')));
    const QByteArray list = ServerU::GridPageList(many);
    EXPECT_LE(list.size(), ServerU::kMaxGridPageList + 10 * 43);
    EXPECT_EQ(ServerU::GridPageNames(list), many.mid(10));
    EXPECT_LE(ServerU::GridPageList(many.mid(10)).size(), ServerU::kMaxGridPageList);
    EXPECT_TRUE(ServerU::IsGridPageName(a));
    EXPECT_FALSE(ServerU::IsGridPageName(QStringLiteral("RingPage1.html")));
}

class ServerUPages : public tvtest::ProgramFolders {};

TEST_F(ServerUPages, PathsMapInsideTheFolderOnly) {
    const fw::FolderItem docs = mkdir(root, QStringLiteral("Docs"));
    write(docs, QStringLiteral("index.html"), "top");
    write(docs, QStringLiteral("a/index.html"), "a");
    write(docs, QStringLiteral("a/b.html"), "b");
    write(root, QStringLiteral("secret.txt"), "no");
    ASSERT_TRUE(QFile::link(root.child(QStringLiteral("secret.txt")).nativePath(),
                            docs.nativePath() + QStringLiteral("/out.txt")));
    ASSERT_TRUE(QFile::link(root.nativePath(), docs.nativePath() + QStringLiteral("/up")));
    struct Row {
        const char* path;
        const char* content;   // nullptr: no file
    } rows[] = {
        {"/", "top"},           {" /a/ ", "a"},        {"/a/b.html", "b"},     {"/a", nullptr},
        {"/missing", nullptr},  {"/a/b.html/x", nullptr}, {"/a/../index.html", nullptr},
        {"/./index.html", nullptr}, {"/out.txt", nullptr}, {"/up/secret.txt", nullptr},
        {"/a/b.html?x=1", nullptr}, {"index.html", nullptr}, {"x/index.html", "top"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const fw::FolderItem found = ServerU::URLToFile(QString::fromLatin1(row.path), docs, QStringLiteral("index.html"));
        if (!row.content) {
            EXPECT_TRUE(found.isNull());
            continue;
        }
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(read(found), QByteArray(row.content));
    }
    // The path alone starts in the application's "Documents".
    write(tv::AppSettings().FResources, QStringLiteral("Documents/index.html"), "app");
    ASSERT_FALSE(ServerU::URLToFile(QStringLiteral("/")).isNull());
    EXPECT_EQ(read(ServerU::URLToFile(QStringLiteral("/"))), QByteArray("app"));
}

// --- the network test ----------------------------------------------------------------------------

TEST(ServerUNetwork, PeersInASubnetOfAnInterface) {
    QNetworkAddressEntry lan;
    lan.setIp(QHostAddress(QStringLiteral("192.168.1.20")));
    lan.setPrefixLength(24);
    QNetworkAddressEntry wide;
    wide.setIp(QHostAddress(QStringLiteral("10.0.0.1")));
    wide.setPrefixLength(16);
    QNetworkAddressEntry v6;
    v6.setIp(QHostAddress(QStringLiteral("fd00:1::5")));
    v6.setPrefixLength(64);
    const QList<QNetworkAddressEntry> entries{lan, wide, v6};
    struct Row {
        const char* peer;
        bool same;
    } rows[] = {
        {"192.168.1.77", true},  {"192.168.2.20", false},        {"10.0.1.1", true},
        {"10.1.0.1", false},     {"127.0.0.1", true},            {"::1", true},
        {"::ffff:192.168.1.9", true}, {"::ffff:203.0.113.5", false}, {"fd00:1::99", true},
        {"fd00:2::1", false},    {"2001:db8::1", false},         {"203.0.113.5", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.peer);
        EXPECT_EQ(ServerU::onSameNetwork(QHostAddress(QString::fromLatin1(row.peer)), entries), row.same);
    }
    EXPECT_FALSE(ServerU::onSameNetwork(QHostAddress(), entries));
    EXPECT_TRUE(ServerU::onSameNetwork(QHostAddress(QHostAddress::LocalHost)));
}

} // namespace
