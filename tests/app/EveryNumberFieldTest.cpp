// Every number field of every window and dialog, as a user types into it:
// "10,5", "1,234.5", "8,5,1", "7,5" and "1x,5", typed key by key to the
// focused widget as the window system hands keys on (real keys on an X
// display: the end-to-end run starts this walk on one) and pasted, then
// what takes the field's value pressed (Return, the focus leaving by Tab,
// the button that reads it, a dialog's OK). A field that takes a fraction
// takes 10.5 and 7.5 and shows them with the point; a text of two marks, a
// mark after a letter, and any mark in a field of whole numbers is refused
// in words beside the field, which holds the text as typed, and nothing is
// read (a letter the field's keys drop as it is typed is not there to read,
// and its drop is said in words): never the number up to its first mark,
// nor the digits either side of a key dropped ("10,5" as 105). After each
// take the screen and a screen reader are read: the words of a refusal
// stand in a label beside the field, are told to the reader and are the
// field's description, and the focus stays in the field; a number read is
// what the field shows, with no words left standing.
#include "EveryWindowWalk.h"
#include "support/AssistiveClient.h"
#include "support/RealKeys.h"
#include "GridsWindowTestKit.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTest>

#include "analysis/GridSOCIO.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Numbers.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/GridFixtures.h"
#include "text/ui/KClick.h"

namespace {

using fw::NumberTakes;

const char* const kTyped[] = {"10,5", "1,234.5", "8,5,1", "7,5", "1x,5"};

// What a field that takes a fraction reads from a text of one mark.
double fractionOf(const QString& text) { return fw::valTyped(text); }

QLineEdit* lineOf(QWidget& field) {
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        return line;
    if (auto* control = dynamic_cast<fw::Control*>(&field))
        if (auto* line = qobject_cast<QLineEdit*>(control->focusTarget()))
            return line;
    return field.findChild<QLineEdit*>();
}

bool twoMarks(const QString& t) { return t.count(QLatin1Char(',')) + t.count(QLatin1Char('.')) > 1; }
bool hasLetter(const QString& t) {
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); });
}

// Drives one number field as a user does and notes what it did wrong.
class NumberFieldDriver {
public:
    explicit NumberFieldDriver(QWidget& window) : window_(window) {}

