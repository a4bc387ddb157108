// The program's own file and folder chooser, played with real keys and
// clicks: each use opens as its caller asks; it lists a folder (folders
// first, then the files of the type chosen), goes into folders, completes
// names and typed sub-paths, shows a folder in a list and in details, keeps
// its places and how it shows a folder for the next use and the next start;
// and a listing that a disk holds shows its words while the chooser answers
// and lists another folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QContextMenuEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "framework/gui/Dialogs.h"
#include "framework/gui/FileChooser.h"
#include "framework/gui/TestHooks.h"
#include "support/ChooserOnScreen.h"
#include "support/HeldDiskBox.h"
#include "support/Soon.h"

namespace {

using Dialogs = fw::Dialogs;
using fw::FileChooser;

void makeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("x\n");
}

// The names the view shows, in its order.
QStringList rows(FileChooser& chooser) {
    QStringList out;
    auto* list = chooser.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    for (int r = 0; list && r < list->model()->rowCount(list->rootIndex()); ++r)
        out << list->model()->index(r, 0, list->rootIndex()).data().toString();
    return out;
}

QLineEdit* nameOf(FileChooser& chooser) { return chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// The words the view shows in place of rows ("" where none).
QString wordsOf(FileChooser& chooser) {
    for (auto* label : chooser.findChildren<QLabel*>(QStringLiteral("listingWords")))
        if (label->isVisible())
            return label->text();
    return {};
}

// An Open chooser asked at `folder`, played by `user` once it shows, then
// closed with Escape unless the user closed it.
void openAt(const QString& folder, const std::function<void(FileChooser&)>& user,
            const QList<fw::FileType>& types = {}) {
    const tvtest::PlayOnChooser play([&](FileChooser& chooser) {
        const QPointer<FileChooser> seen = &chooser;
        user(chooser);
        if (seen && seen->isVisible())
            QTest::keyClick(nameOf(*seen), Qt::Key_Escape);
    });
    Dialogs::openFile(types, {}, folder);
}

// What the chooser on the screen was asked to show.
struct Shown {
    QString title;
    QString folder;
    QStringList filters;
    QString name;
    QString lookIn;
    FileChooser::Mode mode = FileChooser::Mode::Open;
    bool asksBeforeReplacing = false;
    bool nameFocused = false;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "title \"" << s.title.toStdString() << "\", folder " << s.folder.toStdString() << ", filters \""
               << s.filters.join(QStringLiteral(";;")).toStdString() << "\", name \"" << s.name.toStdString()
               << "\", look in \"" << s.lookIn.toStdString() << "\", mode " << int(s.mode) << ", asks "
               << s.asksBeforeReplacing << ", name focused " << s.nameFocused;
}

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Dialogs::forgetLastFolder();
    }
    QString at(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

    QTemporaryDir dir_;
    fw::TestHooks::Scope hooks_;
};

