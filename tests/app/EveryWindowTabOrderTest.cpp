// Every kind of window and dialog of the program's, walked by the Tab key
// as a keyboard user walks it: the stops come in reading order, group by
// group (what a group box, canvas, page or panel holds comes together), and
// within each group row by row, top to bottom, each row left to right. A
// column beside a taller control is read after it; a step up or to the
// left within a row or column, or back over a row no control reaches
// across, is out of order; Shift+Tab goes back the same way, from the first
// stop round to the last. Qt's own dialogs keep Qt's order.
#include "EveryWindowWalk.h"

#include <QAccessible>
#include <QHash>
#include <QSet>

namespace {

// Places that overlap by no more than this still stand one after the other.
constexpr int kTabOverlap = 3;

int tabBottom(const QRect& r) { return r.y() + r.height(); }
int tabRight(const QRect& r) { return r.x() + r.width(); }
int tabOverlapOf(int a0, int a1, int b0, int b1) { return std::min(a1, b1) - std::max(a0, b0); }

// The widget whose place a stop stands for: the control it belongs to.
QWidget* tabPlaceOf(QWidget* focus) {
    fw::Control* c = fw::Control::fromWidget(focus);
    return c ? static_cast<QWidget*>(c) : focus;
}

QString tabNameOf(QWidget* w) {
    const fw::Control* c = fw::Control::fromWidget(w);
    QString name = c ? c->name() : QString::fromLatin1(w->metaObject()->className());
    if (c && c->index() >= 0)
        name += QStringLiteral("(%1)").arg(c->index());
    return name;
}

// The stops Tab goes through, one round, from the one it starts at. A stop
// that keeps Tab (a text that takes a tab) is passed over to the next; one
// that keeps it and is read-only is noted; kept gets each that keeps it.
QList<QWidget*> tabRoundOf(QWidget& window, QStringList& notes, QList<QWidget*>& kept) {
    QList<QWidget*> round, hidden;
    const auto inWindow = [&window] {
        QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == &window ? focus : nullptr;
    };
    // The round starts at a stop that shows (a field of a page that went
    // away may still hold the focus): Tab leads there first.
    if (!inWindow())
        QTest::keyClick(&window, Qt::Key_Tab);
    else if (!inWindow()->isVisible())
        QTest::keyClick(inWindow(), Qt::Key_Tab);
    // A window with nothing that takes Tab (an About box) has no round.
    if (!inWindow())
        return round;
    for (int step = 0; step < 400; ++step) {
        QWidget* focus = inWindow();
        if (!focus) {
            notes << QStringLiteral("the focus left the window after %1").arg(tabNameOf(round.last()));
            break;
        }
        if (round.contains(focus))
            break;
        // A control that does not show and yet takes the focus is another
        // fault than its order (a hidden control must take none): the order
        // is that of the stops a user sees.
        if (focus->isVisible())
            round.append(focus);
        else if (hidden.contains(focus))
            break;
        else
            hidden.append(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        if (inWindow() != focus)
            continue;
        kept.append(focus);
        // A text that takes the tab: the round goes on from the next stop
        // of the window's chain.
        QWidget* next = focus->nextInFocusChain();
        while (next != focus && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled() &&
                                  next->window() == &window))
            next = next->nextInFocusChain();
        if (next == focus)
            break;
        // Only a text one types into takes the tab: a read-only one that
        // keeps it, with other stops to go to, traps the keyboard.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus);
            face && face->state().readOnly)
            notes << QStringLiteral("%1 is read-only, yet keeps Tab").arg(tabNameOf(focus));
        next->setFocus(Qt::TabFocusReason);
    }
    return round;
}

// What is out of reading order in a round of stops, read from its first.
QStringList tabsOutOfOrder(const QList<QWidget*>& stops, const QWidget* root) {
    QStringList found;
    const auto place = [root](const QWidget* w) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); };
    // The widget under `group` that holds w (w itself when a child of it).
    const auto under = [](QWidget* w, const QWidget* group) {
        while (w->parentWidget() && w->parentWidget() != group)
            w = w->parentWidget();
        return w;
    };
    const auto ancestors = [root](QWidget* w) {
        QList<QWidget*> up;
        for (QWidget* a = w->parentWidget(); a && a != root; a = a->parentWidget())
            up.append(a);
        return up;
    };
    // Each group's stops in one run.
    QHash<QWidget*, QList<qsizetype>> inGroup;
    for (qsizetype i = 0; i < stops.size(); ++i)
        for (QWidget* g : ancestors(tabPlaceOf(stops[i])))
            inGroup[g].append(i);
    for (auto it = inGroup.cbegin(); it != inGroup.cend(); ++it)
        if (it.value().last() - it.value().first() + 1 != it.value().size())
            found << QStringLiteral("the group %1 is left and come back to").arg(tabNameOf(it.key()));
    for (qsizetype i = 0; i < stops.size(); ++i)
        for (qsizetype j = i + 1; j < stops.size(); ++j) {
            QWidget* a = tabPlaceOf(stops[i]);
            QWidget* b = tabPlaceOf(stops[j]);
            if (a == b || a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            // The group both stand in, and the parts of it that hold each.
            QWidget* group = a->parentWidget();
            while (group != root && !group->isAncestorOf(b))
                group = group->parentWidget();
            const QRect ra = place(under(a, group)), rb = place(under(b, group));
            const QString pair = QStringLiteral("%1 before %2").arg(tabNameOf(stops[i]), tabNameOf(stops[j]));
            const bool above = tabBottom(rb) <= ra.y() + kTabOverlap;
            if (above && tabOverlapOf(ra.x(), tabRight(ra), rb.x(), tabRight(rb)) > kTabOverlap) {
                found << pair + QStringLiteral(": the second stands above the first");
                continue;
            }
            if (tabOverlapOf(ra.y(), tabBottom(ra), rb.y(), tabBottom(rb)) > kTabOverlap && tabRight(rb) <= ra.x() + kTabOverlap) {
                found << pair + QStringLiteral(": the second stands left of the first in its row");
                continue;
            }
            if (above) {
                // A row between them that nothing of the group reaches across.
                QList<std::pair<int, int>> spans;
                for (QWidget* s : stops)
                    if (QWidget* p = tabPlaceOf(s); group->isAncestorOf(p)) {
                        const QRect r = place(under(p, group));
                        spans.append({r.y() + kTabOverlap, tabBottom(r) - kTabOverlap});
                    }
                std::sort(spans.begin(), spans.end());
                int covered = tabBottom(rb) - kTabOverlap;
                for (const auto& [top, bottom] : spans)
                    if (top <= covered)
                        covered = std::max(covered, bottom);
                if (covered < ra.y() + kTabOverlap)
                    found << pair + QStringLiteral(": a row above the first comes after it");
            }
        }
    return found;
}

