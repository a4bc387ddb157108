// Script access to nets by key word: the getters, the setter, the message
// that repeats a failed call, and nodes carried as dictionaries.
#include "NetKit.h"

#include <functional>

#include "net/NetException.h"
#include "util/StringU.h"

namespace {

using namespace tv;
using nettest::expectBox;
using nettest::NetTest;

// Script arguments all travel as text, numbers included: "5" names node 5 and "true" a switch.
fw::Array<fw::Variant> args(std::initializer_list<QString> texts) { return StringU::SV(texts); }

// Holds a net of five boxes, 100 apart, with types alternating 0, 1, 0, 1, 0 and widths growing
// from 40 to 44, so that each box can be told from the others by place and by area. The two
// dictionaries start empty and are handed to every nGet and nSet, so what one call stores the next
// can read.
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

TEST_F(NetScript, FailedCallsRepeatTheCallAndKeepTheReason) {
    // A second net of three boxes, so that the bounds in a message, "0 to 2" or "0 to 4", show
    // which net was asked.
    auto three = boxNet();
    for (int i = 0; i < 3; ++i)
        box(three, i * 100, 0, 40, 20);
    struct Row {
        const char* name;
        // The calls are kept as functions so that each runs inside the try block of the loop, not
        // while the table is being built.
        std::function<void()> call;
        const char* message;
    } rows[] = {
        {"node past the end", [&] { get({"Node", "5", "h"}); }, "nGet(Node, 5, h): Index 5 is out of bounds (0 to 4)"},
        {"unknown two-argument key", [&] { get({"SemNet", "x"}); }, "nGet(SemNet, x)"},
        {"nGetA without argument", [&] { net->nGetA({}); }, "nGetA()"},
        {"nGetA with two", [&] { net->nGetA(args({"Nodes", "x"})); }, "nGetA(Nodes, x)"},
        {"Type without types", [&] { net->nGetAI(args({"Type"})); }, "nGetAI(Type)"},
        {"nGetA2I other key", [&] { net->nGetA2I(args({"Nodes"})); }, "nGetA2I(Nodes)"},
        {"a line ending at a node of another net",
         [&] {
             three->AddLink(three->Nodes[0], three->Nodes[1], 0, -1, 0, QString());
             // The end is set by hand to a node of the fixture's net. It has no position in this
             // one, so the table of lines cannot give it a number and the call fails instead of
             // returning a false one.
             three->Links[0]->endNode = net->Nodes[4];
             three->nGetA2I(args({"Lines"}));
         },
         "nGetA2I(Lines): a link ends at a node that is not in the net"},
        {"state past the nodes", [&] { three->nSet(args({"State", "9", "1"}), dictionaries, vectors); },
         "nSet(State, 9, 1): Index 9 is out of bounds (0 to 2)"},
        {"no such five-argument key", [&] { set({"NewStateType", "a", "b", "c", "d"}); },
         "nSet(NewStateType, a, b, c, d)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const fw::RuntimeException& e) {
            // The message is the method's name with its arguments in parentheses, parted by
            // commas. Where the failure has a reason of its own, it follows after a colon; an
            // unknown key or a wrong count of arguments gives the call alone.
            EXPECT_EQ(e.message(), QString::fromUtf8(row.message));
        }
    }
    EXPECT_FALSE(dictionaries->hasKey(QStringLiteral("h")));  // "Node" failed before the store was touched
}

TEST_F(NetScript, GettersByKey) {
    // With no arguments at all, the getter returns the whole net as text.
    EXPECT_EQ(get({}).toString(), net->Encode(false, false));
    // Key words ignore case: "nn" here and "NN" in a later test both count the nodes.
    EXPECT_EQ(get({"nn"}).toInt64(), 5);
    EXPECT_EQ(get({"NL"}).toInt64(), 0);
    EXPECT_EQ(get({"Net", "anything"}).toInt64(), 5);
    EXPECT_TRUE(get({"File"}).isNil());
    // "SemNet" gives nil with one argument or with four, while two arguments are an error, as the
    // table of failed calls shows. The count of arguments is part of choosing the case.
    EXPECT_TRUE(get({"SemNet"}).isNil());
    EXPECT_TRUE(get({"SemNet", "a", "b", "c"}).isNil());
    net->setData(QStringLiteral("Colour"), QStringLiteral("blue"));
    // A single word that is no key word is looked up in the net's data values, again without
    // regard to case.
    EXPECT_EQ(get({"colour"}).toString(), QStringLiteral("blue"));
    // Reading "Group" has an effect: each call hands out the next number, first 0 and then 1.
    // Calling it twice for the same purpose uses up a number.
    EXPECT_EQ(get({"Group"}).toInt64(), 0);
    EXPECT_EQ(get({"Group"}).toInt64(), 1);

    // "States" returns the whole mark word, both bytes together: 2 * 256 + 1 = 513.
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
    // The row begins with the positions of the two nodes the link joins, 0 and 3, so a script can
    // follow links without holding the nodes themselves.
    EXPECT_EQ(table[0], (std::array<std::int64_t, 5>{0, 3, 0, -1, 0}));
}

TEST_F(NetScript, NodesTravelAsDictionaries) {
    net->Nodes[1]->label = QStringLiteral("one");
    net->Nodes[1]->mark = 0x105;
    // The store already has a dictionary under this name, with a key that no node writes. "Node"
    // must not leave that key behind, or a node made from the dictionary later could pick up old
    // values.
    dictionaries->setValue(QStringLiteral("h"), fw::Dictionary::create());
    stored(QStringLiteral("h"))->setValue(QStringLiteral("Stale"), 1);
    EXPECT_EQ(get({"Node", "1", "h"}).toString(), QStringLiteral("one"));
    // Fetched again after the call, so that the checks look at what the store holds now, whether
    // the dictionary was refilled or replaced.
    const auto h = stored(QStringLiteral("h"));
    EXPECT_FALSE(h->hasKey(QStringLiteral("Stale")));
    // The type travels by name, not by number: type 1 is written as "Round", and "NodeNew" below
    // turns the name back into 1.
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
    // Naming a dictionary that does not exist is no error: an empty one is put into the store
    // under that name and the node is made from it.
    EXPECT_TRUE(dictionaries->hasKey(QStringLiteral("empty")));
    EXPECT_EQ(net->Nodes[0]->label, QString());
    EXPECT_EQ(net->Nodes[0]->left, 0);
}

TEST_F(NetScript, SetterByKey) {
    set({});
    set({"Lock", "true"});
    // Locking adds bit 2 to the 32 of a new net, and unlocking takes away just that bit.
    EXPECT_EQ(net->mStatus, 32 + 2);
    set({"Lock", "false"});
    EXPECT_EQ(net->mStatus, 32);
    set({"Update", "x"});  // two arguments: net data
    EXPECT_EQ(net->Data(QStringLiteral("Update")), QStringLiteral("x"));
    set({"Update", "0"});
    // The text "0" counts as zero here, so the value is removed just as a numeric zero would be.
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("Update")));
    set({"SemNetTrace", "on"});
    // With two arguments most words would become net data; this one is a key word and leaves no
    // entry behind.
    EXPECT_FALSE(net->mData->hasKey(QStringLiteral("SemNetTrace")));
    set({"Update"});
    set({"UndoSave", "step"});

    set({"Line", "0", "5", "Arrow"});  // node 5 does not exist: nothing, no error
    set({"Line", "0", "1", "Nothing"});
    // Two silent cases: a node number past the end, and a line type whose name is unknown. In both
    // no link is made and the script goes on.
    EXPECT_EQ(net->Links.count(), 0);
    set({"Line", "0", "1", "arrow"});
    // The name of the line type is found without regard to case: "arrow" matches "Arrow".
    EXPECT_EQ(net->Links.count(), 1);
    set({"LineShow", "0", "true"});
    EXPECT_EQ(net->Links[0]->flags, 2);

    set({"State", "1", "513"});
    EXPECT_EQ(net->Nodes[1]->mark, 513u);
    // "NodeMoveTo" takes the place of the node's centre. Half of the odd width 41 is cut to 20, so
    // left = 100 - 20 = 80, and top = 50 - 20/2 = 40.
    net->Nodes[4]->width = 41;
    net->Nodes[4]->height = 20;
    set({"NodeMoveTo", "4", "100", "50"});
    EXPECT_EQ(net->Nodes[4]->left, 80);
    EXPECT_EQ(net->Nodes[4]->top, 40);

    set({"NewStateType", "Hot", "&cFF0000", "&c00FF00"});
    EXPECT_EQ(net->MarkStyles.last()->name, QStringLiteral("Hot"));
    set({"NewLineType", "Both", "3", "&c000000", "&c0000FF"});
    // The second argument is the single decoration code, which is unpacked into the parts of the
    // line; code 3 gives it a tail.
    EXPECT_EQ(net->LinkStyles.last()->tailtyp, 1);
    set({"NewNodeType", "Big", "2", "0", "1", "8", "0", "Geneva", "&c000000", "&c000000", "&cFFFFFF",
         "&c000000", "3"});
    EXPECT_EQ(net->Styles.last()->name, QStringLiteral("Big"));
    // The size was passed as "0" and becomes 9, and the last argument becomes the horizontal
    // margin.
    EXPECT_EQ(net->Styles.last()->size, 9);
    EXPECT_EQ(net->Styles.last()->marginh, 3);
    // The missing arguments are noticed before anything is added, so the last type is still "Big".
    EXPECT_THROW(set({"NewNodeType", "Short", "2", "0", "1"}), fw::OutOfBoundsException);
    EXPECT_EQ(net->Styles.last()->name, QStringLiteral("Big"));
    // A pen size or margin past what a net can hold adds no type.
    const auto types = net->Styles.count();
    // The number is 2 to the power of 62. It fits a 64-bit integer, but twice it does not, so it
    // has to be refused before it is used in a sum over both sides.
    EXPECT_THROW(set({"NewNodeType", "Wide", "2", "0", "4611686018427387904", "8", "0", "Geneva", "&c000000",
                      "&c000000", "&cFFFFFF", "&c000000", "3"}),
                 NetException);
    EXPECT_THROW(set({"NewNodeType", "Wide", "2", "0", "1", "8", "0", "Geneva", "&c000000", "&c000000", "&cFFFFFF",
                      "&c000000", "4611686018427387904"}),
                 NetException);
    EXPECT_EQ(net->Styles.count(), types);
}

