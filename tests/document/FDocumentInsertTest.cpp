// Inserting document XML (and RTF) with its styles mapped onto the
// document's by name, and a damaged fragment refused before anything changes.
#include <gtest/gtest.h>

#include "DocumentReportKit.h"
#include "framework/core/Exceptions.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/undo/FTCUndoManager.h"

namespace {

using tv::FDocument;
using tv::FTStyled;
using tvtest::characterStyle;
using tvtest::DocumentHostControl;
using tvtest::hostedDocument;
using tvtest::paragraphStyle;

// A fragment as another document writes it: its default paragraph style,
// the given styles and paragraphs.
QString fragment(const QString& paragraphStyles, const QString& characterStyles, const QString& paragraphs) {
    return QStringLiteral("<?xml version=\"1.0\"?><root><version c=\"x\"/><ParagraphStyles>"
                          "<FTParagraphStyle n=\"\" sid=\"0\"/>%1</ParagraphStyles><CharacterStyles>%2"
                          "</CharacterStyles><Paragraphs>%3</Paragraphs></root>")
        .arg(paragraphStyles, characterStyles, paragraphs);
}

// "Hello" in a run of the fragment's Note (id 7, bold).
const QString kNoteHello =
    fragment(QString(), QStringLiteral("<FTCharacterStyle n=\"Note\" sid=\"7\" b=\"true\"/>"),
             QStringLiteral("<FTParagraph><FTStyleRun t=\"Hello\" cs=\"7\" b=\"true\"/></FTParagraph>"));

fw::Ref<DocumentHostControl> documentWith(const QString& text, std::int64_t caret) {
    auto c = hostedDocument();
    c->fdoc().setText(text);
    c->fdoc().setInsertionPoint(std::int64_t(0), caret, false);
    return c;
}

// The style id of the run that holds the text.
std::int64_t styleOf(const FDocument& doc, const QString& text) {
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
        for (const auto& item : doc.getParagraph(i)->items())
            if (const auto run = item.as<tv::FTStyleRun>(); run && run->getText() == text)
                return run->getCharacterStyle();
    ADD_FAILURE() << "no run " << text.toStdString();
    return -99;
}

TEST(FDocumentInsert, APastedRunTakesTheDocumentsStyleOfItsName) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, std::int64_t>> held;
        // The id the pasted run gets: the expected one, or -1 for "a new one".
        std::int64_t expected;
    };
    const Case cases[] = {
        {"Note under 31: the run has 31", {{QStringLiteral("Note"), 31}}, 31},
        {"7 is Quote: Note comes in under a new id", {{QStringLiteral("Quote"), 7}}, -1},
        {"neither: Note comes in as 7", {}, 7},
    };
    for (const auto& t : cases) {
        auto c = documentWith(QStringLiteral("abcdef"), 3);
        FDocument& doc = c->fdoc();
        for (const auto& [name, id] : t.held)
            doc.addCharacterStyle(characterStyle(c, name, id));
        // The target's own run styled Quote keeps its style.
        const bool quote = doc.isCharacterStyleName(QStringLiteral("Quote"));
        if (quote)
            doc.getParagraph(0)->getItem(0).as<FTStyled>()->changeCharacterStyle(7);
        const auto before = doc.characterStyles().size();

        doc.insertXml(kNoteHello, false, false);

        const auto id = styleOf(doc, QStringLiteral("Hello"));
        if (t.expected >= 0) {
            EXPECT_EQ(id, t.expected) << t.what;
        } else {
            EXPECT_NE(id, 7) << t.what;
            EXPECT_NE(id, 0) << t.what;
        }
        EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Note")), id) << t.what;
        EXPECT_EQ(doc.characterStyles().size(), before + (t.expected == 31 ? 0 : 1)) << t.what;
        if (quote) {
            EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Quote")), 7) << t.what;
            EXPECT_EQ(styleOf(doc, QStringLiteral("abc")), 7) << t.what;
            EXPECT_EQ(styleOf(doc, QStringLiteral("def")), 7) << t.what;
        }
    }
}

