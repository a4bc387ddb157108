#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "framework/core/Database.h"
#include "framework/gui/DataControl.h"
#include "framework/gui/Label.h"
#include "framework/gui/TextField.h"
#include "framework/gui/Window.h"

namespace {

struct Form {
    QTemporaryDir dir;
    fw::Database db;
    fw::Window window{fw::WindowKind::Document, 300, 120};
    fw::DataControl* data = window.add<fw::DataControl>(QStringLiteral("Data"), 10, 80, 140, 20);
    fw::TextField* name = window.add<fw::TextField>(QStringLiteral("Name"), 10, 10, 200, 22);
    fw::Label* id = window.add<fw::Label>(QStringLiteral("Id"), 10, 40, 60, 20);
    std::vector<int> moves;

    Form() {
        EXPECT_TRUE(db.connect(dir.filePath(QStringLiteral("f.sqlite"))));
        EXPECT_TRUE(db.execute(QStringLiteral("create table people (Name text)")));
        for (const char* n : {"Ann", "Bob", "Cid"})
            EXPECT_TRUE(db.insertRecord(QStringLiteral("people"), {QStringLiteral("Name")}, {QString::fromLatin1(n)}));
        data->setDatabase(&db);
        data->TableName = QStringLiteral("people");
        data->bindField(name, QStringLiteral("NAME"));
        data->bindField(id, QStringLiteral("rowid"));
        data->Reposition.bind([this](int row) { moves.push_back(row); });
        window.showWindow();
    }
    QString stored(int rowid) {
        auto rs = db.select(QStringLiteral("select Name from people where rowid = %1").arg(rowid));
        return rs && !rs->eof() ? rs->value(1) : QStringLiteral("<none>");
    }
};

TEST(DataControlTest, TheButtonsStepThroughTheRecordsAndStoreEdits) {
    Form f;
    f.data->SQLQuery = QStringLiteral("select rowid, name from people order by rowid");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_EQ(f.data->Row(), 1);
    EXPECT_EQ(f.data->RecordCount(), 3);
    EXPECT_EQ(f.name->text(), QStringLiteral("Ann"));   // bound ignoring case
    EXPECT_EQ(f.id->text(), QStringLiteral("1"));
    QTest::mouseClick(f.data->lastButton(), Qt::LeftButton);
    EXPECT_EQ(f.name->text(), QStringLiteral("Cid"));
    QTest::mouseClick(f.data->nextButton(), Qt::LeftButton);   // already at the last: no move
    QTest::mouseClick(f.data->previousButton(), Qt::LeftButton);
    EXPECT_EQ(f.moves, (std::vector<int>{1, 3, 2}));

    f.name->qt()->setFocus();
    QTest::keyClick(f.name->qt(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.name->qt(), QStringLiteral("Bea \"B\" O'Neil"));
    QTest::mouseClick(f.data->firstButton(), Qt::LeftButton);
    EXPECT_EQ(f.stored(2), QStringLiteral("Bea \"B\" O'Neil"));
    EXPECT_EQ(f.stored(1), QStringLiteral("Ann"));
}

TEST(DataControlTest, WithoutRowidTheFormIsReadOnlyAndARefusalKeepsTheEdit) {
    Form f;
    f.data->SQLQuery = QStringLiteral("select name from people");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_TRUE(f.data->readOnlyForm());
    EXPECT_TRUE(f.name->readOnly());

    ASSERT_TRUE(f.db.execute(QStringLiteral(
        "create trigger keep before update on people begin select raise(abort, 'kept as it is'); end")));
    f.data->SQLQuery = QStringLiteral("select rowid, name from people");
    ASSERT_TRUE(f.data->RunQuery());
    EXPECT_FALSE(f.name->readOnly());
    QString refusal;
    f.data->WriteRefused.bind([&](const QString& m) { refusal = m; });
    f.name->setText(QStringLiteral("changed"));
    QTest::mouseClick(f.data->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(refusal.contains(QStringLiteral("kept as it is"))) << refusal.toStdString();
    EXPECT_EQ(f.data->Row(), 1);
    EXPECT_EQ(f.name->text(), QStringLiteral("changed"));
    EXPECT_EQ(f.stored(1), QStringLiteral("Ann"));

    f.data->SQLQuery = QStringLiteral("selec");
    f.data->setDatabase(&f.db);
    EXPECT_FALSE(f.data->RunQuery());
    EXPECT_FALSE(f.data->errorMessage().isEmpty());
}

} // namespace
