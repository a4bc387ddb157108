// The sample server script of the README, as a web study uses it: every grid
// a participant's page posts is kept in a file of its own, which the reply
// page and the server log name, whatever the grid calls itself.
#include "ServerKit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "framework/core/Clock.h"
#include "text/cText.h"

namespace {

class SampleServerScriptTest : public tvtest::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        QFile sample(QStringLiteral(TAVRO_TEST_DATA "/../../docs/server/Server.tavroscript"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        script(sample.readAll());
        start(0);
    }
    // The reply page's body to the grid page's post of `grid`.
    QByteArray postGrid(const fw::Ref<tv::Grid>& grid) {
        const QByteArray form = tvtest::gridPageForm(grid);
        const tvtest::Exchange e = exchange({"POST /Nimbrel/Tavrola HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                             QByteArray::number(form.size()) + "\r\n\r\n" + form});
        EXPECT_EQ(status(e.reply), 200) << e.reply.constData();
        return body(e.reply);
    }
    // The file the reply page says the grid went into ("ServerData/…").
    static QString savedAs(const QByteArray& page) {
        static const QRegularExpression saved(QStringLiteral("<p id=\"saved\">It is saved as (.*) in your Tavrola folder"));
        QString file = saved.match(QString::fromUtf8(page)).captured(1);
        return file.replace(QLatin1String("&#47;"), QLatin1String("/")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    }
    static fw::Ref<tv::Grid> participant(const QString& name, const QString& note) {
        auto grid = tv::Grid::New();
        EXPECT_EQ(grid->Decode(fw::Ref<tv::cText>::make(
                      fw::FolderItem::fromNativePath(tvtest::dataPath(QStringLiteral("grid-with-classes.txt"))))),
                  0);
        grid->setData(QStringLiteral("Name"), name);
        grid->setData(QStringLiteral("Note"), note);
        return grid;
    }
    // "ServerData/<name>" in the Tavrola folder.
    static fw::FolderItem inServerData(const QString& path) {
        return tv::App().FDoc.child(QStringLiteral("ServerData")).child(path.section(QLatin1Char('/'), 1));
    }
    static QStringList gridFiles() {
        return QDir(tv::App().FDoc.child(QStringLiteral("ServerData")).nativePath())
            .entryList({QStringLiteral("*.tgrid")}, QDir::Files, QDir::Name);
    }
};

TEST_F(SampleServerScriptTest, EveryPostedGridKeepsAFileOfItsOwn) {
    // Three participants fill in one grid page within the same second: each
    // grid stays, named after the grid and the time it came, the second and
    // the third with " 2" and " 3" behind the time. The clock the script
    // reads stands still, so all three come in one second.
    const fw::Clock::Override sameSecond({{}, [] { return QDateTime(QDate(2026, 5, 1), QTime(9, 30, 0)); }});
    const QString stamped = QStringLiteral("ServerData/Holidays 2026-05-01 09.30.00");
    const QStringList expected{stamped + QStringLiteral(".tgrid"), stamped + QStringLiteral(" 2.tgrid"),
                               stamped + QStringLiteral(" 3.tgrid")};
    const QStringList notes{QStringLiteral("first participant"), QStringLiteral("second participant"),
                            QStringLiteral("third participant")};
    for (qsizetype k = 0; k < notes.size(); ++k) {
        SCOPED_TRACE(notes[k].toStdString());
        const QString file = savedAs(postGrid(participant(QStringLiteral("Holidays"), notes[k])));
        ASSERT_EQ(file, expected[k]);
        EXPECT_TRUE(log->text.contains(QStringLiteral("Saved the grid Holidays as ") + file)) << log->text.toStdString();
    }
    ASSERT_EQ(gridFiles().size(), 3) << gridFiles().join(QLatin1Char(' ')).toStdString();
    for (qsizetype k = 0; k < expected.size(); ++k) {
        auto back = tv::Grid::New();
        ASSERT_EQ(back->Decode(fw::Ref<tv::cText>::make(inServerData(expected[k]))), 0);
        EXPECT_EQ(back->Data(QStringLiteral("Note")).toString(), notes[k]);
    }
}

TEST_F(SampleServerScriptTest, AGridsNameBecomesAFileNameInsideServerData) {
    struct Row {
        const char* name;
        const char* grid;
        const char* file;   // how the saved file's name starts
    } rows[] = {
        {"a plain name", "Holidays 2", "ServerData/Holidays 2 "},
        {"slashes and dots cannot leave the folder", "../../secret/x", "ServerData/secretx "},
        {"a name of dots alone", ". ..", "ServerData/Web grid "},
        {"markup in the name", "<b>Bold</b> & co", "ServerData/bBoldb & co "},
        {"no name", "", "ServerData/Web grid "},
        {"characters a file name cannot hold", "a:b*c?d\"e<f>g|h\\i", "ServerData/abcdefghi "},
        {"a name too long is cut", "0123456789012345678901234567890123456789012345678901234567890123456789",
         "ServerData/012345678901234567890123456789012345678901234567890123456789 "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = savedAs(postGrid(participant(QString::fromUtf8(row.grid), QString())));
        EXPECT_TRUE(file.startsWith(QString::fromUtf8(row.file))) << file.toStdString();
        EXPECT_TRUE(inServerData(file).exists()) << file.toStdString();
    }
    EXPECT_EQ(gridFiles().size(), qsizetype(std::size(rows)));
}

} // namespace
