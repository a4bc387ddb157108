#pragma once
// Keeps a window that a stream writes into from being deleted when the user
// closes it, for as long as the stream holds it: a window normally deletes
// itself on close, but a report writer may go on writing (into nothing
// visible) after the close. When the last hold goes, a window that was
// closed meanwhile is deleted, and an open one deletes itself on close again.
#include <QPointer>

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

private:
    QPointer<fw::Window> window_;
};

} // namespace tv
