#pragma once
// The analysis parameter strings: the comma-separated texts that steer the
// single-grid analyses, kept among a grid's keyed values and saved with it.
// One reader and one writer of each, shared by the analyses that read them
// and the option dialogs that write them.
//
// Each string is a struct: its key, its default, its fields by name and its
// flag bits as named constants; `parse` takes a text apart (a missing or
// non-numeric number field reads as 0, a missing text field as empty, as the
// analyses read them), `format` joins the fields in the stored form, so that
// format(parse(s)) == s for every text a dialog writes. Number fields that are
// typed (cut-offs, scales, rotations, power) are kept as text exactly as they
// stand; their values come from accessors.
//
//   FocusParams f = FocusParams::parse(grid.Data(FocusParams::key()).toString());
//   if (f.has(FocusParams::Interior)) ...
//   f.set(FocusParams::Numbers, true);
//   grid.setData(FocusParams::key(), f.format());
//
// A flag word keeps every bit it was read with; the dialogs build theirs from
// their controls, so bits that no control shows are dropped on their OK.
#include <array>
#include <cstdint>

#include <QString>
#include <QStringList>

namespace fw {
class Fields;
}

namespace tv {

class Grid;

// Shared steps of every parameter string.
namespace AnalysisStrings {

// Field n (from 1) read as a number and cut toward zero; 0 when missing or
// not a number. Out-of-range values saturate.
std::int64_t wholeField(const fw::Fields& fields, qsizetype n);
// The same, rounded to the nearest whole number (halves away from zero).
std::int64_t roundedField(const fw::Fields& fields, qsizetype n);
// Everything after the first comma ("" without one).
QString restAfterFirstComma(const QString& text);
// The power as every dialog shows and stores it: the number at the start of
// the text held to 0.01 .. 100, written without trailing zeros.
QString fixedPower(const QString& text);
// True when the text can stand as one field of a parameter string: no comma
// (the field separator), TAB or line end.
bool isOneField(const QString& text);
// A pair of margins as a dialog shows it ("20,5") and as a string stores it
// ("20|5"): the commas a user types would split the field.
QString barsToCommas(const QString& stored);
QString commasToBars(const QString& typed);

// What a picture's sizes read from a string are held to, so that a picture
// stays one a net can hold, show and export: the spacings of histograms and
// scree plots (0 .. kMaxSpacing) and the lengths and scales of maps and trees
// (up to kMaxLength either way).
inline constexpr std::int64_t kMaxSpacing = 200;
inline constexpr std::int64_t kMaxLength = 20000;
std::int64_t heldSpacing(std::int64_t v);
double heldLength(double v);

} // namespace AnalysisStrings

// "Display": one flag word of the grid display.
struct DisplayParams {
    enum Bit : std::int64_t {
        Always = 1,          // always written by the dialog, read by nobody
        Title = 2,           // the picture has a title
        ConstructRows = 4,   // the rows are the constructs (clear: the elements)
        Numbers = 8,         // items carry their numbers
        Shading = 16,        // cells shaded low, medium, high
        ElementNotes = 32,   // element notes shown
        ConstructNotes = 64, // construct notes shown
    };
    static constexpr std::int64_t RatingsMask = 384;   // ratings form × 128
    static constexpr std::int64_t RatingsUnit = 128;

    std::int64_t flags = 7;

    static QString key();
    static QString defaultText();
    // The number at the start of the text (text after it ignored).
    static DisplayParams parse(const QString& text);
    static DisplayParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // 0 each construct's own choice, 1 numeric, 2 categories (3 from outside:
    // drawn numerically).
    int ratings() const { return int((flags & RatingsMask) / RatingsUnit); }
    void setRatings(int form) { flags = (flags & ~RatingsMask) | ((std::int64_t(form) * RatingsUnit) & RatingsMask); }
};

// "Focus": six fields of the FOCUS analysis.
struct FocusParams {
    enum Bit : std::int64_t {
        Plot = 1,             // draw the FOCUSed grid
        Title = 2,            // the plot has a title
        ConstructRows = 4,    // the rows are the constructs
        Numbers = 8,          // items carry their numbers
        Shading = 16,         // cells shaded
        TreeRight = 32,       // the column tree at the lower right (clear: on top)
        ElementNotes = 64,    // element names carry their notes
        ConstructNotes = 128, // construct names carry their notes
        Unused256 = 256,      // no meaning; never written by the dialog
        Interior = 512,       // the interior variant of the orderings
    };
    enum DataBit : std::int64_t {
        Report = 1,           // write the data report
        ReportElements = 2,   // its element sections
        ReportConstructs = 4, // its construct sections
        ReportMatches = 8,    // the match sections
        ReportLinks = 16,     // the link sections
        ReportSorts = 32,     // the sort sections
    };
    static constexpr std::int64_t RatingsMask = 3072;
    static constexpr std::int64_t RatingsUnit = 1024;

