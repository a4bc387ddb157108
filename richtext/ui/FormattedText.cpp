// The control's properties and life cycle: building it when the host opens
// it, releasing it when it closes, painting the display picture, and the
// small accessors.
#include "richtext/ui/FormattedText.h"

#include <cmath>

#include <QKeyEvent>
#include <QOperatingSystemVersion>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "framework/core/Graphics.h"
#include "richtext/FTControlTimers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/undo/FTCUndoManager.h"

namespace tv {

FormattedText::FormattedText(QWidget* parent, const QString& name, int index)
    : fw::TextInputCanvas(parent, name, index), link_(fw::Ref<FormattedTextLink>::make(this)) {
    setAcceptFocus(true);
    // The paint handler covers every pixel: the display picture, white where it has none.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

FormattedText::~FormattedText() {
    link_->detach();
}

FormattedText* FormattedText::fromInterface(const FormattedTextInterface* control) {
    const auto* link = dynamic_cast<const FormattedTextLink*>(control);
    return link ? link->control() : nullptr;
}

QString FormattedText::checkFontName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return trimmed;
}

void FormattedText::open() {
    if (doc)
        return;
    FTUtilities::initialize();
    setInhibitUpdates(true);
    tripleClickTime = 2 * FTUtilities::getDoubleClickTime();
    inhibitScroll = true;
    adjustDisplayPicture();
    doc = NewDocument();
    if (!doc) {
        // The control holds its document before the document fills itself,
        // so that the paragraphs it makes find it through the control.
        doc = fw::Ref<FTDocument>::make();
        doc->Constructor(link_);
        doc->computeBorderColors(BackgroundColor);
        doc->init();
    }
    anchorLeft = doc->newInsertionOffset(0, 0);
    anchorRight = doc->newInsertionOffset(0, 0);
    anchorOffset = doc->newInsertionOffset(0, 0);
    lastEndPosition = doc->newInsertionOffset(0, 0);
    undo = std::make_unique<FTCUndoManager>(link_, UndoLimit);
    openScrollbars();
    checkDisplayMode();
    adjustScrollbars();
    adjustScrollbarParameters();
    setUpAcceptDrops();
    doc->deleteAll();
    draw();
    inhibitScroll = false;
    setInhibitUpdates(false);
    insertionPointTimer = std::make_unique<FTInsertionPointTimer>(link_);
    updateTimer = std::make_unique<FTUpdateTimer>(link_);
    blinkCaret(false);
    undo->clear();
    undo->startNewInsertion();
    initialized = true;
    doc->markAllParagraphsDirty();
    doc->compose();
    doc->resetInsertionCaret();
    // A control that took the focus before it opened had no timers to start
    // then: the caret blinks and the updates run from now on.
    if (m_focusState) {
        insertionPointTimer->start();
        updateTimer->start();
    }
    Event_Opened();
    resizeDisplay();
    // A client listening already knows the text from now on.
    noteAccessibleText();
}

void FormattedText::closeControl() {
    if (!doc)
        return;
    if (doc->threadsRunning())
        doc->releaseThreads();
    Close();
    doc->dispose();
    if (undo)
        undo->dispose();
    anchorLeft.reset();
    anchorOffset.reset();
    anchorRight.reset();
    currentInsertionOffset.reset();
    endDisplayGraphics();
    picDisplay = QImage();
    displayPixels_ = QSize();
    displayRatio_ = 1;
    drawPending_ = false;
    pictureLetGo_ = false;
    caretPixels_.reset();
    doc.reset();
    imageResizeOffset.reset();
    insertionPointTimer.reset();
    lastEndPosition.reset();
    contextualInsertionOffset.reset();
    styleBinding.reset();
    undo.reset();
    updateTimer.reset();
    initialized = false;
    cursorVisible = true;
    unsetCursor();
}

void FormattedText::endDisplayGraphics() {
    displayGraphics_.reset();
}

void FormattedText::makeDisplayPicture() {
    endDisplayGraphics();
    picDisplay = QImage(displayPixels_, QImage::Format_ARGB32_Premultiplied);
    picDisplay.setDevicePixelRatio(displayRatio_);
    picDisplay.fill(Qt::white);
    pictureLetGo_ = false;
    // Drawn whole: nothing of an earlier drawing is on it.
    hasMoved = true;
}

bool FormattedText::keepsDrawingPictures() const {
    return isVisible() && isActiveWindow();
}

void FormattedText::letDrawingPicturesGo() {
    // Not while updates wait (the paint that would draw it again could not)
    // nor while something draws on the picture.
    if (m_inhibitUpdates || displayGraphics_)
        return;
    if (!picDisplay.isNull()) {
        picDisplay = QImage();
        pictureLetGo_ = true;
    }
    caretPixels_.reset();
    if (doc)
        doc->releaseClippingPage();
}

bool FormattedText::holdsDrawingPictures() const {
    return !picDisplay.isNull() || (doc && doc->holdsClippingPage());
}

bool FormattedText::event(QEvent* e) {
    // A text nobody can type into takes no tab: Tab and Shift+Tab go on to
    // the window's next and previous control, and Ctrl+Tab to what the
    // window does with it (its pages, or the next control), as from any
    // other control that is no editor.
    if (ReadOnly && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
            if (e->type() == QEvent::ShortcutOverride) {
                e->ignore();
                return true;
            }
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(!back);
            e->accept();
            return true;
        }
    }
    const bool done = fw::TextInputCanvas::event(e);
    if (e->type() == QEvent::WindowDeactivate && !keepsDrawingPictures())
        letDrawingPicturesGo();
    return done;
}

