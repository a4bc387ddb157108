// The whole hyperlink around a position, and the picture resize target's
// record: taken under the mouse, forgotten, ended everywhere; and the
// paragraph that holds a picture.
#include <gtest/gtest.h>

#include <vector>

#include "DocumentKit.h"

namespace {

using tvtest::at;

// One item of a test paragraph: "\t" a tab, "#" a picture, anything else a
// run with that text (empty: an empty run) and link target.
struct LinkPiece {
    const char* text;
    const char* link = "";
};
using LinkParagraph = std::vector<LinkPiece>;

// A document whose paragraphs hold exactly the pieces given, each its own
// item (nothing merged), every other run bold so that no two neighbours
// share a character style.
fw::Ref<tv::HeadlessTextControl> linkDocument(const std::vector<LinkParagraph>& paragraphs) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    bool bold = false;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        auto p = i == 0 ? doc->getParagraph(0) : doc->addNewParagraph({});
        p->clearItems(-1);
        for (const auto& piece : paragraphs[i]) {
            const QString text = QString::fromUtf8(piece.text);
            fw::Ref<tv::FTObject> item;
            if (text == QStringLiteral("\t")) {
                item = fw::Ref<tv::FTTab>::make(control, true);
            } else if (text == QStringLiteral("#")) {
                item = fw::Ref<tv::FTPicture>::make(control, QImage(4, 4, QImage::Format_ARGB32), true, false);
            } else {
                auto run = fw::Ref<tv::FTStyleRun>::make(control, text, true);
                run->bold = bold = !bold;
                item = run;
            }
            item->editExtras().hyperLink = QString::fromUtf8(piece.link);
            p->addObjectFast(item);
        }
        p->invalidateLength();
        p->updatePositions(true);
    }
    doc->compose();
    return control;
}

struct LinkRow {
    const char* name;
    std::vector<LinkParagraph> paragraphs;
    std::int64_t paragraph, offset;   // the position asked about
    bool found;
    std::int64_t startParagraph, startOffset, endParagraph, endOffset;
};

