// The alert, the confirmation and the save question.
#include "text/ui/MessageDialogs.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPointer>

#include "framework/gui/ImageWell.h"
#include "framework/gui/Label.h"
#include "framework/gui/PushButton.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/TextFit.h"
#include "util/GeneralU.h"
#include "util/VersionU.h"
#include "util/ui/GeneralUPlacement.h"
#include "util/ui/Pictures.h"

namespace tv {

namespace {

const QColor kLabelText(0, 0, 100);
// A place where a line may break that shows nothing (zero width space).
constexpr QChar kBreak(0x200B);

fw::Window* windowOf(QWidget* w) { return w ? dynamic_cast<fw::Window*>(w->window()) : nullptr; }

QColor backColor() {
    const quint32 c = VersionU::gBackCol;
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

// A movable modal frame with a title bar, not resizable; a question that
// waits for its answer has no minimise or maximise box.
void frame(fw::Window& w, const QString& title, int width, int height, bool closeBox) {
    w.setTitle(title);
    w.setContentSize(width, height);
    w.setResizable(false);
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        f |= Qt::WindowCloseButtonHint;
    w.setWindowFlags(f);
}

// The heading and the explanation are the alert's name and description, and
// the labels that show them are tied to the alert: a screen reader reads the
// labels it finds tied to nothing as the alert's text besides, and would say
// the explanation twice.
void tieToAlert(fw::Window& alert, fw::Label& heading, fw::Label& explanation) {
    for (fw::Label* l : {&heading, &explanation})
        l->tieTo(&alert);
}

fw::Label* dialogLabel(fw::Window& w, const QString& name, int x, int y, int width, int height, double size, bool bold,
                 Qt::Alignment align, const QString& text) {
    auto* l = w.add<fw::Label>(name, x, y, width, height);
    l->setFont(QStringLiteral("Geneva"), size, bold);
    l->setMultiline(true);
    l->setAlignment(align | Qt::AlignTop);
    l->setTextColor(kLabelText);
    l->setText(text);
    return l;
}

// The heading and the text each take the lines they need: the text starts
// below the heading, as far below it as designed, and the dialog grows by
// what the two took beyond their places, its buttons moving down with its
// bottom. A heading and a text that fit leave the dialog as it was made.
void stackTexts(fw::Window& w, fw::Label& heading, fw::Label& text, std::initializer_list<fw::Control*> buttons) {
    int grown = 0;
    const int headingNeeds = fw::textNeed(heading).height();
    if (headingNeeds > heading.height()) {
        grown = headingNeeds - heading.height();
        heading.setHeight(headingNeeds);
    }
    text.setTop(text.y() + grown);
    const int textNeeds = fw::textNeed(text).height();
    if (textNeeds > text.height()) {
        grown += textNeeds - text.height();
        text.setHeight(textNeeds);
    }
    if (grown == 0)
        return;
    for (fw::Control* b : buttons)
        b->setTop(b->y() + grown);
    w.setContentSize(w.contentWidth(), w.contentHeight() + grown);
}

// A word longer than its label is wide would be cut where the label wraps
// (a long file name in a heading): the dialog widens by what the longest
// word of its labels lacks, its labels with it and the controls beside and
// below them (`movers`) moving over, as far as its screen leaves room; a
// word still too long is given a break between each of its characters, so
// that it reads whole over as many lines as it takes. Before stackTexts,
// which counts the lines at the width this leaves.
void fitLongWords(fw::Window& w, QWidget* parent, std::initializer_list<fw::Label*> labels,
                  std::initializer_list<fw::Control*> movers) {
    // What a label's wrap leaves of its width, a little short of the edge.
    constexpr int kSlack = 4;
    // The words parted at white space by a walk of the text's own, not by
    // Qt's split at a pattern: that one keeps its match and pattern for good
    // when the C allocator fails inside it, and a question parts its words
    // as it opens. (No white space is a surrogate: no character is cut.)
    const auto words = [](const QString& text) {
        QStringList found;
        qsizetype start = -1;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool space = i == text.size() || text.at(i).isSpace();
            if (space && start >= 0) {
                found.append(text.mid(start, i - start));
                start = -1;
            } else if (!space && start < 0) {
                start = i;
            }
        }
        return found;
    };
    int lacking = 0;
    for (fw::Label* l : labels) {
        const QFontMetrics m(l->qt()->font());
        for (const QString& word : words(l->text()))
            lacking = std::max(lacking, m.horizontalAdvance(word) + kSlack - l->width());
    }
    if (lacking <= 0)
        return;
    QWidget* over = parent ? parent->window() : nullptr;
    const QRect screen = fw::availableAreaOf(over ? *over : static_cast<QWidget&>(w));
    const int room = screen.isEmpty() ? 0 : screen.width() - fw::kFrameRoom.width() - w.contentWidth();
    const int grown = std::clamp(lacking, 0, std::max(0, room));
    if (grown > 0) {
        for (fw::Label* l : labels)
            l->setWidth(l->width() + grown);
        for (fw::Control* c : movers)
            c->setLeft(c->x() + grown);
        w.setContentSize(w.contentWidth() + grown, w.contentHeight());
    }
    if (grown == lacking)
        return;
    for (fw::Label* l : labels) {
        const QFontMetrics m(l->qt()->font());
        QString text = l->text();
        for (const QString& word : words(text)) {
            if (m.horizontalAdvance(word) + kSlack <= l->width())
                continue;
            QString broken;
            for (const QChar c : word) {
                if (!broken.isEmpty() && !c.isLowSurrogate() && !c.isMark())
                    broken += kBreak;
                broken += c;
            }
            text.replace(word, broken);
        }
        l->setText(text);
    }
}

fw::PushButton* button(fw::Window& w, const QString& name, int x, const QString& caption) {
    auto* b = w.add<fw::PushButton>(name, x, 100, 80, 20);
    b->setCaption(caption);
    b->qt()->setFont(fw::makeFont(QStringLiteral("System"), 11));
    return b;
}

fw::ImageWell* logo(fw::Window& w, const QString& name) {
    auto* well = w.add<fw::ImageWell>(name, 295, 5, 80, 80);
    if (const PictureRef p = Tavrola())
        well->setImage(*p);
    return well;
}

// Centres the dialog over its parent; without one it keeps its placement,
// or goes over `fallback` when one is given.
void centre(fw::Window& dialog, QWidget* parent, fw::Window* fallback) {
    fw::Window* over = windowOf(parent);
    GeneralU::WindowPosition(&dialog, over ? over : fallback, 0, 0);
}

// Shows a freshly made dialog modally; a dialog that could not be shown (no
// answer in a test, a failure of the platform) is freed before the error
// goes on.
template <class D>
void runModal(D* dialog) {
    QPointer<D> guard(dialog);
    try {
        dialog->showModal();
    } catch (...) {
        delete guard.data();
        throw;
    }
}

} // namespace

// --- alert ----------------------------------------------------------------------

bool AlertDlg::Run(const QString& heading, const QString& description, QWidget* parent) {
    runModal(new AlertDlg(heading, description, parent));
    return GeneralU::gAlertESC;
}

AlertDlg::AlertDlg(const QString& heading, const QString& description, QWidget* parent)
    : fw::Window(fw::WindowKind::Modal, 380, 126, windowOf(parent)) {
    frame(*this, QStringLiteral("Alert"), 380, 126, false);
    setAlert(heading, description);
    HeadingLbl = dialogLabel(*this, QStringLiteral("HeadingLbl"), 10, 10, 270, 30, 10, true, Qt::AlignLeft, heading);
    DescriptionLbl =
        dialogLabel(*this, QStringLiteral("DescriptionLbl"), 10, 50, 270, 70, 10, false, Qt::AlignLeft, description);
    tieToAlert(*this, *HeadingLbl, *DescriptionLbl);
    okBtn = button(*this, QStringLiteral("okBtn"), 295, QStringLiteral("OK"));
    okBtn->setDefault(true);
    TavrolaIcon = logo(*this, QStringLiteral("TavrolaIcon"));
    fitLongWords(*this, parent, {HeadingLbl, DescriptionLbl}, {okBtn, TavrolaIcon});
    stackTexts(*this, *HeadingLbl, *DescriptionLbl, {okBtn});
    bind(okBtn->Action, &AlertDlg::okBtn_Action);
    bind(DescriptionLbl->Open, &AlertDlg::DescriptionLbl_Open);
    GeneralU::gAlertESC = false;
    centre(*this, parent, fw::Window::frontWindow());
}

void AlertDlg::okBtn_Action() { closeWindow(); }

void AlertDlg::DescriptionLbl_Open() { setBackColor(backColor()); }

bool AlertDlg::Event_KeyDown(const QString& key) {
    if (!key.isEmpty() && key == GeneralU::gESC) {
        closeWindow();
        GeneralU::gAlertESC = true;
    }
    return false;
}

// --- confirmation -------------------------------------------------------------------

int ConfirmDlg::Run(const QString& heading, const QString& description, QWidget* parent,
                    const QString& okCaption) {
    runModal(new ConfirmDlg(heading, description, parent, okCaption));
    return GeneralU::gConfirm;
}

ConfirmDlg::ConfirmDlg(const QString& heading, const QString& description, QWidget* parent,
                       const QString& okCaption)
    : fw::Window(fw::WindowKind::Modal, 379, 126, windowOf(parent)) {
    frame(*this, QStringLiteral("Confirm"), 379, 126, true);
    setAlert(heading, description);
    HeadingLbl = dialogLabel(*this, QStringLiteral("HeadingLbl"), 10, 10, 270, 30, 10, true, Qt::AlignLeft, heading);
    descriptionLbl =
        dialogLabel(*this, QStringLiteral("descriptionLbl"), 10, 46, 270, 48, 10, false, Qt::AlignLeft, description);
    tieToAlert(*this, *HeadingLbl, *descriptionLbl);
    TavroIcon = logo(*this, QStringLiteral("TavroIcon"));
    cancelBtn = button(*this, QStringLiteral("cancelBtn"), 295, QStringLiteral("Cancel"));
    cancelBtn->setDefault(true);
    cancelBtn->setCancel(true);
    okButton = button(*this, QStringLiteral("okButton"), 210, okCaption.isEmpty() ? QStringLiteral("OK") : okCaption);
    fitLongWords(*this, parent, {HeadingLbl, descriptionLbl}, {cancelBtn, okButton, TavroIcon});
    stackTexts(*this, *HeadingLbl, *descriptionLbl, {cancelBtn, okButton});
    bind(okButton->Action, &ConfirmDlg::okButton_Action);
    bind(cancelBtn->Action, &ConfirmDlg::cancelBtn_Action);
    GeneralU::gConfirm = 0;
    centre(*this, parent, nullptr);
}

void ConfirmDlg::okButton_Action() {
    GeneralU::gConfirm = 1;
    closeWindow();
}

void ConfirmDlg::cancelBtn_Action() { closeWindow(); }

void ConfirmDlg::Event_Open() { setBackColor(backColor()); }

// --- save question ----------------------------------------------------------------

int SaveDlg::Run(const QString& heading, const QString& description, QWidget* parent, const QString& first,
                 const QString& second, const Form& form) {
    runModal(new SaveDlg(heading, description, parent, first, second, form));
    return GeneralU::gConfirm;
}

SaveDlg::SaveDlg(const QString& heading, const QString& description, QWidget* parent, const QString& first,
                 const QString& second, const Form& form)
    : fw::Window(fw::WindowKind::Modal, 379, 126, windowOf(parent)) {
    frame(*this, form.title.isEmpty() ? QStringLiteral("Save") : form.title, 379, 126, true);
    setAlert(heading, description);
    HeadingLbl = dialogLabel(*this, QStringLiteral("HeadingLbl"), 10, 15, 280, 16, 12, true, Qt::AlignHCenter, heading);
    descriptionLbl =
        dialogLabel(*this, QStringLiteral("descriptionLbl"), 10, 40, 280, 44, 10, false, Qt::AlignLeft, description);
    tieToAlert(*this, *HeadingLbl, *descriptionLbl);
    TavroIcon = logo(*this, QStringLiteral("TavroIcon"));
    // Each answer has its letter (Alt+S, Alt+D, Alt+C), so the question is
    // answered from the keyboard whichever button has the focus.
    SaveBtn = button(*this, QStringLiteral("SaveBtn"), 295, first.isEmpty() ? QStringLiteral("&Save") : first);
    CancelBtn = button(*this, QStringLiteral("CancelBtn"), 209, QStringLiteral("&Cancel"));
    // Escape answers Cancel, the one answer that neither writes nor loses anything.
    CancelBtn->setCancel(true);
    NoSaveBtn = button(*this, QStringLiteral("NoSaveBtn"), 80, second.isEmpty() ? QStringLiteral("&Don't Save") : second);
    fw::PushButton* byDefault = first.isEmpty() ? SaveBtn : CancelBtn;
    if (form.defaultAnswer == 1)
        byDefault = SaveBtn;
    else if (form.defaultAnswer == 2)
        byDefault = NoSaveBtn;
    else if (form.defaultAnswer == 0)
        byDefault = CancelBtn;
    byDefault->setDefault(true);
    fitLongWords(*this, parent, {HeadingLbl, descriptionLbl}, {SaveBtn, CancelBtn, NoSaveBtn, TavroIcon});
    stackTexts(*this, *HeadingLbl, *descriptionLbl, {SaveBtn, CancelBtn, NoSaveBtn});
    bind(SaveBtn->Action, &SaveDlg::SaveBtn_Action);
    bind(NoSaveBtn->Action, &SaveDlg::NoSaveBtn_Action);
    bind(CancelBtn->Action, &SaveDlg::CancelBtn_Action);
    GeneralU::gConfirm = 0;
    centre(*this, parent, nullptr);
}

void SaveDlg::SaveBtn_Action() {
    GeneralU::gConfirm = 1;
    closeWindow();
}

void SaveDlg::NoSaveBtn_Action() {
    GeneralU::gConfirm = 2;
    closeWindow();
}

void SaveDlg::CancelBtn_Action() { closeWindow(); }

void SaveDlg::Event_Open() {
    setBackColor(backColor());
}

} // namespace tv
