// The choice controls and bars of every window as a screen reader finds
// them, through Qt's accessibility: a pop-up menu named by its label with
// the row it shows as its value, a radio button read as one with its state,
// a segment as a radio button, a check box or (in a row of pages) a page
// tab, a split bar with a value interface on its place, a swatch with its
// colour in words; and every action of every drawn control doing what a
// click on it does, seen by doing both on two windows made alike.
#include "EveryWindowWalk.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QToolButton>

#include "app/ManagerWindow.h"
#include "collection/ui/GridsWindow.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/DrawnFace.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/SegmentedControl.h"
#include "framework/gui/TestHooks.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapStylesDialog.h"
#include "net/ui/MapWindow.h"
#include "support/AssistiveClient.h"
#include "support/ReaderActions.h"
#include "support/ReaderName.h"
#include "support/Soon.h"
#include "text/ui/KBase.h"
#include "text/ui/Swatch.h"
#include "util/GeneralUColours.h"

namespace {

using namespace tv;

using tvtest::readerActions;
using tvtest::readerFace;

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

// What is read of the choices in every window and on every page.
class ChoicesReadAloud : public tvtest::EveryWindowWalk {
protected:
    void look(const QString& kind, QWidget& w) override {
        auto* window = dynamic_cast<fw::Window*>(&w);
        if (!window)
            return;
        for (QWidget* c : window->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(window))
                continue;
            const fw::Control* owner = fw::Control::fromWidget(c);
            const QString which = kind + QStringLiteral(": \"%1\" of \"%2\"")
                                             .arg(c->objectName(), owner ? owner->name() : QString());
            if (auto* combo = qobject_cast<QComboBox*>(c); combo && fw::Control::fromWidget(combo))
                lookAtMenu(which, combo);
            else if (auto* radio = qobject_cast<QRadioButton*>(c); radio && dynamic_cast<fw::RadioButton*>(c->parentWidget()))
                lookAtRadio(which, radio);
            else if (auto* b = qobject_cast<QAbstractButton*>(c);
                     b && dynamic_cast<fw::SegmentedControl*>(c->parentWidget()))
                lookAtSegment(which, b, *static_cast<fw::SegmentedControl*>(c->parentWidget()));
            else if (auto* control = dynamic_cast<fw::Control*>(c))
                lookAtDrawn(which, *control);
        }
    }
    void note(const QString& problem) {
        if (!seen.contains(problem)) {
            seen.insert(problem);
            problems << problem;
        }
    }
    void lookAtMenu(const QString& which, QComboBox* combo) {
        ++counts["menu"];
        QAccessibleInterface* i = readerFace(combo);
        if (i->role() != QAccessible::ComboBox)
            note(which + QStringLiteral(" reads as role %1").arg(int(i->role())));
        const QString shown = combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
        if (i->text(QAccessible::Value) != shown)
            note(which + QStringLiteral(" has the value \"%1\", shows \"%2\"").arg(i->text(QAccessible::Value), shown));
        // Named by its label: the name a reader gets from the tied label.
        const QString label = tvtest::readerName(combo);
        if (!label.isEmpty() && i->text(QAccessible::Name) != label)
            note(which + QStringLiteral(" is named \"%1\", its label \"%2\"").arg(i->text(QAccessible::Name), label));
        if (!label.isEmpty() && !shown.isEmpty())
            ++counts["menu named and showing"];
        // The rows' list holds the shown row as chosen.
        if (combo->currentIndex() >= 0 && !combo->view()->isVisible()) {
            QAccessibleInterface* rows = i->child(0);
            QAccessibleInterface* row = rows ? rows->child(combo->currentIndex()) : nullptr;
            if (!row || !row->state().selected || rows->text(QAccessible::Name) != combo->currentText())
                note(which + QStringLiteral(": the shown row is not the chosen row of its list, nor its name"));
        }
    }
    void lookAtRadio(const QString& which, QRadioButton* radio) {
        ++counts["radio"];
        radiosSeen.insert(static_cast<fw::Control*>(radio->parentWidget())->name());
        QAccessibleInterface* i = readerFace(radio);
        if (i->role() != QAccessible::RadioButton)
            note(which + QStringLiteral(" reads as role %1").arg(int(i->role())));
        if (bool(i->state().checked) != radio->isChecked() || !i->state().checkable)
            note(which + QStringLiteral(" reads its check wrong"));
        if (radio->isEnabled() && readerActions(i).isEmpty())
            note(which + QStringLiteral(" has no action"));
        // Its group, exclusive, is the radio buttons beside it.
        QButtonGroup* group = radio->group();
        QList<QAbstractButton*> beside;
        for (QObject* o : radio->parentWidget()->parentWidget()->children())
            if (auto* other = dynamic_cast<fw::RadioButton*>(o))
                beside << other->qt();
        if (!group || !group->exclusive() || group->buttons() != beside)
            note(which + QStringLiteral(" is not in the group of the radio buttons beside it"));
    }
    void lookAtSegment(const QString& which, QAbstractButton* b, const fw::SegmentedControl& row) {
        QAccessibleInterface* i = readerFace(b);
        const QAccessible::Role role = row.isPageRow()            ? QAccessible::PageTab
                                       : row.multipleSelection() ? QAccessible::CheckBox
                                                                  : QAccessible::RadioButton;
        ++counts[row.isPageRow() ? "page segment" : "choice segment"];
        if (i->role() != role)
            note(which + QStringLiteral(" reads as role %1, not %2").arg(int(i->role())).arg(int(role)));
        const QAccessible::State s = i->state();
        if (bool(role == QAccessible::PageTab ? s.selected : s.checked) != b->isChecked())
            note(which + QStringLiteral(" reads its choice wrong"));
        if (row.isPageRow() && readerFace(const_cast<fw::SegmentedControl*>(&row))->role() != QAccessible::PageTabList)
            note(which + QStringLiteral(": its row is no page tab list"));
        if (i->text(QAccessible::Name).isEmpty() || readerActions(i).isEmpty())
            note(which + QStringLiteral(" has no name or no action"));
    }
    void lookAtDrawn(const QString& which, fw::Control& c) {
        const fw::DrawnFace face = c.accessibleFace();
        if (face.role == QAccessible::NoRole)
            return;
        QAccessibleInterface* i = readerFace(&c);
        if (face.amount) {
            ++counts["amount"];
            QAccessibleValueInterface* v = i->valueInterface();
            if (!v || v->currentValue().toDouble() != face.amount->current ||
                v->maximumValue().toDouble() < v->currentValue().toDouble() ||
                i->text(QAccessible::Value) != QString::number(face.amount->current))
                note(which + QStringLiteral(" reads its place wrong"));
        } else if (i->valueInterface()) {
            note(which + QStringLiteral(" has a value interface without an amount"));
        }
        if (auto* swatch = dynamic_cast<Swatch*>(&c)) {
            ++counts["swatch"];
            const QString words = swatch->ColourInWords();
            if (i->text(QAccessible::Value) != words || !i->text(QAccessible::Name).endsWith(words) ||
                words.contains(QLatin1Char('#')))
                note(which + QStringLiteral(" reads its colour as \"%1\"").arg(i->text(QAccessible::Name)));
        }
    }

