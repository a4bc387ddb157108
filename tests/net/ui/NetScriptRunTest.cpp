// The scripts of a net running on the script engine: the arguments an event
// hands them, the answer they give, their failures, and the user's consent
// to the scripts that came with the net.
#include "NetCanvasKit.h"

#include <QTemporaryDir>

#include "script/MapContext.h"
#include "util/ui/FolderConsent.h"
#include "support/DialogAnswers.h"
#include "support/TestSupport.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

// Over empty canvas the answer is 2; over a node 7 plus the length of its label.
const char* const kCursorScript = "If vGet(0) = \"-1\" Then\n"
                                  "  vSet(2, 0)\n"
                                  "Else\n"
                                  "  vSet(7 + Len(NthField(vGet(0), Chr(9), 2)), 0)\n"
                                  "End If\n";

class NetScriptRun : public ThreeNodeNetTest {
protected:
    void SetUp() override {
        ThreeNodeNetTest::SetUp();
        ASSERT_TRUE(user_.isValid() && home_.isValid());
        savedDoc_ = App().FDoc;
        App().FDoc = fw::FolderItem::fromNativePath(user_.path());
        // The user's own scripts, and those that came with the net beside its file.
        script(user_, "Own", "Cursor", kCursorScript);
        script(user_, "Own", "Run", "vSet(\"got \" + vGet(1), 3)\nvSet(vCount(), 0)\nvSet(vGetI() * 10 + vGetI(0), 1)\n");
        script(user_, "Own", "Click", "Dim n As Integer = vGetI(-1)\n");
        script(user_, "Own", "Key", "vSet(\n");
        // An index far out would hold memory for a billion empty texts.
        script(user_, "Huge", "Cursor", "vSet(\"x\", 1000000000)\n");
        script(home_, "Came", "Cursor", kCursorScript);
        net->itsFile = fw::FolderItem::fromNativePath(home_.filePath(QStringLiteral("plan.tnet")));
        fresh();
    }
    void TearDown() override {
        App().FDoc = savedDoc_;
        ThreeNodeNetTest::TearDown();
    }
    static void script(const QTemporaryDir& in, const char* name, const char* event, const char* text) {
        tvtest::writeFile(in.path(), QStringLiteral("NetScripts/%1/%2.tavroscript").arg(QString::fromLatin1(name), QString::fromLatin1(event)),
                          text);
    }
    // A new script context, as a canvas makes it, with the net's own folders.
    void fresh() {
        canvas->itsScripts = fw::Ref<MapContext>::make(canvas);
        canvas->itsScripts->ScriptFolderAdd(QStringLiteral("NetScripts"));
        canvas->AddLocalScripts();
        canvas->interactScript.clear();
    }
    void lockWith(const char* name) {
        net->setData(QStringLiteral("LastScript"), fw::Variant(QString::fromLatin1(name)));
        net->setLocked(true);
    }

    QTemporaryDir user_, home_;
    fw::FolderItem savedDoc_;
};

TEST_F(NetScriptRun, ALockedNetAsksItsScriptForTheCursorWithTheNodeUnderThePointer) {
    lockWith("Own");
    const struct {
        const char* where;
        QPoint at;
        std::int64_t cursor;
    } rows[] = {{"empty canvas", empty(), 2}, {"Alpha", middle(a), 12}, {"Beta", middle(b), 11}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.where);
        hover(r.at);
        EXPECT_EQ(canvas->hitType, r.cursor);
        EXPECT_TRUE(net->Locked());
    }
}

TEST_F(NetScriptRun, ADoubleClickRunsTheNetsScriptWithItsArgumentsInTheUnnamedVector) {
    net->setData(QStringLiteral("LastScript"), fw::Variant(QStringLiteral("Own")));
    doubleClick(empty());
    // Arguments "-1" and "true"; the script grew the vector to index 3 and
    // answered with its count.
    EXPECT_EQ(canvas->itsScripts->VectorTexts(), QStringList({"4", "44", "", "got true"}));
    EXPECT_EQ(canvas->mScriptN, 4);
}

TEST_F(NetScriptRun, AFailingScriptUnlocksTheNet) {
    const struct {
        const char* name;
        const char* script;
        std::function<void()> event;
    } rows[] = {
        {"run-time error", "Own", [this] { click(middle(a)); }},
        {"compile error", "Own", [this] { key(Qt::Key_A); }},
        {"an index too far out", "Huge", [this] { hover(empty()); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        lockWith(r.script);
        canvas->interactScript.clear();
        canvas->setFocus();
        r.event();
        EXPECT_FALSE(net->Locked());
        EXPECT_TRUE(canvas->interactScript.isEmpty());
        EXPECT_TRUE(net->Data(QStringLiteral("Interact")).isEmpty());
        EXPECT_EQ(a->sel, 0);   // the event that failed edited nothing
        EXPECT_LE(canvas->itsScripts->VectorTexts().size(), 2);
    }
}

TEST_F(NetScriptRun, ScriptsThatCameWithTheNetRunOnlyOnceTheUserAgreed) {
    const struct {
        const char* name;
        int answer;   // 1 OK, 0 Cancel
        bool runs;
    } rows[] = {{"agreed", 1, true}, {"refused", 0, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        tv::FolderConsent::Forget();   // each row is a session of its own
        fresh();
        lockWith("Came");
        tvtest::SeenDialog seen;
        tvtest::answerMessage(r.answer, &seen);
        hover(middle(a));
        EXPECT_EQ(seen.kind, QStringLiteral("Confirm"));
        EXPECT_EQ(fw::TestHooks::pendingAnswers(), 0);
        EXPECT_EQ(net->Locked(), r.runs);
        if (r.runs) {
            EXPECT_EQ(canvas->hitType, 12);
            // Asked once: the next events run without a question.
            hover(middle(b));
            EXPECT_EQ(canvas->hitType, 11);
            EXPECT_TRUE(net->Locked());
        }
    }
    // The user's own scripts run without a question.
    fresh();
    lockWith("Own");
    hover(middle(b));
    EXPECT_EQ(canvas->hitType, 11);
}

} // namespace
