// The plain text pane.
#include "text/ui/EditPane.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

#include "app/App.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Fonts.h"
#include "framework/core/Numbers.h"
#include "framework/core/PrintedText.h"
#include "framework/gui/Clipboard.h"
#include "framework/core/Graphics.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/Printing.h"
#include "richtext/ui/FTPrinting.h"
#include "util/OStream.h"
#include "text/TextFileForm.h"
#include "util/cText.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

// The font name as the pane was given it; the drawn family may differ.
constexpr int kFontNameProperty = QTextFormat::UserProperty + 10;

// The document as QTextDocument::clone copies it (its settings, then its
// text with its formats), the text taken a stretch of lines at a time so
// that a long one reports its steps (WorkProgress) between them.
std::unique_ptr<QTextDocument> slicedCopy(const QTextDocument& from) {
    auto copy = std::make_unique<QTextDocument>();
    copy->setDefaultFont(from.defaultFont());
    copy->setDefaultTextOption(from.defaultTextOption());
    copy->setDefaultStyleSheet(from.defaultStyleSheet());
    copy->setDocumentMargin(from.documentMargin());
    copy->setIndentWidth(from.indentWidth());
    copy->rootFrame()->setFrameFormat(from.rootFrame()->frameFormat());
    constexpr int kLines = 512;
    QTextCursor to(copy.get());
    QTextCursor stretch(const_cast<QTextDocument*>(&from));
    QTextBlock block = from.begin();
    while (block.isValid()) {
        const int start = block.position();
        for (int i = 0; i < kLines && block.isValid(); ++i)
            block = block.next();
        // Up to the next stretch's first line, or the end of the text.
        const int end = block.isValid() ? block.position() : from.characterCount() - 1;
        stretch.setPosition(start);
        stretch.setPosition(end, QTextCursor::KeepAnchor);
        to.movePosition(QTextCursor::End);
        to.insertFragment(QTextDocumentFragment(stretch));
        WorkProgress::reportWorking(WorkProgress::Stage::Reading);
    }
    return copy;
}

QString windowTitleOf(const EditPane& pane) {
    fw::Window* w = pane.trueWindow();
    return w ? w->title() : QString();
}

void enablePaneItem(const QString& name) {
    if (fw::MenuItem* item = fw::MenuBar::model().find(name))
        item->setEnabled(true);
}

} // namespace

EditPane::EditPane(QWidget* parent, const QString& name, int index) : fw::TextArea(parent, name, index) {
    textSize_ = fw::defaultFontSize(textFont_);
    // The pane's text is styled: runs keep their fonts and sizes (what is
    // pasted comes in as plain text).
    qt()->viewport()->installEventFilter(this);
    TextChange.bind(this, &EditPane::Event_TextChange);
    SelChange.bind(this, &EditPane::Event_SelChange);
    addMenuHandler(QStringLiteral("EditSelectAll"), [this](int) { return _EditSelectAll_Action(); });
    addMenuHandler(QStringLiteral("EditCut"), [this](int) { return _EditCut_Action(); });
    addMenuHandler(QStringLiteral("EditCopy"), [this](int) { return _EditCopy_Action(); });
    addMenuHandler(QStringLiteral("EditPaste"), [this](int) { return _EditPaste_Action(); });
    addMenuHandler(QStringLiteral("EditClear"), [this](int) { return _EditClear_Action(); });
    applyAreaFont();
}

// ---------------------------------------------------------------------------
// the area's own attributes

void EditPane::applyAreaFont() {
    qt()->setFont(fw::makeFont(textFont_, textSize_, bold_, italic_, underline_));
    QPalette p = qt()->palette();
    p.setColor(QPalette::Text, textColor_);
    qt()->setPalette(p);
}

void EditPane::setTextFont(const QString& name) {
    textFont_ = name;
    applyAreaFont();
}

void EditPane::setTextSize(double points) {
    textSize_ = points;
    applyAreaFont();
}

void EditPane::setBold(bool on) {
    bold_ = on;
    applyAreaFont();
}

void EditPane::setItalic(bool on) {
    italic_ = on;
    applyAreaFont();
}

void EditPane::setUnderline(bool on) {
    underline_ = on;
    applyAreaFont();
}

void EditPane::setTextColor(const QColor& c) {
    textColor_ = c;
    applyAreaFont();
}

QColor EditPane::backColor() const { return qt()->palette().color(QPalette::Base); }

void EditPane::setBackColor(const QColor& c) {
    QPalette p = qt()->palette();
    p.setColor(QPalette::Base, c);
    qt()->setPalette(p);
}