    std::int64_t flags = 567;
    QString elementCutoff = QStringLiteral("25");
    QString constructCutoff = QStringLiteral("25");
    QString treeScale = QStringLiteral("100");   // stored form: the two scales separated by a blank
    std::int64_t data = 62;
    QString power = QStringLiteral("1.0");

    static QString key();
    static QString defaultText();
    static FocusParams parse(const QString& text);
    static FocusParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    bool has(DataBit bit) const { return (data & bit) != 0; }
    void set(DataBit bit, bool on) { data = on ? data | bit : data & ~std::int64_t(bit); }
    int ratings() const { return int((flags & RatingsMask) / RatingsUnit); }
    void setRatings(int form) { flags = (flags & ~RatingsMask) | ((std::int64_t(form) * RatingsUnit) & RatingsMask); }

    // The parts of the tree scale, split at runs of blanks.
    QStringList scaleParts() const;
    // The element tree's scale: the number at the start of the first part.
    double elementScale() const;
    // The construct tree's scale: the number of the second part, 0 when it
    // is missing or no number (the analyses then take the element scale).
    double constructScale() const;
    // The scale as a dialog shows it: two scales separated by a comma.
    QString scaleForEditing() const;
    // The typed scale in its stored form: commas and runs of blanks become
    // one blank ("70, 150" → "70 150"); in a scale parted by semicolons
    // those part it, and a comma is the decimal mark ("87,5; 150" →
    // "87.5 150").
    static QString scaleFromEditing(const QString& typed);
    // Field 6 through the power rule, as a number.
    double powerValue() const;
};

// "Histogram": the synopsis's histograms.
struct HistogramParams {
    enum Bit : std::int64_t {
        Draw = 1,       // draw the histograms
        NoTitle = 2,    // no title
        Numbers = 4,    // number the constructs and elements
        Notes = 8,      // construct notes after their names
        NoHScale = 16,  // no horizontal scale
        NoVScale = 32,  // no vertical scale
    };
    static constexpr std::int64_t BinLabelsMask = 192;
    static constexpr std::int64_t BinLabelsUnit = 64;

    struct Spacing {
        std::int64_t barWidth, unitHeight, histogramGap, groupGap, endSpace, barGap;
    };

    std::int64_t flags = 1;
    QString spacing = QStringLiteral("3");   // everything after the first comma

    static QString key();
    static QString defaultText();
    // Field 1 cut toward zero; the spacing is the text after the first comma.
    static HistogramParams parse(const QString& text);
    static HistogramParams of(Grid& grid);
    // Field 1, a comma, the spacing (also when empty).
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // 0 each construct's own choice, 1 numeric, 2 categories.
    int binLabels() const { return int((flags & BinLabelsMask) / BinLabelsUnit); }
    void setBinLabels(int mode) {
        flags = (flags & ~BinLabelsMask) | ((std::int64_t(mode) * BinLabelsUnit) & BinLabelsMask);
    }
    Spacing spacingValues() const;
    // The spacings of a histogram spacing text (as in a collection's settings
    // too), each held to 0 .. kMaxSpacing, so that the charts drawn with them
    // stay a net that can be shown, saved and read again.
    static Spacing heldSpacingValues(const QString& spacing);
};

// "Scree": the scree plots of the synopsis and of principal components.
struct ScreeParams {
    enum Bit : std::int64_t {
        PrinComPlot = 1,    // principal components draw their scree plot
        SynopsisPlot = 2,   // the synopsis draws a scree plot
        Reserved = 4,       // read by nobody, kept by both dialogs
        NoCompare = 8,      // the variances alone, without the expected distribution
        NoTitle = 16,       // no title
    };
    // The bits each dialog keeps from the stored word: the other's plot bit
    // and the reserved one.
    static constexpr std::int64_t KeptBySynopsis = PrinComPlot | Reserved;
    static constexpr std::int64_t KeptByPrinCom = SynopsisPlot | Reserved;

    struct Spacing {
        std::int64_t pointsPerTick, tickHeight, step, margin;
    };

    std::int64_t flags = 7;
    QString spacing = QStringLiteral("2");

