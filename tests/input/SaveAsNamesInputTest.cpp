// The name Save As writes under, for every kind of window: a name typed
// into the save chooser without the kind's extension gets it, so that the
// kind's own filter lists the file next time; and a name that is a folder is
// refused in words before any question, the chooser offered again.
#include <QDir>

#include "KindFiles.h"
#include "SaveChooser.h"

namespace {

using namespace tv;

class SaveAsNamesInputTest : public tvtest::KindFilesFixture {
protected:
    struct Kind {
        const char* name;
        QString extension;   // what Save As adds; "" for a text, which keeps any name
        std::function<fw::FolderItem(const SaveAsNamesInputTest&)> file;
    };
    static QList<Kind> kinds() {
        return {
            {"a grid", QStringLiteral(".tgrid"), [](const SaveAsNamesInputTest& t) { return t.studyGrid(); }},
            {"a net", QStringLiteral(".tnet"), [](const SaveAsNamesInputTest& t) { return t.planNet(); }},
            {"a collection", QStringLiteral(".tgrids"),
             [](const SaveAsNamesInputTest& t) { return t.teamCollection(); }},
            {"a script", QStringLiteral(".tavroscript"),
             [](const SaveAsNamesInputTest& t) {
                 return t.write(QStringLiteral("run.tavroscript"), "Dim n As Integer\n");
             }},
            {"a document", QStringLiteral(".tavrodoc"),
             [](const SaveAsNamesInputTest& t) {
                 return t.write(QStringLiteral("letter.tavrodoc"),
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument><version c=\"Tavro\"/>"
                                "<Paragraphs><FTParagraph><FTStyleRun t=\"Dear\"/></FTParagraph></Paragraphs>"
                                "</TavroDocument>");
             }},
            {"a text", QString(), [](const SaveAsNamesInputTest& t) { return t.write(QStringLiteral("notes.txt"), "Notes\n"); }},
        };
    }
    // The kind's file opened in front, then File › Save As with `typed`
    // typed into the chooser on the screen.
    fw::Window* saveAsTyped(const Kind& kind, const QString& typed, tvtest::TypedInChooser& seen) {
        fw::Window* w = openInFront(kind.file(*this));
        if (!w)
            return nullptr;
        typeInSaveChooser(typed, seen);
        // (A text window's handler answers false, handled or not.)
        fw::MenuBar::choose(*fw::MenuBar::model().find(QStringLiteral("FileSaveAs")), w);
        return w;
    }
};

// "Week" typed for each kind: the file written is "Week" with the kind's
// extension (a text keeps the name as typed), the window is titled "Week",
// and no file of the bare name is made beside it.
TEST_F(SaveAsNamesInputTest, ANameTypedWithoutTheExtensionGetsTheKindsExtension) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        closeAll();
        const QString folder = pathOf(QStringLiteral("saved ") + QString::fromLatin1(kind.name));
        ASSERT_TRUE(QDir().mkpath(folder));
        tvtest::TypedInChooser seen;
        fw::Window* w = saveAsTyped(kind, folder + QStringLiteral("/Week"), seen);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Week") + kind.extension});
        EXPECT_EQ(w->title(), QStringLiteral("Week"));
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
    closeAll();
}

// "Week" typed where "Week" with the kind's extension is a folder: an alert
// says so before any question about replacing, the chooser comes again
// (cancelled here), and nothing changes: the folder stays a folder with
// what it holds and the window keeps its title.
TEST_F(SaveAsNamesInputTest, ANameThatIsAFolderIsRefusedAndTheChooserComesAgain) {
    for (const Kind& kind : kinds()) {
        if (kind.extension.isEmpty())
            continue;   // the chooser itself opens a folder typed whole
        SCOPED_TRACE(kind.name);
        closeAll();
        shown.clear();
        fileRequests.clear();
        const QString taken = QStringLiteral("Week") + kind.extension;
        write(taken + QStringLiteral("/inside.txt"), "kept");
        clickInDialog(QStringLiteral("okBtn"));
        chooseFile(QString());
        tvtest::TypedInChooser seen;
        fw::Window* w = saveAsTyped(kind, pathOf(QStringLiteral("Week")), seen);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.itsOwnQuestions, QStringList());
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("\"%1\" is a folder").arg(taken));
        EXPECT_EQ(fileRequests.size(), 1);
        EXPECT_TRUE(QFileInfo(pathOf(taken)).isDir());
        EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(taken + QStringLiteral("/inside.txt")))), "kept");
        EXPECT_NE(w->title(), QStringLiteral("Week"));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
    closeAll();
}

} // namespace
