#pragma once
// The output stream that owns a plain text window: a writer names the title
// of a new window and writes. The stream holds its window (a closed window
// stays in memory, hidden, while a stream holds it) and the window holds
// the stream until it closes; IsOpen tells whether the window still takes
// this stream's text.
//
//   auto out = tv::TWindowStream::create("Report", "-0", 1000);
//   out->Writeln("done");
//   out->Flush();
//   out->SetWindowSize(300, 200, "", 0, false);   // fit the window to its text
#include "framework/core/Ref.h"
#include "text/ui/EditPaneStream.h"
#include "text/ui/TextWindow.h"
#include "text/ui/WindowHold.h"
#include "text/ui/WindowStream.h"

namespace tv {

class TWindowStream : public WindowStream<EditPaneStream, TextWindow> {
    struct Key {};

public:
    // A new text window titled `title` (an empty title too).
    static fw::Ref<TWindowStream> create(const QString& title, const QString& format, std::int64_t capacity);
    // Binds to an existing window, taking it from any stream that wrote into it.
    static fw::Ref<TWindowStream> create(TextWindow* window, const QString& format, std::int64_t capacity);

    TWindowStream(Key, TextWindow* window, const QString& format, std::int64_t capacity);

    QString className() const override { return QStringLiteral("TWindowStream"); }

    bool IsOpen() const override;

protected:
    const WindowHold& hold() const override { return myTextWindow; }

private:
    WindowHold myTextWindow;
};

} // namespace tv
