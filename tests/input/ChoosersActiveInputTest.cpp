// Every kind of window hands itself back active after a file chooser, for
// its keys and on the accessibility bus: each chooser on the screen (a
// window's Save As, an export, an import, Open, an added file), answered by
// a path typed key by key (its completion list opens on a file that is
// there) and Return, while the window manager hands the focus back to the
// window under it as it closes (support/ChooserOnScreen.h). The mail tools'
// own choosers are MailChoosersActive's.
#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "InputFixture.h"
#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "support/ChooserOnScreen.h"
#include "support/FakeReasoner.h"
#include "support/Soon.h"
#include "tools/devtests/ui/MovieWindow.h"
#include "tools/induction/ui/InductWindow.h"
#include "tools/ui/ReasonerClient.h"

namespace {

using namespace tv;

class ChoosersActive : public tvtest::InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        App().mManager = new ManagerWindow;
    }
    QString pathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

// A command of the menus chosen for the window, as its menu chooses it.
std::function<void(fw::Window&)> menuCommand(const char* name) {
    return [name](fw::Window& w) {
        fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        fw::MenuBar::choose(*item, &w);
    };
}

TEST_F(ChoosersActive, EveryWindowsChooserHandsTheWindowBackActive) {
    {
        QFile notes(pathOf("notes.txt"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("Plans\n");
    }
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(pathOf("picture.png")));
    const auto exists = [](const QString& path) { return [path] { return QFileInfo::exists(path); }; };
    const auto net = [] { return dynamic_cast<MapWindow*>(fw::Window::windows().value(0)); };
    // The reasoner's Open sends the file chosen to its server, which answers.
    tvtest::FakeReasoner server([](const QByteArray& line) { return QList<QByteArray>{"ok " + line + "\r\n"}; });
    ReasonerClient* reasoner = nullptr;
    const struct {
        const char* name;
        // The window the chooser is asked from: made by this command of the
        // menus, or the one of the row before (nullptr), or made here.
        const char* made;
        std::function<fw::Window*()> window;
        std::function<void(fw::Window&)> ask;
        QString path;
        // What the window did with the file chosen, once it is done (none:
        // nothing to wait for).
        std::function<bool()> done;
        // The window that is active afterwards, when it is another (a file
        // opened in a window of its own).
        std::function<fw::Window*()> then;
    } rows[] = {
        {"Grid, Save As", "NewGrid", nullptr, menuCommand("FileSaveAs"), pathOf("Family.tgrid"),
         exists(pathOf("Family.tgrid")), nullptr},
        {"Collection, Add Grid", "NewGrids", nullptr,
         [](fw::Window& w) { dynamic_cast<GridsWindow&>(w).DoOpen(); }, pathOf("Family.tgrid"), nullptr, nullptr},
        {"Net, Save As", "NewMap", nullptr, menuCommand("FileSaveAs"), pathOf("Plan.tnet"), exists(pathOf("Plan.tnet")),
         nullptr},
        {"Net, Export image", nullptr, nullptr, [&](fw::Window&) { net()->itsMapCanvas().ExportImage(QStringLiteral("PNG")); },
         pathOf("Plan.png"), exists(pathOf("Plan.png")), nullptr},
        {"Net, Import image", nullptr, nullptr, [&](fw::Window&) { net()->itsMapCanvas().PictureAdd(true); },
         pathOf("picture.png"), nullptr, nullptr},
        {"Net styles, Copy", nullptr,
         [&]() -> fw::Window* {
             MapCanvas& canvas = net()->itsMapCanvas();
             canvas.StylesDia();
             return canvas.itsMapStyles.data();
         },
         [](fw::Window& w) { dynamic_cast<MapStylesDialog&>(w).DoCopyStyles(nullptr); }, pathOf("Plan.tnet"), nullptr,
         nullptr},
        {"Document, Save As", "NewDocument", nullptr, menuCommand("FileSaveAs"), pathOf("Letter.tdoc"), nullptr, nullptr},
        {"Script, Save As", "NewScript", nullptr, menuCommand("FileSaveAs"), pathOf("Count.tavroscript"),
         exists(pathOf("Count.tavroscript")), nullptr},
        {"Text, Save As", "NewText", nullptr, menuCommand("FileSaveAs"), pathOf("Draft.txt"), exists(pathOf("Draft.txt")),
         nullptr},
        {"HTML viewer, Save As", "NewHTML", nullptr, menuCommand("FileSaveAs"), pathOf("Page.html"),
         exists(pathOf("Page.html")), nullptr},
        {"Induction (developer), Open", "NewInduct", nullptr,
         [](fw::Window& w) { dynamic_cast<InductWindow&>(w).DoOpen(); }, pathOf("notes.txt"), nullptr, nullptr},
        {"Reasoner (developer), Open", nullptr,
         [&]() -> fw::Window* {
             reasoner = new ReasonerClient;
             reasoner->AddressField->setText(server.address());
             return reasoner;
         },
         [](fw::Window& w) { dynamic_cast<ReasonerClient&>(w).DoOpen(); }, pathOf("notes.txt"),
         [&] { return reasoner->ReceiveField->text().contains(QStringLiteral("racer-read-file")); }, nullptr},
        // A file that is no movie: the window beeps, and is active again.
        {"Movie (developer), Open", "NewMovie", nullptr, [](fw::Window& w) { dynamic_cast<MovieWindow&>(w).DoOpen(); },
         pathOf("notes.txt"), nullptr, nullptr},
        {"Manager, Open", nullptr, [] { return static_cast<fw::Window*>(App().mManager); }, menuCommand("FileOpen"),
         pathOf("notes.txt"), nullptr,
         [] {
             for (fw::Window* w : fw::Window::windows())
                 if (w->title().startsWith(QStringLiteral("notes")))
                     return w;
             return static_cast<fw::Window*>(nullptr);
         }},
    };
    fw::Window* previous = nullptr;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        fw::Window* window = previous;
        if (r.made)
            window = openByCommand(r.made);
        else if (r.window)
            window = r.window();
        ASSERT_NE(window, nullptr);
        previous = window;
        activate(window);
        tvtest::ChooserPlayed played;
        tvtest::typeInChooser(r.path, window, played);
        r.ask(*window);
        EXPECT_SOON(played.shown && !QApplication::activeModalWidget());
        if (r.done) {
            EXPECT_SOON(r.done());
        }
        fw::Window* active = window;
        if (r.then) {
            EXPECT_SOON((active = r.then()) != nullptr);
        }
        ASSERT_NE(active, nullptr) << [] {
            QStringList titles;
            for (fw::Window* w : fw::Window::windows())
                titles << w->title();
            return titles.join(QStringLiteral(", ")).toStdString();
        }();
        EXPECT_SOON(QApplication::activeWindow() == active && tvtest::activeOnTheBus(active));
        // Its keys go to a control of its own.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->window(), active);
    }
}

} // namespace