    static QString key();
    static QString defaultText();
    // Field 1 rounded to the nearest whole number.
    static ScreeParams parse(const QString& text);
    static ScreeParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // The typed spacing as it is stored: "1" for an empty text.
    static QString spacingFromEditing(const QString& typed);
    Spacing spacingValues() const;
};

// "RidiRere": the fourteen fields of principal components.
struct RidiRereParams {
    enum Bit : std::int64_t {
        Plot = 1,
        Title = 2,
        Axes = 4,
        Dimensions = 8,
        Elements = 16,
        Constructs = 32,
        ReverseH = 64,
        ReverseV = 128,
        ReverseD = 256,
        ThreeD = 512,
        Numbers = 1024,
        ElementNotes = 2048,
        ConstructNotes = 4096,
        NoAxesLabels = 8192,
        NoVariance = 16384,
        NoMeans = 32768,
        NoSpread = 65536,
        Voronoi = 131072,
        ElementWrap = 262144,
        ConstructWrap = 524288,
        ElementVertical = 1048576,
        ConstructVertical = 2097152,
    };
    enum ReportBit : std::int64_t {
        Report = 1,
        ReportVariance = 2,
        ReportElementLoadings = 4,
        ReportConstructLoadings = 8,
    };
    static constexpr int FieldCount = 14;

    struct Margins {
        std::int64_t horizontal = 0, vertical = 0;
        bool voronoiOnly = false;   // applied only with the Voronoi tessellation
    };

    std::int64_t flags = 63;
    std::int64_t report = 14;
    QString scale = QStringLiteral("100");
    std::array<std::int64_t, 3> axes{0, 1, 2};   // horizontal, vertical, depth; -1 none
    std::array<QString, 3> rotations{QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("0")};
    QString cutoff = QStringLiteral("1.0");
    QString ratio = QStringLiteral("1.0");
    QString type = QStringLiteral("V");   // "D" distances, anything else covariances
    QString power = QStringLiteral("1.0");
    QString margins = QStringLiteral("20 V");   // stored form, "|" between the two margins

    static QString key();
    static QString defaultText();
    // What a stored value shorter than fourteen fields is completed from.
    static QString completionText();
    // The stored text with its missing fields taken from the completion text;
    // a text of fourteen fields or more is returned as it is.
    static QString complete(const QString& text);
    // Fields by position (after the fourteenth ignored); flag words and axes
    // cut toward zero.
    static RidiRereParams parse(const QString& text);
    // The grid's value through its completing reader (which stores a
    // completed value back).
    static RidiRereParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    bool has(ReportBit bit) const { return (report & bit) != 0; }
    void set(ReportBit bit, bool on) { report = on ? report | bit : report & ~std::int64_t(bit); }

    bool isDistance() const;
    double cutoffValue() const;
    // The scale held to ±kMaxLength.
    double scaleValue() const;
    Margins marginValues() const;
    QString marginsForEditing() const;
    static QString marginsFromEditing(const QString& typed);
};

// "Match": the match tables.
struct MatchParams {
    enum Bit : std::int64_t {
        Elements = 1,         // the element table
        Constructs = 2,       // the construct table
        Numbers = 4,          // items carry their numbers
        Index = 8,            // the classifying and ranking indices
        Separate = 16,        // item by item instead of one table
        ElementNotes = 32,
        ConstructNotes = 64,
        Html = 128,           // an HTML page in the browser (clear: styled text)
    };
    // The item sets of field 2.
    enum class Items { All = 0, Selected = 1, Unselected = 2 };

    std::int64_t flags = 3;
    std::int64_t sets = 0;   // 3 × matched set + set matched with
    QString cutoff = QStringLiteral("80");
    QString power = QStringLiteral("1.0");

    static QString key();
    static QString defaultText();
    static MatchParams parse(const QString& text);
    static MatchParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // The matched set and the set matched with; outside 0 .. 2 for a field 2
    // outside 0 .. 8.
    std::int64_t matchSet() const { return sets / 3; }
    std::int64_t withSet() const { return sets % 3; }
    void setSets(std::int64_t match, std::int64_t with) { sets = 3 * match + with; }
    // The cut-off in hundredths of a per cent, the unit of the tables.
    double threshold() const;
    double powerValue() const;
};

// "Crossplot": nine fields of the crossplot.
struct CrossplotParams {
    enum Bit : std::int64_t {
        Always = 1,              // always written by the dialog, read by nobody
        Title = 2,
        ReverseH = 4,
        ReverseV = 8,
        ReverseD = 16,
        ThreeD = 32,             // horizontal, vertical and depth (clear: flat)
        Numbers = 64,
        ElementNotes = 128,
        ConstructNotes = 256,
        Voronoi = 512,           // the elements' cells, flat plots only
        NoSpread = 1024,         // labels left where they fall
        ElementWrap = 2048,
        ConstructWrap = 4096,
        ElementVertical = 8192,
    };
    // The axis value of no construct.
    static constexpr std::int64_t NoAxis = -2;

