// Completing the word before the caret. Tab asks for the options of the
// prefix (the run of word characters and full stops just before the caret,
// within its paragraph): none inserts a tab, one inserts its rest at once,
// more open the pop-up beside the caret, which the next caret drawing
// places and shows.
//
// The options come from the host's AutoCompleteOptions handler, or else
// from the control's own list. That list is sorted once, when it is set, in
// the system's order that ignores letter case, and searched by halving, so
// the lookup that every caret drawing makes costs a search and a walk over
// the matches only. An option continues in the case of the prefix's last
// letter: after "App" in small letters, after "APP" in capitals.
#include <algorithm>

#include <QApplication>
#include <QRegularExpression>

#include "framework/core/Text.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/ui/FTAutoCompleteWindow.h"
#include "richtext/ui/FormattedText.h"

namespace tv {

// What the pop-up asks of its control. The control owns it; when the
// control goes, the pop-up goes first (dropCompletionLink).
class FormattedText::CompletionLink final : public FTAutoCompleteWindow::Owner {
public:
    explicit CompletionLink(FormattedText& control) : control_(control) {}
    void getAutoCompleteOptions(QString& prefix, QStringList& options) override {
        control_.getAutoCompleteOptions(prefix, options);
    }
    void hideAutoComplete() override { control_.hideAutoComplete(); }
    void insertText(const QString& text) override { control_.insertCompletion(text); }
    bool callKeyDown(const QString& key) override { return control_.completionKeyDown(key); }
    int controlHeight() const override { return control_.height(); }

    QPointer<FTAutoCompleteWindow> popup;

private:
    FormattedText& control_;
};

void FormattedText::dropCompletionLink(CompletionLink* link) {
    if (!link)
        return;
    delete link->popup.data();
    delete link;
}

FTAutoCompleteWindow* FormattedText::autoCompleteWindow() const {
    return dynamic_cast<FTAutoCompleteWindow*>(m_wAutoComplete.data());
}

// --- options at the caret -----------------------------------------------------------------------------

void FormattedText::getAutoCompleteOptions(QString& prefix, QStringList& options) {
    if (!doc)
        throw fw::NilObjectException(QStringLiteral("The formatted-text control has no document before it opens"));
    FTInsertionPoint* caret = doc->getInsertionPoint();
    if (AutoCompleteOptions(caret, prefix, options))
        return;
    options.clear();
    prefix = getAutoCompletePrefix(*caret, QStringLiteral("\\w"), QStringLiteral("."));
    if (prefix.isEmpty())
        return;
    auto i = PrefixBinarySearch(m_arsAutoCompleteOption, prefix);
    if (i < 0)
        return;
    const char16_t last = prefix.back().unicode();
    const bool capital = last >= u'A' && last <= u'Z';
    for (; i < m_arsAutoCompleteOption.size(); ++i) {
        const QString& entry = m_arsAutoCompleteOption.at(i);
        if (!fw::sameText(entry.left(prefix.size()), prefix))
            break;
        if (fw::sameText(entry, prefix))
            continue;   // a word already complete is not offered
        options << (capital ? entry.toUpper() : entry.toLower());
    }
}

QString FormattedText::getAutoCompletePrefix(const FTInsertionPoint& insertionPoint, const QString& wordPattern,
                                             const QString& extraCharacters) const {
    const auto paragraph = insertionPoint.getCurrentParagraph();
    if (!paragraph)
        return {};
    // Objects are character 0 here, which no word pattern takes.
    const QString text = paragraph->getText(true);
    if (text.isEmpty())
        return {};
    const qsizetype end = std::clamp<qsizetype>(insertionPoint.getOffset()->offset, 0, text.size());
    const QRegularExpression word(wordPattern);
    const auto belongs = [&](QChar c) {
        return (!extraCharacters.isEmpty() && c == extraCharacters.front()) || word.match(QString(c)).hasMatch();
    };
    qsizetype start = end;
    while (start > 0 && belongs(text.at(start - 1)))
        --start;
    return text.mid(start, end - start);
}

qsizetype FormattedText::PrefixBinarySearch(const QStringList& list, const QString& prefix) {
    qsizetype lo = 0, hi = list.size() - 1;
    const auto n = prefix.size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fw::compareText(list.at(mid).left(n), prefix) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == hi && fw::sameText(list.at(lo).left(n), prefix))
        return lo;
    return -1;
}

