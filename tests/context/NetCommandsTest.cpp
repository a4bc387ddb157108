// Nets and knowledge nets by file and name, and asked by key.
#include <gtest/gtest.h>

#include <QDir>

#include "framework/core/Exceptions.h"
#include "grid/GridFixtures.h"
#include "net/Map.h"
#include "net/NetException.h"
#include "net/Node.h"
#include "script/cScriptContext.h"
#include "net/knowledge/KNet.h"
#include "util/FileU.h"
#include "util/FileUTestSupport.h"
#include "util/Settings.h"

namespace {

// Exercises the commands that open, store, retrieve and query nets and knowledge nets. The context
// holds one current net, seen through CurrentMap, and one current knowledge net, mKNet, which
// kCreate builds from the current net. Each kind can be kept under a name and made current again,
// and the tests compare references to show that the same object returns. A failed open or creation
// leaves the current one in place, while retrieving an unknown name leaves none.
struct NetCommands : tvtest::ProgramFolders {
    fw::Ref<tv::cScriptContext> c = fw::Ref<tv::cScriptContext>::make();
};

TEST_F(NetCommands, WithoutANetQueriesAnswerNothing) {
    EXPECT_EQ(c->nGetI({QStringLiteral("NN")}), 0);
    EXPECT_TRUE(c->nGetA({QStringLiteral("Nodes")}).isNil());
    c->nSet({QStringLiteral("Anything")});
    EXPECT_EQ(c->kGet({QStringLiteral("NN")}), QString());
    EXPECT_EQ(c->kGetI({QStringLiteral("NN")}), 0);
    EXPECT_TRUE(c->kGetA({QStringLiteral("Names")}).isNil());
    // With no net to read, this returns without throwing and mKNet stays empty.
    c->kCreate(QString(), QString(), QString(), false);
    EXPECT_FALSE(c->mKNet);
}

TEST_F(NetCommands, NetsOpenFromTheirTextAndKeepTheirIdentityInTheStore) {
    c->nNew0();
    // Asked without a key, nGet answers the net's whole text, which serves here as the contents of
    // a net file.
    const QString text = c->nGet({});
    ASSERT_FALSE(text.isEmpty());
    write(tv::AppSettings().FDoc, QStringLiteral("n.tnet"), text.toUtf8());
    tvtest::initHelpers();
    write(tv::AppSettings().FDoc, QStringLiteral("g.tgrid"), tvtest::smallGrid()->Encode(QString()).toUtf8());
    c->nStore(QStringLiteral("First"));
    const fw::Ref<tv::Map> first = c->CurrentMap();
    EXPECT_TRUE(c->nOpenT(QStringLiteral("n.tnet")));
    // Opening replaces the current net only; the earlier one stays in the store as "First".
    EXPECT_NE(c->CurrentMap(), first);
    const fw::Ref<tv::Map> opened = c->CurrentMap();
    EXPECT_FALSE(c->nOpenT(QStringLiteral("g.tgrid")));   // a grid is no net
    EXPECT_FALSE(c->nOpenT(QStringLiteral("n")));          // no extension added
    EXPECT_EQ(c->CurrentMap(), opened);
    // Stored names are found regardless of case.
    c->nRetrieve(QStringLiteral("first"));
    EXPECT_EQ(c->CurrentMap(), first);
    c->nRetrieve(QStringLiteral("never"));
    EXPECT_FALSE(c->CurrentMap());
}

TEST_F(NetCommands, AnIdentifierResolvesAgainstTheGridsFileWhenTheNetHasNone) {
    c->nNew0();
    const QString text = c->nGet({});
    const fw::FolderItem net = write(tv::AppSettings().FDoc, QStringLiteral("Study/n.tnet"), text.toUtf8());
    // No grid file is written: its path alone serves as the base for the identifier.
    const fw::FolderItem gridFile = tv::AppSettings().FDoc.child(QStringLiteral("Study")).child(QStringLiteral("g.tgrid"));
    const QString stored = tv::FileU::GetFID(net, gridFile);
    // The current net has no file, so the grid's file is the base.
    tvtest::initHelpers();
    c->gNew();
    c->mGrid->setitsFile(gridFile);
    const fw::Ref<tv::Map> before = c->CurrentMap();
    // nOpenFID takes the identifier by reference and may rewrite it, so it works on a copy and
    // stored keeps the original for comparison.
    QString id = stored;
    ASSERT_TRUE(c->nOpenFID(id));
    EXPECT_NE(c->CurrentMap(), before);
    EXPECT_EQ(id, stored);
    // Moved with its folder: found beside the grid's file, the identifier rewritten.
    ASSERT_TRUE(QDir().rename(tv::AppSettings().FDoc.child(QStringLiteral("Study")).nativePath(),
                              tv::AppSettings().FDoc.child(QStringLiteral("Moved")).nativePath()));
    // The grid's path has to follow the renamed folder, or there would be no net beside it to
    // find.
    c->mGrid->setitsFile(tv::AppSettings().FDoc.child(QStringLiteral("Moved")).child(QStringLiteral("g.tgrid")));
    ASSERT_TRUE(c->nOpenFID(id));
    EXPECT_TRUE(id.contains(QStringLiteral("/Moved/n.tnet "))) << qPrintable(id);
    QString missing = QStringLiteral("file:///no/such/none.tnet");
    const fw::Ref<tv::Map> kept = c->CurrentMap();
    EXPECT_FALSE(c->nOpenFID(missing));
    EXPECT_EQ(c->CurrentMap(), kept);
}

TEST_F(NetCommands, AKnowledgeNetIsKeptByNameAndAnswersByKey) {
    c->nNew0();
    c->kCreate(QStringLiteral("a"), QStringLiteral("Premise;Conclusion"), QString(), false);
    ASSERT_TRUE(c->mKNet);
    // The count must agree with the list of names, whose upper bound is one less than its length.
    EXPECT_EQ(c->kGetI({QStringLiteral("nn")}), c->kGetA({QStringLiteral("Names")}).ubound() + 1);
    // Infer with a single argument is refused, and the message spells out the call as made. The
    // exception is caught by hand because its text is checked; ADD_FAILURE covers the case that
    // nothing is thrown.
    try {
        c->kGet({QStringLiteral("Infer"), QStringLiteral("1")});
        ADD_FAILURE();
    } catch (const tv::NetException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("kGet(Infer, 1)"));
    }
    // Holding the reference keeps the first knowledge net alive, so a later one cannot turn up at
    // the same address and pass for it.
    const fw::Ref<tv::KNet> first = c->mKNet;
    c->kStore(QStringLiteral("K"));
    c->kCreate(QStringLiteral("b"), QStringLiteral("Premise;Conclusion"), QString(), true);
    EXPECT_NE(c->mKNet, first);
    // A net the knowledge net cannot read leaves the current one in place.
    const fw::Ref<tv::KNet> second = c->mKNet;
    c->CurrentMap()->AddNode(0, 0, 0, 10, 10, QStringLiteral("Odd"), QString(), 0, false)->type = 99;
    EXPECT_THROW(c->kCreate(QString(), QStringLiteral("Premise;Conclusion"), QString(), false), tv::NetException);
    EXPECT_EQ(c->mKNet, second);
    c->kRetrieve(QStringLiteral("K"));
    EXPECT_EQ(c->mKNet, first);
    c->kRetrieve(QStringLiteral("none"));
    EXPECT_FALSE(c->mKNet);
}

} // namespace
