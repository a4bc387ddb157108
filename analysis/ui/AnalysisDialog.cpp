// The analysis option dialogs' frame: the sheet, its heading and buttons,
// the controls as every dialog makes them, and OK's storing.
#include "analysis/ui/AnalysisDialog.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "framework/core/Color.h"
#include "framework/core/Fonts.h"
#include "framework/gui/CheckBox.h"
#include "framework/gui/Control.h"
#include "framework/gui/Label.h"
#include "framework/gui/NumberKeys.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/RadioButton.h"
#include "framework/gui/TextField.h"
#include "grid/AnalysisStrings.h"
#include "grid/Grid.h"
#include "grid/ui/GridWindow.h"
#include "util/VersionU.h"
#include "util/NumberRule.h"
#include "util/ui/NumberFieldCheck.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

const QString kSystem = QStringLiteral("System");
// One number as it is being typed: every prefix of a decimal number with an
// optional sign and exponent. Its decimal marks are let through for the
// field's reader to judge: a typed comma is the point, and a pasted text of
// two marks is refused in words rather than dropped or read in part.
const QRegularExpression& numberPattern() {
    static const QRegularExpression p(QStringLiteral(R"([-+]?[0-9.,]*([eE][-+]?[0-9]*)?)"));
    return p;
}

// Any text without TAB or line end.
const QRegularExpression& listPattern() {
    static const QRegularExpression p(QStringLiteral("[^\\t\\r\\n]*"));
    return p;
}

} // namespace

// Builds the frame only: a derived dialog adds its own fields and then calls openSheet. An empty
// run function is allowed, in which case OK stores the settings and computes nothing.
AnalysisDialog::AnalysisDialog(const fw::Ref<GridWindow>& gridWindow, const fw::Ref<Grid>& analysisGrid,
                               std::function<void()> run, const Frame& frame)
    : fw::Window(fw::WindowKind::Sheet, frame.width, frame.height, gridWindow->window()),
      itsGridWindow(gridWindow), analysisGrid_(analysisGrid), run_(std::move(run)), title_(frame.title) {
    setTitle(frame.title);
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(false);
    // A minimise box and nothing else in the title bar.
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setBackColor(fw::Color::fromValue(VersionU::gBackCol).toQColor());
    // A modeless dialog leaves the grid window usable while it is open. The grid is therefore
    // asked from the window each time, in windowGrid and store, rather than kept from here.
    if (frame.modeless)
        setWindowModality(Qt::NonModal);

    DMessage = label(nullptr, QStringLiteral("DMessage"),
                     {frame.headingLeft, 10, frame.headingWidth, frame.headingHeight},
                     frame.headingPrefix + itsGridWindow->GetECStr(frame.elementsOnly), true, Qt::AlignHCenter);
    CloseBut = add<fw::PushButton>(QStringLiteral("CloseBut"), frame.cancelLeft, frame.buttonsTop, 100, 20);
    CloseBut->setCaption(QStringLiteral("Cancel"));
    CloseBut->setHelpTag(QStringLiteral("Cancel dialog without changing parameters"));
    OKBut = add<fw::PushButton>(QStringLiteral("OKBut"), frame.okLeft, frame.buttonsTop, 100, 20);
    OKBut->setCaption(frame.okCaption);
    OKBut->setHelpTag(frame.okTip);
    OKBut->setDefault(true);
    // The dialog has no close box: Escape is the keyboard's way out, and
    // the buttons, below the fields, come last in the keyboard order.
    CloseBut->setCancel(true);
    bind(OKBut->Action, &AnalysisDialog::OKBut_Action);
    bind(CloseBut->Action, &AnalysisDialog::CloseBut_Action);
}

void AnalysisDialog::acceptNumberOnly(fw::TextField& field) {
    // The validator only filters what is typed and lets unfinished numbers such as "1e" stand; the
    // field is judged when OK calls readNumberFields. The field is the validator's parent and
    // deletes it.
    field.qt()->setValidator(new QRegularExpressionValidator(numberPattern(), field.qt()));
    fw::numberField(field, fw::NumberTakes::Fraction, {QStringLiteral("OK:OKBut")});
}

// Stops at the first number field that cannot be read, puts the focus there and returns false.
// Disabled fields are passed over, so a text left in an option that is switched off does not block
// OK.
bool AnalysisDialog::readNumberFields(fw::Window& dialog) {
    for (QWidget* w : dialog.findChildren<QWidget*>())
        if (fw::isNumberField(*w) && w->isEnabled() && !fw::readNumberField(*w)) {
            // The focus belongs to the control's inner target, which need not be the widget found
            // here.
            if (auto* control = dynamic_cast<fw::Control*>(w))
                control->focusTarget()->setFocus();
            return false;
        }
    return true;
}

QString AnalysisDialog::undoCaption(const QString& title) { return QStringLiteral("Change %1 Options").arg(title); }