TEST_F(FileChooserTest, EachUseOpensAsItsCallerAsks) {
    const QString a = at(QStringLiteral("a"));
    const QString b = at(QStringLiteral("b"));
    ASSERT_TRUE(QDir().mkpath(a));
    ASSERT_TRUE(QDir().mkpath(b));
    const QString lookIn = QStringLiteral("Look in:");
    const QString everyFile = QStringLiteral("All Files (*)");
    const QList<fw::FileType> net{{QStringLiteral("Net"), {QStringLiteral("tnet")}}};
    const QList<fw::FileType> grid{{QStringLiteral("Grid"), {QStringLiteral("tgrid"), QStringLiteral("txt")}}};
    using Mode = FileChooser::Mode;
    const struct {
        const char* name;
        std::function<QString()> ask;
        Shown shown;
        bool chosen;   // Return in the name field, else Escape
        QString path;
    } cases[] = {
        {"Save, a name proposed in a folder",
         [&] { return Dialogs::saveFile(net, a + QStringLiteral("/plan.tnet"), QStringLiteral("Export Net")); },
         {QStringLiteral("Export Net"),
          a,
          {QStringLiteral("Net (*.tnet)")},
          QStringLiteral("plan.tnet"),
          lookIn,
          Mode::Save,
          true,
          true},
         false,
         {}},
        {"Open, with a prompt",
         [&] { return Dialogs::openFile(grid, {}, b, nullptr, QStringLiteral("Choose a grid to add")); },
         {QStringLiteral("Open"),
          b,
          {QStringLiteral("Grid (*.tgrid *.txt)")},
          QString(),
          QStringLiteral("Choose a grid to add"),
          Mode::Open,
          true,
          true},
         false,
         {}},
        {"Folder, chosen as it stands",
         [&] { return Dialogs::selectFolder(QStringLiteral("Pick a folder"), a); },
         {QStringLiteral("Pick a folder"), a, {everyFile}, QString(), lookIn, Mode::Folder, true, true},
         true,
         a},
        {"Save of every kind, added to, chosen",
         [&] {
             return Dialogs::saveFile({}, QStringLiteral("records"), {}, nullptr, b, Dialogs::ExistingFile::AddedTo);
         },
         {QStringLiteral("Save As"), b, {everyFile}, QStringLiteral("records"), lookIn, Mode::Save, false, true},
         true,
         b + QStringLiteral("/records")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown;
        bool seen = false;
        const tvtest::PlayOnChooser user([&](FileChooser& chooser) {
            seen = true;
            QLineEdit* name = nameOf(chooser);
            ASSERT_NE(name, nullptr);
            (void)QTest::qWaitFor([name] { return QApplication::focusWidget() == name; }, tvtest::kSoonCeiling);
            shown = {chooser.windowTitle(),       chooser.directory(),
                     chooser.nameFilters(),       name->text(),
                     chooser.lookInText(),        chooser.mode(),
                     chooser.confirmsOverwrite(), QApplication::focusWidget() == name};
            QTest::keyClick(name, c.chosen ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(c.ask(), c.path);
        ASSERT_TRUE(seen) << "no chooser showed";
        EXPECT_EQ(shown, c.shown);
    }
}

// A chooser asked while one is open (a script's, a timer's) is one of its
// own, and each answers its own caller.
TEST_F(FileChooserTest, AChooserAskedWhileOneIsOpenIsAnother) {
    QList<FileChooser*> seen;   // each while it is on the screen
    QString inner = QStringLiteral("<not asked>");
    QTimer outerLook;
    QTimer innerLook;
    for (QTimer* t : {&outerLook, &innerLook})
        t->setInterval(10);
    const auto shownOther = [&seen]() -> FileChooser* {
        auto* chooser = qobject_cast<FileChooser*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible() || seen.contains(chooser))
            return nullptr;
        seen << chooser;
        return chooser;
    };
    QObject::connect(&innerLook, &QTimer::timeout, [&] {
        if (FileChooser* chooser = shownOther()) {
            innerLook.stop();
            QTest::keyClick(nameOf(*chooser), Qt::Key_Return);
        }
    });
    QObject::connect(&outerLook, &QTimer::timeout, [&] {
        FileChooser* chooser = shownOther();
        if (!chooser)
            return;
        outerLook.stop();
        innerLook.start();
        fw::TestHooks::letFileDialogOpen();
        inner = Dialogs::saveFile({}, QStringLiteral("inner"), QStringLiteral("Inner"), nullptr, dir_.path());
        QTest::keyClick(nameOf(*chooser), Qt::Key_Escape);
    });
    outerLook.start();
    fw::TestHooks::letFileDialogOpen();
    EXPECT_EQ(Dialogs::saveFile({}, QStringLiteral("outer"), QStringLiteral("Outer"), nullptr, dir_.path()), QString());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(inner, at(QStringLiteral("inner")));
}

// Folders first, then the files of the type chosen (names as the disk
// has them, an emoji beyond the first plane and a right-to-left name
// whole); hidden names left out; the type combo changes what is listed;
// the details show size and kind and sort by a click on their header.
TEST_F(FileChooserTest, ListsFoldersFirstThenTheFilesOfTheTypeChosen) {
    const QString emoji = QStringLiteral("pics \U0001F600.tnet");
    const QString rtl = QStringLiteral("\u05E9\u05DC\u05D5\u05DD.txt");
    for (const QString& f :
         {QStringLiteral("b.tnet"), QStringLiteral("a.txt"), emoji, rtl, QStringLiteral(".hidden.tnet"),
          QStringLiteral("zfolder/x.txt"), QStringLiteral("Afolder/y.txt")})
        makeFile(at(f));
    const QList<fw::FileType> types{{QStringLiteral("Net"), {QStringLiteral("tnet")}},
                                    {QStringLiteral("Text"), {QStringLiteral("txt")}}};
    QStringList nets, texts, byNameDescending;
    QString kindOfA;
    openAt(
        dir_.path(),
        [&](FileChooser& chooser) {
            ASSERT_SOON(chooser.listed());
            nets = rows(chooser);
            auto* typesCombo = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(typesCombo, nullptr);
            typesCombo->setFocus();
            QTest::keyClick(typesCombo, Qt::Key_Down);
            texts = rows(chooser);
            QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("detailModeButton")), Qt::LeftButton);
            auto* tree = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_TRUE(tree->isVisible());
            kindOfA = tree->model()->index(texts.indexOf(QStringLiteral("a.txt")), 2).data().toString();
            // The name column's header clicked: the names the other way, folders still first.
            QHeaderView* header = tree->header();
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2));
            byNameDescending = rows(chooser);
            QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("listModeButton")), Qt::LeftButton);
        },
        types);
    EXPECT_EQ(nets,
              (QStringList{QStringLiteral("Afolder"), QStringLiteral("zfolder"), QStringLiteral("b.tnet"), emoji}));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Afolder"), QStringLiteral("zfolder"), QStringLiteral("a.txt"), rtl}));
    EXPECT_EQ(kindOfA, QStringLiteral("txt File"));
    EXPECT_EQ(byNameDescending,
              (QStringList{QStringLiteral("zfolder"), QStringLiteral("Afolder"), rtl, QStringLiteral("a.txt")}));
}

