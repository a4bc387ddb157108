// The file commands in the documents folder, the save dialog's form and
// choosing a file, with the dialogs answered by the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "framework/core/Exceptions.h"
#include "framework/gui/Window.h"
#include "script/cScriptContext.h"
#include "util/SharedDialogs.h"
#include "util/FileU.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

// Checks the file commands by their effect: a test calls the context, then looks at the bytes on
// disk or at what the dialogs were asked. AnsweringDialogs takes the place of the program's shared
// dialogs, notes each question and returns the text in answer. FileCommands installs it after the
// folders are set up and puts the former dialogs back before the folders are taken down. The
// commands' paths are relative to the documents folder, which docs() gives.
class AnsweringDialogs : public tv::SharedDialogs {
public:
    QString answer;
    QStringList asked;
    QString OpenFile(const QString& title, const QString& action, const QString&, const QString&) override {
        asked << title + QLatin1Char('|') + action;
        return answer;
    }
    QString SaveFile(const QString& type, const QString& name) override {
        asked << type + QLatin1Char('|') + name;
        return answer;
    }
};

struct FileCommands : tvtest::ProgramFolders {
    fw::Ref<tv::cScriptContext> context = fw::Ref<tv::cScriptContext>::make();
    AnsweringDialogs* dialogs = nullptr;
    std::unique_ptr<tv::SharedDialogs> saved;
    void SetUp() override {
        tvtest::ProgramFolders::SetUp();
        auto d = std::make_unique<AnsweringDialogs>();
        // The pointer is taken before the move, which leaves d empty; from then on SharedDialogs
        // owns the object.
        dialogs = d.get();
        saved = tv::SharedDialogs::Install(std::move(d));
    }
    void TearDown() override {
        // Install hands back the object it replaces; as the result is ignored here, that object is
        // destroyed at once and dialogs must not be used after this line.
        tv::SharedDialogs::Install(std::move(saved));
        tvtest::ProgramFolders::TearDown();
    }
    fw::FolderItem docs() const { return tv::AppSettings().FDoc; }
};

TEST_F(FileCommands, SavingMakesTheFoldersAndWritesTheMarkWhenAsked) {
    context->FileSave2(QStringLiteral("abc"), QStringLiteral("out/a.txt"));
    EXPECT_EQ(read(docs().child(QStringLiteral("out")).child(QStringLiteral("a.txt"))), QByteArray("\xEF\xBB\xBF" "abc"));
    // Reading drops the mark: the file holds six bytes, the text three characters.
    EXPECT_EQ(context->FileStr1(QStringLiteral("out/a.txt")), QStringLiteral("abc"));
    context->FileSave4(QStringLiteral("abc"), QStringLiteral("a.txt"), QStringLiteral("Tavro"), false);
    EXPECT_EQ(read(docs().child(QStringLiteral("a.txt"))), QByteArray("abc"));
    EXPECT_TRUE(context->FileExists1(QStringLiteral("out/a.txt")));
    EXPECT_FALSE(context->FileExists1(QStringLiteral("out")));
    // An unknown folder name falls back to the documents folder, where a.txt was just written.
    EXPECT_TRUE(context->FileExists2(QStringLiteral("a.txt"), QStringLiteral("Elsewhere")));
    context->FileAppend2(QStringLiteral("x"), QStringLiteral("log.txt"));
    context->FileAppend2(QStringLiteral("x"), QStringLiteral("log.txt"));
    EXPECT_EQ(read(docs().child(QStringLiteral("log.txt"))), QByteArray("xx"));
    // A write that cannot happen is an error of the script, not a silent pass.
    EXPECT_THROW(context->FileSave2(QStringLiteral("abc"), QStringLiteral("out")), fw::IOException);
}

