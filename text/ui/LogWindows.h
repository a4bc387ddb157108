#pragma once
// The log window the window library makes for the log stream
// (InstallWindows), found without making one: a window placed beside it
// asks here, where the log stream itself would open a new log window.
//
//   if (TextWindow* log = tv::LogWindows::Shown())
//       tv::ExtendsU::PlaceClearOf(window, log);
namespace tv {
class TextWindow;
}

namespace tv::LogWindows {

// The log window just made for the log stream.
void Remember(TextWindow* window);
// That window while it is open and shown; null otherwise.
TextWindow* Shown();
// That window while it is open, shown or not; null otherwise.
TextWindow* Open();

} // namespace tv::LogWindows
