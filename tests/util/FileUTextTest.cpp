/*
 * Checks how FileU and GeneralU find, read and save text files, and how FileU expands #INCLUDE
 * lines in scripts. Real files are written under the temporary program folders first, then looked
 * up by name. Loaded texts come back with CR line ends and without a UTF-8 mark, and the expected
 * values rely on that. IncludesTest adds two script roots and keeps the lists that an expansion
 * fills.
 */
#include "util/FileU.h"

#include "FileUTestSupport.h"
#include "util/cText.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;
using tvtest::ProgramFolders;

using FileUTextTest = ProgramFolders;

TEST_F(FileUTextTest, TextSourcesFromTheProgramFolders) {
    write(AppSettings().FDoc, "both.txt", "doc\r\nline");
    write(AppSettings().FResources, "both.txt", "app");
    write(AppSettings().FResources, "only-app.txt", "\xEF\xBB\xBF" "app only");
    auto t = FileU::GetFileText("both.txt", QString());
    ASSERT_TRUE(t);
    // The file exists in both folders, and the documents folder wins over the resources. Its CR LF
    // comes back as a single CR.
    EXPECT_EQ(t->GetData(), QStringLiteral("doc\rline"));
    EXPECT_EQ(GeneralU::gFeol, QStringLiteral("\r"));
    t = FileU::GetFileText("only-app.txt", QString());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetData(), QStringLiteral("app only"));
    // The same name was found above with a null second argument; with a folder name given, the
    // copy directly under the resources no longer counts.
    EXPECT_FALSE(FileU::GetFileText("only-app.txt", QString("Tavro")));
    EXPECT_FALSE(FileU::GetFileText("none.txt", QString()));
    EXPECT_FALSE(FileU::GetFileText("../x", AppSettings().FDoc));
}

