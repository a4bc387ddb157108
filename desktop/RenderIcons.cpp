// Draws the PNG sizes of the desktop icons from their SVG pictures, so that
// desktops without an SVG loader still show them:
//
//   tavro_render_icons OUT 16,32,48 resources/icons/tavro.svg resources/icons/application-x-tavro-grid.svg
//
// writes OUT/<n>x<n>/apps/tavro.png for the program's own picture and
// OUT/<n>x<n>/mimetypes/<name>.png for the file kinds' (the hicolor theme's
// layout). Ends with status 1 and a message for a picture it cannot read or
// a file it cannot write.
#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 3) {
        std::fprintf(stderr, "Usage: tavro_render_icons OUT SIZES PICTURE.svg...\n");
        return 1;
    }
    const QString out = args[0];
    QList<int> sizes;
    for (const QString& s : args[1].split(QLatin1Char(','))) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (!ok || n < 1 || n > 1024) {
            std::fprintf(stderr, "tavro_render_icons: \"%s\" is not a size\n", qPrintable(s));
            return 1;
        }
        sizes.append(n);
    }
    for (const QString& svg : args.mid(2)) {
        QSvgRenderer renderer(svg);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "tavro_render_icons: cannot read %s\n", qPrintable(svg));
            return 1;
        }
        const QString name = QFileInfo(svg).completeBaseName();
        const QString context = name.startsWith(QLatin1String("application-")) ? QStringLiteral("mimetypes")
                                                                               : QStringLiteral("apps");
        for (int n : sizes) {
            QImage image(n, n, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter);
            painter.end();
            const QString folder = QStringLiteral("%1/%2x%2/%3").arg(out).arg(n).arg(context);
            const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
            if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
                std::fprintf(stderr, "tavro_render_icons: cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