TEST(FDocumentInsert, TheFragmentGoesInAtTheCaretWhichEndsAfterIt) {
    auto c = documentWith(QStringLiteral("abcdef"), 3);
    FDocument& doc = c->fdoc();
    doc.insertXml(kNoteHello, false, false);
    EXPECT_EQ(doc.getParagraph(0)->getText(false), QStringLiteral("abcHellodef"));
    EXPECT_EQ(doc.getInsertionOffset()->offset, 8);
    EXPECT_EQ(c->editorKinds, std::vector<std::int64_t>{0});

    auto two = documentWith(QStringLiteral("abcdef"), 3);
    two->fdoc().insertXml(fragment(QString(), QString(),
                                   QStringLiteral("<FTParagraph><FTStyleRun t=\"X\"/></FTParagraph>"
                                                  "<FTParagraph><FTStyleRun t=\"Y\"/></FTParagraph>")),
                          false, false);
    ASSERT_EQ(two->fdoc().getParagraphCount(), 2);
    EXPECT_EQ(two->fdoc().getParagraph(0)->getText(false), QStringLiteral("abcX"));
    EXPECT_EQ(two->fdoc().getParagraph(1)->getText(false), QStringLiteral("Ydef"));
    EXPECT_EQ(two->fdoc().getInsertionOffset()->paragraph, 1);
    EXPECT_EQ(two->fdoc().getInsertionOffset()->offset, 1);
}

TEST(FDocumentInsert, OnlyTheStylesTheContentUsesAreAdopted) {
    auto c = documentWith(QString(), 0);
    FDocument& doc = c->fdoc();
    doc.addParagraphStyle(paragraphStyle(c, QStringLiteral("Other"), 5));
    // Title's tab stop draws in the fragment's Rule (id 9); Unused and
    // Spare are used by nothing inserted; a run names an id the fragment
    // does not define.
    const QString xml = fragment(
        QStringLiteral("<FTParagraphStyle n=\"Title\" sid=\"5\" ts=\"1:1.5:.:9\"/>"
                       "<FTParagraphStyle n=\"Unused\" sid=\"6\"/>"),
        QStringLiteral("<FTCharacterStyle n=\"Rule\" sid=\"9\"/><FTCharacterStyle n=\"Spare\" sid=\"10\"/>"),
        QStringLiteral("<FTParagraph ps=\"Title\"><FTStyleRun t=\"T\" cs=\"44\"/></FTParagraph>"
                       "<FTParagraph ps=\"Title\"><FTStyleRun t=\"U\"/></FTParagraph>"));
    doc.insertXml(xml, false, false);

    ASSERT_TRUE(doc.isParagraphStyleName(QStringLiteral("Title")));
    const auto title = doc.getParagraphStyleNum(QStringLiteral("Title"));
    EXPECT_NE(title, 5);   // 5 is Other's
    EXPECT_EQ(doc.getParagraphStyleNum(QStringLiteral("Other")), 5);
    EXPECT_EQ(doc.getParagraph(0)->getParagraphStyle(), title);
    EXPECT_EQ(doc.getParagraph(1)->getParagraphStyle(), title);
    EXPECT_FALSE(doc.isParagraphStyleName(QStringLiteral("Unused")));
    // The adopted style's stop now names the document's Rule.
    ASSERT_TRUE(doc.isCharacterStyleName(QStringLiteral("Rule")));
    const auto stops = doc.getParagraphStyle(title)->getTabStops();
    ASSERT_EQ(stops->count(), 1);
    EXPECT_EQ((*stops)[0]->getStyle(), doc.getCharacterStyleNum(QStringLiteral("Rule")));
    EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Spare")));
    EXPECT_EQ(styleOf(doc, QStringLiteral("T")), 0);
    ASSERT_EQ(doc.tempParagraphStyles.size(), 1u);
}

TEST(FDocumentInsert, TwoFragmentStylesOfOneNameMapToOneDocumentStyle) {
    auto c = documentWith(QString(), 0);
    FDocument& doc = c->fdoc();
    doc.insertXml(fragment(QString(),
                           QStringLiteral("<FTCharacterStyle n=\"Em\" sid=\"3\"/><FTCharacterStyle n=\"em\" sid=\"4\"/>"),
                           QStringLiteral("<FTParagraph><FTStyleRun t=\"a\" cs=\"3\"/><FTStyleRun t=\"b\" cs=\"4\" "
                                          "i=\"true\"/></FTParagraph>")),
                  false, false);
    EXPECT_EQ(doc.characterStyles().size(), 1u);
    EXPECT_EQ(styleOf(doc, QStringLiteral("a")), styleOf(doc, QStringLiteral("b")));
}