    QStringList problems;
    QSet<QString> seen;
    std::map<std::string, int> counts;
    QSet<QString> radiosSeen;
};

TEST_F(ChoicesReadAloud, EveryChoiceAndBarReadsAsWhatItIs) {
    walkEveryWindow();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    for (const char* kind : {"menu", "menu named and showing", "radio", "page segment", "choice segment", "amount",
                             "swatch"})
        EXPECT_GT(counts[kind], 0) << kind;
    // The Focus dialog's Rows, the Classes page's Case and Rule, the Styles
    // window's Join, the collection's Count same among them.
    for (const char* name : {"DRConstructs", "ClassCaseRule", "RBJoin", "Same"})
        EXPECT_TRUE(radiosSeen.contains(QLatin1String(name))) << name;
}

// The colour in words: a named colour by its name, any other by its
// channels, one not opaque with how opaque it is.
TEST(ColourInWords, NamesOrChannels) {
    tv::GeneralU::InitColNames();
    const struct {
        const char* what;
        fw::Color colour;
        const char* words;
    } rows[] = {
        {"named", fw::rgb(0, 0, 139), "Dark Blue"},
        {"red", fw::rgb(255, 0, 0), "Red"},
        {"unnamed", fw::rgb(18, 52, 86), "red 18, green 52, blue 86"},
        {"half opaque", fw::Color::fromValue(0x80FF0000u), "red 255, green 0, blue 0, 50 percent opaque"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(tv::GeneralU::ColInWords(r.colour), QString::fromUtf8(r.words));
    }
}

// A swatch whose colour changes tells it as a change of its name, which
// holds the colour in words; no value change without a value interface.
TEST_F(ChoicesReadAloud, ASwatchTellsItsNewColour) {
    auto* net = new MapWindow;
    net->showWindow();
    auto* styles = new MapStylesDialog(&net->itsMapCanvas());
    styles->showWindow();
    tvtest::AssistiveClient reader;
    styles->BackC->SetColor(fw::rgb(0, 0, 139));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.saw(QAccessible::NameChanged, styles->BackC); }));
    EXPECT_FALSE(reader.saw(QAccessible::ValueChanged, styles->BackC));
    EXPECT_EQ(readerFace(styles->BackC)->text(QAccessible::Name), QStringLiteral("Set background colour, Dark Blue"));
    EXPECT_EQ(readerFace(styles->BackC)->valueInterface(), nullptr);
    // A refresh that shows another state and then the same colour again
    // tells nothing: a reader would hear a control the user is not at.
    reader.clear();
    styles->BackC->SetState(1);
    styles->BackC->SetColor(fw::rgb(0, 0, 139));
    QApplication::processEvents();
    EXPECT_FALSE(reader.saw(QAccessible::NameChanged, styles->BackC));
    styles->BackC->SetState(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.saw(QAccessible::NameChanged, styles->BackC); }));
    EXPECT_EQ(readerFace(styles->BackC)->text(QAccessible::Value), QStringLiteral("mixed"));
    styles->close();
    net->close();
}

