// Lines of mixed directions drawn with the installed fonts, read back as
// pixels: a Hebrew line with a bold word looks as Qt's own layout of the same
// formatted line looks, and an Arabic word whose letters fall into two runs
// keeps the joined forms it has in one. Compared as ink (how far each pixel
// is from white, whatever its colour) inside the box the ink takes, so that
// where the line starts does not count, and as the glyphs the drawn texts
// shape to; skipped where no installed font holds the script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QSet>
#include <QPainter>
#include <QTextLayout>

#include "../support/PaintKit.h"
#include "framework/core/Graphics.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTStyleRun.h"

namespace {

constexpr int kWidth = 612, kHeight = 200;
constexpr double kSize = 28;

// The ink of a picture cut to the box it takes (empty when it has none).
struct Ink {
    int width = 0, height = 0;
    std::vector<int> values;
    long total() const {
        long t = 0;
        for (int v : values)
            t += v;
        return t;
    }
};

Ink inkOf(const QImage& picture) {
    const QImage im = picture.convertToFormat(QImage::Format_RGB32);
    int x0 = im.width(), y0 = im.height(), x1 = -1, y1 = -1;
    const auto ink = [&](int x, int y) {
        const QRgb c = im.pixel(x, y);
        return 255 - std::min({qRed(c), qGreen(c), qBlue(c)});
    };
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x)
            if (ink(x, y) > 24)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    Ink out;
    if (x1 < 0)
        return out;
    out.width = x1 - x0 + 1, out.height = y1 - y0 + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            out.values.push_back(ink(x, y));
    return out;
}

// The ink summed over the 3 × 3 pixels around each: a glyph placed a part
// of a pixel over by rounding changes its smoothing, not these sums.
Ink blurred(const Ink& i) {
    Ink out;
    out.width = i.width + 2, out.height = i.height + 2;
    out.values.assign(std::size_t(out.width * out.height), 0);
    for (int y = 0; y < i.height; ++y)
        for (int x = 0; x < i.width; ++x)
            for (int dy = 0; dy < 3; ++dy)
                for (int dx = 0; dx < 3; ++dx)
                    out.values[std::size_t((y + dy) * out.width + x + dx)] += i.values[std::size_t(y * i.width + x)];
    return out;
}

// How much of the ink the two do not share, blurred, at the best of a
// pixel's shift either way: 0 the same, 1 nothing alike.
double inkDifference(const Ink& sharp, const Ink& other) {
    if (sharp.values.empty() || other.values.empty())
        return 1;
    const Ink a = blurred(sharp), b = blurred(other);
    double best = 1;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            long diff = 0;
            const int w = std::max(a.width, b.width), h = std::max(a.height, b.height);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto at = [](const Ink& i, int x, int y) {
                        return x >= 0 && y >= 0 && x < i.width && y < i.height ? i.values[std::size_t(y * i.width + x)]
                                                                                : 0;
                    };
                    diff += std::abs(at(a, x, y) - at(b, x + dx, y + dy));
                }
            best = std::min(best, double(diff) / double(a.total() + b.total()));
        }
    return best;
}

class LineOrderPixels : public ::testing::Test {
protected:
    const fw::QtTextMetrics qt_;
    const fw::ScopedTextMetrics use_{qt_};
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();
    fw::Ref<tv::FTParagraph> p;
    QString family;