// ---------------------------------------------------------------------------
// the selection's attributes

QTextCharFormat EditPane::selectionFormat() const { return qt()->currentCharFormat(); }

bool EditPane::selBold() const {
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::Bold : bold_;
}

bool EditPane::selItalic() const {
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : italic_;
}

bool EditPane::selUnderline() const {
    const QTextCharFormat f = selectionFormat();
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        return f.fontUnderline();
    return underline_;
}

QString EditPane::selTextFont() const {
    const QTextCharFormat f = selectionFormat();
    if (f.hasProperty(kFontNameProperty))
        return f.stringProperty(kFontNameProperty);
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? textFont_ : families.first();
}

void EditPane::setSelTextFont(const QString& name) {
    QTextCharFormat f;
    f.setFontFamilies({fw::fontFamily(name)});
    if (const QFont::StyleHint hint = fw::makeFont(name, 0).styleHint(); hint != QFont::AnyStyle)
        f.setFontStyleHint(hint);
    f.setProperty(kFontNameProperty, name);
    QTextCursor c = qt()->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    else
        qt()->mergeCurrentCharFormat(f);
}

// The area keeps whole sizes; the dialog's sizes are rounded to them.
void EditPane::setSelTextSize(float points) { fw::TextArea::setSelTextSize(int(std::lround(points))); }

double EditPane::selTextSize() const {
    const QTextCharFormat f = selectionFormat();
    if (f.hasProperty(QTextFormat::FontPixelSize))
        return f.intProperty(QTextFormat::FontPixelSize);
    if (f.hasProperty(QTextFormat::FontPointSize))
        return f.doubleProperty(QTextFormat::FontPointSize);
    return textSize_;
}

QColor EditPane::selTextColor() const {
    const QTextCharFormat f = selectionFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : textColor_;
}

int EditPane::selAlignmentCode() const {
    const Qt::Alignment a = qt()->textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (!qt()->textCursor().blockFormat().hasProperty(QTextFormat::BlockAlignment))
        return 0;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignRight)
        return 3;
    return 1;
}

