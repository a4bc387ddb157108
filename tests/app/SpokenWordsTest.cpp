// Names a screen reader says as words a listener understands, once: the
// types of an analysis's chart by what they are, not by their codes; the
// document pane without a "text" that its role says again; a scroll bar's
// place within its range, wherever that range starts; the net's mark boxes
// by the marks they draw, not by the signs on them, and its threshold's
// arrows by what they do.
#include "AppTestSupport.h"
#include "StyleAreasShown.h"

#include <algorithm>
#include <functional>
#include <QDir>
#include <QTest>
#include <utility>

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QMessageBox>
#include <QPointer>

#include "analysis/ui/OptionDialogKit.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ScrollBar.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "app/KeptWorkNotice.h"
#include "app/ManagerWindow.h"
#include "text/ui/KClick.h"
#include "text/ui/MessageDialogs.h"
#include "util/KeptWork.h"
#include "util/KeptWorkStore.h"

namespace {

using namespace tv;

QAccessibleInterface* spokenFace(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

class SpokenWords : public tvtest::AppFixture {};

TEST_F(SpokenWords, AChartsNodesAndLinksAreReadByWhatTheirTypesAre) {
    tvtest::OptionsUser user(tvtest::readBack(tvtest::optionsGrid(3, 3)));
    fw::Ref<MapWindowInterface> window;
    GridU::MakeAnalysisMap(window, user.w->Document(), 6, QStringLiteral("Chart"));
    auto* chart = dynamic_cast<MapWindow*>(fw::Window::frontWindow());
    ASSERT_NE(chart, nullptr);
    Map& net = *chart->itsMapCanvas().itsMap;
    const struct {
        const char* name;
        int type;
        QString label, heard;
    } nodes[] = {
        {"a title", 0, QStringLiteral("Chart"), QStringLiteral("title")},
        {"an element", 1, QStringLiteral("Ann"), QStringLiteral("element")},
        {"a construct", 2, QStringLiteral("kind"), QStringLiteral("construct")},
        {"a rating", 3, QStringLiteral("4"), QStringLiteral("rating")},
    };
    QAccessibleInterface* canvas = spokenFace(&chart->itsMapCanvas());
    ASSERT_NE(canvas, nullptr);
    for (const auto& n : nodes) {
        SCOPED_TRACE(n.name);
        net.AddNode(n.type, 10, 10 + 30 * n.type, n.label);
        QAccessibleInterface* item = canvas->child(int(net.Nodes.count()) - 1);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), n.label);
        EXPECT_EQ(item->text(QAccessible::Description), n.heard);
    }
    chart->close();
}

TEST_F(SpokenWords, TheDocumentPaneIsNamedWithoutItsRolesWord) {
    auto* document = tvtest::documentWithItsStyleEditor();
    document->showWindow();
    QApplication::processEvents();
    int panes = 0;
    // Controls carry no meta-object of their own: findChildren<FPane*> would
    // take every widget for one.
    for (QWidget* w : document->findChildren<QWidget*>()) {
        auto* pane = dynamic_cast<FPane*>(w);
        if (!pane)
            continue;
        QAccessibleInterface* i = spokenFace(pane);
        ASSERT_NE(i, nullptr);
        ++panes;
        // The role is read as "text" after the name.
        EXPECT_EQ(i->role(), QAccessible::EditableText);
        EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Document"));
    }
    EXPECT_GT(panes, 0);
    document->close();
}

TEST_F(SpokenWords, AScrollBarsPlaceIsReadWithinItsRange) {
    auto* window = new fw::Window(fw::WindowKind::Document, 300, 200);
    auto* bar = window->add<fw::ScrollBar>(QStringLiteral("Bar"), 0, 0, 200, 16);
    window->showWindow();
    const struct {
        const char* name;
        int minimum, maximum, value;
        int current, top;
    } cases[] = {
        {"a range from 0", 0, 200, 50, 50, 200},
        {"a range far from 0", 4000, 4100, 4084, 84, 100},
        {"a range below 0", -300, -100, -150, 150, 200},
        {"at its end", 4000, 4100, 4100, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMaximum(c.maximum);
        bar->setMinimum(c.minimum);
        bar->setValue(c.value);
        QAccessibleInterface* i = spokenFace(bar->qt());
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::ScrollBar);
        QAccessibleValueInterface* v = i->valueInterface();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->minimumValue().toInt(), 0);
        EXPECT_EQ(v->maximumValue().toInt(), c.top);
        EXPECT_EQ(v->currentValue().toInt(), c.current);
        // What a reader says: the share of the range gone, at most the whole.
        const double share = v->currentValue().toDouble() / (v->maximumValue().toDouble() - v->minimumValue().toDouble());
        EXPECT_GE(share, 0.0);
        EXPECT_LE(share, 1.0);
    }
    // A reader that moves the bar moves it within its range.
    spokenFace(bar->qt())->valueInterface()->setCurrentValue(30);
    EXPECT_EQ(bar->value(), 4030);
    window->close();
}

