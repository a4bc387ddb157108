// The net's styles dialog: its lists of the net's types, the page it shows,
// and taking over the types of another net from a file chosen or dropped.
#include "NetCanvasKit.h"

#include <functional>

#include <QMimeData>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>

#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PushButton.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/NodeTypeCanvas.h"
#include "support/DialogAnswers.h"
#include "support/DragEvents.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

QStringList rowsOf(const fw::ListBox& list) {
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r)
        rows << list.cell(r, 0);
    return rows;
}

class NetStylesDialog : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    MapStylesDialog* open() {
        EXPECT_TRUE(choose("TextEditStyle"));
        return canvas->itsMapStyles;
    }
    void showPage(MapStylesDialog& dialog, int page) {
        QTabBar* tabs = dialog.Pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        ASSERT_EQ(dialog.Pages->value(), page);
    }
    // A net file whose only node type is `type`.
    QString otherNet(const QString& type) {
        auto other = Map::New();
        other->AddStyle(nettest::boxType(type));
        other->AddLinkStyle(QStringLiteral("Line"), 0, fw::Color(), fw::Color());
        const QString path = dir_.filePath(type + QStringLiteral(".tnet"));
        EXPECT_TRUE(other->SaveTo(fw::FolderItem::fromNativePath(path), false));
        return path;
    }
    static void dropFile(MapStylesDialog& dialog, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        EXPECT_NE(tvtest::dropOnto(&dialog, QPoint(150, 100), data), Qt::IgnoreAction);
    }
    QTemporaryDir dir_;
};

TEST_F(NetStylesDialog, ItListsTheNetsTypesOnThePageOfThePalettesType) {
    window->StyleSetup(2);
    MapStylesDialog* dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Pages->value(), 0);
    EXPECT_EQ(rowsOf(*dialog->NodeList), net->GetStyleNamesNodes());
    EXPECT_EQ(rowsOf(*dialog->LinkList), net->GetStyleNamesLines());
    EXPECT_EQ(rowsOf(*dialog->MarkList), net->GetStyleNamesMarks());
    EXPECT_EQ(dialog->NodeList->listIndex(), 2);

    // An undo refills the lists and keeps the page shown.
    showPage(*dialog, 2);
    click(middle(a));
    key(Qt::Key_Right);
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(dialog->Pages->value(), 2);
    EXPECT_EQ(rowsOf(*dialog->MarkList), net->GetStyleNamesMarks());

    // Opened again with no type chosen in the palette: the node page, no row.
    ASSERT_TRUE(choose("TextEditStyle"));
    settle();
    window->StyleSetup(-1);
    dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Pages->value(), 0);
    EXPECT_EQ(dialog->NodeList->listIndex(), -1);
}

TEST_F(NetStylesDialog, TheTypesOfANetChosenOrDroppedAreTakenAsOneStep) {
    const struct {
        const char* how;
        std::function<void(MapStylesDialog&, const QString&)> take;
    } rows[] = {
        {"chosen",
         [](MapStylesDialog& d, const QString& path) {
             fw::TestHooks::answerFileDialog(path);
             QTest::mouseClick(d.TakeBtn->qt(), Qt::LeftButton);
         }},
        {"dropped", [](MapStylesDialog& d, const QString& path) { dropFile(d, path); }},
    };
    MapStylesDialog* dialog = open();
    ASSERT_TRUE(dialog);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        const QString before = text();
        showPage(*dialog, 1);
        r.take(*dialog, otherNet(QStringLiteral("Only")));
        EXPECT_EQ(canvas->UndoName(), QStringLiteral("Transfer Styles"));
        // The other net's types come first; those the nodes and links use stay after them.
        ASSERT_FALSE(net->GetStyleNamesNodes().isEmpty());
        EXPECT_EQ(net->GetStyleNamesNodes().first(), QStringLiteral("Only"));
        EXPECT_EQ(net->GetStyleNamesLines().first(), QStringLiteral("Line"));
        EXPECT_EQ(rowsOf(*dialog->NodeList), net->GetStyleNamesNodes());
        EXPECT_EQ(rowsOf(*dialog->LinkList), net->GetStyleNamesLines());
        EXPECT_EQ(dialog->Pages->value(), 1);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        ASSERT_TRUE(choose("EditUndo"));
        EXPECT_EQ(text(), before);
    }
}

TEST_F(NetStylesDialog, AFileWithoutANetOrALockedNetChangesNothing) {
    const QString notANet = tvtest::writeFile(dir_.path(), QStringLiteral("notes.txt"), "Just some words\n");
    const struct {
        const char* name;
        QString path;
        bool locked;
        bool alert;
    } rows[] = {
        {"a text file", notANet, false, true},
        {"a file that is not there", dir_.filePath(QStringLiteral("gone.tnet")), false, true},
        {"a locked net", otherNet(QStringLiteral("Only")), true, false},
    };
    MapStylesDialog* dialog = open();
    ASSERT_TRUE(dialog);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        net->setLocked(r.locked);
        const QString before = text();
        tvtest::SeenDialog seen;
        if (r.alert)
            tvtest::answerMessage(0, &seen);
        fw::TestHooks::answerFileDialog(r.path);
        QTest::mouseClick(dialog->TakeBtn->qt(), Qt::LeftButton);
        EXPECT_EQ(seen.heading, r.alert ? Map::kReadErrorTitle : QString());
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(canvas->UndoData.isEmpty());
        EXPECT_EQ(rowsOf(*dialog->NodeList), net->GetStyleNamesNodes());
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

} // namespace