// Two windows made alike: each action of each drawn control of the one is
// done by a screen reader, a click on the same control of the other by the
// mouse, and the two windows must then show the same (the faces of their
// controls, their pages and the shown rows of their menus, what they asked
// and which windows they opened).
class ActionsAsClicks : public tvtest::AppFixture {
protected:
    struct Pair {
        const char* what;
        std::function<fw::Window*()> make;
        // More of what a click changes than the window's controls show.
        std::function<QString(fw::Window&)> more;
        // Controls left out, by name, with the reason.
        QStringList skipped = {};
    };

    // The drawn controls and segments of the window in a fixed order, and
    // each one's pressable places: -1 the control, else an item.
    static QList<QWidget*> pressable(fw::Window& w) {
        QList<QWidget*> found;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            const bool segment = dynamic_cast<fw::SegmentedControl*>(c->parentWidget()) != nullptr;
            auto* control = dynamic_cast<fw::Control*>(c);
            if (segment || (control && control->accessibleFace().role != QAccessible::NoRole))
                found << c;
        }
        return found;
    }
    // What turns the window's pages: its row of tabs (drawn switches named
    // "Pane") or a row of pages' segments.
    static QList<QWidget*> pageTurners(fw::Window& w) {
        QList<QWidget*> found;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            auto* row = dynamic_cast<fw::SegmentedControl*>(c->parentWidget());
            if ((row && row->isPageRow()) || (dynamic_cast<KBase*>(c) && c->objectName() == QLatin1String("Pane")))
                found << c;
        }
        return found;
    }
    static QString faceOf(QAccessibleInterface* i) {
        const QAccessible::State s = i->state();
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(int(i->role()))
            .arg(i->text(QAccessible::Name), i->text(QAccessible::Value))
            .arg(int(s.checked))
            .arg(int(s.selected))
            .arg(int(s.pressed));
    }
    // What the window shows now, focus aside.
    static QStringList shows(fw::Window& w, const Pair& p) {
        QStringList out;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&w))
                continue;
            if (auto* panel = dynamic_cast<fw::PagePanel*>(c))
                out << QStringLiteral("page %1").arg(panel->value());
            else if (auto* menu = dynamic_cast<fw::PopupMenu*>(c))
                out << QStringLiteral("menu %1").arg(menu->listIndex());
            else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                const fw::Control* owner = fw::Control::fromWidget(b);
                out << QStringLiteral("button %1 %2 %3")
                           .arg(owner ? owner->name() : QString(), b->text())
                           .arg(int(b->isChecked()));
            }
            else if (auto* control = dynamic_cast<fw::Control*>(c);
                     control && control->accessibleFace().role != QAccessible::NoRole) {
                QAccessibleInterface* i = readerFace(c);
                QString line = faceOf(i);
                for (int k = 0; k < i->childCount() && !control->accessibleFace().items.empty(); ++k)
                    line += QLatin1Char(' ') + faceOf(i->child(k));
                out << line;
            }
        }
        if (p.more)
            out << p.more(w);
        return out;
    }
    // Answers for whatever the press asks, each noted.
    void answerEverything() {
        fw::TestHooks::reset();
        asked.clear();
        fw::TestHooks::answerPopUp([this](fw::MenuItem& base) -> fw::MenuItem* {
            asked << QStringLiteral("menu of %1 items").arg(base.items().size());
            return nullptr;
        });
        fw::TestHooks::answerModal([this](fw::Window& modal) {
            asked << QStringLiteral("modal ") + modal.title();
            modal.close();
        });
        fw::TestHooks::answerColor(std::nullopt);
        fw::TestHooks::answerFileDialog(QString());
    }
    // What the press asked and opened so far, and what the window shows.
    QStringList outcome(const QList<fw::Window*>& before, fw::Window& w, const Pair& p) const {
        QStringList out = asked;
        out << QStringLiteral("answers left %1").arg(fw::TestHooks::pendingAnswers());
        for (fw::Window* o : fw::Window::windows())
            if (!before.contains(o) && o->isVisible())
                out << QStringLiteral("opened ") + o->title();
        return out + shows(w, p);
    }
    // The windows the press opened go (as the fixture's end takes windows:
    // one with changes asks nothing).
    static void dropOpened(const QList<fw::Window*>& before) {
        for (fw::Window* o : fw::Window::windows())
            if (!before.contains(o)) {
                o->hide();
                o->deleteLater();
            }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::TestHooks::reset();
    }
    static QString differences(const QStringList& action, const QStringList& click) {
        QString out;
        for (qsizetype i = 0; i < std::max(action.size(), click.size()); ++i)
            if (action.value(i) != click.value(i))
                out += QStringLiteral("\n  by the action: %1\n  by the click:  %2").arg(action.value(i), click.value(i));
        return out;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Where a click does what the action does.
    static QPoint clickPoint(QWidget* c, int item) {
        if (item >= 0) {
            auto* control = dynamic_cast<fw::Control*>(c);
            return control->accessibleFace().items[std::size_t(item)].rect.center();
        }
        // A swatch's right half opens the picker, as its Press does.
        if (dynamic_cast<Swatch*>(c))
            return QPoint(c->width() * 3 / 4, c->height() / 2);
        return c->rect().center();
    }

    void compare(const Pair& p) {
        SCOPED_TRACE(p.what);
        fw::Window* clicked = p.make();
        fw::Window* acted = p.make();
        ASSERT_TRUE(clicked && acted);
        QApplication::processEvents();
        const QList<QWidget*> a = pressable(*clicked);
        const QList<QWidget*> b = pressable(*acted);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.isEmpty());
        const QList<QWidget*> turnersA = pageTurners(*clicked);
        const QList<QWidget*> turnersB = pageTurners(*acted);
        ASSERT_EQ(turnersA.size(), turnersB.size());
        int compared = 0;
        QSet<qsizetype> done;
        // The window as it opened, then each of its pages turned to by a click in both.
        for (qsizetype page = -1; page < turnersA.size(); ++page) {
            if (page >= 0) {
                if (!turnersA[page]->isVisibleTo(clicked) || !turnersB[page]->isVisibleTo(acted))
                    continue;
                answerEverything();
                const QList<fw::Window*> before = fw::Window::windows();
                QTest::mouseClick(turnersA[page], Qt::LeftButton, {}, turnersA[page]->rect().center());
                QTest::mouseClick(turnersB[page], Qt::LeftButton, {}, turnersB[page]->rect().center());
                settle();
                dropOpened(before);
            }
            for (qsizetype k = 0; k < a.size(); ++k) {
                if (done.contains(k) || !a[k]->isVisibleTo(clicked) || !b[k]->isVisibleTo(acted) || !a[k]->isEnabled() ||
                    !b[k]->isEnabled())
                    continue;
                done.insert(k);
                if (const fw::Control* owner = fw::Control::fromWidget(b[k]); owner && p.skipped.contains(owner->name()))
                    continue;
                QAccessibleInterface* face = readerFace(b[k]);
                ASSERT_TRUE(face);
                const bool hasItems = face->childCount() > 0 && dynamic_cast<fw::Control*>(b[k]) &&
                                      !static_cast<fw::Control*>(b[k])->accessibleFace().items.empty();
                for (int item = hasItems ? 0 : -1; item < (hasItems ? face->childCount() : 0); ++item) {
                    QAccessibleInterface* target = item >= 0 ? face->child(item) : face;
                    const QStringList names = readerActions(target);
                    const QString which = QStringLiteral("%1 (%2) item %3")
                                              .arg(b[k]->objectName(), QString::fromLatin1(b[k]->metaObject()->className()))
                                              .arg(item);
                    SCOPED_TRACE(which.toStdString());
                    if (!a[k]->isVisibleTo(clicked) || !b[k]->isVisibleTo(acted))
                        continue;   // a page an earlier press left
                    QString click;
                    for (const QString& n : names)
                        if (n == kPress || n == kToggle)
                            click = n;
                    if (!click.isEmpty()) {
                        answerEverything();
                        QList<fw::Window*> before = fw::Window::windows();
                        QTest::mouseClick(a[k], Qt::LeftButton, {}, clickPoint(a[k], item));
                        settle();
                        const QStringList byClick = outcome(before, *clicked, p);
                        dropOpened(before);
                        answerEverything();
                        before = fw::Window::windows();
                        target->actionInterface()->doAction(click);
                        // The action is done once the reader's call has returned.
                        (void)QTest::qWaitFor([&] { return outcome(before, *acted, p) == byClick; }, 2000);
                        const QStringList byAction = outcome(before, *acted, p);
                        EXPECT_EQ(byAction, byClick) << differences(byAction, byClick).toStdString();
                        dropOpened(before);
                        ++compared;
                    }
                    // The other actions each do something a user sees (one of
                    // Increase and Decrease, at least, where the bar is at an
                    // end), the clicked twin brought along the same way.
                    const QStringList moves = {QAccessibleActionInterface::increaseAction(),
                                               QAccessibleActionInterface::decreaseAction()};
                    bool moved = false;
                    for (const QString& n : names) {
                        if (n == kPress || n == kToggle || n == QAccessibleActionInterface::setFocusAction())
                            continue;
                        SCOPED_TRACE(n.toStdString());
                        for (fw::Window* twin : {acted, clicked}) {
                            QWidget* c = twin == acted ? b[k] : a[k];
                            answerEverything();
                            const QList<fw::Window*> before = fw::Window::windows();
                            const QStringList was = outcome(before, *twin, p);
                            QAccessibleInterface* t = item >= 0 ? readerFace(c)->child(item) : readerFace(c);
                            t->actionInterface()->doAction(n);
                            const bool did = QTest::qWaitFor([&] { return outcome(before, *twin, p) != was; }, 2000);
                            if (moves.contains(n))
                                moved = moved || did;
                            else
                                EXPECT_TRUE(did) << "nothing happened";
                            dropOpened(before);
                        }
                    }
                    if (names.contains(moves[0]) || names.contains(moves[1])) {
                        EXPECT_TRUE(moved) << "neither Increase nor Decrease moved it";
                    }
                }
            }
        }
        EXPECT_GT(compared, 0);
    }

    QStringList asked;
};