// Into a folder by a double click on its row, by its name and Return, by
// Return on its row; out of it by Parent and Back, again by Forward, and
// to a place of the sidebar; the "Look in" combo names the folders visited.
TEST_F(FileChooserTest, GoesIntoFoldersAndBack) {
    makeFile(at(QStringLiteral("one/two/three/file.txt")));
    const QString one = at(QStringLiteral("one"));
    const QString twoPath = at(QStringLiteral("one/two"));
    const QString three = at(QStringLiteral("one/two/three"));
    QStringList where;
    QStringList lookIn;
    openAt(one, [&](FileChooser& chooser) {
        const auto rowOf = [&chooser](const QString& name) {
            auto* list = chooser.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            const QModelIndex row = list->model()->index(int(rows(chooser).indexOf(name)), 0);
            list->scrollTo(row);
            (void)QTest::qWaitFor([&] { return list->visualRect(row).isValid(); }, tvtest::kSoonCeiling);
            return list->visualRect(row);
        };
        auto* list = chooser.findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_SOON(rows(chooser).contains(QStringLiteral("two")));
        // A double click as the window system gives it: a click, then the
        // second press as a double click, and its release.
        const QPoint two = rowOf(QStringLiteral("two")).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, two);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, two);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, two);
        where << chooser.directory();
        ASSERT_SOON(rows(chooser).contains(QStringLiteral("three")));
        QTest::keyClicks(nameOf(chooser), QStringLiteral("three"));
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : nameOf(chooser),
                        Qt::Key_Return);
        EXPECT_SOON_EQ(chooser.directory(), three);
        where << chooser.directory();
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("toParentButton")), Qt::LeftButton);
        where << chooser.directory();
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("backButton")), Qt::LeftButton);
        where << chooser.directory();
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("backButton")), Qt::LeftButton);
        where << chooser.directory();
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("forwardButton")), Qt::LeftButton);
        where << chooser.directory();
        // Backspace in the list goes up; Return on a row chosen with the keys goes in.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Backspace);
        where << chooser.directory();
        ASSERT_SOON(rows(chooser).contains(QStringLiteral("three")));
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return);
        where << chooser.directory();
        auto* combo = chooser.findChild<QComboBox*>(QStringLiteral("lookInCombo"));
        for (int i = 0; i < combo->count(); ++i)
            lookIn << combo->itemText(i);
        auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
        QListWidgetItem* home = sidebar->item(0);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualItemRect(home).center());
        where << chooser.directory();
    });
    EXPECT_EQ(where, (QStringList{twoPath, three, twoPath, three, twoPath, three, twoPath, three, QDir::homePath()}));
    ASSERT_GE(lookIn.size(), 3);
    EXPECT_EQ(lookIn.first(), QDir::toNativeSeparators(three));
    EXPECT_TRUE(lookIn.contains(QDir::toNativeSeparators(twoPath)));
    EXPECT_TRUE(lookIn.contains(QDir::toNativeSeparators(one)));
}

