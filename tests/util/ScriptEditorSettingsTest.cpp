#include "util/ScriptEditorSettings.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "framework/core/Codecs.h"
#include "support/TestSupport.h"

namespace {

using tv::ScriptEditorSettings;

ScriptEditorSettings readOk(const QByteArray& bytes, const ScriptEditorSettings& defaults = {}) {
    ScriptEditorSettings out;
    QString why;
    EXPECT_TRUE(ScriptEditorSettings::read(bytes, defaults, out, why)) << qPrintable(why);
    return out;
}

TEST(ScriptEditorSettingsTest, WrittenSettingsReadBackEqualWithTheKeysInOrder) {
    ScriptEditorSettings s;
    s.mode = 2;
    s.font = QStringLiteral("DejaVu Sans Mono");
    s.fontSize = QStringLiteral("14");
    s.leftMargin = QStringLiteral("1");
    s.number = false;
    s.time = false;
    s.keywords = fw::Color::fromValue(0x80FF0000);   // red, half transparent
    s.printer = QString(200, QLatin1Char('p'));
    s.hasPrinter = true;
    const QByteArray bytes = s.write();
    EXPECT_TRUE(bytes.startsWith('{'));
    EXPECT_EQ(readOk(bytes), s);
    EXPECT_TRUE(bytes.contains("\"Keywords\":\"FF000080\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("\"Text\":\"000000\""));
    EXPECT_TRUE(bytes.contains("\"Mode\":\"2\""));
    const QStringList keys{"Mode", "Font", "FontSize", "LeftMargin", "RightMargin", "TopMargin", "BottomMargin",
                           "Number", "Color", "Page", "Title", "Time", "Text", "Back", "Decoration",
                           "DecorationBack", "Keywords", "Strings", "Numbers", "Comments", "Printer"};
    qsizetype at = 0;
    for (const QString& key : keys) {
        const qsizetype found = bytes.indexOf(("\"" + key + "\":").toUtf8());
        EXPECT_GT(found, at - 1) << qPrintable(key);
        at = found;
    }
    // The printer setup is Base64 in lines of 76 characters.
    const QString printer = fw::parseJsonObject(QString::fromUtf8(bytes)).value(QStringLiteral("Printer")).toString();
    EXPECT_EQ(printer.indexOf(QStringLiteral("\r\n")), 76);
    // A file written with a byte-order mark still reads.
    EXPECT_EQ(readOk("\xEF\xBB\xBF" + bytes), s);
}

TEST(ScriptEditorSettingsTest, OtherKindsOfValuesReadByTheirRules) {
    struct Row {
        const char* json;
        int mode;
        const char* size;
        bool number;
    };
    const Row rows[] = {{R"({"Mode":"2"})", 2, "12", true},        {R"({"Mode":2})", 2, "12", true},
                        {R"({"Mode":"9"})", 0, "12", true},        {R"({"Mode":"3.7x"})", 3, "12", true},
                        {R"({"FontSize":14})", 0, "14", true},     {R"({"Number":"false"})", 0, "12", false},
                        {R"({"Number":0})", 0, "12", false},       {R"({"Number":"TRUE"})", 0, "12", true},
                        {R"({"Number":[1]})", 0, "12", true},      {R"({"Mode":null})", 0, "12", true}};
    for (const Row& r : rows) {
        const ScriptEditorSettings s = readOk(r.json);
        EXPECT_EQ(s.mode, r.mode) << r.json;
        EXPECT_EQ(s.fontSize, QString::fromLatin1(r.size)) << r.json;
        EXPECT_EQ(s.number, r.number) << r.json;
    }
    EXPECT_EQ(readOk(R"({"LeftMargin":0.75})").leftMargin, QStringLiteral("0.75"));
}

TEST(ScriptEditorSettingsTest, ColoursAndTheOldGutterKey) {
    const ScriptEditorSettings d;
    EXPECT_EQ(readOk(R"({"Lineback":"112233"})").decorationBack, fw::rgb(0x11, 0x22, 0x33));
    EXPECT_EQ(readOk(R"({"Lineback":"112233","DecorationBack":"445566"})").decorationBack, fw::rgb(0x44, 0x55, 0x66));
    for (const char* bad : {R"({"Keywords":"xyz"})", R"({"Keywords":"12345"})", R"({"Keywords":255})",
                            R"({"Keywords":"GGGGGG"})"})
        EXPECT_EQ(readOk(bad).keywords, d.keywords) << bad;
    EXPECT_EQ(readOk(R"({"Keywords":"ff000080"})").keywords, fw::Color::fromValue(0x80FF0000));
    EXPECT_EQ(ScriptEditorSettings::colorText(fw::rgb(1, 2, 3)), QStringLiteral("010203"));
}

TEST(ScriptEditorSettingsTest, AbsentKeysKeepTheGivenDefaults) {
    ScriptEditorSettings defaults;
    defaults.font = QStringLiteral("Pane Font");
    defaults.leftMargin = ScriptEditorSettings::marginText(1.0);
    const ScriptEditorSettings s = readOk(R"({"Title":false})", defaults);
    EXPECT_EQ(s.font, QStringLiteral("Pane Font"));
    EXPECT_EQ(s.leftMargin, QStringLiteral("1"));
    EXPECT_FALSE(s.title);
    EXPECT_EQ(readOk(QByteArray(), defaults), defaults);
    EXPECT_EQ(ScriptEditorSettings::marginText(0.5), QStringLiteral("0.5"));
}

TEST(ScriptEditorSettingsTest, DamagedFilesGiveTheDefaultsAndTheirReason) {
    ScriptEditorSettings defaults;
    defaults.font = QStringLiteral("F");
    const QByteArray cases[] = {"{", "[]", "2", QByteArray(2 << 20, ' '), "{\"Mode\":1,}"};
    for (const QByteArray& bytes : cases) {
        ScriptEditorSettings out;
        out.mode = 3;
        QString why;
        EXPECT_FALSE(ScriptEditorSettings::read(bytes, defaults, out, why)) << bytes.left(20).constData();
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(out, defaults);
    }
}

TEST(ScriptEditorSettingsTest, APrinterSetupThatDoesNotReadIsNoted) {
    for (const QByteArray& bytes : {QByteArray(R"({"Printer":"!!!"})"), QByteArray(R"({"Printer":12})"),
                                    "{\"Printer\":\"" + QByteArray(200000, 'A') + "\"}"}) {
        ScriptEditorSettings out;
        QString why;
        QStringList notes;
        EXPECT_TRUE(ScriptEditorSettings::read(bytes, {}, out, why, &notes));
        EXPECT_FALSE(out.hasPrinter);
        EXPECT_EQ(notes.size(), 1);
    }
    EXPECT_EQ(readOk(R"({"Printer":"YWJj"})").printer, QStringLiteral("abc"));
}

} // namespace