    // The field's text replaced by `text`, typed key by key or pasted, each
    // key to the widget that has the focus once the field was clicked (a
    // combo box, for its line edit).
    void enter(QLineEdit& line, const QString& text, bool pasted) const {
        // On a display the window manager's focus, not Qt's own idea of the
        // active window, decides where a real key goes.
        if (tvtest::onXcb() || QApplication::activeWindow() != line.window())
            keys_.activate(*line.window());
        QTest::mouseClick(&line, Qt::LeftButton, {}, QPoint(4, line.height() / 2));
        QWidget* to = target(line);
        keys_.press(QStringLiteral("ctrl+a"), to);
        if (text.isEmpty()) {
            keys_.press(QStringLiteral("Delete"), to);
        } else if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            keys_.press(QStringLiteral("ctrl+v"), to);
        } else {
            keys_.type(text, to);
        }
    }
    // Where the window system hands the field's keys: the widget the click
    // focused, the line edit or the combo box it stands in.
    static QWidget* target(QLineEdit& line) {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == &line || focused == line.parentWidget()) ? focused : &line;
    }
    // Presses what takes the field's value; false when it cannot be pressed
    // here (a button hidden or dimmed until there is something to compute).
    // A dialog's OK may end it: `settle` false leaves its deletion for the
    // caller's next look at the events.
    bool take(QLineEdit& line, const QString& taker, bool settle = true) const {
        if (taker == QLatin1String("Return")) {
            keys_.press(QStringLiteral("Return"), target(line));
        } else if (taker == QLatin1String("focus")) {
            keys_.press(QStringLiteral("Tab"), target(line));
        } else if (taker == QLatin1String("typing")) {
            // Nothing to press: the field took each key as it was typed.
        } else {
            QWidget* button = window_.findChild<QWidget*>(taker);
            // A control's Qt button takes the click, where it has one.
            if (auto* control = dynamic_cast<fw::Control*>(button))
                button = control->focusTarget();
            if (!button || !button->isVisible() || !button->isEnabled())
                return false;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        }
        if (settle)
            QApplication::processEvents();
        return true;
    }
    // One text entered and taken: what the field read or the refusal in
    // words it gave, as the field's kind asks. Empty when all was right.
    QString tryText(QWidget& field, const QString& taker, const QString& text, bool pasted) const {
        QLineEdit* line = lineOf(field);
        if (!line)
            return QStringLiteral("no line to type into");
        const int refusals = fw::numberRefusals(field), reads = fw::numbersRead(field);
        // A screen reader listens from the first key to what the take says.
        const tvtest::AssistiveClient reader;
        enter(*line, text, pasted);
        const QString entered = line->text();
        if (!take(*line, taker))
            return QStringLiteral("-");   // not pressable here
        const bool refused = fw::numberRefusals(field) > refusals;
        const bool read = fw::numbersRead(field) > reads;
        const double value = fw::lastNumberRead(field);
        const QString how = QStringLiteral("\"%1\" %2, %3: ").arg(text, pasted ? QStringLiteral("pasted") : QStringLiteral("typed"), taker);
        const bool fraction = fw::numberFieldTakes(field) == NumberTakes::Fraction;
        // A number read leaves no words of a refusal standing beside it.
        const auto noWordsStand = [&]() -> QString {
            if (const QLabel* note = fw::numberRefusalLabel(field); note && note->isVisible())
                return how + QStringLiteral("read, yet words of a refusal stand: ") + note->text();
            return {};
        };
        // A letter the field's keys dropped is not there: the drop was said
        // in words to the eye and the ear as the key came (a paste of it the
        // field's own check refuses whole), and what the field shows is what
        // is read.
        if (hasLetter(text) && !hasLetter(entered)) {
            if (!pasted && !refused)
                return how + QStringLiteral("dropped the letter without a word");
            if (!pasted && !reader.notices().contains(fw::lastNumberRefusal(field)))
                return how + QStringLiteral("dropped the letter, and a reader heard nothing of it");
            // What the field showed as the take came is what it read.
            if (read && value != fw::valTyped(entered))
                return how + QStringLiteral("shows %1, yet read %2").arg(entered, fw::str(value));
            if (read)
                return noWordsStand();
            if (!refused)
                return how + QStringLiteral("neither read nor refused in words");
            return {};
        }
        if (fraction && !twoMarks(text) && !hasLetter(text)) {
            const double expected = fractionOf(text);
            // Refused in words, when the number lies outside what the
            // field takes; never read as another number.
            // Refused in words (read, and then out of the field's range),
            // the words standing as after any refusal.
            if (refused)
                return fw::lastNumberRefusal(field).trimmed().isEmpty() ? how + QStringLiteral("refused without words")
                                                                         : shownRefused(field, *line, reader, how,
                                                                                        read ? fw::typedWithPoint(entered) : entered);
            if (!read || value != expected)
                return how + QStringLiteral("read %1 (%2), not %3")
                                 .arg(read ? fw::str(value) : QStringLiteral("nothing"), entered, fw::str(expected));
            if (line->text().contains(QLatin1Char(',')))
                return how + QStringLiteral("shows ") + line->text();
            return noWordsStand();
        }
        // Two marks, a letter, or a mark where the field takes whole
        // numbers: refused in words, held as typed, nothing read.
        if (!refused)
            return how + QStringLiteral("not refused in words (read %1)").arg(read ? fw::str(value) : QStringLiteral("nothing"));
        if (fw::lastNumberRefusal(field).trimmed().isEmpty())
            return how + QStringLiteral("refused without words");
        // A field read as it is typed took the text as far as it went.
        if (read && taker != QLatin1String("typing"))
            return how + QStringLiteral("refused, yet read as ") + fw::str(value);
        if (entered != text)
            return how + QStringLiteral("holds \"%1\", not the text as typed").arg(entered);
        return shownRefused(field, *line, reader, how, text);
    }
    // After a take that refused: the words stand in a label shown beside
    // the field, are its description to a reader, and were told to one; the
    // focus is in the field, and its text is as typed (no stored value
    // written back over it).
    static QString shownRefused(QWidget& field, QLineEdit& line, const tvtest::AssistiveClient& reader,
                                const QString& how, const QString& typed) {
        const QString why = fw::lastNumberRefusal(field);
        const QLabel* note = fw::numberRefusalLabel(field);
        if (!note || !note->isVisible() || note->text() != why)
            return how + QStringLiteral("refused, yet the words do not stand beside the field: ") + why;
        const QRect at(note->mapTo(field.window(), QPoint(0, 0)), note->size());
        const QRect of(field.mapTo(field.window(), QPoint(0, 0)), field.size());
        // Within the window, across from the field (from the part of the
        // window nearest it, where a panel narrower than the screen leaves
        // it beyond the window's edge), just below or above it.
        const int lastX = field.window()->width() - 1;
        const bool across = at.left() <= std::clamp(of.right(), 0, lastX) && at.right() >= std::clamp(of.left(), 0, lastX);
        const bool next = std::abs(at.top() - of.bottom()) <= 4 || std::abs(at.bottom() - of.top()) <= 4;
        if (!field.window()->rect().contains(at) || !across || !next)
            return how + QStringLiteral("the words stand away from the field (%1,%2 %3x%4; the field %5,%6 %7x%8)")
                             .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                             .arg(of.x()).arg(of.y()).arg(of.width()).arg(of.height());
        if (!reader.notices().contains(why))
            return how + QStringLiteral("refused, yet a reader was told nothing: ") + why;
        QWidget* focused = QApplication::focusWidget();
        if (!focused || (focused != &line && focused != line.parentWidget()))
            return how + QStringLiteral("refused, and the focus went to ") +
                   (focused ? focused->objectName() + QLatin1Char(' ') + focused->metaObject()->className()
                            : QStringLiteral("nothing"));
        if (focused->accessibleDescription() != why)
            return how + QStringLiteral("refused, yet a reader on the field hears ") + focused->accessibleDescription();
        if (line.text() != typed)
            return how + QStringLiteral("shows \"%1\" after the take, not the text as typed").arg(line.text());
        return {};
    }
    // Every text, typed and pasted, taken by every way the field names but
    // a dialog's OK, which ends the dialog (okTaken). Faults noted by name.
    void tryField(const QString& where, QWidget& field, QStringList& faults, QStringList& pressed) const {
        QLineEdit* line = lineOf(field);
        const QString before = line ? line->text() : QString();
        for (const QString& taker : fw::numberFieldTakenBy(field)) {
            if (taker.startsWith(QLatin1String("OK:")))
                continue;
            for (const char* text : kTyped)
                for (const bool pasted : {false, true}) {
                    const QString fault = tryText(field, taker, QString::fromLatin1(text), pasted);
                    if (fault == QLatin1String("-"))
                        break;
                    pressed << where + QLatin1Char(' ') + taker;
                    if (!fault.isEmpty())
                        faults << where + QStringLiteral(": ") + fault;
                }
        }
        // What it held typed again, so that a button that reads several
        // fields finds the others as they were.
        if (line)
            enter(*line, before, false);
    }

