// The construct editor.
#include "grid/ui/ConstructDlg.h"

#include <QRegularExpression>

#include "framework/gui/NumberKeys.h"
#include "framework/core/Color.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Canvas.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/TextArea.h"
#include "framework/gui/TextField.h"
#include "grid/Construct.h"
#include "grid/ui/GridWindow.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/Settings.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// The constructor sets this tip for the type codes R and I, kCatTip2 for C and kCatTip3 for F;
// kCatTipLayout stays when there is no construct or its code is another.
const QString kCatTip1 = QStringLiteral(
    "Category terms, one on each line. For bare terms evenly distributed numeric ranges are automatically assigned "
    "to the categories, but ranges may also be specified by putting the rating value or range before the name, e.g. "
    "\"1 very low\" or \"2 4 medium\"");
const QString kCatTip2 = QStringLiteral(
    "Category terms, one on each line. The underlying rating scale is automatically set from 1 to the number of "
    "terms specified. Ranges may also be specified in terms of this rating scale by putting a range before a term, "
    "e.g. \"2 4 medium\"");
const QString kCatTip3 = QStringLiteral(
    "Category terms, one on each line. For bare terms evenly distributed numeric ranges are automatically assigned "
    "to the categories, but ranges may also be specified by putting the rating value or range before the name, e.g. "
    "\"0 1.2 very low\" or \"2.0 4.0 medium\"or \"3.7 4 high gpa\"");
const QString kCatTipLayout =
    QStringLiteral("Category terms, one on each line.") + QChar(13) +
    QStringLiteral("For scales evenly distributed numeric ranges are automatically assigned to the categories, but "
                   "ranges may also be specified by putting the rating value or range before the name, e.g. \"1 very "
                   "low\" or \"2 4 medium\" or \"3.7 4 high gpa\"");

// A multi-line text area as the editor's note and terms are.
fw::TextArea* plainArea(fw::TextArea* area, const QString& font) {
    area->qt()->setFont(fw::makeFont(font, 10));
    area->qt()->setTabChangesFocus(true);
    return area;
}

} // namespace

