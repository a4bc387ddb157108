/*
 * Opens the alert, confirm and save dialogs without a user and checks what they answer, where the
 * focus starts, how they are laid out and where they appear. A dialog call is modal, so a test
 * first queues a Play with fw::TestHooks::answerModal; the dialog that opens next hands its window
 * to that Play, which inspects the controls and closes the window before the call returns. Answers
 * come back through the globals gAlertESC and gConfirm or as the return value. Values needed after
 * the call are copied out to locals while the window is still there.
 */
#include "text/ui/MessageDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QKeySequence>
#include <QMap>
#include <QTest>
#include <QTextLayout>

#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/TextFit.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace {

using tv::GeneralU::gAlertESC;
using tv::GeneralU::gConfirm;

// What the user does in the dialog; it must leave it closed.
using Play = std::function<void(fw::Window&)>;

// The button is looked up by its control name, not its caption, and only when the dialog is open.
// The lambda keeps the bare pointer until then, so pass a string literal or something that lives
// as long.
Play press(const char* button) {
    return [button](fw::Window& w) {
        auto* b = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QString::fromLatin1(button)));
        ASSERT_NE(b, nullptr) << button;
        b->push();
    };
}

// The key goes to the window itself, not to the control that has the focus, so this tests the
// window's own handling of Return and Escape.
Play key(Qt::Key k) {
    return [k](fw::Window& w) { QTest::keyClick(&w, k); };
}

Play closeBox() {
    return [](fw::Window& w) { w.closeWindow(); };
}

// The dialog of that title ("Alert", "Confirm", "Save") with the texts, as
// the program asks for it.
void show(const char* title, const QString& heading, const QString& text) {
    // Titles other than "Alert" and "Confirm" fall through to the save dialog.
    const QString kind = QString::fromLatin1(title);
    if (kind == QLatin1String("Alert"))
        tv::GeneralU::ShowAlert(heading, text, nullptr);
    else if (kind == QLatin1String("Confirm"))
        tv::GeneralU::ShowConfirm(heading, text, nullptr);
    else
        tv::FileU::ShowSaveDialog(heading, text, nullptr);
}

// gtest builds a new fixture object for each test, so the hooks scope begins before SetUp and ends
// with the test.
class MessageDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { tv::GeneralU::Init(); }
    fw::TestHooks::Scope hooks;
};

