/*
 * Checks a text style dialog against a pane held in memory, so that no real editor is needed.
 * SetUp fills the pane before it builds the dialog, which loads its controls from it. A test then
 * alters the controls or the pane, pushes Apply or calls Update, and compares the two sides. Apply
 * carries changed settings from the dialog to the pane; Update loads the controls from the pane
 * again.
 */
#include "text/ui/TextDialog.h"

#include <gtest/gtest.h>

#include "framework/gui/CheckBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextField.h"
#include "text/ui/Swatch.h"
#include "util/GeneralU.h"

namespace {

// A selection's attributes, as a plain text pane would keep them.
class FakePane : public tv::TextStylePane {
public:
    int SelAlignment() const override { return alignment; }
    void setSelAlignment(int code) override { alignment = code; }
    bool SelBold() const override { return bold; }
    void setSelBold(bool on) override { bold = on; }
    bool SelItalic() const override { return italic; }
    void setSelItalic(bool on) override { italic = on; }
    bool SelUnderline() const override { return underline; }
    void setSelUnderline(bool on) override { underline = on; }
    float SelTextSize() const override { return size; }
    void setSelTextSize(float points) override { size = points; }
    fw::Color SelTextColor() const override { return colour; }
    void setSelTextColor(fw::Color c) override { colour = c; }
    QString SelTextFont() const override { return font; }
    void setSelTextFont(const QString& name) override { font = name; }
    // Counts calls instead of setting a flag, so that the closing test can tell one return of the
    // focus from two.
    void SetFocus() override { ++focused; }
    fw::Window* PaneWindow() const override { return window; }

    // Code 0 matches none of the three alignment buttons; button i stands for code i + 1.
    int alignment = 0;
    // Italic differs from the other two, so a dialog that mixed it up with bold or underline would
    // show a wrong value.
    bool bold = true, italic = false, underline = true;
    // A fraction that a float holds exactly, so sizes can be compared with plain equality.
    float size = 12.5f;
    fw::Color colour = fw::rgb(10, 20, 30);
    QString font = QStringLiteral("Courier");
    int focused = 0;
    fw::Window* window = nullptr;
};

class TextDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GeneralU::Init();
        pane.window = new fw::Window(fw::WindowKind::Document, 500, 400);
        // Set before the dialog is built, because the dialog shows the selection without a call to
        // Update.
        pane.font = QStringLiteral("Unknown Face");
        dialog = new tv::TextDialog(pane);
        pane.itsTextDialog = dialog.data();
    }
    void TearDown() override {
        // The QPointer is null once the dialog has been destroyed, so one that is already gone is
        // not deleted twice.
        if (dialog)
            delete dialog.data();
        delete pane.window;
    }
    FakePane pane;
    QPointer<tv::TextDialog> dialog;
};

TEST_F(TextDialogTest, ShowsTheSelection) {
    EXPECT_EQ(dialog->title(), QStringLiteral("Text Style"));
    EXPECT_EQ(dialog->kind(), fw::WindowKind::Floating);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dialog->TAlign[i]->value()) << i;   // alignment code 0: none on
    EXPECT_TRUE(dialog->TBold->value());
    EXPECT_FALSE(dialog->TItalic->value());
    EXPECT_TRUE(dialog->TUnderline->value());
    EXPECT_EQ(dialog->TSize->text(), QStringLiteral("12.5"));
    EXPECT_EQ(dialog->TColor->GetColor(), fw::rgb(10, 20, 30));
    EXPECT_EQ(dialog->TFont->listIndex(), 0);   // a font not in the menu shows "Serif"
    EXPECT_EQ(dialog->TFont->list(0), QStringLiteral("Serif"));
    EXPECT_EQ(dialog->TFont->list(3), QStringLiteral("-"));
    EXPECT_FALSE(dialog->cancelBtn->isVisible());
    // A palette, but a dialog: its buttons have Alt letters.
    EXPECT_EQ(dialog->Apply->qt()->text(), QStringLiteral("&Apply"));
    EXPECT_EQ(dialog->Apply->caption(), QStringLiteral("Apply"));
}

TEST_F(TextDialogTest, ApplyWritesWhatTheUserChanged) {
    struct Row {
        const char* name;
        int choose;   // alignment button to turn on; -1 none
        const char* size;
        // The code expected in the pane after Apply: Center is button 1 and gives 2. With -1 it is
        // the code left by the row before.
        int alignment;
        float appliedSize;
    };
    // Each row starts from what the one before applied. A size that is not
    // above 0 is not applied.
    const Row rows[] = {
        {"nothing chosen keeps the alignment", -1, "12.5", 0, 12.5f},
        {"Center", 1, "14", 2, 14.0f},
        {"Right, cleared size", 2, "", 3, 14.0f},
        {"no number", 0, "big", 1, 14.0f},
        {"zero", -1, "0", 1, 14.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.choose >= 0)
            dialog->TAlign[r.choose]->setValue(true);
        dialog->TSize->setText(QString::fromLatin1(r.size));
        dialog->TItalic->setValue(true);
        dialog->Apply->push();
        EXPECT_EQ(pane.alignment, r.alignment);
        EXPECT_EQ(pane.size, r.appliedSize);
        EXPECT_TRUE(pane.italic);
        // A font the menu cannot show (a mixed selection's) is not overwritten.
        EXPECT_EQ(pane.font, QStringLiteral("Unknown Face"));
        // Loads the applied values back, which gives the next row its starting point. Code 2 must
        // then show button 1 on and the others off, and code 0 no button at all.
        dialog->Update();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->TAlign[i]->value(), pane.alignment == i + 1) << i;
    }
}

TEST_F(TextDialogTest, AChosenFontIsAppliedAndUntouchedSettingsAreNot) {
    ASSERT_GT(dialog->TFont->listCount(), 1);
    // Picks an entry other than the one shown, since choosing the same one again would be no
    // change to apply.
    const int other = dialog->TFont->listIndex() == 1 ? 0 : 1;
    dialog->TFont->setListIndex(other);
    pane.bold = false;   // changed behind the dialog: the dialog still shows bold
    dialog->Apply->push();
    EXPECT_EQ(pane.font, dialog->TFont->list(other));
    // Had Apply written every control, the bold still shown in the dialog would have turned this
    // back to true.
    EXPECT_FALSE(pane.bold);
    EXPECT_EQ(pane.size, 12.5f);
    EXPECT_TRUE(pane.underline);
}

TEST_F(TextDialogTest, UpdateDiscardsUnappliedSettings) {
    dialog->TBold->setValue(false);
    dialog->TSize->setText(QStringLiteral("30"));
    // Changed in the pane alone, so the dialog can learn of it just by reading the pane again.
    pane.font = QStringLiteral("Monospace");
    dialog->Update();
    EXPECT_TRUE(dialog->TBold->value());
    EXPECT_EQ(dialog->TSize->text(), QStringLiteral("12.5"));
    EXPECT_EQ(dialog->TFont->text(), QStringLiteral("Monospace"));
    // The pane started bold and the dialog was set to not bold; without Apply that setting must
    // not reach the pane.
    EXPECT_TRUE(pane.bold);
}

TEST_F(TextDialogTest, ClosingGivesTheFocusBackAndForgetsTheDialog) {
    dialog->closeWindow();
    EXPECT_EQ(pane.focused, 1);
    EXPECT_TRUE(pane.itsTextDialog.isNull());
}

} // namespace
