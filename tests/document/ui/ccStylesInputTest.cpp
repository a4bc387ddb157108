// What a user types, pastes and reads in the style panel and its style
// editor, with real keys and clicks: numbers the document takes are bounded
// as the direct commands and the reader bound them, a refused number
// records no step, and the saved file holds no "INF" or "NaN" and reopens
// with the same numbers; a page margin that does not fit is refused with
// what fits, and the ruler follows Undo and Redo; the name typed into the
// editor is kept through a ticked box, and a new paragraph style starts
// from "Normal"; the font box and the description name the font in use.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QToolTip>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "app/AppTestSupport.h"
#include "app/MenuBarNormal.h"
#include "document/FDocument.h"
#include "document/ui/ClickSwitch.h"
#include "document/ui/FPane.h"
#include "document/ui/FWindow.h"
#include "framework/gui/Printing.h"
#include "document/ui/cTabRule.h"
#include "document/ui/ccStyles.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/ComboBox.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PopupMenu.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "util/FileTypes.h"
#include "util/NumU.h"
#include "support/Soon.h"

namespace {

using namespace tv;

// The paragraph features a number can reach, as one value each.
struct Features {
    double lineSpacing, indent, left, right, before, after;
    bool operator==(const Features&) const = default;
};

void PrintTo(const Features& f, std::ostream* os) {
    *os << "(spacing " << f.lineSpacing << ", indent " << f.indent << ", left " << f.left << ", right " << f.right
        << ", before " << f.before << ", after " << f.after << ")";
}

Features featuresOf(const FTParagraph& p) {
    return {p.getLineSpacing(), p.getFirstIndent(), p.getLeftMargin(), p.getRightMargin(), p.getBeforeParagraphSpace(),
            p.getAfterParagraphSpace()};
}

bool finite(const Features& f) {
    for (double v : {f.lineSpacing, f.indent, f.left, f.right, f.before, f.after})
        if (!std::isfinite(v))
            return false;
    return true;
}

class ccStylesInputTest : public tvtest::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        FileTypes::Register();
        Openers::Register(OpenerKind::Doc, nullptr);
        MenuBarNormal();
        w = new FWindow;
        w->SplitSet(1);
        w->showWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        panel = w->ccStyl();
        pane = w->ftc();
        pane->setItsText(QStringLiteral("one\rtwo"));
        pane->getDoc()->selectAll();
        panel->UpdateControls();
    }

    static void click(QWidget* widget, QPoint at = QPoint(8, 8)) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
    static void tick(fw::CheckBox* box) { click(box->qt(), QPoint(8, box->qt()->height() / 2)); }
    // The field's text replaced by typing, key by key (the field's key
    // filter takes what it takes).
    static void typeInto(QLineEdit* field, const QString& text) {
        click(field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // The field's text replaced by Ctrl+A and a paste of the text, then Return.
    static void pasteInto(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        click(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(field->text(), text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The paragraph switch: opens or closes the style editor on paragraph styles.
    void paragraphSwitch() {
        click(panel->ParaCS, QPoint(9, 9));
        QApplication::processEvents();
    }
    // The six number fields of a paragraph style with their definition boxes.
    struct Field {
        const char* name;
        QLineEdit* edit;
        fw::CheckBox* box;
    };
    std::vector<Field> fields() const {
        return {{"line spacing", panel->LineSpacingCMB->qt()->lineEdit(), panel->SpaceDefCB},
                {"indent", panel->indentTxt->qt(), panel->IndentDefCB},
                {"left", panel->leftTxt->qt(), panel->LeftDefCB},
                {"right", panel->rightTxt->qt(), panel->RightDefCB},
                {"before", panel->beforeTxt->qt(), panel->BeforeDefCB},
                {"after", panel->afterTxt->qt(), panel->AfterDefCB}};
    }
    Features paragraph(int i) const { return featuresOf(*pane->getDoc()->getParagraph(i)); }

    // Saves the window under the name, checks the file with xmllint (well
    // formed, no attribute that is "INF" or "NaN") and opens it again.
    FWindow* saveAndReopen(const QString& name) {
        const fw::FolderItem file = root.child(name);
        answer.path = file.nativePath();
        pane->DoSave();
        EXPECT_TRUE(file.exists());
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty()) {
            ADD_FAILURE() << "xmllint is missing (dev/install-deps installs it)";
        } else {
            QProcess check;
            check.start(xmllint, {QStringLiteral("--xpath"),
                                  QStringLiteral("count(//@*[translate(., 'infa', 'INFA') = 'INF' or "
                                                 "translate(., 'infa', 'INFA') = '-INF' or "
                                                 "translate(., 'infa', 'INFA') = 'NAN'])"),
                                  file.nativePath()});
            EXPECT_TRUE(check.waitForFinished(10000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
            EXPECT_EQ(check.readAllStandardOutput().trimmed(), QByteArray("0"));
        }
        closeAll();
        App().OpenFile(file);
        const QList<FWindow*> docs = windowsOf<FWindow>();
        return docs.size() == 1 ? docs[0] : nullptr;
    }

    FWindow* w = nullptr;
    ccStyles* panel = nullptr;
    FPane* pane = nullptr;
};

// "1" with 300 zeros typed into each number of the editor (and "1e300",
// of which the key filter keeps "1300"), its box ticked, New: the style
// and its paragraphs keep bounded values, and the file reopens the same.
TEST_F(ccStylesInputTest, TheStyleEditorStoresOnlyWhatTheDocumentCanHold) {
    const Features before = paragraph(0);
    paragraphSwitch();
    ASSERT_TRUE(panel->bEditing);
    ASSERT_TRUE(panel->bPara);
    const QString huge = QStringLiteral("1") + QString(300, QLatin1Char('0'));
    int made = 0;
    for (const QString& text : {huge, QStringLiteral("1e300")}) {
        for (const Field& f : fields()) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(f.name), text.left(6)).toStdString());
            typeInto(f.edit, text);
            if (!f.box->value())
                tick(f.box);
            const QString name = QStringLiteral("Big%1").arg(++made);
            typeInto(panel->NameTxt->qt(), name);
            click(panel->NewPB->qt());
            const auto style = pane->getDoc()->getParagraphStyleByName(name);
            ASSERT_TRUE(style);
            // Spacing out of range is single spacing; margins and spaces
            // that do not fit the page are not taken.
            EXPECT_GE(style->getLineSpacing(), 0);
            EXPECT_LE(style->getLineSpacing(), 10);
            for (double v : {style->getFirstIndent(), style->getLeftMargin(), style->getRightMargin(),
                             style->getBeforeSpace(), style->getAfterSpace()})
                EXPECT_LE(std::fabs(v), 11.0);
            if (QLatin1String(f.name) == QLatin1String("line spacing")) {
                EXPECT_TRUE(style->isLineSpacingDefined());
                EXPECT_EQ(style->getLineSpacing(), 1);
            }
        }
    }
    // The last style applied to both paragraphs once the editor is closed.
    paragraphSwitch();
    ASSERT_FALSE(panel->bEditing);
    pane->getDoc()->selectAll();
    const auto last = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Big%1").arg(made));
    ASSERT_TRUE(last);
    pane->setParagraphStyle(last->getId());
    const Features shown = paragraph(0);
    EXPECT_TRUE(finite(shown));
    EXPECT_EQ(shown.lineSpacing, before.lineSpacing);
    EXPECT_EQ(paragraph(1), shown);

    FWindow* again = saveAndReopen(QStringLiteral("styled.tavrodoc"));
    ASSERT_NE(again, nullptr);
    const auto doc = again->ftc()->getDoc();
    EXPECT_EQ(featuresOf(*doc->getParagraph(0)), shown);
    EXPECT_EQ(featuresOf(*doc->getParagraph(1)), shown);
    for (int i = 1; i <= made; ++i) {
        SCOPED_TRACE(i);
        const auto kept = doc->getParagraphStyleByName(QStringLiteral("Big%1").arg(i));
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->getLineSpacing(), 1);
    }
}

// "1e400" pasted into each paragraph number and into the default tab box,
// then Return: nothing that is no finite number is applied and no step is
// recorded; a huge finite interval is held to the widest page. Saved and
// reopened, the numbers are the same.
TEST_F(ccStylesInputTest, APastedNumberBeyondThePageIsRefusedAndTheFileReopensTheSame) {
    const Features start = paragraph(0);
    for (const Field& f : fields()) {
        SCOPED_TRACE(f.name);
        const auto steps = pane->undoNames().size();
        pasteInto(f.edit, QStringLiteral("1e400"));
        EXPECT_EQ(paragraph(0), start);
        EXPECT_EQ(paragraph(1), start);
        EXPECT_EQ(pane->undoNames().size(), steps);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        panel->UpdateControls();
    }
    // A space of 1e300 points is finite but beyond the page: refused too.
    {
        const auto steps = pane->undoNames().size();
        pasteInto(panel->beforeTxt->qt(), QStringLiteral("1e300"));
        EXPECT_EQ(paragraph(0), start);
        EXPECT_EQ(pane->undoNames().size(), steps);
        panel->UpdateControls();
    }
    // One that fits is applied, as one step over both paragraphs.
    pasteInto(panel->beforeTxt->qt(), QStringLiteral("36"));
    EXPECT_EQ(paragraph(0).before, 0.5);
    EXPECT_EQ(paragraph(1).before, 0.5);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Paragraph Margins"));

    const double interval = pane->DefaultTabStop();
    auto steps = pane->undoNames().size();
    pasteInto(panel->TabStopTF->qt(), QStringLiteral("1e400"));
    EXPECT_EQ(pane->DefaultTabStop(), interval);
    EXPECT_EQ(pane->undoNames().size(), steps);
    pasteInto(panel->TabStopTF->qt(), QStringLiteral("1e300"));
    EXPECT_EQ(pane->DefaultTabStop(), 50);
    EXPECT_EQ(pane->undoNames().size(), steps + 1);
    // The default stops of a line with a tab stay finite numbers.
    pane->getDoc()->selectAll();
    pane->setItsText(QStringLiteral("a\tb\rtwo"));
    pane->updateFull();

    const Features kept = paragraph(0);
    FWindow* again = saveAndReopen(QStringLiteral("pasted.tavrodoc"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ftc()->DefaultTabStop(), 50);
    EXPECT_EQ(featuresOf(*again->ftc()->getDoc()->getParagraph(0)), kept);
}

// A paragraph style with Space before 2 pt and Space after 0 pt; "1e400"
// pasted into Space before, Return, Update: only the refused space is
// dropped, and the style keeps its space after.
TEST_F(ccStylesInputTest, ARefusedSpaceBeforeLeavesTheSpaceAfterOfTheUpdatedStyle) {
    paragraphSwitch();
    ASSERT_TRUE(panel->bEditing);
    ASSERT_TRUE(panel->bPara);
    typeInto(panel->beforeTxt->qt(), QStringLiteral("2"));
    if (!panel->BeforeDefCB->value())
        tick(panel->BeforeDefCB);
    typeInto(panel->afterTxt->qt(), QStringLiteral("0"));
    if (!panel->AfterDefCB->value())
        tick(panel->AfterDefCB);
    typeInto(panel->NameTxt->qt(), QStringLiteral("Spaced"));
    click(panel->NewPB->qt());
    const auto made = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Spaced"));
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->isBeforeSpaceDefined());
    EXPECT_EQ(made->getBeforeSpace(), NumU::PtToInch(2.0, 2));
    ASSERT_TRUE(made->isAfterSpaceDefined());
    EXPECT_EQ(made->getAfterSpace(), 0);

    pasteInto(panel->beforeTxt->qt(), QStringLiteral("1e400"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->UpdatePB->isEnabled(), 10000);
    click(panel->UpdatePB->qt());
    const auto updated = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Spaced"));
    ASSERT_TRUE(updated);
    EXPECT_FALSE(updated->isBeforeSpaceDefined());
    EXPECT_TRUE(updated->isAfterSpaceDefined());
    EXPECT_EQ(updated->getAfterSpace(), 0);
    EXPECT_TRUE(std::isfinite(updated->getBeforeSpace()));
}

// A number that is no finite number in the document (however it came
// there) stops the save before anything is written, with the reason.
TEST_F(ccStylesInputTest, ASaveOfANonFiniteNumberSaysWhyAndWritesNothing) {
    // The setters take no such number: the attribute record changed whole.
    const auto p = pane->getDoc()->getParagraph(1);
    auto a = p->getParagraphAttributes();
    a.beforeSpace = std::numeric_limits<double>::infinity();
    p->setParagraphAttributes(a);
    pane->XChanged = true;
    const fw::FolderItem file = root.child(QStringLiteral("refused.tavrodoc"));
    pane->itsFile = file;
    pane->DoSave();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("\"refused.tavrodoc\" could not be saved"));
    EXPECT_TRUE(dialogs[0].explanation.contains(QStringLiteral("The length is not a finite number (INF)")))
        << dialogs[0].explanation.toStdString();
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(pane->XChanged);
    EXPECT_FALSE(pane->inhibitUpdates());
}

// A left margin of 99 inches typed and Return: refused with what fits, the
// right margin untouched, no step. One that fits is one "Margins" step, and
// the ruler's scale follows it through Undo and Redo, which the Edit menu
// offers by name.
TEST_F(ccStylesInputTest, AMarginThatDoesNotFitIsRefusedAndTheRulerFollowsUndoAndRedo) {
    // On letter paper, whatever the printer setup starts with: its width
    // reads whole in the refusal below.
    fw::PrinterSetup letter;
    letter.setPageSize(QSizeF(612, 792));
    w->takePageSize(letter, false);
    const auto doc = pane->getDoc();
    w->TabRule()->setUse(true);
    cTabRule* rule = w->TabRule();
    const double left = doc->getLeftMargin(), right = doc->getRightMargin(), page = doc->getPageWidth();
    const double inch = 72 * pane->getScale();
    const auto enter = [&](const QString& text) {
        typeInto(panel->leftPage->qt(), text);
        QTest::keyClick(panel->leftPage->qt(), Qt::Key_Return);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
    };
    enter(QStringLiteral("2"));
    ASSERT_EQ(doc->getLeftMargin(), 2);
    EXPECT_EQ(doc->getRightMargin(), right);
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("Margins"));
    EXPECT_DOUBLE_EQ(rule->mMarginL, 2 * inch);

    fw::MenuItem* undo = fw::MenuBar::model().find(QStringLiteral("EditUndo"));
    fw::MenuItem* redo = fw::MenuBar::model().find(QStringLiteral("EditRedo"));
    ASSERT_TRUE(undo && redo);
    const struct {
        Qt::KeyboardModifiers keys;
        double margin;
        bool undoOn, redoOn;
    } rows[] = {
        {Qt::ControlModifier, left, false, true},
        {Qt::ControlModifier | Qt::ShiftModifier, 2, true, false},
        {Qt::ControlModifier, left, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.margin);
        pane->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pane, Qt::Key_Z, r.keys);
        // The panel shows the margin on its next refresh.
        EXPECT_SOON_EQ(panel->leftPage->text(), NumU::RoundStr(r.margin, 2));
        EXPECT_EQ(doc->getLeftMargin(), r.margin);
        EXPECT_EQ(doc->getRightMargin(), right);
        EXPECT_DOUBLE_EQ(rule->mMarginL, r.margin * inch);
        EXPECT_EQ(panel->leftPage->text(), NumU::RoundStr(r.margin, 2));
        EXPECT_EQ(pane->LeftMargin, r.margin);
        undo->setEnabled(false);
        redo->setEnabled(false);
        fw::MenuBar::updateEnabling(w);
        if (r.undoOn) {
            EXPECT_TRUE(undo->enabled());
            EXPECT_EQ(undo->text(), QStringLiteral("&Undo Margins"));
        }
        EXPECT_EQ(redo->enabled(), r.redoOn);
        if (r.redoOn) {
            EXPECT_EQ(redo->text(), QStringLiteral("&Redo Margins"));
        }
    }

    // 99 inches: refused with what fits beside the right margin; nothing
    // changes and no step is recorded.
    const auto steps = pane->undoNames().size();
    enter(QStringLiteral("99"));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].kind, tvtest::DialogKind::Alert);
    EXPECT_EQ(dialogs[0].message, QStringLiteral("Margin Does Not Fit the Page"));
    EXPECT_EQ(dialogs[0].explanation,
              QStringLiteral("A left margin of 99 inches does not fit a page %1 inches wide beside a right margin of "
                             "%2: at most %3 inches fits. The margins stay as they were.")
                  .arg(fw::str(page), right == 1 ? QStringLiteral("1 inch") : fw::str(right) + QStringLiteral(" inches"),
                       fw::str(page - 0.5 - right)));
    EXPECT_EQ(doc->getLeftMargin(), left);
    EXPECT_EQ(doc->getRightMargin(), right);
    EXPECT_EQ(pane->undoNames().size(), steps);
    EXPECT_EQ(panel->leftPage->text(), NumU::RoundStr(left, 2));
    EXPECT_DOUBLE_EQ(rule->mMarginL, left * inch);
}

