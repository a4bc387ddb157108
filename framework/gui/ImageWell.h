#pragma once
// Shows a picture, centred, scaled down (never up) to fit.
#include <QImage>
#include <QLabel>

#include "framework/gui/QtControl.h"

namespace fw {

class ImageWell : public QtControl<QLabel> {
public:
    ImageWell(QWidget* parent, const QString& name, int index = -1) : QtControl(parent, name, index) {
        qt()->setAlignment(Qt::AlignCenter);
    }
    QImage image() const { return image_; }
    void setImage(const QImage& picture) {
        image_ = picture;
        shownAt_ = QSize();
        sizeChanged();
    }

protected:
    void sizeChanged() override {
        QtControl::sizeChanged();
        if (image_.isNull()) {
            qt()->clear();
            return;
        }
        // A well shown for the first time hears again of the size it was
        // given hidden: the picture it shows already fits that size.
        if (shownAt_ == size())
            return;
        shownAt_ = size();
        QImage shown = image_;
        if (shown.width() > width() || shown.height() > height())
            shown = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        qt()->setPixmap(QPixmap::fromImage(shown));
    }

private:
    QImage image_;
    // The size the shown picture was made for; none when it is to be made.
    QSize shownAt_;
};

} // namespace fw