// Return on a place of the sidebar goes there, in a folder chooser too,
// where it chooses nothing yet.
TEST_F(FileChooserTest, ReturnOnAPlaceGoesThereAndChoosesNothing) {
    QString now;
    bool stillOpen = false;
    const tvtest::PlayOnChooser user([&](FileChooser& chooser) {
        auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
        sidebar->setFocus();
        sidebar->setCurrentRow(0);
        QTest::keyClick(sidebar, Qt::Key_Down);
        QTest::keyClick(sidebar, Qt::Key_Return);
        now = chooser.directory();
        stillOpen = chooser.isVisible();
        if (stillOpen)
            QTest::keyClick(nameOf(chooser), Qt::Key_Escape);
    });
    EXPECT_EQ(Dialogs::selectFolder({}, dir_.path()), QString());
    EXPECT_EQ(now, QStringLiteral("/"));
    EXPECT_TRUE(stillOpen);
}

// The names of the folder shown are completed as they are typed, and so
// are those of a typed sub-path's folder; Return in the list takes the
// name there and chooses it.
TEST_F(FileChooserTest, CompletesNamesAndTypedSubPaths) {
    makeFile(at(QStringLiteral("notes.txt")));
    makeFile(at(QStringLiteral("later/third.txt")));
    makeFile(at(QStringLiteral("later/thin.tnet")));
    const struct {
        const char* name;
        QString typed;
        QStringList offered;
        QString chosen;   // Down and Return in the list
    } cases[] = {
        {"a name in the folder", QStringLiteral("no"), {QStringLiteral("notes.txt")}, at(QStringLiteral("notes.txt"))},
        {"a sub-path",
         QStringLiteral("later/thi"),
         {QStringLiteral("later/thin.tnet"), QStringLiteral("later/third.txt")},
         at(QStringLiteral("later/thin.tnet"))},
        {"an absolute path",
         at(QStringLiteral("later/thir")),
         {at(QStringLiteral("later/third.txt"))},
         at(QStringLiteral("later/third.txt"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList offered;
        const tvtest::PlayOnChooser user([&](FileChooser& chooser) {
            ASSERT_SOON(chooser.listed());
            QLineEdit* name = nameOf(chooser);
            QTest::keyClicks(name, c.typed);
            ASSERT_SOON(QApplication::activePopupWidget() != nullptr);
            auto* popup = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
            ASSERT_NE(popup, nullptr);
            ASSERT_SOON_EQ(popup->model()->rowCount(), int(c.offered.size()));
            for (int r = 0; r < popup->model()->rowCount(); ++r)
                offered << popup->model()->index(r, 0).data().toString();
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        EXPECT_EQ(Dialogs::openFile({}, {}, dir_.path()), c.chosen);
        offered.sort();
        QStringList expected = c.offered;
        expected.sort();
        EXPECT_EQ(offered, expected);
    }
}

// A listing that a disk holds (held here as such a disk holds it) shows
// the folder as being listed while the chooser answers: another folder
// typed lists at once, and the chooser closes at once.
TEST_F(FileChooserTest, AHeldListingShowsItsWordsWhileAnotherFolderLists) {
    const QString held = at(QStringLiteral("held"));
    makeFile(at(QStringLiteral("held/in-held.txt")));
    makeFile(at(QStringLiteral("free/in-free.txt")));
    std::optional<tvtest::HeldLooks> hold;
    hold.emplace(fw::chooserListingLine(held));
    QString words;
    QStringList listedMeanwhile;
    bool closed = false;
    QPointer<FileChooser> seen;
    openAt(held, [&](FileChooser& chooser) {
        seen = &chooser;
        ASSERT_SOON(hold->held());
        words = wordsOf(chooser);
        EXPECT_FALSE(chooser.listed());
        // It answers: the details shown, a folder typed and gone into.
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("detailModeButton")), Qt::LeftButton);
        EXPECT_EQ(chooser.viewMode(), FileChooser::View::Detail);
        QTest::keyClicks(nameOf(chooser), at(QStringLiteral("free")));
        QTest::keyClick(nameOf(chooser), Qt::Key_Return);
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        EXPECT_SOON(chooser.listed());
        listedMeanwhile = rows(chooser);
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("listModeButton")), Qt::LeftButton);
        QTest::keyClick(nameOf(chooser), Qt::Key_Escape);
        closed = !chooser.isVisible();
    });
    EXPECT_EQ(words, QStringLiteral("Listing \u201C%1\u201D\u2026").arg(QDir::toNativeSeparators(held)));
    EXPECT_EQ(listedMeanwhile, QStringList{QStringLiteral("in-free.txt")});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(hold->held()) << "the held listing was let go before the chooser closed";
    hold.reset();
}

// The places the user added and how the chooser showed a folder are the
// next chooser's, and the next start's: written to the settings file as a
// chooser closes, read from it by the first chooser after a start.
// A settings file that is not one a chooser writes is read as holding
// nothing, and kept beside under a name of its own before a chooser's
// write takes its place; one that is whole is written over as it is.
TEST_F(FileChooserTest, ADamagedSettingsFileIsKeptBesideBeforeItIsWrittenAnew) {
    const QString settings = at(QStringLiteral("kept/Chooser.json"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    const auto contentOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto isWritten = [&] { return QJsonDocument::fromJson(contentOf(settings)).isObject(); };
    const QByteArray damaged = "{\"shortcuts\": [\"file:///home/user/Stud";
    for (const QByteArray& was : {damaged, QByteArray("\xff\xfe not a settings file")}) {
        SCOPED_TRACE(was.toStdString());
        QFile::remove(settings + QStringLiteral(".damaged"));
        {
            QFile f(settings);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(was), was.size());
        }
        FileChooser::setSettingsFile(settings);
        const std::shared_ptr<void> putBack(nullptr, [](void*) { FileChooser::setSettingsFile({}); });
        QStringList places;
        openAt(dir_.path(), [&](FileChooser& chooser) {
            auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
            for (int i = 0; i < sidebar->count(); ++i)
                places << sidebar->item(i)->toolTip();
        });
        EXPECT_EQ(places, (QStringList{QDir::homePath(), QStringLiteral("/")}));
        ASSERT_SOON(isWritten());
        EXPECT_EQ(contentOf(settings + QStringLiteral(".damaged")), was);
        // Whole now: the next close writes over it and keeps nothing more aside.
        openAt(dir_.path(), [](FileChooser&) {});
        ASSERT_SOON(isWritten());
        EXPECT_FALSE(QFileInfo::exists(settings + QStringLiteral(".damaged-2")));
    }
}

TEST_F(FileChooserTest, KeepsItsPlacesAndViewForTheNextUseAndTheNextStart) {
    const QString settings = at(QStringLiteral("settings/Chooser.json"));
    const QString place = at(QStringLiteral("place"));
    ASSERT_TRUE(QDir().mkpath(place));
    FileChooser::setSettingsFile(settings);
    const std::shared_ptr<void> putBack(nullptr, [](void*) { FileChooser::setSettingsFile({}); });
    openAt(dir_.path(), [&](FileChooser& chooser) {
        // The folder shown added to the places with the sidebar's menu.
        auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
        chooser.setDirectory(place);
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                QTest::keyClick(menu, Qt::Key_Down);
                QTest::keyClick(menu, Qt::Key_Return);
            }
        });
        QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(4, 4), sidebar->viewport()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(sidebar->viewport(), &ask);
        QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("detailModeButton")), Qt::LeftButton);
    });
    const auto placesOf = [](FileChooser& chooser) {
        QStringList out;
        auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
        for (int i = 0; i < sidebar->count(); ++i)
            out << sidebar->item(i)->toolTip();
        return out;
    };
    const QStringList expected{QDir::homePath(), QStringLiteral("/"), QDir::toNativeSeparators(place)};
    QStringList nextUse;
    FileChooser::View nextView = FileChooser::View::List;
    openAt(dir_.path(), [&](FileChooser& chooser) {
        nextUse = placesOf(chooser);
        nextView = chooser.viewMode();
    });
    EXPECT_EQ(nextUse, expected);
    EXPECT_EQ(nextView, FileChooser::View::Detail);
    // Both closes written, the last one last.
    const auto lastVisitedInFile = [&settings] {
        QFile f(settings);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("lastVisited")).toString();
    };
    ASSERT_SOON_EQ(lastVisitedInFile(), dir_.path());
    // A new start: the settings as the file has them.
    FileChooser::setSettingsFile({});
    FileChooser::setSettingsFile(settings);
    QStringList nextStart;
    FileChooser::View startView = FileChooser::View::List;
    EXPECT_SOON_EQ(FileChooser::lastVisited(), dir_.path());
    openAt(dir_.path(), [&](FileChooser& chooser) {
        nextStart = placesOf(chooser);
        startView = chooser.viewMode();
        chooser.setDirectory(place);
    });
    // This close's write over before the folder goes.
    EXPECT_SOON_EQ(lastVisitedInFile(), place);
    EXPECT_EQ(nextStart, expected);
    EXPECT_EQ(startView, FileChooser::View::Detail);
}

