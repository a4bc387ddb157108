#pragma once
// The output stream that owns a formatted-text document window: the usual
// target of analysis reports. Made by title, it opens a new document window
// in the "No pagination" view and shows it. The window refers back to the
// stream only weakly, and keeps that reference after it closes; IsOpen is
// false once another stream has bound to the window (or the window is gone).
// The document window does not size itself to its text.
//
//   auto out = tv::FWindowStream::create("FOCUS", "-##0.00", 2000);
//   out->StyleHead("FOCUS", true);
//   out->Finalize();
#include "document/ui/FPaneStream.h"
#include "document/ui/FWindow.h"
#include "framework/core/Ref.h"
#include "text/ui/WindowHold.h"
#include "text/ui/WindowStream.h"

namespace tv {

class FWindowStream : public WindowStream<FPaneStream, FWindow> {
    struct Key {};

public:
    // A new document window titled `title` (an empty title too).
    static fw::Ref<FWindowStream> create(const QString& title, const QString& format, std::int64_t capacity);
    // Binds to an existing window, sets its view to "No pagination" and shows it.
    static fw::Ref<FWindowStream> create(FWindow* window, const QString& format, std::int64_t capacity);

    FWindowStream(Key, FWindow* window, const QString& format, std::int64_t capacity);

    QString className() const override { return QStringLiteral("FWindowStream"); }

    bool IsOpen() const override;

protected:
    const WindowHold& hold() const override { return myWindow; }

private:
    WindowHold myWindow;
};

} // namespace tv