    LineOrderPixels() {
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        doc->defaultParagraphStyle = fw::Ref<tv::FTParagraphStyle>::make(control, QString());
        doc->defaultParagraphStyle->setId(0);
        doc->deleteAll();
        p = doc->getParagraph(0);
        p->clearItems(-1);
        p->pa.edit().alignment = std::int64_t(tv::FTParagraph::Alignment_Type::Left);
    }
    // Takes a family of the installed fonts that writes the script; false
    // when none does.
    bool writes(QFontDatabase::WritingSystem script) {
        const QStringList families = QFontDatabase::families(script);
        family = families.isEmpty() ? QString() : families.first();
        for (const QString& preferred : {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Hebrew"),
                                         QStringLiteral("Noto Sans Arabic")})
            if (families.contains(preferred)) {
                family = preferred;
                break;
            }
        return !family.isEmpty();
    }
    fw::Ref<tv::FTStyleRun> run(const QString& text) {
        auto r = fw::Ref<tv::FTStyleRun>::make(control, text, true);
        r->setFont(family);
        r->setFontSize(std::int64_t(kSize));
        p->appendItem(r);
        return r;
    }
    QImage drawn() {
        p->updatePositions(true);
        p->makeDirty();
        doc->compose();
        QImage picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        {
            fw::Graphics g(&picture);
            doc->drawPage(g, 0, false, 1);
        }
        return picture;
    }
    struct Glyph {
        quint32 index = 0;
        double x = 0;
    };
    // The glyphs of the texts the page draws, shaped as Qt shapes each in
    // the run's font and direction and placed where it is drawn, left to
    // right; a joiner's own glyph left out.
    std::vector<Glyph> glyphsDrawn() {
        p->updatePositions(true);
        p->makeDirty();
        doc->compose();
        tvtest::RecordingGraphics g(QSize(kWidth, kHeight));
        doc->drawPage(g, 0, false, 1);
        QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
        fw::Graphics fonts(&scratch);
        fonts.setTextFont(family);
        fonts.setTextSize(kSize);
        const QFont font = fonts.font();
        const auto shaped = [&](const QString& text, bool rightToLeft) {
            QTextLayout layout(text, font);
            QTextOption option;
            option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setLineWidth(10000);
            layout.endLayout();
            return line.glyphRuns();
        };
        QSet<quint32> joiner;
        for (const QGlyphRun& r : shaped(QString(QChar(0x200D)), true))
            for (quint32 i : r.glyphIndexes())
                joiner.insert(i);
        std::vector<Glyph> out;
        for (QString call : g.only(QStringLiteral("text"))) {
            // "text <text> x y #colour[ rtl]"
            const bool rightToLeft = call.endsWith(QStringLiteral(" rtl"));
            if (rightToLeft)
                call.chop(4);
            QStringList fields = call.mid(5).split(QLatin1Char(' '));
            fields.removeLast();
            fields.removeLast();
            const double x = fields.takeLast().toDouble();
            for (const QGlyphRun& r : shaped(fields.join(QLatin1Char(' ')), rightToLeft))
                for (qsizetype i = 0; i < r.glyphIndexes().size(); ++i)
                    if (!joiner.contains(r.glyphIndexes()[i]))
                        out.push_back({r.glyphIndexes()[i], x + r.positions()[i].x()});
        }
        std::sort(out.begin(), out.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
        return out;
    }
    // Qt's own layout of the line: the text in one layout, a range bold.
    QImage qtDrawn(const QString& text, int boldFrom = 0, int boldLength = 0) {
        QImage picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        fw::Graphics g(&picture);
        g.setTextFont(family);
        g.setTextSize(kSize);
        QTextLayout layout(text, g.font());
        QTextOption option;
        option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout.setTextOption(option);
        if (boldLength > 0) {
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            layout.setFormats({{boldFrom, boldLength, bold}});
        }
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(400);
        layout.endLayout();
        g.painter().setPen(Qt::black);
        layout.draw(&g.painter(), QPointF(100, 60));
        return picture;
    }
};

TEST_F(LineOrderPixels, AHebrewLineWithABoldWordLooksAsQtLaysItOut) {
    if (!writes(QFontDatabase::Hebrew))
        GTEST_SKIP() << "no installed font writes Hebrew";
    struct Row {
        const char* name;
        QStringList runs;
        int bold;   // the run drawn bold; -1 none
    };
    const Row rows[] = {
        {"one run of Hebrew, a number and a Latin word", {QStringLiteral("שלום 2027 Tavro")}, -1},
        // Fault: each run was reordered alone, so the line read backwards
        // and its blanks were lost at the runs' ends.
        {"a bold word in the middle", {QStringLiteral("שלום "), QStringLiteral("עולם"), QStringLiteral(" יפה מאוד")},
         1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        p->clearItems(-1);
        int at = 0, boldFrom = 0, boldLength = 0;
        for (int i = 0; i < row.runs.size(); ++i) {
            auto r = run(row.runs[i]);
            if (i == row.bold) {
                r->bold = true;
                boldFrom = at, boldLength = int(row.runs[i].size());
            }
            at += int(row.runs[i].size());
        }
        const QString whole = row.runs.join(QString());
        const Ink ours = inkOf(drawn()), theirs = inkOf(qtDrawn(whole, boldFrom, boldLength));
        EXPECT_LT(inkDifference(ours, theirs), 0.08);
        // The same runs in their written order look nothing alike: the
        // comparison tells the orders apart.
        QString reversed;
        for (auto it = row.runs.crbegin(); it != row.runs.crend(); ++it)
            reversed += *it;
        if (row.runs.size() > 1) {
            EXPECT_GT(inkDifference(ours, inkOf(qtDrawn(reversed))), 0.2);
        }
    }
}

TEST_F(LineOrderPixels, AnArabicWordCutIntoTwoRunsKeepsItsJoinedLetters) {
    if (!writes(QFontDatabase::Arabic))
        GTEST_SKIP() << "no installed font writes Arabic";
    const QString word = QStringLiteral("مستقبل");
    run(word);
    const Ink whole = inkOf(drawn());
    const auto wholeGlyphs = glyphsDrawn();
    struct Row {
        const char* name;
        int cut;
    };
    // Fault: the letters at a run's end took their unjoined forms.
    const Row rows[] = {
        {"the second half red", 3},
        {"the last letter red", 5},
        {"the first letter red", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        p->clearItems(-1);
        run(word.left(row.cut));
        run(word.mid(row.cut))->textColor = fw::rgb(255, 0, 0);
        EXPECT_LT(inkDifference(whole, inkOf(drawn())), 0.1);
        // The glyphs the two runs draw are the word's, each within a pixel
        // of its place in the word.
        const auto glyphs = glyphsDrawn();
        ASSERT_EQ(glyphs.size(), wholeGlyphs.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].index, wholeGlyphs[i].index) << "glyph " << i;
            EXPECT_NEAR(glyphs[i].x, wholeGlyphs[i].x, 1.0) << "glyph " << i;
        }
    }
}

} // namespace