// A place whose folder is gone (looked at on a worker as the chooser
// opens) stands in the sidebar not to be chosen: a click on it goes nowhere.
TEST_F(FileChooserTest, APlaceWhoseFolderIsGoneIsNotToBeChosen) {
    const QString gone = at(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    QList<QUrl> before;
    openAt(dir_.path(), [&](FileChooser& chooser) {
        before = chooser.sidebarUrls();
        chooser.setSidebarUrls({QUrl::fromLocalFile(gone)});
    });
    ASSERT_TRUE(QDir(gone).removeRecursively());
    bool choosable = true;
    QString after;
    openAt(dir_.path(), [&](FileChooser& chooser) {
        auto* sidebar = chooser.findChild<QListWidget*>(QStringLiteral("sidebar"));
        ASSERT_EQ(sidebar->count(), 3);
        EXPECT_SOON(!sidebar->item(2)->flags().testFlag(Qt::ItemIsEnabled));
        choosable = sidebar->item(2)->flags().testFlag(Qt::ItemIsEnabled);
        QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualItemRect(sidebar->item(2)).center());
        after = chooser.directory();
        chooser.setSidebarUrls(before);
    });
    EXPECT_FALSE(choosable);
    EXPECT_EQ(after, dir_.path());
}

// New Folder asks the name, makes the folder (on a worker) and goes into
// it; a name that cannot be a folder's, or one already there, is refused
// in words, and nothing is made.
TEST_F(FileChooserTest, NewFolderMakesTheFolderNamedAndGoesIntoIt) {
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("there"))));
    const struct {
        const char* name;
        QString typed;
        QString said;   // the start of the words of a refusal
        QString made;   // the folder gone into ("" none)
    } cases[] = {
        {"a new name", QStringLiteral("Plans 2027"), {}, at(QStringLiteral("Plans 2027"))},
        {"a path", QStringLiteral("a/b"), QStringLiteral("A folder's name cannot hold"), {}},
        {"a folder there",
         QStringLiteral("there"),
         QStringLiteral("\u201C%1\u201D could not be made").arg(at(QStringLiteral("there"))),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        QString now;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* ask = qobject_cast<QInputDialog*>(modal)) {
                if (auto* field = ask->findChild<QLineEdit*>(); field && field->hasFocus()) {
                    field->selectAll();
                    QTest::keyClicks(field, c.typed);
                    QTest::keyClick(field, Qt::Key_Return);
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                said = box->text();
                box->reject();
            }
        });
        answer.start();
        openAt(dir_.path(), [&](FileChooser& chooser) {
            QTest::mouseClick(chooser.findChild<QAbstractButton*>(QStringLiteral("newFolderButton")), Qt::LeftButton);
            now = chooser.directory();
        });
        answer.stop();
        EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
        EXPECT_EQ(now, c.made.isEmpty() ? dir_.path() : c.made);
        if (!c.made.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.made).isDir());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("a"))));
}