void FormattedText::hideEvent(QHideEvent* e) {
    fw::TextInputCanvas::hideEvent(e);
    letDrawingPicturesGo();
}

fw::Graphics* FormattedText::getDisplay() {
    if (displayPixels_.isEmpty())
        return nullptr;
    ++displayDraws_;
    if (picDisplay.isNull())
        makeDisplayPicture();
    if (!displayGraphics_)
        displayGraphics_ = std::make_unique<fw::Graphics>(&picDisplay);
    return displayGraphics_.get();
}

void FormattedText::paintEvent(QPaintEvent* e) {
    fw::dispatch([&] {
        // A screen of another pixel ratio (the window moved) gets a display
        // picture of its own density, drawn again.
        if (doc && initialized && !picDisplay.isNull() && picDisplay.devicePixelRatio() != devicePixelRatioF())
            resizeDisplay();
        // A control drawn (or resized) while hidden draws now, at the size it shows at.
        drawWhatWaits();
        endDisplayGraphics();
        QPainter painter(this);
        // Before it opens (and after it closed) the control has no picture,
        // and the picture stops short of the bars: what it leaves shows
        // white rather than whatever the screen (or a grab's memory) held.
        // A picture let go while updates wait is still what the backing store
        // shows (the paint is opaque): that part is left as it stands.
        // At a pixel ratio that is no whole number the picture ends inside
        // a logical pixel: the white goes down first from the last whole
        // one on, and the picture over it, so that the screen pixels past
        // its end are white too, not what the memory held (specks of any
        // colour on a real screen).
        QRect pictured;
        if (!picDisplay.isNull()) {
            const QSizeF size = picDisplay.deviceIndependentSize();
            pictured = QRect(0, 0, int(std::floor(size.width())), int(std::floor(size.height())));
        } else if (pictureLetGo_) {
            pictured = QRectF(QPointF(0, 0), QSizeF(displayPixels_) / displayRatio_).toAlignedRect();
        }
        if (!pictured.contains(e->region().boundingRect()))
            for (const QRect& r : e->region() - pictured)
                painter.fillRect(r, Qt::white);
        if (!picDisplay.isNull())
            painter.drawImage(QPointF(0, 0), picDisplay);
        if (!keepsDrawingPictures())
            letDrawingPicturesGo();
        // A paint inside the edges and off the bars' corner (a caret's
        // blink, three times a second) has nothing of them to draw, and
        // without a Paint handler nothing else does either (no kind of
        // control overrides Event_Paint; one that did would test for it here).
        if (!Paint.isBound() && !touchesFrame(e->region()))
            return;
        fw::Graphics g(&painter, width(), height());
        drawCorner(g);
        drawBorder(g);
        Event_Paint(g, e->region());
    });
}

const QImage& FormattedText::getDisplayPicture() {
    drawWhatWaits();
    return picDisplay;
}

void FormattedText::drawWhatWaits() {
    if (!doc || m_inhibitUpdates || !(drawPending_ || picDisplay.isNull()))
        return;
    drawPending_ = false;
    drawNow();
}

void FormattedText::sizeChanged() {
    resizeDisplay();
}

std::int64_t FormattedText::getWordCount() const {
    return doc->getWordCount();
}

void FormattedText::getMacSystemVersion(std::int64_t& major, std::int64_t& minor, std::int64_t& bug) {
    const auto version = QOperatingSystemVersion::current();
    major = std::max(version.majorVersion(), 0);
    minor = major > 0 ? std::max(version.minorVersion(), 0) : 0;
    bug = minor > 0 ? std::max(version.microVersion(), 0) : 0;
}

QString FormattedText::getOptimizationData() const {
    const auto seconds = [](double micro) { return QString::number(micro / 1000000.0, 'f', 9); };
    const auto average = [](double micro, std::int64_t count) {
        return QString::number(micro / double(count) / 1000000.0, 'f', 9);
    };
    return QStringLiteral("Key strokes = %1 Total time = %2 Average Time = %3\n")
               .arg(keyStrokesTotal)
               .arg(seconds(keyTimeTotal), average(keyTimeTotal, keyStrokesTotal))
           + QStringLiteral("Updates = %1 Total time = %2 Average Time = %3\n")
                 .arg(updateCallsTotal)
                 .arg(seconds(updateTimeTotal), average(updateTimeTotal, updateCallsTotal));
}

void FormattedText::appendFTC(FormattedText& other) {
    doc->appendFTC(other.link());
    updateDisplay(true, true);
}

} // namespace tv
