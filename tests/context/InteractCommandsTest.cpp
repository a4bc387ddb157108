// A script started for an object asks it through the interaction commands.
#include <gtest/gtest.h>

#include "script/cScriptContext.h"
#include "util/FileUTestSupport.h"
#include "util/InteractInterface.h"
#include "util/Settings.h"

namespace {

class Answering : public tv::InteractInterface {
public:
    QList<std::vector<fw::Variant>> asked;
    fw::Variant iGet(const std::vector<fw::Variant>& args, tv::InteractCaller) override {
        asked << args;
        return args.size() > 1 ? args[1] : fw::Variant(QStringLiteral("answer"));
    }
    QStringList iGetA(const std::vector<fw::Variant>&) override { return {QStringLiteral("a"), QStringLiteral("b")}; }
    void iSet(const std::vector<fw::Variant>&) override {}
};

struct InteractCommands : tvtest::ProgramFolders {
    fw::Ref<tv::cScriptContext> context = fw::Ref<tv::cScriptContext>::make();
    Answering object;
};

TEST_F(InteractCommands, WithoutAnObjectNothingIsAsked) {
    EXPECT_EQ(context->iGet({QStringLiteral("Grids")}), QString());
    EXPECT_EQ(context->iGetI({QStringLiteral("Grids")}), 0);
    EXPECT_TRUE(context->iGetA({QStringLiteral("Grids")}).isNil());
    context->iGetX({QStringLiteral("Grids")});
    context->SetInteract(&object);
    // Retrieving a name that was never stored drops the object just set, so the next iGet answers
    // empty and the object's log stays empty.
    context->iRetrieve(QStringLiteral("never"));
    EXPECT_EQ(context->iGet({QStringLiteral("x")}), QString());
    EXPECT_TRUE(object.asked.isEmpty());
}

TEST_F(InteractCommands, AnswersConvertedAndTextsPassedAsTheyStand) {
    context->SetInteract(&object);
    // The echoed text "300" is cut down to a byte: 300 - 256 = 44.
    EXPECT_EQ(context->iGetB({QStringLiteral("n"), QStringLiteral("300")}), 44);
    EXPECT_EQ(context->iGetD({QStringLiteral("n"), QStringLiteral("2.5")}), 2.5);
    EXPECT_EQ(context->iGet({QStringLiteral("GridOpen"), QStringLiteral("2")}), QStringLiteral("2"));
    // The "2" must arrive as a string, not turned into a number on the way.
    EXPECT_TRUE(object.asked.last()[1].isString());
    EXPECT_EQ(context->iGetA({QStringLiteral("list")}).ubound(), 1);
}

TEST_F(InteractCommands, AScriptKeepsItsObjectAcrossACallByStoringIt) {
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Other.tavroscript"), "\n");
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Run.tavroscript"),
          "hSet(iGet(), \"before\")\n"
          "iStore(\"me\")\nScriptCall(\"/Other/\")\nhSet(iGet(), \"lost\")\n"
          "iRetrieve(\"me\")\nhSet(iGet(), \"back\")\n");
    context->ScriptFolderAdd(QStringLiteral("GridScripts"));
    context->ScriptRun(QStringLiteral("/Run/"), {}, &object);
    // The script's first iGet() has no arguments, so the object gives its fixed text; after
    // ScriptCall the same call finds no object until iRetrieve brings it back.
    EXPECT_EQ(context->hGet({QStringLiteral("before")}), QStringLiteral("answer"));
    EXPECT_EQ(context->hGet({QStringLiteral("lost")}), QString());
    EXPECT_EQ(context->hGet({QStringLiteral("back")}), QStringLiteral("answer"));
}

} // namespace
