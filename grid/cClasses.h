#pragma once
// A grid's class list: its classes of elements (cClass) in the list's own
// order, a class's place being its number wherever classes are referred to
// by number. The grid owns the list; its native text keeps one class line
// per class (Grid::mClassRecords), which Load reads into the list and Store
// writes back from it, in dependency order.
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include <QList>
#include <QString>

#include "framework/core/Array.h"
#include "framework/core/Ref.h"
#include "grid/cClass.h"
#include "grid/cDepSort.h"
#include "util/VariantVector.h"

namespace fw {
class MenuItem;
}

namespace tv {

class Construct;
class Grid;
class Map;
class OStream;
class SubMaps;

class cClasses : public VariantVector {
public:
    cClasses() = default;
    QString className() const override { return QStringLiteral("cClasses"); }

    // An empty list linked weakly to the grid.
    explicit cClasses(const fw::Ref<Grid>& grid) : grid_(grid) {}

    fw::Ref<Grid> itsGrid() const { return grid_.lock(); }
    void setitsGrid(const fw::Ref<Grid>& grid) { grid_ = grid; }
    // The list's report stream: the last one while somebody holds it, else a
    // new report window "Classes " and the grid's identifier (the log
    // without windows), its styles those of the grid's classes.
    fw::Ref<OStream> itsWS();
    void setitsWS(const fw::Ref<OStream>& stream) { wrWS_ = stream; }

    // Appends the class as it is.
    void Add(const fw::Ref<cClass>& c);
    // The place of the first class of that name (case ignored), or -1.
    std::int64_t Get(const QString& name);
    // Class i from 0; nil past the last class; OutOfBoundsException below 0.
    virtual fw::Ref<cClass> GetClass(std::int64_t i);
    std::int64_t IndexOf(const cClass& c) const;
    // One entry per class: its name, tagged prefix TAB TAB place
    // (grid/ui/GridMenus.cpp).
    void BuildPopMenu(fw::MenuItem& menu, const QString& prefix);
    // Each class's idx becomes its place in the list.
    void Setidx();
    // The classes put so that the keys ascend (key j belongs to class j);
    // the keys are sorted along. A key list of another length changes nothing.
    void SortFrom(std::vector<std::int64_t>& keys);
    // A list for the same grid with a copy of every class, in order.
    fw::Ref<cClasses> Clone();

    // The list from the grid's class lines: every record read first, then
    // the class terms resolved by record number, then the classes put in the
    // order of the lines' first fields. Returns why the lines cannot be
    // read ("class record D3: …"), or "" once the list holds them; on a
    // failure the list is left as it was.
    QString Load();
    // The grid's class lines from the list: validated first, then the
    // classes in dependency order (those that cannot be ordered after the
    // others), each line's first field its place in the list.
    void Store();

    // The classes numbered, their records added in list order, sorted.
    cDepSort GetDependencySort();
    // Every class's cover, in dependency order; a circle among the
    // descriptions is reported in an alert that names the classes left
    // out, whose covers are cleared.
    void SetupCover(Grid& grid);
    void SetupCover();
    // For every class not listed and every listed class that it refers to,
    // the pair (referring place, referred place); true when there is one.
    bool DependentClasses(const std::vector<std::int64_t>& indexes,
                          std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    // For every class with a term on a construct at one of the positions, the
    // pair (class place, construct position); true when there is one.
    bool DependentConstructs(const fw::Array<std::int64_t>& positions,
                             std::vector<std::pair<std::int64_t, std::int64_t>>& pairs);
    // The classes that class `index` may use without a circle: every class
    // in list order but that one and those that refer to it, directly or
    // through others. Each class's idx becomes its place first.
    std::vector<fw::Ref<cClass>> GetIndependent(std::int64_t index);
    // Adds the places of every class that refers to class n, directly or
    // through others; places already in `found` are skipped.
    void GetDepends(std::set<std::int64_t>& found, std::int64_t n);
    // Every class drops the terms that no longer hold; one left empty by
    // that is removed; again until nothing changes. True when any class changed.
    bool ValidateClasses();
    // The grid's "frame", or its term for an element.
    QString GetFrame() const;

    // The classes as elements (cases) or constructs (rules), in dependency
    // order, only the selected ones when asked. A circle among the
    // descriptions is reported in an alert and the work goes on. A class
    // whose cases pass the grid's element limit has none; the alert "Too
    // many cases" names the classes to be added that lost theirs that way,
    // or whose cases rest on such a class.
    void AddCasesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly);
    void AddRulesToGrid(const fw::Ref<Grid>& grid, bool selectedOnly);

