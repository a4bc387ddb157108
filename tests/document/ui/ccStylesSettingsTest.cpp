// The style panel's display settings: the settings text it restores when a
// document opens, the refresh requests the window passes on, and the
// character effects and document colours set from it.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "document/FDocument.h"
#include "document/cStylesSelection.h"
#include "document/ui/FWindow.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/TextField.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/undo/FTCUndoManager.h"
#include "StylePanelFixture.h"
#include "text/ui/Swatch.h"
#include "support/Soon.h"

namespace {

using namespace tv;
using Mode = FormattedText::Display_Mode;

class ccStylesSettingsTest : public tvtest::StylePanelFixture {
protected:
    void showActive() {
        w->showWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

// Each restore starts from zoom 125 chosen, then "No margins"; nothing a
// restore sets counts as a change to save.
TEST_F(ccStylesSettingsTest, ARestoreReadsWhatDoesNotReadAsZeroAndMarksNothingChanged) {
    struct Row {
        const char* text;
        const char* pref;   // GetPref afterwards
        Mode mode;
        double scale;       // the pane's
    };
    const Row rows[] = {
        {"9 1 150", "9 1 150", Mode::Normal, 1.5},
        {"6 0 0", "6 0 125", Mode::Page, 1.25},     // no zoom: the box keeps its text
        {"x y z", "0 0 125", Mode::Page, 1.25},     // unreadable fields read 0
        {"4 9 -5", "4 0 125", Mode::Page, 1.25},    // a view mode out of range reads 0
        {"15", "15 0 125", Mode::Page, 1.25},       // so do missing fields
        // A zoom beyond 10 to 500 never reaches the pane, unzoomed in "No
        // margins": the box shows the pane's zoom again.
        {"0 1 5", "0 1 100", Mode::Normal, 1.0},
        {"0 0 600", "0 0 100", Mode::Page, 1.0},
        {"8 3 200", "8 3 200", Mode::Single, 1.0},  // "No wrap" does not zoom
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        panel->ScaleCMB->setText(QStringLiteral("125"));
        panel->ModeMenu->setListIndex(2);
        ASSERT_EQ(pane->Mode, Mode::Edit);
        pane->XChanged = false;
        panel->UpdateStylesEditor(3, QString::fromLatin1(r.text));
        EXPECT_EQ(panel->GetPref(), QString::fromLatin1(r.pref));
        EXPECT_EQ(pane->Mode, r.mode);
        EXPECT_DOUBLE_EQ(pane->getScale(), r.scale);
        EXPECT_EQ(pane->ShowInvisibles, panel->invisCB->value());
        EXPECT_FALSE(pane->XChanged);
        EXPECT_FALSE(panel->bUpdating);
    }
    const auto bits = [&] {
        return QList<bool>{panel->chkTitle->value(), panel->chkPage->value(), panel->chkTime->value(),
                           panel->invisCB->value()};
    };
    panel->UpdateStylesEditor(3, QStringLiteral("9 1 150"));
    EXPECT_EQ(bits(), (QList<bool>{true, false, false, true}));
    panel->UpdateStylesEditor(3, QStringLiteral("6 0 0"));
    EXPECT_EQ(bits(), (QList<bool>{false, true, true, false}));
}

// Qt raises nothing for a box or a row set to the value it has: a restore
// still shows the invisibles, pilcrows and margin guides as the box says,
// and applies the view mode, when the pane shows otherwise.
TEST_F(ccStylesSettingsTest, ARestoreAppliesTheBoxAndTheModeAlsoWhenTheyKeepTheirValue) {
    ASSERT_FALSE(panel->invisCB->value());
    ASSERT_EQ(panel->ModeMenu->listIndex(), 0);
    pane->ShowPilcrows = true;
    pane->changeMarginGuides(true);
    pane->setNormalViewMode();
    panel->UpdateStylesEditor(3, QStringLiteral("0 0 100"));
    EXPECT_FALSE(pane->ShowInvisibles);
    EXPECT_FALSE(pane->ShowPilcrows);
    EXPECT_FALSE(pane->ShowMarginGuides);
    EXPECT_EQ(pane->Mode, Mode::Page);

    panel->bUpdating = true;
    panel->invisCB->setValue(true);
    panel->bUpdating = false;
    ASSERT_FALSE(pane->ShowInvisibles);
    panel->UpdateStylesEditor(3, QStringLiteral("8 0 100"));
    EXPECT_TRUE(pane->ShowInvisibles);
    EXPECT_TRUE(pane->ShowPilcrows);
    EXPECT_TRUE(pane->ShowMarginGuides);
}

// Every request ends with the keyboard focus in the text; mode 0 re-reads
// the document settings only with a text, and mode 7 does nothing else.
TEST_F(ccStylesSettingsTest, EveryRequestEndsWithTheFocusInTheText) {
    showActive();
    struct Row {
        int mode;
        const char* text;
        bool rereads;    // the tab field shows the pane's interval again
        bool refresh;    // a refresh is armed
    };
    const Row rows[] = {{0, "", false, true}, {0, "x", true, true}, {1, "", false, true},
                        {2, "", false, false}, {4, "", true, true}, {7, "", false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " '" << r.text << "'");
        panel->ccStylesTimer->stop();
        panel->TabStopTF->setText(QStringLiteral("9"));
        panel->TabStopTF->qt()->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), panel->TabStopTF->qt());
        const QString pref = panel->GetPref();
        panel->UpdateStylesEditor(r.mode, QString::fromLatin1(r.text));
        EXPECT_EQ(QApplication::focusWidget(), pane);
        EXPECT_EQ(panel->TabStopTF->text(), r.rereads ? QStringLiteral("0.5") : QStringLiteral("9"));
        EXPECT_EQ(panel->ccStylesTimer->isActive(), r.refresh);
        EXPECT_EQ(panel->GetPref(), pref);
    }
}

TEST_F(ccStylesSettingsTest, Changed1SchedulesTheRefreshAsChangedDoes) {
    const std::function<void(int)> schedules[] = {[this](int delay) { panel->Changed(delay); },
                                                  [this](int delay) { panel->Changed1(delay); }};
    for (const auto& schedule : schedules) {
        panel->ccStylesTimer->stop();
        panel->bEditing = true;
        schedule(20);
        EXPECT_FALSE(panel->ccStylesTimer->isActive());
        panel->bEditing = false;
        schedule(20);
        EXPECT_TRUE(panel->ccStylesTimer->isActive());
        EXPECT_EQ(panel->ccStylesTimer->interval(), 20);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        EXPECT_EQ(panel->ccStylesTimer->interval(), 100);
    }
}

TEST_F(ccStylesSettingsTest, GetPrefWritesTheBoxesTheModeAndTheZoomText) {
    const struct {
        bool title, page, time, invis;
        int mode;
        const char* zoom;
        const char* pref;
    } rows[] = {{true, false, false, true, 1, "150", "9 1 150"},
                {false, false, false, false, 0, "100", "0 0 100"},
                {true, true, true, true, 3, "75", "15 3 75"}};
    for (const auto& r : rows) {
        panel->chkTitle->setValue(r.title);
        panel->chkPage->setValue(r.page);
        panel->chkTime->setValue(r.time);
        panel->invisCB->setValue(r.invis);
        panel->ModeMenu->setListIndex(r.mode);
        panel->ScaleCMB->setText(QString::fromLatin1(r.zoom));
        EXPECT_EQ(panel->GetPref(), QString::fromLatin1(r.pref));
    }
}

TEST_F(ccStylesSettingsTest, TransparencyIsAppliedWithinNoneToFull) {
    pane->setItsText(QStringLiteral("Faint"));
    pane->editSelectAllAction();
    const struct {
        std::int64_t asked;
        double applied;
    } rows[] = {{150, 100}, {-5, 0}, {40, 40}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.asked);
        panel->SetTransparency(r.asked);
        auto s = fw::Ref<cStylesSelection>::make(pane->link());
        s->getSelectionStyle();
        ASSERT_TRUE(s->isOpacityDefined());
        EXPECT_DOUBLE_EQ(s->getOpacity(), r.applied);
        EXPECT_EQ(pane->undoNames().last(), QStringLiteral("transparency"));
    }
}