// Where Shift+Tab leads from each stop of a round, against the stop before
// it (the last one's, from the first): what goes elsewhere. A stop that
// keeps Shift+Tab (a text that takes a tab) is left out, as the round leaves
// it out going forward.
QStringList backTabsAstray(QWidget& window, const QList<QWidget*>& round) {
    QStringList found;
    if (round.size() < 2)
        return found;
    for (qsizetype i = 0; i < round.size(); ++i) {
        QWidget* stop = round[i];
        QWidget* before = round[(i + round.size() - 1) % round.size()];
        stop->setFocus(Qt::TabFocusReason);
        if (QApplication::focusWidget() != stop)
            continue;
        QTest::keyClick(stop, Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* now = QApplication::focusWidget();
        if (now == stop || now == before)
            continue;
        const QString to = now && now->window() == &window ? tabNameOf(now) : QStringLiteral("outside the window");
        found << QStringLiteral("Shift+Tab from %1 goes to %2, not back to %3").arg(tabNameOf(stop), to, tabNameOf(before));
    }
    return found;
}

class EveryWindowTabOrder : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& w) override {
        auto* window = dynamic_cast<fw::Window*>(&w);
        if (!window)
            return;
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        QStringList notes;
        QList<QWidget*> kept;
        const QList<QWidget*> round = tabRoundOf(w, notes, kept);
        // Tab goes round: the round is read from the rotation that leaves
        // the least out of order (the stop after the last).
        QStringList best;
        qsizetype bestStart = 0;
        for (qsizetype start = 0; start < round.size(); ++start) {
            const QList<QWidget*> rotated = round.mid(start) + round.mid(0, start);
            const QStringList found = tabsOutOfOrder(rotated, window->content());
            if (start == 0 || found.size() < best.size()) {
                best = found;
                bestStart = start;
            }
            if (best.isEmpty())
                break;
        }
        notes << best;
        notes << backTabsAstray(w, round);
        for (QWidget* stop : round)
            (kept.contains(stop) ? keptBy : stopsOf)[kind] << tabNameOf(stop);
        if (!notes.isEmpty()) {
            QStringList names;
            for (qsizetype i = 0; i < round.size(); ++i)
                names << tabNameOf(round[(bestStart + i) % round.size()]);
            problems << QStringLiteral("%1 (Tab: %2):\n    %3").arg(kind, names.join(QLatin1Char(' ')), notes.join(QStringLiteral("\n    ")));
        }
        ++windows;
    }
    QStringList problems;
    int windows = 0;
    // The names of the stops of each window's round, by its kind: those Tab
    // left by itself, and those that kept it.
    QHash<QString, QStringList> stopsOf, keptBy;
};

TEST_F(EveryWindowTabOrder, TabAndShiftTabFollowTheReadingOrderOfEveryWindow) {
    walkEveryWindow();
    EXPECT_GT(windows, 20);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // The formatted texts of a dialog and of a page are reached: one shown
    // read-only lets Tab go on as any other stop; the grid's console, where
    // the user types while no script waits for a click, takes the tab.
    const struct {
        const char* kind;
        const char* stop;
        bool readOnly;
    } texts[] = {
        {"Class", "ClassDefText", true},
        {"Grid \u203a Scripts", "EText", false},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.kind);
        const QString kind = QString::fromUtf8(t.kind);
        const QString stop = QString::fromLatin1(t.stop);
        const QString seen = QStringLiteral("left by Tab: %1; kept it: %2")
                                 .arg(stopsOf[kind].join(QLatin1Char(' ')), keptBy[kind].join(QLatin1Char(' ')));
        EXPECT_TRUE(stopsOf[kind].contains(stop) || keptBy[kind].contains(stop)) << seen.toStdString();
        EXPECT_EQ(stopsOf[kind].contains(stop), t.readOnly) << seen.toStdString();
    }
}

} // namespace
