#pragma once
// A class grid of a grid collection: a grid whose data holds "ClassFlags"
// and whose elements each stand for one grid of the collection, named with
// that grid's identifier (Grid::MakeGridID with those flags). Its classes
// and categories pick groups of grids.
//
// A choice is a selection tag of three TAB-separated fields: the class
// grid's number in its list (ignored here), then an empty field and a class
// number, or a construct number and a category (label) index, all from 0.
// Grid sets are registered under keys ("All", "Select", "Content"); each
// query names the key of the set whose grids it answers.
//
//   tv::cClassGrid cg(classGrid);
//   cg.Register("All", set);
//   cg.Query("All", "0\t2\t1");       // numbers of the grids in category 1 of construct 2
//   cg.MakeLabel("0\t2\t1");          // "Setting is clinic"
//
// The element map and the flags are read once, when the object is made. A
// name that two elements share pairs its first element; the others are
// reported once and stand for no grid. An unregistered key answers nil, 0
// or the empty text; a tag naming no class or construct raises the grid's
// own error.
#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

#include "analysis/cClassMaps.h"
#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace fw {
class MenuItem;
}

namespace tv {

class BitVector;
class Grid;
class GridVector;

class cClassGrid : public fw::Object {
public:
    explicit cClassGrid(const fw::Ref<Grid>& grid);
    QString className() const override { return QStringLiteral("cClassGrid"); }

    // The "Name" data value, or the file name without its extension.
    QString GetName();
    // The class grid as last saved, in a new grid window through the
    // application's grid opener; false when it has no file, when no window
    // can be made, or when the file cannot be read or no longer reads as a
    // grid (then an alert says why and nothing opens).
    bool OpenGrid();
    // New maps for the set under the key, replacing any earlier ones.
    void Register(const QString& key, const fw::Ref<GridVector>& set);
    fw::Ref<cClassMaps> GetRegistered(const QString& key) const;
    bool IsRegistered(const QString& key) const;
    fw::Ref<GridVector> GetGV(const QString& key) const;

    // One entry per class, then a submenu per construct with an entry per
    // label; the tags are selection tags with the prefix as field 1 (built
    // by the window library).
    void BuildPopMenu(fw::MenuItem& menu, const QString& prefix);
    // "construct is label", or the class's name.
    QString MakeLabel(const QString& tag);
    // The label (constructName the construct's name), or the class's name
    // (constructName empty).
    QString GetValueName(const QString& tag, QString& constructName);

    std::optional<fw::Array<std::int64_t>> Query(const QString& key, const QString& tag);
    std::int64_t QueryN(const QString& key, const QString& tag);
    std::optional<fw::Array<fw::Ref<Grid>>> QueryG(const QString& key, const QString& tag);
    fw::Ref<BitVector> QueryBV(const QString& key, const QString& tag);
    // The constructs (or elements) in the order lists of the chosen grids.
    std::int64_t QueryNI(const QString& key, const QString& tag, bool constructs);
    QString MakeCoverLabel(const QString& key) const;
    // 0, with paired and grids unchanged, when the key is not registered.
    std::int64_t GetCoverN(const QString& key, std::int64_t& paired, std::int64_t& grids) const;

    fw::Ref<Grid> mGrid;
    // Element name → element index, the first element of each name.
    fw::Ref<fw::Dictionary> mMap;
    fw::Ref<fw::Dictionary> mRegistered;
    std::int64_t idflg = 0;
    // Names shared by more than one element, each once.
    QStringList mSharedNames;

private:
    // The class grid's cover of the tag, over its elements.
    fw::Ref<BitVector> cover_(const QString& tag);
};

} // namespace tv