// The shadow's parts change nothing while the shadow is off; its box
// unticked switches it off, one step.
TEST_F(ccStylesSettingsTest, AShadowPartChangesNothingWhileTheShadowIsOff) {
    pane->setItsText(QStringLiteral("Shade"));
    pane->editSelectAllAction();
    ASSERT_FALSE(panel->shadowHasCB->value());
    const QStringList before = pane->undoNames();
    const QString text = pane->getDoc()->getXML();
    panel->SetShadow(true);
    QLineEdit* offset = panel->shadowOffsetCMB->qt()->lineEdit();
    offset->selectAll();
    QTest::keyClicks(offset, QStringLiteral("9"));
    QTest::keyClick(offset, Qt::Key_Return);
    EXPECT_EQ(pane->undoNames(), before);
    EXPECT_EQ(pane->getDoc()->getXML(), text);
    panel->SetShadow(false);
    EXPECT_EQ(pane->undoNames().size(), before.size() + 1);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Shadow"));
}

// A shadow number typed too long to be one (four hundred digits read as
// infinity) is stored as none, as the document readers take it: the text
// saves with no INF and reads back the same.
TEST_F(ccStylesSettingsTest, AShadowNumberTooLongToBeOneIsStoredAsNone) {
    pane->setItsText(QStringLiteral("Shade"));
    pane->editSelectAllAction();
    QCheckBox* has = panel->shadowHasCB->qt();
    QTest::mouseClick(has, Qt::LeftButton, Qt::NoModifier, QPoint(8, has->height() / 2));
    ASSERT_TRUE(panel->shadowHasCB->value());
    QLineEdit* blur = panel->shadowBlurCMB->qt()->lineEdit();
    blur->selectAll();
    QTest::keyClicks(blur, QString(400, QLatin1Char('9')));
    QTest::keyClick(blur, Qt::Key_Return);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Shadow"));
    const QString xml = pane->getDoc()->getXML();
    EXPECT_TRUE(xml.contains(QStringLiteral("sha=\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("INF"), Qt::CaseInsensitive));
    auto again = HeadlessTextControl::make();
    again->getDoc()->setXML(xml);
    EXPECT_EQ(again->getDoc()->getXML(), xml);
}

TEST_F(ccStylesSettingsTest, InvertTwiceRestoresBothColours) {
    pane->getDoc()->setPageBackgroundColor(fw::rgb(250, 240, 230));
    pane->setDefaultTextColor(fw::rgb(10, 20, 30));
    panel->UpdateDoc();
    panel->doctextcol->SetColorSilent(fw::rgb(10, 20, 30));
    for (const fw::Color back : {fw::rgb(10, 20, 30), fw::rgb(250, 240, 230)}) {
        panel->doctextcol->Command(QStringLiteral("Invert"));
        EXPECT_EQ(pane->getDoc()->getPageBackgroundColor().value() & 0xFFFFFF, back.value() & 0xFFFFFF);
    }
    EXPECT_EQ(pane->DefaultTextColor.value() & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(ccStylesSettingsTest, TheDefaultTabStopTypedIsOneStep) {
    pane->setDefaultTabStop(1.0);
    const QStringList before = pane->undoNames();
    QLineEdit* field = panel->TabStopTF->qt();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("0.5"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(pane->DefaultTabStop(), 0.5);
    ASSERT_EQ(pane->undoNames().size(), before.size() + 1);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Default TabStop"));
    pane->getUndoManager()->undo();
    EXPECT_DOUBLE_EQ(pane->DefaultTabStop(), 1.0);
}

} // namespace
