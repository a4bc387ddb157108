// A formatted document's files: the window state written into its tag before
// every save and restored on open, Save and Save As, the question before a
// changed document closes, and the opener's sequence with its refusals.
#include "document/ui/FWindow.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "app/AppTestSupport.h"
#include "framework/core/Numbers.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "util/FileTypes.h"
#include "util/ui/GeneralUPlacement.h"

namespace {

using namespace tv;
using tvtest::DialogKind;

class FWindowFilesTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileTypes::Register();
        Openers::Register(OpenerKind::Doc, nullptr);
        GeneralU::gScreens = [] {
            return QList<GeneralU::ScreenArea>{{QRect(0, 0, 3000, 2000), QRect(0, 0, 3000, 2000)}};
        };
    }
    void TearDown() override {
        AppFixture::TearDown();
        GeneralU::gScreens = nullptr;
    }

    // A document file whose "version" element carries the tag.
    fw::FolderItem documentWithTag(const QString& name, const QString& tag) {
        return write(root, name,
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><TavroDocument>"
                                    "<version c=\"Tavro\" dt=\"%1\"/><Paragraphs><FTParagraph>"
                                    "<FTStyleRun t=\"Kept\"/></FTParagraph></Paragraphs></TavroDocument>")
                         .arg(tag)
                         .toUtf8());
    }
    FWindow* open(const fw::FolderItem& file) {
        App().OpenFile(file);
        const QList<FWindow*> docs = windowsOf<FWindow>();
        return docs.size() == 1 ? docs[0] : nullptr;
    }
    static QString tagIn(const QByteArray& bytes) {
        const auto m = QRegularExpression(QStringLiteral("<version [^>]*dt=\"([^\"]*)\"")).match(QString::fromUtf8(bytes));
        return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
    }
    QList<tvtest::DialogRecord> alerts() const {
        QList<tvtest::DialogRecord> list;
        for (const auto& d : dialogs)
            if (d.kind == DialogKind::Alert)
                list << d;
        return list;
    }
};

TEST_F(FWindowFilesTest, SavingWritesTheWindowStateAndOpeningRestoresIt) {
    auto* w = new FWindow;
    w->ftc()->AppendText(QStringLiteral("Notes"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->setBounds(40, 60, 632, 804);
    w->SplitSet(1);
    w->SetModeMenu(1);
    ASSERT_FALSE(w->TabRule()->getUse());
    // Save As on a window without a file proposes its title; the chosen name
    // titles the window before its first ".".
    answer.path = root.child(QStringLiteral("notes.final.tavrodoc")).nativePath();
    w->ftc()->DoSave();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("Untitled.tavrodoc"));
    EXPECT_EQ(w->title(), QStringLiteral("notes"));
    EXPECT_FALSE(w->ftc()->XChanged);
    const fw::FolderItem file = root.child(QStringLiteral("notes.final.tavrodoc"));
    EXPECT_EQ(App().RecentFiles.value(0), file);
    const QByteArray bytes = read(file);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<"));
    EXPECT_EQ(tagIn(bytes), QStringLiteral("0 1 100;40 60 632 804;1 0"));
    closeAll();

    FWindow* again = open(file);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->title(), QStringLiteral("notes"));
    EXPECT_EQ(again->ftc()->itsFile, file);
    EXPECT_FALSE(again->ftc()->XChanged);
    EXPECT_EQ(QRect(again->left(), again->top(), again->contentWidth(), again->contentHeight()),
              QRect(40, 60, 632, 804));
    EXPECT_EQ(again->getFTCtop(), 100);
    EXPECT_FALSE(again->TabRule()->getUse());
    EXPECT_EQ(again->modeMenuIndex(), 1);
    EXPECT_EQ(again->ccStyl()->GetPref(), QStringLiteral("0 1 100"));
}