// Pins the answer codes callers depend on. A confirmation gives 1 for OK and 0 for Cancel; the
// save question gives 1 for Save, 2 for Don't Save and 0 for Cancel; an alert sets its flag only
// for Escape. The close box counts as Cancel in both questions.
TEST_F(MessageDialogsTest, ButtonsAndKeysLeaveTheirAnswers) {
    struct Row {
        const char* name;
        const char* dialog;
        Play play;
        int answer;   // gConfirm, or gAlertESC as 0/1
    };
    const Row rows[] = {
        {"alert OK", "Alert", press("okBtn"), 0},
        {"alert Return", "Alert", key(Qt::Key_Return), 0},
        {"alert Escape", "Alert", key(Qt::Key_Escape), 1},
        {"confirm OK", "Confirm", press("okButton"), 1},
        {"confirm Cancel", "Confirm", press("cancelBtn"), 0},
        {"confirm Return is Cancel", "Confirm", key(Qt::Key_Return), 0},
        {"confirm Escape", "Confirm", key(Qt::Key_Escape), 0},
        {"confirm close box", "Confirm", closeBox(), 0},
        {"save Save", "Save", press("SaveBtn"), 1},
        {"save Return is Save", "Save", key(Qt::Key_Return), 1},
        {"save Don't Save", "Save", press("NoSaveBtn"), 2},
        {"save Cancel", "Save", press("CancelBtn"), 0},
        {"save close box", "Save", closeBox(), 0},
        // Escape is Cancel: it neither saves nor throws the changes away.
        {"save Escape is Cancel", "Save", key(Qt::Key_Escape), 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QString kind = QString::fromLatin1(r.dialog);
        // A previous answer never leaks into the next dialog.
        gAlertESC = true;
        // 7 is none of the answers in the table, so a dialog that returned without writing
        // gConfirm would fail its row. In the same way the alert's OK and Return rows pass only if
        // the dialog clears the flag set above.
        gConfirm = 7;
        // Must come before the dialog call: that call returns only once the window is closed, and
        // it is the Play that closes it.
        fw::TestHooks::answerModal(r.play);
        if (kind == QLatin1String("Alert")) {
            tv::GeneralU::ShowAlert(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr);
            EXPECT_EQ(gAlertESC, r.answer == 1);
        } else if (kind == QLatin1String("Confirm")) {
            tv::GeneralU::ShowConfirm(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr);
            EXPECT_EQ(gConfirm, r.answer);
        } else {
            tv::FileU::ShowSaveDialog(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr);
            EXPECT_EQ(gConfirm, r.answer);
        }
        // A Play still queued means that no dialog took it; it would otherwise be handed to the
        // next row's dialog.
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
    }
}

// Every question and notice opens with the focus on its default answer, so
// that Space on the focused button (the one a screen reader names) gives what
// Return gives. The focus once stayed on the first button in reading order:
// Space discarded the work where Return saved it.
TEST_F(MessageDialogsTest, TheFocusStartsOnTheDefaultAndSpaceGivesWhatReturnGives) {
    struct Row {
        const char* name;
        // Hides how each dialog reports: the questions return their answer from Run, the alert's
        // is read from its flag.
        std::function<int()> ask;   // the answer left
        const char* focused;        // the button the question opens on
    };
    const auto alert = [] {
        tv::AlertDlg::Run(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr);
        return gAlertESC ? 1 : 0;
    };
    // Builds the question to be asked later. The caption is captured by copy because the parameter
    // refers to a temporary that is gone by the time a row is run.
    const auto confirm = [](const QString& ok) {
        return [ok] { return tv::ConfirmDlg::Run(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr, ok); };
    };
    // The last number picks the default button: 1 the first, 2 the second. With -1 the dialog
    // decides, and the rows show that this gives SaveBtn for the plain close question but
    // CancelBtn for "Replace" and "Save As...".
    const auto save = [](const QString& first, const QString& second, int byDefault) {
        return [=] {
            return tv::SaveDlg::Run(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr, first, second,
                                    {QString(), byDefault});
        };
    };
    const Row rows[] = {
        {"alert", alert, "okBtn"},
        {"confirm", confirm(QString()), "cancelBtn"},
        {"confirm with its own OK caption (the encoding question)", confirm(QStringLiteral("Save in UTF-8")),
         "cancelBtn"},
        {"close question", save(QString(), QString(), -1), "SaveBtn"},
        {"replace question", save(QStringLiteral("&Replace"), QStringLiteral("Save &As..."), -1), "CancelBtn"},
        {"a question of its own answering its first", save(QStringLiteral("&Open"), QStringLiteral("&Skip"), 1),
         "SaveBtn"},
        {"a question of its own answering its second", save(QStringLiteral("&Open"), QStringLiteral("&Skip"), 2),
         "NoSaveBtn"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int answers[2] = {-1, -1};
        // Each question is asked twice, first answered with Return and then with Space, and the
        // two answers are compared after the loop.
        for (int i = 0; i < 2; ++i) {
            const Qt::Key k = i == 0 ? Qt::Key_Return : Qt::Key_Space;
            // The key is captured by value and the rest by reference, which holds because the
            // dialog opens and closes within this same pass of the loop.
            fw::TestHooks::answerModal([&, k](fw::Window& w) {
                // Read before the key is sent, since the key closes the dialog. A null or
                // different focus widget fails the comparison with the expected button below.
                QWidget* focused = w.focusWidget();
                auto* expected = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QString::fromLatin1(r.focused)));
                ASSERT_NE(expected, nullptr);
                EXPECT_EQ(focused, expected->qt());
                EXPECT_TRUE(expected->isDefault());
                // Return goes to the window, Space to the button that has the focus.
                QTest::keyClick(k == Qt::Key_Return ? static_cast<QWidget*>(&w) : focused, k);
            });
            // Reset for each key, so that the second answer can't be the first one left over.
            gAlertESC = true;
            gConfirm = 7;
            answers[i] = r.ask();
            EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        }
        // Compares the two keys only with each other; which number Return gives for the three
        // standard dialogs is settled in ButtonsAndKeysLeaveTheirAnswers.
        EXPECT_EQ(answers[0], answers[1]) << "Return and Space give other answers";
    }
}

