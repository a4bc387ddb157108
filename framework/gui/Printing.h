#pragma once
// Printing: a printer setup that can be kept as text and restored, the
// page-setup and print dialogs, and print jobs that hand out a Graphics in
// points. Dialogs go through PrintDialogHooks when a test has set them, so no
// test waits in a real modal dialog.
#include <functional>
#include <memory>

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include "framework/core/PrinterGeometry.h"
#include "framework/gui/PrinterGraphics.h"

class QPrinter;
class QTextDocument;
class QWidget;

namespace fw {

class Graphics;
class Object2D;

// A test sets these to answer the dialogs: the function gets the printer the
// dialog would edit, may change it (page range, orientation, …) and answers
// true for OK, false for Cancel.
struct PrintDialogHooks {
    static inline std::function<bool(QPrinter&)> pageSetup;
    static inline std::function<bool(QPrinter&)> print;
    // Answers printersInstalled in place of the system when set.
    static inline std::function<bool()> printersInstalled;
};

// Whether the system knows any printer; without one a print dialog can only
// write a file.
bool printersInstalled();

// A printer's page in its dots, from its page layout's exact points and
// its resolution.
PrinterGeometry printerGeometry(const QPrinter& printer);

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();

    // The setup as text, an XML property list ("<!DOCTYPE plist" form) with
    // the paper, orientation, margins and resolution. Setting "" keeps the
    // defaults; text that is not such a list raises XMLException and changes
    // nothing; keys it does not know are passed over.
    QString setupString() const;
    void setSetupString(const QString& text);

    bool landscape() const;
    void setLandscape(bool on);
    // Paper size in points; set by size, the nearest standard paper is named.
    QSizeF pageSize() const;
    void setPageSize(const QSizeF& points);
    QMarginsF margins() const;
    void setMargins(const QMarginsF& points);

    // In points: the sheet, the printable area, and the sheet's corner
    // relative to the printable area (so left and top are 0 or negative).
    int pageWidth() const;
    int pageHeight() const;
    int width() const;
    int height() const;
    int left() const;
    int top() const;
    int horizontalResolution() const;
    int verticalResolution() const;
    void setResolution(int dpi);
    // The page in the printer's dots: the sizes above × resolution ÷ 72,
    // from the page layout's exact points.
    PrinterGeometry geometry() const { return printerGeometry(*printer_); }

    // Prints into a PDF file instead of a printer (tests and "save as PDF").
    QString outputFileName() const;
    void setOutputFileName(const QString& path);

    // The page-setup dialog; true when confirmed (the setup then holds the choice).
    bool pageSetupDialog(QWidget* parent = nullptr);

    QPrinter& printer() { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
};

// A print job on the setup's printer without a dialog. The job ends when the
// Graphics goes; Graphics::nextPage starts each further sheet. A job into a
// PDF file made Whole writes it only at its PrinterGraphics::finish().
std::unique_ptr<Graphics> openPrinter(PrinterSetup& setup,
                                      PrinterGraphics::File file = PrinterGraphics::File::AsItGoes);
// The same after the print dialog; nothing when the user cancels. The page
// range chosen is Graphics::firstPage()/lastPage().
std::unique_ptr<Graphics> openPrinterDialog(PrinterSetup& setup, QWidget* parent = nullptr,
                                            PrinterGraphics::File file = PrinterGraphics::File::AsItGoes);

// Writes a picture file as "PNG" or "JPEG" (quality 0–100, -1 the default),
// replacing the file whole; IOException when it cannot be written.
void saveImageFile(const QImage& image, const QString& path, const QByteArray& format, int quality = -1);

// Prints a text document (a text area's, an HTML viewer's) on the job's
// sheets: laid out to the printable width, one sheet per page, only the pages
// within the job's page range. Returns the number of pages printed.
int printDocument(const QTextDocument& document, Graphics& job);
// The print path of the text controls: the print dialog first when asked
// (nothing printed and false when cancelled), on the given setup or, when
// null, one with the default printer.
bool printDocument(const QTextDocument& document, bool showDialog, PrinterSetup* setup, QWidget* parent);

// One-page PDF files through QPdfWriter at 72 dpi, written atomically
// (IOException when they cannot be): a picture on a page of its own size in
// points, a vector picture on a page of width × height points.
void savePicturePDF(const QImage& picture, const QString& path);
void saveObjectPDF(const Object2D& picture, double width, double height, const QString& path);

} // namespace fw
