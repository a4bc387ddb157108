// Script access to nets by key word: the getters, the setter, the message
// that repeats a failed call, and nodes carried as dictionaries.
#include "NetKit.h"

#include "net/NetException.h"
#include "util/StringU.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

fw::Array<fw::Variant> args(std::initializer_list<QString> texts) { return StringU::SV(texts); }

class NetScript : public NetTest {
protected:
    NetScript() {
        net = boxNet();
        for (int i = 0; i < 5; ++i)
            box(net, i * 100, 0, 40 + i, 20, i % 2);
        dictionaries = fw::Dictionary::create();
        vectors = fw::Dictionary::create();
    }
    fw::Variant get(std::initializer_list<QString> texts) { return net->nGet(args(texts), dictionaries, vectors); }
    void set(std::initializer_list<QString> texts) { net->nSet(args(texts), dictionaries, vectors); }
    fw::Ref<fw::Dictionary> stored(const QString& name) { return dictionaries->value(name).toRef<fw::Dictionary>(); }

    fw::Ref<Map> net;
    fw::Ref<fw::Dictionary> dictionaries, vectors;
};

TEST_F(NetScript, FailedCallsRepeatTheCall) {
    auto three = boxNet();
    for (int i = 0; i < 3; ++i)
        box(three, i * 100, 0, 40, 20);
    struct Row {
        const char* name;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"node past the end", [&] { get({"Node", "5", "h"}); }, "nGet(Node, 5, h)"},
        {"unknown two-argument key", [&] { get({"SemNet", "x"}); }, "nGet(SemNet, x)"},
        {"nGetA without argument", [&] { net->nGetA({}); }, "nGetA()"},
        {"nGetA with two", [&] { net->nGetA(args({"Nodes", "x"})); }, "nGetA(Nodes, x)"},
        {"Type without types", [&] { net->nGetAI(args({"Type"})); }, "nGetAI(Type)"},
        {"nGetA2I other key", [&] { net->nGetA2I(args({"Nodes"})); }, "nGetA2I(Nodes)"},
        {"a line ending at a node of another net",
         [&] {
             three->AddLink(three->Nodes[0], three->Nodes[1], 0, -1, 0, QString());
             three->Links[0]->endNode = net->Nodes[4];
             three->nGetA2I(args({"Lines"}));
         },
         "nGetA2I(Lines)"},
        {"state past the nodes", [&] { three->nSet(args({"State", "9", "1"}), dictionaries, vectors); },
         "nSet(State, 9, 1)"},
        {"no such five-argument key", [&] { set({"NewStateType", "a", "b", "c", "d"}); },
         "nSet(NewStateType, a, b, c, d)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const fw::RuntimeException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
    }
    EXPECT_FALSE(dictionaries->hasKey(QStringLiteral("h")));  // "Node" failed before the store was touched
}

TEST_F(NetScript, GettersByKey) {
    EXPECT_EQ(get({}).toString(), net->Encode(false, false));
    EXPECT_EQ(get({"nn"}).toInt64(), 5);
    EXPECT_EQ(get({"NL"}).toInt64(), 0);
    EXPECT_EQ(get({"Net", "anything"}).toInt64(), 5);
    EXPECT_TRUE(get({"File"}).isNil());
    EXPECT_TRUE(get({"SemNet"}).isNil());
    EXPECT_TRUE(get({"SemNet", "a", "b", "c"}).isNil());
    net->setData(QStringLiteral("Colour"), QStringLiteral("blue"));
    EXPECT_EQ(get({"colour"}).toString(), QStringLiteral("blue"));
    EXPECT_EQ(get({"Group"}).toInt64(), 0);
    EXPECT_EQ(get({"Group"}).toInt64(), 1);

    net->Nodes[2]->mark = 2 * 256 + 1;
    EXPECT_EQ(net->nGetAI(args({"States"}))[2], 513);
    EXPECT_EQ(net->nGetAI(args({"Types"})), (fw::Array<std::int64_t>{0, 1, 0, 1, 0}));
    // Type 1, smallest area first.
    net->Nodes[1]->width = 90;
    EXPECT_EQ(net->nGetAI(args({"Type", "1", "7"})), (fw::Array<std::int64_t>{3, 1}));
    EXPECT_EQ(net->nGetA(args({"NodeTypes"})).count(), 4);

    net->LinkEdit(net->Nodes[0], net->Nodes[3], 0, false, false);
    const auto table = net->nGetA2I(args({"Lines"}));
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table[0], (std::array<std::int64_t, 5>{0, 3, 0, -1, 0}));
}

