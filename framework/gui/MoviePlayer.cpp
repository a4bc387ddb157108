/*
 * Plays a movie file in a control with a picture area above a strip that holds a play button and a
 * position slider. Whether a QMediaPlayer can be made is settled once per process, before the
 * first one; where it cannot, a label with the reason takes the picture's place and the methods do
 * without a player. Otherwise the player's signals drive the button and the slider, and dragging
 * the slider seeks the player.
 */
#include "framework/gui/MoviePlayer.h"

#include <dlfcn.h>

#include <QLabel>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSlider>
#include <QUrl>
#include <QVideoWidget>

namespace fw {

namespace {

constexpr int kControllerHeight = 24;

// Qt's GStreamer backend builds its player from these elements as a
// QMediaPlayer is made, and crashes where one is missing: on a machine with
// GStreamer but without its base plugins. Qt 6.4 takes that backend unless
// told otherwise; later versions take FFmpeg's. GStreamer is asked through
// the library the backend loads itself, so nothing is linked for it.
QString findMissingElements() {
    const QByteArray chosen = qgetenv("QT_MEDIA_BACKEND");
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    const bool gstreamer = chosen.isEmpty() || chosen == "gstreamer";
#else
    const bool gstreamer = chosen == "gstreamer";
#endif
    if (!gstreamer)
        return {};
    // Without the library the backend does not load, and Qt makes a player
    // that plays nothing: nothing to guard.
    void* const library = dlopen("libgstreamer-1.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        return {};
    using InitCheck = int (*)(int*, char***, void**);
    using FactoryFind = void* (*)(const char*);
    using ObjectUnref = void (*)(void*);
    const auto initCheck = reinterpret_cast<InitCheck>(dlsym(library, "gst_init_check"));
    const auto factoryFind = reinterpret_cast<FactoryFind>(dlsym(library, "gst_element_factory_find"));
    const auto objectUnref = reinterpret_cast<ObjectUnref>(dlsym(library, "gst_object_unref"));
    if (!initCheck || !factoryFind || !objectUnref)
        return {};
    if (!initCheck(nullptr, nullptr, nullptr))
        return QStringLiteral("GStreamer could not start, so movies cannot be played.");
    QStringList missing;
    for (const char* element : {"input-selector", "decodebin", "videoconvert"}) {
        // A factory that is found comes with a reference of its own, given back at once since only
        // its presence matters.
        if (void* const factory = factoryFind(element))
            objectUnref(factory);
        else
            missing << QString::fromLatin1(element);
    }
    if (missing.isEmpty())
        return {};
    return QStringLiteral("Movies cannot be played: GStreamer has no %1 here. Its base plugins "
                          "(gstreamer1.0-plugins-base) provide them.")
        .arg(missing.join(QStringLiteral(", ")));
}

// Asked once: the answer holds for the process.
const QString& missingElements() {
    static const QString why = findMissingElements();
    return why;
}

} // namespace

Movie Movie::open(const FolderItem& file) {
    Movie m;
    if (file.isNull() || !file.exists() || file.isFolder())
        return m;
    // The file's type decides: a text file leaves path_ unset and gives the same empty movie as a
    // missing file or a folder.
    const QString kind = QMimeDatabase().mimeTypeForFile(file.nativePath()).name();
    if (kind.startsWith(QLatin1String("video/")) || kind.startsWith(QLatin1String("audio/")))
        m.path_ = file.nativePath();
    return m;
}

MoviePlayer::MoviePlayer(QWidget* parent, const QString& name, int index)
    : Control(parent, name, index),
      unavailable_(missingElements()),
      video_(nullptr),
      playButton_(new QPushButton(QStringLiteral("Play"), this)),
      slider_(new QSlider(Qt::Horizontal, this)) {
    slider_->setRange(0, 0);
    // A reader names the slider by what it moves through.
    slider_->setAccessibleName(QStringLiteral("Position"));
    // This branch must return before a QMediaPlayer is made, as making one would crash here. Both
    // branches set video_ before sizeChanged, which uses it without a null test.
    if (!unavailable_.isEmpty()) {
        auto* why = new QLabel(unavailable_, this);
        why->setWordWrap(true);
        why->setAlignment(Qt::AlignCenter);
        video_ = why;
        playButton_->setEnabled(false);
        slider_->setEnabled(false);
        sizeChanged();
        return;
    }
    player_ = new QMediaPlayer(this);
    auto* video = new QVideoWidget(this);
    video_ = video;
    player_->setVideoOutput(video);
    QObject::connect(playButton_, &QPushButton::clicked, this, [this] {
        if (player_->playbackState() == QMediaPlayer::PlayingState)
            pause();
        else
            play();
    });
    // The caption follows the player's state, not the click, so it also changes when the movie
    // ends or code calls play.
    QObject::connect(player_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        playButton_->setText(s == QMediaPlayer::PlayingState ? QStringLiteral("Pause") : QStringLiteral("Play"));
    });
    // The slider counts milliseconds in an int, so a length beyond INT32_MAX, about 24.8 days, is
    // capped.
    QObject::connect(player_, &QMediaPlayer::durationChanged, slider_,
                     [this](qint64 ms) { slider_->setRange(0, int(std::min<qint64>(ms, INT32_MAX))); });
    QObject::connect(player_, &QMediaPlayer::positionChanged, slider_, [this](qint64 ms) {
        // While the user drags, playback must not pull the handle back.
        if (!slider_->isSliderDown())
            slider_->setValue(int(std::min<qint64>(ms, INT32_MAX)));
    });
    // sliderMoved comes from a drag and not from setValue, so the position updates above do not
    // seek the player again.
    QObject::connect(slider_, &QSlider::sliderMoved, player_, [this](int ms) { player_->setPosition(ms); });
    sizeChanged();
}

void MoviePlayer::setMovie(const Movie& movie) {
    movie_ = movie;
    if (!player_)
        return;
    player_->stop();
    // An empty URL unloads the movie that was set before.
    player_->setSource(movie.isNull() ? QUrl() : QUrl::fromLocalFile(movie.path()));
}

double MoviePlayer::position() const { return player_ ? double(player_->position()) / 1000.0 : 0; }

void MoviePlayer::setPosition(double seconds) {
    requested_ = seconds;
    if (!player_)
        return;
    const double ms = seconds * 1000.0;
    // 1.5 seconds become 1500 ms. Negative values and NaN fail the test and give 0; the cap stays
    // just below the qint64 limit of about 9.22e18, past which the conversion is undefined.
    player_->setPosition(ms > 0 ? qint64(std::min(ms, 9.2e18)) : 0);
}

bool MoviePlayer::failed() const {
    if (!player_)
        return true;
    return player_->error() != QMediaPlayer::NoError || player_->mediaStatus() == QMediaPlayer::InvalidMedia;
}

void MoviePlayer::play() {
    if (player_)
        player_->play();
}

void MoviePlayer::pause() {
    if (player_)
        player_->pause();
}

void MoviePlayer::sizeChanged() {
    const int w = width(), h = height();
    // At 300 by 200 the picture gets 300 by 176 and the slider runs from x 64 to 296, a gap of 4
    // on either side. In a control lower than the strip the picture's height is 0 and the strip
    // starts at the top.
    video_->setGeometry(0, 0, w, std::max(0, h - kControllerHeight));
    playButton_->setGeometry(0, std::max(0, h - kControllerHeight), 60, kControllerHeight);
    slider_->setGeometry(64, std::max(0, h - kControllerHeight), std::max(0, w - 68), kControllerHeight);
}

} // namespace fw
