// Reads arbitrary bytes as a drop on the rich-text control during a drag
// the control itself started: the first line is the private "FTCp" mark the
// drag carries, the next byte chooses the form the rest arrives in
// (document XML, RTF, text, or a dropped file of a suffix that the byte
// after chooses). Whatever the mark names, the drop must not crash; a
// refusal must be one of the system's exceptions and leave the text as it
// was; the document must then still give its text and its XML.
//
// Where an input's time goes in the sanitizer build (perf): libFuzzer's
// bookkeeping of the many features a drop reaches, the sanitizers'
// allocator, the drop's layout and drawing in the control's 300 × 200. The
// window and control are made once per process and given back their small
// text as each input ends; the old paragraphs that frees later are freed
// before the input is over (tavrofuzz::LaterCalls).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QFile>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "framework/core/Exceptions.h"
#include "framework/gui/Clipboard.h"
#include "framework/gui/DragItem.h"
#include "framework/gui/TestHooks.h"
#include "framework/gui/Window.h"
#include "fuzz/FuzzSupport.h"
#include "richtext/FTDocument.h"
#include "richtext/ui/FormattedText.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

struct Stage {
    fw::Window window{fw::WindowKind::Document, 300, 200};
    tv::FormattedText* control = nullptr;
    QTemporaryDir folder;
    Stage() {
        control = window.add<tv::FormattedText>(QStringLiteral("Text"), 0, 0, 300, 200);
        control->AllowPictures = true;
        control->open();
        restore();
    }
    // The small text every input starts from, with nothing to undo. Given
    // back as an input ends, so that what the drop made is freed by the
    // input that made it: left for the next one, every input larger than the
    // one before it would look to libFuzzer as if it leaked, and be run
    // again to be sure.
    void restore() {
        control->getDoc()->setText(QStringLiteral("first line\rsecond line"));
        control->getUndoManager()->clear();
    }
};

Stage& stage() {
    static Stage* const s = new Stage;
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tavro-fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* const app = new QApplication(argc, argv);
    (void)app;
    fw::TestHooks::setActive(true);
    (void)stage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tavrofuzz::LaterCalls later;
    const QByteArray input = tavrofuzz::bytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray mark = lineEnd < 0 ? input : input.left(lineEnd);
    const QByteArray rest = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    const int form = rest.isEmpty() ? 0 : static_cast<unsigned char>(rest.at(0)) % 4;
    const int suffix = rest.size() < 2 ? 0 : static_cast<unsigned char>(rest.at(1)) % 3;
    const QByteArray payload = rest.mid(2);

    Stage& s = stage();
    tv::FormattedText* control = s.control;
    auto doc = control->getDoc();
    doc->selectSegment(0, 2, 1, 3);
    const QString before = doc->getText();

    auto* mime = new QMimeData;
    // The mark names this control unless the input names another.
    mime->setData(fw::Clipboard::privateMimeType(QStringLiteral("FTCp")),
                  mark.startsWith('=') ? control->dragHandle().toUtf8() + mark.mid(1) : mark);
    switch (form) {
    case 0:
        mime->setData(fw::Clipboard::mimeTypeForRawType(QStringLiteral("FTCx")), payload);
        break;
    case 1:
        mime->setData(QStringLiteral("text/rtf"), payload);
        break;
    case 2:
        mime->setText(QString::fromUtf8(payload));
        break;
    default: {
        static const char* const suffixes[] = {"drop.txt", "drop.rtf", "drop.png"};
        const QString path = s.folder.filePath(QString::fromLatin1(suffixes[suffix]));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(payload);
        f.close();
        mime->setUrls({QUrl::fromLocalFile(path)});
        break;
    }
    }
    fw::TestHooks::answerDrag([&](const QMimeData& carried) {
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &carried, Qt::LeftButton, {});
        fw::DragItem item = fw::DragItem::fromDropEvent(&drop);
        item.dropLeft = 20;
        item.dropTop = 20;
        try {
            control->callDropObject(item, Qt::CopyAction);
        } catch (const fw::UnsupportedFormatException&) {
            if (doc->getText() != before) {
                std::fprintf(stderr, "a refused drop changed the text\n");
                std::abort();
            }
        } catch (const fw::RuntimeException&) {
            // Refused in words (a file that cannot be read, an alert that
            // no one answers): the document must still be whole.
        }
        return Qt::CopyAction;
    });
    fw::DragItem::carry(control, mime, Qt::CopyAction);
    (void)doc->getText();
    (void)doc->getXML();
    s.restore();
    return 0;
}
