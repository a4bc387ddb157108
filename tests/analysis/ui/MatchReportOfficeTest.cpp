// A Match report's RTF as LibreOffice draws it: converted to PDF and drawn
// by poppler, each box stands apart from its neighbours, the bar between
// names and percentages is drawn in every box and the rule between two
// pairs of a box, as this program draws them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "../../richtext/OfficeKit.h"
#include "OptionDialogKit.h"
#include "document/ui/FPane.h"
#include "richtext/FTDocument.h"

namespace {

using tvtest::OptionsUser;

constexpr int kDpi = 100;

// The number a pattern's group catches in the RTF (its last match, where
// asked), in pixels at kDpi.
int pixelsOf(const QString& rtf, const QString& pattern, bool last = false) {
    QString found;
    for (const auto& m : QRegularExpression(pattern).globalMatch(rtf)) {
        found = m.captured(1);
        if (!last)
            break;
    }
    EXPECT_FALSE(found.isEmpty()) << pattern.toStdString();
    return qRound(found.toDouble() / 1440 * kDpi);
}

// The element boxes' red and the construct boxes' blue.
bool reddish(QRgb p) { return qRed(p) > 120 && qGreen(p) < 90 && qBlue(p) < 90; }
bool bluish(QRgb p) { return qBlue(p) > 80 && qRed(p) < 70 && qGreen(p) < 70; }
bool drawn(QRgb p) { return qGray(p) < 240; }

// The rows at which runs of horizontal lines of the colour begin and end
// down column x: of the colour there and on the row's ten pixels before
// (towards `step`), which no letter of the headings is.
QList<std::pair<int, int>> edgesDown(const QImage& page, int x, bool (*colour)(QRgb) = reddish, int step = -1) {
    QList<std::pair<int, int>> runs;
    const auto edge = [&](int y) {
        for (int dx = 0; dx <= 10; ++dx)
            if (!colour(page.pixel(x + step * dx, y)))
                return false;
        return true;
    };
    for (int y = 0; y < page.height(); ++y)
        if (edge(y)) {
            if (runs.isEmpty() || runs.last().second < y - 1)
                runs.append({y, y});
            else
                runs.last().second = y;
        }
    return runs;
}

TEST(MatchReportInOffice, EachBoxStandsApartWithItsBarAndRuleDrawn) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (soffice.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or poppler (pdftoppm) is not installed";
    OptionsUser u;
    u.grid()->setData("Name", "Trial");
    u.grid()->setData("Match", "3,0,0,1");
    u.run(tvtest::MatchButton);
    const auto windows = OptionsUser::resultWindows();
    ASSERT_EQ(windows.size(), 1);
    const auto doc = windows.first()->ftc()->getDoc();
    const QString rtf = doc->getRTF();
    const qsizetype boxes = rtf.count(QStringLiteral("{\\*\\tavrotab br;Element%20Box}"));
    ASSERT_EQ(boxes, 6);   // every pair of the four elements, each in a box of its own

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("match.rtf"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(rtf.toLatin1());
    }
    ASSERT_FALSE(tvtest::officeConverted(soffice, file, QStringLiteral("pdf"), QStringLiteral("pdf")).isEmpty())
        << "LibreOffice made no PDF";
    tvtest::runProgram(pdftoppm,
                       {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), QStringLiteral("-f"),
                        QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                        dir.filePath(QStringLiteral("match.pdf")), dir.filePath(QStringLiteral("page"))},
                       60, dir.path());
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull()) << "poppler drew no page";

    // Where the element boxes stand: the page's margin, then the box's right
    // edge and the bar between the names and the percentages.
    const int margin = pixelsOf(rtf, QStringLiteral("\\\\margl(\\d+)"));
    const int right = margin + pixelsOf(rtf, QStringLiteral("br;Element%20Box\\}\\\\tb(\\d+)"));
    const int bar = margin + pixelsOf(rtf, QStringLiteral("\\{\\\\\\*\\\\tavrotab ;Rule\\}\\\\tb(\\d+)"));
    // Just inside the right edge, each box has a top and a bottom edge of
    // its own: boxes joined into one frame would show two edges in all.
    const auto edges = edgesDown(page, right - 3);
    ASSERT_EQ(edges.size(), 2 * boxes) << "edges at x " << right - 3;
    // Each box's bar runs from its top to its bottom (poppler's smoothing
    // may draw it in the column beside).
    for (qsizetype b = 0; b < boxes; ++b) {
        SCOPED_TRACE(b);
        const int top = edges[2 * b].second + 2, bottom = edges[2 * b + 1].first - 2;
        ASSERT_GT(bottom - top, 10);
        int best = 0;
        for (int x = bar - 2; x <= bar + 2; ++x) {
            int rows = 0;
            for (int y = top; y <= bottom; ++y)
                rows += drawn(page.pixel(x, y)) ? 1 : 0;
            best = std::max(best, rows);
        }
        EXPECT_GE(best, (bottom - top + 1) * 9 / 10) << "the bar at x " << bar;
        // Between two boxes the page is blank.
        if (b + 1 < boxes) {
            EXPECT_LT(edges[2 * b + 1].second + 1, edges[2 * b + 2].first);
        }
    }
    // The first construct box holds two pairs with a rule between them,
    // across the names: just inside the box's left edge, one line between
    // its top and bottom edges.
    const int left = margin + pixelsOf(rtf, QStringLiteral("\\{\\\\\\*\\\\tavrotab bl;\\}\\\\tb(\\d+)"), true);
    const auto constructEdges = edgesDown(page, left + 3, bluish, 1);
    ASSERT_EQ(constructEdges.size(), 4) << "edges at x " << left + 3;
    int rules = 0;
    for (int y = constructEdges[0].second + 2, before = 0; y < constructEdges[1].first - 1; ++y) {
        const int now = drawn(page.pixel(left + 4, y)) ? 1 : 0;
        rules += now > before ? 1 : 0;
        before = now;
    }
    EXPECT_EQ(rules, 1) << "the rule at x " << left + 4;
}

} // namespace