TEST_F(NetScript, NodesTravelAsDictionaries) {
    net->Nodes[1]->label = QStringLiteral("one");
    net->Nodes[1]->mark = 0x105;
    dictionaries->setValue(QStringLiteral("h"), fw::Dictionary::create());
    stored(QStringLiteral("h"))->setValue(QStringLiteral("Stale"), 1);
    EXPECT_EQ(get({"Node", "1", "h"}).toString(), QStringLiteral("one"));
    const auto h = stored(QStringLiteral("h"));
    EXPECT_FALSE(h->hasKey(QStringLiteral("Stale")));
    EXPECT_EQ(h->value(QStringLiteral("Type")).toString(), QStringLiteral("Round"));
    EXPECT_EQ(h->value(QStringLiteral("Mark")).toInt64(), 0x105);
    EXPECT_EQ(h->value(QStringLiteral("Left")).toInt64(), 100);

    // A new node from it: the number is one less than the count after.
    EXPECT_EQ(get({"NodeNew", "h"}).toInt64(), 5);
    EXPECT_EQ(get({"NN"}).toInt64(), 6);
    EXPECT_EQ(net->Nodes[5]->label, QStringLiteral("one"));
    EXPECT_EQ(net->Nodes[5]->type, 1);

    // Adjust makes the node anew: absent keys give their defaults.
    set({"NodeAdjust", "0", "empty"});
    EXPECT_TRUE(dictionaries->hasKey(QStringLiteral("empty")));
    EXPECT_EQ(net->Nodes[0]->label, QString());
    EXPECT_EQ(net->Nodes[0]->left, 0);
}

TEST_F(NetScript, SetterByKey) {
    set({});
    set({"Lock", "true"});
    EXPECT_EQ(net->mStatus, 32 + 2);
    set({"Lock", "false"});
    EXPECT_EQ(net->mStatus, 32);
    set({"Update", "x"});  // two arguments: net data
    EXPECT_EQ(net->Data(QStringLiteral("Update")), QStringLiteral("x"));
    set({"Update", "0"});
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("Update")));
    set({"SemNetTrace", "on"});
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("SemNetTrace")));
    set({"Update"});
    set({"UndoSave", "step"});

    set({"Line", "0", "5", "Arrow"});  // node 5 does not exist: nothing, no error
    set({"Line", "0", "1", "Nothing"});
    EXPECT_EQ(net->Links.count(), 0);
    set({"Line", "0", "1", "arrow"});
    EXPECT_EQ(net->Links.count(), 1);
    set({"LineShow", "0", "true"});
    EXPECT_EQ(net->Links[0]->flags, 2);

    set({"State", "1", "513"});
    EXPECT_EQ(net->Nodes[1]->mark, 513u);
    net->Nodes[4]->width = 41;
    net->Nodes[4]->height = 20;
    set({"NodeMoveTo", "4", "100", "50"});
    EXPECT_EQ(net->Nodes[4]->left, 80);
    EXPECT_EQ(net->Nodes[4]->top, 40);

    set({"NewStateType", "Hot", "&cFF0000", "&c00FF00"});
    EXPECT_EQ(net->MarkStyles.last()->name, QStringLiteral("Hot"));
    set({"NewLineType", "Both", "3", "&c000000", "&c0000FF"});
    EXPECT_EQ(net->LinkStyles.last()->tailtyp, 1);
    set({"NewNodeType", "Big", "2", "0", "1", "8", "0", "Geneva", "&c000000", "&c000000", "&cFFFFFF",
         "&c000000", "3"});
    EXPECT_EQ(net->Styles.last()->name, QStringLiteral("Big"));
    EXPECT_EQ(net->Styles.last()->size, 9);
    EXPECT_EQ(net->Styles.last()->marginh, 3);
    EXPECT_THROW(set({"NewNodeType", "Short", "2", "0", "1"}), fw::OutOfBoundsException);
    EXPECT_EQ(net->Styles.last()->name, QStringLiteral("Big"));
    // A pen size or margin past what a net can hold adds no type.
    const auto types = net->Styles.count();
    EXPECT_THROW(set({"NewNodeType", "Wide", "2", "0", "4611686018427387904", "8", "0", "Geneva", "&c000000",
                      "&c000000", "&cFFFFFF", "&c000000", "3"}),
                 NetException);
    EXPECT_THROW(set({"NewNodeType", "Wide", "2", "0", "1", "8", "0", "Geneva", "&c000000", "&c000000", "&cFFFFFF",
                      "&c000000", "4611686018427387904"}),
                 NetException);
    EXPECT_EQ(net->Styles.count(), types);
}

} // namespace
