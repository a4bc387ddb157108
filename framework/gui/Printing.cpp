/*
 * Carries a page setup in a QPrinter and turns it into print jobs, and writes pictures and PDF
 * files. PrinterSetup reads and changes its printer's page layout in points, and can put the whole
 * setup into a property list and take it back. A job does not draw on that printer: jobPrinter
 * builds a second one from the setup, which openPrinter or openPrinterDialog hands to a
 * PrinterGraphics. Both dialogs first ask scriptedAnswer and open a real window only when it
 * returns no value. printDocument lays out a clone of the text for the job's printable area and
 * draws it sheet by sheet.
 */
#include "framework/gui/Printing.h"

#include <cmath>
#include <optional>

#include <QImageWriter>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QBuffer>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "framework/core/DiskWorker.h"
#include "framework/core/Exceptions.h"
#include "framework/core/PdfDocument.h"
#include "framework/core/PrintedText.h"
#include "framework/core/Numbers.h"
#include "framework/gui/Blocking.h"
#include "framework/gui/PrinterGraphics.h"
#include "framework/gui/ScreenFit.h"
#include "framework/gui/TestHooks.h"
#include "framework/core/FolderItem.h"

namespace fw {

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here, where QPrinter is a complete type; the header only declares that class, and
// unique_ptr cannot delete an incomplete one.
PrinterSetup::~PrinterSetup() = default;

QString PrinterSetup::setupString() const {
    const QPageLayout layout = printer_->pageLayout();
    // The paper size does not turn with the orientation: Letter in landscape is written as 612 by
    // 792, with the turn kept only in the Orientation entry.
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QString out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(-1);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE plist>"));
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("dict"));
    // Each value directly follows its key, which is the order setSetupString depends on to pair
    // them.
    auto entry = [&](const char* key, const char* type, const QString& value) {
        w.writeTextElement(QStringLiteral("key"), QLatin1String(key));
        w.writeTextElement(QLatin1String(type), value);
    };
    entry("PaperName", "string", layout.pageSize().key());
    entry("PaperWidth", "real", str(paper.width()));
    entry("PaperHeight", "real", str(paper.height()));
    entry("Orientation", "string",
          layout.orientation() == QPageLayout::Landscape ? QStringLiteral("Landscape")
                                                         : QStringLiteral("Portrait"));
    entry("MarginLeft", "real", str(m.left()));
    entry("MarginTop", "real", str(m.top()));
    entry("MarginRight", "real", str(m.right()));
    entry("MarginBottom", "real", str(m.bottom()));
    entry("Resolution", "integer", str(printer_->resolution()));
    entry("PrinterName", "string", printer_->printerName());
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Everything is read into a map before the printer is touched, so text that fails the check below
// leaves the setup as it was. After that, an entry that is absent keeps the printer's present
// value.
void PrinterSetup::setSetupString(const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    QXmlStreamReader r(text);
    QHash<QString, QString> values;
    bool sawPlist = false;
    QString key;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        if (name == QLatin1String("plist"))
            sawPlist = true;
        else if (name == QLatin1String("key"))
            key = r.readElementText();
        else if (!key.isEmpty() && name != QLatin1String("dict") && name != QLatin1String("array")) {
            // A value counts only while a key is waiting, and uses it up: after
            // <key>PaperWidth</key><real>612</real> a second <real> would be passed over. When a
            // key occurs twice, the later value replaces the earlier one.
            values.insert(key, r.readElementText(QXmlStreamReader::SkipChildElements));
            key.clear();
        }
    }
    // A parse error also ends the loop, since atEnd() is true after one, so it has to be told
    // apart from a normal end here. Well-formed XML without a plist element is refused as well.
    if (r.hasError() || !sawPlist)
        throw XMLException(QStringLiteral("The printer setup text is not a property list: %1")
                               .arg(r.hasError() ? r.errorString() : QStringLiteral("no plist element")));
    QPageLayout layout = printer_->pageLayout();
    const double w = val(values.value(QStringLiteral("PaperWidth")));
    const double h = val(values.value(QStringLiteral("PaperHeight")));
    // The size is taken only as a pair; if either side is not above 0, the present paper stays.
    if (w > 0 && h > 0)
        layout.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    // Any value other than exactly "Landscape" means portrait, but a missing entry leaves the
    // orientation alone.
    if (values.contains(QStringLiteral("Orientation")))
        layout.setOrientation(values.value(QStringLiteral("Orientation")) == QLatin1String("Landscape")
                                  ? QPageLayout::Landscape
                                  : QPageLayout::Portrait);
    if (values.contains(QStringLiteral("MarginLeft"))) {
        // QPageLayout holds margins to its minimums, so these are cleared first; otherwise margins
        // narrower than the printer's own minimum would not be taken as given. MarginLeft being
        // present decides for all four sides.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF(val(values.value(QStringLiteral("MarginLeft"))),
                                    val(values.value(QStringLiteral("MarginTop"))),
                                    val(values.value(QStringLiteral("MarginRight"))),
                                    val(values.value(QStringLiteral("MarginBottom")))));
    }
    // Naming a valid printer switches a QPrinter back to native output, so the name is passed over
    // while the setup prints into a file. The printer is chosen before the layout and resolution
    // are set, so that both are applied to the chosen one.
    const QString printerName = values.value(QStringLiteral("PrinterName"));
    if (!printerName.isEmpty() && printer_->outputFileName().isEmpty())
        printer_->setPrinterName(printerName);
    printer_->setPageLayout(layout);
    // A fraction is cut off, and a result of 0 or less keeps the present resolution instead of
    // throwing as setResolution does.
    const int dpi = int(val(values.value(QStringLiteral("Resolution"))));
    if (dpi > 0)
        printer_->setResolution(dpi);
}

