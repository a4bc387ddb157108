// The plain text window.
#include "text/ui/TextWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "framework/core/Digest.h"
#include "framework/core/MemoryBudget.h"
#include "framework/core/Thread.h"
#include "framework/gui/MenuBar.h"
#include "util/cText.h"
#include "text/ui/TWindowStream.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUMenus.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

TextWindow::TextWindow() : fw::Window(fw::WindowKind::Document, 500, 400) {
    setMinSize(64, 64);
    setMaxSize(32000, 32000);
    setResizable(true);
    setTitle(QStringLiteral("Untitled"));
    setBackColor(Qt::white);

    txt_ = add<EditPane>(QStringLiteral("txt"), 4, 4, 496, 396);
    txt_->setSpokenName(QStringLiteral("Text"));
    txt_->setAnchors(fw::AnchorAll);
    // The log and other output windows ask nobody to save: nothing to show.
    setChangedQuery([this, pane = QPointer<EditPane>(txt_)] { return AsksToSave && pane && pane->XChanged; });
    txt_->qt()->setFrameShape(QFrame::NoFrame);
    txt_->qt()->setTabChangesFocus(true);
    txt_->qt()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txt_->qt()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txt_->setTextFont(QStringLiteral("System"));
    txt_->setTextSize(10);
    txt_->setTextColor(Qt::black);
    txt_->setBackColor(Qt::white);

    addMenuHandler(QStringLiteral("TextExecute"), &TextWindow::_TextExecute_Action);
    addMenuHandler(QStringLiteral("TextStyle"), &TextWindow::_TextStyle_Action);
    addMenuHandler(QStringLiteral("FilePrint"), &TextWindow::_FilePrint_Action);
    addMenuHandler(QStringLiteral("FileSave"), &TextWindow::_FileSave_Action);
    addMenuHandler(QStringLiteral("FileSaveAs"), &TextWindow::_FileSaveAs_Action);

    ExtendsU::SetupMenuBar(*this, QStringLiteral("default"));
    showWindow();
}

namespace {

// The text as its Save writes it, digested a part at a time: a long text is
// never copied whole to be compared.
QByteArray digestOfPane(const EditPane& pane) {
    fw::TextDigest digest;
    pane.writeFileText([&](QStringView part) { digest.add(part); });
    return digest.result();
}

} // namespace

TextWindow* TextWindow::Show(const cText& text) {
    // A long text goes in under the open's box: a stop there throws, and
    // the window goes with what it held.
    auto made = std::make_unique<TextWindow>();
    TextWindow* window = made.get();
    // A file is read from its beginning: the insertion point and the view at the top.
    window->txt()->InitAtTop(text);
    made.release();
    window->txt()->itsFile = text.file;
    window->txt()->itsFileNote = text.fileNote;
    // Opened read-only (the file open in another program): nothing is typed
    // into it.
    if (text.fileNote.readOnly)
        window->txt()->setReadOnly(true);
    const QString name = text.GetFileName(true);
    if (!name.isEmpty())
        window->setTitle(name);
    window->openedLength_ = window->txt()->textLength();
    window->digestOpened(text.GetData());
    window->onlyByOpen_ = true;
    window->onlyByOpenKnown_ = true;
    window->onlyByOpenLineEnds_ = window->txt()->itsLineEnds;
    QObject::connect(window->txt()->qt()->document(), &QTextDocument::contentsChange, window,
                     [window] { window->onlyByOpenKnown_ = false; });
    return window;
}

void TextWindow::WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold) {
    const QString f = font.isEmpty() ? txt_->textFont() : font;
    const double s = size == 0 ? std::trunc(txt_->textSize()) : size;
    txt_->setScrollPosition(0);
    const QList<GeneralU::ScreenArea> screens = GeneralU::Screens();
    const QRect area = screens.isEmpty() ? QRect(0, 0, 32000, 32000) : screens.first().available;
    const int width = std::min(std::max(int(GeneralU::TextMeasure(txt_->text(), f, std::lround(s), bold)) + 24, minWidth), area.width());
    const int height = std::min(std::max(txt_->MeasureTextHeight(2000) + 40, minHeight), area.height());
    ExtendsU::PlaceWindow(this, width, height, true);
}