TEST(FDocumentInsert, StopsWithoutAStyleAreLeftAsTheyAre) {
    // "No style" is written 0 by some writers and -1 by others: neither is
    // an id of the fragment, and neither is mapped.
    for (const std::int64_t none : {0, -1}) {
        auto c = documentWith(QStringLiteral("abc"), 0);
        FDocument& doc = c->fdoc();
        doc.insertXml(fragment(QString(), QStringLiteral("<FTCharacterStyle n=\"Rule\" sid=\"1\"/>"),
                               QStringLiteral("<FTParagraph ts=\"1:1.5:.:%1\"><FTStyleRun t=\"x\"/></FTParagraph>")
                                   .arg(none)),
                      true, true);
        const auto stops = doc.getParagraph(0)->getTabStops();
        ASSERT_EQ(stops->count(), 1) << none;
        EXPECT_LE((*stops)[0]->getStyle(), 0) << none;   // the engine reads both as its own "none"
        EXPECT_FALSE(doc.isCharacterStyleName(QStringLiteral("Rule"))) << none;
    }
}

// Everything a refused insertion must leave as it was.
struct Snapshot {
    explicit Snapshot(const FDocument& doc) {
        for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i)
            text << doc.getParagraph(i)->getText(false);
        fw::Ref<tv::FTInsertionOffset> a, b;
        doc.getSelectionRange(a, b);
        selection = {a->paragraph, a->offset, b->paragraph, b->offset};
        caret = {doc.getInsertionOffset()->paragraph, doc.getInsertionOffset()->offset};
        for (const auto& s : doc.characterStyles())
            styles << s->getStyleName();
        for (const auto& s : doc.paragraphStyles())
            styles << s->getStyleName();
    }
    bool operator==(const Snapshot&) const = default;
    QStringList text;
    std::vector<std::int64_t> selection;
    std::vector<std::int64_t> caret;
    QStringList styles;
};

TEST(FDocumentInsert, ADamagedFragmentIsRefusedAndChangesNothing) {
    QString cut = kNoteHello;
    cut.truncate(cut.indexOf(QStringLiteral("<FTStyleRun")) + 14);   // mid-element, as a broken paste
    const struct {
        const char* what;
        QString xml;
    } cases[] = {
        {"cut off mid-element", cut},
        {"not XML", QStringLiteral("FTCx\x01\x02 not xml")},
        {"a DTD entity", QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]><root>&e;</root>")},
    };
    for (const auto& t : cases) {
        auto c = documentWith(QStringLiteral("abcdef"), 0);
        FDocument& doc = c->fdoc();
        doc.addCharacterStyle(characterStyle(c, QStringLiteral("Quote"), 7));
        tv::FTCUndoManager undo(c, 10);
        c->undoManager = &undo;
        undo.saveTyping(QStringLiteral("a"), *doc.getInsertionOffset());
        doc.selectSegment(std::int64_t(0), 1, std::int64_t(0), 4);
        const Snapshot before(doc);
        const auto steps = undo.undoStack().size();

        EXPECT_THROW(doc.insertXml(t.xml, false, false), fw::UnsupportedFormatException) << t.what;

        EXPECT_TRUE(Snapshot(doc) == before) << t.what;
        EXPECT_EQ(undo.undoStack().size(), steps) << t.what;
        EXPECT_TRUE(c->editorKinds.empty()) << t.what;
        c->undoManager = nullptr;
    }
}

TEST(FDocumentInsert, AnEmptyTextChangesNothingAndAnEmptyBlockOnlyTheSelection) {
    auto c = documentWith(QStringLiteral("abcdef"), 0);
    FDocument& doc = c->fdoc();
    doc.selectSegment(std::int64_t(0), 1, std::int64_t(0), 4);
    doc.insertXml(QString(), false, false);
    EXPECT_EQ(doc.getParagraph(0)->getText(false), QStringLiteral("abcdef"));
    EXPECT_TRUE(c->editorKinds.empty());

    doc.tempParagraphStyles.push_back(paragraphStyle(c, QStringLiteral("Old"), 50));
    doc.insertXml(fragment(QString(), QString(), QString()), false, false);
    EXPECT_EQ(doc.getParagraph(0)->getText(false), QStringLiteral("aef"));
    EXPECT_TRUE(doc.tempParagraphStyles.empty());
}