private:
    QWidget& window_;
    mutable tvtest::RealKeys keys_;
};

QString nameOf(const QWidget& w) {
    const auto* c = dynamic_cast<const fw::Control*>(&w);
    return c ? c->name() : w.objectName();
}

// Whether the widget is a declared number field or stands within one.
bool inNumberField(const QWidget& w) {
    for (const QWidget* at = &w; at; at = at->parentWidget()) {
        if (fw::isNumberField(*at))
            return true;
        if (at->isWindow())
            break;
    }
    return false;
}

// The walk of every window kind: each number field it shows is tried once,
// and a text field of the program's that refuses a typed letter (it takes
// numbers) is declared a number field.
class EveryNumberField : public tvtest::EveryWindowWalk {
protected:
    void SetUp() override {
        tvtest::EveryWindowWalk::SetUp();
        // A button that takes a field's number may then ask or tell in a
        // modal window (a net type's name taken already, say), each time the
        // walk presses it: each is answered with OK, as the fixture answers.
        for (int i = 0; i < 500; ++i)
            fw::TestHooks::answerModal([](fw::Window& w) {
                if (auto* alert = dynamic_cast<tv::AlertDlg*>(&w))
                    alert->okBtn->push();
                else
                    w.closeWindow();
            });
    }
    void look(const QString& kind, QWidget& window) override {
        const NumberFieldDriver driver(window);
        const QString base = kind.section(QStringLiteral(" \u203a "), 0, 0);
        lookForUndeclared(base, window, driver);
        QMap<QString, QList<QWidget*>> byOK;   // by the OK button that takes them
        // A button pressed may remake widgets of the window (a page's list).
        const QList<QWidget*> children = window.findChildren<QWidget*>();
        const QList<QPointer<QWidget>> widgets(children.begin(), children.end());
        for (QWidget* w : widgets) {
            if (!w || !fw::isNumberField(*w) || !w->isVisible() || !w->isEnabled())
                continue;
            const QString where = base + QLatin1Char('/') + nameOf(*w);
            for (const QString& taker : fw::numberFieldTakenBy(*w))
                if (taker.startsWith(QLatin1String("OK:")))
                    byOK[taker.mid(3)] << w;
            if (tried_.contains(where))
                continue;
            tried_.insert(where);
            driver.tryField(where, *w, faults_, pressed_);
        }
        // Every way of ending the dialog refuses first; the first takes.
        const QPointer<QWidget> dialog(&window);
        for (auto at = byOK.cbegin(); at != byOK.cend() && dialog && dialog->isVisible(); ++at)
            refuseByOK(base, *dialog, at.key(), at.value());
        if (!byOK.isEmpty() && dialog && dialog->isVisible())
            takeByOK(base, *dialog, byOK.firstKey(), byOK.first());
    }
    // A text field of the program's, not declared a number field, that drops
    // a letter typed into it takes numbers only: it is a number field the
    // walk of declared fields would miss. Its text is put back after.
    void lookForUndeclared(const QString& kind, QWidget& window, const NumberFieldDriver& driver) {
        const QList<QWidget*> children = window.findChildren<QWidget*>();
        const QList<QPointer<QWidget>> widgets(children.begin(), children.end());
        for (QWidget* w : widgets) {
            auto* control = w ? dynamic_cast<fw::Control*>(w) : nullptr;
            auto* line = control ? qobject_cast<QLineEdit*>(control->focusTarget()) : nullptr;
            if (!line) {
                auto* combo = control ? qobject_cast<QComboBox*>(control->focusTarget()) : nullptr;
                line = combo ? combo->lineEdit() : nullptr;
            }
            if (!line || line->isReadOnly() || !line->isVisible() || !line->isEnabled() || inNumberField(*w))
                continue;
            const QString where = kind + QLatin1Char('/') + nameOf(*w);
            if (looked_.contains(where))
                continue;
            looked_.insert(where);
            const QString before = line->text();
            // A field that takes numbers only drops the letter every time; on a
            // loaded display a key can reach another window while the window
            // manager still gives this one the focus, so it is typed again
            // before the field is taken to drop it.
            bool took = false;
            for (int attempt = 0; attempt < 3 && !took; ++attempt) {
                driver.enter(*line, QStringLiteral("x"), false);
                took = line->text().contains(QLatin1Char('x'));
            }
            if (!took)
                faults_ << where + QStringLiteral(": drops a typed letter, so takes numbers, yet is no declared number field");
            line->setText(before);
        }
    }
    // What a whole-number field is given where a dialog's OK is to take it,
    // and what it then reads.
    static QString takenText(const QWidget& field) {
        return fw::numberFieldTakes(field) == NumberTakes::Fraction ? QStringLiteral("1,5") : QStringLiteral("2");
    }
    static double takenValue(const QWidget& field) {
        return fw::numberFieldTakes(field) == NumberTakes::Fraction ? 1.5 : 2;
    }
    // A dialog's OK ends it once it takes what its fields hold: each text of
    // two marks pasted into each field is refused by OK first, and the
    // dialog stays.
    void refuseByOK(const QString& kind, QWidget& dialog, const QString& ok, const QList<QWidget*>& fields) {
        const NumberFieldDriver driver(dialog);
        const QPointer<QWidget> shown(&dialog);
        for (QWidget* field : fields) {
            const QString where = kind + QLatin1Char('/') + nameOf(*field);
            const QString before = lineOf(*field)->text();
            for (const char* text : {"1,234.5", "8,5,1"}) {
                const QString fault = driver.tryText(*field, ok, QString::fromLatin1(text), true);
                if (fault == QLatin1String("-"))
                    return;   // OK is dimmed until the dialog has what it needs
                pressed_ << where + QLatin1Char(' ') + ok;
                if (!fault.isEmpty())
                    faults_ << where + QStringLiteral(": ") + fault;
                if (!shown || !shown->isVisible())
                    return;
            }
            // What it held typed again: OK reads the next field only when
            // this one stands.
            driver.enter(*lineOf(*field), before, false);
        }
    }
    // Then "1,5" typed into every field that takes a fraction, and 2 into
    // every one that takes whole numbers, is taken by one OK.
    void takeByOK(const QString& kind, QWidget& dialog, const QString& ok, const QList<QWidget*>& fields) {
        const NumberFieldDriver driver(dialog);
        QHash<QWidget*, int> reads;
        for (QWidget* field : fields) {
            reads[field] = fw::numbersRead(*field);
            driver.enter(*lineOf(*field), takenText(*field), false);
            const QString shown = lineOf(*field)->text();
            if (shown != fw::str(takenValue(*field)))
                faults_ << kind + QLatin1Char('/') + nameOf(*field) +
                               QStringLiteral(": \"%1\" typed shows ").arg(takenText(*field)) + shown;
        }
        QList<QPointer<QWidget>> kept(fields.begin(), fields.end());
        if (!driver.take(*lineOf(*fields.first()), ok, false))
            return;
        for (const QPointer<QWidget>& field : kept)
            if (!field || fw::numbersRead(*field) <= reads[field] || fw::lastNumberRead(*field) != takenValue(*field))
                faults_ << kind + QLatin1Char('/') + (field ? nameOf(*field) : QStringLiteral("?")) +
                               QStringLiteral(": OK did not take ") + (field ? fw::str(takenValue(*field)) : QString());
        // The walk closes the dialog and lets it go.
    }