// Builds the controls, then fills them from the construct the owner gives and hides those its type
// has no use for. With no construct the fields are left unfilled, and rangeChangeAgreed later
// finds nothing to ask about.
ConstructDlg::ConstructDlg(GridWindow& owner)
    : fw::Window(fw::WindowKind::MovableModal, 400, 220, owner.window()),
      itsGW_(fw::Ref<GridWindow>(owner.sharedAs<GridWindow>())) {
    setTitle(QStringLiteral("Construct Note & Categories"));
    setResizable(true);
    setMinSize(350, 200);
    setMaxSize(32000, 32000);
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    const QString font = AppSettings().Font;
    // Places within a parent canvas are given from its corner; controls
    // are placed in window coordinates.
    const auto inWindow = [](QWidget* parent, QRect r) {
        // The cast gives null for a null parent as well as for one that is no fw::Control, and the
        // place is then used as it stands. STRat, given as 4, 1 in RangeCnv at 0, 193, lands at 4,
        // 194 of the window.
        if (const auto* c = dynamic_cast<const fw::Control*>(parent))
            r.translate(c->left(), c->top());
        return r;
    };
    const auto label = [this, inWindow](QWidget* parent, const QString& name, QRect r, const QString& text, bool bold,
                                        Qt::Alignment align) {
        r = inWindow(parent, r);
        auto* l = add<fw::Label>(parent, name, r.x(), r.y(), r.width(), r.height());
        l->setFont(QStringLiteral("System"), 12, bold);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setText(text);
        return l;
    };
    const auto field = [this, &font, inWindow](QWidget* parent, const QString& name, QRect r) {
        r = inWindow(parent, r);
        auto* f = add<fw::TextField>(parent, name, r.x(), r.y(), r.width(), r.height());
        f->qt()->setFont(fw::makeFont(font, 10));
        return f;
    };

    STTitle = label(nullptr, QStringLiteral("STTitle"), {4, 0, 35, 20}, QStringLiteral("Note"), true, Qt::AlignLeft);
    STLabel = label(nullptr, QStringLiteral("STLabel"), {38, 0, 289, 20}, QStringLiteral("Construct"), false,
                    Qt::AlignHCenter);
    STLabel->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    STType = label(nullptr, QStringLiteral("STType"), {330, 0, 65, 20}, QStringLiteral("Categories"), false,
                   Qt::AlignRight);
    STType->setFont(QStringLiteral("System"), 12, false, true);
    STType->setAnchors(fw::AnchorTop | fw::AnchorRight);
    EFNote = plainArea(add<fw::TextArea>(QStringLiteral("EFNote"), 4, 20, 392, 60), font);
    EFNote->setAnchors(fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight);
    EFNote->setHelpTag(QStringLiteral("Construct annotation"));
    CategoriesLabel = label(nullptr, QStringLiteral("CategoriesLabel"), {4, 84, 65, 20}, QStringLiteral("Categories"),
                            true, Qt::AlignLeft);
    CatPlot = add<fw::CheckBox>(QStringLiteral("CatPlot"), 74, 84, 100, 20);
    CatPlot->setCaption(QStringLiteral("Use in plots"));
    CatPlot->setHelpTag(QStringLiteral("Use category names rather than rating values in plots"));
    BinTxt = label(nullptr, QStringLiteral("BinTxt"), {182, 84, 45, 20}, QStringLiteral("Bins"), true, Qt::AlignRight);
    BinTF = field(nullptr, QStringLiteral("BinTF"), {230, 84, 22, 18});
    CBOrdered = add<fw::CheckBox>(QStringLiteral("CBOrdered"), 264, 84, 80, 20);
    CBOrdered->setAnchors(fw::AnchorRight);
    CBOrdered->setCaption(QStringLiteral("Ordered"));
    CBOrdered->qt()->setFont(fw::makeFont(QStringLiteral("System"), 12, true));
    CBOrdered->setHelpTag(QStringLiteral(
        "Categories are ordered (this is default and assumed in Tavrola analyses\u2014however, modeling tools may be "
        "able to use the information that a category is not ordered)"));
    EFCat = plainArea(add<fw::TextArea>(QStringLiteral("EFCat"), 4, 104, 392, 60), font);
    // Neither top nor bottom is anchored, because WindowResized sets this area's top and height
    // itself.
    EFCat->setAnchors(fw::AnchorLeft | fw::AnchorRight);
    EFCat->setHelpTag(kCatTipLayout);
    // The range row: its four controls move, show and hide with it.
    RangeCnv = add<fw::Canvas>(QStringLiteral("RangeCnv"), 0, 193, 244, 23);
    RangeCnv->setAnchors(fw::AnchorLeft | fw::AnchorBottom);
    // Only the ground of the row: its fields take the focus, it none.
    RangeCnv->setAcceptFocus(false);
    STRat = label(RangeCnv, QStringLiteral("STRat"), {4, 1, 48, 20}, QStringLiteral("Range"), true, Qt::AlignRight);
    EFMin = field(RangeCnv, QStringLiteral("EFMin"), {56, 1, 70, 18});
    EFMin->setSpokenName(QStringLiteral("Lowest rating"));
    EFMin->setHelpTag(QStringLiteral("Minimum value for a rating (can be negative)"));
    STto = label(RangeCnv, QStringLiteral("STto"), {126, 1, 24, 14}, QStringLiteral("to"), true, Qt::AlignHCenter);
    EFMax = field(RangeCnv, QStringLiteral("EFMax"), {150, 1, 70, 18});
    EFMax->setSpokenName(QStringLiteral("Highest rating"));
    EFMax->setHelpTag(QStringLiteral("Maximum value for a rating"));
    cancelBtn = add<fw::PushButton>(QStringLiteral("cancelBtn"), 232, 194, 68, 20);
    cancelBtn->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    cancelBtn->setCaption(QStringLiteral("Cancel"));
    cancelBtn->setCancel(true);
    cancelBtn->setHelpTag(QStringLiteral("Close taking no action"));
    okButton = add<fw::PushButton>(QStringLiteral("okButton"), 312, 194, 68, 20);
    okButton->setAnchors(fw::AnchorRight | fw::AnchorBottom);
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setDefault(true);
    okButton->setHelpTag(QStringLiteral("Close and update with any changed data"));
    bind(okButton->Action, &ConstructDlg::okButton_Action);
    bind(cancelBtn->Action, &ConstructDlg::cancelBtn_Action);
    // The editor's only menu command, which does nothing.
    addMenuHandler(QStringLiteral("Untitled"), [](int) { return true; });

    for (fw::Label* l : {STTitle, STLabel})
        l->qt()->setFont(fw::makeFont(font, 12, l == STTitle));
    GeneralU::WindowPosition(this, owner.window(), 0, 0);

    const fw::Ref<Construct> c = owner.CGetConstruct();
    if (c) {
        // Kept for DoOK, which needs it to tell which of the two range fields holds the minimum.
        reversed_ = c->rev;
        STLabel->setText(c->GetIdentifierStr(QStringLiteral("\u2014")));
        // Its heading, said with its title as it opens: a reader says a
        // dialog's labels only from three words.
        setAccessibleDescription(STTitle->text() + QStringLiteral(": ") + STLabel->text());
        EFNote->setText(c->note);
        // The terms are shown with gEOL between them; DoOK turns whatever line ends the area then
        // holds into gCR before they go back.
        EFCat->setText(c->GetLabels(QStringLiteral(" ")).list().join(GeneralU::gEOL));
        EFMin->setText(c->GetEndValueStr(false));
        EFMax->setText(c->GetEndValueStr(true));
        STType->setText(c->GetTypeGenStr());
        CatPlot->setValue(c->PlotCat());
        CBOrdered->setValue(c->Ordered());
        BinTF->setText(QString::number(c->mBins));
        const QString code = c->GetTypeCodeStr();
        code_ = code;
        const bool numbers = code == QLatin1String("I") || code == QLatin1String("F");
        BinTxt->setVisible(numbers);
        BinTF->setVisible(numbers);
        CBOrdered->setVisible(code == QLatin1String("C"));
        RangeCnv->setVisible(code != QLatin1String("C"));
        if (code == QLatin1String("R")) {
            // The short range of ratings needs less room, so the row closes up from the left:
            // EFMin at 56 is now 25 wide, "to" moves from 126 to 81, and EFMax from 150 to 105.
            // The order matters, as each place is worked out from the control before it.
            EFMin->setWidth(25);
            EFMax->setWidth(25);
            STto->setLeft(EFMin->left() + EFMin->width());
            EFMax->setLeft(STto->left() + STto->width());
            EFCat->setHelpTag(kCatTip1);
        } else if (code == QLatin1String("C")) {
            EFCat->setHelpTag(kCatTip2);
        } else if (code == QLatin1String("I")) {
            EFCat->setHelpTag(kCatTip1);
        } else if (code == QLatin1String("F")) {
            EFCat->setHelpTag(kCatTip3);
        }
    }
    // The range's ends, read by OK: a scale of ratings or integers has whole
    // numbers at its ends (a fraction is refused in words, not cut), one of
    // numbers takes fractions.
    const bool whole = code_ == QLatin1String("R") || code_ == QLatin1String("I");
    for (fw::TextField* end : {EFMin, EFMax})
        fw::numberField(*end, whole ? fw::NumberTakes::Whole : fw::NumberTakes::Fraction, {QStringLiteral("OK:okButton")});
    // The heights given to the two areas when they were made are first values; this call sets the
    // ones that fit the window.
    WindowResized();
    showWindow();
    EFNote->focusTarget()->setFocus();
    // The insertion point after the note's last character.
    EFNote->setSelStart(int(EFNote->text().size()));
}