TEST_F(FWindowFilesTest, WhatATagRestoresAndWhatItLeavesToTheOpenStep) {
    const QRect screen(0, 0, 3000, 2000);
    struct Row {
        const char* name;
        const char* tag;
        QString panel;     // GetPref afterwards
        int split;
        bool ruler;
        QRect bounds;      // a null rectangle: not placed from the tag
    };
    const QString asMade = FWindow().ccStyl()->GetPref();
    const Row rows[] = {
        {"everything", "0 1 100;40 60 632 804;1 0", QStringLiteral("0 1 100"), 100, false, QRect(40, 60, 632, 804)},
        {"the panel alone", "1 0 150", QStringLiteral("1 0 150"), 0, false, QRect()},
        // A corner on no screen: placed again on the screen, at the top of
        // its area below the title band.
        {"off every screen", ";-5000 -5000 700 500;2 1", asMade, 246, true, QRect(0, 20, 700, 500)},
        {"a split code of 7 closes the style area, a ruler flag of 3 is on", ";;7 3", asMade, 0, true, QRect()},
        {"a negative ruler flag is off", ";;1 -1", asMade, 100, false, QRect()},
        // A size no screen holds and a negative height: inside the screen,
        // at least the window's minimum.
        {"a damaged state", "0 1 100;0 0 2000000000 -5;9 9", QStringLiteral("0 1 100"), 0, true,
         QRect(0, 20, 3000, 120)},
        {"bounds short of numbers read 0", ";100 200;", asMade, 0, false, QRect(100, 200, 240, 120)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        FWindow* w = open(documentWithTag(QStringLiteral("state.tavrodoc"), QString::fromLatin1(r.tag)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ftc()->itsText(), QStringLiteral("Kept"));
        EXPECT_EQ(w->ccStyl()->GetPref(), r.panel);
        EXPECT_EQ(w->getFTCtop(), r.split);
        EXPECT_EQ(w->TabRule()->getUse(), r.ruler);
        if (!r.bounds.isNull()) {
            const QRect bounds(w->left(), w->top(), w->contentWidth(), w->contentHeight());
            EXPECT_EQ(bounds, r.bounds);
            EXPECT_TRUE(screen.contains(bounds));
        }
    }
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(FWindowFilesTest, SavingInAViewWithNarrowMarginsWritesThePageMargins) {
    auto* w = new FWindow;
    FPane* pane = w->ftc();
    pane->AppendText(QStringLiteral("Wide"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
    w->SetModeMenu(2);   // "No margins"
    const auto narrow = pane->getDoc()->getDisplayMargins();
    ASSERT_LT(narrow.left, pane->LeftMargin);
    pane->itsFile = root.child(QStringLiteral("wide.tavrodoc"));
    pane->DoSave();
    const QString xml = QString::fromUtf8(read(pane->itsFile));
    EXPECT_TRUE(xml.contains(QStringLiteral("lm=\"%1\"").arg(fw::str(pane->LeftMargin)))) << xml.left(400).toStdString();
    EXPECT_FALSE(xml.contains(QStringLiteral("lm=\"%1\"").arg(fw::str(narrow.left))));
    EXPECT_EQ(pane->Mode, FormattedText::Display_Mode::Edit);
    EXPECT_EQ(pane->getDoc()->getDisplayMargins(), narrow);
    EXPECT_FALSE(pane->inhibitUpdates());
    EXPECT_EQ(w->modeMenuIndex(), 2);
}

// The folder's immutable flag: a folder even the superuser cannot write in
// (a plain read-only mode does not stop it). Cleared when it goes.
class FolderLocked {
public:
    explicit FolderLocked(const QString& path) : path_(path.toLocal8Bit()) {
        ::chmod(path_.constData(), 0555);
        if (::access(path_.constData(), W_OK) != 0) {
            locked_ = true;
            return;
        }
        fd_ = ::open(path_.constData(), O_RDONLY | O_DIRECTORY);
        if (fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0) {
            int on = flags_ | FS_IMMUTABLE_FL;
            locked_ = immutable_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &on) == 0;
        }
    }
    ~FolderLocked() {
        if (immutable_)
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        if (fd_ >= 0)
            ::close(fd_);
        ::chmod(path_.constData(), 0755);
    }
    FolderLocked(const FolderLocked&) = delete;
    FolderLocked& operator=(const FolderLocked&) = delete;
    bool locked() const { return locked_; }

private:
    QByteArray path_;
    int fd_ = -1;
    int flags_ = 0;
    bool locked_ = false;
    bool immutable_ = false;
};

TEST_F(FWindowFilesTest, AFailedWriteSaysWhyAndKeepsTheDocumentChanged) {
    const fw::FolderItem folder = root.child(QStringLiteral("shut"));
    folder.createAsFolder();
    const FolderLocked lock(folder.nativePath());
    root.child(QStringLiteral("taken.tavrodoc")).createAsFolder();
    const struct {
        const char* name;
        fw::FolderItem file;
        const char* reason;
    } rows[] = {
        {"a read-only folder", folder.child(QStringLiteral("a.tavrodoc")), ""},
        {"a folder that is gone", root.child(QStringLiteral("gone")).child(QStringLiteral("a.tavrodoc")), ""},
        {"a folder in the file's place", root.child(QStringLiteral("taken.tavrodoc")), "it is a folder"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (QString::fromLatin1(r.name) == QLatin1String("a read-only folder") && !lock.locked()) {
            ADD_FAILURE() << "the folder could not be made read-only here";
            continue;
        }
        closeAll();
        dialogs.clear();
        App().RecentFiles.clear();
        auto* w = new FWindow;
        w->showWindow();
        w->ftc()->AppendText(QStringLiteral("Unsaved"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        w->ftc()->XChanged = true;
        w->ftc()->itsFile = r.file;
        w->ftc()->DoSave();
        ASSERT_EQ(alerts().size(), 1);
        EXPECT_EQ(alerts()[0].message, QStringLiteral("\"%1\" could not be saved").arg(r.file.name()));
        EXPECT_TRUE(alerts()[0].explanation.contains(QString::fromLatin1(r.reason))) << alerts()[0].explanation.toStdString();
        EXPECT_TRUE(w->ftc()->XChanged);
        EXPECT_TRUE(App().RecentFiles.isEmpty());
        EXPECT_FALSE(r.file.exists() && !r.file.isFolder());
        EXPECT_FALSE(w->ftc()->inhibitUpdates());
        // The close question asks again; Save that fails keeps the window.
        dialogs.clear();
        answer.code = 1;
        EXPECT_TRUE(w->Event_CancelClose(false));
        ASSERT_EQ(dialogs.size(), 2);
        EXPECT_EQ(dialogs[0].kind, DialogKind::Save);
        EXPECT_EQ(dialogs[1].kind, DialogKind::Alert);
        answer.code = 0;
    }
}

TEST_F(FWindowFilesTest, TheCloseQuestionLosesNothingTyped) {
    const struct {
        const char* name;
        bool changed;
        bool hasFile;
        int answer;          // Save 1, Don't Save 2, Cancel 0
        QString chosen;      // Save As's answer; "" cancels
        bool keptOpen;
        bool written;
        int questions;       // the save questions and choosers shown
    } rows[] = {
        {"unchanged: no question", false, true, 1, {}, false, false, 0},
        {"cancel keeps it open and changed", true, true, 0, {}, true, false, 1},
        {"don't save closes and writes nothing", true, true, 2, {}, false, false, 1},
        {"save writes and closes", true, true, 1, {}, false, true, 1},
        {"save without a file asks for one", true, false, 1, QStringLiteral("asked.tavrodoc"), false, true, 2},
        {"and when that is cancelled the window stays", true, false, 1, QString(), true, false, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        closeAll();
        dialogs.clear();
        const fw::FolderItem file = r.hasFile           ? root.child(QStringLiteral("mine.tavrodoc"))
                                    : r.chosen.isEmpty() ? fw::FolderItem()
                                                         : root.child(r.chosen);
        if (!file.isNull() && file.exists())
            file.remove();
        auto* w = new FWindow;
        w->ftc()->AppendText(QStringLiteral("Typed"), QStringLiteral("Courier"), 10, QString(), fw::Color(), QString());
        w->ftc()->XChanged = r.changed;
        if (r.hasFile)
            w->ftc()->itsFile = file;
        answer.code = r.answer;
        answer.path = r.chosen.isEmpty() ? QString() : root.child(r.chosen).nativePath();
        EXPECT_EQ(w->Event_CancelClose(false), r.keptOpen);
        EXPECT_EQ(int(dialogs.size()), r.questions);
        if (r.questions > 0) {
            EXPECT_EQ(dialogs[0].message, QStringLiteral("The text has changed"));
            EXPECT_EQ(dialogs[0].explanation, QStringLiteral("Do you want to save \"Untitled\"?"));
        }
        EXPECT_EQ(!file.isNull() && file.exists(), r.written);
        EXPECT_EQ(w->ftc()->XChanged, r.changed && !r.written);
    }
}

TEST_F(FWindowFilesTest, AnRtfFileKeepsItsTitleAndIsSavedAsADocumentElsewhere) {
    const fw::FolderItem rtf = write(root, QStringLiteral("letter.rtf"), "{\\rtf1\\ansi Dear \\b friend\\b0\\par}");
    FWindow* w = open(rtf);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title(), QStringLiteral("letter"));
    EXPECT_TRUE(w->ftc()->itsFile.isNull());
    EXPECT_FALSE(w->ftc()->XChanged);
    answer.path = QString();   // the chooser cancelled
    w->ftc()->DoSave();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].defaultName, QStringLiteral("letter.tavrodoc"));
    EXPECT_EQ(read(rtf), QByteArray("{\\rtf1\\ansi Dear \\b friend\\b0\\par}"));
    EXPECT_EQ(w->title(), QStringLiteral("letter"));
}

TEST_F(FWindowFilesTest, ADamagedOrOversizedDocumentIsRefusedWithItsReasonAndNothingElseChanges) {
    auto* other = new FWindow;
    other->ftc()->AppendText(QStringLiteral("Open already"), QStringLiteral("Courier"), 10, QString(), fw::Color(),
                             QString());
    other->ftc()->XChanged = true;
    other->showWindow();
    const QByteArray cut = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TavroDocument><version c=\"Tavro\"/>\n"
                           "<Paragraphs><FTParagraph><FTStyleRun t=\"Cut";
    const fw::FolderItem damaged = write(root, QStringLiteral("cut.tavrodoc"), cut);
    App().OpenFile(damaged);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message, QStringLiteral("\"cut.tavrodoc\" could not be read as a document"));
    EXPECT_TRUE(alerts()[0].explanation.contains(QRegularExpression(QStringLiteral("line 3, column \\d+"))))
        << alerts()[0].explanation.toStdString();
    EXPECT_TRUE(alerts()[0].explanation.endsWith(QStringLiteral("It opens as plain text.")));
    // No document window is left behind; the text opens as plain text.
    EXPECT_EQ(windowsOf<FWindow>(), QList<FWindow*>{other});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].kind, OpenerKind::Text);
    EXPECT_EQ(read(damaged), cut);
    EXPECT_EQ(other->ftc()->itsText(), QStringLiteral("Open already"));
    EXPECT_TRUE(other->ftc()->XChanged);

    // Too large for the reader: refused before it is read (the file is
    // sparse, so reading it would still take all of its length in memory).
    dialogs.clear();
    opened.clear();
    const fw::FolderItem huge = root.child(QStringLiteral("huge.tavrodoc"));
    {
        QFile f(huge.nativePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(FWindow::maxDocumentFileBytes() + 1));
    }
    App().OpenFile(huge);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message, QStringLiteral("\"huge.tavrodoc\" cannot be opened"));
    EXPECT_TRUE(alerts()[0].explanation.contains(QStringLiteral("too large")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(windowsOf<FWindow>(), QList<FWindow*>{other});
}

} // namespace