    QSet<QString> tried_, looked_;
    QStringList faults_, pressed_;
};

TEST_F(EveryNumberField, TakesACommaAsThePointAndRefusesTwoMarksInWords) {
    walkEveryWindow();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join(QLatin1Char('\n')).toStdString();
    // The walk reached the fields and pressed what takes them.
    pressed_.removeDuplicates();
    for (const char* expected :
         {"Grid/SRMin Return", "Grid/SRMin focus", "Grid/SRMax Return", "Collection/PowerTxt Return",
          "Collection/PowerTxt focus", "Crossplot options/DScale OKBut", "RidiRere Map options/DCutoff OKBut",
          "Match options/MPower OKBut", "Style options/FontSize OKBut", "Construct/EFMin okButton", "Construct/EFMax okButton",
          "Text style/TSize Apply", "Document/FontSizeCMB Return", "Document/shadowAngleCMB Return",
          "Document/LineSpacingCMB Return", "Document/leftTxt Return", "Document/TabStopTF Return",
          "Document styles/topPage Return", "Document styles/ScaleCMB Return", "Script/leftPage Return",
          "Script/ScaleCMB btnSavePref", "Script/FontSizeCMB Return", "Content export/DPE CopyBtn",
          "Content export/DPE SaveBtn", "Net styles/LabelSize NewNodes", "Net styles/FrameW ApplyNode",
          "NewMovie/EFTime typing", "NewGraphics/ParTT typing"})
        EXPECT_TRUE(pressed_.contains(QString::fromLatin1(expected)))
            << expected << "\n" << pressed_.join(QLatin1Char('\n')).toStdString();
}

