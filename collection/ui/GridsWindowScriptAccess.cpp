// What scripts read and set of the collection window by keys: the list
// (its size, selection, rows, a grid found by a keyed value), the settings
// line, the script page's fields and layout, and the SOCIO analysis's
// kind with its settings kept in a named dictionary of the script's store.
// The number of arguments chooses among the keys; whatever fails leaves as
// "gGet(…)" with the arguments, keeping its kind.
#include "analysis/GridSOCIO.h"
#include "analysis/cDistribGrids.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "grid/GridException.h"
#include "util/ExtendsU.h"
#include "util/KeyedCall.h"
#include "util/ui/cListBox.h"

namespace tv {

namespace {

using KeyedCall::Is;

int rowArgument(const fw::Variant& v) { return int(fw::toInt64(fw::val(v.toString()))); }

} // namespace

QString GridsWindow::SocioQuery(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries) {
    if (args.count() == 1) {
        // A query starts the run the answer needs; its result comes later.
        if (itsSOCIO.isNil() && !mSocioRunning)
            DoSocio();
    } else {
        GetSocioState(ExtendsU::hAdd(dictionaries, args[1], true));
    }
    const QString letter = GetSocioState();
    if (letter == QLatin1String("X") && itsDistrib.isNil())
        itsDistrib = fw::Ref<cDistribGrids>::make(GridSet(false), GetTitleStr(QString(), QString(), true));
    return letter;
}

fw::Variant GridsWindow::SocioGet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                                  const fw::Ref<fw::Dictionary>& vectors) {
    (void)vectors;
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> fw::Variant {
        const qsizetype n = args.count();
        if (n == 0)
            throw GridException(QString());
        const fw::Variant& key = args[0];
        if (n == 1) {
            if (Is(key, "NG"))
                return std::int64_t(LFiles->rowCount());
            if (Is(key, "Select"))
                return GetSelectedStr();
            if (Is(key, "Socio"))
                return SocioQuery(args, dictionaries);
            if (Is(key, "Settings"))
                return GetSettings();
        } else if (n == 2) {
            if (Is(key, "Grid"))
                return GetGridStr(rowArgument(args[1]));
            if (Is(key, "Select"))
                return GetSelect(rowArgument(args[1]));
            if (Is(key, "Field"))
                return FieldRead(args[1].toString());
            if (Is(key, "Socio"))
                return SocioQuery(args, dictionaries);
        } else if (n == 3) {
            if (Is(key, "Find"))
                return std::int64_t(FindGrid(args[1].toString(), args[2].toString(), false));
            if (Is(key, "FindAbbreviated"))
                return std::int64_t(FindGrid(args[1].toString(), args[2].toString(), true));
        } else if (Is(key, "xxx")) {
            return fw::Variant();
        }
        throw GridException(QString());
    });
}

void GridsWindow::SocioSet(const fw::Array<fw::Variant>& args, const fw::Ref<fw::Dictionary>& dictionaries,
                           const fw::Ref<fw::Dictionary>& vectors, fw::Ref<Grid>& grid) {
    (void)vectors;
    KeyedCall::Run<GridException>("gGet", args, [&] {
        const qsizetype n = args.count();
        if (n == 0)
            throw GridException(QString());
        if (n >= 4)
            return;   // nothing to do, and nothing fails
        const fw::Variant& key = args[0];
        // The snapshot kept under the name must be a dictionary.
        const auto snapshot = [&](const fw::Variant& name) {
            if (!dictionaries->hasKey(name))
                throw fw::KeyNotFoundException(QString());
            return dictionaries->lookup(name, fw::Variant()).toObject().cast<fw::Dictionary>();
        };
        if (n == 1 && Is(key, "Socio")) {
            SetSocioState(snapshot(QString()));
        } else if (n == 2 && Is(key, "Grid")) {
            grid = GetGrid(rowArgument(args[1]));
        } else if (n == 2 && Is(key, "Select")) {
            SetSelected(args[1].toString());
        } else if (n == 2 && Is(key, "Socio")) {
            SetSocioState(snapshot(args[1]));
        } else if (n == 2 && Is(key, "Means")) {
            // Without distributions the current grid stays as it was.
            if (!itsDistrib.isNil())
                if (const fw::Ref<Grid> mean = MakeMeanGrid(fw::toInt64(fw::val(args[1].toString()))))
                    grid = mean;
        } else if (n == 2 && Is(key, "Configure")) {
            FieldsConfigure(args[1].toString());
        } else if (n == 3 && Is(key, "Field")) {
            FieldWrite(args[1].toString(), args[2].toString());
        } else {
            throw GridException(QString());
        }
    });
}

} // namespace tv