bool PrinterSetup::landscape() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape;
}

void PrinterSetup::setLandscape(bool on) {
    printer_->setPageOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// This is the paper as defined, not as turned: for Letter in landscape it gives 612 by 792, while
// pageWidth() and pageHeight() give 792 and 612.
QSizeF PrinterSetup::pageSize() const {
    return printer_->pageLayout().pageSize().size(QPageSize::Point);
}

void PrinterSetup::setPageSize(const QSizeF& points) {
    printer_->setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
}

QMarginsF PrinterSetup::margins() const {
    return printer_->pageLayout().margins(QPageLayout::Point);
}

void PrinterSetup::setMargins(const QMarginsF& points) {
    QPageLayout layout = printer_->pageLayout();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(points);
    printer_->setPageLayout(layout);
}

int PrinterSetup::pageWidth() const {
    return int(std::lround(printer_->pageLayout().fullRect(QPageLayout::Point).width()));
}

int PrinterSetup::pageHeight() const {
    return int(std::lround(printer_->pageLayout().fullRect(QPageLayout::Point).height()));
}

// The sheet less its left and right margins, rounded once at the end: 612 points with margins of
// 36 on both sides gives 540.
int PrinterSetup::width() const {
    return int(std::lround(printer_->pageLayout().paintRect(QPageLayout::Point).width()));
}

int PrinterSetup::height() const {
    return int(std::lround(printer_->pageLayout().paintRect(QPageLayout::Point).height()));
}

int PrinterSetup::left() const {
    return -int(std::lround(margins().left()));
}

int PrinterSetup::top() const {
    return -int(std::lround(margins().top()));
}

int PrinterSetup::horizontalResolution() const {
    return printer_->resolution();
}

// Works from unrounded points, so the rounding in width() and left() does not carry over into
// dots. Portrait Letter with 36-point margins passes a sheet of 612 by 792, a printable area of
// 540 by 720 and a corner at -36, -36.
PrinterGeometry printerGeometry(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return PrinterGeometry::fromPoints(printer.resolution(), layout.fullRect(QPageLayout::Point).size(),
                                       layout.paintRect(QPageLayout::Point).size(), QPointF(-m.left(), -m.top()));
}

int PrinterSetup::verticalResolution() const {
    return printer_->resolution();
}

void PrinterSetup::setResolution(int dpi) {
    if (dpi <= 0)
        throw InvalidArgumentException(QStringLiteral("A printer resolution must be above 0 (got %1).").arg(dpi));
    printer_->setResolution(dpi);
}

QString PrinterSetup::outputFileName() const {
    return printer_->outputFileName();
}

void PrinterSetup::setOutputFileName(const QString& path) {
    // The format is set explicitly because QPrinter picks PDF by itself only for a name ending in
    // .pdf; here any path that is not empty gives a PDF. An empty path returns to the printer.
    printer_->setOutputFormat(path.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
}

namespace {

// A dialog answered by a test: the printer hook first, then a queued yes/no of
// the test hooks; with the hooks active and no answer, an error, not a wait.
std::optional<bool> scriptedAnswer(const std::function<bool(QPrinter&)>& hook, QPrinter& printer,
                                   const char* what) {
    Blocking::begin();
    // Asked before the hook, so this request wins even when a hook is set. An empty result tells
    // the caller to open the real dialog.
    if (TestHooks::takePrintDialogOpen())
        return std::nullopt;
    if (hook)
        return hook(printer);
    if (auto a = TestHooks::takePrint())
        return *a;
    if (TestHooks::mustAnswer())
        throw RuntimeException(QStringLiteral("No scripted answer for the %1 dialog").arg(QLatin1String(what)));
    return std::nullopt;
}

// Copies the output file or printer name, the resolution and the page layout, and nothing else; a
// page range or number of copies set on the setup's printer does not reach the job. An output file
// takes precedence over a printer name.
std::unique_ptr<QPrinter> jobPrinter(PrinterSetup& setup) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& s = setup.printer();
    if (!s.outputFileName().isEmpty()) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(s.outputFileName());
    } else if (!s.printerName().isEmpty()) {
        p->setPrinterName(s.printerName());
    }
    p->setResolution(s.resolution());
    p->setPageLayout(s.pageLayout());
    // Keeps the painter's origin at the corner of the printable area, where PrinterGraphics has
    // its 0, 0.
    p->setFullPage(false);
    return p;
}

} // namespace

