#pragma once
// A movie player control: the picture with a controller under it (play and
// pause, a position slider). Setting a movie shows its first frame and does
// not play it. Positions are seconds.
//
//   fw::Movie m = fw::Movie::open(item);   // null when the file is no movie
//   if (!m.isNull()) player->setMovie(m);
//   player->setPosition(1.5);
#include <QString>

#include "framework/core/FolderItem.h"
#include "framework/gui/Control.h"

class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

namespace fw {

// A file opened as a movie: its kind is a video or audio kind.
class Movie {
public:
    Movie() = default;
    static Movie open(const FolderItem& file);
    bool isNull() const { return path_.isEmpty(); }
    QString path() const { return path_; }

private:
    QString path_;
};

class MoviePlayer : public Control {
public:
    MoviePlayer(QWidget* parent, const QString& name, int index = -1);

    Movie movie() const { return movie_; }
    void setMovie(const Movie& movie);
    double position() const;
    void setPosition(double seconds);
    // The position asked for last (the player may take a moment to get there).
    double requestedPosition() const { return requested_; }
    void play();
    void pause();

    // Whether the player could not open or play the movie set last (always,
    // where no player could be made).
    bool failed() const;
    // Why no player could be made, in words; empty where one was.
    QString unavailable() const { return unavailable_; }

protected:
    void sizeChanged() override;

private:
    Movie movie_;
    double requested_ = 0;
    QString unavailable_;
    QMediaPlayer* player_ = nullptr;
    QWidget* video_;
    QPushButton* playButton_;
    QSlider* slider_;
};

} // namespace fw