TEST_F(FileUTextTest, OpeningUnderSeveralRoots) {
    const fw::FolderItem r1 = mkdir(root, "r1");
    const fw::FolderItem r2 = mkdir(root, "r2");
    const QList<fw::FolderItem> roots{r1, r2};
    write(r1, "lib/x.tavroscript", "r1 lib/x");
    write(r2, "lib/sub/x.tavroscript", "r2 lib/sub/x");
    write(r2, "y.tavroscript", "r2 y");
    write(root, "secret.tavroscript", "outside");
    struct Row {
        const char* name;
        const char* path;
        const char* text;  // nullptr: nothing found
    };
    // Each root is tried with the full path before the path is shortened. For lib/sub/x the
    // shorter lib/x exists under r1, yet the full path under r2 wins. For lib/sub/y the search
    // goes on through lib/y to the bare y.
    const Row rows[] = {
        {"the full path under the second root first", "lib/sub/x.tavroscript", "r2 lib/sub/x"},
        {"innermost folder dropped", "lib/other/x.tavroscript", "r1 lib/x"},
        {"down to the bare name", "lib/sub/y.tavroscript", "r2 y"},
        {"nowhere", "z.tavroscript", nullptr},
        {"no climbing out", "../secret.tavroscript", nullptr},
        {"a folder is no text", "lib", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto t = FileU::OpenTextFile(QString::fromUtf8(r.path), roots);
        if (!r.text) {
            EXPECT_FALSE(t);
        } else {
            // The assertion stops the test before a null text is used below.
            ASSERT_TRUE(t);
            EXPECT_EQ(t->GetData(), QString::fromUtf8(r.text));
        }
    }
}

TEST_F(FileUTextTest, PreferenceFiles) {
    // A preference that was never saved gives an empty text already at its end, not a null one, so
    // callers can read it straight away.
    const auto never = FileU::PrefGet("never-saved");
    ASSERT_TRUE(never);
    EXPECT_EQ(never->GetData(), QString());
    EXPECT_TRUE(never->EOF_());

    FileU::PrefSave("defgrid", "a\r\nb\nc", true);
    // With true as the last argument the file starts with the UTF-8 mark; the next lines show that
    // reading drops it and turns both kinds of line end into CR.
    EXPECT_EQ(read(AppSettings().FPref.child("defgrid")).left(3), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(FileU::PrefGet("defgrid")->GetData(), QStringLiteral("a\rb\rc"));
    FileU::PrefSave("defgrid", "x", false);  // replaces the whole file
    EXPECT_EQ(read(AppSettings().FPref.child("defgrid")), QByteArray("x"));
    write(AppSettings().FPref, "sub/server", "1\t0\t8080");
    EXPECT_EQ(FileU::PrefGet("sub/server")->GetData(), QStringLiteral("1\t0\t8080"));
    FileU::PrefSave("../escape", "x", false);  // one name only: refused
    EXPECT_FALSE(root.child("config").child("escape").exists());
}

TEST_F(FileUTextTest, NewTextOnlyForExistingFiles) {
    const fw::FolderItem f = write(root, "t.txt", "text");
    ASSERT_TRUE(GeneralU::NewText(f));
    EXPECT_EQ(GeneralU::NewText(f)->Path(), f.nativePath());
    // A folder, a missing file and a null item all give a null result and no exception.
    EXPECT_FALSE(GeneralU::NewText(root));
    EXPECT_FALSE(GeneralU::NewText(root.child("none.txt")));
    EXPECT_FALSE(GeneralU::NewText(fw::FolderItem()));
}

class IncludesTest : public ProgramFolders {
protected:
    void SetUp() override {
        ProgramFolders::SetUp();
        r1 = mkdir(root, "r1");
        r2 = mkdir(root, "r2");
        roots = {r1, r2};
    }
    // Expands a script's text as a text source gives it (line ends made CR).
    QString expand(const QString& name, const QString& text) {
        // Both lists are members shared by all calls of a test, so they are emptied to hold one
        // expansion only.
        names.clear();
        pieces.clear();
        return FileU::ExpandIncludes(name, text, 1, roots, names, pieces);
    }
    fw::FolderItem r1, r2;
    // The order matters: r1 is searched before r2.
    QList<fw::FolderItem> roots;
    // The lists run in parallel: names[i] is the script that pieces[i] was taken from.
    QStringList names, pieces;
};

TEST_F(IncludesTest, PiecesAndNames) {
    write(r1, "lib/util.tavroscript", "u");
    write(r2, "x.tavroscript", "x1\rx2");
    const QString main = "lib/main.tavroscript";
    struct Row {
        const char* name;
        QString text;
        QStringList pieces;
        QStringList names;
    };
    const QString util = "lib/util.tavroscript";
    const Row rows[] = {
        {"the example", "a\r#INCLUDE util\rc", {"a\r", "u\r", "\rc\r"}, {main, util, main}},
        {"lower case directive", "#include util\rc", {"u\r", "\rc\r"}, {util, main}},
        {"name then a comment", "#INCLUDE util  ' the helpers\rc", {"u\r", "\rc\r"}, {util, main}},
        {"indented", "a\r  #INCLUDE util\rc", {"a\r  ", "u\r", "\rc\r"}, {main, util, main}},
        {"adjacent directives", "#INCLUDE util\r#INCLUDE util\rc", {"u\r", "u\r", "\r\rc\r"}, {util, util, main}},
        {"from the roots, found by dropping the folder", "#INCLUDE /lib/../x\rz",
         {"x1\rx2\r", "\rz\r"}, {"lib/../x.tavroscript", main}},
        {"missing beside, found at a root", "#INCLUDE x", {"x1\rx2\r", "\r\r"}, {"lib/x.tavroscript", main}},
        {"no directive", "plain", {"plain\r"}, {main}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // An empty return value means success; otherwise it is the error message.
        EXPECT_EQ(expand(main, r.text), QString());
        EXPECT_EQ(pieces, r.pieces);
        EXPECT_EQ(names, r.names);
    }
}

TEST_F(IncludesTest, MissingFilesAreNamed) {
    EXPECT_EQ(expand("lib/main.tavroscript", "a\r#INCLUDE x\rb"), QStringLiteral("cannot find #INCLUDE lib/x.tavroscript"));
    write(r1, "lib/outer.tavroscript", "#INCLUDE inner\r");
    // The failure lies one level down, in outer, and its message reaches the first caller
    // unchanged, naming the inner script that was not found.
    EXPECT_EQ(expand("lib/main.tavroscript", "#INCLUDE outer"),
              QStringLiteral("cannot find #INCLUDE lib/inner.tavroscript"));
}

TEST_F(IncludesTest, CyclesAreReportedNotFollowed) {
    write(r1, "lib/a.tavroscript", "#INCLUDE b");
    write(r1, "lib/b.tavroscript", "#INCLUDE a");
    EXPECT_EQ(expand("lib/main.tavroscript", "#INCLUDE a"),
              QStringLiteral("#INCLUDE cycle: lib/a.tavroscript includes lib/b.tavroscript includes "
                             "lib/a.tavroscript, which is already being included"));
    // No file of this name is written, so the cycle can only be seen by counting the name passed
    // in as a script already being included.
    EXPECT_TRUE(expand("lib/self.tavroscript", "#INCLUDE self").startsWith("#INCLUDE cycle: "));
    // A name that grows each time but finds the same file higher up.
    write(r1, "g.tavroscript", "#INCLUDE sub/g");
    // The text of g asks for sub/g, that one for sub/sub/g, and so on, each found again as
    // g.tavroscript. The names never repeat, so comparing names alone would not end the expansion.
    EXPECT_TRUE(expand("main.tavroscript", "#INCLUDE g").startsWith("#INCLUDE cycle: "));
    // The same file included twice, not inside itself, is no cycle.
    write(r1, "lib/u.tavroscript", "u");
    EXPECT_EQ(expand("lib/main.tavroscript", "#INCLUDE u\r#INCLUDE u"), QString());
}

} // namespace