TEST_F(SpokenWords, TheNetsMarkBoxesAreNamedByTheMarksTheyDraw) {
    auto* net = new MapWindow;
    net->showWindow();
    const QStringList heard = {QStringLiteral("Vertical line"), QStringLiteral("Horizontal line"),
                               QStringLiteral("Forward diagonal"), QStringLiteral("Backward diagonal"),
                               QStringLiteral("Central bullet"), QStringLiteral("Annulus")};
    for (int k = 0; k < heard.size(); ++k) {
        SCOPED_TRACE(k);
        fw::CheckBox* box = net->MarkChk(k);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(spokenFace(box->focusTarget())->text(QAccessible::Name), heard[k]);
    }
    // The threshold's arrows are buttons named by what they do.
    for (const auto& [arrow, name] : {std::pair{"WDown", "Decrease threshold"}, std::pair{"WUp", "Increase threshold"}}) {
        SCOPED_TRACE(arrow);
        auto* w = net->findChild<QWidget*>(QString::fromLatin1(arrow));
        ASSERT_NE(w, nullptr);
        QAccessibleInterface* i = spokenFace(w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::PushButton);
        EXPECT_EQ(i->text(QAccessible::Name), QString::fromLatin1(name));
        ASSERT_NE(i->actionInterface(), nullptr);
        EXPECT_EQ(i->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    net->close();
}

// What a reader says of an alert as it comes up: its name, the labels in it
// tied to nothing (of three words or more, not already in its name) as its
// text, and its description, at once where no such label is, else when it
// reads the alert round the focused button.
QStringList alertAsSaid(QWidget& alert) {
    QAccessibleInterface* frame = spokenFace(&alert);
    const QString name = frame->text(QAccessible::Name);
    QStringList said{name};
    for (QWidget* w : alert.findChildren<QWidget*>()) {
        QAccessibleInterface* i = spokenFace(w);
        if (!i || i->role() != QAccessible::StaticText || !w->isVisible() || !i->relations().isEmpty())
            continue;
        const QString text = i->text(QAccessible::Name);
        if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3 && !name.contains(text))
            said << text;
    }
    said << frame->text(QAccessible::Description);
    return said;
}

TEST_F(SpokenWords, AnAlertsSentencesAreReadOnce) {
    const QString question = QStringLiteral("Save changes to the grid \"Family\" before closing?");
    const QString why = QStringLiteral("Your changes are lost otherwise.");
    const struct {
        const char* name;
        std::function<fw::Window*()> make;
    } alerts[] = {
        {"an alert", [&] { return new AlertDlg(question, why, nullptr); }},
        {"a confirmation", [&] { return new ConfirmDlg(question, why, nullptr); }},
        {"the closing question", [&] { return new SaveDlg(question, why, nullptr); }},
    };
    for (const auto& a : alerts) {
        SCOPED_TRACE(a.name);
        fw::Window* alert = a.make();
        alert->showWindow();
        QApplication::processEvents();
        EXPECT_EQ(alertAsSaid(*alert), (QStringList{question, why})) << alertAsSaid(*alert).join(QLatin1Char('|')).toStdString();
        int labels = 0;
        for (QWidget* w : alert->findChildren<QWidget*>())
            if (QAccessibleInterface* i = spokenFace(w); i && i->role() == QAccessible::StaticText)
                labels += i->text(QAccessible::Name) == why;
        EXPECT_EQ(labels, 1);
        alert->close();
        QApplication::processEvents();
    }
    // The notice of work kept says its lines once, as its description.
    const fw::FolderItem folder = fw::FolderItem::fromNativePath(QDir::tempPath());
    KeptWorkStore::Found found{folder, KeptWork{QStringLiteral("Family 1.tgrid"), QStringLiteral("Family"),
                                                QStringLiteral("/home/ann/Family & friends.tgrid")},
                               folder.child(QStringLiteral("Family 1.tgrid"))};
    KeptWorkNotice* notice = KeptWorkNotice::Show({found}, [] {});
    QApplication::processEvents();
    const QString description = spokenFace(notice)->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("Family & friends.tgrid"))) << description.toStdString();
    EXPECT_EQ(alertAsSaid(*notice), (QStringList{QStringLiteral("Unsaved Work Kept"), description}))
        << alertAsSaid(*notice).join(QLatin1Char('|')).toStdString();
    notice->close();
    QApplication::processEvents();
}

