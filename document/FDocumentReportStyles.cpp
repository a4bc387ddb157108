// Report styles from attribute pairs, and the basic and default styles a
// pane's documents start with.
#include "document/FDocumentReport.h"

#include <optional>

#include "document/FDocument.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "util/NumU.h"
#include "util/Settings.h"

namespace tv {

namespace {

using Align = FTParagraph::Alignment_Type;

// "No colour": uncoloured text draws in the control's default text colour,
// and a background of it is no background.
const fw::Color kNoColor = fw::Color::fromValue(0xFFFFFFFF);

// Reports give lengths in points; styles keep inches, to two decimals.
double inchesOf(const fw::Variant& points) { return NumU::RoundDP(points.toDouble() / 72, 2); }

// Both add functions below test every pair key through this one comparison, so it decides for all
// keys what counts as the same word.
bool is(const QString& key, const char* name) { return fw::sameText(key, QLatin1String(name)); }

// A style's word ("Sub", "Center"…) as a value; nothing for a word not listed.
template <std::size_t N>
std::optional<std::int64_t> wordValue(const fw::Variant& v, const std::pair<const char*, std::int64_t> (&words)[N]) {
    // The variant is turned into text once, before the loop, since the word stays the same while
    // the table is searched.
    const QString word = v.toString();
    for (const auto& [name, value] : words)
        if (fw::sameText(word, QLatin1String(name)))
            return value;
    // An empty optional, not a number, marks an unlisted word, because -1 and 0 are real script
    // levels. The callers then leave the style's present value alone.
    return std::nullopt;
}

// The character attributes of the plain basic style, which the plain
// paragraph style repeats.
void setPlainCharacters(FTCharacterStyle& s) {
    // Every attribute is given a value, the switched-off ones included, so that a plain style
    // spells out its characters in full. The basic character style, the basic paragraph style and
    // the default paragraph style all start from here, so a change shows in all three.
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(12);
    s.setBold(false);
    s.setItalic(false);
    s.setUnderline(false);
    s.setStrikeThrough(false);
    s.setScriptLevel(0);
    s.setTextColor(kNoColor);
    s.setBackgroundColor(kNoColor);
}

} // namespace

// Pairs are applied one after another, so of two "Size" pairs the later one holds. Paragraph
// styles pass through here too, with their whole pair list; their "Align" or "Left" pairs match
// nothing here and are picked up by addStyleParaData.
void FDocumentReport::addStyleCharData(FTCharacterStyle& style, const QList<Pair>& pairs) {
    static constexpr std::pair<const char*, std::int64_t> kScripts[] = {{"Sub", -1}, {"Base", 0}, {"Super", 1}};
    for (const Pair& pair : pairs) {
        const QString key = pair.first.toString();
        const fw::Variant& v = pair.second;
        if (is(key, "Include")) {
            // Only what is defined by then: a style defined later in the report adds nothing.
            if (const auto from = reportDocument().getCharacterStyle(v.toString()))
                style.Include(*from);
        } else if (is(key, "Font"))
            style.setFontName(AppSettings().EnsureFont(v.toString()));
        else if (is(key, "Size"))
            style.setFontSize(v.toInt64());
        else if (is(key, "Color"))
            style.setTextColor(colorOf(v));
        else if (is(key, "Bold"))
            style.setBold(v.toBool());
        else if (is(key, "Italic"))
            style.setItalic(v.toBool());
        else if (is(key, "Underline"))
            style.setUnderline(v.toBool());
        else if (is(key, "StrikeThrough"))
            style.setStrikeThrough(v.toBool());
        else if (is(key, "Script")) {
            // "Super" gives 1 and "Sub" gives -1; a word outside the table leaves the level as it
            // was.
            if (const auto level = wordValue(v, kScripts))
                style.setScriptLevel(*level);
        } else if (is(key, "BackColor"))
            style.setBackgroundColor(colorOf(v));
    }
}

// Shares its pair list with addStyleCharData. The two functions know no key in common, so a pair
// takes effect in one of them at most.
void FDocumentReport::addStyleParaData(FTParagraphStyle& style, const QList<Pair>& pairs) {
    // Each alignment has a long word and a single letter. "Left" and "Right" are also margin keys
    // below, which cannot clash: keys are compared with pair.first, these words with pair.second.
    static constexpr std::pair<const char*, std::int64_t> kAlignments[] = {
        {"Left", std::int64_t(Align::Left)},    {"L", std::int64_t(Align::Left)},
        {"Center", std::int64_t(Align::Center)}, {"C", std::int64_t(Align::Center)},
        {"Right", std::int64_t(Align::Right)},  {"R", std::int64_t(Align::Right)}};
    for (const Pair& pair : pairs) {
        const QString key = pair.first.toString();
        const fw::Variant& v = pair.second;
        if (is(key, "Align")) {
            // An unlisted word keeps the alignment already set, which for a style coming from
            // addParagraphStyle is Left unless an earlier pair changed it.
            if (const auto alignment = wordValue(v, kAlignments))
                style.setAlignment(*alignment);
        } else if (is(key, "Spacing"))
            style.setLineSpacing(v.toDouble());
        else if (is(key, "Indent"))
            style.setFirstIndent(inchesOf(v));
        else if (is(key, "Left"))
            style.setLeftMargin(inchesOf(v));
        else if (is(key, "Right"))
            style.setRightMargin(inchesOf(v));
        else if (is(key, "Before"))
            style.setBeforeSpace(inchesOf(v));
        else if (is(key, "After"))
            style.setAfterSpace(inchesOf(v));
        else if (is(key, "ParaBackColor"))
            style.setParaBackgroundColor(colorOf(v));
        else if (is(key, "TabStops")) {
            // Positions in points; a style name the document lacks records
            // no style, as the engine writes it.
            FDocument& doc = reportDocument();
            // A new object is made for each "TabStops" pair, so stops decoded from an earlier pair
            // are not carried into it. It is given the document because the script may name
            // styles.
            auto stops = fw::Ref<FTTabStops>::make(doc.requireControl(), doc.sharedAs<FTDocument>());
            stops->decodeScript(v.toString());
            style.setTabStops(stops, false);
        }
    }
}

// The style is not in the document while its pairs are read, so an "Include" with the style's own
// name can only find one registered earlier under that name.
void FDocumentReport::addCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    FDocument& doc = reportDocument();
    auto style = fw::Ref<FTCharacterStyle>::make(doc.requireControl(), name);
    addStyleCharData(*style, pairs);
    // Registered last, so a pair that fails leaves no half-built style behind.
    doc.addCharacterStyle(style);
}