    std::int64_t flags = 3;
    QString scale = QStringLiteral("100");
    // Horizontal, vertical, depth: a construct's 0-based position, kept as
    // text (a dialog whose menu shows no construct writes an empty field).
    std::array<QString, 3> axes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    std::array<QString, 3> rotations{QStringLiteral("45"), QStringLiteral("30"), QStringLiteral("0")};
    QString margins = QStringLiteral("20");   // stored form, "|" between the two margins

    static QString key();
    static QString defaultText();
    // Fields by position (after the ninth ignored); the flag word cut toward zero.
    static CrossplotParams parse(const QString& text);
    static CrossplotParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // The axis's number cut toward zero (0 for an empty field or no number).
    std::int64_t axis(int i) const;
    std::int64_t scaleValue() const;
    double rotationValue(int i) const;
    QString marginsForEditing() const { return AnalysisStrings::barsToCommas(margins); }
    static QString marginsFromEditing(const QString& typed) { return AnalysisStrings::commasToBars(typed); }
};

// "Compare": six fields of the comparison of two grids.
struct CompareParams {
    enum Bit : std::int64_t {
        Always = 1,           // written by the dialog; scripts and the web save a picture with it
        Title = 2,
        Numbers = 4,
        Shading = 8,
        Graph = 16,
        Matches = 32,
        Percent = 64,
        Unused128 = 128,      // never written by the dialog
        ElementNotes = 256,
        ConstructNotes = 512,
        Reverse = 1024,       // the second grid is the pair's first
    };
    // Field 2: two bits of option code per comparison kind 1 to 3, and Split.
    static constexpr std::int64_t Split = 64;

    std::int64_t flags = 123;
    std::int64_t options = 11;
    QString cutoff = QStringLiteral("50");
    QString threshold = QStringLiteral("75");
    QString scale = QStringLiteral("100");
    QString power = QStringLiteral("1.0");

    static QString key();
    static QString defaultText();
    static CompareParams parse(const QString& text);
    static CompareParams of(Grid& grid);
    QString format() const;

    bool has(Bit bit) const { return (flags & bit) != 0; }
    void set(Bit bit, bool on) { flags = on ? flags | bit : flags & ~std::int64_t(bit); }
    // The option code (0 .. 3) of comparison kind 1 .. 3; kinds below 2 use
    // the bits of kind 1.
    int code(int kind) const;
    // Sets the code of that kind; the other kinds' bits stay.
    void setCode(int kind, int code);
    bool split() const { return (options & Split) != 0; }
    void setSplit(bool on) { options = on ? options | Split : options & ~Split; }
    double powerValue() const;
};

// "Style": how the analyses of a grid look, 28 fields (fonts, sizes,
// colours as six hexadecimal digits, identifier and display flags). The
// fields are kept as they stand, as many as the text has.
struct StyleParams {
    enum Field : int {
        Size = 1, Font, Back, TitleColour, ElementText, ConstructText, Values, Lines, Low, Mid, High, Links, Dim,
        Axes, Plane, IDFlags, DisplayFlags, Num, Scree, Rand, Scales, Class, Semantic, Logical, ValuesL, MonoSize,
        MonoFont, VoronoiColour,
    };
    static constexpr int FieldCount = 28;
    // Field 16: the parts that name a grid in analysis titles.
    enum IDBit : std::int64_t { ID = 1, Name = 2, Note = 4, Date = 8, Time = 16 };
    static constexpr std::int64_t IDMask = 31;
    // Field 17.
    enum DisplayBit : std::int64_t { NoBackground = 1, Monochrome = 2 };

    QStringList fields;

    static QString key();
    static QString defaultText();
    static StyleParams parse(const QString& text);
    static StyleParams of(Grid& grid);
    QString format() const;

    qsizetype count() const { return fields.size(); }
    // Field n (from 1); "" beyond the last.
    QString field(int n) const { return n >= 1 && n <= fields.size() ? fields[n - 1] : QString(); }
    // Sets field n, adding empty fields up to it.
    void setField(int n, const QString& text);
    // The number at the start of field n, cut toward zero (0 for none).
    std::int64_t number(int n) const;
};

} // namespace tv
