// Every kind of window and dialog as a screen reader finds it, through the
// interfaces Qt's accessibility hands an assistive client: each window of
// the program's a frame, a dialog or an alert, named by its title (an
// alert by its heading, its explanation the description); each control
// that takes the focus and is held to the check (heldToTheCheck) with a
// role that says what it is (not a bare client, pane or filler), a name,
// and, where it is enabled and can be pressed, actions; a palette's choices
// each with a role, a name and their action.
#include "EveryWindowWalk.h"

#include <QAccessibleActionInterface>
#include <QSet>

#include "app/App.h"
#include "app/KeptWorkNotice.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/TextInputCanvas.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "support/Soon.h"
#include "text/ui/KClick.h"

namespace {

// The controls the walk holds to a screen reader's needs: every one that
// takes the focus, drawn or Qt's, but a canvas that other widgets are laid
// on, which is only their ground.
bool heldToTheCheck(const QWidget& w) {
    if (!dynamic_cast<const fw::Canvas*>(&w) || dynamic_cast<const tv::MapCanvas*>(&w) ||
        dynamic_cast<const fw::TextInputCanvas*>(&w))
        return true;
    for (const QObject* child : w.children())
        if (child->isWidgetType())
            return false;
    return true;
}

// Roles of what a click presses, checks or picks.
bool pressed(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ListItem: return true;
    default: return false;
    }
}

bool saysWhatItIs(QAccessible::Role role) {
    // A bus reads Qt's client role as a filler.
    return role != QAccessible::NoRole && role != QAccessible::Client && role != QAccessible::Pane;
}

// What a screen reader misses in the window as it shows now.
QStringList unread(const QString& kind, fw::Window& window) {
    QStringList found;
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
    if (!frame)
        return {kind + QStringLiteral(": no interface")};
    const QAccessible::Role role = frame->role();
    if (window.isAlert()) {
        if (role != QAccessible::AlertMessage || frame->text(QAccessible::Name).isEmpty() ||
            frame->text(QAccessible::Description).isEmpty())
            found << kind + QStringLiteral(": an alert without its role, heading or explanation");
    } else {
        if (role != QAccessible::Window && role != QAccessible::Dialog)
            found << kind + QStringLiteral(": the window's role is %1").arg(int(role));
        if (frame->text(QAccessible::Name) != window.title() + window.titleTag() || window.title().isEmpty())
            found << kind + QStringLiteral(": the window is named \"%1\", its title is \"%2\"")
                                .arg(frame->text(QAccessible::Name), window.title());
    }
    // The Developer menu's windows are tools for the program's own makers:
    // their drawn controls are held to the check, their plain fields not.
    const bool developers = tv::TavroApp::DeveloperWindowCommands().contains(kind);
    for (QWidget* c : window.findChildren<QWidget*>()) {
        if (!c->isVisibleTo(&window) || c->focusPolicy() == Qt::NoFocus || !heldToTheCheck(*c) ||
            (developers && !dynamic_cast<fw::Canvas*>(c)))
            continue;
        const fw::Control* owner = fw::Control::fromWidget(c);
        const QString which = kind + QStringLiteral(": \"%1\" (%2 of \"%3\")")
                                         .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()),
                                              owner ? owner->name() : QString());
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c);
        if (!i) {
            found << which + QStringLiteral(" has no interface");
            continue;
        }
        if (!saysWhatItIs(i->role()))
            found << which + QStringLiteral(" reads as role %1").arg(int(i->role()));
        if (i->text(QAccessible::Name).trimmed().isEmpty())
            found << which + QStringLiteral(" has no name");
        const auto pressable = [&](QAccessibleInterface* a) {
            return !c->isEnabled() || !pressed(a->role()) ||
                   (a->actionInterface() && !a->actionInterface()->actionNames().isEmpty());
        };
        if (!pressable(i))
            found << which + QStringLiteral(" has no action");
        // A drawn palette's choices; the children of Qt's lists and text
        // areas, and of the net's canvas, are their cells, lines and nodes.
        const bool palette = dynamic_cast<fw::Canvas*>(c) && !dynamic_cast<tv::MapCanvas*>(c) &&
                             !dynamic_cast<fw::TextInputCanvas*>(c);
        for (int k = 0; palette && k < i->childCount(); ++k) {
            QAccessibleInterface* item = i->child(k);
            if (!item || !saysWhatItIs(item->role()) || item->text(QAccessible::Name).isEmpty() || !pressable(item))
                found << which + QStringLiteral(": choice %1 without its role, name or action").arg(k);
        }
    }
    return found;
}

class EveryWindowReadAloud : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& w) override {
        // Qt's own dialogs answer with Qt's own interfaces.
        if (auto* window = dynamic_cast<fw::Window*>(&w))
            for (const QString& p : unread(kind, *window))
                if (!seen.contains(p)) {
                    seen.insert(p);
                    problems << p;
                }
    }
    QStringList problems;
    QSet<QString> seen;
};

TEST_F(EveryWindowReadAloud, EveryWindowAndDrawnControlSaysWhatItIs) {
    walkEveryWindow();
    auto* notice = tv::KeptWorkNotice::Show({}, [] {});
    QApplication::processEvents();
    look(QStringLiteral("Kept work"), *notice);
    notice->close();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// What each analysis opens (its charts in net windows, its reports in
// document windows) reads as the windows above do, and a chart says where
// its numbers stand as text.
TEST_F(EveryWindowReadAloud, EachAnalysissOutputSaysWhatItIs) {
    using B = tvtest::AnalysisButton;
    tvtest::OptionsUser user(tvtest::readBack(tvtest::optionsGrid(5, 4)));
    int charts = 0;
    for (const B b : {B::MatchButton, B::CrossplotButton, B::RidiRereButton, B::SynopsisButton, B::DisplayButton,
                      B::FocusButton}) {
        tv::KClick* button = user.w->AKC[b];
        SCOPED_TRACE(button->GetLabel().toStdString());
        const QList<fw::Window*> before = fw::Window::windows();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_SOON(fw::Window::windows().size() > before.size());
        QApplication::processEvents();
        for (fw::Window* w : fw::Window::windows()) {
            if (before.contains(w))
                continue;
            look(button->GetLabel() + QStringLiteral(" output"), *w);
            if (dynamic_cast<tv::MapWindow*>(w)) {
                ++charts;
                const QString said = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
                EXPECT_TRUE(said.contains(QStringLiteral("Data report"))) << w->title().toStdString();
                // A grid window's chart has no Socionets beside it.
                EXPECT_FALSE(said.contains(QStringLiteral("Socionets"))) << said.toStdString();
            }
            w->close();
        }
        QApplication::processEvents();
    }
    EXPECT_GT(charts, 0);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

} // namespace
