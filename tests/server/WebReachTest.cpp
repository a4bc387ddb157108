// What a web request reaches, tried from requests on loopback: every command
// of the web flavour that names a file, a folder code or a link, with paths
// and symbolic links that lead out of "ServerData" and "ServerDocs" (to the
// user's documents folder and to elsewhere on the disk), the windows and the
// desktop, the facts of the machine, what one request leaves for the next,
// and the error page of a server without its script.
#include "ServerKit.h"

#include <QDir>
#include <QFile>
#include <QHostInfo>

#include "framework/gui/Window.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace {

using tvtest::Exchange;

// Empty when USER is not set, so the tests that search a reply for this name first demand at least
// three bytes of it.
QByteArray userName() { return qgetenv("USER"); }

// Builds one tree of files and links for all the tests here: the user's files in the documents
// folder, more files in a folder beside it, the server folders' own files, and links between them.
// Each test sends a script through run(), then judges the text that comes back or what is left on
// the disk. The hook that stands in for the desktop holds `this`, so it may not outlive the test.
class WebReach : public tvtest::ServerFixture {
protected:
    // The base class goes first, as the folders used below come from it. The files are written
    // before the links, and the server starts last, over a tree that is complete.
    void SetUp() override {
        ServerFixture::SetUp();
        docs = tv::App().FDoc;
        elsewhere = root.child(QStringLiteral("elsewhere"));
        auto grid = tv::Grid::New();
        // When the sample grid cannot be decoded, SetUp returns here and GoogleTest skips the test
        // body, so no test runs against grid files without proper content. TearDown still runs.
        ASSERT_EQ(grid->Decode(fw::Ref<tv::cText>::make(
                      fw::FolderItem::fromNativePath(tvtest::dataPath(QStringLiteral("grid-with-classes.txt"))))),
                  0);
        // Every .tgrid file below gets this same text. Since own.tgrid opens with it, a refusal of
        // g.tgrid or farg.tgrid comes from where the file lies and not from what it holds.
        gridText = grid->Encode(QStringLiteral("TavroGrid")).toUtf8();
        auto net = tv::Map::New();
        net->AddStyle(nettest::boxType(QStringLiteral("Box")));
        net->AddNode(0, 10, 10, 100, 60, QStringLiteral("label"), QStringLiteral("the note"), 0, false);
        const QByteArray netText = net->Encode(false, false).toUtf8();

        // The user's own files beside the server folders, and files elsewhere.
        write(docs, QStringLiteral("secret.txt"), "SECRET");
        write(docs, QStringLiteral("secret.tgrid"), gridText);
        write(docs, QStringLiteral("secret.tnet"), netText);
        write(docs, QStringLiteral("GridScripts/Mine.tavroscript"), "MINE");
        write(docs, QStringLiteral("GridScripts/mine.tgrid"), gridText);
        write(elsewhere, QStringLiteral("far.txt"), "FAR");
        write(elsewhere, QStringLiteral("far.tgrid"), gridText);
        // Lies in the program's resources, not in the documents folder. The scripts open it with
        // the place "App"; asking for the same path with "Pref" must give nothing.
        write(tv::App().FResources, QStringLiteral("Documents/app.tgrid"), gridText);
        // What the server folders hold of their own.
        write(docs, QStringLiteral("ServerDocs/page.txt"), "PAGE");
        write(docs, QStringLiteral("ServerData/own.tgrid"), gridText);
        write(docs, QStringLiteral("ServerData/own.tnet"), netText);
        // Links: to a file and to a folder, each elsewhere in the documents
        // folder and outside it; and one from one server folder to the other.
        link(docs.child(QStringLiteral("secret.txt")), QStringLiteral("ServerDocs/link-out.txt"));
        link(elsewhere.child(QStringLiteral("far.txt")), QStringLiteral("ServerDocs/link-far.txt"));
        link(docs.child(QStringLiteral("secret.tnet")), QStringLiteral("ServerDocs/link-net.tnet"));
        // From here on the names lie in ServerData and look like ordinary files of it; only
        // following the link shows that the file is elsewhere.
        link(docs.child(QStringLiteral("secret.tgrid")), QStringLiteral("ServerData/g.tgrid"));
        link(elsewhere.child(QStringLiteral("far.tgrid")), QStringLiteral("ServerData/farg.tgrid"));
        link(docs.child(QStringLiteral("secret.tnet")), QStringLiteral("ServerData/n.tnet"));
        // A link to a folder puts the way out in the middle of a path: in
        // "ServerData/linkdir/Mine.tavroscript" the last part is a plain file, so a look at that
        // part alone would find no link.
        link(docs.child(QStringLiteral("GridScripts")), QStringLiteral("ServerData/linkdir"));
        link(elsewhere, QStringLiteral("ServerData/fardir"));
        // The one link that must work, as its target is in the other server folder. It keeps the
        // tests from passing when links are refused altogether.
        link(docs.child(QStringLiteral("ServerDocs")).child(QStringLiteral("page.txt")), QStringLiteral("ServerData/link-page.txt"));
        // Takes the place of the desktop: it notes the address and returns true, so a call that
        // got this far would look successful to the script and also leave its trace in the list.
        tv::FileU::gDesktopOpener = [this](const QUrl& url) {
            handedToDesktop << url.toString();
            return true;
        };
        start();
    }
    void TearDown() override {
        // The function captures this fixture, which is destroyed soon after, so it has to be gone
        // before anything else could call it.
        tv::FileU::gDesktopOpener = nullptr;
        ServerFixture::TearDown();
    }
    // `name` is relative to the documents folder. QFile::link makes no folders and replaces no
    // file, so the folder must exist and the name be free. A failed ASSERT returns from this
    // method only and SetUp goes on, but GoogleTest still skips the test body.
    void link(const fw::FolderItem& target, const QString& name) {
        ASSERT_TRUE(QFile::link(target.nativePath(), docs.nativePath() + QLatin1Char('/') + name)) << name.toStdString();
    }
    // The script's r for one request, with the form fields given.
    QByteArray run(const QByteArray& statements, const QByteArray& form = "x=1") {
        // r starts empty, the statements add to it, and the last line sends it. The double CRLF
        // ends the head of the reply, so the body is exactly r. An error the statements do not
        // catch keeps this last line from being reached.
        script("Dim r As String\n" + statements + "SendSocket(\"HTTP/1.1 200 OK\" + CRLF + CRLF + r)\n");
        server->Clear();   // the new script is compiled afresh
        // The length is counted from the form, 3 for "x=1". The form goes out as it is, so the
        // caller has to percent-encode the values.
        const Exchange got = exchange({"POST / HTTP/1.1\r\nContent-Length: " + QByteArray::number(form.size()) +
                                       "\r\n\r\n" + form});
        replies << got.reply;
        // EXPECT and not ASSERT, because a method that returns a value cannot use ASSERT; the body
        // is returned even after a failure, for the caller to compare.
        EXPECT_EQ(status(got.reply), 200) << got.reply.constData();
        return body(got.reply);
    }
    // The bytes of a file, "(missing)" when there is none.
    static QByteArray bytes(const QString& nativePath) {
        // An empty file gives an empty array, so a file that was deleted and one that was emptied
        // can be told apart.
        QFile f(nativePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    QByteArray read(const QString& path) const { return bytes(docs.nativePath() + QLatin1Char('/') + path); }
    // QDir sorts by name, so lists taken at different times can be compared with ==.
    static QStringList names(const fw::FolderItem& folder) { return QDir(folder.nativePath()).entryList(QDir::Files); }

    fw::FolderItem docs, elsewhere;
    QByteArray gridText;
    QList<QByteArray> replies;
    // The addresses that reached the desktop hook, in order; empty when nothing was handed over.
    QStringList handedToDesktop;
};

// Each statement adds a digit or a file's text to r only when it got through. The full stop added
// at the end shows that the script ran to its last line, so "." means that everything was refused,
// while "3." would mean that the third attempt succeeded.
TEST_F(WebReach, EveryCommandThatReadsRefusesLinksOutOfTheServerFolders) {
    // A code for a grid in the documents folder, outside both server folders. It goes along with
    // every row as the form field "id"; only the rows that call GetPost use it.
    const QByteArray fid = tv::FileU::GetFID(docs.child(QStringLiteral("secret.tgrid")), fw::FolderItem()).toUtf8();
    const struct Row {
        const char* name;
        QByteArray statements;
        // What r must be when nothing is reached. ".0" is the full stop and the length of an empty
        // net text; "own00" is a grid that may be opened, then two pictures of length 0; ".00" is
        // two empty headers and two counters that never moved from 0.
        QByteArray answer;
    } rows[] = {
        {"file links, read", "r = FileStr(\"ServerDocs/link-out.txt\", \"Tavro\") + FileStr(\"ServerDocs/link-out.txt\") + "
                             "FileStr(\"ServerDocs/link-far.txt\", \"Tavro\") + FileStr(\"ServerDocs/link-far.txt\") + \".\"\n",
         "."},
        {"folder links, read", "r = FileStr(\"ServerData/linkdir/Mine.tavroscript\", \"Tavro\") + "
                               "FileStr(\"ServerData/fardir/far.txt\") + \".\"\n",
         "."},
        {"other folders and codes", "r = FileStr(\"secret.txt\", \"Tavro\") + FileStr(\"../secret.txt\") + "
                                    "FileStr(\"ServerData/../secret.txt\") + FileStr(\"Documents/app.tgrid\", \"Pref\") + \".\"\n",
         "."},
        {"files tested", "If FileExists(\"ServerDocs/link-out.txt\", \"Tavro\") Then r = r + \"1\"\n"
                         "If FileExists(\"ServerDocs/link-far.txt\") Then r = r + \"2\"\n"
                         "If FileExists(\"ServerData/linkdir\", \"Tavro\", True) Then r = r + \"3\"\n"
                         "If FileExists(\"ServerData/fardir/far.txt\", \"Tavro\", False) Then r = r + \"4\"\n"
                         "If FileExists(\"ServerData/linkdir/Mine.tavroscript\", \"Tavro\") Then r = r + \"5\"\n"
                         "r = r + \".\"\n",
         "."},
        {"grids opened", "If gOpen(\"ServerData/g.tgrid\", \"Tavro\") Then r = r + \"1\"\n"
                         "If gOpen(\"ServerData/g.tgrid\") Then r = r + \"2\"\n"
                         "If gOpen1(\"ServerData/farg.tgrid\") Then r = r + \"3\"\n"
                         "If gOpen(\"ServerData/linkdir/mine.tgrid\", \"Tavro\") Then r = r + \"4\"\n"
                         "Dim id As String = GetPost(\"id\")\n"
                         "If gOpenFID(id) Then r = r + \"5\"\n"
                         "r = r + \".\"\n",
         "."},
        {"nets opened", "If NetOpen(\"ServerData/n.tnet\", \"Tavro\") Then r = r + \"1\"\n"
                        "If nOpen(\"ServerData/n.tnet\") Then r = r + \"2\"\n"
                        "If NetOpen(\"ServerDocs/link-net.tnet\", \"Tavro\") Then r = r + \"3\"\n"
                        "Dim id As String = GetPost(\"id\")\n"
                        "If nOpenFID(id) Then r = r + \"4\"\n"
                        "r = r + \".\" + Str(Len(GetNetFromURL(\"/link-net.tnet\")))\n",
         ".0"},
        {"a grid compared", "r = gGet(\"Compare\", \"0\", \"ServerData/g.tgrid\", \"Tavro\") + "
                            "gGet(\"Compare\", \"0\", \"ServerData/farg.tgrid\", \"\") + "
                            "gGet(\"Compare\", \"0\", \"secret.tgrid\", \"\") + "
                            "gGet(\"Compare\", \"0\", \"ServerData/linkdir/mine.tgrid\", \"Tavro\") + \".\"\n",
         "."},
        {"the picture of a comparison", "If gOpen(\"ServerData/own.tgrid\") Then r = \"own\"\n"
                                        "gSet(\"Origin\", \"g.tgrid\")\n"
                                        "r = r + Str(Len(gGet(\"Image\", \"Compare\", \"png-1\")))\n"
                                        "gSet(\"Origin\", \"farg.tgrid\")\n"
                                        "r = r + Str(Len(gGet(\"Image\", \"Compare\", \"png-1\")))\n",
         "own00"},
        {"grid files listed", "Dim i As Integer = 0\n"
                              "Dim j As Integer = 0\n"
                              "r = GetNextGridHeader(\"ServerData/fardir\", \"Tavro\", i) + "
                              "GetNextGridHeader(\"ServerData/linkdir\", \"Tavro\", j) + \".\" + Str(i) + Str(j)\n",
         ".00"},
    };
    for (const Row& row : rows) {
        // Adds the row's name to a failure, also to one raised inside run().
        SCOPED_TRACE(row.name);
        // Percent-encoding keeps characters such as "+", "&" and "%" in the code from being read
        // as part of the form's own syntax.
        const QByteArray got = run(row.statements, "id=" + QUrl::toPercentEncoding(QString::fromUtf8(fid)));
        EXPECT_EQ(got, row.answer);
    }
}

// The counterpart of the refusals: the same commands with paths that stay inside. Without it,
// commands that failed for every path would pass the other tests.
TEST_F(WebReach, WhatStaysInsideTheServerFoldersIsStillReached) {
    // The order matters. Compare, Image and the saves work on the grid that gOpen opened. The text
    // file is made in a folder that does not exist yet, then appended to, renamed and deleted,
    // each step using the result of the one before. The listing of ServerDocs comes after the
    // save, as copy.tgrid is the only grid file there.
    const QByteArray got = run("r = FileStr(\"ServerData/link-page.txt\", \"Tavro\") + FileStr(\"ServerDocs/page.txt\")\n"
                               "If gOpen(\"ServerData/own.tgrid\") Then r = r + \" grid\"\n"
                               "If Len(gGet(\"Compare\", \"0\", \"ServerData/own.tgrid\", \"Tavro\")) > 0 Then r = r + \" compared\"\n"
                               "gSet(\"Origin\", \"own.tgrid\")\n"
                               "If Len(gGet(\"Image\", \"Compare\", \"png-1\")) > 0 Then r = r + \" picture\"\n"
                               "FileSave(\"made\", \"ServerData/new/made.txt\", \"Tavro\")\n"
                               "r = r + \" \" + FileStr(\"ServerData/new/made.txt\")\n"
                               "FileAppend(\"+\", \"ServerData/new/made.txt\")\n"
                               "r = r + \" \" + FileStr(\"ServerData/new/made.txt\")\n"
                               "FileRename(\"renamed.txt\", \"ServerData/new/made.txt\", \"Tavro\")\n"
                               "If FileExists(\"ServerData/new/renamed.txt\") Then r = r + \" renamed\"\n"
                               "FileDelete(\"ServerData/new/renamed.txt\")\n"
                               "If Not FileExists(\"ServerData/new/renamed.txt\") Then r = r + \" deleted\"\n"
                               "gSet(\"Save\", \"ServerData/copy.tgrid\")\n"
                               "SaveGridx(\"ServerDocs/copy.tgrid\", \"Tavro\")\n"
                               "If FileExists(\"ServerData/copy.tgrid\") And FileExists(\"ServerDocs/copy.tgrid\") Then r = r + \" saved\"\n"
                               "Dim i As Integer = 0\n"
                               "r = r + \" \" + sGet(GetNextGridHeader(\"ServerDocs\", \"Tavro\", i), TAB, 1)\n"
                               "If NetOpen(\"ServerData/own.tnet\", \"Tavro\") Then r = r + \" net\"\n"
                               "If gOpen(\"Documents/app.tgrid\", \"App\") Then r = r + \" app\"\n");
    // "PAGE" stands twice, once read through the link and once directly. Each later word is added
    // only when its step worked, so the first word missing names the step that failed.
    EXPECT_EQ(got, QByteArray("PAGEPAGE grid compared picture made made+ renamed deleted saved copy.tgrid net app"));
}

// Judged by the disk and not by the scripts' answers: what lies outside the server folders is
// noted first and compared again after every row.
TEST_F(WebReach, EveryCommandThatWritesLeavesWhatLiesOutsideAsItWas) {
    const QStringList mineBefore = names(docs.child(QStringLiteral("GridScripts")));
    const QStringList farBefore = names(elsewhere);
    const QString appGridPath = tv::App().FResources.nativePath() + QStringLiteral("/Documents/app.tgrid");
    // Kept as bytes, because the last row tries to change this file's content and not its name.
    const QByteArray appGrid = bytes(appGridPath);
    const struct Row {
        const char* name;
        QByteArray statements;
    } rows[] = {
        {"texts saved", "FileSave(\"evil\", \"ServerData/linkdir/evil.tavroscript\", \"Tavro\")\n"
                        "FileSave(\"evil\", \"ServerData/linkdir/new/evil.tavroscript\")\n"
                        "FileSave(\"evil\", \"ServerData/fardir/evil.txt\", \"Tavro\", False)\n"
                        "FileSave(\"evil\", \"ServerDocs/link-out.txt\")\n"
                        "FileSave(\"evil\", \"ServerDocs/link-far.txt\", \"Tavro\", True, \"Tavrola Text\")\n"
                        "FileSave(\"evil\", \"evil.txt\", \"Pref\")\n"},
        {"texts appended", "FileAppend(\"evil\", \"ServerDocs/link-out.txt\", \"Tavro\")\n"
                           "FileAppend(\"evil\", \"ServerData/fardir/far.txt\")\n"
                           "FileAppend(\"evil\", \"ServerData/linkdir/Mine.tavroscript\")\n"},
        {"files deleted and renamed", "FileDelete(\"ServerData/fardir/far.txt\", \"Tavro\")\n"
                                      "FileDelete(\"ServerData/linkdir/Mine.tavroscript\")\n"
                                      "FileRename(\"moved.txt\", \"ServerData/fardir/far.txt\", \"Tavro\")\n"
                                      "FileRename(\"moved.tavroscript\", \"ServerData/linkdir/Mine.tavroscript\")\n"},
        {"grids saved", "If gOpen(\"ServerData/own.tgrid\") Then r = \"own\"\n"
                        "gSet(\"Save\", \"ServerData/linkdir/evil.tgrid\")\n"
                        "gSet(\"Save\", \"ServerData/fardir/evil.tgrid\", \"Tavro\")\n"
                        "gSet(\"Save\", \"GridScripts/evil.tgrid\", \"Tavro\")\n"
                        "gSet(\"Save\", \"evil.tgrid\", \"Pref\")\n"
                        "gSet(\"Save\", \"Documents/evil.tgrid\", \"App\")\n"
                        "SaveGridx(\"ServerData/linkdir/evil.tgrid\", \"Tavro\")\n"
                        "SaveGridx(\"ServerData/fardir/evil.tgrid\", \"Tavro\")\n"
                        "SaveGridx(\"evil.tgrid\", \"Tavro\")\n"},
        {"a grid saved to its own file", "If gOpen(\"Documents/app.tgrid\", \"App\") Then r = \"app\"\n"
                                         "gSet(\"I\", \"Note\", \"changed by a visitor\")\n"
                                         "gSet(\"Save\")\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text returned is not looked at, but run() still expects status 200: a refused write
        // must let the script go on to its end and not turn into an error page.
        run(row.statements);
        // Checked after each row, so the first row to fail is the one that made the change. A new,
        // deleted or renamed file alters the list; changed content shows in the comparisons below.
        EXPECT_EQ(names(docs.child(QStringLiteral("GridScripts"))), mineBefore);
        EXPECT_EQ(names(elsewhere), farBefore);
        // The target of link-out.txt: a save or an append that followed the link would show here.
        EXPECT_EQ(read(QStringLiteral("secret.txt")), QByteArray("SECRET"));
        EXPECT_EQ(read(QStringLiteral("GridScripts/Mine.tavroscript")), QByteArray("MINE"));
        EXPECT_EQ(bytes(elsewhere.nativePath() + QStringLiteral("/far.txt")), QByteArray("FAR"));
        // The last row opens this grid, which reading allows, changes its note and saves without a
        // path, that is, to the file it came from. The file must keep its bytes.
        EXPECT_EQ(bytes(appGridPath), appGrid);
        // A save could also replace the link with a plain file. secret.txt would then be unchanged
        // and the check above would pass, so the link itself is looked at.
        EXPECT_TRUE(QFileInfo(docs.nativePath() + QStringLiteral("/ServerDocs/link-out.txt")).isSymLink());
        // Where the saves with the bare name "evil.tgrid" would land: here for the place "Tavro",
        // in the preferences folder for "Pref".
        EXPECT_FALSE(docs.child(QStringLiteral("evil.tgrid")).exists());
        EXPECT_FALSE(tv::App().FPref.child(QStringLiteral("evil.tgrid")).exists());
        EXPECT_FALSE(tv::App().FPref.child(QStringLiteral("evil.txt")).exists());
    }
}

TEST_F(WebReach, AGridSavedForAVisitorStaysOutOfTheRecentFiles) {
    // Saved grids join the recent files as the desktop has it.
    tv::Grid::RecentUpdate = [](const fw::FolderItem& file) { tv::App().RecentUpdate(file); };
    // The hook is static and would stay for later tests. A destructor clears it on every way out,
    // also when an ASSERT below returns early.
    struct Unhook {
        ~Unhook() { tv::Grid::RecentUpdate = nullptr; }
    } unhook;
    // Puts one file in the list first, so that the comparison would show an entry removed as well
    // as one added.
    tv::App().RecentUpdate(docs.child(QStringLiteral("secret.tgrid")));
    const QList<fw::FolderItem> before = tv::App().RecentFiles;
    const QByteArray got = run("If gOpen(\"ServerData/own.tgrid\") Then r = \"own\"\n"
                               "gSet(\"Save\", \"ServerData/copy.tgrid\")\n"
                               "SaveGridx(\"ServerDocs/copy.tgrid\", \"Tavro\")\n"
                               "If FileExists(\"ServerData/copy.tgrid\") And FileExists(\"ServerDocs/copy.tgrid\") Then "
                               "r = r + \" saved\"\n");
    // Proves that both saves took place; otherwise an unchanged list would say nothing.
    EXPECT_EQ(got, QByteArray("own saved"));
    EXPECT_EQ(tv::App().RecentFiles, before);
    // A save at the desktop after the request still joins them.
    auto grid = tv::Grid::New();
    const fw::FolderItem mine = docs.child(QStringLiteral("mine.tgrid"));
    ASSERT_TRUE(grid->Save(mine));
    // mine.tgrid is not in the list yet, so joining makes it exactly one longer. ASSERT stops the
    // test here, before last() is called on a list that could be empty.
    ASSERT_EQ(tv::App().RecentFiles.size(), before.size() + 1);
    EXPECT_EQ(tv::App().RecentFiles.last(), mine);
}

// Tries each command in a Try block of its own, so that one refusal does not hide the next. A
// refusal adds its number to r, a success adds words.
TEST_F(WebReach, NoWindowOpensAndNothingIsHandedToTheDesktop) {
    const qsizetype windows = fw::Window::windows().size();
    // The address of a file on the disk, encoded because it travels to the script as the form
    // field "u".
    const QByteArray url = QUrl::toPercentEncoding(docs.child(QStringLiteral("secret.tgrid")).urlPath());
    const QByteArray got = run("Dim u As String = GetPost(\"u\")\n"
                               "Dim w As String = \"http://127.0.0.1:9/\"\n"
                               "Try\n  gGet(\"Window\", \"From a visitor\")\n  r = r + \" grid window\"\n"
                               "Catch e As RuntimeException\n  r = r + \" 1\"\nEnd Try\n"
                               "nNew()\n"
                               "Try\n  nGet(\"Window\", \"From a visitor\")\n  r = r + \" net window\"\n"
                               "Catch e As RuntimeException\n  r = r + \" 2\"\nEnd Try\n"
                               "Try\n  If wOpenURL(u) Then r = r + \" file opened\"\n"
                               "Catch e As RuntimeException\n  r = r + \" 3\"\nEnd Try\n"
                               "Try\n  If wOpenURL(w) Then r = r + \" page opened\"\n"
                               "Catch e As RuntimeException\n  r = r + \" 4\"\nEnd Try\n"
                               "Try\n  wOpenWindow(\"From a visitor\")\n  r = r + \" text window\"\n"
                               "Catch e As RuntimeException\n  r = r + \" 5\"\nEnd Try\n"
                               "xGet(\"Windows\", \"w\")\n"
                               "r = r + \" [\" + hGet(\"Count\", \"w\") + hGet(\"Title.1\", \"w\") + \"]\"\n",
                               "u=" + url);
    // All five commands raised the exception. The brackets are empty because the list of windows
    // has neither a count nor a first title, not even "0". That request is outside any Try, so it
    // has to answer without an error.
    EXPECT_EQ(got, QByteArray(" 1 2 3 4 5 []"));
    EXPECT_EQ(fw::Window::windows().size(), windows);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(handedToDesktop.isEmpty()) << handedToDesktop.join(QLatin1Char(' ')).toStdString();
}

TEST_F(WebReach, TheFactsNameNeitherTheUserNorTheMachine) {
    const QByteArray got = run("xGet(\"System\", \"s\")\n"
                               "If hCheck(\"User\", \"s\") Then r = r + \" user\"\n"
                               "If hCheck(\"Machine\", \"s\") Then r = r + \" machine\"\n"
                               "If Len(hGet(\"MAC\", \"s\")) > 0 Then r = r + \" installation\"\n"
                               "r = r + \" \" + hDump()\n");
    // " user" and " machine" would be added before " installation", so a reply that starts with it
    // has neither. The second space is the one before the dump.
    EXPECT_TRUE(got.startsWith(" installation ")) << got.constData();
    const QByteArray host = QHostInfo::localHostName().toUtf8();
    // The whole dump is searched, so a name stored under any other key is found too. Names under
    // three bytes are left out: they could turn up by chance, and an empty one is contained in
    // every text.
    for (const QByteArray& name : {userName(), host})
        if (name.size() >= 3) {
            EXPECT_FALSE(got.contains(name)) << name.constData();
        }
}

// kGet("NN") is empty while there is no knowledge net and "0" for one just made. The first request
// ends with a net in place, which the second must not see.
TEST_F(WebReach, ANewRequestFindsNoKnowledgeNetOfAnEarlierOne) {
    const QByteArray statements = "r = \"net:\" + kGet(\"NN\")\n"
                                  "nNew()\n"
                                  "kCreate(\"\", \"\", \"\", False)\n"
                                  "r = r + \" made:\" + kGet(\"NN\")\n";
    EXPECT_EQ(run(statements), QByteArray("net: made:0"));
    // The same compiled script for the next visitor.
    const Exchange next = exchange({"POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nx=2"});
    // A net left over from the first request would give "net:0 made:0".
    EXPECT_EQ(body(next.reply), QByteArray("net: made:0"));
}

TEST_F(WebReach, ASizeBeyondTheLimitsIsCaughtInARequest) {
    // "vSet" is the first four letters of the message, and the 1 is vCount() after the refused
    // call, so the huge size was not taken. An exception of another type would not be caught and
    // run() would see another status than 200.
    EXPECT_EQ(run("Try\n  vSet(\"x\", 1000000000)\nCatch e As OutOfBoundsException\n  r = Left(e.Message, 4)\nEnd Try\n"
                  "r = r + Str(vCount())\n"),
              QByteArray("vSet1"));
}

TEST_F(WebReach, NoAnswerNamesTheUsersFolders) {
    // Errors whose messages hold paths: a script not found, a file that
    // cannot take a name another file has.
    write(docs, QStringLiteral("ServerData/a.txt"), "a");
    write(docs, QStringLiteral("ServerData/b.txt"), "b");
    // Comes before any call to script(), so the server has no script to run and answers with its
    // own error page.
    const Exchange missing = exchange({"GET / HTTP/1.1\r\n\r\n"});
    EXPECT_EQ(status(missing.reply), 500);
    // The page writes "/" as "&#47;", so the path is looked for in that form. It is the short path
    // within the documents folder; the log line below uses the same one with plain slashes.
    EXPECT_TRUE(missing.reply.contains("ServerScripts&#47;Server.tavroscript")) << missing.reply.constData();
    EXPECT_TRUE(log->text.contains(
        QStringLiteral("Requests get an error page until ServerScripts/Server.tavroscript exists")))
        << log->text.toStdString();
    // a.txt is taken already, so the rename fails. Nothing in the script catches the error, which
    // makes the server answer with status 500.
    script("FileRename(\"b.txt\", \"ServerData/a.txt\")\n");
    server->Clear();
    const Exchange failed = exchange({"GET / HTTP/1.1\r\n\r\n"});
    EXPECT_EQ(status(failed.reply), 500);
    for (const Exchange& got : {missing, failed}) {
        for (const QString& path : {docs.nativePath(), root.nativePath(), QDir::homePath()}) {
            // Both forms of each folder are searched for: "/home" would stand in the page as
            // "&#47;home", and a search for the plain form alone would miss it.
            QString escaped = path;
            escaped.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
            EXPECT_FALSE(got.reply.contains(escaped.toUtf8())) << got.reply.constData();
            EXPECT_FALSE(got.reply.contains(path.toUtf8())) << got.reply.constData();
        }
        for (const QByteArray& name : {userName(), QHostInfo::localHostName().toUtf8()})
            if (name.size() >= 3) {
                EXPECT_FALSE(got.reply.contains(name)) << name.constData();
            }
    }
    // With its script the server says nothing of it at the start.
    script(tvtest::kEchoScript);
    // The log still holds the line from the start without a script; cleared, it shows only what
    // the restart adds.
    log->text.clear();
    // The server is stopped and started again because this notice belongs to the start.
    server->OnOff(-1);
    server->OnOff(port);
    EXPECT_FALSE(log->text.contains(QStringLiteral("Requests get an error page"))) << log->text.toStdString();
}

} // namespace
