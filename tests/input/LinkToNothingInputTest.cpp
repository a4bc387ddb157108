// A symbolic link that leads to nothing, named on the command line, as the
// user meets it: it opens as a new, empty document of the kind its name
// gives, titled with the link's name; what is typed into it and saved with
// Ctrl+S makes the file the link leads to, and the link stays a link. A link
// whose file cannot be made (its folder is not there, a loop of links) says
// why in words and opens nothing.
#include <functional>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "KindFiles.h"
#include "WindowKeys.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FWindow.h"
#include "grid/ui/GridWindow.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "script/FSWindow.h"
#include "support/OutsideWrites.h"
#include "support/Soon.h"
#include "text/ui/EditPane.h"
#include "text/ui/TextWindow.h"

namespace {

using namespace tv;

class LinkToNothingInputTest : public tvtest::KindFilesFixture {
protected:
    void TearDown() override {
        closeWindows();
        KindFilesFixture::TearDown();
    }
    static void closeWindows() {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        closeAll();
    }
    // A link at `link` (in the test's folder) to `target`, as written.
    QString makeLink(const QString& link, const QString& target) const {
        const QString at = pathOf(link);
        QDir().mkpath(QFileInfo(at).absolutePath());
        EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
        return at;
    }
    // The path opened as the program's start hands it over.
    static void openAsTheCommandLineDoes(const QString& path) {
        App().Event_OpenDocument(fw::FolderItem::fromNativePath(path));
    }
    // What the link holds, as it was written (relative or not).
    static QString linkText(const QString& link) {
        char text[4096];
        const ssize_t n = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
        return n < 0 ? QString() : QFile::decodeName(QByteArray(text, n));
    }
    static void pressSave() {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
    }
};

struct KindRow {
    const char* name;
    const char* link;     // the link's name, in the folder "links"
    const char* target;   // the file it leads to, in the folder "made"
    // The window that opens is of the kind.
    std::function<bool(fw::Window*)> ofKind;
    // Words typed where the user types into that kind, and what the file
    // holds of them once saved.
    std::function<void(fw::Window*)> type;
    const char* saved;
};

// Each kind by the link's name, the rest as text: the window of its kind,
// empty and titled with the link's name, unchanged until typed into; Ctrl+S
// writes the file the link leads to, and the link is left a link to it. The
// link opened again brings the same window forward.
TEST_F(LinkToNothingInputTest, EachKindOpensNewAndItsSaveMakesTheFileTheLinkLeadsTo) {
    const auto typedAt = [](std::function<QWidget*(fw::Window*)> clicked, std::function<QWidget*(fw::Window*)> keys) {
        return [clicked, keys](fw::Window* w) { typeInto(w, clicked(w), keys(w), QStringLiteral("Zed")); };
    };
    const KindRow rows[] = {
        {"a grid", "study.tgrid", "study 2.tgrid", [](fw::Window* w) { return GridWindow::OfWindow(w) != nullptr; },
         typedAt([](fw::Window* w) { return GridWindow::OfWindow(w)->SNote->qt(); },
                 [](fw::Window* w) { return GridWindow::OfWindow(w)->SNote->qt(); }),
         "Zed"},
        {"a collection", "team.tgrids", "team 2.tgrids",
         [](fw::Window* w) { return dynamic_cast<GridsWindow*>(w) != nullptr; },
         [](fw::Window* w) { typeAtTitleEnd(w, QStringLiteral("Zed")); }, "Zed"},
        {"a net", "plan.tnet", "plan 2.tnet", [](fw::Window* w) { return dynamic_cast<MapWindow*>(w) != nullptr; },
         [](fw::Window* w) {
             auto* net = dynamic_cast<MapWindow*>(w);
             activate(w);
             QWidget* label = net->LabelField()->qt();
             QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
             QTest::keyClicks(label, QStringLiteral("Zed"));
             QTest::keyClick(label, Qt::Key_Return);
         },
         "Zed"},
        {"a document", "letter.tavrodoc", "letter 2.tavrodoc",
         [](fw::Window* w) { return dynamic_cast<FWindow*>(w) != nullptr; },
         typedAt(tvtest::clickedOf, tvtest::keysOf), "Zed"},
        {"a script", "count.tavroscript", "count 2.tavroscript",
         [](fw::Window* w) { return dynamic_cast<FSWindow*>(w) != nullptr; },
         typedAt(tvtest::clickedOf, tvtest::keysOf), "Zed"},
        {"a text", "notes.txt", "notes 2.txt", [](fw::Window* w) { return dynamic_cast<TextWindow*>(w) != nullptr; },
         typedAt(tvtest::clickedOf, tvtest::keysOf), "Zed"},
        {"a name of no kind, as text", "README", "README 2",
         [](fw::Window* w) { return dynamic_cast<TextWindow*>(w) != nullptr; },
         typedAt(tvtest::clickedOf, tvtest::keysOf), "Zed"},
    };
    QDir().mkpath(pathOf(QStringLiteral("made")));
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.name);
        const QString written = QStringLiteral("../made/") + QString::fromUtf8(row.target);
        const QString link = makeLink(QStringLiteral("links/") + QString::fromUtf8(row.link), written);
        const QString target = pathOf(QStringLiteral("made/") + QString::fromUtf8(row.target));
        shown.clear();
        openAsTheCommandLineDoes(link);
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.value(0).heading + QLatin1Char(' ') + shown.value(0).description);
        fw::Window* w = fw::Window::frontWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(row.ofKind(w));
        EXPECT_EQ(w->title(), FileU::StripExtension(QString::fromUtf8(row.link)));
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(QFileInfo::exists(target)) << "nothing is made before the Save";
        // Opened again before it is saved: the same window, no second one.
        const qsizetype windows = fw::Window::windows().size();
        openAsTheCommandLineDoes(link);
        EXPECT_EQ(fw::Window::windows().size(), windows);
        EXPECT_EQ(fw::Window::frontWindow(), w);

        row.type(w);
        EXPECT_SOON(w->isWindowModified());
        pressSave();
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.value(0).heading + QLatin1Char(' ') + shown.value(0).description);
        EXPECT_SOON(!w->isWindowModified());
        EXPECT_TRUE(read(fw::FolderItem::fromNativePath(target)).contains(row.saved));
        const QFileInfo after(link);
        EXPECT_TRUE(after.isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(link), QFileInfo(target).absoluteFilePath());
        EXPECT_EQ(linkText(link), written) << "the link is as it was written";

        // The link now leads to the file: opened again, the same window.
        openAsTheCommandLineDoes(link);
        EXPECT_EQ(fw::Window::windows().size(), windows);
        closeWindows();
    }
}

