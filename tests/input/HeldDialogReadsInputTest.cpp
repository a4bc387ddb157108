// The reads and looks of the options dialogs and of a window's scripts
// folders (the Compare dialog's second grid chosen or dropped, a grid
// dropped for its style, the scripts folders above a grid and beside a
// collection, the listing of a grid's scripts), held as a disk that has stopped answering holds them (the
// worker's seam): the main thread answers its events meanwhile, the box
// with Stop shows at the program's delay, and Stop changes nothing: the
// comparison keeps its second grid, the style dialog its style, a window
// opens without those folders' scripts and nobody is asked about them.
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

#include "KindFiles.h"
#include "analysis/GridCompare.h"
#include "analysis/ui/CompareDia.h"
#include "analysis/ui/GridStyleDia.h"
#include "app/App.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/DocumentOpenProgress.h"
#include "framework/gui/PushButton.h"
#include "grid/AnalysisStrings.h"
#include "grid/GridU.h"
#include "script/GridScripts.h"
#include "script/GridsScripts.h"
#include "support/DragEvents.h"
#include "support/HeldDiskBox.h"
#include "util/ScriptFolders.h"
#include "util/ui/RunningWork.h"

namespace {

using namespace tv;

class HeldDialogReadsInputTest : public tvtest::KindFilesFixture {
protected:
    // The grid of one element named `name`, saved in the test's folder
    // under `file`, its net text `size` points high.
    fw::FolderItem namedGrid(const QString& file, const QString& name, const QString& size) const {
        auto g = tvtest::smallGrid({name, name + QStringLiteral(" too")});
        g->setData(QStringLiteral("Name"), name);
        StyleParams style = StyleParams::of(*g);
        style.setField(StyleParams::Size, size);
        g->setData(StyleParams::key(), style.format());
        return write(file, g->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    // The file dropped on the window, as a file manager gives it.
    static void dropFile(fw::Window* onto, const fw::FolderItem& file) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(file.nativePath())});
        tvtest::dropOnto(onto, onto->rect().center(), mime);
    }
};