// "Memo" typed over the shown "Normal", then a definition box clicked: the
// name stays, and New makes "Memo" with the features shown, which the
// paragraph style menu applies at once when the editor is closed.
TEST_F(ccStylesInputTest, ANameTypedStaysThroughATickAndNewMakesThatStyleFromTheOneShown) {
    paragraphSwitch();
    ASSERT_TRUE(panel->bEditing);
    ASSERT_EQ(panel->NameTxt->text(), QStringLiteral("Normal"));
    const auto normal = pane->getDoc()->getDefaultParagraphStyle();
    typeInto(panel->NameTxt->qt(), QStringLiteral("Memo"));
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Memo"));
    // "Normal" defines every feature: the box is cleared, then ticked again.
    for (const bool ticked : {false, true}) {
        tick(panel->italicDefCB);
        EXPECT_EQ(panel->italicDefCB->value(), ticked);
        EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Memo"));
    }
    click(panel->NewPB->qt());
    const auto memo = pane->getDoc()->getParagraphStyleByName(QStringLiteral("Memo"));
    ASSERT_TRUE(memo);
    EXPECT_TRUE(memo->isItalicDefined());
    EXPECT_EQ(memo->isFontNameDefined(), normal->isFontNameDefined());
    EXPECT_EQ(memo->getFontName(), normal->getFontName());
    EXPECT_EQ(memo->getFontSize(), normal->getFontSize());
    EXPECT_EQ(pane->undoNames().last(), QStringLiteral("New Paragraph Style"));
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Memo"));
    EXPECT_EQ(panel->ParaStylePM->text(), QStringLiteral("Memo"));
    // The default style is still "Normal", unchanged.
    EXPECT_EQ(pane->getDoc()->getDefaultParagraphStyle().get(), normal.get());

    // A name typed over another style's and a change of the chosen style:
    // the stored name comes back.
    typeInto(panel->NameTxt->qt(), QStringLiteral("Other"));
    panel->SetupParaStyleMenu(QStringLiteral("Normal"));
    panel->SetParagraphStyle();
    EXPECT_EQ(panel->NameTxt->text(), QStringLiteral("Normal"));

    // Closed, the editor leaves the menu free to apply "Memo" at once.
    paragraphSwitch();
    ASSERT_FALSE(panel->bEditing);
    pane->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
    panel->UpdateControls();
    ASSERT_EQ(panel->ParaStylePM->text(), QStringLiteral("Normal"));
    QTest::keyClick(panel->ParaStylePM->qt(), Qt::Key_M);
    EXPECT_EQ(pane->getDoc()->getParagraph(0)->getParagraphStyle(), memo->getId());
}