TEST_F(FileCommands, PathsNeverLeaveTheFolder) {
    context->FileSave2(QStringLiteral("abc"), QStringLiteral("out/a.txt"));
    write(docs(), QStringLiteral("a.txt"), "abc");
    write(root, QStringLiteral("b.txt"), "outside");
    mkdir(root, QStringLiteral("elsewhere"));
    write(root, QStringLiteral("elsewhere/c.txt"), "linked");
    QFile::link(root.child(QStringLiteral("elsewhere")).nativePath(), docs().child(QStringLiteral("linked")).nativePath());
    // The files a.txt, out/a.txt and linked/c.txt exist, so empty text for them means refusal. The
    // rows are a leading slash, an empty part, a step up, a folder, and a link that leads outside.
    for (const char* path : {"/a.txt", "out//a.txt", "../a.txt", "out", "linked/c.txt"})
        EXPECT_EQ(context->FileStr1(QString::fromLatin1(path)), QString()) << path;
    // The new name comes first. A target outside the folder leaves both files alone, while the
    // later call with a plain b.txt does rename a.txt.
    context->FileRename2(QStringLiteral("../b.txt"), QStringLiteral("a.txt"));
    EXPECT_TRUE(docs().child(QStringLiteral("a.txt")).exists());
    EXPECT_EQ(read(root.child(QStringLiteral("b.txt"))), QByteArray("outside"));
    context->FileRename2(QStringLiteral("b.txt"), QStringLiteral("a.txt"));
    EXPECT_TRUE(docs().child(QStringLiteral("b.txt")).exists());
    // The command deletes files only, so naming a folder leaves it standing.
    context->FileDelete1(QStringLiteral("out"));
    EXPECT_TRUE(docs().child(QStringLiteral("out")).isFolder());
}

TEST_F(FileCommands, TheSaveDialogsFormConvertsLineEndsAndCanBeCancelled) {
    const QString target = docs().child(QStringLiteral("chosen.txt")).nativePath();
    QDir().mkpath(docs().nativePath());
    dialogs->answer = target;
    // The Windows form turns the single \r into \r\n, so three characters become four bytes, with
    // no mark before them.
    EXPECT_TRUE(context->FileSaveAs(QStringLiteral("a\rb"), QStringLiteral("x"), false, QStringLiteral("Windows")));
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(target)), QByteArray("a\r\nb"));
    // An empty answer is a cancel: the command then returns false and raises nothing.
    dialogs->answer.clear();
    EXPECT_FALSE(context->FileSaveAs(QStringLiteral("a"), QStringLiteral("x"), false, QStringLiteral("Windows")));
    // Choosing a file in a context without a net: no start folder, no failure.
    EXPECT_EQ(context->FileSelect(QStringLiteral("Pick"), QStringLiteral("s.txt"), QString()), QString());
    EXPECT_TRUE(dialogs->asked.contains(QStringLiteral("Pick|Select")));
    dialogs->answer = target;
    EXPECT_TRUE(context->FileSelect(QStringLiteral("Pick"), QString(), QString()).startsWith(QStringLiteral("file://")));
    // The dialog still answers with the file saved above, whose \r\n comes back as a single \r.
    EXPECT_EQ(context->FileStr0(), QStringLiteral("a\rb"));
}

TEST_F(FileCommands, DialogsAreRefusedWhereNobodyIsAtTheScreen) {
    context->SetNoUserAtScreen(true);
    // The answer is a usable path, so the exceptions below come from the refusal and not from a
    // cancel.
    dialogs->answer = docs().child(QStringLiteral("x.txt")).nativePath();
    EXPECT_THROW(context->FileStr0(), fw::RuntimeException);
    EXPECT_THROW(context->FileSelect(QString(), QString(), QString()), fw::RuntimeException);
    EXPECT_THROW(context->FileSaveAs(QString(), QString(), false, QString()), fw::RuntimeException);
    // No question was noted, so the refusal comes before a dialog is opened.
    EXPECT_TRUE(dialogs->asked.isEmpty());
    // Nor does a window open on a screen nobody looks at.
    const qsizetype windows = fw::Window::windows().size();
    EXPECT_THROW(context->wOpenWindow(QStringLiteral("Results"), QStringLiteral("r")), fw::RuntimeException);
    EXPECT_THROW(context->wEnsureWindow(QStringLiteral("Results"), QStringLiteral("r")), fw::RuntimeException);
    EXPECT_EQ(fw::Window::windows().size(), windows);
}

} // namespace
