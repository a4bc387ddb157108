// A chooser is hidden as it closes and kept for the next (its end would
// wait for its listing thread, which a disk that stops answering holds):
// each use still opens as its caller asks, with nothing of the use before
// it: the folder, the title, the kinds of file, the proposed name, the
// prompt, what it chooses and whether it asks before a file is replaced.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "framework/gui/Dialogs.h"
#include "framework/gui/TestHooks.h"
#include "support/ChooserOnScreen.h"
#include "support/HeldDiskBox.h"
#include "support/Soon.h"

namespace {

using Dialogs = fw::Dialogs;

// A folder in `dir` holding one file; the file's path.
QString folderWithFile(const QTemporaryDir& dir, const QString& folder, const QString& file) {
    const QString path = QDir(dir.path()).filePath(folder + QLatin1Char('/') + file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("x\n");
    return path;
}

// An Open chooser asked at the folder of `file`, played by `user` once it
// lists that file (false given to it where it did not, within 5 seconds),
// then closed with Escape unless the user closed it; the chooser shown.
QPointer<QFileDialog> openAt(const QString& file, const std::function<void(QFileDialog&, bool listed)>& user) {
    QPointer<QFileDialog> seen;
    const tvtest::PlayOnChooser play([&](QFileDialog& chooser) {
        seen = &chooser;
        const bool listed = QTest::qWaitFor([&] { return tvtest::listsTheFileOf(&chooser, file); }, 5000);
        user(chooser, listed);
        if (seen && seen->isVisible())
            QTest::keyClick(seen->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Escape);
    });
    Dialogs::openFile({}, {}, QFileInfo(file).absolutePath());
    return seen;
}

// What the chooser on the screen was asked to show.
struct Shown {
    QString title;
    QString folder;
    QStringList filters;
    QString name;
    QString lookIn;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    bool asksBeforeReplacing = false;
    bool foldersOnly = false;
    bool listsFiles = true;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "title \"" << s.title.toStdString() << "\", folder " << s.folder.toStdString() << ", filters \""
               << s.filters.join(QStringLiteral(";;")).toStdString() << "\", name \"" << s.name.toStdString()
               << "\", look in \"" << s.lookIn.toStdString() << "\", mode " << int(s.mode) << ", accept mode "
               << int(s.acceptMode) << ", asks " << s.asksBeforeReplacing << ", folders only " << s.foldersOnly
               << ", lists files " << s.listsFiles;
}

TEST(ChoosersKept, EachUseOfAKeptChooserOpensAsItsCallerAsks) {
    QTemporaryDir dir;
    const QString a = QDir(dir.path()).filePath(QStringLiteral("a"));
    const QString b = QDir(dir.path()).filePath(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_TRUE(QDir().mkpath(b));
    Dialogs::forgetLastFolder();
    fw::TestHooks::Scope hooks;
    const QString lookInOfItsOwn = QFileDialog().labelText(QFileDialog::LookIn);
    const QString everyFile = QFileDialog::tr("All Files (*)");
    const QList<fw::FileType> net{{QStringLiteral("Net"), {QStringLiteral("tnet")}}};
    const QList<fw::FileType> grid{{QStringLiteral("Grid"), {QStringLiteral("tgrid"), QStringLiteral("txt")}}};
    const struct {
        const char* name;
        std::function<QString()> ask;
        Shown shown;
        // Return in the name field (the name there chosen), else Escape.
        bool chosen;
        QString path;
    } rows[] = {
        {"Save, a name proposed in a folder",
         [&] { return Dialogs::saveFile(net, a + QStringLiteral("/plan.tnet"), QStringLiteral("Export Net")); },
         {QStringLiteral("Export Net"), a, {QStringLiteral("Net (*.tnet)")}, QStringLiteral("plan.tnet"),
          lookInOfItsOwn, QFileDialog::AnyFile, QFileDialog::AcceptSave, true, false},
         false, {}},
        {"Open, with a prompt",
         [&] { return Dialogs::openFile(grid, {}, b, nullptr, QStringLiteral("Choose a grid to add")); },
         {QFileDialog::tr("Open"), b, {QStringLiteral("Grid (*.tgrid *.txt)")}, QString(),
          QStringLiteral("Choose a grid to add"), QFileDialog::ExistingFile, QFileDialog::AcceptOpen, true, false},
         false, {}},
        {"Folder", [&] { return Dialogs::selectFolder(QStringLiteral("Pick a folder"), a); },
         {QStringLiteral("Pick a folder"), a, {everyFile}, QString(), lookInOfItsOwn, QFileDialog::Directory,
          QFileDialog::AcceptOpen, true, true, false},
         false, {}},
        {"Save of every kind, added to, chosen",
         [&] {
             return Dialogs::saveFile({}, QStringLiteral("records"), {}, nullptr, b, Dialogs::ExistingFile::AddedTo);
         },
         {QFileDialog::tr("Save As"), b, {everyFile}, QStringLiteral("records"), lookInOfItsOwn, QFileDialog::AnyFile,
          QFileDialog::AcceptSave, false, false},
         true, b + QStringLiteral("/records")},
        {"Open, no prompt, chosen",
         [&] { return Dialogs::openFile(net, QStringLiteral("Open a net"), a); },
         {QStringLiteral("Open a net"), a, {QStringLiteral("Net (*.tnet)")}, QString(), lookInOfItsOwn,
          QFileDialog::ExistingFile, QFileDialog::AcceptOpen, true, false},
         false, {}},
    };
    QPointer<QFileDialog> first[2];
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Shown shown;
        QPointer<QFileDialog> seen;
        const tvtest::PlayOnChooser user([&](QFileDialog& on) {
            QFileDialog* chooser = &on;
            seen = chooser;
            auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            shown = {chooser->windowTitle(),
                     chooser->directory().absolutePath(),
                     chooser->nameFilters(),
                     name ? name->text() : QStringLiteral("<no name field>"),
                     chooser->labelText(QFileDialog::LookIn),
                     chooser->fileMode(),
                     chooser->acceptMode(),
                     !chooser->testOption(QFileDialog::DontConfirmOverwrite),
                     chooser->testOption(QFileDialog::ShowDirsOnly),
                     chooser->filter().testFlag(QDir::Files)};
            QTest::keyClick(name ? static_cast<QWidget*>(name) : chooser, r.chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        const QString path = r.ask();
        ASSERT_FALSE(seen.isNull()) << "no chooser showed";
        EXPECT_EQ(shown, r.shown);
        EXPECT_EQ(path, r.path);
        EXPECT_FALSE(seen->isVisible());
        // The chooser of the first use of its kind, kept and used again (a
        // folder's lists no files, and is kept apart).
        QPointer<QFileDialog>& kept = first[r.shown.mode == QFileDialog::Directory ? 1 : 0];
        if (!kept)
            kept = seen;
        EXPECT_EQ(seen, kept);
    }
}

// A chooser asked while one is open (a script's, a timer's) is one of its
// own, and each answers its own caller.
TEST(ChoosersKept, AChooserAskedWhileOneIsOpenIsAnother) {
    QTemporaryDir dir;
    fw::TestHooks::Scope hooks;
    QList<QPointer<QFileDialog>> seen;
    QString inner = QStringLiteral("<not asked>");
    // A timer does not fire again within its own call: the inner chooser
    // is answered from another.
    QTimer outerLook;
    QTimer innerLook;
    for (QTimer* t : {&outerLook, &innerLook})
        t->setInterval(10);
    const auto shownOther = [&seen]() -> QFileDialog* {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible() || seen.contains(chooser))
            return nullptr;
        seen << chooser;
        return chooser;
    };
    QObject::connect(&innerLook, &QTimer::timeout, [&] {
        if (QFileDialog* chooser = shownOther()) {
            innerLook.stop();
            QTest::keyClick(chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
        }
    });
    QObject::connect(&outerLook, &QTimer::timeout, [&] {
        QFileDialog* chooser = shownOther();
        if (!chooser)
            return;
        outerLook.stop();
        innerLook.start();
        fw::TestHooks::letFileDialogOpen();
        inner = Dialogs::saveFile({}, QStringLiteral("inner"), QStringLiteral("Inner"), nullptr, dir.path());
        QTest::keyClick(chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Escape);
    });
    outerLook.start();
    fw::TestHooks::letFileDialogOpen();
    EXPECT_EQ(Dialogs::saveFile({}, QStringLiteral("outer"), QStringLiteral("Outer"), nullptr, dir.path()), QString());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(inner, QDir(dir.path()).filePath(QStringLiteral("inner")));
}

// A kept chooser whose listing a disk still holds (here: the look again
// at what it listed, held as that disk would hold it) is set aside, not
// ended, and a new chooser lists the next folder; one whose look answered
// is kept for the next use again.
TEST(ChoosersKept, AChooserWhoseListingIsHeldIsSetAsideForANewOne) {
    QTemporaryDir dir;
    const QString one = folderWithFile(dir, QStringLiteral("a"), QStringLiteral("one.txt"));
    const QString two = folderWithFile(dir, QStringLiteral("b"), QStringLiteral("two.txt"));
    fw::TestHooks::Scope hooks;
    std::optional<tvtest::HeldLooks> held;
    held.emplace(QStringLiteral("Looking again at what a chooser listed"));
    bool listed = false;
    const auto seeIfListed = [&listed](QFileDialog&, bool l) { listed = l; };
    const QPointer<QFileDialog> first = openAt(one, seeIfListed);
    ASSERT_FALSE(first.isNull()) << "no chooser showed";
    EXPECT_TRUE(listed);
    ASSERT_SOON(held->held());

    const QPointer<QFileDialog> second = openAt(two, seeIfListed);
    ASSERT_FALSE(second.isNull()) << "no chooser showed";
    EXPECT_NE(second, first);
    EXPECT_TRUE(listed) << "the new chooser did not list its folder";
    // Set aside, hidden, never ended.
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(first->isVisible());

    held.reset();
    EXPECT_EQ(openAt(one, seeIfListed), second);
    EXPECT_TRUE(listed);
}

// Qt's own answers to a name typed into the chooser (the row of that name
// chosen in the list, the state of the Open button) wait for a look at the
// name on a worker: while that look is held, as a disk that stopped
// answering holds it, the keys are answered and the chooser stays as it
// was; once it answers, the answers come.
TEST(ChoosersKept, TheAnswersToATypedNameWaitForItsLookAtTheDisk) {
    QTemporaryDir dir;
    const QString notes = folderWithFile(dir, QStringLiteral("c"), QStringLiteral("notes.txt"));
    fw::TestHooks::Scope hooks;
    // The rows chosen, and whether Open can be pressed.
    const auto answers = [](QFileDialog& chooser) {
        QStringList seen;
        if (auto* list = chooser.findChild<QAbstractItemView*>(QStringLiteral("listView")); list && list->selectionModel())
            for (const QModelIndex& row : list->selectionModel()->selectedRows())
                seen << row.data().toString();
        auto* buttons = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
        seen << (open && open->isEnabled() ? QStringLiteral("Open can be pressed") : QStringLiteral("Open cannot"));
        return seen.join(QStringLiteral(", "));
    };
    const QString answered = QStringLiteral("notes.txt, Open can be pressed");
    std::optional<tvtest::HeldLooks> held;
    held.emplace(QStringLiteral("Looking at a typed name"));
    QString before;
    QString whileHeld;
    QString typed;
    QString onceAnswered;
    const QPointer<QFileDialog> seen = openAt(notes, [&](QFileDialog& chooser, bool listed) {
        ASSERT_TRUE(listed);
        auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        before = answers(chooser);
        QTest::keyClicks(name, QStringLiteral("notes.txt"));
        EXPECT_SOON(held->held());
        // The events go on meanwhile.
        QTest::qWait(200);
        typed = name->text();
        whileHeld = answers(chooser);
        held.reset();
        QTest::qWaitFor([&] { return answers(chooser) == answered; }, tvtest::kSoonCeiling);
        onceAnswered = answers(chooser);
    });
    ASSERT_FALSE(seen.isNull()) << "no chooser showed";
    EXPECT_EQ(before, QStringLiteral("Open cannot"));
    EXPECT_EQ(typed, QStringLiteral("notes.txt"));
    EXPECT_EQ(whileHeld, before);
    EXPECT_EQ(onceAnswered, answered);
}

// What Qt's chooser wrote to the user's settings as it ended is written as
// a kept chooser closes: a chooser made afterwards (as the next start of the
// program makes one) has its sidebar, the folders visited and how it showed
// them.
TEST(ChoosersKept, AKeptChooserKeepsItsSidebarAndHistoryForTheNext) {
    QTemporaryDir dir;
    const QString one = folderWithFile(dir, QStringLiteral("d"), QStringLiteral("one.txt"));
    const QString visited = folderWithFile(dir, QStringLiteral("d/e"), QStringLiteral("two.txt"));
    const QString visitedFolder = QFileInfo(visited).absolutePath();
    const QUrl added = QUrl::fromLocalFile(dir.path());
    fw::TestHooks::Scope hooks;
    // The settings of this test's own, apart from those the choosers of
    // other tests write meanwhile.
    const QTemporaryDir settingsDir;
    const QString usual = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    const std::shared_ptr<void> putBack(nullptr, [usual](void*) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, usual);
    });
    QList<QUrl> before;
    const QPointer<QFileDialog> seen = openAt(one, [&](QFileDialog& chooser, bool listed) {
        ASSERT_TRUE(listed);
        before = chooser.sidebarUrls();
        chooser.setSidebarUrls(before + QList<QUrl>{added});
        auto* details = chooser.findChild<QAbstractButton*>(QStringLiteral("detailModeButton"));
        ASSERT_NE(details, nullptr);
        QTest::mouseClick(details, Qt::LeftButton);
        // Into a folder in it, as the user goes: its name and Return.
        auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("e"));
        // The keys go to the completion list while it is up.
        QWidget* keys = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : name;
        QTest::keyClick(keys, Qt::Key_Return);
        if (QApplication::activePopupWidget())
            QTest::keyClick(name, Qt::Key_Return);
        EXPECT_SOON_EQ(QFileInfo(chooser.directory().absolutePath()), QFileInfo(visitedFolder));
    });
    ASSERT_FALSE(seen.isNull()) << "no chooser showed";
    const auto historyHas = [](const QFileDialog& chooser, const QString& folder) {
        for (const QString& f : chooser.history())
            if (QFileInfo(f) == QFileInfo(folder))
                return true;
        return false;
    };
    {
        QFileDialog next;
        EXPECT_TRUE(next.sidebarUrls().contains(added));
        EXPECT_TRUE(historyHas(next, visitedFolder)) << next.history().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(next.viewMode(), QFileDialog::Detail);
    }
    // What the settings file holds, as the next start reads it.
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    settings.beginGroup(QStringLiteral("FileDialog"));
    EXPECT_TRUE(settings.value(QStringLiteral("shortcuts")).toStringList().contains(added.toString()));
    EXPECT_EQ(settings.value(QStringLiteral("viewMode")).toString(), QStringLiteral("Detail"));
    EXPECT_EQ(QUrl(settings.value(QStringLiteral("lastVisited")).toString()).toLocalFile(),
              QFileInfo(visitedFolder).absoluteFilePath());
    settings.endGroup();

    // The kept chooser as it was, for the tests after this one.
    openAt(one, [&](QFileDialog& chooser, bool) {
        chooser.setSidebarUrls(before);
        chooser.setViewMode(QFileDialog::List);
    });
}

} // namespace