// A font that is not installed: the font box shows the one the text is
// drawn in, and the description of "Normal" in that font names its font
// before its size.
TEST_F(ccStylesInputTest, AFontThatIsNotInstalledShowsTheFontInUse) {
    const QString missing = QStringLiteral("No Such Font 7");
    ASSERT_EQ(fw::fontFamily(missing), QStringLiteral("DejaVu Sans"));
    const auto doc = pane->getDoc();
    doc->selectAll();
    pane->changeFont(missing);
    panel->UpdateControls();
    EXPECT_EQ(panel->FontPM->text(), QStringLiteral("DejaVu Sans"));

    const auto normal = doc->getDefaultParagraphStyle();
    normal->setFontName(missing);
    normal->setFontSize(12);
    paragraphSwitch();
    ASSERT_TRUE(panel->bEditing);
    ASSERT_EQ(panel->NameTxt->text(), QStringLiteral("Normal"));
    const QString description = panel->FormatTxt->text();
    EXPECT_TRUE(description.startsWith(missing + QStringLiteral(", 12 pts"))) << description.toStdString();
}

} // namespace

namespace {

using namespace tv;

// Whether the field draws a caret: it is drawn as itself and as it draws
// read-only, which shows no caret and is otherwise alike.
bool drawsACaret(QLineEdit* field) {
    const QImage drawn = field->grab().toImage();
    field->setReadOnly(true);
    const QImage without = field->grab().toImage();
    field->setReadOnly(false);
    return drawn != without;
}

// A number typed, then the focus taken elsewhere: the panel shows the
// text's values again, and no number field draws a caret, the one typed
// into included (the panel selects the numbers it shows, and Qt draws a
// caret beside a selection, focused or not).
TEST_F(ccStylesInputTest, NoNumberFieldDrawsACaretOnceTheFocusIsElsewhere) {
    const struct {
        const char* name;
        std::function<void()> leave;
    } rows[] = {
        {"Return, which applies it", [this] { QTest::keyClick(panel->beforeTxt->qt(), Qt::Key_Return); }},
        {"a click into the text", [this] { click(pane, QPoint(20, 12)); }},
        {"a click on a box of the style editor", [this] { tick(panel->BeforeDefCB); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit* typed = panel->beforeTxt->qt();
        typeInto(typed, QStringLiteral("12"));
        ASSERT_TRUE(typed->hasFocus());
        row.leave();
        ASSERT_FALSE(typed->hasFocus());
        // The panel shows what the text's selection has, as its timer does.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->ccStylesTimer->isActive(); }));
        for (fw::TextField* f : {panel->indentTxt, panel->leftTxt, panel->rightTxt, panel->beforeTxt,
                                 panel->afterTxt, panel->topPage, panel->leftPage, panel->rightPage,
                                 panel->bottomPage, panel->TabStopTF}) {
            SCOPED_TRACE(f->name().toStdString());
            if (f->qt()->isVisible() && !f->qt()->hasFocus()) {
                EXPECT_FALSE(drawsACaret(f->qt()));
            }
        }
        click(pane, QPoint(20, 12));
    }
}

// A decimal comma typed into a number field, in the C locale and in de_DE:
// a field that takes a fraction shows and takes it as the point, a second
// mark and a mark in a field of whole numbers are refused with words next to
// the field, and a pasted comma is read as the point too; the saved file
// holds the point.
TEST_F(ccStylesInputTest, ADecimalCommaIsTakenAsThePointOrRefusedInWords) {
    const QLocale before;
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const auto doc = pane->getDoc();

        typeInto(panel->leftPage->qt(), QStringLiteral("1,5"));
        EXPECT_EQ(panel->leftPage->text(), QStringLiteral("1.5"));
        QTest::keyClick(panel->leftPage->qt(), Qt::Key_Return);
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        EXPECT_EQ(doc->getLeftMargin(), 1.5);

        typeInto(panel->TabStopTF->qt(), QStringLiteral("0,25"));
        QTest::keyClick(panel->TabStopTF->qt(), Qt::Key_Return);
        EXPECT_EQ(pane->defaultTabStop(), 0.25);

        // A second mark is refused in words, and the text is held as typed.
        typeInto(panel->leftPage->qt(), QStringLiteral("1,5,"));
        EXPECT_EQ(panel->leftPage->text(), QStringLiteral("1,5,"));
        EXPECT_EQ(fw::standingNumberRefusal(*panel->leftPage), QStringLiteral("A number takes one decimal mark."));
        // Mended, so that the margins are taken again.
        typeInto(panel->leftPage->qt(), QStringLiteral("1,5"));

        // The font size takes whole numbers: the comma is refused in words.
        QLineEdit* size = panel->FontSizeCMB->qt()->lineEdit();
        typeInto(size, QStringLiteral("1,"));
        EXPECT_EQ(size->text(), QStringLiteral("1,"));
        const QString said = fw::standingNumberRefusal(*panel->FontSizeCMB);
        EXPECT_TRUE(said.contains(QStringLiteral("whole numbers"))) << said.toStdString();

        // A paste passes no key filter; the comma is still the point.
        pasteInto(panel->rightPage->qt(), QStringLiteral("0,75"));
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        EXPECT_EQ(doc->getRightMargin(), 0.75);
    }
    QLocale::setDefault(before);
    FWindow* again = saveAndReopen(QStringLiteral("comma.tavrodoc"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ftc()->getDoc()->getLeftMargin(), 1.5);
    EXPECT_EQ(again->ftc()->getDoc()->getRightMargin(), 0.75);
}

// A value taken by Return arms the panel's refresh; a value typed or
// pasted into a field before that refresh runs (a quick hand, a loaded
// machine) is the user's next one: the refresh leaves it and its focus, and
// Return takes it, not the text the refresh would have shown.
TEST_F(ccStylesInputTest, WhatIsTypedBeforeTheArmedRefreshRunsIsKeptAndTaken) {
    const struct Row {
        const char* name;
        fw::TextField* field;
        const char* first;
        const char* next;
        bool pasted;
        double read;
    } rows[] = {
        {"indent typed", panel->indentTxt, "7,5", "3,5", false, 3.5},
        {"indent pasted", panel->indentTxt, "7,5", "3,5", true, 3.5},
        {"right page margin pasted", panel->rightPage, "0,75", "0,5", true, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit* line = row.field->qt();
        typeInto(line, QString::fromLatin1(row.first));
        QTest::keyClick(line, Qt::Key_Return);
        ASSERT_TRUE(panel->ccStylesTimer->isActive());
        const QString next = QString::fromLatin1(row.next);
        if (row.pasted) {
            QGuiApplication::clipboard()->setText(next);
            click(line);
            QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        } else {
            typeInto(line, next);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->ccStylesTimer->isActive(); }));
        EXPECT_EQ(line->text(), row.pasted ? next : fw::typedWithPoint(next));
        EXPECT_TRUE(line->hasFocus());
        const int reads = fw::numbersRead(*row.field);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_GT(fw::numbersRead(*row.field), reads);
        EXPECT_EQ(fw::lastNumberRead(*row.field), row.read);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !panel->ccStylesTimer->isActive(); }));
        click(pane, QPoint(20, 12));
    }
}

