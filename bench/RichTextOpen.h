#pragma once
// Opening the 200-page formatted-text file in the drawn control and the same
// text in QTextEdit, both in an offscreen window of 800 × 600 and painted:
// what the control benchmark times warm in its own process and, through
// tavro_bench_once, as the first open in a fresh process.
#include <memory>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTextEdit>

#include "framework/gui/Window.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FormattedText.h"

namespace tavrobench {

constexpr int kControlWidth = 800, kControlHeight = 600;

// A key pressed and released on the widget, as the keyboard sends it: its
// code (Qt::Key_unknown for a letter of no key of its own) and its text.
inline void pressKey(QWidget* target, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

inline QByteArray readFileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An opened control in its window with the file's document, drawn and painted.
struct OpenControl {
    std::unique_ptr<fw::Window> window =
        std::make_unique<fw::Window>(fw::WindowKind::Document, kControlWidth, kControlHeight);
    tv::FormattedText* control = nullptr;

    explicit OpenControl(const QString& path) {
        control = window->add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, kControlWidth, kControlHeight);
        window->showWindow();
        control->open();
        control->getDoc()->setXML(QString::fromUtf8(readFileBytes(path)));
        control->updateDisplay(true, true);
        control->repaint();
    }
    ~OpenControl() { control->closeControl(); }
    OpenControl(const OpenControl&) = delete;
    OpenControl& operator=(const OpenControl&) = delete;
};

// QTextEdit reading the HTML of the same text and painting its first screen.
struct OpenEdit {
    std::unique_ptr<QTextEdit> edit = std::make_unique<QTextEdit>();

    explicit OpenEdit(const QString& path) {
        edit->resize(kControlWidth, kControlHeight);
        edit->document()->setUndoRedoEnabled(false);
        edit->show();
        edit->setHtml(QString::fromUtf8(readFileBytes(path)));
        edit->viewport()->repaint();
    }
};

} // namespace tavrobench
