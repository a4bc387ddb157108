// Reads what an X window shows, for the end-to-end scripts, which otherwise
// see only titles and geometry: prints the number of its dark pixels (grey
// level below 128), so a script can tell that a window painted what a click
// asked for. With a second argument the window's picture is also written
// there as PNG, to look at when a run fails; a colour "#RRGGBB" instead
// counts the pixels of that colour (a marked line's background).
//
//   e2e_window_pixels WINDOW_ID [PICTURE.png | #RRGGBB]
#include <cstdio>
#include <cstdlib>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: e2e_window_pixels WINDOW_ID [PICTURE.png | #RRGGBB]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long id = std::strtoul(argv[1], &end, 0);
    if (!end || *end || id == 0) {
        std::fprintf(stderr, "e2e_window_pixels: \"%s\" is not a window id\n", argv[1]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen ? screen->grabWindow(WId(id)).toImage() : QImage();
    if (shot.isNull()) {
        std::fprintf(stderr, "e2e_window_pixels: window %lu could not be read\n", id);
        return 1;
    }
    if (argc == 3 && argv[2][0] == '#') {
        const QColor colour(QString::fromLatin1(argv[2]));
        if (!colour.isValid()) {
            std::fprintf(stderr, "e2e_window_pixels: \"%s\" is not a colour\n", argv[2]);
            return 2;
        }
        long same = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) == (colour.rgb() & 0xFFFFFF))
                    ++same;
        std::printf("%ld\n", same);
        return 0;
    }
    if (argc == 3 && !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "e2e_window_pixels: %s could not be written\n", argv[2]);
        return 1;
    }
    long dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 128)
                ++dark;
    std::printf("%ld\n", dark);
    return 0;
}
