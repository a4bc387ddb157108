// The completion pop-up. Keys reach the list, which holds the focus while the
// pop-up is open: the list takes Tab (accept) and the Up and Down arrows (one
// row, no wrap, as a list does); every other key goes to the window's key
// handler, and the list keeps it from its own type-ahead search, so each key
// is handled exactly once.
#include "richtext/ui/FTAutoCompleteWindow.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextMetrics.h"
#include "framework/gui/ListBox.h"

namespace tv {

namespace {
constexpr QChar kTab(9), kReturn(13), kEscape(27), kUp(30), kDown(31);

bool isKeyCode(const QString& key, QChar code) { return key.size() == 1 && key.at(0) == code; }
} // namespace

FTAutoCompleteWindow::FTAutoCompleteWindow(Owner& owner, fw::Window* parent)
    : fw::Window(fw::WindowKind::Floating, kWidth, kHeight, parent), m_ftc(&owner) {
    // No title and no frame buttons: the pop-up is only its list.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setTitle(QString());
    setMaxSize(32000, 32000);

    lbOption = add<fw::ListBox>(QStringLiteral("lbOption"), 0, 0, kWidth, kHeight);
    lbOption->setAnchors(fw::AnchorAll);
    lbOption->setColumnCount(1);
    lbOption->setHasHeading(false);
    lbOption->setGridLines(false);
    lbOption->setHorizontalScrollBar(false);
    lbOption->model().setMultipleSelection(false);
    lbOption->setTextFont(QStringLiteral("System"));
    lbOption->setTextSize(0);
    bind(lbOption->KeyDown, &FTAutoCompleteWindow::lbOption_KeyDown);
    bind(lbOption->MouseDown, &FTAutoCompleteWindow::lbOption_MouseDown);
    bind(lbOption->MouseUp, &FTAutoCompleteWindow::lbOption_MouseUp);
    bind(lbOption->LostFocus, &FTAutoCompleteWindow::lbOption_LostFocus);
}

void FTAutoCompleteWindow::Display(const QString& prefix, const QStringList& options) {
    {
        // The list is refilled without hiding it: hiding would move the
        // focus away, which reads as the user leaving the pop-up.
        refilling_ = true;
        lbOption->setUpdatesEnabled(false);
        lbOption->deleteAllRows();
        for (const QString& option : options)
            lbOption->addRow(option);
        lbOption->setUpdatesEnabled(true);
        lbOption->focusTarget()->setFocus();
        if (lbOption->rowCount() > 0)
            lbOption->setListIndex(0);
        refilling_ = false;
    }
    m_sPrefix = prefix;

    const int height = std::min(lbOption->defaultRowHeight() * int(options.size()) + 4, m_ftc->controlHeight());
    const fw::TextFont system{QStringLiteral("System"), 0};
    int width = 0;
    const auto measured = std::min<qsizetype>(options.size(), kMeasuredOptions);
    for (qsizetype i = 0; i < measured; ++i)
        width = std::max(width, int(std::ceil(fw::textMetrics().width(system, options.at(i)))));
    width = std::clamp(width, kMinWidth, kMaxWidth);
    setContentSize(width, height);
    fw::Control::applyAnchorsOfChildren(content());
}

void FTAutoCompleteWindow::updateAutoComplete() {
    QString prefix;
    QStringList options;
    m_ftc->getAutoCompleteOptions(prefix, options);
    if (options.isEmpty())
        m_ftc->hideAutoComplete();
    else
        Display(prefix, options);
}

void FTAutoCompleteWindow::Event_Open() { lbOption->focusTarget()->setFocus(); }

bool FTAutoCompleteWindow::Event_KeyDown(const QString& key) {
    if (isKeyCode(key, kUp)) {
        moveSelection(-1);
        return false;
    }
    if (isKeyCode(key, kDown)) {
        moveSelection(1);
        return false;
    }
    if (isKeyCode(key, kReturn) || isKeyCode(key, kTab)) {
        acceptSelected();
        return false;
    }
    if (isKeyCode(key, kEscape)) {
        m_ftc->hideAutoComplete();
        return false;
    }
    const bool handled = m_ftc->callKeyDown(key);
    if (handled)
        updateAutoComplete();
    return handled;
}

bool FTAutoCompleteWindow::lbOption_KeyDown(const QString& key) {
    if (isKeyCode(key, kTab)) {
        acceptSelected();
        return true;
    }
    if (isKeyCode(key, kUp) || isKeyCode(key, kDown))
        return false;   // the list moves its selection by one row
    Event_KeyDown(key);
    return true;
}

bool FTAutoCompleteWindow::lbOption_MouseDown(int, int) { return true; }

void FTAutoCompleteWindow::lbOption_MouseUp(int x, int y) {
    const int row = lbOption->rowFromXY(x, y);
    if (row >= 0 && row < lbOption->rowCount())
        accept(lbOption->cell(row, 0));
}

void FTAutoCompleteWindow::lbOption_LostFocus() {
    if (!refilling_ && isVisible())
        m_ftc->hideAutoComplete();
}

void FTAutoCompleteWindow::accept(const QString& option) {
    // hideAutoComplete closes this window: what is needed afterwards is
    // taken first.
    Owner* owner = m_ftc;
    const QString prefix = m_sPrefix;
    owner->hideAutoComplete();
    if (option.size() > prefix.size())
        owner->insertText(option.mid(prefix.size()));
}

void FTAutoCompleteWindow::acceptSelected() {
    const int row = lbOption->listIndex();
    if (row >= 0 && row < lbOption->rowCount())
        accept(lbOption->cell(row, 0));
}

void FTAutoCompleteWindow::moveSelection(int step) {
    if (lbOption->rowCount() == 0)
        return;
    const int now = std::max(lbOption->listIndex(), 0);
    lbOption->setListIndex(std::clamp(now + step, 0, lbOption->rowCount() - 1));
}

} // namespace tv