// The Socio page's fields once an analysis is there to read them: its
// cut offs by Return, the focus leaving and the buttons that output the
// socionets and the mode grid, the scale and the places by their buttons.
class SocioNumberFields : public tvtest::GridsWindowFixture {
protected:
    void TearDown() override {
        while (!tv::GridWindow::OpenWindows().isEmpty())
            tv::GridWindow::OpenWindows().last()->Close();
        for (fw::Window* window : fw::Window::windows())
            if (window != w && !before_.contains(window))
                window->closeWindow();
        QApplication::processEvents();
        tvtest::GridsWindowFixture::TearDown();
    }
    QList<fw::Window*> before_ = fw::Window::windows();
};

TEST_F(SocioNumberFields, TakeACommaAsThePointAndRefuseTwoMarksInWords) {
    w->showWindow();
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 3; ++i)
        grids << tvtest::ratedGrid(tvtest::itemNames("e", 0, 5), tvtest::itemNames("c", 0, 4), i);
    add(grids);
    w->Update(1);
    ASSERT_TRUE(w->SocioBut->isVisibleTo(w));
    QTest::mouseClick(w->SocioBut, Qt::LeftButton, {}, w->SocioBut->rect().center());
    for (int i = 0; i < 1000 && w->SocioRunning(); ++i)
        QTest::qWait(5);
    ASSERT_FALSE(w->itsSOCIO.isNil());
    const NumberFieldDriver driver(*w);
    QStringList faults, pressed;
    for (fw::TextField* field : {w->SCutoff, w->SScale, w->MCutoff, w->DPFold}) {
        SCOPED_TRACE(field->name().toStdString());
        ASSERT_TRUE(fw::isNumberField(*field));
        ASSERT_TRUE(field->isVisible());
        driver.tryField(field->name(), *field, faults, pressed);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    pressed.removeDuplicates();
    EXPECT_EQ(pressed, QStringList({"SCutoff Return", "SCutoff focus", "SCutoff SocionetsBut", "SCutoff SocionetsDataBut",
                                    "SScale SocionetsBut", "MCutoff Return", "MCutoff focus", "MCutoff ModeGridBut",
                                    "DPFold ModeGridBut"}));
}

