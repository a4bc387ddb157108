// The class net: the classes, the constructs' categories and the elements of
// a grid drawn as one logic net, part under part, with "Includes" links
// between the parts.
#include <algorithm>
#include <set>
#include <vector>

#include <QHash>

#include "analysis/cCatInclusion.h"
#include "analysis/cClasses.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "net/Map.h"
#include "net/Node.h"

namespace tv {

namespace {

constexpr std::int64_t kPartGap = 14;   // between the parts and between classes
constexpr std::int64_t kItemGap = 6;    // between clusters and element nodes
constexpr std::int64_t kMargin = 10;    // inside a frame

using Nodes = std::vector<fw::Ref<Node>>;

// The rectangle round the nodes, widened by the margin.
cRect around(const Nodes& nodes) {
    if (nodes.empty())
        return cRect(0, 0, 0, 0, 0);
    std::int64_t l = nodes[0]->left, t = nodes[0]->top, r = l + nodes[0]->width, b = t + nodes[0]->height;
    for (const auto& n : nodes) {
        l = std::min(l, n->left);
        t = std::min(t, n->top);
        r = std::max(r, n->left + n->width);
        b = std::max(b, n->top + n->height);
    }
    return cRect(l - kMargin, t - kMargin - 12, r - l + 2 * kMargin, b - t + 2 * kMargin + 12, 0);
}

// A part of the net being drawn: its nodes, its own node (the frame) and
// the next free line below it.
struct Part {
    Nodes nodes;
    fw::Ref<Node> frame;
    std::int64_t bottom = 0;

    void add(const fw::Ref<Node>& n) { nodes.push_back(n); }
    // The frame of the type round the part's nodes; the part ends below it.
    void enclose(Map& net, const QString& typeName, const QString& label) {
        const cRect r = around(nodes);
        frame = net.AddEnclosureNode(typeName, r, label, QString(), 0);
        bottom = r.top + r.height;
    }
};

struct Drawer {
    Map& net;
    Grid& grid;
    std::int64_t conceptType;
    std::int64_t includes;

    Drawer(Map& n, Grid& g)
        : net(n), grid(g), conceptType(std::max<std::int64_t>(n.FindStyleN(QStringLiteral("Concept"), 0), 0)),
          includes(std::max<std::int64_t>(n.FindLinkStyleN(QStringLiteral("Includes"), 0), 0)) {}

    fw::Ref<Node> node(std::int64_t x, std::int64_t y, const QString& label) {
        return net.AddNode(conceptType, x, y, label);
    }
    void link(const fw::Ref<Node>& from, const fw::Ref<Node>& to, std::int64_t type) {
        if (from && to)
            net.AddLink(from, to, type, -1, 0, QString());
    }
    void group(const Nodes& nodes) {
        fw::Array<fw::Ref<Node>> members;
        for (const auto& n : nodes)
            if (n)
                members.append(n);
        if (members.count() > 1)
            net.AddGroup(members);
    }