// Call this when all controls have been made, since both the mnemonics and the choice of the first
// field depend on them.
void AnalysisDialog::openSheet() {
    giveButtonsMnemonics();
    GeneralU::WindowPosition(this, itsGridWindow->window(), 0, 0);
    showWindow();
    focusFirstField();
}

Grid& AnalysisDialog::windowGrid() const { return *itsGridWindow->Document(); }

void AnalysisDialog::OKBut_Action() {
    // The dialog's own CheckFields runs only after every enabled number field has been read, so it
    // need not deal with unreadable numbers. If either step refuses, nothing is stored and the
    // dialog stays open.
    if (!readNumberFields(*this) || !CheckFields())
        return;
    // An exception from here skips closeWindow, so the dialog and its entries remain for another
    // try.
    DoOK();
    closeWindow();
}

namespace {

// A map or plot stays one a net can hold and show: a size of at least a
// pixel, margins that neither eat the picture nor push it off every screen.
const NumberRule& scaleRule() {
    static const NumberRule r{QStringLiteral("The scale"), 1, double(AnalysisStrings::kMaxLength), false};
    return r;
}
const NumberRule& marginRule() {
    static const NumberRule r{QStringLiteral("Each margin"), 0, 1000, true};
    return r;
}

} // namespace

bool AnalysisDialog::checkScale(fw::TextField& scale) { return CheckNumberField(scale, scaleRule(), this).has_value(); }

// The letter V is accepted beside the numbers only when the caller asks for it; otherwise an empty
// text is passed as the mark.
bool AnalysisDialog::checkMargins(fw::TextField& margins, bool voronoiMark) {
    // One margin, or two; a second left empty is the first one again.
    return CheckNumberListField(margins, marginRule(), 2, true, this, voronoiMark ? QStringLiteral("V") : QString());
}

// Each of the two scales obeys the rule of checkScale, from 1 up to kMaxLength.
bool AnalysisDialog::checkScales(fw::TextField& scales) {
    return CheckNumberListField(scales, scaleRule(), 2, false, this);
}

// The caller sets how many spacings the field may hold; each may be 0, unlike a scale.
bool AnalysisDialog::checkSpacing(fw::TextField& spacing, int most) {
    static const NumberRule r{QStringLiteral("Each spacing"), 0, double(AnalysisStrings::kMaxSpacing), true};
    return CheckNumberListField(spacing, r, most, true, this);
}

QString AnalysisDialog::listAsLeft(const fw::TextField& list, const QString& stored) {
    return NumberListAsLeft(list.text(), stored);
}

void AnalysisDialog::CloseBut_Action() { closeWindow(); }

// Stores and runs as one unit: either both succeed, or the settings, the undo list and the
// window's state return to what they were and the exception goes on to the caller.
void AnalysisDialog::DoOK() {
    GridWindow& w = *itsGridWindow;
    // These three are read before SetParam, because storing records an edit that can change all of
    // them.
    const bool wasChanged = w.Changed;
    const std::int64_t state = w.currState;
    const qsizetype steps = w.UndoData.size();
    // Values kept by an earlier OK must not be put back by a failure of this one.
    kept_.clear();
    try {
        SetParam();
        if (run_)
            run_();
    } catch (...) {
        // The settings come back from the kept values, not by undoing, because changes to the
        // analysis grid are not recorded as edits.
        putBack();
        // Drops only the steps added since the start: with 4 before and 5 now, one is popped.
        while (w.UndoData.size() > steps)
            w.UndoPop();
        // Set after the restoring above, so that nothing done there can alter the flag or the
        // state again.
        w.Changed = wasChanged;
        w.currState = state;
        throw;
    }
}

// Remembers the values a grid had before the first store of this OK. A later call for the same
// grid returns at once, since by then the grid holds new values; all keys of a grid must therefore
// come with its first store. This also covers an analysis grid that is the window's own grid.
void AnalysisDialog::keep(const fw::Ref<Grid>& grid, const QList<Param>& params) {
    for (const Kept& k : kept_)
        if (k.grid.get() == grid.get())
            return;
    // Whether the grid held the key itself is remembered too, because Data alone does not tell a
    // stored value from a default.
    for (const Param& p : params)
        kept_.append({grid, p.key, grid->DataExists(p.key), grid->Data(p.key)});
}

void AnalysisDialog::putBack() {
    // A key the grid did not hold before goes back to its default, not to a copy of the value once
    // read.
    for (const Kept& k : kept_)
        k.grid->setData(k.key, k.own ? k.value : k.grid->DataDefault(k.key));
    kept_.clear();
}

