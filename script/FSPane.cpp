// The script pane: running, saving, printing and the page decoration.
#include "script/FSPane.h"

#include <algorithm>

#include <QPointer>

#include "app/App.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Graphics.h"
#include "framework/gui/Accessibility.h"
#include "framework/gui/MenuBar.h"
#include "framework/gui/MenuItem.h"
#include "richtext/FTDocument.h"
#include "richtext/FTPage.h"
#include "richtext/ui/FTPrinting.h"
#include "script/FSWindow.h"
#include "script/ScriptRunning.h"
#include "text/LogStream.h"
#include "text/ui/DocumentSaving.h"
#include "text/ui/LogWindows.h"
#include "text/ui/TextWindow.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"
#include "util/GeneralUAlerts.h"
#include "util/StringU.h"

namespace tv {

FSPane::FSPane(QWidget* parent, const QString& name, int index) : FTTavroScriptField(parent, name, index) {
    // No label stands beside the pane: a screen reader says what it holds.
    setAccessibleName(QStringLiteral("Script text"));
    // Undo, redo and the clipboard are the control's own; these two
    // developer commands go on to the next handler.
    addMenuHandler(QStringLiteral("DebugA"), [](int) { return false; });
    addMenuHandler(QStringLiteral("DebugB"), [](int) { return false; });
}

FSWindow* FSPane::window() const { return dynamic_cast<FSWindow*>(trueWindow()); }

QString FSPane::itsText() const {
    const auto d = getDoc();
    return d ? d->getText() : QString();
}

void FSPane::setItsText(const QString& text) {
    if (const auto d = getDoc())
        d->setText(text);
}

fw::Color FSPane::BackColor() const {
    const auto d = getDoc();
    return d ? d->getPageBackgroundColor() : fw::rgb(0, 0, 0);
}

void FSPane::setBackColor(fw::Color c) {
    if (const auto d = getDoc())
        d->setPageBackgroundColor(c);
}

void FSPane::HoldText() {
    const auto d = getDoc();
    XText.hold(d.get());
    // Compared just now, in effect: the next look needs no pass of its own.
    compared_ = d ? Compared{d, d->contentStamp(), false} : Compared{};
}

void FSPane::holdSaved(const QString& text) {
    XText.hold(text);
    compared_ = {};
}

QByteArray FSPane::SavedText::digestOf(const FTDocument* doc) {
    fw::TextDigest digest;
    if (doc)
        doc->eachTextPiece([&](QStringView piece) {
            digest.add(piece);
            return true;
        });
    return digest.result();
}

void FSPane::callTextChanged() {
    if (fw::Window* w = trueWindow())
        w->noteWorkChanged();
    FTTavroScriptField::callTextChanged();
}

bool FSPane::TextChanged() const {
    ++queries_;
    const auto d = getDoc();
    if (d && compared_.doc.lock() == d && compared_.stamp == d->contentStamp())
        return compared_.changed;
    ++comparisons_;
    const bool changed = !XText.same(d.get());
    if (d)
        compared_ = {d, d->contentStamp(), changed};
    return changed;
}

void FSPane::DoExecute() {
    if (running_)
        return;
    const FSWindow* w = window();
    const QString title = w ? w->title() : QStringLiteral("Untitled");
    // The run lets events through while its box shows; the window may go
    // meanwhile, so the pane is looked at again only through the pointer.
    QPointer<FSPane> self(this);
    running_ = true;
    int errorLine = 0;
    // What the run writes to the log comes after what the log holds now.
    TextWindow* log = LogWindows::Open();
    const int logBefore = log ? log->txt()->textLength() : 0;
    const bool ended = RunScriptStoppably(title, itsText(), &errorLine);
    if (!self)
        return;
    running_ = false;
    // The error is written to the log: the log comes to the front with it,
    // its caret on the error's line, and the line it names is marked here
    // (a run without one clears the mark of the last). A screen reader is
    // told how the run ended, as the screen shows no change for it.
    showErrorLine(errorLine - 1);
    QString told = QStringLiteral("Script \u201C%1\u201D ").arg(title);
    if (errorLine > 0) {
        GeneralU::Log().ShowWindow();
        showLoggedError(log && log == LogWindows::Open() ? logBefore : 0);
        told += QStringLiteral("ended with an error at line %1").arg(errorLine);
    } else {
        told += ended ? QStringLiteral("ran to its end") : QStringLiteral("was stopped");
    }
    fw::announce(this, told);
}

void FSPane::showLoggedError(int from) {
    TextWindow* log = LogWindows::Shown();
    if (!log)
        return;
    // The pane holds every line end as one character (CR); an error's
    // report names its line.
    const QString text = log->txt()->text();
    qsizetype at = std::clamp<qsizetype>(from, 0, text.size());
    const qsizetype named = text.indexOf(QStringLiteral(" at line "), at);
    if (named >= 0)
        at = text.lastIndexOf(QChar(13), std::max<qsizetype>(named - 1, 0)) + 1;
    if (at < from)
        at = from;
    log->txt()->setSelStart(int(at));
}

bool FSPane::DoSave() {
    if (itsFile.isNull())
        return DoSaveAs();
    bool savedAs = false;
    FileU::OwnFileSave save(itsFile, itsFileNote, trueWindow(), [this, &savedAs] { savedAs = DoSaveAs(); });
    if (!save.mayWrite())
        return savedAs;
    const QString text = itsText();
    QByteArray bytes;
    if (!EncodeForSaving(itsFileForm.withLineEnds(text), itsFileForm.encoding, itsFile.name(), trueWindow(), bytes))
        return false;
    if (!save.write([&] { return WriteDocumentBytes(bytes, itsFile, itsFileForm.bom, trueWindow(), &itsFileNote); }))
        return savedAs;
    holdSaved(text);
    if (auto* w = trueWindow())
        w->showChanged();
    return true;
}

QString FSPane::fileText() const { return itsFileForm.withLineEnds(itsText()); }

void FSPane::writeFileText(const std::function<void(QStringView)>& put) const {
    // Each line's own end is known only against the whole text.
    if (!itsFileForm.mixed.isEmpty()) {
        put(fileText());
        return;
    }
    StringU::LineEndsReplaced out(itsFileForm.lineEnd, put);
    if (const auto d = getDoc())
        d->eachTextPiece([&out](QStringView piece) {
            out.add(piece);
            return true;
        });
}

bool FSPane::DoSaveAs() {
    return SaveAsOwnFile(trueWindow(), FileTypes::TavroScript().Name, QString(), itsFile, itsFileNote,
                         [this] { return DoSave(); });
}

bool FSPane::CheckClose() {
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave();
        return !TextChanged();
    });
}

