// The named paragraph and character styles of analysis reports, and the
// report fonts, from a grid's "Style" value.
#include "grid/Grid.h"
#include "grid/GridStyleFields.h"
#include "grid/GridU.h"
#include "util/OStream.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/VersionU.h"

namespace tv::GridU {

namespace {

// The fixed-width size and font: fields 26 and 27 only when the value has
// both, else 10 points of the application's fixed-width font.
void fixedWidth(const GridStyleFields& f, std::int64_t& size, QString& font) {
    if (f.count() >= 27) {
        size = f.number(26);
        font = f.text(27);
    } else {
        size = 10;
        font = AppSettings().FontFW;
    }
}

// Compares whole names, so the kind "ClassDlg" does not count as "Class" and the two can have a
// "Body" of their own.
bool isKind(const QString& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (fw::sameText(kind, QLatin1String(k)))
            return true;
    return false;
}

} // namespace

// Sets the report sizes and fonts that outlive the call, so the latest call decides them for later
// readers. An empty style means the grid's own value; MakeGridStyles passes the default's text
// instead when the stored value has fewer than 18 fields.
void MakeTextStyles(const fw::Ref<Grid>& grid, const QString& style) {
    const GridStyleFields f = style.isEmpty() ? GridStyleFields(*grid) : GridStyleFields(*grid, style);
    TextSize = f.number(1);
    TextFont = f.text(2);
    fixedWidth(f, MonoSize, MonoFont);
}

// Gives the stream the styles that a report of this kind writes with. It reads size and fonts from
// the grid's value itself, not from what MakeTextStyles last stored, so it needs no earlier call
// of that.
void SetupStyles(const QString& kind, OStream& stream, const fw::Ref<Grid>& grid) {
    using P = OStream::Pair;
    const GridStyleFields f(*grid);
    const std::int64_t size = f.number(1);
    const QString font = f.text(2);
    std::int64_t fixedSize = 0;
    QString fixedFont;
    fixedWidth(f, fixedSize, fixedFont);
    // A value too short to have field 17 counts as 0: coloured, with the background set. A value
    // of 2 gives a white background and black text, and 3 gives black text and leaves the stream's
    // background alone.
    const std::int64_t flags = f.count() >= 17 ? f.number(17) : 0;
    const bool keepBackground = (flags & 1) != 0;
    const bool blackAndWhite = (flags & 2) != 0;

    // The dialog kind takes the application's background whatever the flags say.
    if (fw::sameText(kind, QStringLiteral("ClassDlg")))
        stream.SetBackColor(VersionU::gBackCol);
    else if (!keepBackground)
        stream.SetBackColor(blackAndWhite ? fw::rgb(255, 255, 255).value() : f.colour(3).value());
    stream.SetDefaultTab(0.6);
    StringU::StringWidthSetup(font, int(size), false, false, false);

    // A colour pair of field n; black in black and white (the field unread).
    const auto colour = [&](qsizetype n) {
        return P(QStringLiteral("Color"),
                 fw::Variant::fromColor(blackAndWhite ? fw::Color().value() : f.colour(n).value()));
    };
    const P bold(QStringLiteral("Bold"), true);
    const P italic(QStringLiteral("Italic"), true);
    const auto pair = [](const char* key, const fw::Variant& value) { return P(QString::fromLatin1(key), value); };
    const auto points = [&pair](const char* key, std::int64_t value) {
        return pair(key, fw::Variant::fromInt64(value));
    };

    // Fields 5, 6 and 7, and 4 for the title below, are also the text colours of the chart's node
    // types in MakeGridStyles, so report and chart match.
    stream.ensureCharacterStyle(QStringLiteral("Element"), {colour(5)});
    stream.ensureCharacterStyle(QStringLiteral("Construct"), {colour(6)});
    stream.ensureCharacterStyle(QStringLiteral("Value"), {colour(7)});
    // The spacing follows the text size in whole points: size 11 gives a title of 15 with 5 after
    // it, and a subtitle of 11 with 3 after it.
    stream.ensureParagraphStyle(QStringLiteral("Title"),
                                {pair("Align", QStringLiteral("C")), points("After", size / 2), pair("Font", font),
                                 points("Size", size + 4), bold, italic, colour(4)});
    stream.ensureParagraphStyle(QStringLiteral("Subtitle"),
                                {points("After", size / 3), pair("Font", font), points("Size", size), bold});
    if (isKind(kind, {"Class"}))
        stream.ensureParagraphStyle(QStringLiteral("Body"), {points("After", 2), points("Indent", -30),
                                                             points("Left", 30), pair("Font", font),
                                                             points("Size", size)});
    // The dialog's text has the application's font at 12 points, independent of the grid's value.
    if (isKind(kind, {"ClassDlg"}))
        stream.ensureParagraphStyle(QStringLiteral("Body"), {pair("Font", AppSettings().Font), points("Size", 12)});
    if (isKind(kind, {"Match"}))
        stream.ensureCharacterStyle(QStringLiteral("Rule"),
                                    {points("Size", 7), pair("Color", fw::Variant::fromColor(f.colour(8).value()))});
    // WriteReportSection puts its tables into "Data" paragraphs, so a stream it writes to should
    // first be set up here as one of these two kinds. The fixed-width font keeps the columns in
    // line.
    if (isKind(kind, {"Focus", "PrinCom"}))
        stream.ensureParagraphStyle(QStringLiteral("Data"), {pair("Font", fixedFont), points("Size", fixedSize)});
    if (isKind(kind, {"Class", "ClassDlg"})) {
        stream.ensureCharacterStyle(QStringLiteral("Class"), {colour(22)});
        stream.ensureCharacterStyle(QStringLiteral("Semantic"), {bold, italic, colour(23)});
        stream.ensureCharacterStyle(QStringLiteral("Logical"), {colour(24)});
        stream.ensureCharacterStyle(QStringLiteral("Link"), {italic, colour(25)});
    }
}

// Both paragraphs are begun with an empty text and filled by a separate write, so that heading and
// table can carry the given character style. Each paragraph therefore has to come right before its
// text.
void WriteReportSection(OStream& stream, const QString& heading, const QString& style, const QString& table) {
    stream.WriteParagraph(QStringLiteral("Subtitle"), QString());
    stream.write(heading, style, QString());
    stream.WriteParagraph(QStringLiteral("Data"), QString());
    stream.write(table, style, QString());
}

} // namespace tv::GridU
