// The Alt letters of the start window's and the grid window's buttons, the
// drawn ones with the push buttons: every button that shows has one, of its
// own in its window (no other button shown and no menu title answers it),
// underlined in its label as drawn and read by a screen reader as the keys
// of its press; and Alt with the letter, typed where the focus is, presses it.
#include "AppTestSupport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenuBar>
#include <QPushButton>

#include "app/ManagerWindow.h"
#include "document/ui/FWindow.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/MenuBar.h"
#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/ui/GridWindow.h"
#include "text/ui/KClick.h"

namespace {

using namespace tv;

// A button shown in a window, as a screen reader finds it.
struct ShownButton {
    QWidget* widget;
    QString name;
    QString keys;   // its press's keys, "Alt+N"
};

QList<ShownButton> shownButtons(QWidget& window) {
    QList<ShownButton> out;
    for (QWidget* c : window.findChildren<QWidget*>()) {
        const bool drawn = dynamic_cast<KClick*>(c) != nullptr;
        if ((!drawn && !qobject_cast<QPushButton*>(c)) || !c->isVisibleTo(&window) || !c->isEnabled())
            continue;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(c);
        if (!reader || reader->role() != QAccessible::PushButton || !reader->actionInterface())
            continue;
        const QStringList keys =
            reader->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction());
        out.append({c, reader->text(QAccessible::Name), keys.value(0)});
    }
    return out;
}

// What is wrong with the letters of the buttons shown: each line one fault.
QStringList letterFaults(QWidget& window) {
    QStringList faults;
    QSet<QChar> titles;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* title : bar->actions())
            if (const QChar t = fw::MenuBar::mnemonicOf(title->text()); !t.isNull())
                titles.insert(t);
    QHash<QChar, QString> owner;
    for (const ShownButton& b : shownButtons(window)) {
        const QString which = QStringLiteral("\"%1\" (%2)").arg(b.name, b.widget->objectName());
        if (!b.keys.startsWith(QStringLiteral("Alt+")) || b.keys.size() != 5) {
            faults << which + QStringLiteral(" reads no letter but \"%1\"").arg(b.keys);
            continue;
        }
        const QChar letter = b.keys.back().toLower();
        if (titles.contains(letter))
            faults << which + QStringLiteral(" takes the letter of a menu title: %1").arg(letter);
        if (owner.contains(letter))
            faults << which + QStringLiteral(" shares %1 with %2").arg(letter).arg(owner.value(letter));
        owner.insert(letter, which);
        if (const auto* k = dynamic_cast<const KClick*>(b.widget)) {
            const auto [from, to] = k->letterSpan();
            if (from >= to || k->shownLabel().mid(from, to - from).toLower() != QString(letter))
                faults << which + QStringLiteral(" does not underline %1 in \"%2\"").arg(letter).arg(k->shownLabel());
            if (!k->shownLabel().startsWith(k->GetLabel()))
                faults << which + QStringLiteral(" shows \"%1\" for its label").arg(k->shownLabel());
        }
    }
    return faults;
}

// The drawn button of the window by object name and index.
KClick* drawn(QWidget& window, const QString& name, int index) {
    for (auto* k : window.findChildren<KClick*>())
        if (k->objectName() == name && k->index() == index)
            return k;
    return nullptr;
}

// Alt and the button's letter, typed into the widget that has the focus.
void typeLetterOf(QWidget& window, KClick& button) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&button);
    ASSERT_TRUE(reader && reader->actionInterface());
    const QString keys = reader->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()).value(0);
    ASSERT_EQ(keys.size(), 5) << keys.toStdString();
    const QChar letter = keys.back().toLower();
    const Qt::Key key = letter.isDigit() ? Qt::Key(Qt::Key_0 + (letter.unicode() - u'0'))
                                         : Qt::Key(Qt::Key_A + (letter.unicode() - u'a'));
    QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    QTest::keyClick(at, key, Qt::AltModifier);
}

class ButtonLettersTest : public tvtest::AppFixture {
protected:
    void TearDown() override {
        while (!GridWindow::OpenWindows().isEmpty())
            GridWindow::OpenWindows().last()->Close();
        AppFixture::TearDown();
    }
    // The start window, shown and active.
    ManagerWindow& start() {
        auto* m = new ManagerWindow;
        m->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m));
        return *m;
    }
    // A grid window on the small grid, shown and active at its page.
    GridWindow& grid(int page) {
        auto w = GridWindow::New(tvtest::smallGrid());
        w->Show();
        w->InitFromGrid();
        w->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
        QTest::mouseClick(w->Pane[page], Qt::LeftButton, {}, w->Pane[page]->rect().center());
        QApplication::processEvents();
        return *w;
    }
};

TEST_F(ButtonLettersTest, EveryButtonShownHasALetterOfItsOwnShownAndRead) {
    {
        SCOPED_TRACE("start window");
        ManagerWindow& m = start();
        EXPECT_GE(shownButtons(m).size(), 17);
        const QStringList faults = letterFaults(m);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
    const char* pages[] = {"Options", "Elements", "Constructs", "Classes", "Items", "Scripts"};
    for (int page = 0; page < 6; ++page) {
        SCOPED_TRACE(pages[page]);
        GridWindow& g = grid(page);
        // The eight analysis buttons and the web button at least.
        EXPECT_GE(shownButtons(*g.window()).size(), 9);
        const QStringList faults = letterFaults(*g.window());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        g.Close();
    }
}

TEST_F(ButtonLettersTest, AltAndTheLetterPressTheGridWindowsAddAndTheStartWindowsNew) {
    GridWindow& g = grid(1);
    const auto elements = g.Document()->Elements->Count();
    g.LElements->focusTarget()->setFocus();
    typeLetterOf(*g.window(), *g.EAdder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.Document()->Elements->Count() == elements + 1; }));
    g.Close();

    // The third "New" of the start window, whose caption has no letter left.
    ManagerWindow& m = start();
    KClick* newText = drawn(m, QStringLiteral("DocBut"), 0);
    ASSERT_TRUE(newText);
    const qsizetype before = windowsOf<FWindow>().size();
    typeLetterOf(m, *newText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowsOf<FWindow>().size() == before + 1; }));
}

TEST_F(ButtonLettersTest, AButtonGivenAnotherLabelChoosesALetterThatStaysItsOwn) {
    GridWindow& g = grid(0);
    // The web button takes the label of the page it is to open.
    for (const QString& label : {QStringLiteral("Display"), QStringLiteral("Synopsis"), QStringLiteral("Options")}) {
        SCOPED_TRACE(label.toStdString());
        g.NBKC->SetLabel(label);
        EXPECT_TRUE(g.NBKC->shownLabel().startsWith(label));
        const QStringList faults = letterFaults(*g.window());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
