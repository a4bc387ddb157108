#pragma once
// Words a screen reader says at once, of what just happened where the user
// is (a save: where the file went), as a desktop program's title says it
// when its mark of changes goes. Where Qt has no announcement of its own,
// the window's frame tells a change of its name that carries the words,
// which a reader speaks for the window it is in, and then its name again
// (its title, which the reader then says after the words, as it says a
// title that changed); the frame keeps its title the whole time for
// whoever else asks. Nothing is done while no screen reader listens.
class QString;
class QWidget;

namespace fw {

void announce(QWidget* where, const QString& words);

// The name a window's frame reads while an announcement is told, or a null
// string.
QString announcing(const QWidget* window);

} // namespace fw
