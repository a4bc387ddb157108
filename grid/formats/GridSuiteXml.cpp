// GridSuite XML documents: a header (topic, name, date, interviewer, comment),
// the elements with their ids and notes, the constructs with their poles and
// notes, and a ratings section that sets the scale, makes the constructs and
// places each rating by its element and construct ids (or, when any id is
// unknown, every rating by its position).
//
// Malformed content (a child without content, a rating beyond the last cell)
// answers false like a document that is not well-formed: a reader must never
// let a foreign file raise an internal error.
#include <cmath>

#include <QHash>
#include <QList>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "framework/core/Xml.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/Ratings.h"
#include "grid/formats/GridForeignKit.h"

namespace tv {

namespace {

bool nodeNamed(const fw::XmlNode& node, const char* name) { return fw::sameText(node.name(), QString::fromLatin1(name)); }

// The text of a node is the value of its first child; false when it has none.
bool nodeText(const fw::XmlNode& node, QString& text) {
    const fw::XmlNode first = node.firstChild();
    if (first.isNull())
        return false;
    text = first.value();
    return true;
}

// The element children of a node: comments and processing instructions are
// not part of the grid.
QList<fw::XmlNode> elementsOf(const fw::XmlNode& node) {
    QList<fw::XmlNode> out;
    const int n = node.childCount();
    for (int i = 0; i < n; ++i) {
        fw::XmlNode child = node.child(i);
        if (child.type() == fw::XmlElementNode)
            out.append(child);
    }
    return out;
}

std::int64_t wholeAttribute(const fw::XmlNode& node, const char* name) {
    return fw::toInt64(std::trunc(fw::val(node.getAttribute(QString::fromLatin1(name)))));
}

struct PendingConstruct {
    QString left, right, note, id;
};

struct Rating {
    QString constructId, elementId, text;
};

// The reader of both forms. `byIdsOnly` is the older form: each rating is
// placed as soon as it is read, by its ids alone, and the first unknown id
// answers false (ratings placed before it stay); there is no placement by
// position.
bool readGridSuite(Grid& grid, const QString& text, bool byIdsOnly) {
    auto& Elements = grid.Elements;
    auto& Constructs = grid.Constructs;
    // Each ratings section makes every construct listed so far again, and an
    // element after them adds a value to every construct: a few bytes can
    // claim many cells. Before either is made, the constructs stay within the
    // grid's limits and their cells within the free cells plus the
    // document's length, as the native reader asks of its element records.
    // A construct itself, with its poles, note and value list, takes about
    // the memory of this many values, and counts so: sections over few
    // elements are then no cheap way to make constructs either.
    constexpr std::int64_t kConstructCells = 64;
    auto roomFor = [&grid, &text](std::int64_t nc, std::int64_t ne) {
        if (!foreign::withinLimits(grid, ne, nc))
            return false;
        if (GridU::CellsVouchedFor(nc * (ne + kConstructCells), text.size()))
            return true;
        grid.NotRead(QStringLiteral("the ratings sections and elements make more cells than the document holds"));
        return false;
    };
    try {
        fw::XmlDocument doc;
        doc.loadXml(text);
        const fw::XmlNode root = doc.documentElement();
        if (root.isNull())
            return false;
        QList<PendingConstruct> pending;
        QHash<QString, std::int64_t> elementIds;
        QHash<QString, std::int64_t> constructIds;

        for (const fw::XmlNode& part : elementsOf(root)) {
            if (nodeNamed(part, "header")) {
                QString annotation = QStringLiteral("GridSuite:");
                for (const fw::XmlNode& child : elementsOf(part)) {
                    QString value;
                    if (!nodeText(child, value))
                        continue;
                    if (nodeNamed(child, "topic"))
                        grid.setData(QStringLiteral("Context"), value);
                    else if (nodeNamed(child, "name"))
                        grid.setData(QStringLiteral("Name"), value);
                    else if (nodeNamed(child, "date") && !value.isEmpty())
                        annotation += QStringLiteral("  Date = \"") + value + QLatin1Char('"');
                    else if (nodeNamed(child, "interviewer") && !value.isEmpty())
                        annotation += QStringLiteral("  Interviewer = \"") + value + QLatin1Char('"');
                    else if (nodeNamed(child, "comment"))
                        grid.setData(QStringLiteral("Note"), value);
                }
                grid.setData(QStringLiteral("Annotation"), annotation);
            } else if (nodeNamed(part, "elements")) {
                for (const fw::XmlNode& child : elementsOf(part)) {
                    QString value;
                    if (!nodeText(child, value))
                        return false;
                    const QString id = child.getAttribute(QStringLiteral("id"));
                    if (nodeNamed(child, "element")) {
                        if (!roomFor(Constructs->Count(), Elements->Count() + 1))
                            return false;
                        grid.AddElement(value, QString(), 1, QStringLiteral("?"));
                        elementIds.insert(id, Elements->Count() - 1);
                    } else if (nodeNamed(child, "comment") && Elements->Count() > 0) {
                        Elements->GetElement(Elements->Count() - 1)->note = value;
                    }
                }
            } else if (nodeNamed(part, "constructs")) {
                for (const fw::XmlNode& child : elementsOf(part)) {
                    if (!nodeNamed(child, "construct"))
                        continue;
                    PendingConstruct c;
                    c.id = child.getAttribute(QStringLiteral("id"));
                    int poles = 0;
                    for (const fw::XmlNode& item : elementsOf(child)) {
                        QString value;
                        if (!nodeText(item, value))
                            return false;
                        if (nodeNamed(item, "pole")) {
                            if (poles == 0)
                                c.left = value;
                            else if (poles == 1)
                                c.right = value;
                            poles = std::min(poles + 1, 2);
                        } else if (nodeNamed(item, "comment")) {
                            c.note = value;
                        }
                    }
                    pending.append(c);
                }
            } else if (nodeNamed(part, "ratings")) {
                const std::int64_t minimum = wholeAttribute(part, "min");
                const std::int64_t maximum = wholeAttribute(part, "max");
                if (minimum < -99 || maximum > 99 || minimum >= maximum)
                    return false;
                grid.setData(QStringLiteral("MinR"), minimum);
                grid.setData(QStringLiteral("MaxR"), maximum);

                const std::int64_t ne = Elements->Count();
                if (!roomFor(Constructs->Count() + pending.size(), ne))
                    return false;
                for (const PendingConstruct& p : pending) {
                    auto c = fw::Ref<Ratings>::make();
                    c->Constructor(grid.self(), ne, minimum, maximum, p.left, p.right, QString(), p.note);
                    Constructs->Push(c);
                    constructIds.insert(p.id, Constructs->Count() - 1);
                }

                QList<Rating> ratings;
                bool unknown = false;
                for (const fw::XmlNode& child : elementsOf(part)) {
                    Rating r;
                    if (!nodeText(child, r.text))
                        return false;
                    r.elementId = child.getAttribute(QStringLiteral("ele_id"));
                    r.constructId = child.getAttribute(QStringLiteral("con_id"));
                    if (!elementIds.contains(r.elementId) || !constructIds.contains(r.constructId))
                        unknown = true;
                    if (byIdsOnly) {
                        if (unknown)
                            return false;
                        Constructs->GetConstruct(constructIds.value(r.constructId))
                            ->SetValStr(elementIds.value(r.elementId), r.text);
                        continue;
                    }
                    ratings.append(r);
                }
                if (!unknown) {
                    for (const Rating& r : ratings)
                        Constructs->GetConstruct(constructIds.value(r.constructId))
                            ->SetValStr(elementIds.value(r.elementId), r.text);
                } else {
                    // One id unknown and the ids cannot be trusted: the ratings
                    // fill the cells construct by construct in element order.
                    std::int64_t k = 0, j = 0;
                    for (const Rating& r : ratings) {
                        if (ne == 0 || k >= Constructs->Count())
                            return false;
                        Constructs->GetConstruct(k)->SetValStr(j, r.text);
                        if (++j == ne) {
                            j = 0;
                            ++k;
                        }
                    }
                }
            }
        }
        return true;
    } catch (const fw::XMLException&) {
        return false;
    }
}

} // namespace

bool Grid::DecodeGridSuite(const QString& text) { return readGridSuite(*this, text, false); }

bool Grid::DecodeGridSuite1(const QString& text) { return readGridSuite(*this, text, true); }

} // namespace tv