TEST(DocumentLinks, TheWholeLinkAroundAPosition) {
    const LinkRow rows[] = {
        {"inside a word: neighbouring runs of other styles with the same target join",
         {{{"see "}, {"li", "http://a"}, {"nk", "http://a"}, {" end"}}}, 0, 5, true, 0, 4, 0, 8},
        {"a tab, a picture and an empty run inside the link leave it one link",
         {{{"x "}, {"ab", "http://a"}, {"\t"}, {"cd", "http://a"}, {"#"}, {""}, {"ef", "http://a"}, {" y"}}}, 0, 3,
         true, 0, 2, 0, 10},
        {"the link goes on in the next paragraph",
         {{{"x "}, {"ab", "http://a"}}, {{"cd", "http://a"}, {" y"}}}, 0, 3, true, 0, 2, 1, 2},
        {"asked in the next paragraph, the walk goes back over the paragraph end",
         {{{"x "}, {"ab", "http://a"}}, {{"cd", "http://a"}, {" y"}}}, 1, 1, true, 0, 2, 1, 2},
        {"from the document's first character to its last",
         {{{"ab", "http://a"}}, {{"\t"}}, {{"cd", "http://a"}}}, 2, 1, true, 0, 0, 2, 2},
        {"two neighbouring links: the first ends where the target changes",
         {{{"ab", "http://a"}, {"cd", "http://b"}}}, 0, 1, true, 0, 0, 0, 2},
        {"two neighbouring links: the second starts there",
         {{{"ab", "http://a"}, {"cd", "http://b"}}}, 0, 3, true, 0, 2, 0, 4},
        // Targets that differ only in letter case name two places; they
        // were taken for one link.
        {"targets are compared letter case included",
         {{{"ab", "http://a/X"}, {"cd", "http://a/x"}}}, 0, 1, true, 0, 0, 0, 2},
        {"just before a link: the character after the position is tried",
         {{{"xy"}, {"ab", "http://a"}}}, 0, 2, true, 0, 2, 0, 4},
        {"after a link and one more character: two characters back is tried",
         {{{"ab", "http://a"}, {"cd"}}}, 0, 3, true, 0, 0, 0, 2},
        {"after a picture that follows a link, the run before the picture counts",
         {{{"ab", "http://a"}, {"#"}, {"cd"}}}, 0, 3, true, 0, 0, 0, 2},
        {"no link near the position", {{{"plain text"}, {"ab", "http://a"}}}, 0, 3, false, 0, 0, 0, 0},
        // The probes used to step over the paragraph end and take a link of
        // the neighbouring paragraph, with offsets of that paragraph.
        {"a link at the start of the next paragraph is not at the end of this one",
         {{{"ab"}}, {{"cd", "http://a"}}}, 0, 2, false, 0, 0, 0, 0},
        {"a link at the end of the previous paragraph is not at the start of this one",
         {{{"ab", "http://a"}}, {{"cd"}}}, 1, 0, false, 0, 0, 0, 0},
        {"a position in no paragraph", {{{"ab", "http://a"}}}, 3, 0, false, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto control = linkDocument(r.paragraphs);
        auto doc = control->getDoc();
        const auto start0 = doc->newInsertionOffset(0, 0);
        const auto end0 = doc->newInsertionOffset(0, 0);
        auto start = start0, end = end0;
        const tv::FTInsertionOffset position(doc, r.paragraph, r.offset, true);
        ASSERT_EQ(doc->findHyperLinkBoundaryAtOffset(position, start, end), r.found);
        if (!r.found) {
            EXPECT_EQ(start.get(), start0.get());   // untouched
            EXPECT_EQ(end.get(), end0.get());
            continue;
        }
        // The walks keep the position's bias (true here) in both ends.
        EXPECT_EQ(start->dump().toStdString(), at(doc, r.startParagraph, r.startOffset, true).dump().toStdString());
        EXPECT_EQ(end->dump().toStdString(), at(doc, r.endParagraph, r.endOffset, true).dump().toStdString());
    }
}

// The control asks about the caret, but the search answers for the
// position it is given: the caret's run used to decide for any position.
TEST(DocumentLinks, ThePositionAskedAboutDecidesNotTheCaret) {
    auto control = linkDocument({{{"plain "}, {"link", "http://a"}, {" more plain"}}});
    auto doc = control->getDoc();
    fw::Ref<tv::FTInsertionOffset> start, end;
    doc->setInsertionPoint(0, 8, false);   // inside the link
    EXPECT_FALSE(doc->findHyperLinkBoundaryAtOffset(at(doc, 0, 14), start, end));
    doc->setInsertionPoint(0, 14, false);  // in plain text
    ASSERT_TRUE(doc->findHyperLinkBoundaryAtOffset(at(doc, 0, 8), start, end));
    EXPECT_EQ(start->offset, 6);
    EXPECT_EQ(end->offset, 10);
    EXPECT_EQ(doc->getText(*start, *end), QStringLiteral("link"));
}

// Composition merges neighbouring runs of one style; runs whose targets
// differ only in letter case were merged, and the second target was lost.
TEST(DocumentLinks, CompositionKeepsTargetsThatDifferInCaseApart) {
    auto control = tv::HeadlessTextControl::make();
    auto doc = control->getDoc();
    auto p = doc->getParagraph(0);
    p->clearItems(-1);
    for (const auto& [text, target] : {std::pair{"ab", "http://a/X"}, std::pair{"cd", "http://a/x"},
                                       std::pair{"ef", "http://a/x"}}) {
        auto run = fw::Ref<tv::FTStyleRun>::make(control, QString::fromUtf8(text), true);
        run->editExtras().hyperLink = QString::fromUtf8(target);
        p->addObjectFast(run);
    }
    p->invalidateLength();
    p->updatePositions(true);
    p->makeDirty();
    doc->compose();
    ASSERT_EQ(p->getItemCount(), 2);   // the two runs of one target did merge
    EXPECT_EQ(p->getItem(0)->hyperLink(), QStringLiteral("http://a/X"));
    EXPECT_EQ(p->getItem(1)->hyperLink(), QStringLiteral("http://a/x"));
    fw::Ref<tv::FTInsertionOffset> start, end;
    ASSERT_TRUE(doc->findHyperLinkBoundaryAtOffset(at(doc, 0, 3), start, end));
    EXPECT_EQ(start->offset, 2);
    EXPECT_EQ(end->offset, 6);
}

class ResizeTargets : public ::testing::Test {
protected:
    void SetUp() override {
        control = linkDocument({{{"a"}, {"#"}}, {{"b"}, {"#"}, {"#"}}});
        doc = control->getDoc();
        first = doc->getParagraph(0)->getItem(1).as<tv::FTPicture>();
        second = doc->getParagraph(1)->getItem(1).as<tv::FTPicture>();
        third = doc->getParagraph(1)->getItem(2).as<tv::FTPicture>();
    }
    fw::Ref<tv::HeadlessTextControl> control;
    fw::Ref<tv::FTDocument> doc;
    fw::Ref<tv::FTPicture> first, second, third;
};

TEST_F(ResizeTargets, TheFirstParagraphWithAPictureInResizeModeBecomesTheTarget) {
    third->setResizeMode(true);
    second->setResizeMode(true);
    doc->findResizeModePicture(4, 4);   // the corner of a 4 × 4 picture drawn at (0, 0)
    EXPECT_EQ(doc->getResizePicture().get(), second.get());
    EXPECT_EQ(doc->getResizeParagraph().get(), doc->getParagraph(1).get());
    EXPECT_EQ(doc->getResizeHandle(), std::int64_t(tv::FTPicture::Handle_Type::BottomRight));
    EXPECT_TRUE(doc->isInResizeMode());

    // A picture of an earlier paragraph found later replaces it in the record.
    first->setResizeMode(true);
    doc->findResizeModePicture(0, 0);
    EXPECT_EQ(doc->getResizePicture().get(), first.get());
    EXPECT_EQ(doc->getResizeParagraph().get(), doc->getParagraph(0).get());
}

TEST_F(ResizeTargets, ReadOnlyKeepsTheRecordAndNoPictureClearsIt) {
    second->setResizeMode(true);
    doc->findResizeModePicture(4, 4);
    control->readOnly = true;
    first->setResizeMode(true);
    doc->findResizeModePicture(0, 0);
    EXPECT_EQ(doc->getResizePicture().get(), second.get());
    EXPECT_EQ(doc->getResizeHandle(), std::int64_t(tv::FTPicture::Handle_Type::BottomRight));

    first->setResizeMode(false);
    second->setResizeMode(false);
    doc->findResizeModePicture(4, 4);
    EXPECT_FALSE(doc->getResizePicture());
    EXPECT_FALSE(doc->getResizeParagraph());
    EXPECT_EQ(doc->getResizeHandle(), 0);
}

TEST_F(ResizeTargets, ClearingForgetsTheRecordDeselectingEndsEveryPicturesMode) {
    second->setResizeMode(true);
    doc->findResizeModePicture(4, 4);
    doc->clearResizePicture();
    EXPECT_FALSE(doc->isInResizeMode());
    EXPECT_EQ(doc->getResizeHandle(), 0);
    EXPECT_TRUE(second->isResizeMode());   // the picture is not told

    // Without a target the fields are cleared and the pictures keep their flags.
    doc->deselectResizePictures();
    EXPECT_FALSE(doc->getResizePicture());
    EXPECT_FALSE(doc->getResizeParagraph());
    EXPECT_TRUE(second->isResizeMode());

    // With one, every paragraph's pictures leave the mode.
    first->setResizeMode(true);
    third->setResizeMode(true);
    doc->findResizeModePicture(4, 4);
    doc->deselectResizePictures();
    for (const auto& picture : {first, second, third})
        EXPECT_FALSE(picture->isResizeMode());
    EXPECT_FALSE(doc->isInResizeMode());
    EXPECT_EQ(doc->getResizeHandle(), 0);
}

TEST_F(ResizeTargets, TheParagraphHoldingAPicture) {
    EXPECT_EQ(doc->findParagraphContainingPicture(third.get()).get(), doc->getParagraph(1).get());
    EXPECT_EQ(doc->findParagraphContainingPicture(first.get()).get(), doc->getParagraph(0).get());
    const auto loose = fw::Ref<tv::FTPicture>::make(control, QImage(4, 4, QImage::Format_ARGB32), true, false);
    EXPECT_FALSE(doc->findParagraphContainingPicture(loose.get()));
    EXPECT_FALSE(doc->findParagraphContainingPicture(nullptr));
}

} // namespace
