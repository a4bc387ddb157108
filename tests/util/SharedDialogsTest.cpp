// Without the window library nobody is asked: an alert is written to the
// log, every question and chooser answers as if cancelled, and the answer
// globals the scripts read say so too.
#include "util/SharedDialogs.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "text/LogStream.h"
#include "util/FileU.h"
#include "util/GeneralU.h"

namespace {

using namespace tv;

class SharedDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralU::Init();
        GeneralU::CloseLog();
        before = SharedDialogs::Install(nullptr);
    }
    void TearDown() override {
        SharedDialogs::Install(std::move(before));
        GeneralU::CloseLog();
    }
    std::unique_ptr<SharedDialogs> before;
};

TEST_F(SharedDialogsTest, NobodyIsAsked) {
    GeneralU::gAlertESC = true;
    EXPECT_FALSE(GeneralU::ShowAlert("Grids not found", "3 of 4 are missing.", nullptr));
    EXPECT_FALSE(GeneralU::gAlertESC);
    EXPECT_EQ(GeneralU::Log().Text(), "Grids not found" + GeneralU::gEOL + "3 of 4 are missing." + GeneralU::gEOL);

    const struct {
        const char* name;
        std::function<int()> ask;
    } questions[] = {
        {"confirmation", [] { return GeneralU::ShowConfirm("Delete?", "", nullptr); }},
        {"save question", [] { return FileU::ShowSave("grid", "Untitled", nullptr); }},
    };
    for (const auto& q : questions) {
        SCOPED_TRACE(q.name);
        GeneralU::gConfirm = 1;
        EXPECT_EQ(q.ask(), 0);
        EXPECT_EQ(GeneralU::gConfirm, 0);
    }
    EXPECT_EQ(ChooseOpenFile(), QString());
    EXPECT_EQ(ChooseSaveFile("Tavro Grid", "Untitled.tgrid"), QString());
}

} // namespace