    // Each construct a cluster of its categories in a column, linked by
    // inclusion, in a "Construct" frame named after it; the clusters in one row.
    Part constructs(std::int64_t top) {
        Part part;
        std::int64_t x = 0;
        for (const fw::Ref<Construct>& c : grid.Constructs->GetConstructs()) {
            const fw::Ref<cCatInclusion> inclusion = c->GetCatInclusion();
            Nodes cluster;
            std::int64_t y = top + kMargin + 12;
            std::int64_t widest = 0;
            for (qsizetype i = 0; i < inclusion->mNames.count(); ++i) {
                auto n = node(x + kMargin, y, inclusion->mNames[i]);
                cluster.push_back(n);
                y += n->height + kItemGap;
                widest = std::max(widest, n->width);
            }
            for (qsizetype i = 0; i < qsizetype(cluster.size()); ++i)
                for (qsizetype j = 0; j < qsizetype(cluster.size()); ++j)
                    if (i != j && i < inclusion->mIncludes.rows() && j < inclusion->mIncludes.columns()
                        && inclusion->mIncludes(i, j))
                        link(cluster[size_t(i)], cluster[size_t(j)], includes);
            Part one;
            one.nodes = cluster;
            if (cluster.empty())
                one.add(node(x + kMargin, y, c->GetName()));
            one.enclose(net, QStringLiteral("Construct"), c->GetName());
            if (one.frame)
                one.nodes.push_back(one.frame);
            group(one.nodes);
            for (const auto& n : one.nodes)
                part.add(n);
            part.bottom = std::max(part.bottom, one.bottom);
            x += std::max(widest, one.frame ? one.frame->width : widest) + 2 * kMargin + kItemGap;
        }
        return part;
    }
};

} // namespace

void cClasses::SettleChoices(bool hasClasses, bool& byElements, bool& byClasses, bool& byConstructs) {
    if (!hasClasses) {
        byClasses = false;
        if (!byElements && !byConstructs)
            byConstructs = true;
    } else if (!byElements && !byClasses && !byConstructs) {
        byClasses = true;
    }
}

void cClasses::ExportNet(Map& net, bool asRules, bool elements, bool classes, bool constructs) {
    const fw::Ref<Grid> owner = itsGrid();
    if (!owner)
        return;
    Grid& grid = *owner;
    const QString kindWord = asRules ? QStringLiteral("Rules") : QStringLiteral("Cases");
    const fw::FolderItem file = grid.itsFile();
    net.AddCreator(QStringLiteral("Classes"), kindWord, file, fw::FolderItem());
    Drawer draw(net, grid);
    const std::int64_t exclude = std::max<std::int64_t>(net.FindLinkStyleN(QStringLiteral("Excludes symmetric"), 0), 0);
    std::int64_t top = 0;

    Part constructPart;
    if (constructs) {
        constructPart = draw.constructs(top);
        top = constructPart.bottom + kPartGap;
    }

    Part classPart;
    if (classes) {
        // In dependency order, the classes of a circle after the others; a
        // class one row below the lowest class it refers to.
        std::vector<std::int64_t> order = GetDependencySort();
        std::set<std::int64_t> placed(order.begin(), order.end());
        for (std::int64_t i = 0; i < Count(); ++i)
            if (!placed.count(i))
                order.push_back(i);
        QHash<const cClass*, fw::Ref<Node>> nodeOf;
        QHash<const cClass*, std::int64_t> levelOf;
        std::vector<std::int64_t> rowRight;
        std::vector<Nodes> rows;
        for (std::int64_t index : order) {
            const fw::Ref<cClass> cls = GetClass(index);
            if (!cls)
                continue;
            std::int64_t level = 0;
            for (const cClassterm& term : cls->mClassTerms)
                if (const auto other = term.cls.lock(); other && levelOf.contains(other.get()))
                    level = std::max(level, levelOf.value(other.get()) + 1);
            levelOf.insert(cls.get(), level);
            if (size_t(level) >= rows.size()) {
                rows.resize(size_t(level) + 1);
                rowRight.resize(size_t(level) + 1, kMargin);
            }
            auto n = draw.node(rowRight[size_t(level)], 0, cls->name);
            n->note = cls->GetDescription(asRules);
            rowRight[size_t(level)] += n->width + kPartGap;
            rows[size_t(level)].push_back(n);
            nodeOf.insert(cls.get(), n);
            classPart.add(n);
            for (const cClassterm& term : cls->mClassTerms)
                if (const auto other = term.cls.lock())
                    draw.link(nodeOf.value(other.get()), n, term.mNeg ? exclude : draw.includes);
        }
        // The rows one under the other, level 0 uppermost.
        std::int64_t y = top + kMargin + 12;
        for (const Nodes& row : rows) {
            std::int64_t tallest = 0;
            for (const auto& n : row) {
                n->MoveMeBy(0, y - n->top);
                tallest = std::max(tallest, n->height);
            }
            y += tallest + kPartGap;
        }
        if (classPart.nodes.empty())
            classPart.add(draw.node(kMargin, top + kMargin + 12, GetFrame()));
        classPart.enclose(net, kindWord, GetFrame());
        if (constructs && !file.isNull()) {
            // The grid's file beside the classes.
            const fw::Ref<Node> fileNode = net.AddFileNode(file);
            if (fileNode && classPart.frame)
                fileNode->MoveMeBy(classPart.frame->left + classPart.frame->width + kPartGap - fileNode->left,
                                   classPart.frame->top - fileNode->top);
        }
        top = classPart.bottom + kPartGap;
    }

    Part elementPart;
    if (elements) {
        // Each element's ε node with its name and values in a column to its
        // right, as one group; rows of five.
        const std::int64_t ne = grid.Elements->Count();
        std::int64_t x = kMargin, y = top + kMargin + 12, rowHeight = 0;
        for (std::int64_t i = 0; i < ne; ++i) {
            if (i > 0 && i % 5 == 0) {
                x = kMargin;
                y += rowHeight + kItemGap;
                rowHeight = 0;
            }
            Nodes own;
            auto epsilon = draw.node(x, y, QStringLiteral("ε") + QString::number(i + 1));
            own.push_back(epsilon);
            QStringList texts{grid.Elements->GetElement(i)->name};
            const fw::Array<QString> values = grid.Constructs->GetCatE(i, classes);
            for (qsizetype v = 0; v < values.count(); ++v)
                if (!values[v].isEmpty())
                    texts << values[v];
            const std::int64_t column = x + epsilon->width + 28;
            std::int64_t vy = y, widest = 0;
            for (const QString& text : texts) {
                auto n = draw.node(column, vy, text);
                draw.link(epsilon, n, draw.includes);
                own.push_back(n);
                vy += n->height + kItemGap;
                widest = std::max(widest, n->width);
            }
            draw.group(own);
            for (const auto& n : own)
                elementPart.add(n);
            rowHeight = std::max(rowHeight, vy - y);
            x = column + widest + kPartGap;
        }
        if (elementPart.nodes.empty())
            elementPart.add(draw.node(kMargin, y, GetFrame()));
        elementPart.enclose(net, classes ? QStringLiteral("Collection") : QStringLiteral("Cases"), GetFrame());
    }

    // Links to every construct's frame: from the classes, else from the elements.
    const fw::Ref<Node> from = classes ? classPart.frame : elementPart.frame;
    if (constructs && from)
        for (const auto& n : constructPart.nodes)
            if (n->IsEnclosure())
                draw.link(from, n, draw.includes);
    net.CalcLinks(false);
    net.SurroundRectNormal();
}

} // namespace tv