TEST_F(HeldDialogReadsInputTest, AHeldReadOrLookOfADialogOrOfAWindowsScriptsIsStoppedAndChangesNothing) {
    const fw::FolderItem first = namedGrid(QStringLiteral("plain/first.tgrid"), QStringLiteral("First"), QStringLiteral("12"));
    const fw::FolderItem second = namedGrid(QStringLiteral("second.tgrid"), QStringLiteral("Second"), QStringLiteral("31"));
    // A grid and a collection, each with a scripts folder of its kind beside it.
    const fw::FolderItem study = namedGrid(QStringLiteral("scripted/study.tgrid"), QStringLiteral("Study"), QStringLiteral("12"));
    write(QStringLiteral("scripted/GridScripts/Rate.tavroscript"), "Print \"rate\"\r");
    const fw::FolderItem team = teamCollection();
    write(QStringLiteral("study/GridsScripts/Sum.tavroscript"), "Print \"sum\"\r");
    const fw::FolderItem gridScripts = root.child(QStringLiteral("scripted")).child(QStringLiteral("GridScripts"));
    const fw::FolderItem collectionScripts = root.child(QStringLiteral("study")).child(QStringLiteral("GridsScripts"));
    const QString secondOpening = TavroApp::OpeningInWords(second);
    const QString stopped = QStringLiteral("the open was stopped: nothing was opened");
    enum class Way { CompareChosen, CompareDropped, StyleDropped, GridScripts, CollectionScripts, ScriptsListed };
    const struct {
        const char* name;
        Way way;
        QString line;   // the box's, whose work is held
        bool told;      // the open's words said (a window that opens says nothing)
        // The open's gate up before the look (it holds back the program's
        // timers and input but its own box's): the disk's box is heard.
        bool gated = false;
    } rows[] = {
        {"the Compare dialog's second grid, chosen", Way::CompareChosen, secondOpening, true},
        {"the Compare dialog's second grid, dropped", Way::CompareDropped, secondOpening, true},
        {"a grid dropped on the style dialog", Way::StyleDropped, secondOpening, true},
        {"the look for scripts folders above a grid", Way::GridScripts, ScriptFolders::LookingInWords(study), false},
        {"the look for the scripts folder beside a collection", Way::CollectionScripts,
         ScriptFolders::LookingInWords(team), false},
        {"the look for the scripts folder beside a collection, the open's gate up", Way::CollectionScripts,
         ScriptFolders::LookingInWords(team), false, true},
        {"the listing of a grid's scripts, at a click on its Scripts button", Way::ScriptsListed,
         ScriptFolders::LookingInWords(first), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto closed = qScopeGuard([] { closeAll(); });
        // At the open's first look at the events the gate goes up.
        const int eventsEveryMs = DocumentOpenProgress::eventsEveryMs();
        if (row.gated)
            DocumentOpenProgress::setEventsEveryMs(0);
        const auto ungated = qScopeGuard([eventsEveryMs] { DocumentOpenProgress::setEventsEveryMs(eventsEveryMs); });
        GridWindow* g = nullptr;
        fw::Window* dialog = nullptr;
        const bool aDialog = row.way == Way::CompareChosen || row.way == Way::CompareDropped || row.way == Way::StyleDropped;
        if (row.way == Way::ScriptsListed) {
            g = GridWindow::OfWindow(openInFront(first));
            ASSERT_NE(g, nullptr);
            showPage(*g, 5);
            ASSERT_EQ(g->ScriptsKC->label, QStringLiteral("No Scripts"));
        }
        if (aDialog) {
            g = GridWindow::OfWindow(openInFront(first));
            ASSERT_NE(g, nullptr);
            g->itsCompare->SetSecondGrid(GridU::ReadGridFile(first, QString()).grid);
            if (row.way == Way::StyleDropped) {
                g->MakeStyle();
                dialog = shownWindow<GridStyleDia>();
            } else {
                g->MakeCompare(true);
                dialog = shownWindow<CompareDia>();
            }
            ASSERT_NE(dialog, nullptr);
            activate(dialog);
        }
        const auto styleShown = [&] { return static_cast<GridStyleDia*>(dialog)->FontSize->text(); };
        const QString styleBefore = row.way == Way::StyleDropped ? styleShown() : QString();
        const QList<fw::Window*> windowsBefore = fw::Window::windows();
        const auto act = [&] {
            switch (row.way) {
            case Way::CompareChosen: {
                chooseFile(second.nativePath());
                QWidget* open = static_cast<CompareDia*>(dialog)->DOpen->focusTarget();
                QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
                break;
            }
            case Way::CompareDropped:
            case Way::StyleDropped: dropFile(dialog, second); break;
            case Way::GridScripts: App().OpenFile(study); break;
            case Way::CollectionScripts: App().OpenFile(team); break;
            case Way::ScriptsListed:
                QTest::mouseClick(g->ScriptsKC, Qt::LeftButton, {}, g->ScriptsKC->rect().center());
                break;
            }
        };
        shown.clear();
        {
            const tvtest::HeldLooks held(row.line, 1);
            clickInDialog(QStringLiteral("okBtn"));
            {
                const tvtest::StopClicker clicker;
                act();
                ASSERT_EQ(clicker.texts(), QStringList{row.line});
                EXPECT_GE(clicker.shownAfterMs().value(0), RunningWork::boxAfterMs()) << "the box showed before its delay";
                // The clicker's timer, every 10 ms, came in while the look was held.
                EXPECT_GT(clicker.ticks(), RunningWork::boxAfterMs() / 10 / 4);
            }
            EXPECT_TRUE(held.held());
            EXPECT_EQ(tvtest::shownDiskBox(), nullptr);
            if (row.told) {
                ASSERT_EQ(shown.size(), 1);
                EXPECT_EQ(shown[0].heading, QStringLiteral("\"second.tgrid\" cannot be opened"));
                EXPECT_TRUE(shown[0].description.contains(stopped)) << qPrintable(shown[0].description);
            } else {
                // Nobody was asked about the folder, and nothing was said.
                EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.value(0).heading);
                fw::TestHooks::reset();
            }
            held.release();
        }
        // Let go, the worker's answer changes nothing later.
        for (int i = 0; i < 20; ++i)
            QTest::qWait(10);
        switch (row.way) {
        case Way::CompareChosen:
        case Way::CompareDropped:
            EXPECT_EQ(g->itsCompare->SecondGrid()->GetName(false), QStringLiteral("First"));
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            break;
        case Way::StyleDropped:
            EXPECT_EQ(styleShown(), styleBefore);
            EXPECT_EQ(fw::Window::windows(), windowsBefore);
            break;
        case Way::GridScripts: {
            // The window opened, without the folder's scripts.
            ASSERT_EQ(GridWindow::OpenWindows().size(), 1);
            const fw::Ref<GridWindow> opened = GridWindow::OpenWindows().constFirst();
            EXPECT_FALSE(opened->itsScripts->Folders().Contains(gridScripts));
            break;
        }
        case Way::CollectionScripts: {
            GridsWindow* opened = nullptr;
            for (fw::Window* w : fw::Window::windows())
                if (auto* c = dynamic_cast<GridsWindow*>(w))
                    opened = c;
            ASSERT_NE(opened, nullptr);
            EXPECT_TRUE(opened->mBesideScripts.isNull());
            EXPECT_FALSE(opened->itsScripts->Folders().Contains(collectionScripts));
            break;
        }
        case Way::ScriptsListed:
            // The button as it was, and no word that there is no script.
            EXPECT_EQ(g->ScriptsKC->label, QStringLiteral("No Scripts"));
            break;
        }
        // The disk answering, the click says that there is no script.
        if (row.way == Way::ScriptsListed) {
            shown.clear();
            clickInDialog(QStringLiteral("okBtn"));
            act();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].heading, QStringLiteral("No grid scripts"));
        }
        // The disk answering, the same read changes what it reads into.
        if (aDialog) {
            shown.clear();
            act();
            QApplication::processEvents();
            EXPECT_TRUE(shown.isEmpty()) << qPrintable(shown.value(0).heading);
            if (row.way == Way::StyleDropped)
                EXPECT_EQ(styleShown(), QStringLiteral("31"));
            else
                EXPECT_EQ(g->itsCompare->SecondGrid()->GetName(false), QStringLiteral("Second"));
        }
    }
}

} // namespace
