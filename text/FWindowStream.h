#pragma once
// The output stream that owns a formatted-text document window: the usual
// target of analysis reports. Made by title, it opens a new document window
// in the "No pagination" view and shows it. The window refers back to the
// stream only weakly, and keeps that reference after it closes; IsOpen is
// false once another stream has bound to the window (or the window is gone).
//
//   auto out = tv::FWindowStream::create("FOCUS", "-##0.00", 2000);
//   out->StyleHead("FOCUS", true);
//   out->Finalize();
#include "document/FWindow.h"
#include "framework/core/Ref.h"
#include "text/FPaneStream.h"
#include "text/WindowHold.h"

namespace tv {

class FWindowStream : public FPaneStream {
    struct Key {};

public:
    // A new document window titled `title` (an empty title too).
    static fw::Ref<FWindowStream> create(const QString& title, const QString& format, std::int64_t capacity);
    // Binds to an existing window, sets its view to "No pagination" and shows it.
    static fw::Ref<FWindowStream> create(FWindow* window, const QString& format, std::int64_t capacity);

    FWindowStream(Key, FWindow* window, const QString& format, std::int64_t capacity);

    QString className() const override { return QStringLiteral("FWindowStream"); }

    using FPaneStream::SetWindowSize;

    // Places the window with that size (kept on its screen) and shows it.
    void SetWindowSize(std::int64_t width, std::int64_t height) override;
    // Handed to the document window, which does not size itself to its text.
    virtual void SetWindowSize(std::int64_t width, std::int64_t height, const QString& font, std::int64_t size,
                               bool bold);
    virtual void SetWindowSize(std::int64_t width, std::int64_t height, const OStyle& style);
    void SetTitle(const QString& title) override;
    QString GetTitle() const override;
    virtual bool IsOpen() const;

    FWindow* window() const;

private:
    WindowHold myWindow;
};

} // namespace tv