// The save question's answers each have their letter, Alt+S, Alt+D and
// Alt+C, all different. (The offscreen platform delivers no Alt shortcut:
// the end-to-end session presses Alt+D on a real display.)
TEST_F(MessageDialogsTest, TheSaveQuestionsButtonsHaveMnemonics) {
    QMap<QString, QKeySequence> keys;
    QMap<QString, QString> captions;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        // A cast to a reference throws std::bad_cast if another kind of window opened, so no null
        // check is needed before the buttons are used.
        auto& save = dynamic_cast<tv::SaveDlg&>(w);
        for (fw::PushButton* b : {save.SaveBtn, save.NoSaveBtn, save.CancelBtn}) {
            // Qt derives the shortcut from the ampersand in the button's text: "&Save" gives
            // Alt+S. The raw Qt text keeps the ampersand while caption() has to come without it,
            // so both are read.
            keys[b->name()] = b->qt()->shortcut();
            captions[b->name()] = b->qt()->text();
            EXPECT_FALSE(b->caption().contains(QLatin1Char('&')));
        }
        save.CancelBtn->push();
    });
    tv::FileU::ShowSaveDialog(QStringLiteral("Heading"), QStringLiteral("Text"), nullptr);
    // Whole maps are compared, so a missing button fails too, and so does a Play that never ran
    // and left them empty.
    EXPECT_EQ(captions, (QMap<QString, QString>{
                            {"SaveBtn", "&Save"}, {"NoSaveBtn", "&Don't Save"}, {"CancelBtn", "&Cancel"}}));
    EXPECT_EQ(keys, (QMap<QString, QKeySequence>{{"SaveBtn", QKeySequence(Qt::ALT | Qt::Key_S)},
                                                 {"NoSaveBtn", QKeySequence(Qt::ALT | Qt::Key_D)},
                                                 {"CancelBtn", QKeySequence(Qt::ALT | Qt::Key_C)}}));
}

TEST_F(MessageDialogsTest, LayoutOfTheThreeDialogs) {
    struct Row {
        const char* title;
        QSize size;
        // Differs between the dialogs in its first letter, "DescriptionLbl" in the alert and
        // "descriptionLbl" in the other two, as does the logo's name below.
        const char* description;   // the description label's name
        QRect descriptionBounds;
        const char* logo;
        const char* defaultButton;
    };
    // Sizes are of the content, without the window's frame, and bounds are x, y, width, height.
    // The alert's description, for example, ends at 50 + 70 = 120, inside the height of 126.
    const Row rows[] = {
        {"Alert", {380, 126}, "DescriptionLbl", {10, 50, 270, 70}, "TavrolaIcon", "okBtn"},
        {"Confirm", {379, 126}, "descriptionLbl", {10, 46, 270, 48}, "TavroIcon", "cancelBtn"},
        {"Save", {379, 126}, "descriptionLbl", {10, 40, 280, 44}, "TavroIcon", "SaveBtn"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.title);
        fw::TestHooks::answerModal([&r](fw::Window& w) {
            EXPECT_EQ(w.title(), QString::fromLatin1(r.title));
            EXPECT_EQ(QSize(w.contentWidth(), w.contentHeight()), r.size);
            auto* heading = dynamic_cast<fw::Label*>(fw::TestHooks::findControl(w, QStringLiteral("HeadingLbl")));
            auto* description = dynamic_cast<fw::Label*>(fw::TestHooks::findControl(w, QString::fromLatin1(r.description)));
            // Stops the Play here if either label is missing or of another type, before the
            // pointers are used.
            ASSERT_TRUE(heading && description);
            EXPECT_EQ(heading->text(), QStringLiteral("A heading"));
            EXPECT_TRUE(heading->qt()->font().bold());
            EXPECT_EQ(description->text(), QString());   // empty, the heading still shows
            EXPECT_EQ(description->bounds(), r.descriptionBounds);
            auto* logo = dynamic_cast<fw::ImageWell*>(fw::TestHooks::findControl(w, QString::fromLatin1(r.logo)));
            ASSERT_NE(logo, nullptr);
            EXPECT_FALSE(logo->image().isNull());
            auto* def = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QString::fromLatin1(r.defaultButton)));
            ASSERT_NE(def, nullptr);
            EXPECT_TRUE(def->isDefault());
            w.closeWindow();
        });
        // The short heading and empty text matter: longer ones make the dialog grow, and the sizes
        // in the table would no longer apply.
        show(r.title, QStringLiteral("A heading"), QString());
    }
}