void ConstructDlg::WindowResized() {
    // A resize may come before the controls are made. EFCat is made after the others moved here,
    // so its test covers them too.
    if (!EFNote || !EFCat)
        return;
    // The 90 is 20 above the note, 5 under it, 20 for the row of the Categories label and 45 for
    // the bottom row; the two areas halve the rest. A content height of 320 gives 115 each: the
    // label stands at 140 and the terms run from 160 to 275.
    const int h = (contentHeight() - 90) / 2;
    EFNote->setHeight(h);
    CategoriesLabel->setTop(EFNote->top() + EFNote->height() + 5);
    for (fw::Control* c : std::initializer_list<fw::Control*>{CatPlot, CBOrdered, BinTxt, BinTF})
        c->setTop(CategoriesLabel->top());
    EFCat->setTop(CategoriesLabel->top() + CategoriesLabel->height());
    EFCat->setHeight(h);
}

void ConstructDlg::DoOK() {
    // CR LF must come first in the pattern: matched as a CR and then an LF it would become two
    // marks, and an empty term would appear between two lines.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString terms = EFCat->text();
    terms.replace(lineEnd, GeneralU::gCR);
    // The fields show the left and the right end; a construct shown with its
    // poles swapped has its maximum on the left.
    const QString left = fw::typedWithPoint(EFMin->text()), right = fw::typedWithPoint(EFMax->text());
    // With the poles swapped and the fields showing 5 and 1, minimum is the right field's 1 and
    // maximum the left field's 5, so what follows can count on the low end coming first.
    const QString& minimum = reversed_ ? right : left;
    const QString& maximum = reversed_ ? left : right;
    if (!rangeChangeAgreed(minimum, maximum))
        return;
    // If the grid window has gone there is nobody to hand the values to; they are dropped, and
    // okButton_Action still closes the editor.
    if (const auto owner = itsGW_.lock())
        owner->CDialogBack(EFNote->text(), terms, minimum, maximum, BinTF->text(), CatPlot->value(),
                           CBOrdered->value());
}

