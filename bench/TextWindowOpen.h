#pragma once
// A plain text file opened as the program opens it, in a text window to its
// first paint, and the same text in QPlainTextEdit: what the text window
// benchmark and its fresh processes (tavro_bench_once text-open and
// plaintext-open) time.
#include <memory>

#include <QPlainTextEdit>

#include "bench/RichTextOpen.h"

#include "framework/core/FolderItem.h"
#include "util/cText.h"
#include "text/ui/TextWindow.h"

namespace tavrobench {

// The file read into a text source, shown in a text window and painted.
struct OpenTextWindow {
    std::unique_ptr<tv::TextWindow> window;

    explicit OpenTextWindow(const QString& path) {
        const tv::cText text(fw::FolderItem::fromNativePath(path));
        window.reset(tv::TextWindow::Show(text));
        window->txt()->qt()->viewport()->repaint();
    }
    int length() const { return window->txt()->textLength(); }
};

// The file's bytes as UTF-8 in a shown QPlainTextEdit of the window's size, painted.
struct OpenPlainTextEdit {
    std::unique_ptr<QPlainTextEdit> edit = std::make_unique<QPlainTextEdit>();

    explicit OpenPlainTextEdit(const QString& path) {
        edit->resize(500, 400);
        edit->show();
        edit->setPlainText(QString::fromUtf8(readFileBytes(path)));
        edit->viewport()->repaint();
    }
};

// A plain text of about that many megabytes, lines of words of varied length.
inline QByteArray plainTextOfMegabytes(int megabytes) {
    QByteArray text;
    text.reserve(qsizetype(megabytes) * 1000000 + 200);
    for (int line = 0; text.size() < qsizetype(megabytes) * 1000000; ++line) {
        text += "Line " + QByteArray::number(line) + ": the quick brown fox jumps over the lazy dog";
        text += QByteArray(line % 40, '.') + "\n";
    }
    text.truncate(qsizetype(megabytes) * 1000000);
    return text;
}

// A tab-separated text of about that many megabytes (a net's node lines
// without their header, as a file refused as a net falls back to text).
inline QByteArray tabSeparatedTextOfMegabytes(int megabytes) {
    const QByteArray row = "0\t0\t40\t40\t35\t19\tIdea with a longer label\t\n";
    return "hello\n" + row.repeated(qsizetype(megabytes) * 1000000 / row.size());
}

} // namespace tavrobench
