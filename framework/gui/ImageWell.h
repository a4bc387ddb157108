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
        sizeChanged();
    }

protected:
    void sizeChanged() override {
        QtControl::sizeChanged();
        if (image_.isNull()) {
            qt()->clear();
            return;
        }
        QImage shown = image_;
        if (shown.width() > width() || shown.height() > height())
            shown = shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        qt()->setPixmap(QPixmap::fromImage(shown));
    }

private:
    QImage image_;
};

} // namespace fw