// Fault: the heading's label grew to its three lines over the text below it.
TEST_F(MessageDialogsTest, AHeadingOrTextOfManyLinesTakesTheRoomItNeeds) {
    const QString longHeading = QStringLiteral(
        "2 grids being used in Content Analysis have been deleted. Should they be restored? Otherwise you need to "
        "repopulate Content Analysis");
    const QString longText = QStringLiteral(
        "Grids used in Content Analysis have been deleted, and the list that named them is kept as it was until "
        "you choose: restored, they take their places again; otherwise the list is made again from the grids "
        "that are left, which may take a while for a large collection.");
    // The first three rows pair the long heading with a short text, so only the heading needs more
    // room; the last three make both labels grow at once.
    const struct {
        const char* title;
        const char* description;
        QStringList buttons;
        QString heading, text;
    } rows[] = {
        {"Alert", "DescriptionLbl", {"okBtn"}, longHeading, QStringLiteral("Analysis")},
        {"Confirm", "descriptionLbl", {"okButton", "cancelBtn"}, longHeading, QStringLiteral("Grids used")},
        {"Save", "descriptionLbl", {"SaveBtn", "CancelBtn", "NoSaveBtn"}, longHeading, QStringLiteral("Analysis")},
        {"Alert", "DescriptionLbl", {"okBtn"}, longHeading, longText},
        {"Confirm", "descriptionLbl", {"okButton", "cancelBtn"}, longHeading, longText},
        {"Save", "descriptionLbl", {"SaveBtn", "CancelBtn", "NoSaveBtn"}, longHeading, longText},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.title) + (r.text == longText ? ", long text" : ""));
        fw::TestHooks::answerModal([&r](fw::Window& w) {
            auto* heading = dynamic_cast<fw::Label*>(fw::TestHooks::findControl(w, QStringLiteral("HeadingLbl")));
            auto* text = dynamic_cast<fw::Label*>(fw::TestHooks::findControl(w, QString::fromLatin1(r.description)));
            ASSERT_TRUE(heading && text);
            EXPECT_FALSE(fw::clipsText(*heading));
            EXPECT_FALSE(fw::clipsText(*text));
            // Guards the test itself: the heading must really need three lines of its font, or the
            // checks for overlap would pass without anything having grown.
            EXPECT_GE(fw::textNeed(*heading).height(), 3 * QFontMetrics(heading->qt()->font()).height());
            // The first row below the heading may be the text's top row, so touching is allowed
            // and overlapping is not. The next check holds the text to the window in the same way.
            EXPECT_LE(heading->y() + heading->height(), text->y());
            EXPECT_LE(text->y() + text->height(), w.contentHeight());
            for (const QString& name : r.buttons) {
                SCOPED_TRACE(name.toStdString());
                fw::Control* b = fw::TestHooks::findControl(w, name);
                ASSERT_NE(b, nullptr);
                EXPECT_LE(b->y() + b->height(), w.contentHeight());
                // Beside the text or below it, never over it.
                EXPECT_FALSE(b->geometry().intersects(text->geometry()));
            }
            w.closeWindow();
        });
        show(r.title, r.heading, r.text);
    }
}