// A document with a paragraph typed, its style area open to the level.
FWindow* typedDocument(int level) {
    auto* d = new FWindow;
    d->showWindow();
    d->SplitAdjust(level);
    d->ftc()->setFocus();
    QTest::keyClicks(d->ftc(), QStringLiteral("A paragraph"));
    return d;
}
// The document as its paragraph styles, runs and alignment make it; the
// window's place (the "dt" attribute) aside.
QString documentMade(fw::Window& w) {
    return static_cast<FWindow&>(w).ftc()->fileXML().remove(QRegularExpression(QStringLiteral(" dt=\"[^\"]*\"")));
}

TEST_F(ActionsAsClicks, EveryDrawnActionDoesWhatAClickDoes) {
    const Pair pairs[] = {
        // The Nimbrel button starts the web server: the second window cannot
        // listen on the port the first took.
        {"the start window", [] { auto* w = new ManagerWindow; w->showWindow(); return w; }, {},
         {QStringLiteral("NimbrelBut")}},
        {"the net's Styles window",
         [] {
             auto* net = new MapWindow;
             net->showWindow();
             auto* styles = new MapStylesDialog(&net->itsMapCanvas());
             styles->showWindow();
             return styles;
         },
         {}},
        {"a document with its style area", [] { return typedDocument(FWindow::kSplitStyles); }, documentMade},
        {"a document with its style editor", [] { return typedDocument(FWindow::kSplitEditor); }, documentMade},
    };
    for (const Pair& p : pairs)
        compare(p);
}