// A type whose pen, decoration and margins alone lay every node of it out
// past what a net holds is refused wherever types come in, used by a node or
// not: read from a file, added (as a paste, a transfer or the dialog's New
// add it) or made by a script. One just inside is taken, and a node given it
// still reads back.
TEST_F(NetScript, ATypeThatLaysEveryNodeOutTooLargeIsRefusedWhereverItComesIn) {
    // A pen or margin counts on both sides, against a bound of 1000000000. Margins of 600000000
    // come to 1200000000 and are refused; 499999999 gives 999999998 and is taken. With 499999998
    // twice the margin is 999999996, which passes without a rim but not with the one a decoration
    // adds. In the last row the pen is far too wide, yet the type is taken, because without a
    // frame the pen takes no room.
    const struct {
        const char* name;
        std::int64_t form, decoration, pen, state, marginh, marginv;
        const char* says;   // empty: the type is taken
    } rows[] = {
        {"horizontal margins of 600000000", 0, 0, 1, 0, 600000000, 0, "horizontal margin"},
        {"vertical margins of 600000000", 2, 0, 1, 0, 0, 600000000, "vertical margin"},
        {"a pen just over half the bound", 1, 0, 500000001, 0, 0, 0, "pen size"},
        {"a decoration's rim over the bound", 0, 2, 0, 0, 499999998, 0, "horizontal margin"},
        {"a double frame's rim over the bound", 0, 1, 0, 0, 0, 499999998, "vertical margin"},
        {"an enclosure's pen over the bound", 3, 0, 499999999, 0, 0, 0, "pen size"},
        {"margins just inside", 0, 0, 1, 0, 499999999, 0, ""},
        {"the same without a rim", 0, 0, 0, 0, 499999998, 0, ""},
        {"a wide pen on no frame", 0, 1, 600000000, Style::NoFrame, 0, 0, ""},
    };
    // The row is taken as auto because its struct has no name. Make itself refuses nothing; the
    // bound is applied when a type comes into a net. Every call builds a new type, so the ways
    // tried below do not share one.
    const auto make = [](const auto& row) {
        return Style::Make(QStringLiteral("Huge"), row.form, row.decoration, QStringLiteral("Geneva"), fw::Color(),
                           9, row.state, fw::Color(), fw::Color(), row.pen, fw::Color(), row.marginh, row.marginv, 0,
                           QString());
    };
    const QString text = net->Encode(false, false);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const bool taken = !*row.says;
        // A script's failed call says the call, not the reason.
        const auto expectRefused = [&](const char* way, const std::function<void()>& add, bool says = true) {
            SCOPED_TRACE(way);
            try {
                add();
                EXPECT_TRUE(taken) << "taken";
            } catch (const NetException& e) {
                EXPECT_FALSE(taken) << qPrintable(e.message());
                if (!says)
                    return;
                EXPECT_TRUE(e.message().contains(QString::fromLatin1(row.says))) << qPrintable(e.message());
                EXPECT_TRUE(e.message().contains(QStringLiteral("\u201CHuge\u201D"))) << qPrintable(e.message());
                EXPECT_TRUE(e.message().contains(QStringLiteral("1000000000"))) << qPrintable(e.message());
            }
        };
        // A file whose net holds the type, no node using it.
        auto held = Map::New();
        ASSERT_TRUE(held->Decode(text));
        // Appended straight to the list, past the check in AddStyle; otherwise no file holding a
        // refused type could be written here.
        held->Styles.append(make(row));
        const QString file = held->Encode(false, false);
        auto read = Map::New();
        // Reading does not throw: Decode returns false and the reason is left in ReadError.
        EXPECT_EQ(read->Decode(file), taken) << qPrintable(read->ReadError());
        if (!taken) {
            EXPECT_TRUE(read->ReadError().contains(QString::fromLatin1(row.says))) << qPrintable(read->ReadError());
            EXPECT_TRUE(read->Styles.isEmpty()) << "nothing is kept of a refused net";
        } else {
            // A node given the type, its label empty, still reads back.
            read->AddNode(read->Styles.ubound(), 0, 0, QString());
            EXPECT_TRUE(Map::New()->Decode(read->Encode(false, false)));
        }

        const auto types = net->Styles.count();
        expectRefused("added", [&] { net->AddStyle(make(row)); });
        // "NewNodeType" takes a horizontal margin but no vertical one, so the rows that depend on
        // the vertical margin cannot be put to a script.
        if (row.marginv == 0)
            expectRefused("made by a script", [&] {
                set({"NewNodeType", "Huge", QString::number(row.form), QString::number(row.decoration),
                     QString::number(row.pen), QString::number(row.state), "9", "Geneva", "&c000000", "&c000000",
                     "&cFFFFFF", "&c000000", QString::number(row.marginh)});
            }, false);
        // Takes out the types that were accepted, so that every row starts from the same list.
        while (net->Styles.count() > types)
            net->Styles.pop();
        EXPECT_EQ(net->Styles.count(), types);
    }
}

} // namespace
