// The class net: the classes, the constructs' categories and the elements of
// a grid drawn as one logic net from sub-maps, part under part, with
// "Includes" links between the parts.
#include <algorithm>
#include <vector>

#include "analysis/SubMapClass.h"
#include "analysis/charts/SubMaps.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/cCatInclusion.h"
#include "grid/cClasses.h"
#include "net/Map.h"
#include "net/MapU.h"
#include "net/MapWindowInterface.h"
#include "net/Node.h"

namespace tv {

// Changes the caller's flags in place, and at least one of them is true on return. With no
// classes, a tick on classes alone becomes constructs alone, while a tick on elements stays and
// adds nothing. With classes, ticks are left as they are unless all three are off.
void cClasses::SettleChoices(bool hasClasses, bool& byElements, bool& byClasses, bool& byConstructs) {
    if (!hasClasses) {
        byClasses = false;
        if (!byElements && !byConstructs)
            byConstructs = true;
    } else if (!byElements && !byClasses && !byConstructs) {
        byClasses = true;
    }
}

// Two passes over the classes: those that can be ordered are linked as they are made, since the
// ones they refer to are already in classNodes; those in a circle are all made first and linked
// afterwards. Sub-maps enter part in the same sequence as their entries in levels, which
// LayoutHierarchy pairs by position.
fw::Ref<SubMaps> cClasses::ExportNetClasses(Map& net, bool asRules, bool group) {
    const QString kindWord = asRules ? QStringLiteral("Rules") : QStringLiteral("Cases");
    auto part = fw::Ref<SubMaps>::make(net);
    const auto linkTypes = net.GetLinkDirectory();
    SubMapClass::Directory classNodes;
    const cDepSort sorter = GetDependencySort();
    // The order as far as it goes; classes that cannot be ordered (a circle)
    // follow in a last row, linked once all are drawn.
    std::vector<std::int64_t> order = sorter.GetSort();
    std::vector<std::int64_t> levels = sorter.GetLevels();
    // Takes the last level as the highest: levels 0, 0, 1 put the circular classes in row 2, and
    // with nothing ordered they start at row 0.
    const std::int64_t lastRow = levels.empty() ? 0 : levels.back() + 1;
    const std::vector<std::int64_t> unordered = sorter.Unsorted();
    for (const std::int64_t i : order) {
        const auto c = GetClass(i);
        auto sub = fw::Ref<SubMapClass>::make(net, *c, asRules, linkTypes, classNodes, group);
        part->AddItem(sub);
        // Entered only after its own sub-map is made, so that classes later in the order find it.
        classNodes[c.get()] = sub;
    }
    std::vector<fw::Ref<SubMapClass>> late;
    for (const std::int64_t i : unordered) {
        const auto c = GetClass(i);
        // The empty directory keeps the constructor from linking to only those circle members that
        // happen to be drawn already; AddClassLinks makes these links below.
        auto sub = fw::Ref<SubMapClass>::make(net, *c, asRules, linkTypes, SubMapClass::Directory(), group);
        part->AddItem(sub);
        classNodes[c.get()] = sub;
        late.push_back(sub);
        // Keeps one level per sub-map; order itself is not extended.
        levels.push_back(lastRow);
    }
    // Entry k of late and of unordered is the same class, as both were filled in one loop.
    for (std::size_t k = 0; k < late.size(); ++k)
        late[k]->AddClassLinks(*GetClass(unordered[k]), asRules, linkTypes, classNodes);
    part->LayoutHierarchy(levels, 14, 14);
    part->AddEnclosure(kindWord, GetFrame());
    return part;
}

fw::Ref<SubMaps> cClasses::ExportNetConstructs(Map& net) {
    auto part = fw::Ref<SubMaps>::make(net);
    // Used without a nil test: ExportNet has already made sure that the grid exists.
    const auto grid = itsGrid();
    const std::int64_t includes = SubMapClass::LinkType(net.GetLinkDirectory(), QStringLiteral("Includes"));
    // Wrapping is off only while the sub-maps are made. It is then set to true, not to an earlier
    // value, so the style ends up wrapping in any case.
    net.setStyleWrap(QStringLiteral("Concept"), false);
    for (const fw::Ref<Construct>& c : grid->Constructs->GetConstructs())
        part->AddItem(c->GetCatInclusion()->MakeSubMap(net, includes, true));
    net.setStyleWrap(QStringLiteral("Concept"), true);
    part->LayoutH(6);
    part->SetupRect();
    return part;
}

fw::Ref<SubMaps> cClasses::ExportNetElements(Map& net, bool classesShown) {
    auto part = fw::Ref<SubMaps>::make(net);
    const auto grid = itsGrid();
    const std::int64_t includes = SubMapClass::LinkType(net.GetLinkDirectory(), QStringLiteral("Includes"));
    const std::int64_t ne = grid->Elements->Count();
    std::vector<std::int64_t> levels(std::size_t(ne), 0);
    net.setStyleWrap(QStringLiteral("Concept"), false);
    for (std::int64_t i = 0; i < ne; ++i) {
        auto sub = fw::Ref<SubMap>::make(net, QStringLiteral("ε") + QString::number(i + 1));
        sub->AddLinkedNode(grid->Elements->GetElement(i)->name, includes, true);
        // Empty values are left out, so an element gets no blank nodes.
        QStringList values;
        for (const QString& v : grid->Constructs->GetCatE(i, classesShown))
            if (!v.isEmpty())
                values << v;
        sub->AddLinkedNodes(values, includes, true);
        sub->LayoutAttR(28, 6);
        sub->Group();
        part->AddItem(sub);
        // Integer division fills the rows: elements 0 to 4 go to row 0, 5 to 9 to row 1, so 12
        // elements give rows of 5, 5 and 2.
        levels[std::size_t(i)] = i / 5;
    }
    net.setStyleWrap(QStringLiteral("Concept"), true);
    part->LayoutHierarchy(levels, 6, 6);
    part->AddEnclosure(classesShown ? QStringLiteral("Collection") : QStringLiteral("Cases"), GetFrame());
    return part;
}

// Takes the three choices as given, without settling them. The parts are made first, then linked,
// then stacked, because the links need the frame nodes that the parts create.
void cClasses::ExportNet(Map& net, bool asRules, bool elements, bool classes, bool constructs) {
    const fw::Ref<Grid> grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    const QString kindWord = asRules ? QStringLiteral("Rules") : QStringLiteral("Cases");
    const fw::FolderItem file = grid->itsFile();
    net.AddCreator(QStringLiteral("Classes"), kindWord, file, fw::FolderItem());
    const auto linkTypes = net.GetLinkDirectory();
    // Rows by position, in the order in which items enter top: constructs, classes, elements,
    // file. Parts not shown shift the others up: classes and elements alone get rows 0 and 1. The
    // list may be longer than the number of items.
    std::vector<std::int64_t> levels{0, 1, 2, 1};
    fw::Ref<SubMaps> classPart, constructPart, elementPart;
    if (classes)
        classPart = ExportNetClasses(net, asRules, true);
    if (constructs)
        constructPart = ExportNetConstructs(net);
    if (elements)
        elementPart = ExportNetElements(net, classes);
    const std::int64_t includes = SubMapClass::LinkType(linkTypes, QStringLiteral("Includes"));
    // The flags are tested before the parts, since a part not asked for is a nil reference. The
    // elements' frame serves only when there is no class frame to link.
    if (constructs && classes && classPart->GetNode())
        constructPart->AddLinks(classPart->GetNode(), includes, true);
    else if (constructs && elements && elementPart->GetNode())
        constructPart->AddLinks(elementPart->GetNode(), includes, true);
    SubMaps top(net);
    if (constructs)
        top.AddItem(constructPart);
    if (classes)
        top.AddItem(classPart);
    if (elements)
        top.AddItem(elementPart);
    // Without elements the file would be the third item and take their row 2; dropping that entry
    // leaves 0, 1, 1 and puts it beside the classes.
    if (!elements)
        levels.erase(levels.begin() + 2);
    if (classes && constructs && !file.isNull())
        if (const auto fileNode = net.AddFileNode(file))
            top.AddItem(fileNode);
    top.LayoutHierarchy(levels, 14, 14);
    // Comes after the layout, which moves the nodes that the links join.
    net.CalcLinks(false);
    net.SurroundRectNormal();
}

void cClasses::ExportNet(bool asRules, bool elements, bool classes, bool constructs) {
    const fw::Ref<Grid> grid = itsGrid();
    if (!grid)
        throw fw::NilObjectException(QStringLiteral("The class list has no grid"));
    const QString title = grid->GetShownIdentifier() + QStringLiteral(" Net Representing Classes as ") +
                          (asRules ? QStringLiteral("Rules") : QStringLiteral("Cases"));
    // Both an unset factory and one that returns nil lead to a net without a window.
    const auto window = MapWindowInterface::Construct ? MapWindowInterface::Construct() : fw::Ref<MapWindowInterface>();
    fw::Ref<Map> net;
    if (window) {
        net = window->itsMap();
        // Must precede ExportNet, which looks up the "Includes" link type in the net.
        MapU::AddLogicStyles(*net);
        net->setData(QStringLiteral("LastScript"), QStringLiteral("CNet"));
        window->setTitle(title);
    } else {
        net = MapU::MakeLogicMap();
    }
    ExportNet(*net, asRules, elements, classes, constructs);
    if (window) {
        window->Init();
        window->WindowSize(100, 100);
    }
}

} // namespace tv