// The windows that hold the other drawn kinds: a net with its palette of
// node types, a script with its settings panel, a collection, and a grid.
TEST_F(ActionsAsClicks, EveryDrawnActionOfTheOtherWindowsDoesWhatAClickDoes) {
    std::vector<std::unique_ptr<tvtest::OptionsUser>> grids;
    const Pair pairs[] = {
        {"a net",
         [] {
             auto* net = new MapWindow;
             net->showWindow();
             Map& types = *net->itsMapCanvas().itsMap;
             types.AddDefaults();
             net->InitNodeTypes(types);
             return net;
         },
         {}},
        {"a script with its settings panel", [] { return tvtest::scriptWithItsSettingsPanel(); }, {}},
        {"a collection", [] { auto* c = GridsWindow::Construct(); c->showWindow(); return c; }, {}},
        // An analysis button runs its analysis on a thread of its own: its
        // windows come when it ends, its Press is held to a click by the
        // analyses' own tests.
        {"a grid",
         [&grids] {
             grids.push_back(std::make_unique<tvtest::OptionsUser>());
             return grids.back()->w->window();
         },
         {},
         {QStringLiteral("AKC")}},
    };
    for (const Pair& p : pairs)
        compare(p);
    // The grid windows go before the fixture's end.
    for (auto& g : grids)
        g->w->Close();
    grids.clear();
}