// Tab goes through the chooser in reading order, from the name field where
// the focus starts; Return there is the default button's.
TEST_F(FileChooserTest, TabGoesInReadingOrderFromTheNameField) {
    makeFile(at(QStringLiteral("sub/file.txt")));
    QStringList order;
    openAt(at(QStringLiteral("sub")), [&](FileChooser& chooser) {
        ASSERT_SOON(QApplication::focusWidget() == nameOf(chooser));
        ASSERT_SOON(chooser.listed());
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < 16; ++i) {
            QWidget* at = QApplication::focusWidget();
            order << (at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className())
                                                 : at->objectName());
            QTest::keyClick(at, Qt::Key_Tab);
            if (QApplication::focusWidget() == start)
                break;
        }
    });
    // Open (nothing named yet) and Back (nowhere yet) cannot be pressed: passed over.
    EXPECT_EQ(order, (QStringList{QStringLiteral("fileNameEdit"), QStringLiteral("fileTypeCombo"),
                                  QStringLiteral("QPushButton"), QStringLiteral("lookInCombo"),
                                  QStringLiteral("toParentButton"), QStringLiteral("newFolderButton"),
                                  QStringLiteral("listModeButton"), QStringLiteral("detailModeButton"),
                                  QStringLiteral("sidebar"), QStringLiteral("listView")}));
}

