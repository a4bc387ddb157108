// Readers of the older net texts, versions 8, 7, 6 and 3, and the repair of
// the socionets of versions 6 and 7. They share the version-9 records where
// the layout is the same, and the same checks: counts against the lines
// present, indices against their lists, failures in words.
#include <algorithm>

#include "framework/core/ObjectRoom.h"
#include "net/Link.h"
#include "net/Map.h"
#include "net/NetTextReading.h"
#include "net/NodeGraph.h"
#include "util/Settings.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"

namespace tv {

using nettext::fail;
using nettext::nextLine;
using nettext::number;
using nettext::sectionCount;

namespace {

// The first node of node type 2 among the nodes from `from` on, held so
// that charts inserted before it do not lose it.
fw::Ref<Node> firstOfType2(const fw::Array<fw::Ref<Node>>& nodes, qsizetype from) {
    for (qsizetype i = from; i < nodes.count(); ++i)
        if (nodes[i]->type == 2)
            return nodes[i];
    return {};
}

QString backslashLines(QString label) { return label.replace(QLatin1Char('\\'), QLatin1Char('\r')); }

} // namespace

void Map::readCharts(QString& line, QString& text, const QString& delimiter, qsizetype at) {
    const fw::Ref<Map> net = self();
    QList<fw::Ref<Node>> charts;
    while (line.startsWith(QLatin1Char('R'))) {
        // Every chart takes at least one line, or leaves none: the loop ends.
        const fw::Ref<Graph> chart = Graph::Constructor(net, line, text, delimiter, {});
        charts.append(NodeGraph::New(net, chart, -1));
    }
    if (at < 0) {
        Nodes.list().append(charts);
        return;
    }
    // Each chart goes in at `at`, in front of the one before; while the list
    // is shorter than that, at its end. The list is made once: moving the
    // nodes after `at` for every chart took time by the square of the number.
    const QList<fw::Ref<Node>>& nodes = Nodes.list();
    const qsizetype split = std::min(at, nodes.size());
    const qsizetype inOrder = std::clamp<qsizetype>(at - nodes.size(), 0, charts.size());
    QList<fw::Ref<Node>> merged;
    merged.reserve(nodes.size() + charts.size());
    merged.append(nodes.mid(0, split));
    merged.append(charts.mid(0, inOrder));
    for (qsizetype i = charts.size() - 1; i >= inOrder; --i)
        merged.append(charts[i]);
    merged.append(nodes.mid(split));
    Nodes.list() = std::move(merged);
}

bool Map::Decode8(QString& text, const QString& delimiter) {
    const fw::Ref<Map> net = self();
    return reading([&] {
        QString line = nextLine(text);
        nettext::readDataAndTypes(*this, line, text, delimiter, true, true);
        const std::int64_t backCount = number(fw::Fields(line, delimiter), 3);
        nettext::readSection(line, text, QLatin1Char('N'), delimiter, "node", true,
                             [&](const QString& item, std::int64_t i) {
                                 const fw::Ref<Node> node = Node::FromLine(net, item, delimiter);
                                 node->back = i < backCount;
                                 Nodes.append(node);
                                 if (i % WorkProgress::kEvery == 0)
                                     WorkProgress::reportWorking(WorkProgress::Stage::Reading);
                             });
        fw::ObjectRoom room;
        readLinks(line, text, delimiter, 8, room);
        // Charts go after the back nodes, each in front of the one before.
        readCharts(line, text, delimiter, Nodes.isEmpty() ? -1 : qsizetype(std::max<std::int64_t>(backCount, 0)));
        checkIndices();
        SurroundRectNormal();
        SetupCutOffNode();
    });
}

// Versions 6 and 7: an optional "P" line, the types, nodes by the reader of
// the version, links rewritten, charts in front, then the socionet repair.
bool Map::readSocionetVersion(QString& text, const QString& delimiter, std::int64_t version,
                              const std::function<void(QString& line)>& readNodes) {
    return reading([&] {
        QString line = nextLine(text);
        if (line.startsWith(QLatin1Char('P')))
            line = nextLine(text);
        nettext::readDataAndTypes(*this, line, text, delimiter, false, version >= 7);
        const qsizetype first = Nodes.count();
        readNodes(line);
        // Held by reference: the charts go in front of it.
        const fw::Ref<Node> cutoff = firstOfType2(Nodes, first);
        fw::ObjectRoom room;
        readLinks(line, text, delimiter, version, room);
        readCharts(line, text, delimiter, Nodes.isEmpty() ? -1 : 0);
        checkIndices();
        SurroundRectNormal();
        FixSocionets(cutoff ? cutoff->IndexInMap() : -1);
    });
}

bool Map::Decode7(QString& text, const QString& delimiter) {
    const fw::Ref<Map> net = self();
    return readSocionetVersion(text, delimiter, 7, [&](QString& line) {
        nettext::readSection(line, text, QLatin1Char('N'), delimiter, "node", true,
                             [&](const QString& item, std::int64_t i) {
                                 Nodes.append(Node::FromLine(net, item, delimiter));
                                 if (i % WorkProgress::kEvery == 0)
                                     WorkProgress::reportWorking(WorkProgress::Stage::Reading);
                             });
    });
}

bool Map::Decode6(QString& text, const QString& delimiter) {
    return readSocionetVersion(text, delimiter, 6, [&](QString& line) {
        const std::int64_t n = sectionCount(line, QLatin1Char('N'), delimiter, text, "node", true);
        line = nextLine(text);
        fw::Fields f;
        for (std::int64_t i = 0; i < n; ++i) {
            // "type mark" (decimal, blank, hexadecimal), left, top, width, height, label.
            f.assign(line, delimiter);
            const QStringView typeMark = f.view(1);
            const qsizetype blank = typeMark.indexOf(QLatin1Char(' '));
            const std::int64_t type = fw::toInt64(fw::val(blank < 0 ? typeMark : typeMark.left(blank)));
            const std::uint32_t mark = nettext::hexWord(blank < 0 ? QStringView() : typeMark.mid(blank + 1));
            const fw::Ref<Node> node = AddNode(type, number(f, 2), number(f, 3), number(f, 4), number(f, 5),
                                               backslashLines(f.text(6)), QString(), 0, false);
            node->mark = mark;
            line = nextLine(text);
            // A line that begins with the delimiter holds the node's note.
            if (!delimiter.isEmpty() && line.startsWith(delimiter)) {
                node->note = Node::CleanText(line.mid(delimiter.size()));
                line = nextLine(text);
            }
        }
    });
}

bool Map::Decode3(QString& text, const QString& delimiter) {
    // Heads carry their count right after the letter, in ten characters.
    const auto headCount = [&text](const QString& line, QChar letter, const char* what) {
        if (!line.startsWith(letter))
            fail(QStringLiteral("the %1 section (\"%2\") is missing").arg(QLatin1String(what), letter));
        return nettext::checkedCount(fw::toInt64(fw::val(line.mid(1, 10))), text, what);
    };
    // Item `i` (from 1) of a blank-separated list.
    const auto item = [](QStringView list, qsizetype i) {
        qsizetype start = 0;
        for (qsizetype k = 1; k < i; ++k) {
            start = list.indexOf(QLatin1Char(' '), start);
            if (start < 0)
                return std::int64_t(0);
            ++start;
        }
        const qsizetype end = list.indexOf(QLatin1Char(' '), start);
        return fw::toInt64(fw::val(list.mid(start, end < 0 ? -1 : end - start)));
    };
    const auto colour = [&item](QStringView list) {
        return fw::rgb(int(item(list, 7) / 256), int(item(list, 8) / 256), int(item(list, 9) / 256));
    };
    struct Shape {
        std::int64_t code, form, decoration, state, pen;
    };
    static constexpr Shape kShapes[] = {{0, 0, 0, 4, 0},  {2, 0, 0, 0, 1},  {4, 2, 0, 0, 1},  {6, 0, 3, 0, 1},
                                        {8, 2, 2, 0, 1},  {10, 1, 0, 0, 1}, {12, 0, 1, 0, 1}, {14, 3, 0, 0, 1}};
    return reading([&] {
        QString line = nextLine(text);
        std::int64_t n = headCount(line, QLatin1Char('T'), "node type");
        line = nextLine(text);
        std::int64_t form = 0, decoration = 0;
        fw::Fields f;
        for (std::int64_t i = 0; i < n; ++i, line = nextLine(text)) {
            f.assign(line, delimiter);
            std::int64_t state = 0, pen = 1;
            for (const Shape& s : kShapes)
                if (s.code == number(f, 3)) {
                    form = s.form;
                    decoration = s.decoration;
                    state = s.state;
                    pen = s.pen;
                }
            fw::Color frame, fill = fw::rgb(255, 255, 255), textColour;
            std::int64_t size = 9;
            if (!f.view(4).isEmpty()) {
                pen = item(f.view(4), 4);
                frame = colour(f.view(4));
            }
            if (!f.view(5).isEmpty())
                fill = colour(f.view(5));
            if (!f.view(6).isEmpty()) {
                size = item(f.view(6), 2);
                textColour = colour(f.view(6));
            }
            AddStyle(f.text(8), form, decoration, AppSettings().Font, textColour, size, state, frame, fill, pen,
                     textColour, 0, 0, 0, QString());
        }
        n = headCount(line, QLatin1Char('N'), "node");
        line = nextLine(text);
        for (std::int64_t i = 0; i < n; ++i, line = nextLine(text)) {
            f.assign(line, delimiter);
            const std::int64_t left = number(f, 4), top = number(f, 5);
            AddNode(number(f, 2), left, top, number(f, 6) - left, number(f, 7) - top, backslashLines(f.text(8)),
                    QString(), 0, false);
        }
        n = headCount(line, QLatin1Char('A'), "link");
        line = nextLine(text);
        for (std::int64_t i = 0; i < n; ++i, line = nextLine(text)) {
            f.assign(line, delimiter);
            const std::int64_t start = number(f, 1), end = number(f, 2);
            if (start < 0 || end < 0 || start >= Nodes.count() || end >= Nodes.count())
                nettext::failLinkEnd(i, Nodes.count());
            AddLink(Nodes[start], Nodes[end], 0, -1, 0, QString());
        }
        checkExtents();
        SurroundRectNormal();
    });
}

void Map::FixSocionets(std::int64_t cutoffIndex) {
    // Three node types at least are reordered; a net with fewer is left alone.
    if (!LinksManaged() || Styles.count() < 3)
        return;
    if (cutoffIndex >= 0 && cutoffIndex < Nodes.count())
        setCutoffNode(Nodes[cutoffIndex]);
    // A, B, C, D… becomes C, B, A, D…, then "Link label" goes in front.
    const fw::Ref<Style> a = Styles[0];
    Styles[0] = Styles[2];
    Styles[2] = a;
    checkRoom(Styles.count(), 1, "node");
    Styles.insert(0, Style::Make(QStringLiteral("Link label"), 0, 0, AppSettings().Font, fw::Color(), 9, 1040,
                                 fw::Color(), mBackColor, 0, fw::Color(), -2, -2, 0, QString()));
    for (const fw::Ref<Node>& n : Nodes) {
        switch (n->type) {
        case 0:
            n->type = 3;
            break;
        case 1:
            n->type = 2;
            break;
        case 2:
            n->type = 1;
            break;
        case -1:  // chart nodes have no type
            break;
        default:
            n->type += 1;
            break;
        }
    }
}

} // namespace tv