void TextWindow::Event_Activate() {
    if (txt_->itsTextDialog)
        txt_->itsTextDialog->showWindow();
}

void TextWindow::Event_Deactivate() {
    // The palette goes with its window, but stays when the keyboard went to it.
    if (txt_->itsTextDialog && QApplication::activeWindow() != txt_->itsTextDialog)
        txt_->itsTextDialog->hideWindow();
}

void TextWindow::Event_Close() {
    // Breaks the cycle with the stream: from now on its IsOpen is false.
    itsWindowStream = nullptr;
}

bool TextWindow::Event_CancelClose(bool appQuitting) {
    (void)appQuitting;
    if (!AsksToSave)
        txt_->XChanged = false;
    return txt_->CheckClose();
}

TextWindow::~TextWindow() = default;

void TextWindow::digestOpened(const QString& read) {
    openedDigestWanted_ = true;
    // The pane holds the text it was filled with, character for character;
    // one that does not is digested from the pane, as the open leaves it.
    if (read.size() != openedLength_) {
        openedDigest_ = digestOfPane(*txt_);
        return;
    }
    auto made = std::make_shared<QByteArray>();
    auto thread = std::make_unique<fw::Thread>();
    thread->setRun([read, made, lineEnds = txt_->itsLineEnds, mixed = txt_->itsMixedLineEnds](fw::Thread& self) {
        // A digest that cannot be made (no memory for it) leaves none: the
        // text then counts as the user's, which keeps it.
        try {
            fw::TextDigest digest;
            EditPane::WriteFileText(
                int(read.size()), [&read](int from, int to) { return read.sliced(from, to - from); }, lineEnds,
                mixed, [&digest](QStringView part) { digest.add(part); }, 1 << 20, [&self] { return self.shouldStop(); });
            if (!self.shouldStop())
                *made = digest.result();
        } catch (const std::exception&) {
            made->clear();
        }
    });
    try {
        thread->start();
    } catch (const fw::OutOfMemoryException&) {
        // No thread to be had: the digest is made here and now.
        openedDigest_ = digestOfPane(*txt_);
        return;
    }
    openedDigestMade_ = std::move(made);
    openedDigestThread_ = std::move(thread);
}

const QByteArray& TextWindow::openedDigest() const {
    if (openedDigestThread_) {
        openedDigestThread_->wait();
        openedDigest_ = std::move(*openedDigestMade_);
        openedDigestMade_.reset();
        openedDigestThread_.reset();
    }
    return openedDigest_;
}

bool TextWindow::changedOnlyByItsOpen() const {
    if (!openedDigestWanted_ || !txt_)
        return false;
    if (!onlyByOpenKnown_ || onlyByOpenLineEnds_ != txt_->itsLineEnds) {
        onlyByOpen_ = txt_->textLength() == openedLength_ && digestOfPane(*txt_) == openedDigest();
        onlyByOpenKnown_ = true;
        onlyByOpenLineEnds_ = txt_->itsLineEnds;
    }
    return onlyByOpen_;
}

void TextWindow::Event_EnableMenuItems() {
    if (fw::MenuItem* item = fw::MenuBar::model().find(QStringLiteral("TextStyle")))
        item->setEnabled(true);
    // Running the text needs the script runner; without one the command
    // would do nothing and say nothing.
    if (fw::MenuItem* item = fw::MenuBar::model().find(QStringLiteral("TextExecute")))
        item->setEnabled(static_cast<bool>(EditPane::runScript));
}

bool TextWindow::_TextExecute_Action() {
    if (!EditPane::runScript)
        return false;
    txt_->DoExecute();
    return true;
}

bool TextWindow::_TextStyle_Action() {
    txt_->OpenDialog(true);
    return true;
}

bool TextWindow::_FilePrint_Action() {
    txt_->DoPrint();
    return false;
}

bool TextWindow::_FileSave_Action() {
    txt_->DoSave();
    return false;
}

bool TextWindow::_FileSaveAs_Action() {
    txt_->DoSaveAs();
    return false;
}

} // namespace tv