void FDocumentReport::addParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    FDocument& doc = reportDocument();
    auto style = fw::Ref<FTParagraphStyle>::make(doc.requireControl(), name);
    // Every style from pairs is aligned; "Align" overrides it.
    style->setAlignment(std::int64_t(Align::Left));
    // The same list goes through both functions, characters first. Because their keys do not
    // overlap, the order of these two calls does not affect the result.
    addStyleCharData(*style, pairs);
    addStyleParaData(*style, pairs);
    doc.addParagraphStyle(style);
}

// Each table is filled only while it is empty, so a document that already has one character style
// gets none of the basic ones, not even those whose names are free.
void FDocumentReport::addBasicStyles() {
    FDocument& doc = reportDocument();
    const auto control = doc.requireControl();
    if (doc.characterStyles().empty()) {
        auto plain = fw::Ref<FTCharacterStyle>::make(control, QStringLiteral("Plain"));
        plain->setId(1);
        setPlainCharacters(*plain);
        doc.addCharacterStyle(plain);
        auto red = fw::Ref<FTCharacterStyle>::make(control, QStringLiteral("Red"));
        red->setId(2);
        // Only the colour is set, unlike Plain, which fixes every character attribute; Hilited
        // below likewise sets just its background.
        red->setTextColor(fw::rgb(255, 0, 0));
        doc.addCharacterStyle(red);
        auto hilited = fw::Ref<FTCharacterStyle>::make(control, QStringLiteral("Hilited"));
        hilited->setId(3);
        hilited->setBackgroundColor(fw::rgb(221, 221, 0));
        doc.addCharacterStyle(hilited);
        // Goes through the pair path, which registers the style itself, so no
        // doc.addCharacterStyle follows; no id is set here either.
        addCharacterStyle(QStringLiteral("BI"), {Pair(QStringLiteral("Bold"), true), Pair(QStringLiteral("Italic"), true)});
    }
    // Tested apart from the character styles, so a document with its own character styles still
    // gets these three.
    if (doc.paragraphStyles().empty()) {
        auto plain = fw::Ref<FTParagraphStyle>::make(control, QStringLiteral("Plain"));
        plain->setId(1);
        setPlainCharacters(*plain);
        plain->setAfterSpace(0);
        plain->setAlignment(std::int64_t(Align::Left));
        plain->setBeforeSpace(0);
        plain->setFirstIndent(0);
        plain->setLeftMargin(0);
        plain->setLineSpacing(1);
        plain->setRightMargin(0);
        plain->setParaBackgroundColor(kNoColor);
        doc.addParagraphStyle(plain);
        auto heading = fw::Ref<FTParagraphStyle>::make(control, QStringLiteral("Heading"));
        // Ids are numbered separately for the two tables: 1 and 2 are also used by the character
        // styles Plain and Red.
        heading->setId(2);
        heading->setFontName(QStringLiteral("Arial"));
        heading->setFontSize(18);
        heading->setBold(true);
        heading->setAlignment(std::int64_t(Align::Center));
        heading->setParaBackgroundColor(kNoColor);
        doc.addParagraphStyle(heading);
        // Pair lengths are points: 20 / 72 = 0.2778, kept as 0.28 inch, so the indent is -0.28 and
        // the left margin 0.28, equal and opposite.
        addParagraphStyle(QStringLiteral("Hanging"),
                          {Pair(QStringLiteral("Indent"), -20), Pair(QStringLiteral("Left"), 20)});
    }
}

// The style has an empty name, the one by which the default style is known. Being static, it has
// no document to work with, so everything here is built from the control alone.
fw::Ref<FTParagraphStyle> FDocumentReport::defaultParagraphStyle(const fw::Ref<FormattedTextInterface>& control) {
    auto s = fw::Ref<FTParagraphStyle>::make(control, QString());
    setPlainCharacters(*s);
    s->setCharacterSpacing(0);
    s->setOpacity(0);
    s->setShadow(false, kNoColor, 0, 0, 0, 0, 0);
    s->setAfterSpace(0);
    s->setAlignment(std::int64_t(Align::Left));
    // The one spacing that is not zero, and a difference from the basic Plain style: 2 points,
    // about 0.03 inch, before each paragraph.
    s->setBeforeSpace(NumU::PtToInch(2, 2));
    s->setFirstIndent(0);
    s->setLeftMargin(0);
    s->setRightMargin(0);
    s->setLineSpacing(1);
    s->setParaBackgroundColor(kNoColor);
    // An empty set of stops, made without a document, in contrast to those decoded from a
    // "TabStops" pair.
    s->setTabStops(fw::Ref<FTTabStops>::make(control), true);
    return s;
}

} // namespace tv