// The two the user met: a reader's Toggle of "Align right" aligns the
// paragraph right, and its Press of the Styles window's "Link" tab shows
// the Link page.
TEST_F(ActionsAsClicks, AReadersToggleAlignsAndItsPressTurnsThePage) {
    // The style area open for styling the text (its editor would restyle
    // the style being edited).
    auto* d = new FWindow;
    d->showWindow();
    d->SplitAdjust(FWindow::kSplitStyles);
    d->ftc()->setFocus();
    QTest::keyClicks(d->ftc(), QStringLiteral("A paragraph"));
    const QList<QToolButton*> alignments = d->ccStyl()->segAlignment->findChildren<QToolButton*>();
    ASSERT_EQ(alignments.size(), 3);
    QAccessibleInterface* right = readerFace(alignments[2]);
    EXPECT_EQ(right->role(), QAccessible::RadioButton);
    EXPECT_EQ(right->text(QAccessible::Name), QStringLiteral("Align right"));
    ASSERT_TRUE(readerActions(right).contains(kToggle));
    right->actionInterface()->doAction(kToggle);
    const QRegularExpression alignedRight(QStringLiteral("<FTParagraph [^>]*\\ba=\"3\""));
    EXPECT_SOON(d->ftc()->fileXML().contains(alignedRight));
    EXPECT_TRUE(readerFace(alignments[2])->state().checked);
    EXPECT_FALSE(readerFace(alignments[0])->state().checked);

    auto* net = new MapWindow;
    net->showWindow();
    auto* styles = new MapStylesDialog(&net->itsMapCanvas());
    styles->showWindow();
    const QList<QToolButton*> tabs = styles->SCItem->findChildren<QToolButton*>();
    ASSERT_EQ(tabs.size(), 4);
    QAccessibleInterface* link = readerFace(tabs[2]);
    EXPECT_EQ(link->role(), QAccessible::PageTab);
    EXPECT_EQ(link->parent()->role(), QAccessible::PageTabList);
    ASSERT_TRUE(readerActions(link).contains(kPress));
    link->actionInterface()->doAction(kPress);
    EXPECT_SOON_EQ(styles->PPItem->value(), 2);
    EXPECT_TRUE(readerFace(tabs[2])->state().selected);
    EXPECT_FALSE(readerFace(tabs[0])->state().selected);
}

} // namespace