// RTF pasted into a document has its character styles mapped onto the
// document's by name too, once for the read: a run tagged "\csN" carries the
// document's style of that entry's name, the document's own styles stay as
// they are, and a whole document read brings its definitions under the
// document's ids.

// "Hello" in Note (\cs3, bold), "World" in a Cyrillic-named style (\cs4,
// italic), "Other" tagged with a number no entry defines; each run repeats
// its style's formatting, as writers write it.
const QByteArray kStyledRtf =
    "{\\rtf1\\ansi{\\stylesheet{\\s0 Normal;}{\\*\\cs3 \\additive \\b Note;}"
    "{\\*\\cs4 \\additive \\i \\u1047?\\u1072?\\u1084?\\u1077?\\u1090?\\u1082?\\u1072?;}}"
    "{\\cs3 \\b Hello} {\\cs4 \\i World} {\\cs9 \\ul Other}}";
const QString kCyrillic = QStringLiteral("\u0417\u0430\u043C\u0435\u0442\u043A\u0430");

TEST(FDocumentInsert, PastedRtfRunsTakeTheDocumentsStyleOfTheirEntrysName) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, std::int64_t>> held;
        // The id "Hello" gets: the expected one, or -1 for a new one.
        std::int64_t note;
    };
    const Case cases[] = {
        {"the document's 3 is Red: Note comes in under a new id", {{QStringLiteral("Red"), 3}}, -1},
        {"the document has Note under 31: the run has 31", {{QStringLiteral("Note"), 31}}, 31},
        {"neither: Note comes in as 3", {}, 3},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        auto c = hostedDocument();
        FDocument& doc = c->fdoc();
        doc.setText(QStringLiteral("[]"));
        for (const auto& [name, id] : t.held) {
            auto own = characterStyle(c, name, id);
            own->setTextColor(fw::rgb(255, 0, 0));
            doc.addCharacterStyle(own);
        }
        doc.setInsertionPoint(std::int64_t(0), 1, false);

        ASSERT_TRUE(doc.insertRtfBytes(kStyledRtf));

        EXPECT_EQ(doc.getText(), QStringLiteral("[Hello World Other]"));
        const auto note = styleOf(doc, QStringLiteral("Hello"));
        if (t.note >= 0) {
            EXPECT_EQ(note, t.note);
        } else {
            EXPECT_NE(note, 3);
            EXPECT_NE(note, 0);
        }
        EXPECT_EQ(doc.getCharacterStyleNum(QStringLiteral("Note")), note);
        // The Cyrillic style came in under its own name, and its run with it.
        const auto world = styleOf(doc, QStringLiteral("World"));
        EXPECT_NE(world, 0);
        EXPECT_EQ(doc.getCharacterStyleNum(kCyrillic), world);
        EXPECT_EQ(styleOf(doc, QStringLiteral("Other")), 0);
        // The document's own styles are as they were: same ids, same colour,
        // a Note of its own not made bold.
        for (const auto& [name, id] : t.held) {
            const auto own = doc.getCharacterStyle(id);
            ASSERT_TRUE(own);
            EXPECT_EQ(own->getStyleName(), name);
            EXPECT_EQ(own->getTextColor(), fw::rgb(255, 0, 0));
            EXPECT_FALSE(own->isBoldDefined());
        }
    }
}

TEST(FDocumentInsert, AWholeRtfDocumentBringsItsDefinitionsUnderTheDocumentsIds) {
    auto c = hostedDocument();
    FDocument& doc = c->fdoc();
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Note"), 31));
    doc.addCharacterStyle(characterStyle(c, QStringLiteral("Red"), 4));
    doc.setRTF(QString::fromLatin1(kStyledRtf));
    EXPECT_EQ(styleOf(doc, QStringLiteral("Hello")), 31);
    const auto note = doc.getCharacterStyle(31);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->getBold());
    // The document's 4 keeps its name; the Cyrillic style has an id of its own.
    EXPECT_EQ(doc.getCharacterStyle(4)->getStyleName(), QStringLiteral("Red"));
    EXPECT_NE(styleOf(doc, QStringLiteral("World")), 4);
    EXPECT_EQ(doc.getCharacterStyleNum(kCyrillic), styleOf(doc, QStringLiteral("World")));
}

} // namespace