void AnalysisDialog::store(const QList<Param>& params, bool inAnalysisGrid) {
    const fw::Ref<Grid> own = itsGridWindow->Document();
    // Keeping has to precede the writing below, or putBack would restore the new values.
    keep(own, params);
    if (inAnalysisGrid)
        keep(analysisGrid_, params);
    // The whole list is one edit under one caption, and the function tells RecordEdit whether any
    // value really changed.
    itsGridWindow->RecordEdit(undoCaption(title_), [&] {
        bool changed = false;
        for (const Param& p : params)
            changed = own->DataSetIfChanged(p.key, p.text) || changed;
        return changed;
    });
    // The analysis grid is written directly, without an undo step; only the window's own grid
    // records the edit.
    if (inAnalysisGrid)
        for (const Param& p : params)
            analysisGrid_->setData(p.key, p.text);
}

fw::Label* AnalysisDialog::label(QWidget* parent, const QString& name, QRect r, const QString& text, bool bold,
                                 Qt::Alignment align) {
    auto* l = add<fw::Label>(parent, name, r.x(), r.y(), r.width(), r.height());
    l->setFont(kSystem, 12, bold);
    // Callers choose the horizontal alignment only; the vertical centring is always added.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setText(text);
    return l;
}

fw::CheckBox* AnalysisDialog::checkBox(QWidget* parent, const QString& name, QRect r, const QString& caption,
                                       const QString& tip, bool bold) {
    auto* c = add<fw::CheckBox>(parent, name, r.x(), r.y(), r.width(), r.height());
    c->qt()->setFont(fw::makeFont(kSystem, 12, bold));
    c->setCaption(caption);
    c->setHelpTag(tip);
    return c;
}

fw::RadioButton* AnalysisDialog::radio(QWidget* parent, const QString& name, int index, QRect r,
                                       const QString& caption, const QString& tip) {
    auto* b = add<fw::RadioButton>(parent, name, r.x(), r.y(), r.width(), r.height(), index);
    b->qt()->setFont(fw::makeFont(kSystem, 12));
    b->setCaption(caption);
    b->setHelpTag(tip);
    return b;
}

fw::TextField* AnalysisDialog::numberField(QWidget* parent, const QString& name, QRect r, const QString& tip,
                                           Qt::Alignment align) {
    auto* f = listField(parent, name, r, tip);
    f->setAlignment(align);
    // Must follow listField, whose validator it replaces: a line edit uses one validator at a
    // time, and the list's would let letters through.
    acceptNumberOnly(*f);
    return f;
}

fw::TextField* AnalysisDialog::listField(QWidget* parent, const QString& name, QRect r, const QString& tip) {
    auto* f = add<fw::TextField>(parent, name, r.x(), r.y(), r.width(), r.height());
    f->qt()->setFont(fw::makeFont(kSystem, 12));
    f->setHelpTag(tip);
    f->qt()->setValidator(new QRegularExpressionValidator(listPattern(), f->qt()));
    return f;
}

// Gives null for a negative index, a missing control or one that is not a radio button, so callers
// test the result.
fw::RadioButton* AnalysisDialog::radioAt(const QString& group, int index) const {
    return index < 0 ? nullptr : dynamic_cast<fw::RadioButton*>(findControl(group, index));
}

// The index given to each button, not the order of making, is the value that chosen returns: 0
// Specified, 1 Numeric, 2 Category.
void AnalysisDialog::ratingsForm(int top, int specifiedLeft, int numericLeft, int categoryLeft) {
    const QString useInPlots = QStringLiteral("\"Use in plots\"");
    const QString group = QStringLiteral("RatCat");
    radio(nullptr, group, 2, {categoryLeft, top, 80, 20}, QStringLiteral("Category"),
          QStringLiteral("Ratings form is determined by category names and numbers regardless of the %1 setting")
              .arg(useInPlots));
    radio(nullptr, group, 1, {numericLeft, top, 80, 20}, QStringLiteral("Numeric"),
          QStringLiteral("Ratings form is numeric regardless of the %1 setting").arg(useInPlots));
    radio(nullptr, group, 0, {specifiedLeft, top, 80, 20}, QStringLiteral("Specified"),
          QStringLiteral("Ratings form is that defined by the %1 option of the construct").arg(useInPlots));
}

// Returns the index of the button that is on, or `none` when no button is; indices without a
// button are skipped.
int AnalysisDialog::chosen(const QString& group, int count, int none) const {
    int on = none;
    for (int i = 0; i < count; ++i)
        if (fw::RadioButton* b = radioAt(group, i); b && b->value())
            on = i;
    return on;
}

// Sets every button of the group, so the old choice is cleared as well: count 3 and index 1 turn
// on button 1 and turn off 0 and 2. An index outside the range turns all of them off.
void AnalysisDialog::choose(const QString& group, int count, int index) {
    for (int i = 0; i < count; ++i)
        if (fw::RadioButton* b = radioAt(group, i))
            b->setValue(i == index);
}

} // namespace tv
