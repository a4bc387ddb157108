// Turns a picture into C++ source holding its pixels, so that the program
// shows it without reading a file or loading a picture decoder at start:
//
//   tavro_embed_picture IN.png OUT.cpp NAME WIDTH HEIGHT
//
// writes OUT.cpp defining tv::NAME, WIDTH × HEIGHT 32-bit pixels row by row
// (0xAARRGGBB, alpha not premultiplied: QImage::Format_ARGB32). Ends with
// status 1 and a message for a picture it cannot read, one of another size,
// or a file it cannot write.
#include <cstdio>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 5) {
        std::fprintf(stderr, "Usage: tavro_embed_picture IN.png OUT.cpp NAME WIDTH HEIGHT\n");
        return 1;
    }
    bool wide = false, high = false;
    const int width = args[3].toInt(&wide), height = args[4].toInt(&high);
    if (!wide || !high || width < 1 || height < 1 || width > 4096 || height > 4096) {
        std::fprintf(stderr, "tavro_embed_picture: \"%s × %s\" is not a size\n", qPrintable(args[3]),
                     qPrintable(args[4]));
        return 1;
    }
    QImage picture;
    if (!picture.load(args[0])) {
        std::fprintf(stderr, "tavro_embed_picture: cannot read the picture \"%s\"\n", qPrintable(args[0]));
        return 1;
    }
    if (picture.size() != QSize(width, height)) {
        std::fprintf(stderr, "tavro_embed_picture: \"%s\" is %d × %d, not %d × %d\n", qPrintable(args[0]),
                     picture.width(), picture.height(), width, height);
        return 1;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray text = "// Made by tavro_embed_picture from " + QFile::encodeName(args[0]).split('/').last() +
                      ": edit the picture, not this file.\n#include <cstdint>\n\nnamespace tv {\n\nextern const "
                      "std::uint32_t " + args[2].toUtf8() + "[];\nconst std::uint32_t " + args[2].toUtf8() +
                      "[] = {\n";
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x)
            text += QByteArray::number(row[x], 16).rightJustified(8, '0').prepend("0x") +
                    (x % 8 == 7 || x == width - 1 ? ",\n" : ", ");
    }
    text += "};\n\n} // namespace tv\n";
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        std::fprintf(stderr, "tavro_embed_picture: cannot write \"%s\"\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
