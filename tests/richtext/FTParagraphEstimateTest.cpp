// Line breaking starts from the measurer's quick estimates where it has them
// and confirms every line end with real measures: the lines come out as they
// do when every guess comes from measuring.
#include <gtest/gtest.h>

#include "tests/richtext/LayoutKit.h"

namespace {

// The installed fonts without the quick estimates: every guess measured.
class MeasuredOnly final : public fw::TextMetrics {
public:
    // Every measure is passed on to the Qt metrics, so both measurers give the same widths and a
    // difference in the lines can come only from the estimates.
    double width(const fw::TextFont& f, const QString& t) const override { return qt_.width(f, t); }
    double ascent(const fw::TextFont& f) const override { return qt_.ascent(f); }
    double descent(const fw::TextFont& f) const override { return qt_.descent(f); }
    double height(const fw::TextFont& f) const override { return qt_.height(f); }
    double lineHeight(const fw::TextFont& f) const override { return qt_.lineHeight(f); }

private:
    const fw::QtTextMetrics qt_;
};

class EstimatedLines : public ::testing::Test, protected tvtest::LayoutKit {
protected:
    QStringList linesWith(const fw::TextMetrics& metrics) {
        // The metrics are in force until this object goes out of scope, so composing and reading
        // the lines both have to happen inside this function.
        const fw::ScopedTextMetrics use(metrics);
        compose();
        return lineTexts();
    }
};

TEST_F(EstimatedLines, LineEndsAreThoseOfMeasuringEveryGuess) {
    const QString words = QStringLiteral("People construe a topic through the constructs they use; the grid "
                                         "records how each élément is rated, and WWW iii ffi fl kerning AV To ");
    struct Row {
        const char* name;
        QString text;
        std::int64_t size;
        bool bold;
        std::int64_t spacing;
        double wrap;
    };
    // The rows vary what could put a guess off: size, weight, spacing, wide characters, a word of
    // 400 letters that has to be broken inside, and a text too short to break.
    const Row rows[] = {
        {"words, narrow", words.repeated(8), 12, false, 0, 150},
        {"words, page width", words.repeated(20), 12, false, 0, 468},
        {"bold, spaced, large", words.repeated(6), 18, true, 2, 300},
        {"one long word", QString(400, QLatin1Char('m')), 12, false, 0, 200},
        {"short, fits", QStringLiteral("a few words"), 12, false, 0, 468},
        {"wide characters", QStringLiteral("火山と川 ").repeated(60), 14, false, 0, 250},
    };
    const fw::QtTextMetrics qt;
    const MeasuredOnly measured;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new control for each row, so no text or wrap width is carried over.
        bind(tv::HeadlessTextControl::make());
        setWrap(r.wrap);
        auto item = run(r.text, r.spacing);
        item->setFont(QStringLiteral("DejaVu Sans"));
        item->setFontSize(r.size);
        item->changeStyle(1, r.bold);
        // The same item is composed twice, first with measured guesses only, then with the
        // estimates.
        const QStringList expected = linesWith(measured);
        EXPECT_EQ(linesWith(qt), expected);
        // Joined again, the lines must give the whole text; equal lists alone would not show a
        // character lost in both runs.
        EXPECT_EQ(expected.join(QString()), r.text);
    }
}

} // namespace
