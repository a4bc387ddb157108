// The net object: a new net, the status word, data values, emptying, extent,
// the canvas hooks and the black-and-white guard.
#include "NetKit.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::FakeView;
using nettest::NetTest;

using NetModel = NetTest;

TEST_F(NetModel, ANewNetIsEmptyAndJoinsAtTheCentres) {
    const auto net = Map::New();
    EXPECT_EQ(net->CountNodes(), 0);
    EXPECT_TRUE(net->Styles.isEmpty() && net->LinkStyles.isEmpty() && net->MarkStyles.isEmpty());
    EXPECT_TRUE(net->Links.isEmpty() && net->Groups.isEmpty());
    // CL is read from the status word in place, without a shift, so both give 32. The background
    // is kept inverted: bit 8 means that there is none, and a word of 32 therefore has one.
    EXPECT_EQ(net->mStatus, 32);
    EXPECT_EQ(net->CL(), 32);
    EXPECT_TRUE(net->Background());
    EXPECT_FALSE(net->BW() || net->Locked() || net->ShowLinkLabels() || net->Example());
    EXPECT_EQ(net->BackColor(), fw::rgb(255, 255, 255));
    for (const char* key : {"Date", "Time", "Place"})
        EXPECT_FALSE(net->Data(QString::fromLatin1(key)).isEmpty()) << key;
}

TEST_F(NetModel, StatusPropertiesSetOnlyTheirBits) {
    const auto net = Map::New();
    // setCL replaces the old CL bits: 32 gives way to 96. Turning the background off adds 8,
    // making 104, and setCL(0) takes away the 96 and leaves that 8 alone.
    net->setCL(96);
    EXPECT_EQ(net->mStatus, 96);
    net->setBackground(false);
    EXPECT_EQ(net->mStatus, 104);
    EXPECT_FALSE(net->Background());
    net->setCL(0);
    EXPECT_EQ(net->mStatus, 8);
    // Locked is bit 2 and BW is bit 16, so with the 8 still set the word is 8 + 2 + 16 = 26.
    net->setLocked(true);
    net->setBW(true);
    EXPECT_EQ(net->mStatus, 26);
    // The value is not cut down to the CL bits: 33 brings in bit 1 as well, and 26 + 33 = 59. A
    // caller must pass CL bits only, or it changes other parts of the status.
    net->setCL(1 + 32);  // the whole byte is ored in
    EXPECT_EQ(net->mStatus, 59);
}

TEST_F(NetModel, DataValuesOfEmptyTextOrZeroAreRemoved) {
    const auto net = Map::New();
    net->setData(QStringLiteral("Key"), QStringLiteral("x"));
    // Keys are matched without regard to case: stored as "Key", found as "key".
    EXPECT_EQ(net->Data(QStringLiteral("key")), QStringLiteral("x"));
    net->setData(QStringLiteral("Key"), fw::Variant(0));
    // The dictionary itself is asked, because the entry must be gone and not merely hold an empty
    // value.
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("Key")));
}

TEST_F(NetModel, ClearKeepsDataStatusAndColour) {
    const auto net = boxNet();
    const auto a = box(net, 0, 0, 10, 10), b = box(net, 50, 0, 10, 10);
    net->AddLink(a, b, 0, -1, 0, QString());
    net->AddGroup({a, b});
    net->setBW(true);
    // Emptying takes out nodes, links and groups but keeps the four node types. Clear, further
    // down, drops the type lists too, while the status word and the data values outlive both.
    net->EmptyMap();
    EXPECT_EQ(net->CountNodes(), 0);
    EXPECT_TRUE(net->Links.isEmpty() && net->Groups.isEmpty());
    EXPECT_EQ(net->Styles.count(), 4);
    EXPECT_FALSE(a->itsGroup());  // the group was dissolved, not just dropped
    net->Clear();
    EXPECT_TRUE(net->Styles.isEmpty() && net->LinkStyles.isEmpty() && net->MarkStyles.isEmpty());
    EXPECT_TRUE(net->BW());
    EXPECT_FALSE(net->Data(QStringLiteral("Date")).isEmpty());
}