void EditPane::setSelAlignmentCode(int code) {
    switch (code) {
    case 1: fw::TextArea::setSelAlignment(Qt::AlignLeft); break;
    case 2: fw::TextArea::setSelAlignment(Qt::AlignHCenter); break;
    case 3: fw::TextArea::setSelAlignment(Qt::AlignRight); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// events

void EditPane::Event_Open() {
    setTextFont(App().Font);
    Opened();
    fw::TextArea::Event_Open();
}

void EditPane::Event_Close() {
    Closed();
    fw::TextArea::Event_Close();
}

void EditPane::Event_SelChange() {
    if (itsTextDialog && updateTextDialog)
        updateTextDialog(*itsTextDialog);
    SelChanged();
}

void EditPane::Event_TextChange() {
    XChanged = true;
    TextChanged();
}

bool EditPane::Event_MouseDown(int x, int y, bool contextual) {
    const int answer = Clicked(x, y);
    if (answer == 0)
        return DoClicked(x, y, contextual);
    return answer == 1;
}

bool EditPane::DoClicked(int x, int y, bool contextual) {
    (void)x;
    (void)y;
    if (!contextual)
        return false;
    OpenDialog();
    return true;
}

bool EditPane::eventFilter(QObject* watched, QEvent* e) {
    if (watched == qt()->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The viewport is a child of the pane: its point is mapped up to the pane.
        const QPoint p = qt()->viewport()->mapTo(this, me->position().toPoint());
        const bool contextual = me->button() == Qt::RightButton
                                || (me->button() == Qt::LeftButton && (me->modifiers() & Qt::MetaModifier));
        bool consumed = false;
        fw::dispatch([&] { consumed = Event_MouseDown(p.x(), p.y(), contextual); });
        if (consumed)
            return true;
    }
    if (watched == qt()->viewport() && e->type() == QEvent::ContextMenu)
        return true;  // a contextual click is answered at the press
    return fw::TextArea::eventFilter(watched, e);
}

void EditPane::Event_EnableMenuItems() {
    if (XChanged)
        enablePaneItem(QStringLiteral("FileSave"));
    for (const char* name : {"FileSaveAs", "FilePrint", "EditText", "EditSelectAll"})
        enablePaneItem(QString::fromLatin1(name));
    // A read-only pane (a log) offers its text to copy and takes none.
    if (selLength() > 0) {
        enablePaneItem(QStringLiteral("EditCopy"));
        if (!readOnly()) {
            enablePaneItem(QStringLiteral("EditCut"));
            enablePaneItem(QStringLiteral("EditClear"));
        }
    }
    if (!readOnly() && fw::Clipboard::textAvailable() && !fw::Clipboard::text().isEmpty())
        enablePaneItem(QStringLiteral("EditPaste"));
    fw::TextArea::Event_EnableMenuItems();
}

// ---------------------------------------------------------------------------
// text, saving, closing

void EditPane::Init(const QString& text) {
    // The insertion point gets to the end without the text being laid out
    // to place it: a long text opens at once.
    replaceText(text);
    XChanged = false;
    // A text of the user's is a plain text file as every other tool on the
    // system writes one: UTF-8, LF line ends, no byte-order mark.
    itsBOM = false;
    itsEncoding.clear();
    itsLineEnds = QStringLiteral("\n");
    itsMixedLineEnds = {};
}

void EditPane::Init(const cText& source) {
    Init(source.GetData());
    takeFileForm(source);
}

void EditPane::fillGoesOn(double share) { WorkProgress::reportShare(WorkProgress::Stage::Building, share); }

void EditPane::InitAtTop(const cText& source) {
    setText(source.GetData());
    qt()->verticalScrollBar()->setValue(0);
    XChanged = false;
    itsBOM = false;
    itsEncoding.clear();
    itsLineEnds = QStringLiteral("\n");
    itsMixedLineEnds = {};
    takeFileForm(source);
}

void EditPane::takeFileForm(const cText& source) {
    // Saving writes the file back as it was: its encoding, its mark and its
    // line ends.
    TextFileForm form = TextFileForm::Of(source);
    itsBOM = form.bom;
    itsEncoding = std::move(form.encoding);
    itsLineEnds = std::move(form.lineEnd);
    itsMixedLineEnds = std::move(form.mixed);
}

bool EditPane::DoSave() {
    if (itsFile.isNull())
        return DoSaveAs();
    bool savedAs = false;
    FileU::OwnFileSave save(itsFile, itsFileNote, trueWindow(), [this, &savedAs] { savedAs = DoSaveAs(); });
    if (!save.mayWrite())
        return savedAs;
    QByteArray bytes;
    if (!EncodeForSaving(fileText(), itsEncoding, itsFile.name(), trueWindow(), bytes))
        return false;
    if (!save.write([&] { return WriteDocumentBytes(bytes, itsFile, itsBOM, trueWindow(), &itsFileNote); }))
        return savedAs;
    XChanged = false;
    return true;
}

QString EditPane::fileText() const {
    if (!itsMixedLineEnds.isEmpty())
        return itsMixedLineEnds.apply(text(), itsLineEnds.isEmpty() ? QStringLiteral("\n") : itsLineEnds);
    return itsLineEnds.isEmpty() ? text() : StringU::ReplaceLineEnds(text(), itsLineEnds);
}

void EditPane::writeFileText(const std::function<void(QStringView)>& put, int partLength) const {
    WriteFileText(textLength(), [this](int from, int to) { return textIn(from, to); }, itsLineEnds, itsMixedLineEnds,
                  put, partLength);
}

void EditPane::WriteFileText(int length, const std::function<QString(int from, int to)>& partOf,
                             const QString& lineEnds, const MixedLineEnds& mixed,
                             const std::function<void(QStringView)>& put, int partLength,
                             const std::function<bool()>& stop) {
    // Each line's own end is known only against the whole text.
    if (!mixed.isEmpty()) {
        put(mixed.apply(partOf(0, length), lineEnds.isEmpty() ? QStringLiteral("\n") : lineEnds));
        return;
    }
    StringU::LineEndsReplaced out(lineEnds, put);
    for (int from = 0; from < length; from += partLength) {
        if (stop && stop())
            return;
        out.add(partOf(from, from + std::min(partLength, length - from)));
    }
}

bool EditPane::DoSaveAs() {
    // A text read from a file is proposed under that file's own name.
    return SaveAsOwnFile(trueWindow(), QStringLiteral("Text"), itsFile.isNull() ? QString() : itsFile.name(), itsFile,
                         itsFileNote, [this] { return DoSave(); });
}

bool EditPane::CheckClose() {
    if (itsTextDialog) {
        QPointer<fw::Window> dialog = itsTextDialog;
        itsTextDialog = nullptr;
        dialog->closeWindow();
    }
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave();
        return !XChanged;
    });
}

