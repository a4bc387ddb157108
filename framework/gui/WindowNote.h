#pragma once
// A line of words shown across the foot of a window, over its contents,
// that takes neither its keys nor its focus, so that the user goes on
// typing (the keep of the window's unsaved work failed, say). A screen
// reader hears it as it shows. A click on it puts it away; so does showing
// empty words.
//
//   fw::WindowNote::show(window, QStringLiteral("Your work could not be kept: …"));
//   fw::WindowNote::show(window, QString());   // away again
#include <QString>

class QWidget;

namespace fw::WindowNote {

void show(QWidget* window, const QString& words);
// The words the window's note shows; "" when none shows.
QString shown(const QWidget* window);

} // namespace fw::WindowNote
