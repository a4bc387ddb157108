// Save As onto a name that is a symbolic link, as the user meets it with
// real events: the question before the name is replaced says which file
// the save would overwrite, the file the link leads to, whether the
// program asks (a grid) or the chooser itself (a text); and a link that
// another user made in a folder every user may write (the system's
// temporary folder) is refused in words that name the link and where it
// leads, before any question, and so is an open through it, the user's
// file it leads to left as it was.
#include <QDir>
#include <QFileInfo>

#include "KindFiles.h"
#include "SaveChooser.h"
#include "support/PlantedLink.h"

namespace {

using namespace tv;

class LinkSaveAsInputTest : public tvtest::KindFilesFixture {
protected:
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
        KindFilesFixture::TearDown();
    }
    // The user's own file, in a folder of the user's alone.
    fw::FolderItem precious(const QString& name, const QByteArray& bytes) const {
        const fw::FolderItem file = write(QStringLiteral("private/") + name, bytes);
        EXPECT_EQ(::chmod(QFile::encodeName(pathOf(QStringLiteral("private"))).constData(), 0700), 0);
        return file;
    }
    // The folder every user may write, as the system's temporary one.
    QString shared() const {
        const QString folder = pathOf(QStringLiteral("shared"));
        tvtest::sharedFolder(folder);
        // The words name the folder as the system finds it, without links.
        return QFileInfo(folder).canonicalFilePath();
    }
    static void saveAs(fw::Window* w) {
        activate(w);
        clickMenuEntry(w, QStringLiteral("File"), QStringLiteral("Save As..."));
    }
    static QByteArray theirGrid() {
        return tvtest::smallGrid({"Cleo", "Dan"})->Encode(QStringLiteral("TavroGrid")).toUtf8();
    }
};

// The user's own link in the shared folder, to a grid of the user's: Save
// As onto it asks "Replace "report.tgrid"?" in words that name the grid it
// leads to; Cancel leaves that grid and the window as they were, OK writes
// the window's grid into it through the link, which stays a link.
TEST_F(LinkSaveAsInputTest, TheReplaceQuestionNamesTheFileTheLinkLeadsTo) {
    const fw::FolderItem target = precious(QStringLiteral("precious.tgrid"), theirGrid());
    const QString link = shared() + QStringLiteral("/report.tgrid");
    tvtest::plantLink(link, target.nativePath(), ::geteuid());
    fw::Window* w = openInFront(studyGrid());
    ASSERT_NE(w, nullptr);
    const struct {
        const char* name;
        const char* button;
        bool replaced;
    } rows[] = {{"Cancel", "cancelBtn", false}, {"OK", "okButton", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shown.clear();
        chooseFile(link);
        clickInDialog(QString::fromLatin1(row.button));
        saveAs(w);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Confirm"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"report.tgrid\"?"));
        EXPECT_EQ(shown[0].description,
                  QStringLiteral("\"report.tgrid\" is a link to \"%1\". Replacing it overwrites what that file holds.")
                      .arg(target.nativePath()));
        EXPECT_EQ(read(target).contains("Ann"), row.replaced);
        EXPECT_EQ(w->title(), row.replaced ? QStringLiteral("report") : QStringLiteral("study"));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// A text's Save As, whose chooser on the screen asks of its own before a
// file is replaced: typed onto the user's link, its question names the
// file the link leads to (answered No: nothing written).
TEST_F(LinkSaveAsInputTest, TheChoosersOwnQuestionNamesTheFileTheLinkLeadsTo) {
    const fw::FolderItem target = precious(QStringLiteral("precious.txt"), "kept words");
    const QString link = shared() + QStringLiteral("/report.txt");
    tvtest::plantLink(link, target.nativePath(), ::geteuid());
    fw::Window* w = openInFront(write(QStringLiteral("notes.txt"), "the notes"));
    ASSERT_NE(w, nullptr);
    tvtest::TypedInChooser seen;
    typeInSaveChooser(link, seen);
    saveAs(w);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.itsOwnQuestions,
              QStringList{QStringLiteral("\u201Creport.txt\u201D is a link to \u201C%1\u201D.\nReplacing it overwrites "
                                         "what that file holds. Do you want to replace it?")
                              .arg(target.nativePath())});
    EXPECT_EQ(read(target), QByteArray("kept words"));
    EXPECT_EQ(w->title(), QStringLiteral("notes"));
    EXPECT_TRUE(shown.isEmpty());
}

// Another user's link in the shared folder, to the user's own grid: Save
// As onto it is refused in an alert that names the link and where it
// leads, asks no "Replace?", and offers the chooser again (cancelled); the
// user's grid holds what it held, and the window keeps its title.
TEST_F(LinkSaveAsInputTest, AnotherUsersLinkIsRefusedInWordsAndTheUsersFileStays) {
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    const fw::FolderItem target = precious(QStringLiteral("precious.tgrid"), theirGrid());
    const QString link = shared() + QStringLiteral("/report.tgrid");
    tvtest::plantLink(link, target.nativePath());
    const QByteArray before = read(target);
    fw::Window* w = openInFront(studyGrid());
    ASSERT_NE(w, nullptr);
    shown.clear();
    chooseFile(link);
    chooseFile(QString());
    clickInDialog(QStringLiteral("okBtn"));
    saveAs(w);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
    EXPECT_EQ(shown[0].heading, QStringLiteral("\"report.tgrid\" is a link that a save does not follow"));
    EXPECT_EQ(shown[0].description,
              tvtest::plantedLinkWords(link, target.nativePath()) + QStringLiteral(". Choose another name."));
    EXPECT_EQ(fileRequests.size(), 2) << "the chooser came again";
    EXPECT_EQ(read(target), before);
    EXPECT_EQ(w->title(), QStringLiteral("study"));
    EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
}

// Another user's link in the shared folder, opened as the command line
// opens a file: a window of a link is bound to the file it leads to, whose
// Save would write there, so the open is refused in the words of the link
// and no window opens; the file it leads to, there or not, is as it was.
TEST_F(LinkSaveAsInputTest, AnOpenThroughAnotherUsersLinkIsRefusedInWords) {
    if (!tvtest::canPlantLinks())
        GTEST_SKIP() << tvtest::kWhyNoPlantedLinks;
    precious(QStringLiteral("notes.txt"), "the user's notes");
    const struct {
        const char* name;
        const char* link;
        const char* leadsTo;   // in the private folder
    } rows[] = {
        {"a link to the user's file", "notes.txt", "notes.txt"},
        {"a link to nothing yet", "plan.txt", "plan.txt"},
    };
    const QString folder = shared();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString target = pathOf(QStringLiteral("private/") + QString::fromLatin1(row.leadsTo));
        const QString link = folder + QLatin1Char('/') + QString::fromLatin1(row.link);
        tvtest::plantLink(link, target);
        const bool there = QFileInfo::exists(target);
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        App().Event_OpenDocument(fw::FolderItem::fromNativePath(link));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].kind, QStringLiteral("Alert"));
        EXPECT_EQ(shown[0].heading, QStringLiteral("\"%1\" cannot be opened").arg(QString::fromLatin1(row.link)));
        EXPECT_EQ(shown[0].description, tvtest::plantedLinkWords(link, target) + QLatin1Char('.'));
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(QFileInfo::exists(target), there);
        if (there) {
            EXPECT_EQ(read(fw::FolderItem::fromNativePath(target)), QByteArray("the user's notes"));
        }
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

} // namespace
