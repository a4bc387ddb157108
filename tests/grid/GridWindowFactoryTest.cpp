// The grid model opens, names and marks its windows through the factory the
// window library installs, and asks for a file through the shared chooser;
// without them it opens no window and saves nothing it would have to ask for.
#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "grid/GridFixtures.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "support/TestSupport.h"
#include "util/SharedDialogs.h"

namespace {

// A window that records what the model does with it.
class RecordingWindow : public tv::GridWindowInterface {
public:
    QString className() const override { return QStringLiteral("RecordingWindow"); }
    void InitFromGrid() override { steps << QStringLiteral("fill"); }
    void Show() override { steps << QStringLiteral("show"); }
    void setTitle(const QString& t) override {
        title = t;
        steps << QStringLiteral("title ") + t;
    }
    QString Title() const override { return title; }
    void Close() override { steps << QStringLiteral("close"); }

    QString title;
    QStringList steps;
};

// A file chooser that answers one path and records the name it proposed.
class OnePathChooser : public tv::SharedDialogs {
public:
    explicit OnePathChooser(QString path, QString* proposed) : path_(std::move(path)), proposed_(proposed) {}
    QString SaveFile(const QString& fileType, const QString& defaultName) override {
        *proposed_ = fileType + QLatin1Char('|') + defaultName;
        return path_;
    }

private:
    QString path_;
    QString* proposed_;
};

class GridWindowFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        tv::GridWindowInterface::Construct = [this](const fw::Ref<tv::Grid>& grid) {
            auto w = fw::Ref<RecordingWindow>::make();
            grid->setItsWindow(w);
            made.append(w);
            return fw::Ref<tv::GridWindowInterface>(w);
        };
    }
    void TearDown() override { tv::GridWindowInterface::Construct = nullptr; }
    QList<fw::Ref<RecordingWindow>> made;
};

TEST(GridWindowFactory, WithoutTheWindowLibraryNoWindowOpens) {
    auto g = tvtest::smallGrid();
    EXPECT_FALSE(g->WindowSetup(QStringLiteral("Survey")));
    EXPECT_TRUE(g->Open().isNil());
    EXPECT_TRUE(g->OpenCopy().isNil());
    EXPECT_TRUE(g->ItsWindow().isNil());
}

TEST_F(GridWindowFactoryTest, WindowsAreMadeFilledTitledAndShown) {
    const struct {
        const char* name;
        std::function<void(const fw::Ref<tv::Grid>&)> open;
        const char* steps;
        bool ownWindow;   // the grid's own window, not a copy's
    } rows[] = {
        {"window set-up", [](const auto& g) { g->WindowSetup(QStringLiteral("Survey")); }, "fill|title Survey|show",
         true},
        {"open", [](const auto& g) { g->Open(); }, "show|fill|title Study", true},
        {"open a copy", [](const auto& g) { g->OpenCopy(); }, "show|fill|title Study", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        made.clear();
        auto g = tvtest::smallGrid();
        g->setData(QStringLiteral("Name"), QStringLiteral("Study"));
        row.open(g);
        ASSERT_EQ(made.size(), 1);
        EXPECT_EQ(made[0]->steps.join(QLatin1Char('|')), QString::fromLatin1(row.steps));
        EXPECT_EQ(g->ItsWindow().get() == made[0].get(), row.ownWindow);
    }
    // A grid with a window opens no second one.
    made.clear();
    auto g = tvtest::smallGrid();
    ASSERT_TRUE(g->WindowSetup(QStringLiteral("First")));
    EXPECT_FALSE(g->WindowSetup(QStringLiteral("Second")));
    EXPECT_EQ(made.size(), 1);
}

TEST_F(GridWindowFactoryTest, SaveAsAsksThroughTheSharedChooser) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Family.tgrid"));
    QString proposed;
    auto before = tv::SharedDialogs::Install(std::make_unique<OnePathChooser>(path, &proposed));
    auto g = tvtest::smallGrid();
    ASSERT_TRUE(g->WindowSetup(QStringLiteral("Study")));
    auto w = made[0];
    w->Changed = true;
    EXPECT_TRUE(g->Save(w));   // no file yet: asks
    tv::SharedDialogs::Install(std::move(before));
    EXPECT_EQ(proposed, QStringLiteral("Tavro Grid|Study.tgrid"));
    EXPECT_EQ(g->itsFile().nativePath(), path);
    EXPECT_EQ(w->Title(), QStringLiteral("Family"));
    EXPECT_FALSE(w->Changed);
    EXPECT_TRUE(fw::FolderItem::fromNativePath(path).exists());

    // Without a chooser nobody is asked: nothing is written.
    auto other = tvtest::smallGrid();
    ASSERT_TRUE(other->WindowSetup(QStringLiteral("Other")));
    EXPECT_FALSE(other->SaveAs(made[1]));
    EXPECT_TRUE(other->itsFile().isNull());
    EXPECT_EQ(made[1]->Title(), QStringLiteral("Other"));
}

} // namespace

namespace {

// A factory that makes no window (the window could not be built): opening
// answers nil instead of failing on the missing window.
TEST(GridWindowFactory, AFactoryThatMakesNoWindowOpensNothing) {
    tv::GridWindowInterface::Construct = [](const fw::Ref<tv::Grid>&) { return fw::Ref<tv::GridWindowInterface>(); };
    auto g = tvtest::smallGrid();
    EXPECT_TRUE(tv::GridU::MakeGridWindow(g).isNil());
    EXPECT_TRUE(g->Open().isNil());
    tv::GridWindowInterface::Construct = nullptr;
}

} // namespace