void FSPane::Event_EnableMenuItems() {
    FTTavroScriptField::Event_EnableMenuItems();
    for (const char* name : {"FilePrint", "EditSelectAll", "TextStyle"})
        if (fw::MenuItem* item = fw::MenuBar::model().find(QString::fromLatin1(name)))
            item->setEnabled(true);
    if (fw::MenuItem* item = fw::MenuBar::model().find(QStringLiteral("TextExecute")))
        item->setEnabled(!running_);
    EnableSaveItems(TextChanged());
}

// --- printing -----------------------------------------------------------------------------

void FSPane::DoPrint() {
    const auto d = getDoc();
    if (!d)
        return;
    fw::PrinterSetup setup;
    const bool printers = fw::printersInstalled();
    if (hasPrinterSetup) {
        try {
            setup.setSetupString(oPrinter.setupString());
        } catch (const fw::XMLException&) {
            FPane::loadPrintSetup(setup, printers);
        }
    } else {
        FPane::loadPrintSetup(setup, printers);
    }
    if (!printers)
        setup.setOutputFileName(proposedPdfFile().nativePath());
    const FSWindow* w = window();
    // A copy prints, so that the pane needs no layout again when the print
    // ends or is stopped. Edit view prints with its own margins; every
    // other view prints as page view does, with the pane's page margins.
    FTPrinting::runWindowJob(setup, trueWindow(), w ? w->title() : QString(),
                             [&](fw::Graphics& job, const fw::PrinterGeometry& printer) {
                                 printCopy(job, printer, isEditViewMode() ? editViewPrintMargins() : pageMargins());
                             });
}

fw::FolderItem FSPane::proposedPdfFile() const {
    const FSWindow* w = window();
    return FileU::ProposedFile(w ? w->title() : QString(), itsFile, QStringLiteral("pdf"));
}

// --- page decoration ----------------------------------------------------------------------

FSPane::PageDecoration FSPane::pageDecoration(std::int64_t pageIndex, bool title, bool time, bool page) const {
    const FSWindow* w = window();
    const auto d = drawnDocument();
    return FPane::decorationTexts(w ? w->title() : QString(), itsFile, pageIndex, d ? d->getNumberOfPages() : 0,
                                  title, time, page);
}

void FSPane::ScriptPostPageDraw(fw::Graphics& g, FTPage& page, bool printing, double scale) {
    // Printed pages are decorated in every view.
    const auto d = drawnDocument();
    const FSWindow* w = window();
    if (!d || !(printing || isPageViewMode()) || !w)
        return;
    bool title = false, time = false, pageNumbers = false;
    w->decorationSwitches(title, time, pageNumbers);
    const PageDecoration texts = pageDecoration(page.getAbsolutePage(), title, time, pageNumbers);
    g.setDrawingColor(LineNumberColor.toQColor());
    // Points per inch of the page as it is drawn: the display's scale on
    // screen, the printing scale on paper.
    const double s = 72 * (printing ? scale : getDisplayScale());
    FPane::drawDecoration(g, texts, d->getTopMargin() * s, LeftMargin * s,
                          (d->getPageHeight() - d->getBottomMargin()) * s,
                          (d->getPageWidth() - d->getRightMargin()) * s);
}

} // namespace tv