// A field clicked into from the line spacing's box keeps the focus, and the
// keys typed next reach it: the box takes the listed row its text names as
// the focus leaves it, and that applied change does not take the focus to
// the text.
// A size or transparency refused by Return keeps its text as typed through
// the panel's refresh, the words standing beside it: the value in force
// written over it would hide what was refused. Mended, it is taken.
TEST_F(ccStylesInputTest, ARefusedSizeOrTransparencyKeepsItsTextThroughTheRefresh) {
    const struct Row {
        const char* name;
        fw::ComboBox* field;
        const char* mended;
    } rows[] = {
        {"font size", panel->FontSizeCMB, "14"},
        {"transparency", panel->TransparencyCMB, "30"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QLineEdit* line = row.field->qt()->lineEdit();
        pasteInto(line, QStringLiteral("1,5"));
        EXPECT_SOON(!panel->ccStylesTimer->isActive());
        QApplication::processEvents();
        EXPECT_EQ(line->text(), QStringLiteral("1,5"));
        EXPECT_TRUE(fw::standingNumberRefusal(*row.field).contains(QStringLiteral("whole numbers")))
            << fw::standingNumberRefusal(*row.field).toStdString();
        EXPECT_TRUE(line->hasFocus());
        typeInto(line, QString::fromLatin1(row.mended));
        EXPECT_TRUE(fw::standingNumberRefusal(*row.field).isEmpty());
        const int reads = fw::numbersRead(*row.field);
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_GT(fw::numbersRead(*row.field), reads);
        EXPECT_EQ(fw::lastNumberRead(*row.field), fw::valTyped(QString::fromLatin1(row.mended)));
    }
}

TEST_F(ccStylesInputTest, AFieldClickedIntoFromTheLineSpacingKeepsTheFocus) {
    QComboBox* spacing = panel->LineSpacingCMB->qt();
    ASSERT_GT(spacing->count(), 1);
    const QString row = spacing->itemText(1);
    typeInto(spacing->lineEdit(), row);
    QLineEdit* before = panel->beforeTxt->qt();
    click(before);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(spacing->currentText(), row);
    EXPECT_SOON(!panel->ccStylesTimer->isActive());
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(pane->getDoc()->getParagraph(0)->getLineSpacing(), fw::valTyped(row));
}

} // namespace
