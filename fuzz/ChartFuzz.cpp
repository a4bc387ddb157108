// Feeds arbitrary bytes, as the lines of a chart in the net text (line ends
// made one CR by cText, as the net reader gets them), to the chart reader:
// the first line is taken as the rectangle line and the rest as the item
// records. Every input must end in a chart or a NetException (groups nested
// too deep, too many items); any other exception, a crash, a hang or a
// sanitizer report is a fault. The chart read is written and painted too.
// Built and run by `make fuzz`.
#include <QImage>

#include "FuzzSupport.h"
#include "framework/core/Graphics.h"
#include "net/Graph.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/NetTextReading.h"
#include "text/Style.h"
#include "util/cText.h"
#include "util/GeneralUConstants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tavrofuzz::startApplication();
    static const fw::Ref<tv::Map> net = [] {
        auto n = tv::Map::New();
        for (int i = 0; i < 4; ++i)
            n->AddStyle(tv::Style::Make(QStringLiteral("T%1").arg(i), i, 0, QStringLiteral("Geneva"), fw::Color(), 9,
                                        0, fw::Color(), fw::Color(), 1, fw::Color(), 0, 0, 0, QString()));
        return n;
    }();
    QString text = tv::cText(QString::fromUtf8(tavrofuzz::bytes(data, size))).GetData();
    QString line = tv::nettext::nextLine(text);
    try {
        auto chart = tv::Graph::Constructor(net, line, text, tv::GeneralU::gDEL, {});
        (void)chart->Encode(-3, 7);
        QImage image(16, 16, QImage::Format_ARGB32);
        fw::Graphics g(&image);
        chart->Paint(g, 0, 0);
    } catch (const tv::NetException&) {
    }
    return 0;
}