    // While one lives, the list tells a circle among its descriptions once:
    // a command that sets the covers up, adds the classes and shows them
    // again says it once, the next command again.
    class OneCircleAlert {
    public:
        explicit OneCircleAlert(const fw::Ref<cClasses>& list) : list_(list) { ++list_->circleScopes_; }
        ~OneCircleAlert() {
            if (--list_->circleScopes_ == 0)
                list_->circleTold_ = false;
        }
        OneCircleAlert(const OneCircleAlert&) = delete;
        OneCircleAlert& operator=(const OneCircleAlert&) = delete;

    private:
        fw::Ref<cClasses> list_;
    };
    // The number of elements that AddCasesToGrid would add, counting no
    // further than `limit` (limit + 1 when there would be more).
    std::int64_t CountCases(const fw::Ref<Grid>& grid, bool selectedOnly, std::int64_t limit = INT64_MAX);
    // Kind 0: the descriptions, 1: the logic text, both into itsWS; 2: the
    // class net in a new net window; any other kind nothing.
    void ExportClasses(bool asRules, std::int64_t kind, bool elements, bool classes, bool constructs);
    // The descriptions in words or in logic notation, each under a title
    // paragraph made of the grid's identifier and the kind.
    void ExportDescriptions(OStream& out, bool asRules);
    void ExportLogic(OStream& out, bool asRules);
    // One line per class: its number from 1 in "###", ": " and its class
    // line; then an empty line. The list is validated first, so that no
    // line names a class or construct that has gone.
    void DumpClasses(OStream& out);
    // The parts a classification or an export shows, from the boxes ticked:
    // without a class no class part, and the construct part unless elements
    // or constructs were asked for; with classes and no box ticked, the class part.
    static void SettleChoices(bool hasClasses, bool& byElements, bool& byClasses, bool& byConstructs);

    // The class net drawn into `net`, which holds the logic net's types:
    // the constructs' category clusters at the top, the classes below them
    // (a row per dependency level, in a "Rules" or "Cases" frame), the
    // elements below those, as the three choices ask; "Includes" links from
    // the classes' frame (else the elements') to each construct's frame;
    // the grid's file beside the classes. The net ends starting at 0, 0.
    void ExportNet(Map& net, bool asRules, bool elements, bool classes, bool constructs);
    // The class net in a new net window (MapWindowInterface), titled after
    // the grid and the kind.
    void ExportNet(bool asRules, bool elements, bool classes, bool constructs);
    // The parts of the class net.
    fw::Ref<SubMaps> ExportNetClasses(Map& net, bool asRules, bool group);
    fw::Ref<SubMaps> ExportNetConstructs(Map& net);
    fw::Ref<SubMaps> ExportNetElements(Map& net, bool classesShown);

private:
    // The dependency order with the classes that cannot be ordered; alerts
    // once when asked.
    cDepSort dependencyOrder(bool alert);
    bool validate();

    fw::WeakRef<Grid> grid_;
    fw::WeakRef<OStream> wrWS_;
    int circleScopes_ = 0;     // OneCircleAlert scopes alive
    bool circleTold_ = false;  // a circle was told within them
};

} // namespace tv