// Fault: a word longer than the heading's width (a long file name in the
// closing question) was cut where the label ended. On a screen of 1280 × 800
// the dialog widens until the word fits; a word wider than the screen is
// broken between its characters instead. Either way every line of each
// label fits inside it, the texts read as given (but for the breaks, which
// show nothing), and the dialog, its buttons and its logo stay on the screen
// and off the texts.
TEST_F(MessageDialogsTest, ALongWordWidensTheDialogOrBreaksToBeReadWhole) {
    // Replaces the list of screens for this test only. The destructor sets the hook back to null
    // when the test's scope ends, also when it ends early or by an exception, so later tests don't
    // see this screen.
    const struct OneScreen {
        OneScreen() {
            fw::gScreens = [] { return QList<fw::ScreenArea>{{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}}; };
        }
        ~OneScreen() { fw::gScreens = nullptr; }
    } screen;
    const QString name = QStringLiteral("Participant_grid_with_an_extremely_long_file_name_without_any_break");
    QString huge;
    // The name has 67 characters, so six copies are joined, 402 in all. There is no space in them,
    // which makes the result one single word wider than the screen.
    while (huge.size() < 400)
        huge += name;
    const struct {
        const char* title;
        const char* description;
        QStringList others;   // the buttons and the logo
        QString heading, text;
        bool widened;         // else broken, at the screen's width
    } rows[] = {
        {"Save", "descriptionLbl", {"SaveBtn", "CancelBtn", "NoSaveBtn", "TavroIcon"},
         QStringLiteral("Do you want to save \"%1\"?").arg(name), QStringLiteral("Your changes will be lost."), true},
        {"Alert", "DescriptionLbl", {"okBtn", "TavrolaIcon"}, QStringLiteral("Cannot open %1").arg(name),
         QStringLiteral("The file %1.tavrogrid is damaged.").arg(name), true},
        {"Confirm", "descriptionLbl", {"okButton", "cancelBtn", "TavroIcon"}, QStringLiteral("Delete?"),
         QStringLiteral("Delete %1 for good?").arg(huge), false},
        {"Save", "descriptionLbl", {"SaveBtn", "CancelBtn", "NoSaveBtn", "TavroIcon"},
         QStringLiteral("Do you want to save \"%1\"?").arg(huge), QString(), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.title) + (r.widened ? ", widened" : ", broken"));
        fw::TestHooks::answerModal([&r](fw::Window& w) {
            // The frame's room is added because the content width leaves it out, and it is the
            // whole window that has to fit in 1280.
            EXPECT_LE(w.contentWidth() + fw::kFrameRoom.width(), 1280);
            // 380 is the greatest of the three dialogs' usual widths (380, 379 and 379), so
            // anything above it shows that the dialog was widened. A broken word instead leaves
            // the window at exactly the screen's width.
            if (r.widened)
                EXPECT_GT(w.contentWidth(), 380);
            else
                EXPECT_EQ(w.contentWidth() + fw::kFrameRoom.width(), 1280);
            QList<fw::Control*> texts;
            for (const char* label : {"HeadingLbl", r.description}) {
                SCOPED_TRACE(label);
                auto* l = dynamic_cast<fw::Label*>(fw::TestHooks::findControl(w, QString::fromLatin1(label)));
                ASSERT_NE(l, nullptr);
                texts.append(l);
                QString shown = l->text();
                // The breaks are zero-width spaces (U+200B) put into the label's text. They are
                // taken out before the comparison, so that a lost or changed character of the
                // given text still shows.
                shown.remove(QChar(0x200B));
                EXPECT_EQ(shown, QString::fromLatin1(label) == QLatin1String("HeadingLbl") ? r.heading : r.text);
                // The label's lines as its wrap lays them out: none wider than the label.
                QTextLayout layout(l->text(), l->qt()->font());
                QTextOption wrap;
                // WordWrap doesn't split a word that is too long, so such a word would give a line
                // with a natural width beyond the label's and fail below.
                wrap.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(wrap);
                layout.beginLayout();
                // The line's width has to be set before the next line is created, as it decides
                // how much text this one takes. createLine gives an invalid line once the text is
                // used up, which ends the loop.
                for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                    line.setLineWidth(l->width());
                    EXPECT_LE(line.naturalTextWidth(), l->width());
                }
                layout.endLayout();
                EXPECT_FALSE(fw::clipsText(*l));
                EXPECT_LE(l->x() + l->width(), w.contentWidth());
                EXPECT_LE(l->y() + l->height(), w.contentHeight());
            }
            for (const QString& other : r.others) {
                SCOPED_TRACE(other.toStdString());
                fw::Control* c = fw::TestHooks::findControl(w, other);
                ASSERT_NE(c, nullptr);
                EXPECT_LE(c->x() + c->width(), w.contentWidth());
                EXPECT_LE(c->y() + c->height(), w.contentHeight());
                // Each button and the logo is held against both labels, which is why the first
                // loop collects them.
                for (fw::Control* t : texts)
                    EXPECT_FALSE(c->geometry().intersects(t->geometry()));
            }
            w.closeWindow();
        });
        show(r.title, r.heading, r.text);
    }
}