TEST_F(NetModel, SurroundRectAndNormalising) {
    const auto net = boxNet();
    const auto n = box(net, 10, 20, 30, 40);
    // Without a rectangle to fill, the result goes into the net's own box. It lies 4 outside the
    // node on each side: left 10 - 4 = 6, top 20 - 4 = 16, width 30 + 8 = 38, height 40 + 8 = 48.
    net->SurroundRect(nullptr, false);
    expectBox(*net, 6, 16, 38, 48);
    std::int64_t dx = 0, dy = 0;
    // Moves the nodes so that the net's box starts at 0, 0 and reports the shift made. The node
    // keeps the margin of 4 and lands at 4, 4. A second call finds nothing left to move and
    // reports 0, 0.
    net->SurroundRectNormal(dx, dy);
    EXPECT_EQ(dx, -6);
    EXPECT_EQ(dy, -16);
    expectBox(*n, 4, 4, 30, 40);
    expectBox(*net, 0, 0, 38, 48);
    net->SurroundRectNormal(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    // The rectangle is widened by the same 4 on each side: 100 becomes 96 and the width 1 becomes
    // 9.
    cRect r(100, 100, 1, 1, 1);
    net->SurroundRect(&r, true);  // nothing selected: inactive, widened from its old place
    expectBox(r, 96, 96, 9, 9);
    EXPECT_EQ(r.active, 0);
}

TEST_F(NetModel, CanvasHooksReachALiveViewAndNothingElse) {
    auto view = std::make_shared<FakeView>();
    const auto net = Map::New(fw::Ref<MapView>(view));
    net->CanvasUpdate();
    net->CanvasRefresh();
    net->CanvasUndoSave(QStringLiteral("Move"));
    net->DiscardClick();
    EXPECT_EQ(view->calls, QStringList({"update", "refresh", "undo Move", "discard"}));
    // This drops the last owner of the view. The net does not keep its view alive, so itsCanvas
    // turns null and the hooks called afterwards must return without touching it.
    view.reset();  // the window closed
    EXPECT_FALSE(net->itsCanvas());
    net->CanvasUpdate();
    net->CanvasUndoSave(QStringLiteral("Move"));
}

TEST_F(NetModel, BlackAndWhiteHoldsOnlyWhileTheGuardLives) {
    const auto net = boxNet();
    net->setBW(true);
    Style& type = *net->Styles[0];
    type.setFill(fw::rgb(10, 20, 31));
    try {
        const Map::ScopedBW grey(*net);
        // The grey is the mean of the three parts without its fraction: (10 + 20 + 31) / 3 = 20.
        EXPECT_EQ(type.fill(), fw::rgb(20, 20, 20));
        // Leaving by an exception shows that the guard's destructor does the restoring. gBW is
        // shared by all nets, so if it stayed set, the colours of other nets would be greyed too.
        throw std::runtime_error("painting failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Map::gBW);
    EXPECT_EQ(type.fill(), fw::rgb(10, 20, 31));
    EXPECT_EQ(Style::Copy(type)->fillc, fw::rgb(10, 20, 31));  // a copy outside painting keeps colour
}

TEST_F(NetModel, TheLastScriptRunsAgainThroughALiveView) {
    const struct Row {
        const char* name;
        bool shown;
        QString last;
        QString interact;   // "InteractScript" afterwards
        QStringList calls;
    } rows[] = {
        {"shown, with a last script", true, "Tidy", "/Tidy/", {"script Run ''"}},
        {"shown, no last script", true, "", "", {}},
        {"not shown", false, "Tidy", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = std::make_shared<FakeView>();
        const auto net = row.shown ? Map::New(fw::Ref<MapView>(view)) : Map::New();
        // Empty text removes the key, so the row without a last script stands for a net that has
        // never had one.
        net->setData(QStringLiteral("LastScript"), row.last);
        net->ScriptRunLast();
        // The last script's name is put between slashes as "InteractScript", and only when a
        // script is really run; the other two rows leave that key unset.
        EXPECT_EQ(net->Data(QStringLiteral("InteractScript")), row.interact);
        EXPECT_EQ(view->calls, row.calls);
        // Called after the calls were compared, since it adds one of its own. It reaches a live
        // view whether or not there is a last script.
        net->AddLocalScripts();
        EXPECT_EQ(view->calls.contains(QStringLiteral("local scripts")), row.shown);
        // Without a net window there is none to answer or to open.
        EXPECT_EQ(net->GetWindow(), nullptr);
        EXPECT_EQ(net->Open(), nullptr);
    }
}

} // namespace
