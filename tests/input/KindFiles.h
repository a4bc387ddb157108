#pragma once
// A fixture with small saved files of the kinds whose fields a user types
// into: a grid of two elements, a net of one node, a collection of two grids
// whose content analysis uses both.
#include "InputFixture.h"
#include "collection/ui/GridsWindow.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/TextField.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "support/Soon.h"
#include "text/ui/KBase.h"
#include "text/ui/KClick.h"
#include "net/Map.h"
#include "util/FileU.h"

namespace tvtest {

class KindFilesFixture : public InputFixture {
protected:
    // A grid page shown by a click on its tab.
    static void showPage(tv::GridWindow& g, int page) {
        QTest::mouseClick(g.Pane[page], Qt::LeftButton, {}, g.Pane[page]->rect().center());
        QApplication::processEvents();
    }
    // Add clicked on the Elements page and the new element's name typed
    // into the cell that opens, the cell left open.
    static void typeNewElement(fw::Window* w, const QString& name) {
        tv::GridWindow* g = tv::GridWindow::OfWindow(w);
        showPage(*g, 1);
        QTest::mouseClick(g->EAdder, Qt::LeftButton, {}, g->EAdder->rect().center());
        ASSERT_SOON(g->LElements->activeCell() != nullptr);
        QTest::keyClicks(g->LElements->activeCell(), name);
    }
    // Words typed at the end of a collection's title, the field not left.
    static void typeAtTitleEnd(fw::Window* w, const QString& words) {
        QWidget* title = dynamic_cast<tv::GridsWindow*>(w)->DataTitle->qt();
        QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(title, Qt::Key_End);
        QTest::keyClicks(title, words);
    }
    // The net "plan" of one node, "Start", saved; its file.
    fw::FolderItem planNet() const {
        auto net = tv::Map::New();
        net->AddDefaults();
        net->AddNode(1, 40, 40, 0, 0, QStringLiteral("Start"), QString(), 0, false);
        const fw::FolderItem file = root.child(QStringLiteral("plan.tnet"));
        EXPECT_TRUE(net->SaveTo(file, false));
        return file;
    }
    // The grid "study" of Ann and Ben, saved; its file.
    fw::FolderItem studyGrid() const {
        return write(QStringLiteral("study.tgrid"), smallGrid({"Ann", "Ben"})->Encode(QStringLiteral("TavroGrid")).toUtf8());
    }
    // Two grids and the collection "Team" of both, whose content analysis
    // uses both; the collection's file.
    fw::FolderItem teamCollection() const {
        const auto grid = [](const char* name) {
            auto g = tv::Grid::New();
            g->setData(QStringLiteral("Name"), QString::fromLatin1(name));
            return g->Encode(QString()).toUtf8();
        };
        const fw::FolderItem alpha = write(QStringLiteral("study/alpha.tgrid"), grid("Alpha"));
        const fw::FolderItem beta = write(QStringLiteral("study/beta.tgrid"), grid("Beta"));
        const fw::FolderItem file = root.child(QStringLiteral("study")).child(QStringLiteral("Team.tgrids"));
        return write(QStringLiteral("study/Team.tgrids"),
                     ("\xEF\xBB\xBF\tS\t0\tTeam\t2\t1.0\t\nG\t2\n" + tv::FileU::GetFID(alpha, file) + "\n" +
                      tv::FileU::GetFID(beta, file) + "\nA\tP\tC\t3\t1.5\n0\t1\nO\t-1\n")
                         .toUtf8());
    }
};

} // namespace tvtest