TEST_F(MessageDialogsTest, AConfirmationNamesItsOkButtonWhenAsked) {
    // The caption changes only the words: the button still answers 1, and
    // Cancel stays the default.
    const struct {
        const char* asked;
        const char* shown;
    } rows[] = {{"", "OK"}, {"Delete", "Delete"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.asked);
        // Filled in by the Play and checked after the call, when the dialog has closed.
        QString caption;
        bool cancelIsDefault = false;
        fw::TestHooks::answerModal([&](fw::Window& w) {
            auto* ok = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QStringLiteral("okButton")));
            auto* cancel = dynamic_cast<fw::PushButton*>(fw::TestHooks::findControl(w, QStringLiteral("cancelBtn")));
            ASSERT_TRUE(ok && cancel);
            caption = ok->caption();
            cancelIsDefault = cancel->isDefault();
            // A real click at the button's centre, so the button has to work as well as carry the
            // caption.
            QTest::mouseClick(ok->qt(), Qt::LeftButton);
        });
        // An empty caption asks for the standard "OK".
        EXPECT_EQ(tv::GeneralU::ShowConfirm(QStringLiteral("Delete?"), QString(), nullptr, QString::fromLatin1(r.asked)),
                  1);
        EXPECT_EQ(caption, QString::fromLatin1(r.shown));
        EXPECT_TRUE(cancelIsDefault);
    }
}

TEST_F(MessageDialogsTest, CentredOverTheParentTruncatingTowardZero) {
    // Narrower than the dialog, 300 against 379, so that the horizontal offset is negative and has
    // a half in it; rounding matters only then.
    auto* parent = new fw::Window(fw::WindowKind::Document, 300, 400);
    parent->showWindow();
    parent->setBounds(100, 120, 300, 400);
    int left = 0;
    int top = 0;
    fw::TestHooks::answerModal([&](fw::Window& w) {
        left = w.left();
        top = w.top();
        w.closeWindow();
    });
    tv::GeneralU::ShowConfirm(QStringLiteral("Delete?"), QString(), parent);
    // (300 − 379) / 2 = −39.5: at parent left 100 the dialog goes to 60.
    EXPECT_EQ(left, int(std::trunc(parent->left() - 39.5)));
    EXPECT_EQ(top, parent->top() + 137);   // (400 − 126) / 2
    delete parent;
}

// With no Play queued, the modal call has to throw instead of waiting for a user. The count of
// windows is compared with the one before, so windows already open don't matter, and a dialog left
// behind by the exception is noticed.
TEST_F(MessageDialogsTest, WithoutAnAnswerTheDialogRaisesAndIsFreed) {
    const int before = int(fw::Window::windows().size());
    EXPECT_THROW(tv::GeneralU::ShowAlert(QStringLiteral("x"), QString(), nullptr), fw::RuntimeException);
    EXPECT_EQ(int(fw::Window::windows().size()), before);
}

} // namespace
