// Captions grow to their text when the window opens, on the side their
// alignment keeps, and move the rest of their row over; a caption set after
// the window opened grows only into the free room beside it.
#include <memory>

#include <QTest>

#include "GuiTestSupport.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextField.h"
#include "framework/gui/TextFit.h"
#include "framework/gui/Window.h"
#include "support/ControlPlaces.h"

namespace {

// A row as the layouts of the system have them: a right-aligned label
// before its field, a box too narrow for its caption before another box, and
// a status label left of a button.
class RowWindow : public fw::Window {
public:
    RowWindow() : fw::Window(fw::WindowKind::Document, 400, 120) {
        name = add<fw::Label>(QStringLiteral("Name"), 60, 10, 20, 20);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setText(QStringLiteral("Construct"));
        field = add<fw::TextField>(QStringLiteral("Field"), 82, 10, 100, 20);
        first = add<fw::CheckBox>(QStringLiteral("First"), 10, 40, 30, 20);
        first->setCaption(QStringLiteral("Categories"));
        second = add<fw::CheckBox>(QStringLiteral("Second"), 42, 40, 60, 20);
        second->setCaption(QStringLiteral("Integers"));
        status = add<fw::Label>(QStringLiteral("Status"), 10, 80, 100, 20);
        button = add<fw::PushButton>(QStringLiteral("Go"), 200, 80, 60, 20);
        button->setCaption(QStringLiteral("Go"));
    }
    fw::Label* name;
    fw::TextField* field;
    fw::CheckBox* first;
    fw::CheckBox* second;
    fw::Label* status;
    fw::PushButton* button;
};

TEST(TextFit, CaptionsGrowToTheirTextWhenTheWindowOpensAndTheirRowMovesOver) {
    auto w = std::make_unique<RowWindow>();
    for (const fw::Control* c : std::initializer_list<const fw::Control*>{w->name, w->first})
        EXPECT_TRUE(fw::clipsText(*c)) << c->name().toStdString();
    const int fieldLeft = w->field->left();
    w->showWindow();
    for (const fw::Control* c : std::initializer_list<const fw::Control*>{w->name, w->first, w->second})
        EXPECT_FALSE(fw::clipsText(*c)) << c->name().toStdString();
    // The right-aligned label keeps its right edge and its field its place.
    EXPECT_EQ(w->name->left() + w->name->width(), 80);
    EXPECT_EQ(w->field->left(), fieldLeft);
    // The box grew to the right; the next box keeps its 2 points of distance.
    EXPECT_EQ(w->first->left(), 10);
    EXPECT_EQ(w->second->left(), w->first->left() + w->first->width() + 2);
    // What already fitted is left as it was.
    EXPECT_EQ(w->button->bounds(), QRect(200, 80, 60, 20));
}

TEST(TextFit, ACaptionSetLaterGrowsOnlyIntoTheRoomBesideIt) {
    auto w = std::make_unique<RowWindow>();
    w->showWindow();
    w->status->setText(QStringLiteral("Saved"));
    EXPECT_FALSE(fw::clipsText(*w->status));
    EXPECT_EQ(w->status->width(), 100);   // it fitted: nothing grows
    w->status->setText(QStringLiteral("The grid was saved to a folder with a very long name indeed"));
    EXPECT_EQ(w->status->left(), 10);
    EXPECT_EQ(w->status->left() + w->status->width(), 198);   // 2 points before the button
    EXPECT_EQ(w->button->bounds(), QRect(200, 80, 60, 20));
}

// The same row in a panel of a window, made before the window opens or,
// with `late`, only after it has opened.
class PartWindow : public fw::Window {
public:
    explicit PartWindow(bool late) : fw::Window(fw::WindowKind::Document, 400, 120) {
        panel = add<fw::Canvas>(QStringLiteral("Panel"), 0, 0, 400, 120);
        if (!late)
            makeRow();
        showWindow();
        if (late)
            openPart(panel, [this] { makeRow(); }, [this] { clippedAtStart = fw::clipsText(*name); });
    }
    void makeRow() {
        name = add<fw::Label>(panel, QStringLiteral("Name"), 60, 10, 20, 20);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setText(QStringLiteral("Construct"));
        first = add<fw::CheckBox>(panel, QStringLiteral("First"), 10, 40, 30, 20);
        first->setCaption(QStringLiteral("Categories"));
        second = add<fw::CheckBox>(panel, QStringLiteral("Second"), 42, 40, 60, 20);
        second->setCaption(QStringLiteral("Integers"));
    }
    QStringList layout() const {
        QStringList lines;
        for (const fw::Control* c : std::initializer_list<const fw::Control*>{name, first, second})
            lines << tvtest::controlPlace(*c, this);
        return lines;
    }
    fw::Canvas* panel;
    fw::Label* name = nullptr;
    fw::CheckBox* first = nullptr;
    fw::CheckBox* second = nullptr;
    bool clippedAtStart = false;
};

TEST(TextFit, APartMadeAfterTheWindowOpenedIsFittedAsTheOpeningFitsIt) {
    const auto before = std::make_unique<PartWindow>(false);
    const auto late = std::make_unique<PartWindow>(true);
    // Not fitted one caption at a time while made, but as a row once the
    // part's start-up has run; and shown with the panel it was made in.
    EXPECT_TRUE(late->clippedAtStart);
    EXPECT_EQ(late->layout(), before->layout());
    EXPECT_FALSE(fw::clipsText(*late->first));
}

} // namespace

