#pragma once
// Keeps a window that a stream writes into from being deleted when the user
// closes it, for as long as the stream holds it: a window normally deletes
// itself on close, but a report writer may go on writing (into nothing
// visible) after the close. When the last hold goes, a window that was
// closed meanwhile is deleted, and an open one deletes itself on close again.
//
// The hold also does for its stream what is the same for every kind of
// window: placing it, and its title. Each does nothing once the window is gone.
#include <cstdint>

#include <QPointer>
#include <QString>

#include "framework/gui/Window.h"

namespace tv {

class WindowHold {
public:
    WindowHold() = default;
    explicit WindowHold(fw::Window* window);
    ~WindowHold();
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

    fw::Window* get() const { return window_.data(); }
    template <class W>
    W* as() const {
        return static_cast<W*>(window_.data());
    }

    // Places the window with that size (kept on its screen) and shows it.
    void place(std::int64_t width, std::int64_t height) const;
    // An empty title leaves the window's title as it was.
    void setTitle(const QString& title) const;
    // "" once the window is gone.
    QString title() const;

private:
    QPointer<fw::Window> window_;
};

} // namespace tv
