// A net window's copy for the keep every few minutes is taken a run of
// records at a time across turns of the event loop: the parts together are
// the net's whole text, byte for byte, and the window's net stays as it
// was; no part is taken while a gesture is under way.
#include "NetCanvasKit.h"

#include <functional>
#include <limits>

#include "app/App.h"
#include "app/PeriodicKeep.h"
#include "net/Link.h"
#include "util/KeptWorkStore.h"

namespace {

using namespace tv;
using nettest::ThreeNodeNetTest;

class NetKeptCopyTest : public ThreeNodeNetTest {
protected:
    // The window's copy, taken a part at a time with the events let in
    // between; the parts it took in `parts`.
    QString copied(int& parts, QString& extension, QString& note) {
        net->XChanged = true;
        const std::optional<PeriodicKeep::Taken> taken = TavroApp::WorkOf(window);
        if (!taken || !taken->copying) {
            ADD_FAILURE() << "the net is copied in parts";
            return QString();
        }
        const QString own = text();
        parts = 1;
        while (!taken->copying->copySome(0)) {
            ++parts;
            QApplication::processEvents();
            EXPECT_EQ(text(), own) << "after part " << parts;
        }
        KeptWorkStore::Work work = taken->work;
        taken->copying->make(work, note);
        QString kept;
        work.pieces([&kept](QStringView piece) { kept += piece; });
        taken->copying->drop();
        extension = work.extension;
        EXPECT_EQ(text(), own) << "the window's net holds what it held";
        return kept;
    }
};

TEST_F(NetKeptCopyTest, TheCopyInPartsIsTheWholeTextAndLeavesTheNetAsItWas) {
    const struct {
        const char* name;
        std::function<void()> build;
        // The fewest parts it takes: a part each of a few thousand records.
        int fewestParts;
        const char* extension;
        bool noted;
    } rows[] = {
        {"three nodes and a link", [] {}, 1, ".tnet", false},
        {"thousands of nodes with notes, breaks, labelled links and groups",
         [this] {
             fw::Ref<Node> previous = c;
             for (int i = 0; i < 6000; ++i) {
                 const fw::Ref<Node> n = net->AddNode(
                     1 + i % 3, 40 + 70 * (i % 80), 260 + 30 * (i / 80), 0, 0,
                     QStringLiteral("Node %1\rsecond line").arg(i),
                     i % 4 == 0 ? QStringLiteral("a note\rof two lines") : QString(), std::uint32_t(i % 5), false);
                 net->LinkEdit(previous, n, i % 2, false, false);
                 if (i % 7 == 0)
                     net->Links.last()->label = QStringLiteral("link %1").arg(i);
                 if (i % 50 == 1)
                     net->AddGroup({previous, n});
                 previous = n;
             }
             b->back = true;
             net->Nodes.list().move(1, 0);
             canvas->FixChangedMap();
         },
         4, ".tnet", false},
        {"a node past what a net can hold",
         [this] { c->left = 2 * Map::kMaxExtent; }, 1, ".txt", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        r.build();
        int parts = 0;
        QString extension, note;
        const QString kept = copied(parts, extension, note);
        EXPECT_EQ(kept, text());
        EXPECT_GE(parts, r.fewestParts);
        EXPECT_EQ(extension, QString::fromLatin1(r.extension));
        EXPECT_EQ(!note.isEmpty(), r.noted) << qPrintable(note);
    }
}

TEST_F(NetKeptCopyTest, NoPartIsTakenWhileTheMouseIsDown) {
    net->XChanged = true;
    const std::optional<PeriodicKeep::Taken> taken = TavroApp::WorkOf(window);
    ASSERT_TRUE(taken && taken->copying);
    const QPoint from = middle(a);
    hover(from);
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(10, 0));
    EXPECT_FALSE(taken->copying->copySome(std::numeric_limits<double>::infinity()));
    QTest::mouseMove(canvas, from);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from);
    // Moved back where it was: the net is as the copy began it.
    EXPECT_TRUE(taken->copying->copySome(std::numeric_limits<double>::infinity()));
    KeptWorkStore::Work work = taken->work;
    QString note;
    taken->copying->make(work, note);
    QString kept;
    work.pieces([&kept](QStringView piece) { kept += piece; });
    taken->copying->drop();
    EXPECT_EQ(kept, text());
}

} // namespace