bool printersInstalled() {
    if (PrintDialogHooks::printersInstalled)
        return PrintDialogHooks::printersInstalled();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

// The hook and the dialog both work on the setup's own printer, so a confirmed choice needs no
// copying back.
bool PrinterSetup::pageSetupDialog(QWidget* parent) {
    if (auto a = scriptedAnswer(PrintDialogHooks::pageSetup, *printer_, "page setup"))
        return *a;
    const DialogsFitScreen fit;
    QPageSetupDialog dlg(printer_.get(), parent);
    return dlg.exec() == QDialog::Accepted;
}

std::unique_ptr<Graphics> openPrinter(PrinterSetup& setup, PrinterGraphics::File file) {
    return std::make_unique<PrinterGraphics>(jobPrinter(setup), file);
}

std::unique_ptr<Graphics> openPrinterDialog(PrinterSetup& setup, QWidget* parent, PrinterGraphics::File file) {
    // The dialog edits this job's printer, not the setup. The choices made in it, page range
    // included, hold for this job alone, and cancelling just discards the printer before any
    // PrinterGraphics exists.
    auto p = jobPrinter(setup);
    bool ok;
    if (auto a = scriptedAnswer(PrintDialogHooks::print, *p, "print")) {
        ok = *a;
    } else {
        const DialogsFitScreen fit;
        QPrintDialog dlg(p.get(), parent);
        ok = dlg.exec() == QDialog::Accepted;
    }
    if (!ok)
        return nullptr;
    return std::make_unique<PrinterGraphics>(std::move(p), file);
}

// The picture is encoded in memory first, so a failure to encode leaves an existing file at the
// path untouched.
void saveImageFile(const QImage& image, const QString& path, const QByteArray& format, int quality) {
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    QImage out = image;
    const bool jpeg = format.compare("JPEG", Qt::CaseInsensitive) == 0 || format.compare("JPG", Qt::CaseInsensitive) == 0;
    if (jpeg && image.hasAlphaChannel()) {
        // JPEG has no transparency: what is see-through lands on white, not black.
        out = QImage(image.size(), QImage::Format_RGB32);
        out.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so it has let go of the image
        // before the writer reads it.
        QPainter(&out).drawImage(0, 0, image);
    }
    if (!writer.write(out)) {
        // A writer that fails without a reason of its own says "Unknown error".
        const QString why = writer.error() == QImageWriter::UnknownError
            ? QStringLiteral("the picture could not be made into %1").arg(QString::fromLatin1(format))
            : writer.errorString();
        throw IOException(QStringLiteral("Cannot write the picture \"%1\": %2").arg(path, why));
    }
    QString why;
    const DiskWorker::Scope offThread;
    if (!writeFileAtomically(path, bytes, false, why))
        throw IOException(QStringLiteral("Cannot write the picture \"%1\": %2").arg(path, why));
}

int printDocument(const QTextDocument& document, Graphics& job) {
    // The page size, margin and outline settings go on a clone, leaving the caller's document and
    // its layout unchanged. They are all made before pageCount(), so the pages counted are the
    // pages drawn.
    std::unique_ptr<QTextDocument> doc(document.clone());
    const QSizeF page(job.width(), job.height());
    doc->setPageSize(page);
    doc->setDocumentMargin(0);
    setForOutlines(*doc, job.painter());
    const int pages = std::max(1, doc->pageCount());
    const int first = std::max(1, job.firstPage());
    // The job's range is cut to the pages there are: with 5 pages, a range of 2 to 9 prints 2 to 5
    // and returns 4, while 7 to 9 prints nothing and returns 0.
    const int last = std::min(pages, job.lastPage());
    QPainter& p = job.painter();
    int printed = 0;
    for (int n = first; n <= last; ++n) {
        // The job starts with a sheet open, so nextPage() comes only between pages; calling it
        // before the first would leave a blank sheet.
        if (printed > 0)
            job.nextPage();
        p.save();
        // The document is one tall strip of pages. With a page height of 720, page 3 is the band
        // starting at 1440, and the painter is moved up by 1440 to bring it onto the sheet.
        // Without the save and restore around it, these shifts would add up from page to page.
        const QRectF area(0, (n - 1) * page.height(), page.width(), page.height());
        p.translate(0, -area.top());
        doc->drawContents(&p, area);
        p.restore();
        ++printed;
    }
    return printed;
}

bool printDocument(const QTextDocument& document, bool showDialog, PrinterSetup* setup, QWidget* parent) {
    PrinterSetup own;
    PrinterSetup& s = setup ? *setup : own;
    // The job is local, so it ends as this function returns. A null job can come only from the
    // dialog being cancelled.
    std::unique_ptr<Graphics> job = showDialog ? openPrinterDialog(s, parent) : openPrinter(s);
    if (!job)
        return false;
    printDocument(document, *job);
    return true;
}

void savePicturePDF(const QImage& picture, const QString& path) {
    if (picture.isNull())
        throw NilObjectException(QStringLiteral("There is no picture to write as PDF."));
    // One pixel becomes one point: a picture of 640 by 480 pixels gets a page of about 8.9 by 6.7
    // inches.
    PdfDocument doc(picture.width(), picture.height());
    {
        Graphics g(doc);
        g.drawPicture(picture, 0, 0);
    }
    doc.save(path);
}

void saveObjectPDF(const Object2D& picture, double width, double height, const QString& path) {
    PdfDocument doc(width, height);
    {
        // The inner block ends the Graphics before the document is saved, as in savePicturePDF.
        // The width and height set only the page; drawObject is given just a position.
        Graphics g(doc);
        g.drawObject(picture, 0, 0);
    }
    doc.save(path);
}

} // namespace fw
