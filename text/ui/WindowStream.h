#pragma once
// What the output streams that own a window do alike, whatever the pane
// stream under them (plain or formatted) and the window's kind: placing and
// sizing the window, and its title. The subclass keeps the hold on its window
// (hold()) and tells whether the window still takes its text (IsOpen).
//
//   auto out = tv::TWindowStream::create("Report", "-0", 1000);
//   out->SetTitle("");                    // an empty title leaves it as it was
//   out->SetWindowSize(300, 200);         // placed on its screen and shown
#include <cstdint>

#include <QString>

#include "util/OStyle.h"
#include "text/ui/WindowHold.h"

namespace tv {

template <class PaneStream, class W>
class WindowStream : public PaneStream {
public:
    using PaneStream::SetWindowSize;

    // Places the window with that size (kept on its screen) and shows it.
    void SetWindowSize(std::int64_t width, std::int64_t height) override { hold().place(width, height); }
    // Handed to the window's WindowSize: these minimums and measuring font.
    virtual void SetWindowSize(std::int64_t width, std::int64_t height, const QString& font, std::int64_t size,
                               bool bold) {
        if (W* w = window())
            w->WindowSize(int(width), int(height), font, double(size), bold);
    }
    // The same with the style's font and size, bold when its letters hold "B".
    virtual void SetWindowSize(std::int64_t width, std::int64_t height, const OStyle& style) {
        SetWindowSize(width, height, style.mFont, style.mSize, PaneStream::HasLetter(style.mStyle, 'B'));
    }
    // An empty title leaves the window's title as it was.
    void SetTitle(const QString& title) override { hold().setTitle(title); }
    QString GetTitle() const override { return hold().title(); }
    void ShowWindow() override {
        if (W* w = window())
            w->showWindow();
    }
    // True while the window's stream is this one.
    virtual bool IsOpen() const = 0;

    W* window() const { return hold().template as<W>(); }

protected:
    template <class Pane>
    WindowStream(Pane* pane, const QString& format, std::int64_t capacity) : PaneStream(pane, format, capacity) {}

    virtual const WindowHold& hold() const = 0;
};

} // namespace tv
