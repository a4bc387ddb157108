// The web-request context's commands as server scripts use them: the form,
// the page buffer, the facts of a request, the grid files of a folder, what
// one visitor leaves for the next, and the folders a web script may reach.
#include "ServerKit.h"

#include <QRegularExpression>
#include <QUrl>

#include <utility>

#include "grid/Construct.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "util/cText.h"

namespace {

using tvtest::Exchange;

// Each test here sets one script, starts the server and judges the commands by the text the script
// sends back. A test gathers several results in a single string, so a wrong part shows up beside
// the right ones.
class NimbrelContextTest : public tvtest::ServerFixture {
protected:
    // The script's reply body to a POST of the form.
    QByteArray post(const QByteArray& form) {
        // The length is counted from the form's bytes, so forms must come here already
        // percent-encoded; the head ends in an empty line and the form follows it unchanged.
        return body(exchange({"POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(form.size()) + "\r\n\r\n" +
                              form})
                        .reply);
    }
    // Adds the sending of `r` to the statements. They must declare `r` as a String and end with a
    // line end, or the appended call would run into their last line. The first CRLF ends the
    // status line and the second the empty head, so `r` is the whole body.
    static QByteArray replying(const QByteArray& statements) {
        return statements + "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + r)\n";
    }
};

TEST_F(NimbrelContextTest, FormFieldsAndThePageBuffer) {
    // `s` and `n` start with values of their own, so the reply shows what a Check call leaves in
    // its variable. `page` takes the buffer first; the GetOut in the comparison after it must then
    // find nothing, which shows that reading the buffer empties it.
    script(replying("Dim r As String\n"
                    "Dim n As Integer = 77\n"
                    "Dim s As String = \"kept\"\n"
                    "If CheckPostI(\"a\", n) Then r = r + \"a=\" + Str(n)\n"
                    "If CheckPostI(\"m\", n) Then r = r + \" m=\" + Str(n)\n"
                    "If CheckPostI(\"w\", n) Then r = r + \" w=\" + Str(n)\n"
                    "If Not CheckPost(\"zz\", s) Then r = r + \" zz:\" + s\n"
                    "If Not CheckPostI(\"zz\", n) Then r = r + \" n:\" + Str(n)\n"
                    "r = r + \" i=\" + Str(GetPostI(\"a\")) + \" none=\" + Str(GetPostI(\"zz\")) + \" [\" + GetPost(\"zz\") + \"]\"\n"
                    "Out(\"x\")\n"
                    "Outln()\n"
                    "Outln(\"y\")\n"
                    "Dim page As String = GetOut()\n"
                    "If page = \"x\" + CRLF + \"y\" + CRLF And GetOut() = \"\" Then r = r + \" page\"\n"
                    "SendLog(\"from the script\", True)\n"
                    "Out(\"never sent\")\n"));
    start();
    // 12.7 gives 12 and -3.9 gives -3: the fraction is dropped toward zero, not rounded down.
    // "abc" counts as present but reads as 0. For the missing "zz" the string keeps "kept", while
    // `n` already holds the 0 that "w" gave it.
    EXPECT_EQ(post("a=12.7&m=-3.9&w=abc"), QByteArray("a=12 m=-3 w=0 zz:kept n:0 i=12 none=0 [] page"));
    // The match ends at the opening bracket, so what the log writes inside it is left open.
    EXPECT_TRUE(log->text.contains(QStringLiteral("from the script [")));
    EXPECT_EQ(server->Context().GetOut(), QString());   // what was never handed over is gone
}

TEST_F(NimbrelContextTest, FactsOfTheRequest) {
    // xGet puts the system's facts into the dictionary "f", and hGet then reads them one by one,
    // joined with bars.
    script(replying("xGet(\"System\", \"f\")\n"
                    "Dim r As String = hGet(\"IPAndPort\", \"f\") + \"|\" + hGet(\"RemoteIP\", \"f\") + \"|\" + "
                    "hGet(\"Email\", \"f\") + \"|\" + hGet(\"Local\", \"f\")\n"));
    // A name other than this computer's own is answered only when the user
    // listed it (any other is refused before any script, as is a host that
    // is no name at all).
    server->SetHostNames({QStringLiteral("example.org")});
    struct Row {
        const char* name;
        int flags;
        QByteArray host;
        QByteArray ipAndPort;   // "" for the server's own address and port
    } rows[] = {
        {"no Host", 0, "", ""},
        {"a loopback name and port", 0, "Host: localhost:8080\r\n", "localhost:8080"},
        {"a listed host and port", 4096, "Host: example.org:8080\r\n", "example.org:8080"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        start(row.flags);
        // Read after the start of each row, since a start may bring another port. It is the
        // expected answer when the request names no host.
        const QByteArray own = server->GetAddressAndPort().toLatin1();
        const Exchange got = exchange({"GET / HTTP/1.1\r\n" + row.host + "\r\n"});
        EXPECT_EQ(body(got.reply), (row.ipAndPort.isEmpty() ? own : row.ipAndPort) + "|127.0.0.1|me@example.org|True");
    }
    // This host is no name at all, so it gets 421 even though the server still runs with the last
    // row's flags. Its quote and angle brackets would be markup if they ever reached a page.
    EXPECT_EQ(status(exchange({"GET / HTTP/1.1\r\nHost: a\"><b>\r\n\r\n"}).reply), 421);
    start();
    // Listening again on another port, the address follows it.
    const int first = port;
    // The system may hand out the same port again, so the server is started until the number
    // differs; otherwise the next check could pass with a stale address.
    do
        start();
    while (port == first);
    EXPECT_EQ(body(exchange({"GET / HTTP/1.1\r\n\r\n"}).reply),
              "127.0.0.1:" + QByteArray::number(port) + "|127.0.0.1|me@example.org|True");
    // Outside a request: the base's facts and an empty address.
    auto facts = fw::Dictionary::create();
    server->Context().xGetSystem(facts, {});
    // The default "?" tells a missing key from an empty value: the result is "" only if IPAndPort
    // was really set, and set to nothing.
    EXPECT_EQ(facts->lookup(QStringLiteral("IPAndPort"), fw::Variant(QStringLiteral("?"))).toString(), QString());
    EXPECT_FALSE(facts->hasKey(QStringLiteral("Flags")));
}

TEST_F(NimbrelContextTest, WhatAVisitorLeavesGoesButTheCacheStays) {
    // The script reads before it writes, so each reply shows what the visitor before it left.
    // "mine" stands for a visitor's own dictionary and "_" for the cache that all visitors share.
    script(replying("Dim r As String = \"own:\" + hGet(\"k\", \"mine\") + \" cache:\" + hGet(\"k\", \"_\") + \" grid:\" + "
                    "Str(gGetI(\"NE\")) + \" xml:\" + Str(xml(\"Down\"))\n"
                    "xml(\"NewDocument\")\n"
                    "hSet(\"v\", \"k\", \"mine\")\n"
                    "hSet(\"v\", \"k\", \"_\")\n"
                    "gSet(\"NE\", \"3\")\n"));
    start();
    const QByteArray first = post("x=1");
    const QByteArray second = post("x=2");
    EXPECT_TRUE(first.startsWith("own: cache: "));
    // The second visitor finds the "v" that the first put into the cache, but not the one put into
    // "mine".
    EXPECT_TRUE(second.startsWith("own: cache:v "));
    // The first visit ends by setting NE to 3, so an equal tail in both replies means the second
    // did not inherit that grid.
    EXPECT_EQ(first.mid(first.indexOf("grid:")), second.mid(second.indexOf("grid:")));   // a fresh grid each time
    EXPECT_TRUE(second.contains("xml:-1")) << second.constData();                       // and no XML cursor
    // Clear empties the shared cache too, so the third post reads like the first.
    server->Clear();
    EXPECT_TRUE(post("x=3").startsWith("own: cache: "));
}

TEST_F(NimbrelContextTest, ScriptsReachOnlyTheServerFolders) {
    // This file and the preferences file below really exist, so an empty answer to the script
    // means the path was refused, not that nothing was there.
    write(tv::App().FDoc, QStringLiteral("secret.txt"), "mine");
    write(tv::App().FPref, QStringLiteral("server"), "1\t0\t8080\t");
    // A path outside them names nothing: reading gives "", writing does nothing.
    script(replying("Dim r As String\n"
                    "FileSave(\"data\", \"ServerData/out.txt\", \"Tavro\")\n"
                    "r = FileStr(\"ServerData/out.txt\", \"Tavro\")\n"
                    "r = r + \"|\" + FileStr(\"secret.txt\", \"Tavro\") + \"|\" + FileStr(\"server\", \"Pref\") + \"|\"\n"
                    "FileSave(\"x\", \"Documents/x.txt\", \"App\")\n"
                    "If Not FileExists(\"Documents/x.txt\", \"App\") Then r = r + \"not written\"\n"));
    start();
    // "data" was written and read back inside ServerData. The two empty places between the bars
    // are the documents file and the preferences file.
    EXPECT_EQ(post("x=1"), QByteArray("data|||not written"));
    // Looked up on the disk as well, because the script's own FileExists might answer false merely
    // since the path is out of its reach.
    EXPECT_FALSE(tv::App().FResources.child(QStringLiteral("Documents")).child(QStringLiteral("x.txt")).exists());
}

TEST_F(NimbrelContextTest, TheServerLogIsNotForWebScripts) {
    script(replying("Dim r As String = GetLog()\n"));
    start();
    const Exchange got = exchange({"GET / HTTP/1.1\r\n\r\n"});
    // The script would have sent a 200 after GetLog, so a 500 shows that it stopped at that call.
    EXPECT_EQ(status(got.reply), 500);
    EXPECT_FALSE(got.reply.contains("the log"));
}

TEST_F(NimbrelContextTest, NobodyAnswersQuestions) {
    script(replying("Dim r As String = \"before\"\n"
                    "Alert(\"Hello\", \"there\")\n"));
    start();
    const Exchange got = exchange({"GET / HTTP/1.1\r\n\r\n"});
    // With no one to press a button, a dialog would hold up the server; the script ends with an
    // error instead, and "before" is never sent.
    EXPECT_EQ(status(got.reply), 500);
    EXPECT_TRUE(got.reply.contains("Nobody is at the screen"));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(NimbrelContextTest, TheGridFilesOfAFolderWithTheirHeaders) {
    auto grid = tv::Grid::New();
    const QByteArray gridText = grid->Encode(QString()).toUtf8();
    write(tv::App().FDoc, QStringLiteral("ServerData/g/a.tgrid"), gridText);
    // Lies between the two grids by name, so the walk has to step over a file that is no grid.
    write(tv::App().FDoc, QStringLiteral("ServerData/g/b.txt"), "plain text");
    write(tv::App().FDoc, QStringLiteral("ServerData/g/c.tgrid"), gridText);
    // `i` is both the place to go on from and the place reached, so the loop hands it back
    // unchanged. `j` starts at 5 to show that a missing folder sets it to 0 and does not leave it
    // alone.
    script(replying("Dim r As String\n"
                    "Dim i As Integer = 0\n"
                    "Dim line As String = GetNextGridHeader(\"ServerData/g\", \"Tavro\", i)\n"
                    "While line <> \"\"\n"
                    "  r = r + sGet(line, TAB, 1) + \"@\" + Str(i) + \" \"\n"
                    "  line = GetNextGridHeader(\"ServerData/g\", \"Tavro\", i)\n"
                    "Wend\n"
                    "r = r + \"end@\" + Str(i)\n"
                    "Dim j As Integer = 5\n"
                    "Dim z As String = GetNextGridHeader(\"ServerData/none\", \"Tavro\", j)\n"
                    "r = r + \" missing@\" + Str(j)\n"));
    start();
    // The index counts files, not grids: a.tgrid is the first, b.txt is passed over as the second,
    // and c.tgrid leaves it at 3. At the end the header is empty and the index is back at 0, ready
    // for a new walk.
    EXPECT_EQ(post("x=1"), QByteArray("a.tgrid@1 c.tgrid@3 end@0 missing@0"));
}

TEST_F(NimbrelContextTest, AGridPostedInItsWebFormOpensAndGoesBack) {
    auto grid = tv::Grid::New();
    ASSERT_EQ(grid->Decode(fw::Ref<tv::cText>::make(fw::FolderItem::fromNativePath(tvtest::dataPath(
                  QStringLiteral("grid-with-classes.txt"))))),
              0);
    const QByteArray form = tvtest::gridPageForm(grid);
    // OutNimbrel writes the context's grid as a page into the buffer; finding an element's name
    // there shows that the opened grid is the one written.
    script(replying("Dim r As String = \"none\"\n"
                    "If GridOpen() Then r = \"NE=\" + Str(gGetI(\"NE\")) + \" NC=\" + Str(gGetI(\"NC\"))\n"
                    "OutNimbrel()\n"
                    "If InStr(GetOut(), \"Mother\") > 0 Then r = r + \" page\"\n"));
    start();
    EXPECT_EQ(post(form), QByteArray("NE=3 NC=2 page"));
    // Sent after a post that did open a grid: a missing " page" means that the earlier visitor's
    // grid is not written out for this one.
    EXPECT_EQ(post("x=1"), QByteArray("none"));   // no grid in the form
}

// A posted grid the script cannot take is not the context's grid. A value
// off its scale, or an element record cut short on the post's way (the
// served page writes every record whole), raises its reason to the script;
// a form the grid reader does not read as a grid (none in it, a record
// missing or empty) or finds over a limit answers false, whatever its
// records hold. A record that ends after its name, without its note, is
// whole.
TEST_F(NimbrelContextTest, APostedGridTheReaderRefusesIsNotOpenedAndTheScriptToldWhy) {
    auto grid = tv::Grid::New();
    ASSERT_EQ(grid->Decode(fw::Ref<tv::cText>::make(fw::FolderItem::fromNativePath(tvtest::dataPath(
                  QStringLiteral("grid-with-classes.txt"))))),
              0);
    // Taken before the value is spoilt below, so the rows built from `form` start from a whole
    // grid.
    const QByteArray form = tvtest::gridPageForm(grid);
    // With %09 as the tab, the fields are weight 1, status 0, the values "?" and 3, the name
    // Friend and an empty note.
    const QByteArray last = "&E2=1%090%09%3F%093%09Friend%09";
    // Replacing text that is not found changes nothing and reports nothing, so without this check
    // a cut row could post a whole form unnoticed.
    ASSERT_TRUE(form.contains(last)) << form.constData();
    const QByteArray head = "Grid=9%23%092%202%093%09";
    ASSERT_TRUE(form.startsWith(head)) << form.constData();
    grid->Constructs->GetConstruct(0)->SetValue(1, 9.0);   // the point 10 on a scale of 1 to 5
    const QString notRead = QStringLiteral("The posted grid is not read: ");
    // A grid of the older keyed layout, form 7: one construct, values from
    // the record's second field.
    const auto older = [](const char* second) {
        // The values are percent-encoded because the tabs and blanks in them cannot stand bare in
        // a form; the keys need no escaping. `second` becomes the record E1, so a row can pass it
        // whole or cut.
        QByteArray form;
        for (const auto& [key, value] :
             {std::pair{"Grid", "40\tuid-0000001\t20260101\t1200\there"},
              std::pair{"Head", "7\tElicit Grid\t4\t504\t2\t\t9\t1\t2\tR\t1\t7\t"},
              std::pair{"Labels", "Old grid\t\t\t\t\tthing\t\tperson\t"},
              std::pair{"C0", "R\t0\t0\t1\t7\tmood\tsad\thappy\ta note"}, std::pair{"E0", "x\t3\tAnn\tfriend"},
              std::pair{"E1", second}})
            form += (form.isEmpty() ? "" : "&") + QByteArray(key) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(value));
        return form + "&NimbrelAction=OK";
    };
    // Five fields are due with two constructs: weight, status, two values and the name.
    // "1%090%09%3F" holds three of them and "1" a single one. The row of 1000001 elements also has
    // a cut record, to show that the limit answers false before the cut can raise an error.
    const struct Row {
        const char* name;
        QByteArray form;
        QString says;
    } rows[] = {
        {"a value off its scale", tvtest::gridPageForm(grid),
         notRead + QStringLiteral("construct 1 \u201Cwarm\u2014cold\u201D holds 9 for element 2 \u201CMother\u201D, "
                                  "off its scale of 1 to 5, which the file holds as 0 to 4 | 0 elements")},
        {"an element record cut short", QByteArray(form).replace(last, "&E2=1%090%09%3F"),
         notRead + QStringLiteral("element record E2 is cut short: it holds 3 fields, and an element's record in a "
                                  "grid of 2 constructs holds 5 (its weight, its status, a value for each construct "
                                  "and its name) before its note | 0 elements")},
        {"an element record cut inside its weight", QByteArray(form).replace(last, "&E2=1"),
         notRead + QStringLiteral("element record E2 is cut short: it holds 1 field, and an element's record in a "
                                  "grid of 2 constructs holds 5 (its weight, its status, a value for each construct "
                                  "and its name) before its note | 0 elements")},
        {"a form holding no grid", "x=1", QStringLiteral("none | 0 elements")},
        {"an element record missing", QByteArray(form).replace(last, ""), QStringLiteral("none | 0 elements")},
        {"an element record empty", QByteArray(form).replace(last, "&E2="), QStringLiteral("none | 0 elements")},
        {"more elements than a grid holds, one cut short",
         QByteArray(form).replace(head, "Grid=9%23%092%202%091000001%09").replace(last, "&E2=1"),
         QStringLiteral("none | 0 elements")},
        {"a record that ends after its name", QByteArray(form).replace(last, "&E2=1%090%09%3F%093%09Friend"),
         QStringLiteral("opened | 3 elements, the last Friend")},
        {"whole", form, QStringLiteral("opened | 3 elements, the last Friend")},
        {"the older layout, whole", older("x\t?\tBob\t"), QStringLiteral("opened | 2 elements, the last Bob")},
        {"the older layout, cut after a value", older("x\t?"),
         notRead + QStringLiteral("element record E1 is cut short: it holds 2 fields, and an element's record in a "
                                  "grid of 1 construct holds 3 (the field before its values, a value for each "
                                  "construct and its name) before its note | 0 elements")},
    };
    // An error's message takes the place of "none", so the reply tells a refusal with a reason
    // from a plain false. NE is read afterwards in either case, to show whether any part of a
    // refused grid stayed in the context. Elements count from 0, hence NE - 1 for the last.
    script(replying("Dim r As String = \"none\"\n"
                    "Try\n  If GridOpen() Then r = \"opened\"\n"
                    "Catch e As RuntimeException\n  r = e.Message\nEnd Try\n"
                    "r = r + \" | \" + Str(gGetI(\"NE\")) + \" elements\"\n"
                    "If gGetI(\"NE\") > 0 Then r = r + \", the last \" + gGet(\"E\", Str(gGetI(\"NE\") - 1))\n"));
    start();
    // All rows go to one running server. The last is refused right after grids that opened, and
    // must still report 0 elements.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QString::fromUtf8(post(row.form)), row.says);
    }
}

TEST_F(NimbrelContextTest, NetsFromTheRequestAsPicturesAndClickNotes) {
    auto net = tv::Map::New();
    net->AddStyle(nettest::boxType(QStringLiteral("Box")));
    net->AddNode(0, 10, 10, 100, 60, QStringLiteral("label"), QStringLiteral("the note"), 0, false);
    // Encoded because the net's text travels as one form field, where a bare "&" or "=" could
    // split it.
    const QByteArray text = QUrl::toPercentEncoding(net->Encode(false, false));
    // A PNG file begins with the byte 137 and the letters PNG, so four characters are enough to
    // tell a picture. The lengths of the other results are sent, as an empty one would not show.
    script(replying("Dim n As String = GetPost(\"net\")\n"
                    "Dim r As String = GetNetClickNote(n, 50, 40) + \"|\" + GetNetClickNote(n, 500, 500) + \"|\"\n"
                    "If Left(GetNetPNG(n), 4) = Chr(137) + \"PNG\" Then r = r + \"png\"\n"
                    "r = r + \"|\" + GetNetClickNote(\"no net\", 50, 40) + Str(Len(GetNetPNG(\"no net\")))\n"
                    "r = r + \"|\" + Str(Len(GetNetFromURL(\"/../secret.tnet\")))\n"));
    start();
    // The point 50, 40 lies on the node and gives its note; 500, 500 lies off it and gives
    // nothing. Text that is no net yields an empty note and a picture of length 0, and the address
    // that climbs out of the folder also yields length 0.
    EXPECT_EQ(post("net=" + text), QByteArray("the note||png|0|0"));
}

} // namespace
