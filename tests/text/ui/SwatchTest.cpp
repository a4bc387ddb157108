/*
 * Exercises a colour swatch through its menu, its picker, the keyboard and its painting. A press
 * on the left half opens a menu and one from the middle on opens the picker; their answers are
 * queued in fw::TestHooks beforehand. The fixture records the colours raised by Changed and the
 * names raised by Command, so a test can tell a silent change from an announced one.
 * Swatch::lastCol is static, shared by the swatches and carried from test to test unless it is
 * reset.
 */
#include "text/ui/Swatch.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "framework/core/Graphics.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "util/GeneralU.h"

namespace {

using tv::Swatch;

// Stands for "the default" and is not resolved by GetColor, which returns it as it is;
// GetColorActual gives the colour to show.
const fw::Color kDefault = fw::Color::fromValue(0xFFFFFFFF);   // the owner's default colour

class SwatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GeneralU::Init();
        Swatch::lastCol = fw::Color();
        window = new fw::Window(fw::WindowKind::Document, 200, 100);
        swatch = window->add<Swatch>(QStringLiteral("S"), 10, 10, 21, 20);
        // The handlers write into the fixture's lists through this, and TearDown deletes the
        // window while those lists still exist.
        swatch->Changed.bind([this](fw::Color c) { changes.append(c); });
        swatch->Command.bind([this](const QString& c) { commands.append(c); });
    }
    void TearDown() override { delete window; }

    // Paints the swatch into a picture of its size.
    QImage paint() {
        QImage img(swatch->width(), swatch->height(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            fw::Graphics g(&img);
            // Without smoothing, edge pixels keep their exact colours and can be compared one by
            // one.
            g.setAntiAlias(false);
            swatch->DoPaint(g);
        }
        return img;
    }

    fw::TestHooks::Scope hooks;
    fw::Window* window = nullptr;
    Swatch* swatch = nullptr;
    QList<fw::Color> changes;
    QStringList commands;
};

TEST_F(SwatchTest, MenuListsCommandsDefaultLastAndLinkedColours) {
    EXPECT_EQ(swatch->MenuEntries(), QStringList{QStringLiteral("Last color@000000")});

    auto* sibling = window->add<Swatch>(QStringLiteral("T"), 40, 10, 20, 20);
    auto* gone = window->add<Swatch>(QStringLiteral("U"), 70, 10, 20, 20);
    sibling->SetColorSilent(fw::rgb(255, 0, 0));
    swatch->AddCommand(QStringLiteral("Invert"));
    swatch->AddSwatch(QStringLiteral("Fill"), sibling);
    swatch->AddSwatch(QStringLiteral("Gone"), gone);
    // Deleted while still linked: its entry has to drop out of the menu, so "Gone" is missing from
    // the list expected below.
    delete gone;
    swatch->DefaultName.bind([] { return QStringLiteral("Default text color"); });
    swatch->DoOpen();
    Swatch::lastCol = fw::rgb(0, 0, 255);
    // An entry is its name, "@" and its colour in hex, with nothing after the "@" for a command;
    // "-" separates the groups.
    EXPECT_EQ(swatch->MenuEntries(),
              (QStringList{"Invert@", "-", "Default text color@ffffffff", "Last color@0000FF", "-", "Fill@FF0000"}));
}

