// The kind bits every item carries: what they answer for each item class
// (and for a subclass, a copy and an item read from its element), and each
// kind of item composed into a line between two runs.
#include <functional>

#include <gtest/gtest.h>

#include <QImage>

#include "LayoutKit.h"
#include "framework/core/Xml.h"
#include "richtext/items/FTCustom.h"
#include "richtext/items/FTMarker.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace {

using tv::FTObject;

// An item class the engine does not know: no kind bit of its own.
class KindlessItem : public FTObject {
public:
    using FTObject::FTObject;
};

// A host's picture and custom object, kinds by inheritance.
class KindHostPicture : public tv::FTPicture {
public:
    using FTPicture::FTPicture;
};

class KindHostCustom : public tv::FTCustom {
public:
    using FTCustom::FTCustom;
};

QImage greenImage(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::green);
    return image;
}

fw::XmlNode readElement(fw::XmlDocument& xml, const char* text) {
    xml = fw::XmlDocument(QString::fromUtf8(text));
    return xml.documentElement();
}

// Every kind test answers exactly what a cast to its class answers.
void expectKindsAnswerAsCasts(const fw::Ref<FTObject>& item, const std::string& name) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(item);
    FTObject* raw = item.get();
    EXPECT_EQ(tv::kindCast<tv::FTStyled>(raw), dynamic_cast<tv::FTStyled*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTStyleRun>(raw), dynamic_cast<tv::FTStyleRun*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTTab>(raw), dynamic_cast<tv::FTTab*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTSoftReturn>(raw), dynamic_cast<tv::FTSoftReturn*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTMarker>(raw), dynamic_cast<tv::FTMarker*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTPicture>(raw), dynamic_cast<tv::FTPicture*>(raw));
    EXPECT_EQ(tv::kindCast<tv::FTCustom>(raw), dynamic_cast<tv::FTCustom*>(raw));
    EXPECT_EQ(tv::kindRef<tv::FTStyleRun>(item).get(), dynamic_cast<tv::FTStyleRun*>(raw));
    EXPECT_EQ(tv::isKindOf<tv::FTPicture>(item), dynamic_cast<tv::FTPicture*>(raw) != nullptr);
}

class ItemKinds : public ::testing::Test, public tvtest::LayoutKit {};

TEST_F(ItemKinds, EveryWayOfMakingAnItemAnswersAsACastWould) {
    fw::XmlDocument xml;
    const std::pair<const char*, std::function<fw::Ref<FTObject>()>> makers[] = {
        {"run", [&] { return fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("ab"), true); }},
        {"bare run", [] { return fw::Ref<tv::FTStyleRun>::make(); }},
        {"run from its element",
         [&] { return fw::Ref<tv::FTStyleRun>::make(control, readElement(xml, "<FTStyleRun t=\"ab\"/>"), true); }},
        {"tab", [&] { return fw::Ref<tv::FTTab>::make(control, true); }},
        {"tab from its element", [&] { return fw::Ref<tv::FTTab>::make(control, readElement(xml, "<FTTab/>"), true); }},
        {"bare tab", [] { return fw::Ref<tv::FTTab>::make(); }},
        {"soft return", [&] { return fw::Ref<tv::FTSoftReturn>::make(control, true); }},
        {"soft return from its element",
         [&] { return fw::Ref<tv::FTSoftReturn>::make(control, readElement(xml, "<FTSoft/>"), true); }},
        {"marker", [&] { return fw::Ref<tv::FTMarker>::make(control, 1); }},
        {"picture", [&] { return fw::Ref<tv::FTPicture>::make(control, greenImage(3, 3), true, true); }},
        {"host picture", [&] { return fw::Ref<KindHostPicture>::make(control, greenImage(3, 3), true, true); }},
        {"custom object", [&] { return fw::Ref<tv::FTCustom>::make(control, 5, 4, true); }},
        {"host custom object", [&] { return fw::Ref<KindHostCustom>::make(control, 5, 4, true); }},
        {"unknown item", [&] { return fw::Ref<KindlessItem>::make(control, true); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        const auto item = make();
        expectKindsAnswerAsCasts(item, name);
        // A copy is of its original's class, and so of its kinds (a bare
        // item, without a control, makes none).
        if (item->parentControl())
            expectKindsAnswerAsCasts(item->clone().as<FTObject>(), std::string(name) + " copied");
    }
}

// Each kind of item between "ab" and "cd" on a 63-point line (6 points a
// character, ascent 8, height 10): what the line composer and the line's
// measures make of it.
TEST_F(ItemKinds, EachKindOfItemComposedBetweenTwoRuns) {
    struct Case {
        const char* name;
        std::function<fw::Ref<FTObject>()> make;
        QStringList lines;
        double firstLineWidth;
    };
    const Case cases[] = {
        {"run of another size",
         [&] {
             auto r = fw::Ref<tv::FTStyleRun>::make(control, QStringLiteral("XY"), true);
             r->setFontSize(20);
             return r;
         },
         {QStringLiteral("abXYcd")}, 12 + 24 + 12},
        // The default stops every half inch: the tab ends at 36 points.
        {"tab", [&] { return fw::Ref<tv::FTTab>::make(control, true); }, {QStringLiteral("ab\tcd")}, 36 + 12},
        {"soft return", [&] { return fw::Ref<tv::FTSoftReturn>::make(control, true); },
         {QStringLiteral("ab\v"), QStringLiteral("cd")}, 12},
        {"picture", [&] { return fw::Ref<tv::FTPicture>::make(control, greenImage(3, 3), true, true); },
         {QStringLiteral("ab cd")}, -1},
        {"custom object", [&] { return fw::Ref<tv::FTCustom>::make(control, 5, 4, true); },
         {QStringLiteral("ab cd")}, -1},
        {"unknown item", [&] { return fw::Ref<KindlessItem>::make(control, true); }, {QStringLiteral("ab cd")},
         24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bind(control);
        run(QStringLiteral("ab"));
        const auto item = c.make();
        p->appendItem(item);
        run(QStringLiteral("cd"));
        compose();
        EXPECT_EQ(lineTexts(), c.lines);
        ASSERT_GE(p->getLineCount(), 1);
        const auto& first = *p->getLine(0);
        const double expectedWidth = c.firstLineWidth >= 0 ? c.firstLineWidth : 24 + item->getWidth(1, 0);
        EXPECT_DOUBLE_EQ(first.getWidth(1), expectedWidth);
        // The tallest item of the line sets its height; runs of 10 points
        // give 10 unless the item is taller.
        EXPECT_DOUBLE_EQ(first.height, std::max(10.0, item->getHeight(1)));
        EXPECT_DOUBLE_EQ(first.ascent, std::max(8.0, item->getAscent(1)));
    }
}

} // namespace
