#pragma once
// What the chart tests share: the fixed-metric measurer (a character is
// 0.6 × the size wide, ascent 0.8 ×, height 1 ×), and an analysis-like net
// whose five node types ("gT", "gE", "gC", "gR", "gS") have one font size.
#include <gtest/gtest.h>

#include "framework/core/TextMetrics.h"
#include "net/GraphItems.h"
#include "net/Map.h"
#include "net/NetKit.h"   // tests/net: expectBox
#include "net/Node.h"
#include "support/TestSupport.h"
#include "text/Style.h"

namespace charttest {

class ChartTest : public ::testing::Test {
protected:
    explicit ChartTest(std::int64_t size = 14) : use_(metrics_) {
        tv::cRect::InvalidArea().active = 0;
        net = tv::Map::New();
        for (const char* name : {"gT", "gE", "gC", "gR", "gS"})
            net->AddStyle(tv::Style::Make(QString::fromLatin1(name), 0, 0, QStringLiteral("Geneva"), fw::Color(), size,
                                          0, fw::Color(), fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString()));
    }

    // The records of an item or group, one a line.
    static QStringList records(const tv::GraphItem& item) {
        QStringList lines = item.Encode(0, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines;
    }
    // The records of the chart's group number n (from 0) without its group line.
    template <class Chart>
    static QStringList groupRecords(const Chart& chart, qsizetype n) {
        return records(*chart.mItems->Items[n]).mid(1);
    }

    fw::Ref<tv::Map> net;

private:
    fw::FixedTextMetrics metrics_;
    fw::ScopedTextMetrics use_;
};

using nettest::expectBox;

} // namespace charttest