// Another program makes the file while the window is open: its Save asks
// before it writes over what that program wrote, as for any file of a
// window's.
TEST_F(LinkToNothingInputTest, AFileMadeThereMeanwhileIsAskedAboutBeforeTheSaveWritesOverIt) {
    QDir().mkpath(pathOf(QStringLiteral("made")));
    const QString link = makeLink(QStringLiteral("notes.txt"), QStringLiteral("made/notes.txt"));
    openAsTheCommandLineDoes(link);
    fw::Window* w = fw::Window::frontWindow();
    ASSERT_NE(w, nullptr);
    tvtest::writeOutside(pathOf(QStringLiteral("made/notes.txt")), "theirs");
    typeInto(w, tvtest::clickedOf(w), tvtest::keysOf(w), QStringLiteral("mine"));
    clickInDialog(QStringLiteral("CancelBtn"));
    pressSave();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].heading, QStringLiteral("Replace \"notes.txt\"?"));
    EXPECT_EQ(read(fw::FolderItem::fromNativePath(pathOf(QStringLiteral("made/notes.txt")))), "theirs");
}

// A link whose file cannot be made says why, names what it leads to, and
// opens no window; the link is left as it was.
TEST_F(LinkToNothingInputTest, ALinkWhoseFileCannotBeMadeSaysWhyAndOpensNothing) {
    const struct {
        const char* name;
        std::function<QString()> link;
        QString says;
    } rows[] = {
        {"its folder is not there",
         [this] { return makeLink(QStringLiteral("gone.tgrid"), QStringLiteral("nowhere/gone.tgrid")); },
         QStringLiteral("It is a link to \u201C%1\u201D, but the folder \u201C%2\u201D is not there: the file "
                        "cannot be made.")
             .arg(pathOf(QStringLiteral("nowhere/gone.tgrid")), pathOf(QStringLiteral("nowhere")))},
        {"a loop of links",
         [this] {
             makeLink(QStringLiteral("b.txt"), QStringLiteral("a.txt"));
             return makeLink(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
         },
         QStringLiteral("It is a link that leads round through links to itself, never to a file.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString link = row.link();
        const QString name = QFileInfo(link).fileName();
        shown.clear();
        clickInDialog(QStringLiteral("okBtn"));
        openAsTheCommandLineDoes(link);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].heading, QStringLiteral("\"%1\" cannot be opened").arg(name));
        EXPECT_EQ(shown[0].description, row.says);
        EXPECT_TRUE(fw::Window::windows().isEmpty());
        EXPECT_EQ(linkText(link).isEmpty(), false);
    }
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("nowhere"))));
}

} // namespace