namespace {

// A label shows a doubled ampersand as one, as menu captions do; what was
// set reads back as set.
// A row that ends at its parent's edge moves over only as far as leaves its
// last box the room its own caption needs.
TEST(TextFit, ARowMovedToItsParentsEdgeLeavesTheLastCaptionItsRoom) {
    fw::Window window(fw::WindowKind::Document, 200, 60);
    const int width = window.contentWidth();
    auto* last = window.add<fw::CheckBox>(QStringLiteral("Last"), 0, 10, 20, 20);
    last->setCaption(QStringLiteral("Col"));
    const int need = fw::textNeed(*last).width();
    // One short of its caption, two pixels from the edge once grown; the
    // first box grows over it.
    const int x = width - need - 2;
    last->setBounds(x, 10, need - 1, 20);
    auto* first = window.add<fw::CheckBox>(QStringLiteral("First"), x - 30, 10, 20, 20);
    first->setCaption(QStringLiteral("A caption"));
    ASSERT_GT(fw::textNeed(*first).width(), 40);
    window.showWindow();
    EXPECT_FALSE(fw::clipsText(*last));
    EXPECT_LE(last->left() + last->width(), width);
    EXPECT_GT(last->left(), x);
}

// A label of one line is measured once; what it needs is what Qt's own size
// hint gives it, whatever its font, text, alignment, margins and frame.
TEST(TextFit, AOneLineLabelNeedsWhatItsSizeHintGives) {
    fw::Window window(fw::WindowKind::Document, 400, 200);
    const struct {
        const char* text;
        Qt::Alignment align;
        double size;
        bool bold;
        int margin, indent;
        QFrame::Shape frame;
        QSize minimum;
    } rows[] = {
        {"Port:", Qt::AlignRight | Qt::AlignVCenter, 12, true, 0, -1, QFrame::NoFrame, {0, 0}},
        {"TavroGrid", Qt::AlignHCenter | Qt::AlignVCenter, 12, true, 0, -1, QFrame::NoFrame, {0, 0}},
        {"Tavrola", Qt::AlignCenter, 18, true, 0, -1, QFrame::NoFrame, {0, 0}},
        {"0 (0)", Qt::AlignLeft | Qt::AlignVCenter, 12, false, 0, -1, QFrame::NoFrame, {0, 0}},
        {"a\ttab and && more", Qt::AlignLeft | Qt::AlignTop, 10, false, 0, -1, QFrame::NoFrame, {0, 0}},
        {"two\nlines", Qt::AlignRight | Qt::AlignBottom, 12, false, 0, -1, QFrame::NoFrame, {0, 0}},
        {"framed", Qt::AlignLeft | Qt::AlignVCenter, 12, false, 0, -1, QFrame::Box, {0, 0}},
        {"framed, indented", Qt::AlignRight | Qt::AlignTop, 12, true, 2, 5, QFrame::Panel, {0, 0}},
        {"margins", Qt::AlignLeft | Qt::AlignVCenter, 9, false, 3, -1, QFrame::NoFrame, {0, 0}},
        {"wide minimum", Qt::AlignRight | Qt::AlignVCenter, 12, false, 0, -1, QFrame::NoFrame, {150, 30}},
        {"\u05e9\u05dc\u05d5\u05dd", Qt::AlignLeft | Qt::AlignVCenter, 12, false, 0, 3, QFrame::NoFrame, {0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        auto* label = window.add<fw::Label>(QStringLiteral("Label"), 10, 10, 20, 20);
        label->setText(QString::fromUtf8(r.text));
        label->setFont(QStringLiteral("System"), r.size, r.bold);
        label->setAlignment(r.align);
        label->qt()->setMargin(r.margin);
        label->qt()->setIndent(r.indent);
        label->qt()->setFrameShape(r.frame);
        label->qt()->setMinimumSize(r.minimum);
        EXPECT_EQ(fw::textNeed(*label), label->qt()->sizeHint());
    }
}

TEST(LabelTextTest, ADoubledAmpersandShowsAsOne) {
    fw::Window window(fw::WindowKind::Document, 300, 60);
    auto* label = window.add<fw::Label>(QStringLiteral("Message"), 10, 10, 280, 20);
    const struct {
        const char* set;
        const char* shown;
    } rows[] = {
        {"Compare Ann && Ben", "Compare Ann & Ben"},
        {"40 elements && 40 constructs in common", "40 elements & 40 constructs in common"},
        {"a lone & stays", "a lone & stays"},
        {"&&&&", "&&"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.set);
        label->setText(QString::fromLatin1(r.set));
        EXPECT_EQ(label->qt()->text(), QString::fromLatin1(r.shown));
        EXPECT_EQ(label->text(), QString::fromLatin1(r.set));
    }
}

} // namespace
