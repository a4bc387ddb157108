#pragma once
// The class grids of a grid-collection window, kept apart from its grids. A
// selection tag's first field is the number of its class grid here (its
// position, from 0); the list routes each query by it. A tag whose number
// names no class grid, or whose first field is missing, answers nil, 0 or
// the empty text and touches no class grid.
//
//   tv::cClassGrids list(window);
//   list.Add(classGrid);
//   list.Register("All", everyGrid);
//   auto menu = list.BuildPopMenu("");       // every class and category of every class grid
//   list.Query("All", "0\t\t2");            // grids of class 2 of class grid 0
//
// Numbers are positions: deleting a class grid renumbers those after it.
// Every Register reaches every class grid, so class grid 0 answers for the
// list whether a key is registered.
#include <cstdint>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "analysis/cClassGrid.h"
#include "framework/core/Array.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Ref.h"

namespace fw {
class MenuItem;
class PopupMenu;
} // namespace fw

namespace tv {

class BitVector;
class Grid;
class GridVector;

class cClassGrids : public fw::Object {
public:
    // The window is held weakly and never called.
    explicit cClassGrids(QObject* window = nullptr);
    QString className() const override { return QStringLiteral("cClassGrids"); }

    // --- the list ----------------------------------------------------------------
    void Add(const fw::Ref<Grid>& grid);
    std::int64_t Bound() const { return mCG.count() - 1; }
    // Nothing for a position outside the list.
    void Delete(std::int64_t index);
    bool HasGrids() const { return !mCG.isEmpty(); }
    fw::Ref<cClassGrid> GetClassGrid(std::int64_t index) const;
    QObject* itsGW() const { return mWindow.data(); }
    void setitsGW(QObject* window) { mWindow = window; }

    // --- menus (built by the window library) ---------------------------------------
    // One row per class grid, named; the last selected. Answers HasGrids.
    bool SetupMenu(fw::PopupMenu& popup);
    // Nil for an empty list. Otherwise the first entry (text and tag) when
    // not empty, then each class grid's entries with its number as prefix,
    // a separator "-" between class grids.
    std::unique_ptr<fw::MenuItem> BuildPopMenu(const QString& firstEntry);

    // --- registration -----------------------------------------------------------------
    void Register(const QString& key, const fw::Ref<GridVector>& set);
    bool IsRegistered(const QString& key) const;
    fw::Ref<GridVector> GetGV(const QString& key) const;

    // --- queries by selection tag ---------------------------------------------------------
    std::optional<fw::Array<std::int64_t>> Query(const QString& key, const QString& tag);
    std::int64_t QueryN(const QString& key, const QString& tag);
    std::optional<fw::Array<fw::Ref<Grid>>> QueryG(const QString& key, const QString& tag);
    fw::Ref<BitVector> QueryBV(const QString& key, const QString& tag);
    std::int64_t QueryNI(const QString& key, const QString& tag, bool constructs);
    QString MakeLabel(const QString& tag);
    // constructName is left unchanged when no class grid has the tag's number.
    QString GetValueName(const QString& tag, QString& constructName);

    // --- queries by number ------------------------------------------------------------------
    QString MakeCoverLabel(const QString& key, std::int64_t index) const;
    std::int64_t GetCoverN(const QString& key, std::int64_t index, std::int64_t& paired, std::int64_t& grids) const;

    // Adds each class grid's file path with its number to the map (a new
    // one whose paths compare exactly, letter case included, when nil; a
    // map given should be made so too); a class grid without a file, or
    // whose path is mapped already, goes to `problems`.
    fw::Ref<fw::Dictionary> GetGridMap(fw::Array<std::int64_t>& problems, fw::Ref<fw::Dictionary> map) const;

    fw::Array<fw::Ref<cClassGrid>> mCG;

private:
    // The class grid the tag's first field names; nil when none.
    fw::Ref<cClassGrid> route_(const QString& tag) const;

    QPointer<QObject> mWindow;
};

} // namespace tv
