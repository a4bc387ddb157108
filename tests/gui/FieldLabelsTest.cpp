// A window ties each of its fields to the label a sighted user reads with
// it, so that a screen reader says that label as the field's name: the label
// at its left on its row, a heading just above a list, never a label of
// another page, a one- or two-letter mark or a label with another field
// between; a help tag short enough names a field no label names; a name
// given by hand stays. The tie follows the label's text.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>

#include "GuiTestSupport.h"
#include "framework/gui/Accessibility.h"
#include "support/ReaderName.h"
#include "framework/gui/Label.h"
#include "framework/gui/ListBox.h"
#include "framework/gui/PagePanel.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

class FormWindow : public fw::Window {
public:
    FormWindow() : fw::Window(fw::WindowKind::Document, 420, 300) {
        label(QStringLiteral("Name:"), 10, 10, 60);
        name = add<fw::TextField>(QStringLiteral("name"), 74, 10, 120, 20);
        // A label, a field, "to" and a second field: the second is not the label's.
        label(QStringLiteral("Scale"), 10, 40, 60);
        low = add<fw::TextField>(QStringLiteral("low"), 74, 40, 30, 20);
        label(QStringLiteral("to"), 106, 40, 16);
        high = add<fw::TextField>(QStringLiteral("high"), 124, 40, 30, 20);
        high->setHelpTag(QStringLiteral("Highest rating"));
        label(QStringLiteral("Font"), 200, 40, 40);
        font = add<fw::PopupMenu>(QStringLiteral("font"), 244, 40, 120, 20);
        font->addRows({QStringLiteral("Serif"), QStringLiteral("Sans")});
        font->setListIndex(0);
        // A heading above a list.
        label(QStringLiteral("Elements"), 10, 80, 100);
        list = add<fw::ListBox>(QStringLiteral("list"), 0, 102, 200, 80);
        // A long help tag is no name, and a field named by hand keeps its name.
        explained = add<fw::TextField>(QStringLiteral("explained"), 220, 102, 60, 20);
        explained->setHelpTag(QStringLiteral("What this field holds, told at length for whoever hovers over it"));
        label(QStringLiteral("Offset"), 220, 130, 50);
        named = add<fw::TextField>(QStringLiteral("named"), 274, 130, 60, 20);
        named->setSpokenName(QStringLiteral("Shadow &offset"));
        // A label on one page says nothing of a field on another.
        pages = add<fw::PagePanel>(QStringLiteral("pages"), 0, 200, 420, 100);
        QWidget* first = pages->appendPage();
        QWidget* second = pages->appendPage();
        pageLabel = add<fw::Label>(first, QStringLiteral("pageLabel"), 10, 210, 60, 20);
        pageLabel->setText(QStringLiteral("Power"));
        elsewhere = add<fw::TextField>(second, QStringLiteral("elsewhere"), 74, 210, 60, 20);
        pages->setValue(0);
        status = label(QStringLiteral("Status"), 10, 270, 60);
    }
    fw::Label* label(const QString& text, int x, int y, int w) {
        auto* l = add<fw::Label>(text, x, y, w, 20);
        l->setText(text);
        return l;
    }
    fw::TextField* name;
    fw::TextField* low;
    fw::TextField* high;
    fw::PopupMenu* font;
    fw::ListBox* list;
    fw::TextField* explained;
    fw::TextField* named;
    fw::PagePanel* pages;
    fw::Label* pageLabel;
    fw::TextField* elsewhere;
    fw::Label* status;
};

class FieldLabels : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<FormWindow>();
        window->showWindow();
    }
    void TearDown() override {
        fw::setAccessibleListener(nullptr);
        window.reset();
    }
    std::unique_ptr<FormWindow> window;
};

TEST_F(FieldLabels, EachFieldIsReadByTheLabelASightedUserReadsWithIt) {
    FormWindow& w = *window;
    const struct {
        const char* field;
        QWidget* widget;
        const char* expected;
    } cases[] = {
        {"a field right of its label, the colon left out", w.name->focusTarget(), "Name"},
        {"the first field after a label", w.low->focusTarget(), "Scale"},
        {"a field after \"to\", by its short help tag", w.high->focusTarget(), "Highest rating"},
        {"a pop-up menu, through the label it is labelled by", w.font->focusTarget(), "Font"},
        {"a list under its heading", w.list->focusTarget(), "Elements"},
        {"a field with a long help tag and no label", w.explained->focusTarget(), ""},
        {"a field named by hand beside another label, its mark left out", w.named->focusTarget(), "Shadow offset"},
        {"a field whose label is on another page", w.elsewhere->focusTarget(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tvtest::readerName(c.widget).toStdString(), c.expected) << c.field;
}

TEST_F(FieldLabels, ANameFollowsItsLabelAndTellsTheScreenReader) {
    FormWindow& w = *window;
    QWidget* field = w.name->focusTarget();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(face, nullptr);
    QList<QAccessible::Event> told;
    fw::setAccessibleListener([&](QAccessibleEvent& e) {
        if (e.object() == field)
            told.append(e.type());
    });
    auto* label = static_cast<fw::Label*>(w.findControl(QStringLiteral("Name:")));
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("Full name"));
    fw::setAccessibleListener(nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Full name"));
    EXPECT_EQ(told.count(QAccessible::NameChanged), 1);
    // A field named by hand keeps its name when the label beside it changes.
    auto* offset = static_cast<fw::Label*>(w.findControl(QStringLiteral("Offset")));
    offset->setText(QStringLiteral("Distance"));
    EXPECT_EQ(tvtest::readerName(w.named->focusTarget()), QStringLiteral("Shadow offset"));
}

} // namespace
