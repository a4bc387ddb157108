#pragma once
// What the net model's tests share: a fake measurer with round numbers
// (every character 6 pixels wide, ascent 9, line height 12, whatever the
// font), installed by NetTest, and a net with one node type of known
// margins.
#include <gtest/gtest.h>

#include <cstdio>

#include <QProcess>
#include <QStandardPaths>

#include "framework/core/TextMetrics.h"
#include "framework/core/Xml.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/MapView.h"
#include "net/Node.h"
#include "net/NodeGroup.h"
#include "support/TestSupport.h"

namespace nettest {

// A canvas stand-in that writes down what the net asks of it.
class FakeView : public tv::MapView {
public:
    void FixChangedMap() override { calls << QStringLiteral("update"); }
    void CanvasRefresh() override { calls << QStringLiteral("refresh"); }
    void CanvasUndoSave(const QString& name) override { calls << QStringLiteral("undo ") + name; }
    void DiscardClick() override { calls << QStringLiteral("discard"); }
    void LinkCheck() override { calls << QStringLiteral("link check"); }
    void AddLocalScripts() override { calls << QStringLiteral("local scripts"); }
    void ScriptInteract(const QString& eventName, const QString& argument) override {
        calls << QStringLiteral("script ") + eventName + QStringLiteral(" '") + argument + QLatin1Char('\'');
    }
    QStringList calls;
};

class RoundMetrics final : public fw::TextMetrics {
public:
    double width(const fw::TextFont&, const QString& text) const override { return 6.0 * double(text.size()); }
    double ascent(const fw::TextFont&) const override { return 9; }
    double descent(const fw::TextFont&) const override { return 3; }
    double height(const fw::TextFont&) const override { return 12; }
    double lineHeight(const fw::TextFont&) const override { return 14; }
};

// What layout decided for each node: box, text places and lines.
inline QStringList geometry(const tv::Map& net) {
    QStringList out;
    for (const auto& n : net.Nodes) {
        QString s = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 |")
                        .arg(n->left)
                        .arg(n->top)
                        .arg(n->width)
                        .arg(n->height)
                        .arg(n->yHead)
                        .arg(n->yBody)
                        .arg(n->yImage);
        for (qsizetype i = 0; i < n->num.count(); ++i)
            s += QStringLiteral(" %1").arg(n->num[i]);
        s += QStringLiteral(" |");
        for (qsizetype i = 0; i < n->wid.count(); ++i)
            s += QStringLiteral(" %1").arg(n->wid[i]);
        out.append(s);
    }
    return out;
}

// A node type: pen 1, decoration 0, margins H 4 and V 2, no gap, th 12, ta 9.
inline fw::Ref<tv::Style> boxType(const QString& name, std::int64_t form = 0, std::int64_t state = 0) {
    return tv::Style::Make(name, form, 0, QStringLiteral("Geneva"), fw::Color(), 9, state, fw::Color(),
                           fw::rgb(255, 255, 255), 1, fw::Color(), 4, 2, 0, QString());
}

class NetTest : public ::testing::Test {
protected:
    NetTest() : use_(metrics_) {
        tv::cRect::InvalidArea().active = 0;
        tv::Map::gBW = false;
    }

    // A net with the box types: 0 rectangle, 1 round rectangle, 2 oval, 3 enclosure.
    fw::Ref<tv::Map> boxNet() {
        auto net = tv::Map::New();
        net->AddStyle(boxType(QStringLiteral("Box")));
        net->AddStyle(boxType(QStringLiteral("Round"), 1));
        net->AddStyle(boxType(QStringLiteral("Oval"), 2));
        net->AddStyle(boxType(QStringLiteral("Frame"), 3));
        net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
        net->AddMarkStyle(QStringLiteral("Mark"), fw::rgb(255, 0, 0), fw::rgb(0, 0, 255));
        return net;
    }

    // A net with node types of the names, the link type "Arrow" and the mark type "Mark".
    static fw::Ref<tv::Map> typed(const QStringList& names) {
        auto net = tv::Map::New();
        for (const QString& name : names)
            net->AddStyle(boxType(name));
        net->AddLinkStyle(QStringLiteral("Arrow"), 1, fw::Color(), fw::Color());
        net->AddMarkStyle(QStringLiteral("Mark"), fw::Color(), fw::Color());
        return net;
    }

    // A node of type 0 with the box given exactly (its label empty).
    static fw::Ref<tv::Node> box(const fw::Ref<tv::Map>& net, std::int64_t l, std::int64_t t, std::int64_t w,
                                 std::int64_t h, std::int64_t type = 0) {
        return net->AddNode(type, l, t, w, h, QString(), QString(), 0, false);
    }

private:
    RoundMetrics metrics_;
    fw::ScopedTextMetrics use_;
};

inline void expectBox(const tv::cRect& r, std::int64_t l, std::int64_t t, std::int64_t w, std::int64_t h) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// A net of `nodes` nodes of the default types, in rows of 50, each linked to
// the next: as many as a test needs to read it under the long-open box.
inline fw::Ref<tv::Map> chainNet(int nodes) {
    auto net = tv::Map::New();
    net->AddDefaults();
    for (int i = 0; i < nodes; ++i)
        net->AddNode(i % 4, (i % 50) * 120, (i / 50) * 60, QStringLiteral("Node %1").arg(i));
    for (int i = 0; i + 1 < nodes; ++i)
        net->AddLink(net->Nodes[i], net->Nodes[i + 1], 0, -1, 0, QString());
    return net;
}

// The labels of the net's nodes in list order.
inline QStringList labels(const tv::Map& net) {
    QStringList out;
    for (const fw::Ref<tv::Node>& n : net.Nodes)
        out.append(n->label);
    return out;
}

// Checks that the text is well-formed XML: always with the framework's
// reader, and with xmllint where it is installed (said when it is not).
inline void expectWellFormedXml(const QString& xml) {
    EXPECT_NO_THROW(fw::XmlDocument doc(xml));
    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (lint.isEmpty()) {
        std::printf("xmllint is not installed: checked by the framework's reader only\n");
        return;
    }
    QProcess p;
    p.start(lint, {QStringLiteral("--noout"), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(xml.toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// The SVG drawn by another renderer, rsvg-convert, where it is installed
// (said when it is not): it must take the document without a complaint.
inline void expectDrawnByRsvg(const QString& svg) {
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) {
        std::printf("rsvg-convert is not installed: the SVG is not drawn by another renderer\n");
        return;
    }
    QProcess p;
    p.start(rsvg, {QStringLiteral("-f"), QStringLiteral("png")});
    ASSERT_TRUE(p.waitForStarted());
    p.write(svg.toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("\x89PNG"));
}

} // namespace nettest
