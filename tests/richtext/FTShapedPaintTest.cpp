// A run draws the texts it drew before from the glyphs it kept the second
// time it drew them. These tests paint a page of real fonts, styles, tabs
// with leaders and a picture into pictures four ways (every text shaped as
// it is drawn, the first drawing that keeps nothing, the second that keeps
// the glyphs, a drawing from the kept glyphs) and compare every pixel; at
// pixel ratio 1, on a dense picture and with the control's doubled sizes.
#include <gtest/gtest.h>

#include <functional>

#include <QFontDatabase>
#include <QImage>

#include "framework/core/Graphics.h"
#include "framework/core/ShapedTexts.h"
#include "framework/core/TextMetrics.h"
#include "richtext/FTDocument.h"
#include "richtext/FTParagraph.h"
#include "richtext/HeadlessTextControl.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

const QStringList kFamilies{QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Nimbus Mono PS")};

class ShapedPaint : public ::testing::Test {
protected:
    const fw::QtTextMetrics qt_;
    const fw::ScopedTextMetrics use_{qt_};
    fw::Ref<tv::HeadlessTextControl> control = tv::HeadlessTextControl::make();
    fw::Ref<tv::FTDocument> doc = control->getDoc();

    void SetUp() override {
        for (const auto& f : kFamilies)
            if (!QFontDatabase::hasFamily(f))
                GTEST_SKIP() << "the font " << f.toStdString() << " is not installed";
        control->mode = tv::FormattedTextInterface::ViewMode::Page;
        fill();
    }
    void TearDown() override {
        fw::ShapedTexts::setEnabled(true);
        fw::ShapedTexts::clearAll();
    }

    fw::Ref<tv::FTStyleRun> run(const fw::Ref<tv::FTParagraph>& p, const QString& text, int family, int size) {
        auto r = fw::Ref<tv::FTStyleRun>::make(control, text, true);
        r->setFont(kFamilies[family]);
        r->setFontSize(size);
        p->appendItem(r);
        return r;
    }
    fw::Ref<tv::FTParagraph> paragraph(tv::FTParagraph::Alignment_Type a) {
        auto p = doc->getParagraphCount() == 1 && doc->getParagraph(0)->getLength() == 0
                     ? doc->getParagraph(0)
                     : doc->addNewParagraph({});
        p->clearItems(-1);
        p->pa.edit().alignment = std::int64_t(a);
        return p;
    }

    // Runs wrapped over several lines (so lines draw parts of them), three
    // families from 9 to 80 points (the largest drawn as outlines, not from
    // the glyph cache), bold, italic, colour, transparency, spacing, lines,
    // a link, a shadow, letters outside Latin, text written right to left
    // (in a paragraph of either direction), every alignment, tab stops of each kind with leaders, a soft return
    // and a picture.
    void fill() {
        using A = tv::FTParagraph::Alignment_Type;
        const QString words = QStringLiteral(
            "people construe a topic through the constructs they use and the grid shows how those constructs "
            "relate to the elements ");
        auto p = paragraph(A::Left);
        run(p, words + words, 0, 12);
        run(p, QStringLiteral(" bold serif "), 1, 14)->bold = true;
        run(p, QStringLiteral("italic mono "), 2, 11)->italic = true;
        auto red = run(p, QStringLiteral("coloured and spaced "), 0, 10);
        red->textColor = fw::rgb(160, 30, 30);
        red->setCharacterSpacing(2);
        run(p, QStringLiteral("half seen "), 1, 13)->editExtras().colorOpacity = 50;
        p->updatePositions(true);

        p = paragraph(A::Center);
        run(p, QStringLiteral("Centred: naïve café ﬁne ΑΒΓ δέκα Ωμέγα "), 1, 18);
        run(p, QStringLiteral("שלום עולם"), 0, 12);
        p->appendItem(fw::Ref<tv::FTSoftReturn>::make(control, true));
        run(p, QStringLiteral("after a soft return"), 0, 9);
        p->updatePositions(true);

        // A right-to-left paragraph: parts of both directions, a bold word
        // inside the Hebrew, and an Arabic word cut by a change of colour
        // (drawn with joiners); no run shows one text twice, which its
        // first drawing would keep.
        p = paragraph(A::Left);
        run(p, QStringLiteral("שלום 2027 Tavro"), 0, 14);
        run(p, QStringLiteral(" עולם"), 1, 14)->bold = true;
        run(p, QStringLiteral(" (יפה) مست"), 0, 14);
        run(p, QStringLiteral("قبل"), 0, 14)->textColor = fw::rgb(30, 120, 30);
        p->updatePositions(true);

        p = paragraph(A::Right);
        run(p, QStringLiteral("Big"), 1, 80);
        run(p, QStringLiteral(" right"), 0, 16);
        p->updatePositions(true);

        p = paragraph(A::Left);
        auto lined = run(p, QStringLiteral("underlined "), 0, 12);
        lined->underline = true;
        run(p, QStringLiteral("struck "), 1, 12)->strikeThrough = true;
        auto link = run(p, QStringLiteral("a link "), 0, 12);
        link->editExtras().hyperLink = QStringLiteral("https://example.org/");
        auto shadow = run(p, QStringLiteral("shadowed"), 1, 20);
        shadow->editExtras().hasShadow = true;
        shadow->editExtras().shadowOffset = 2;
        shadow->editExtras().shadowAngle = 45;
        p->updatePositions(true);

        p = paragraph(A::Left);
        p->addTabStop(1, 1.0, QStringLiteral("."), 0);
        p->addTabStop(2, 3.0, QStringLiteral("-"), 0);
        p->addTabStop(3, 4.5, QStringLiteral("."), 0);
        p->addTabStop(4, 6.0, QString(), 0);
        const QStringList cells{QStringLiteral("Element"), QStringLiteral("centred pole"), QStringLiteral("right"),
                                QStringLiteral("12.50")};
        for (int c = 0; c < cells.size(); ++c) {
            p->appendItem(fw::Ref<tv::FTTab>::make(control, true));
            run(p, cells[c], c % 3, 10 + c);
        }
        p->updatePositions(true);

        p = paragraph(A::Left);
        run(p, QStringLiteral("A picture: "), 0, 12);
        QImage picture(200, 120, QImage::Format_ARGB32);
        picture.fill(QColor(90, 140, 200));
        p->appendItem(fw::Ref<tv::FTPicture>::make(control, picture, true, true));
        run(p, QStringLiteral(" and text after it."), 2, 12);
        p->updatePositions(true);

        doc->markAllParagraphsDirty();
        doc->compose();
    }

    // The first page as the document paints it, white first.
    QImage paint(double ratio) {
        QImage image(int(612 * ratio), int(792 * ratio), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        fw::Graphics g(&image);
        doc->drawPage(g, 0, false, 1);
        return image;
    }
};

// The number of pixels that differ (0 when the pictures are the same).
int differences(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

int inkedPixels(const QImage& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

TEST_F(ShapedPaint, KeptGlyphsPaintTheSamePixelsAsShapingEachText) {
    struct Row {
        const char* name;
        double ratio;
        bool doubledSizes;
    };
    const Row rows[] = {
        {"pixel ratio 1", 1, false},
        {"a dense picture (pixel ratio 2)", 2, false},
        {"the control's doubled sizes", 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        control->hiDPT = row.doubledSizes;
        fw::ShapedTexts::clearAll();
        fw::ShapedTexts::setEnabled(false);
        // Qt fills the large letters of its first drawing in a process a
        // little apart from its later ones: only warm drawings are compared.
        paint(row.ratio);
        const QImage shapedEachTime = paint(row.ratio);
        EXPECT_EQ(fw::ShapedTexts::totalBytes(), 0u);
        fw::ShapedTexts::setEnabled(true);
        const QImage first = paint(row.ratio);
        // A run keeps a text the second time it draws it.
        EXPECT_EQ(fw::ShapedTexts::totalBytes(), 0u);
        const QImage second = paint(row.ratio);
        const auto kept = fw::ShapedTexts::totalBytes();
        EXPECT_GT(kept, 0u);
        const QImage again = paint(row.ratio);
        // The third drawing found every text it drew.
        EXPECT_EQ(fw::ShapedTexts::totalBytes(), kept);
        EXPECT_GT(inkedPixels(shapedEachTime), 20000);
        EXPECT_EQ(differences(first, shapedEachTime), 0);
        EXPECT_EQ(differences(second, shapedEachTime), 0);
        EXPECT_EQ(differences(again, shapedEachTime), 0);
    }
}

// A run drawn before and changed after draws what it now holds: the kept
// glyphs are found by what decides them, not by the run or the line.
TEST_F(ShapedPaint, AChangedRunDrawsWhatItNowHolds) {
    // The large "Big" keeps its line whatever its font; the long first run
    // is broken into other lines by its changes.
    struct Row {
        const char* name;
        std::int64_t paragraph;
        std::function<void(tv::FTDocument&, tv::FTStyleRun&)> change;
    };
    const Row rows[] = {
        {"another font", 2, [](tv::FTDocument&, tv::FTStyleRun& r) { r.setFont(kFamilies[2]); }},
        {"another size", 2, [](tv::FTDocument&, tv::FTStyleRun& r) { r.setFontSize(r.fontSize() - 30); }},
        {"bold", 2, [](tv::FTDocument&, tv::FTStyleRun& r) { r.bold = true; }},
        {"italic", 2, [](tv::FTDocument&, tv::FTStyleRun& r) { r.italic = true; }},
        {"spacing", 2, [](tv::FTDocument&, tv::FTStyleRun& r) { r.setCharacterSpacing(3); }},
        // The same characters, other lines: every run's parts are new.
        {"lines broken at another width", 0, [](tv::FTDocument& d, tv::FTStyleRun&) { d.margins.right = 2.3; }},
        {"text typed into it", 0,
         [](tv::FTDocument&, tv::FTStyleRun& r) { r.insertText(r.startPosition() + 40, QStringLiteral("TYPED ")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc->deleteAll();
        fill();
        // Drawn twice, so that the runs hold the shapes of what they drew.
        paint(1);
        paint(1);
        const auto changed = doc->getParagraph(row.paragraph)->getItem(0).as<tv::FTStyleRun>();
        ASSERT_TRUE(changed);
        row.change(*doc, *changed);
        doc->markAllParagraphsDirty();
        doc->compose();
        // The first drawing after the change, and the second, which keeps
        // what the first drew anew.
        const QImage kept = paint(1);
        const QImage keptAgain = paint(1);
        fw::ShapedTexts::setEnabled(false);
        const QImage shapedEachTime = paint(1);
        fw::ShapedTexts::setEnabled(true);
        EXPECT_EQ(differences(kept, shapedEachTime), 0);
        EXPECT_EQ(differences(keptAgain, shapedEachTime), 0);
        EXPECT_GT(inkedPixels(kept), 20000);
    }
}

} // namespace
