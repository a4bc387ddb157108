// Net files: Save and Save As written atomically and checked, master copies,
// the maker's record and file identifiers that follow a net to its folder.
#include "NetKit.h"

#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <limits>
#include <optional>

#include "framework/core/FolderItem.h"
#include "support/FileSizeLimit.h"
#include "support/RefusedWrites.h"

#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace {

using namespace tv;
using nettest::NetTest;

// The save chooser answers a path fixed by the test and remembers the proposal;
// alerts are counted.
class ScriptedDialogs : public SharedDialogs {
public:
    QString answer;
    QString proposed;
    int alerts = 0;
    int asked = 0;
    QString lastAlert;
    QString SaveFile(const QString&, const QString& defaultName) override {
        ++asked;
        proposed = defaultName;
        return answer;
    }
    bool Alert(const QString& heading, const QString& message, QWidget*) override {
        ++alerts;
        lastAlert = heading + QLatin1Char('\n') + message;
        return false;
    }
};

class NetFiles : public NetTest {
protected:
    NetFiles() {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        previous_ = SharedDialogs::Install(std::move(owned));
        Map::RecentUpdate = [this](const fw::FolderItem& f) { recent.append(f.name()); };
        root = fw::FolderItem::fromNativePath(dir.path());
    }
    ~NetFiles() override {
        Map::RecentUpdate = nullptr;
        SharedDialogs::Install(std::move(previous_));
    }
    fw::Ref<Map> smallNet() {
        auto net = boxNet();
        box(net, 0, 0, 40, 20);
        return net;
    }
    fw::Ref<Map> reopen(const fw::FolderItem& file) {
        auto net = Map::New();
        cText text(file);
        EXPECT_TRUE(net->OpenText(text)) << qPrintable(net->ReadError());
        return net;
    }

    QTemporaryDir dir;
    fw::FolderItem root;
    ScriptedDialogs* dialogs = nullptr;
    QStringList recent;

private:
    std::unique_ptr<SharedDialogs> previous_;
};

TEST_F(NetFiles, SaveAsAdoptsTheFileOnlyOnceWritten) {
    auto net = smallNet();
    net->XChanged = true;
    QString title = QStringLiteral("Map 1");
    dialogs->answer = root.child(QStringLiteral("Study.final.tnet")).nativePath();
    ASSERT_TRUE(net->SaveAs(&title, false));
    EXPECT_EQ(dialogs->proposed, QStringLiteral("Map 1.tnet"));
    EXPECT_EQ(title, QStringLiteral("Study"));
    EXPECT_EQ(net->itsFile.name(), QStringLiteral("Study.final.tnet"));
    EXPECT_FALSE(net->XChanged);
    EXPECT_EQ(recent, QStringList{QStringLiteral("Study.final.tnet")});
    EXPECT_TRUE(net->itsFile.readAll().startsWith("\xEF\xBB\xBF\tC\t9\t"));
    EXPECT_EQ(reopen(net->itsFile)->Nodes.count(), 1);

    // A folder that does not exist: nothing adopted, the mark kept, and said.
    auto other = smallNet();
    other->XChanged = true;
    title = QStringLiteral("Map 2");
    dialogs->answer = root.child(QStringLiteral("missing")).child(QStringLiteral("x.tnet")).nativePath();
    EXPECT_FALSE(other->SaveAs(&title, false));
    EXPECT_TRUE(other->itsFile.isNull());
    EXPECT_TRUE(other->XChanged);
    EXPECT_EQ(title, QStringLiteral("Map 2"));
    EXPECT_EQ(dialogs->alerts, 1);
    EXPECT_EQ(recent.size(), 1);

    // Cancelled: nothing changes.
    dialogs->answer.clear();
    EXPECT_FALSE(other->SaveAs(&title, false));
    EXPECT_TRUE(other->XChanged);
}

TEST_F(NetFiles, AFailedSaveKeepsTheChangedMarkAndSaysSo) {
    auto net = smallNet();
    net->itsFile = root.child(QStringLiteral("gone")).child(QStringLiteral("n.tnet"));
    net->XChanged = true;
    EXPECT_FALSE(net->Save(nullptr));
    EXPECT_TRUE(net->XChanged);
    EXPECT_EQ(dialogs->alerts, 1);

    net->itsFile = root.child(QStringLiteral("n.tnet"));
    EXPECT_TRUE(net->Save(nullptr));
    EXPECT_FALSE(net->XChanged);
}

