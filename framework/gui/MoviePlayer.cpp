#include "framework/gui/MoviePlayer.h"

#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVideoWidget>

namespace fw {

namespace {

constexpr int kControllerHeight = 24;

} // namespace

Movie Movie::open(const FolderItem& file) {
    Movie m;
    if (file.isNull() || !file.exists() || file.isFolder())
        return m;
    const QString kind = QMimeDatabase().mimeTypeForFile(file.nativePath()).name();
    if (kind.startsWith(QLatin1String("video/")) || kind.startsWith(QLatin1String("audio/")))
        m.path_ = file.nativePath();
    return m;
}

MoviePlayer::MoviePlayer(QWidget* parent, const QString& name, int index)
    : Control(parent, name, index),
      player_(new QMediaPlayer(this)),
      video_(new QVideoWidget(this)),
      playButton_(new QPushButton(QStringLiteral("Play"), this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
    player_->setVideoOutput(video_);
    slider_->setRange(0, 0);
    QObject::connect(playButton_, &QPushButton::clicked, this, [this] {
        if (player_->playbackState() == QMediaPlayer::PlayingState)
            pause();
        else
            play();
    });
    QObject::connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        playButton_->setText(s == QMediaPlayer::PlayingState ? QStringLiteral("Pause") : QStringLiteral("Play"));
    });
    QObject::connect(player_, &QMediaPlayer::durationChanged, slider_,
                     [this](qint64 ms) { slider_->setRange(0, int(std::min<qint64>(ms, INT32_MAX))); });
    QObject::connect(player_, &QMediaPlayer::positionChanged, slider_, [this](qint64 ms) {
        if (!slider_->isSliderDown())
            slider_->setValue(int(std::min<qint64>(ms, INT32_MAX)));
    });
    QObject::connect(slider_, &QSlider::sliderMoved, player_, [this](int ms) { player_->setPosition(ms); });
    sizeChanged();
}

void MoviePlayer::setMovie(const Movie& movie) {
    movie_ = movie;
    player_->stop();
    player_->setSource(movie.isNull() ? QUrl() : QUrl::fromLocalFile(movie.path()));
}

double MoviePlayer::position() const { return double(player_->position()) / 1000.0; }

void MoviePlayer::setPosition(double seconds) {
    requested_ = seconds;
    const double ms = seconds * 1000.0;
    player_->setPosition(ms > 0 ? qint64(std::min(ms, 9.2e18)) : 0);
}

bool MoviePlayer::failed() const {
    return player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia;
}

void MoviePlayer::play() { player_->play(); }

void MoviePlayer::pause() { player_->pause(); }

void MoviePlayer::sizeChanged() {
    const int w = width(), h = height();
    video_->setGeometry(0, 0, w, std::max(0, h - kControllerHeight));
    playButton_->setGeometry(0, std::max(0, h - kControllerHeight), 60, kControllerHeight);
    slider_->setGeometry(64, std::max(0, h - kControllerHeight), std::max(0, w - 68), kControllerHeight);
}

} // namespace fw