void FormattedText::setAutoCompleteOptions(QStringList& options) {
    // The caller's list is left sorted, as the search needs its copy to be.
    std::stable_sort(options.begin(), options.end(),
                     [](const QString& a, const QString& b) { return fw::compareText(a, b) < 0; });
    m_arsAutoCompleteOption = options;
}

// --- the pop-up -----------------------------------------------------------------------------------------

void FormattedText::showAutoComplete(const QString& prefix, const QStringList& options) {
    m_bAutoCompleteVisible = true;
    if (!completionLink_)
        completionLink_.reset(new CompletionLink(*this));
    auto* popup = autoCompleteWindow();
    if (!popup) {
        popup = new FTAutoCompleteWindow(*completionLink_, nullptr);
        // A window of its own, but the control's child: it goes with it.
        popup->setParent(this, popup->windowFlags());
        m_wAutoComplete = popup;
        completionLink_->popup = popup;
    }
    popup->Display(prefix, options);
}

void FormattedText::hideAutoComplete() {
    auto* popup = autoCompleteWindow();
    if (!m_bAutoCompleteVisible || !popup)
        return;
    // The state is cleared first: closing moves the focus, which may ask again.
    m_wAutoComplete = nullptr;
    m_bAutoCompleteVisible = false;
    // Left by a key or a click in it, the pop-up gives the keys back to the
    // control; left because another window took the focus, it does not.
    const bool hadKeys = QApplication::activeWindow() == popup;
    popup->closeWindow();
    if (hadKeys) {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
}

void FormattedText::PositionAutoCompleteWindow(std::int64_t x, std::int64_t y) {
    auto* popup = autoCompleteWindow();
    if (!AutoComplete || !m_bAutoCompleteVisible || !popup)
        return;
    // The caret's top left on the screen, through the windows that hold the
    // control; the list opens 10 points right of it.
    const QPoint at = mapToGlobal(QPoint(int(x), int(y))) + QPoint(10, 0);
    if (popup->left() != at.x() || popup->top() != at.y())
        popup->setBounds(at.x(), at.y(), popup->contentWidth(), popup->contentHeight());
    if (!popup->isVisible()) {
        popup->showWindow();
        popup->raise();
        popup->activateWindow();
    }
}

bool FormattedText::hasAutoCompleteOptions() {
    if (!AutoComplete || !doc)
        return false;
    QString prefix;
    QStringList options;
    getAutoCompleteOptions(prefix, options);
    return !options.isEmpty();
}

// --- the Tab key ----------------------------------------------------------------------------------------

void FormattedText::handleAutoCompleteKey() {
    QString prefix;
    QStringList options;
    getAutoCompleteOptions(prefix, options);
    if (options.isEmpty())
        insertCompletion(QStringLiteral("\t"));
    else if (options.size() == 1)
        insertCompletion(options.front().mid(prefix.size()));
    else
        showAutoComplete(prefix, options);
}

// The accepted rest goes in through the insert command, so a subclass that
// changes what insertText does changes completion too, and is one step of
// its own in the history: undo takes back the completion, not the typed
// prefix. Nothing goes into a read-only control.
void FormattedText::insertCompletion(const QString& text) {
    if (!doc || text.isEmpty() || ReadOnly)
        return;
    insertWithUndo(QStringLiteral("Typing"), true, [&] { insertText(text); });
}

bool FormattedText::completionKeyDown(const QString& key) { return callKeyDown(key); }

} // namespace tv
