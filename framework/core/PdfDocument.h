#pragma once
// A PDF document drawn in points (72 to the inch): one painter unit is one
// point, with no margin, so a page of 200 × 100 is drawn from 0,0 to 200,100.
// It is built in memory; bytes() and save() finish it, after which it can no
// longer be drawn on.
#include <memory>

#include <QByteArray>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace fw {

class PdfDocument {
public:
    // A document of one page, width × height points (the page size is kept in
    // whole points, rounded). Sizes below 1 point raise InvalidArgumentException.
    PdfDocument(double width, double height);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    double width() const { return width_; }
    double height() const { return height_; }
    int pageCount() const { return pageCount_; }

    // The painter of the current page; the same painter until the document is
    // finished. Using it after bytes() or save() raises IOException.
    QPainter& painter();
    // Starts a new page of the same size; the painter then draws on it.
    void addPage();

    // The finished document's bytes.
    QByteArray bytes();
    // Writes the finished document to the file atomically: the file is either
    // the whole new document or left as it was. Raises IOException on failure.
    void save(const QString& path);

private:
    void ensureOpen();
    void finish();

    double width_;
    double height_;
    int pageCount_ = 1;
    QByteArray data_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    bool finished_ = false;
};

} // namespace fw
