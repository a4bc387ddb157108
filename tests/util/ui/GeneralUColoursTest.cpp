// The colour menu: its groups, its extra entries, and a dismissed menu.
#include <gtest/gtest.h>

#include "framework/gui/MenuItem.h"
#include "framework/gui/TestHooks.h"
#include "util/GeneralU.h"
#include "util/ui/GeneralUMenus.h"

namespace {

using namespace tv;
using fw::rgb;

class GeneralUColours : public ::testing::Test {
protected:
    void SetUp() override { GeneralU::Init(); }
    // A member rather than a local, so the hooks' scope spans the whole test body.
    fw::TestHooks::Scope hooks;
};

TEST_F(GeneralUColours, ColourMenuOffersTheGroups) {
    // Starting at -1 tells a menu that was never inspected from one inspected and found to hold no
    // such entries.
    int separators = -1;
    int submenus = -1;
    auto inspect = [&](fw::MenuItem& base) -> fw::MenuItem* {
        separators = submenus = 0;
        for (fw::MenuItem* item : base.items()) {
            // The comparison adds 0 or 1; an entry counts as a submenu when it has children of its
            // own.
            separators += item->isSeparator();
            submenus += item->count() > 0;
        }
        return base.find(QStringLiteral("Ghost White"));
    };
    QString text = QStringLiteral("unchanged");
    fw::Variant tag = QStringLiteral("unchanged");
    fw::TestHooks::answerPopUp(inspect);
    ASSERT_TRUE(GeneralU::PopColorMenu(text, tag, {}, {}));
    EXPECT_EQ(separators, 0);
    EXPECT_EQ(submenus, 10);
    EXPECT_EQ(text, QStringLiteral("Ghost White"));
    // The tag is the colour as six hex digits, and Col reads them in pairs: F8, F8, FF.
    EXPECT_EQ(tag.toString(), QStringLiteral("F8F8FF"));
    EXPECT_EQ(GeneralU::Col(tag.toString()), rgb(0xF8, 0xF8, 0xFF));

    fw::TestHooks::answerPopUp([&](fw::MenuItem& base) -> fw::MenuItem* {
        inspect(base);
        EXPECT_TRUE(base.item(0)->text() == QStringLiteral("Clear"));
        EXPECT_TRUE(base.item(1)->isSeparator());
        EXPECT_TRUE(base.item(base.count() - 2)->isSeparator());
        return base.find(QStringLiteral("Last color"));
    });
    // In an extra entry the part before @ is the text and the part after it the tag. The first
    // argument goes to the front followed by a separator, the second to the end after another,
    // which makes 2 separators; the submenus stay at 10.
    ASSERT_TRUE(GeneralU::PopColorMenu(text, tag, QStringLiteral("Clear@ffffffff"), QStringLiteral("Last color@123456")));
    EXPECT_EQ(separators, 2);
    EXPECT_EQ(submenus, 10);
    EXPECT_EQ(text, QStringLiteral("Last color"));
    EXPECT_EQ(tag.toString(), QStringLiteral("123456"));

    fw::TestHooks::answerPopUp(QString());
    EXPECT_FALSE(GeneralU::PopColorMenu(text, tag, {}, {}));
    // A dismissed menu leaves the text of the previous choice in place.
    EXPECT_EQ(text, QStringLiteral("Last color"));
}

} // namespace