// Closes the editor only when both ends read as numbers and rangeChangeAgreed, called through
// DoOK, has left closing_ true. Otherwise the window stays open with what was typed.
void ConstructDlg::okButton_Action() {
    // A range of two decimal marks stays open to be mended, said why; a
    // comma is written as the point.
    for (fw::TextField* end : {EFMin, EFMax})
        if (!fw::readNumberField(*end))
            return;
    DoOK();
    if (!closing_)
        return;
    closeWindow();
}

// Decides whether OK may go on with these ends: true when there is nothing to ask or the user
// agrees, false when the ends are refused or the user declines. closing_ gets the same answer, as
// DoOK returns nothing to its caller.
bool ConstructDlg::rangeChangeAgreed(const QString& minimum, const QString& maximum) {
    // Set anew at each OK, since an earlier refusal may have left it false and would keep the
    // editor open for good.
    closing_ = true;
    const auto owner = itsGW_.lock();
    const fw::Ref<Construct> c = owner ? owner->CGetConstruct() : fw::Ref<Construct>();
    const bool ratings = code_ == QLatin1String("R"), integers = code_ == QLatin1String("I");
    if (!c || (!ratings && !integers) || c->Ranges.isEmpty())
        return true;
    const double low = c->Ranges[0]->Min, high = c->Ranges[0]->Max;
    const double newLow = fw::val(minimum), newHigh = fw::val(maximum);
    // The ends are compared as numbers, not as text, so another spelling of the same value is no
    // change.
    if (newLow == low && newHigh == high)
        return true;
    // Both messages put this after "from": a scale of 1 to 5 changed to 1 to 7 reads "from 1 to 5
    // to 1 to 7".
    const QString change = QStringLiteral("%1 to %2 to %3 to %4").arg(fw::str(low), fw::str(high), fw::str(newLow),
                                                                     fw::str(newHigh));
    // Ends the construct would not take leave its scale as it was: said so,
    // rather than OK closing on a scale that did not change.
    const bool outside = ratings && (newLow < -100 || newHigh > 100);
    // Equal ends are refused too: 5 to 5 leaves no scale. The bounds of -100 and 100 hold for
    // ratings alone. Where both faults meet, as in 200 to 150, the message about the bounds is
    // shown.
    if (!(newLow < newHigh) || outside) {
        GeneralU::ShowAlert(QStringLiteral("The scale cannot change from %1").arg(change),
                            outside ? QStringLiteral("The ends of a scale of ratings stand from -100 to 100.")
                                    : QStringLiteral("The lowest end of a scale must stand below its highest."),
                            this);
        closing_ = false;
        return false;
    }
    // Ratings are moved onto the new scale in proportion; integers keep
    // their values, and those outside the new scale are cleared.
    std::int64_t moved = 0;
    for (std::int64_t i = 0; i < c->Count(); ++i) {
        const fw::Variant cell = c->Value(i);
        // A cell that is a string or nil holds no number to move or clear, so it does not count.
        if (cell.isString() || cell.isNil())
            continue;
        // Cells hold the distance from the scale's low end, so `low` is added back: on a scale
        // from 1 a cell of 3 is the value 4. For integers cut to 1 to 3 that one counts; for
        // ratings any number counts, as all are moved.
        const double value = cell.toDouble() + low;
        if (ratings || value < newLow || value > newHigh)
            ++moved;
    }
    // With no value affected the change goes ahead unasked.
    if (moved == 0)
        return true;
    const QString count = moved == 1 ? QStringLiteral("one rating") : QStringLiteral("%1 ratings").arg(moved);
    // An answer of 1 is consent. Any other leaves closing_ false, so DoOK hands nothing over and
    // the editor stays open with the typed ends.
    closing_ = GeneralU::ShowConfirm(
                   QStringLiteral("Change the scale from %1?").arg(change),
                   ratings ? QStringLiteral("The construct's %1 will be moved onto the new scale, in proportion to "
                                            "where each stands on the old one.")
                                 .arg(count)
                           : QStringLiteral("The construct's %1 outside the new scale will be cleared.").arg(count),
                   this, QStringLiteral("Change Scale")) == 1;
    return closing_;
}

// Nothing has to be taken back, as the typed values reach the grid window through DoOK alone.
void ConstructDlg::cancelBtn_Action() { closeWindow(); }

} // namespace tv