// A file that is not there is not chosen in an Open chooser (it says so
// in words, and stays open); a folder chooser chooses only folders; a save
// asks before a file is replaced, unless its caller adds to the file, and
// refuses a folder that is not there.
TEST_F(FileChooserTest, ChoosesOnlyWhatItsModeChooses) {
    makeFile(at(QStringLiteral("sub/file.txt")));
    // The user running the test, by the system's own entry.
    const struct passwd* me = ::getpwuid(::getuid());
    ASSERT_NE(me, nullptr);
    const QString userName = QString::fromLocal8Bit(me->pw_name);
    const QString userHome = QString::fromLocal8Bit(me->pw_dir);
    const bool homeIsAFolder = QFileInfo(userHome).isDir();
    const struct {
        const char* name;
        std::function<QString()> ask;
        QString typed;
        QString said;   // the start of the chooser's words
        QString chosen;
    } cases[] = {
        {"open, a name not there",
         [&] { return Dialogs::openFile({}, {}, dir_.path()); },
         QStringLiteral("nothing.txt"),
         QStringLiteral("nothing.txt\nFile not found."),
         {}},
        {"folder, a file",
         [&] { return Dialogs::selectFolder({}, dir_.path()); },
         QStringLiteral("sub/file.txt"),
         QStringLiteral("sub/file.txt\nFolder not found."),
         {}},
        {"folder, a folder typed",
         [&] { return Dialogs::selectFolder({}, dir_.path()); },
         QStringLiteral("sub"),
         {},
         at(QStringLiteral("sub"))},
        {"folder, with \"~\"",
         [&] { return Dialogs::selectFolder({}, dir_.path()); },
         QStringLiteral("~"),
         {},
         QDir::homePath()},
        {"folder, with \"~user\"", [&] { return Dialogs::selectFolder({}, dir_.path()); },
         QStringLiteral("~") + userName + QStringLiteral("/"),
         // A user whose home is no folder (nobody's): not found, in words.
         homeIsAFolder ? QString() : QStringLiteral("~%1/\nFolder not found.").arg(userName),
         homeIsAFolder ? QDir::cleanPath(userHome) : QString()},
        {"save over a file, asked first (No)",
         [&] { return Dialogs::saveFile({}, QStringLiteral("x"), {}, nullptr, dir_.path()); },
         QStringLiteral("sub/file.txt"),
         QStringLiteral("file.txt already exists.\nDo you want to replace it?"),
         {}},
        {"save added to a file, not asked",
         [&] {
             return Dialogs::saveFile({}, QStringLiteral("x"), {}, nullptr, dir_.path(),
                                      Dialogs::ExistingFile::AddedTo);
         },
         QStringLiteral("sub/file.txt"),
         {},
         at(QStringLiteral("sub/file.txt"))},
        {"save into a folder not there",
         [&] { return Dialogs::saveFile({}, QStringLiteral("x"), {}, nullptr, dir_.path()); },
         QStringLiteral("nowhere/file.txt"),
         QStringLiteral("The folder of \u201C%1\u201D is not there.").arg(at(QStringLiteral("nowhere/file.txt"))),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString said;
        fw::TestHooks::letFileDialogOpen();
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                said = box->text();
                box->reject();
            }
        });
        answer.start();
        const tvtest::PlayOnChooser user([&](FileChooser& chooser) {
            QLineEdit* name = nameOf(chooser);
            name->setText(c.typed);
            QTest::keyClick(name, Qt::Key_Return);
            if (chooser.isVisible())
                QTest::keyClick(name, Qt::Key_Escape);
        });
        EXPECT_EQ(c.ask(), c.chosen);
        EXPECT_TRUE(said.startsWith(c.said)) << said.toStdString();
    }
}

}   // namespace
