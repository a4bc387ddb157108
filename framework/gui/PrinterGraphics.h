#pragma once
// Graphics on a printer it owns: the job ends when the Graphics goes. One
// unit is a point whatever the printer's resolution; 0, 0 is the printable
// area's top left.
//
// A job into a PDF file may be made whole or not at all (File::Whole): its
// pages go into a new file beside the PDF (in the temporary folder where
// that folder takes no new file), held locked so that no sweep of
// leftovers takes it, and the PDF is replaced by it (writeFileAtomically)
// only at finish(); a job that goes without finish (stopped, failed)
// removes that file and leaves the PDF as it was. Such a job on a printer,
// gone unfinished, is asked to cancel (QPrinter::abort), which not every
// system can: Qt's printing through CUPS sends the pages drawn so far.
#include <memory>

#include <QByteArray>
#include <QString>

#include "framework/core/Graphics.h"

class QPrinter;

namespace fw {

class PrinterGraphics : public Graphics {
public:
    enum class File { AsItGoes, Whole };
    // IOException when the printer, or the new file of a whole PDF, cannot
    // be started.
    explicit PrinterGraphics(std::unique_ptr<QPrinter> printer, File file = File::AsItGoes);
    ~PrinterGraphics() override;
    PrinterGraphics(const PrinterGraphics&) = delete;
    PrinterGraphics& operator=(const PrinterGraphics&) = delete;

    // Ends the job; a whole PDF then takes its place (IOException in words
    // when it cannot, the PDF left as it was).
    void finish();

    QPrinter* printer() const { return printer_.get(); }
    void nextPage() override;
    int firstPage() const override;
    int lastPage() const override;
    int copies() const override;

private:
    void dropMade();

    std::unique_ptr<QPrinter> printer_;
    // A whole PDF: the file it goes to, the new file beside it that the
    // pages go into, and that file's lock.
    QString target_;
    QByteArray made_;
    int held_ = -1;
    // A whole job on a printer, until finished.
    bool cancels_ = false;
};

} // namespace fw
