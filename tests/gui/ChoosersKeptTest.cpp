// A chooser is hidden as it closes and kept for the next (its end would
// wait for its listing thread, which a disk that stops answering holds):
// each use still opens as its caller asks, with nothing of the use before
// it: the folder, the title, the kinds of file, the proposed name, the
// prompt, what it chooses and whether it asks before a file is replaced.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "framework/gui/Dialogs.h"
#include "framework/gui/TestHooks.h"
#include "support/ChooserOnScreen.h"
#include "support/Soon.h"

namespace {

using Dialogs = fw::Dialogs;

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

} // namespace
