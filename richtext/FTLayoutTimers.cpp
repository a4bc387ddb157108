// The document's background passes and the document operations that make,
// feed and release them, with the whole-document passes that run at once.
#include "richtext/FTLayoutTimers.h"

#include <QPointer>

#include "framework/core/Exceptions.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "text/LogStream.h"
#include "util/GeneralUAlerts.h"

namespace tv {

FTBaseTimer::FTBaseTimer(const fw::Ref<FTDocument>& doc, int periodMs)
    : fw::Timer(periodMs, Mode::Off, {}), doc_(doc) {
    setAction([this] { Event_Action(); });
}

FTBaseTimer::~FTBaseTimer() = default;

void FTBaseTimer::kill() {
    setMode(Mode::Off);
    doc_.reset();
}

void FTBaseTimer::restart() {
    needsRestart_ = true;
    arm();
}

void FTBaseTimer::arm() {
    setMode(period() > 0 ? Mode::Multiple : Mode::Single);
}

void FTBaseTimer::Event_Action() {
    if (index_ == 0)
        needsRestart_ = false;   // a pass begins: restarts from now on ask for another
    const auto d = doc_.lock();
    const auto paragraph = d ? d->getParagraph(index_) : fw::Ref<FTParagraph>();
    if (!paragraph) {
        // The pass is over (or the document went): one more only when asked
        // for since it began.
        index_ = 0;
        failures_ = 0;
        if (needsRestart_ && d)
            arm();
        else
            setMode(Mode::Off);
        needsRestart_ = false;
        return;
    }
    bool failed = true;
    QString failure;
    // The work may end in the document dropping its timers (a control that
    // closes while it updates): nothing of this timer is touched then.
    const QPointer<FTBaseTimer> alive(this);
    try {
        work(*paragraph);
        if (!alive)
            return;
        failed = false;
    } catch (const fw::RuntimeException& e) {
        failure = GeneralU::ExceptionStr(e);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!alive)
        return;
    if (!failed) {
        ++index_;
        failures_ = 0;
    } else if (++failures_ >= kTries) {
        // Tried again at each tick until now; a paragraph that keeps failing
        // is given up, so that the pass neither hangs nor hides the error.
        GeneralU::Log().Flushln(QStringLiteral("The %1 pass gave up paragraph %2 after %3 tries: %4")
                                    .arg(passName())
                                    .arg(index_)
                                    .arg(kTries)
                                    .arg(failure),
                                true);
        ++index_;
        failures_ = 0;
    }
    // A zero-period pass is a chain of single ticks, one per paragraph.
    if (period() == 0 && mode() == Mode::Off && doc_.lock())
        setMode(Mode::Single);
}

void FTUpdateDataTimer::work(FTParagraph& paragraph) {
    paragraph.updateData();
}

void FTSpellCheckTimer::work(FTParagraph& paragraph) {
    paragraph.spellCheckParagraph(true);
}

// --- the document's passes ------------------------------------------------------------------

void FTDocument::startThreads() {
    const auto self = sharedAs<FTDocument>();
    updateDataTimer = std::make_unique<FTUpdateDataTimer>(self);
    spellCheckTimer = std::make_unique<FTSpellCheckTimer>(self);
}

void FTDocument::releaseThreads() {
    if (!updateDataTimer || !spellCheckTimer)
        throw fw::NilObjectException(QStringLiteral("The document's background timers were already released"));
    updateDataTimer->kill();
    updateDataTimer.reset();
    spellCheckTimer->kill();
    spellCheckTimer.reset();
}

void FTDocument::restartUpdateData() {
    if (updateDataTimer)
        updateDataTimer->restart();
}

void FTDocument::checkSpelling(bool background) {
    if (background) {
        if (!spellCheckTimer)
            throw fw::NilObjectException(QStringLiteral("The document has no spelling timer"));
        spellCheckTimer->restart();
        return;
    }
    for (const auto& p : paragraphs_)
        p->spellCheckParagraph(true);
}

void FTDocument::clearMisspelledIndicators() {
    for (const auto& p : paragraphs_)
        p->clearMisspelledIndicators();
}

void FTDocument::checkPictureSizes() {
    for (const auto& p : paragraphs_)
        p->checkPictureSizes();
}

void FTDocument::optimizeAllParagraphs() {
    for (const auto& p : paragraphs_)
        p->optimizeParagraph();
}

void FTDocument::blinkCaret(bool show) {
    if (caret_)
        caret_->setCaretState(show);
}

void FTDocument::markDirtyParagraphsForSpellCheck() {
    const auto c = parentControl();
    if (!c || !c->SpellCheckWhileTyping())
        return;
    const auto last = getParagraphCount() - 1;
    // Indexes past the last paragraph belong to paragraphs deleted since.
    for (const auto k : dirtyIndexes_)
        if (k <= last)
            if (const auto p = getParagraph(k))
                p->makeSpellingDirty();
}

} // namespace tv