// A reader stops at the first line break of an alert's words: each alert
// says its lines as one run, every line in it, its line ends made pauses;
// the kept-work notice its heading and each file kept and not kept; one of
// Qt's own message boxes (the chooser's "replace?") its question too.
TEST_F(SpokenWords, ANoticesWordsAreReadWhole) {
    const fw::FolderItem folder = fw::FolderItem::fromNativePath(QDir::tempPath());
    const auto keptAs = [&](const QString& name, const QString& title, const QString& original) {
        return KeptWorkStore::Found{folder, KeptWork{name, title, original}, folder.child(name)};
    };
    const QList<KeptWorkStore::Found> found{
        keptAs(QStringLiteral("Family 1.tgrid"), QStringLiteral("Family"), QStringLiteral("/home/ann/Family.tgrid")),
        keptAs(QStringLiteral("Notes 1.txt"), QStringLiteral("Notes"), QStringLiteral("/home/ann/Notes.txt")),
        {folder, KeptWork{QString(), QStringLiteral("Map"), QStringLiteral("/home/ann/Map.tnet"), false,
                          QStringLiteral("its disk is full")}, {}}};
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        QStringList lines;
    } alerts[] = {
        {"an alert of two lines", [] { return new AlertDlg(QStringLiteral("The folder could not be opened."),
                                                            QStringLiteral("The kept work is there:\nNotes 1.txt\nMap 2.tnet"),
                                                            nullptr); },
         {QStringLiteral("The kept work is there:"), QStringLiteral("Notes 1.txt"), QStringLiteral("Map 2.tnet")}},
        {"the notice of kept work", [&] { return KeptWorkNotice::Show(found, [] {}); },
         {QStringLiteral("it had kept the unsaved work of 2 windows"), QStringLiteral("Family 1.tgrid"),
          QStringLiteral("/home/ann/Family.tgrid"), QStringLiteral("Notes 1.txt"), QStringLiteral("Not kept: /home/ann/Map.tnet"),
          QStringLiteral("its disk is full")}},
        {"Qt's question", [] {
             return new QMessageBox(QMessageBox::Warning, QStringLiteral("Save As"),
                                    QStringLiteral("Notes.txt already exists.\nDo you want to replace it?"),
                                    QMessageBox::Yes | QMessageBox::No);
         },
         {QStringLiteral("Notes.txt already exists."), QStringLiteral("Do you want to replace it?")}},
    };
    for (const auto& a : alerts) {
        SCOPED_TRACE(a.name);
        QWidget* alert = a.make();
        alert->show();
        QApplication::processEvents();
        const QStringList said = alertAsSaid(*alert);
        // Whichever of its words a reader takes, those that hold its lines
        // hold them all, with no line break.
        const auto holdsAll = [&](const QString& words) {
            return std::all_of(a.lines.begin(), a.lines.end(), [&](const QString& l) { return words.contains(l); });
        };
        const auto whole = std::find_if(said.begin(), said.end(), holdsAll);
        EXPECT_NE(whole, said.end()) << said.join(QLatin1Char('|')).toStdString();
        for (const QString& words : said)
            EXPECT_FALSE(words.contains(QLatin1Char('\n'))) << words.toStdString();
        const QPointer<QWidget> shown(alert);
        alert->close();
        QApplication::processEvents();
        delete shown.data();   // Qt's box is not deleted as it closes
    }
}

// The start window opens with the focus on its first stop, as Tab reads it,
// and each of its buttons is described by what it does.
TEST_F(SpokenWords, TheStartWindowOpensOnItsFirstStopAndItsButtonsSayWhatTheyDo) {
    auto* start = new ManagerWindow;
    QApplication::setActiveWindow(start);
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    // Shift+Tab and Tab come back to it: it is where the round begins.
    QTest::keyClick(first, Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* last = QApplication::focusWidget();
    EXPECT_NE(last, first);
    QTest::keyClick(last, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(fw::Control::fromWidget(first), start->Pane[0]);
    QStringList descriptions;
    for (KClick* b : start->DocBut)
        descriptions << spokenFace(b->focusTarget())->text(QAccessible::Description);
    EXPECT_EQ(descriptions, (QStringList{"Create a new text edit window", "Open a text file",
                                         "Copy a text file to a new text edit window",
                                         "Copy the styles of a text file to a new empty text edit window"}));
    start->close();
}

} // namespace