// A full disk, a read-only file system, a folder without permission and a
// file-size limit each gave "could not be written" without a reason.
TEST_F(NetFiles, AFailedWriteNamesTheSystemsReason) {
    auto net = smallNet();
    net->itsFile = root.child(QStringLiteral("n.tnet"));
    ASSERT_TRUE(net->Save(nullptr));
    const QByteArray saved = net->itsFile.readAll();
    for (const auto& row : tvtest::kRefusedWrites) {
        SCOPED_TRACE(row.name);
        net->XChanged = true;
        dialogs->alerts = 0;
        {
            const tvtest::RefusedWrite refused(row);
            EXPECT_FALSE(net->Save(nullptr));
        }
        EXPECT_EQ(dialogs->alerts, 1);
        EXPECT_TRUE(dialogs->lastAlert.contains(row.reason())) << qPrintable(dialogs->lastAlert);
        EXPECT_TRUE(net->XChanged);
        EXPECT_EQ(net->itsFile.readAll(), saved);
    }
}

// A net whose node has been moved or grown past what a net file can hold
// would be written and then refused at its next open: the save refuses it in
// words instead, before any file is chosen or written, and the net stays open
// with its changes. Putting the node back makes the save go through.
TEST_F(NetFiles, ANetThatWouldNotOpenAgainIsNotSaved) {
    const struct {
        const char* what;
        std::function<void(Node&)> change;
    } rows[] = {
        {"moved right", [](Node& n) { n.MoveCentreTo(Map::kMaxExtent + 100, 0, false); }},
        {"moved up", [](Node& n) { n.MoveMeBy(0, -2 * Map::kMaxExtent, false); }},
        {"grown wide", [](Node& n) { n.width = Map::kMaxExtent + 1; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto net = smallNet();
        net->itsFile = root.child(QStringLiteral("kept.tnet"));
        ASSERT_TRUE(net->Save(nullptr));
        const QByteArray saved = net->itsFile.readAll();
        Node& node = *net->Nodes[0];
        const std::int64_t left = node.left, top = node.top, width = node.width;
        row.change(node);
        net->XChanged = true;
        dialogs->alerts = 0;
        dialogs->asked = 0;

        EXPECT_FALSE(net->Save(nullptr));
        EXPECT_EQ(dialogs->alerts, 1);
        EXPECT_TRUE(dialogs->lastAlert.contains(QStringLiteral("node 0 lies at"))) << qPrintable(dialogs->lastAlert);
        EXPECT_TRUE(dialogs->lastAlert.contains(QStringLiteral("could not be opened again")))
            << qPrintable(dialogs->lastAlert);
        EXPECT_TRUE(net->XChanged);
        EXPECT_EQ(net->itsFile.readAll(), saved);

        QString title = QStringLiteral("Map");
        dialogs->answer = root.child(QStringLiteral("other.tnet")).nativePath();
        EXPECT_FALSE(net->SaveAs(&title, false));
        EXPECT_FALSE(net->SaveAs(&title, true));
        EXPECT_EQ(dialogs->asked, 0);
        EXPECT_EQ(dialogs->alerts, 3);
        EXPECT_FALSE(root.child(QStringLiteral("other.tnet")).exists());
        EXPECT_FALSE(root.child(QStringLiteral("other-master.tnet")).exists());
        EXPECT_FALSE(net->SaveTo(root.child(QStringLiteral("direct.tnet")), false));
        EXPECT_FALSE(root.child(QStringLiteral("direct.tnet")).exists());
        EXPECT_EQ(net->itsFile.name(), QStringLiteral("kept.tnet"));

        node.left = left;
        node.top = top;
        node.width = width;
        EXPECT_TRUE(net->Save(nullptr));
        EXPECT_FALSE(net->XChanged);
        EXPECT_EQ(reopen(net->itsFile)->Nodes.count(), 1);
    }
}

// A data value that is no finite number is refused when a script sets it,
// in words; one put there past the script is named by the save, which
// writes nothing, so that no file holds "INF" or "NaN".
TEST_F(NetFiles, NetDataThatIsNotFiniteIsRefusedByTheScriptAndTheSave) {
    auto net = smallNet();
    net->itsFile = root.child(QStringLiteral("kept.tnet"));
    ASSERT_TRUE(net->Save(nullptr));
    const QByteArray saved = net->itsFile.readAll();
    for (const double v : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        auto dictionaries = fw::Dictionary::create();
        QString said;
        try {
            net->nSet({fw::Variant(QStringLiteral("Score")), fw::Variant(v)}, dictionaries, dictionaries);
        } catch (const fw::RuntimeException& e) {
            said = e.message();
        }
        EXPECT_TRUE(said.contains(QStringLiteral("\"Score\" must be a finite number"))) << qPrintable(said);
        EXPECT_FALSE(net->mData->hasKey(QStringLiteral("Score")));

        net->setData(QStringLiteral("Score"), fw::Variant(v));
        net->XChanged = true;
        dialogs->alerts = 0;
        EXPECT_FALSE(net->Save(nullptr));
        EXPECT_EQ(dialogs->alerts, 1);
        EXPECT_TRUE(dialogs->lastAlert.contains(QStringLiteral("the data value \"Score\" is not a finite number")))
            << qPrintable(dialogs->lastAlert);
        EXPECT_EQ(net->itsFile.readAll(), saved);
        net->setData(QStringLiteral("Score"), fw::Variant(QString()));
    }
    EXPECT_TRUE(net->Save(nullptr));
}

TEST_F(NetFiles, AFirstSaveHasTheCanvasLookBesideTheFile) {
    const struct Row {
        const char* name;
        QString answer;
        bool saved;
    } rows[] = {
        {"saved", "First.tnet", true},
        {"cancelled", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto view = std::make_shared<nettest::FakeView>();
        auto net = smallNet();
        net->setItsCanvas(fw::Ref<MapView>(view));
        dialogs->answer = row.answer.isEmpty() ? QString() : root.child(row.answer).nativePath();
        EXPECT_EQ(net->Save(nullptr), row.saved);
        EXPECT_EQ(net->itsFile.isNull(), !row.saved);
        // Saved or cancelled, the canvas is told once, after the dialog.
        EXPECT_EQ(view->calls, QStringList{QStringLiteral("local scripts")});
        // A net that has its file saves there without a word to the canvas.
        if (row.saved) {
            EXPECT_TRUE(net->Save(nullptr));
            EXPECT_EQ(view->calls.size(), 1);
        }
    }
}

TEST_F(NetFiles, AMasterIsMarkedInTheFileOnly) {
    auto net = smallNet();
    net->itsFile = root.child(QStringLiteral("Own.tnet"));
    net->XChanged = true;
    QString title = QStringLiteral("Own");
    dialogs->answer = root.child(QStringLiteral("Own-master.tnet")).nativePath();
    ASSERT_TRUE(net->SaveAs(&title, true));
    EXPECT_EQ(dialogs->proposed, QStringLiteral("Own-master.tnet"));
    EXPECT_FALSE(net->Example());
    EXPECT_EQ(net->itsFile.name(), QStringLiteral("Own.tnet"));
    EXPECT_EQ(title, QStringLiteral("Own"));
    EXPECT_TRUE(net->XChanged);

    // The master opens as a new, untitled net marked changed.
    auto master = reopen(root.child(QStringLiteral("Own-master.tnet")));
    EXPECT_TRUE(master->Example());
    EXPECT_TRUE(master->itsFile.isNull());
    EXPECT_TRUE(master->XChanged);

    // The next plain save writes the user's own net, not a master.
    ASSERT_TRUE(net->Save(&title));
    EXPECT_FALSE(reopen(net->itsFile)->Example());
}

TEST_F(NetFiles, CreatorAndFileIdentifiers) {
    const fw::FolderItem data = root.child(QStringLiteral("data.tgrid"));
    data.writeAll(QByteArrayLiteral("x"));
    auto net = Map::New();
    net->AddCreator(QStringLiteral("Cluster"), QString(), fw::FolderItem(), fw::FolderItem());
    EXPECT_EQ(net->Data(QStringLiteral("Creator")), QStringLiteral("Cluster"));
    EXPECT_EQ(net->Data(QStringLiteral("File")), QString());
    net->AddCreator(QStringLiteral("Cluster"), QStringLiteral("rows"), fw::FolderItem(), data);
    EXPECT_EQ(net->Data(QStringLiteral("Creator")), QStringLiteral("Cluster\trows"));
    const QStringList ids = net->Data(QStringLiteral("File")).split(QLatin1Char('\n'));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(ids[0], QString());
    EXPECT_TRUE(ids[1].startsWith(QStringLiteral("file://")));

    // A note's identifier is rewritten for the new folder; the lines after it stay.
    auto moved = boxNet();
    const QString id = FileU::GetFID(data, root.child(QStringLiteral("old.tnet")));
    auto n = moved->AddNode(0, 0, 0, 40, 20, QStringLiteral("d"), id + QStringLiteral("\rsecond\rthird"), 0, false);
    root.child(QStringLiteral("sub")).createAsFolder();
    moved->FixFIDs(root.child(QStringLiteral("sub")).child(QStringLiteral("new.tnet")));
    EXPECT_TRUE(n->note.endsWith(QStringLiteral("\rsecond\rthird")));
    EXPECT_EQ(n->note.section(QLatin1Char('\r'), 0, 0),
              FileU::GetFID(data, root.child(QStringLiteral("sub")).child(QStringLiteral("new.tnet"))));
}

} // namespace