void EditPane::DoPrint() {
    // The page setup the user chose for the application; the defaults when
    // none is stored or it cannot be read.
    fw::PrinterSetup setup;
    const QString stored = App().StoredPageSetup();
    if (!stored.isEmpty()) {
        try {
            setup.setSetupString(stored);
        } catch (const fw::XMLException&) {
        }
    }
    // Under the box with Stop, as every window's print: the text laid out
    // a stretch of lines at a time, then one page after another.
    FTPrinting::runWindowJob(setup, window(), windowTitleOf(*this), [&](fw::Graphics& g, const fw::PrinterGeometry&) {
        // Blocks of the printable height, one a page, across the printable width.
        std::unique_ptr<QTextDocument> doc = slicedCopy(*qt()->document());
        doc->setPageSize(QSizeF(setup.width(), setup.height()));
        fw::setForOutlines(*doc, g.painter());
        QAbstractTextDocumentLayout* layout = doc->documentLayout();
        std::int64_t line = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++line)
            if (line % WorkProgress::kEvery == WorkProgress::kEvery - 1) {
                layout->blockBoundingRect(b);
                WorkProgress::reportWorking(WorkProgress::Stage::Composing);
            }
        const int pages = doc->pageCount();
        QPainter& p = g.painter();
        for (int page = 0; page < pages; ++page) {
            WorkProgress::report(WorkProgress::Stage::Building, page, pages);
            if (page > 0)
                g.nextPage();
            p.save();
            p.translate(0, -page * setup.height());
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, page * setup.height(), setup.width(), setup.height());
            layout->draw(&p, context);
            p.restore();
        }
    });
}

bool EditPane::DoExecute() {
    if (runScript)
        runScript(windowTitleOf(*this), text());
    return true;
}

void EditPane::OpenDialog(bool withKeys) {
    if (!itsTextDialog && makeTextDialog)
        itsTextDialog = makeTextDialog(*this);
    if (!withKeys || !itsTextDialog)
        return;
    // A palette shows without taking the activation: asked for by the
    // keyboard, it takes it.
    itsTextDialog->showWindow();
    itsTextDialog->raise();
    itsTextDialog->activateWindow();
    itsTextDialog->focusFirstField();
}

void EditPane::SetSelected() {
    setSelStart(0);
    setSelLength(10000);
    qt()->verticalScrollBar()->setValue(0);
    qt()->setFocus();
}

void EditPane::SetSelected(const QString& text) {
    setText(text);
    SetSelected();
}

void EditPane::DoClear() {
    qt()->selectAll();
    setSelText(QString());
}

int EditPane::MeasureTextHeight(int limit) const {
    const int n = textLength();
    int lo = 0, hi = limit, y = limit / 2;
    for (;;) {
        if (charPosAtXY(0, y) >= n)
            hi = y;
        else
            lo = y;
        const int next = (lo + hi) / 2;
        if (next == lo || next == hi)
            return next;
        y = next;
    }
}

void EditPane::DumpStyle(OStream& out) const {
    auto hex = [](const QColor& c) { return GeneralU::encol(fw::Color::fromQColor(c)); };
    out.Write(QStringLiteral("Text: ") + textFont_ + QLatin1Char(' ') + fw::str(textSize_) + QLatin1Char(' ')
              + hex(textColor_) + QStringLiteral("  Sel: ") + selTextFont() + QLatin1Char(' ')
              + fw::str(selTextSize()) + QLatin1Char(' ') + hex(selTextColor()));
}

void EditPane::Exportx(bool bom, const QString& lineEnds) {
    FileU::SaveData(text(), QStringLiteral("Tavro Text"), windowTitleOf(*this), bom, lineEnds);
}

// ---------------------------------------------------------------------------
// edit commands

bool EditPane::_EditSelectAll_Action() {
    // Qt's own select-all: placing the insertion point at the end of a long
    // text would lay the whole text out first.
    qt()->selectAll();
    if (fw::Window* w = trueWindow())
        fw::MenuBar::updateEnabling(w);
    return true;
}

bool EditPane::_EditCopy_Action() {
    fw::Clipboard::setText(selText());
    return true;
}

bool EditPane::_EditCut_Action() {
    _EditCopy_Action();
    if (!readOnly())
        setSelText(QString());
    return true;
}

bool EditPane::_EditPaste_Action() {
    if (readOnly())
        return true;
    const QString clip = fw::Clipboard::textAvailable() ? fw::Clipboard::text() : QString();
    if (clip.isEmpty())
        return false;
    setSelText(clip);
    return true;
}

bool EditPane::_EditClear_Action() {
    if (!readOnly())
        setSelText(QString());
    return true;
}

} // namespace tv
