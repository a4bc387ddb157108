// A script reads a net file as logic and scores it against a grid file.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "grid/Grid.h"
#include "grid/GridFixtures.h"
#include "grid/Ratings.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NetKit.h"
#include "script/cScriptContext.h"
#include "text/LogStream.h"
#include "text/ui/TWindowStream.h"
#include "text/ui/TextWindow.h"
#include "util/FileUTestSupport.h"
#include "util/GeneralU.h"
#include "util/Settings.h"

namespace {

// Runs one script along the whole path from files to scores. The fixture builds a small net and a
// grid in memory and encodes them as text; the test writes both to the document folder, and the
// script opens them, makes a knowledge net and puts its answers under keys with hSet, which the
// test reads back with hGet. The context's Report override collects what is reported, so the test
// can require that nothing was. The log is sent to a window, whose text is checked last.
class KnowledgeScriptRecording : public tv::cScriptContext {
public:
    QStringList reports;
    void Report(const QString& title, const QString& text) override { reports << title + QLatin1Char('|') + text; }
};

struct KnowledgeNetScript : tvtest::ProgramFolders {
    // The log and its destination are reached through static calls and outlive the fixture, so
    // both are put back for the tests that follow. Sending the DeferredDelete events carries out
    // pending deleteLater calls at once, without waiting for an event loop.
    ~KnowledgeNetScript() override {
        tv::GeneralU::CloseLog();
        tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Automatic);
        for (fw::Window* w : fw::Window::windows())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QByteArray weatherNet() {
        auto net = tv::Map::New();
        for (const char* name : {"Concept", "Context", "Note"})
            net->AddStyle(nettest::boxType(QLatin1String(name)));
        // The names R1 to R13 must match the list the script passes to kCreate.
        for (int k = 1; k <= 13; ++k)
            net->AddLinkStyle(QStringLiteral("R%1").arg(k), 1, fw::Color(), fw::Color());
        QList<fw::Ref<tv::Node>> nodes;
        for (const char* label : {"cloudy sky", "clear sky", "wet road", "dry road"})
            nodes << net->AddNode(0, 100 * nodes.size(), 0, 60, 30, QLatin1String(label), QString(), 0, false);
        net->AddLink(nodes[0], nodes[2], 0, -1, 0, QString());
        net->AddLink(nodes[1], nodes[3], 0, -1, 0, QString());
        // The 3 makes this link an exclusion, which the expected text below shows as wet_road ⊑
        // ¬dry_road; the two links with 0 come out as plain inclusions.
        net->AddLink(nodes[2], nodes[3], 3, -1, 0, QString());
        return net->Encode(false, false).toUtf8();
    }
    static QByteArray weekGrid() {
        tvtest::initHelpers();
        auto g = tv::Grid::New();
        for (const char* name : {"Monday", "Tuesday", "Wednesday", "Thursday"})
            g->AddElement1(QLatin1String(name), QString(), 1);
        // One rating for each day in the order added; Thursday's is the text "?" instead of a
        // number.
        tvtest::addRatings(g, "cloudy", "clear", "sky",
                           {fw::Variant::fromInt64(0), fw::Variant::fromInt64(4), fw::Variant::fromInt64(2),
                            fw::Variant(QStringLiteral("?"))});
        tvtest::addRatings(g, "wet", "dry", "road",
                           {fw::Variant::fromInt64(1), fw::Variant::fromInt64(0), fw::Variant::fromInt64(4),
                            fw::Variant::fromInt64(3)})
            .mPriority |= 256u;
        g->ResetSorts(true, true);
        return g->Encode(QString()).toUtf8();
    }