TEST_F(SwatchTest, PressesSettleTheColour) {
    swatch->AddCommand(QStringLiteral("Invert"));
    swatch->DefaultName.bind([] { return QStringLiteral("None"); });
    swatch->DoOpen();
    struct Row {
        const char* name;
        int x;                          // 21 wide: 0 to 9 the menu, 10 on the picker
        const char* menuChoice;         // "" dismisses; nullptr: no menu
        std::optional<QColor> picked;   // the picker's answer
        fw::Color start;
        fw::Color expected;
        int changed;
        fw::Color last;
        const char* command;
    };
    // Choosing the colour already set raises no event but still updates lastCol. Dismissing the
    // menu or cancelling the picker leaves the swatch's own colour there; only a command leaves
    // lastCol untouched.
    const Row rows[] = {
        {"named colour", 0, "Red", {}, fw::rgb(0, 0, 0), fw::rgb(255, 0, 0), 1, fw::rgb(255, 0, 0), nullptr},
        {"same colour: no event, last set", 9, "Red", {}, fw::rgb(255, 0, 0), fw::rgb(255, 0, 0), 0,
         fw::rgb(255, 0, 0), nullptr},
        {"default entry", 3, "None", {}, fw::rgb(1, 2, 3), kDefault, 1, kDefault, nullptr},
        {"dismissed", 3, "", {}, fw::rgb(9, 9, 9), fw::rgb(9, 9, 9), 0, fw::rgb(9, 9, 9), nullptr},
        {"command", 3, "Invert", {}, fw::rgb(9, 9, 9), fw::rgb(9, 9, 9), 0, fw::rgb(1, 1, 1), "Invert"},
        {"picker at the middle", 10, nullptr, QColor(0, 128, 0), fw::rgb(9, 9, 9), fw::rgb(0, 128, 0), 1,
         fw::rgb(0, 128, 0), nullptr},
        {"picker cancelled", 20, nullptr, std::nullopt, fw::rgb(9, 9, 9), fw::rgb(9, 9, 9), 0, fw::rgb(9, 9, 9),
         nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        swatch->SetColorSilent(r.start);
        // Differs from the last colour expected in every row but the command's, where finding it
        // unchanged is the point.
        Swatch::lastCol = fw::rgb(1, 1, 1);
        changes.clear();
        commands.clear();
        if (r.menuChoice)
            fw::TestHooks::answerPopUp(QString::fromLatin1(r.menuChoice));
        else
            fw::TestHooks::answerColor(r.picked);
        swatch->DoMouseDown(r.x, 5);
        // Shows that the press opened the kind of chooser the row expects; the wrong one would
        // leave the queued answer unused.
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(swatch->GetColor(), r.expected);
        EXPECT_EQ(changes.size(), r.changed);
        EXPECT_EQ(Swatch::lastCol, r.last);
        EXPECT_EQ(commands, r.command ? QStringList{QString::fromLatin1(r.command)} : QStringList());
    }
}

// Keys act on a swatch that is a stop of Tab; one only a press gives the
// focus passes them on (Return there presses its window's default button).
TEST_F(SwatchTest, SpaceAndReturnChooseOnlyOnASwatchTabStopsAt) {
    window->showWindow();
    // A widget gets the keyboard focus only in an active window, so the keys wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QStringList passedOn;
    swatch->KeyDown.bind([&passedOn](const QString& key) {
        passedOn << key;
        return false;
    });
    const struct {
        const char* name;
        bool tabStop;
        Qt::Key key;
        const char* menuChoice;   // nullptr: the picker answers
        fw::Color expected;
        int passed;
    } rows[] = {
        {"Space opens the menu", true, Qt::Key_Space, "Red", fw::rgb(255, 0, 0), 0},
        {"Return opens the picker", true, Qt::Key_Return, nullptr, fw::rgb(0, 128, 0), 0},
        {"Space passed on", false, Qt::Key_Space, nullptr, fw::rgb(9, 9, 9), 1},
        {"Return passed on", false, Qt::Key_Return, nullptr, fw::rgb(9, 9, 9), 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        swatch->SetColorSilent(fw::rgb(9, 9, 9));
        passedOn.clear();
        // Both kinds are given the focus by code below; what differs is whether Tab would stop
        // there.
        if (r.tabStop)
            swatch->setAcceptFocus(true);
        else
            swatch->setFocusPolicy(Qt::ClickFocus);
        swatch->setFocus();
        // Rows whose key is passed on open nothing, so an answer queued for them would stay
        // pending and fail the check.
        if (r.passed == 0)
            r.menuChoice ? fw::TestHooks::answerPopUp(QString::fromLatin1(r.menuChoice))
                         : fw::TestHooks::answerColor(QColor(0, 128, 0));
        QTest::keyClick(swatch, r.key);
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(swatch->GetColor(), r.expected);
        EXPECT_EQ(passedOn.size(), r.passed);
    }
}

TEST_F(SwatchTest, SetColorAlwaysRaisesAndClearsTheNoValueState) {
    swatch->SetColor(fw::rgb(1, 2, 3));
    swatch->SetState(1);
    // The same colour again still raises Changed, which makes two events, and takes the state from
    // 1 back to 0.
    swatch->SetColor(fw::rgb(1, 2, 3));
    EXPECT_EQ(swatch->state, 0);
    EXPECT_EQ(changes.size(), 2);
    swatch->SetColorSilent(fw::rgb(4, 5, 6));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(swatch->col(), QStringLiteral("040506"));
    swatch->SetColorSilent(fw::rgb(4, 5, 6, 128));
    // The alpha is appended as two more digits: 128 is 80 in hex.
    EXPECT_EQ(swatch->GetColorHex(), QStringLiteral("04050680"));
}

TEST_F(SwatchTest, DefaultValueShowsTheOwnersColour) {
    swatch->SetColorSilent(kDefault);
    EXPECT_EQ(swatch->GetColor(), kDefault);
    EXPECT_EQ(swatch->GetColorActual(), fw::rgb(0, 0, 0));   // black without a handler
    swatch->DefaultColor.bind([] { return fw::rgb(0, 0, 200); });
    EXPECT_EQ(swatch->GetColorActual(), fw::rgb(0, 0, 200));
}

TEST_F(SwatchTest, Painting) {
    const QColor grey(170, 170, 170);
    struct Row {
        const char* name;
        fw::Color colour;
        int state;
        bool enabled;
        QColor centre;
        QColor edge;
        QColor dash;   // at (5, h / 2 − 1) when state 1
    };
    const Row rows[] = {
        {"normal", fw::rgb(255, 0, 0), 0, true, QColor(255, 0, 0), QColor(0, 0, 0), QColor(255, 0, 0)},
        {"default: black, wide grey frame", kDefault, 0, true, QColor(0, 0, 0), grey, QColor(0, 0, 0)},
        {"disabled", fw::rgb(255, 0, 0), 0, false, grey, grey, grey},
        {"disabled default", kDefault, 0, false, QColor(0, 0, 0), grey, QColor(0, 0, 0)},
        {"no value", fw::rgb(255, 0, 0), 1, true, grey, QColor(0, 0, 0), QColor(0, 0, 0)},
        {"other state", fw::rgb(255, 0, 0), 2, true, grey, QColor(0, 0, 0), grey},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        swatch->SetColorSilent(r.colour);
        // Set after the colour, so the row's state holds whatever setting a colour does to it.
        swatch->SetState(r.state);
        swatch->setEnabled(r.enabled);
        const QImage img = paint();
        // Row 14 lies clear of the dash, which is looked for at row 20 / 2 − 1 = 9. That is how
        // "no value" can be grey here and black there.
        EXPECT_EQ(img.pixelColor(10, 14), r.centre);
        EXPECT_EQ(img.pixelColor(0, 0), r.edge);
        EXPECT_EQ(img.pixelColor(5, 9), r.dash);
    }
}

} // namespace