// The distributions and compare pages' fields once three grids are there to
// read them, each by the buttons that output with it: the decimal places
// by the mean grid and the histograms, the range of standard deviations by
// the histograms it picks, and the comparison's cut off, threshold and scale
// by the buttons that draw and open it.
TEST_F(SocioNumberFields, OfTheDistributionsAndComparePagesTakeACommaAsThePointAndRefuseTwoMarksInWords) {
    tv::MapWindow::Install();   // the histograms and the comparison open in net windows
    w->showWindow();
    QList<fw::Ref<tv::Grid>> grids;
    for (int i = 0; i < 3; ++i)
        grids << tvtest::ratedGrid(tvtest::itemNames("e", 0, 5), tvtest::itemNames("c", 0, 4), i);
    add(grids);
    w->Same[2]->setValue(true);
    w->Update(2);
    QTest::mouseClick(w->ABy[0]->qt(), Qt::LeftButton, {}, QPoint(4, w->ABy[0]->height() / 2));
    ASSERT_TRUE(w->ABy[0]->value());
    const NumberFieldDriver driver(*w);
    QStringList faults, pressed;
    const auto tryFields = [&](std::initializer_list<fw::TextField*> fields) {
        for (fw::TextField* field : fields) {
            SCOPED_TRACE(field->name().toStdString());
            ASSERT_TRUE(fw::isNumberField(*field));
            ASSERT_TRUE(field->isVisible());
            driver.tryField(field->name(), *field, faults, pressed);
        }
    };
    tryFields({w->DPA, w->ASD1, w->ASD2, w->ADP});
    w->Update(3);
    tryFields({w->CThreshold, w->CCutoff, w->CScale});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    pressed.removeDuplicates();
    EXPECT_EQ(pressed, QStringList({"DPA MeanGridBut", "ASD1 HistoBut", "ASD2 HistoBut", "ADP HistoBut",
                                    "CThreshold CompareBut", "CThreshold CompareOpenBut", "CCutoff CompareBut",
                                    "CCutoff CompareOpenBut", "CScale CompareBut", "CScale CompareOpenBut"}));
}

} // namespace