    fw::Ref<KnowledgeScriptRecording> context = fw::Ref<KnowledgeScriptRecording>::make();
};

TEST_F(KnowledgeNetScript, AScriptInfersCountsAbducesAndScoresAGrid) {
    tv::GeneralU::Init();
    tv::GeneralU::CloseLog();
    tv::GeneralU::SetLogDestination(tv::GeneralU::LogDestination::Window);
    write(tv::AppSettings().FDoc, QStringLiteral("weather.tnet"), weatherNet());
    write(tv::AppSettings().FDoc, QStringLiteral("week.tgrid"), weekGrid());
    // The order of the script's steps matters: kCreate needs the net opened first, and the truth
    // value is set only after the abduction, so that Infer starts from the abduced values plus the
    // new one.
    write(tv::AppSettings().FDoc.child(QStringLiteral("GridScripts")), QStringLiteral("Weather.tavroscript"),
          "If nOpen(\"weather.tnet\") Then hSet(\"yes\", \"net\")\n"
          "If gOpen(\"week.tgrid\") Then hSet(\"yes\", \"grid\")\n"
          "kCreate(\"\", \"Concept;Context\", \"R1;R2;R3;R4;R5;R6;R7;R8;R9;R10;R11;R12;R13\", False)\n"
          "hSet(kGet(\"Models\", \"0\"), \"models\")\n"
          "hSet(kGet(\"Abduct\", \"2\", \"1\"), \"abduct\")\n"
          "kSet(\"TV\", \"1\", \"1\")\n"
          "hSet(kGet(\"Infer\", \"-1\", \"1\", \"False\"), \"infer\")\n"
          "hSet(kGet(\"Grid\", \"-1\", \"True\", \"0\"), \"grid report\")\n");
    context->ScriptFolderAdd(QStringLiteral("GridScripts"));
    context->ScriptStart(QStringLiteral("/Weather/"), {});
    ASSERT_EQ(context->reports, QStringList());
    const auto value = [&](const char* key) { return context->hGet({QLatin1String(key)}); };
    EXPECT_EQ(value("net"), "yes");
    EXPECT_EQ(value("grid"), "yes");
    // Cloudy implies wet, clear implies dry, and wet excludes dry. Neither road state true leaves
    // 1 model (no sky either), wet alone leaves 2 (cloudy or not), dry alone leaves 2 (clear or
    // not): 1 + 2 + 2 = 5.
    EXPECT_EQ(value("models"), "5\t");
    // Index 2 is wet road, counting the nodes from 0 as they were added. The link from clear to
    // dry appears turned round, as ¬dry_road ⊑ ¬clear_sky, so that the chain runs from cloudy sky
    // to not clear sky.
    EXPECT_EQ(value("abduct").toStdString(),
              QStringLiteral("cloudy_sky \u2291 wet_road\nwet_road \u2291 \u00ACdry_road\n"
                             "\u00ACdry_road \u2291 \u00ACclear_sky\n"
                             "State 1: \u00ACclear_sky \u2293 cloudy_sky \u2293 \u00ACdry_road \u2293 wet_road\n\n"
                             "Infer: \u00ACclear_sky \u2293 cloudy_sky \u2293 \u00ACdry_road \u2293 wet_road\r\n")
                  .toStdString());
    // The abduction's agreed values stand; clear sky given true now contradicts them.
    EXPECT_TRUE(value("infer").startsWith(QStringLiteral("clear_sky \u2291 \u2295dry_road\n"))) << qPrintable(value("infer"));
    const QString report = value("grid report");
    EXPECT_TRUE(report.contains(QStringLiteral("\tInferences for: road\n  1: road: "))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("\nCorrect: "))) << qPrintable(report);

    tv::LogStream& log = tv::GeneralU::Log();
    ASSERT_TRUE(log.openWindow());
    // The cast relies on the Window destination chosen at the start of the test.
    const QString shown = log.window().cast<tv::TWindowStream>()->window()->txt()->text();
    // The trace in the window is matched with bare \r line ends, unlike the \n in the script's
    // answers.
    EXPECT_TRUE(shown.contains(QStringLiteral("cloudy_sky\tcloudy_sky\t00000000\t00000000\t(0)\r  Forward\r")))
        << qPrintable(shown);
}

} // namespace
