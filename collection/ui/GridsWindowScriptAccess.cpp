// What scripts read and set of the collection window by keys: the list
// (its size, selection, rows, a grid found by a keyed value), the settings
// line, the script page's fields and layout, and the SOCIO analysis's
// kind with its settings kept in a named dictionary of the script's store.
// The number of arguments chooses among the keys; whatever fails leaves as
// "gGet(…)" with the arguments, keeping its kind.
#include "analysis/GridSOCIO.h"
#include "analysis/GridVector.h"
#include "analysis/cDistribGrids.h"
#include "collection/ui/GridsWindow.h"
#include "framework/core/Dictionary.h"
#include "framework/core/Exceptions.h"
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

// What every numeric array getter answers Nil to: "Field" with one more
// argument, "V" with two, anything with four or more. False when the key
// is not one of them.
bool answersNil(const fw::Array<fw::Variant>& args) {
    const qsizetype n = args.count();
    return n >= 4 || (n == 2 && Is(args[0], "Field")) || (n == 3 && Is(args[0], "V"));
}

// The array getters' one frame: no arguments, or a key the table does not
// list, fail as "gGet(…)"; `listed` answers the one-argument keys.
template <class T, class F>
std::optional<T> arrayGetter(const fw::Array<fw::Variant>& args, F&& listed) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> std::optional<T> {
        if (args.count() == 0)
            throw GridException(QString());
        if (answersNil(args))
            return std::nullopt;
        if (args.count() == 1)
            if (std::optional<std::optional<T>> answer = listed(args[0]))
                return *answer;
        throw GridException(QString());
    });
}

} // namespace

std::optional<fw::Array<std::int64_t>> GridsWindow::SocioGetAI(const fw::Array<fw::Variant>& args) {
    using R = std::optional<fw::Array<std::int64_t>>;
    return arrayGetter<fw::Array<std::int64_t>>(args, [&](const fw::Variant& key) -> std::optional<R> {
        if (!Is(key, "Select"))
            return std::nullopt;
        fw::Array<std::int64_t> rows;
        for (const int row : GetSelected())
            rows.append(row);
        return R(rows);
    });
}

std::optional<fw::Array2D<std::int64_t>> GridsWindow::SocioGetA2I(const fw::Array<fw::Variant>& args) {
    using R = std::optional<fw::Array2D<std::int64_t>>;
    return arrayGetter<fw::Array2D<std::int64_t>>(args, [&](const fw::Variant& key) -> std::optional<R> {
        if (Is(key, "Socio"))
            return itsSOCIO.isNil() ? R() : R(itsSOCIO->GetSocioSort());
        if (Is(key, "Mode"))
            return itsSOCIO.isNil() ? R() : R(itsSOCIO->GetModeSort());
        if (Is(key, "SDSort"))
            return itsDistrib.isNil() ? R() : R(itsDistrib->GetSDSort());
        return std::nullopt;
    });
}

std::optional<fw::Array2D<double>> GridsWindow::SocioGetA2D(const fw::Array<fw::Variant>& args) {
    using R = std::optional<fw::Array2D<double>>;
    return arrayGetter<fw::Array2D<double>>(args, [&](const fw::Variant& key) -> std::optional<R> {
        if (Is(key, "Socio"))
            return itsSOCIO.isNil() ? R() : R(itsSOCIO->GetMatchG());
        if (Is(key, "Means"))
            return itsDistrib.isNil() ? R() : R(itsDistrib->GetMeansMatrix());
        if (Is(key, "SD"))
            return itsDistrib.isNil() ? R() : R(itsDistrib->GetSDMatrix());
        return std::nullopt;
    });
}

std::optional<fw::Array<double>> GridsWindow::SocioGetAD(const fw::Array<fw::Variant>& args) {
    using R = std::optional<fw::Array<double>>;
    return arrayGetter<fw::Array<double>>(args, [&](const fw::Variant& key) -> std::optional<R> {
        if (!Is(key, "Mode") || itsSOCIO.isNil())
            return std::nullopt;   // without an analysis "Mode" fails
        return R(itsSOCIO->GetModeScore());
    });
}

std::optional<fw::Array3D<double>> GridsWindow::SocioGetA3D(const fw::Array<fw::Variant>& args, fw::Ref<Grid>& grid) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> std::optional<fw::Array3D<double>> {
        const qsizetype n = args.count();
        if (n >= 4 || (n == 3 && Is(args[0], "xxx")))
            return std::nullopt;
        if (n == 1 && Is(args[0], "Data")) {
            fw::Ref<Grid> first;
            fw::Array3D<double> data = GridSet(false)->GetGridData(first);
            if (first)
                grid = first;
            return data;
        }
        throw GridException(QString());
    });
}

std::optional<QStringList> GridsWindow::SocioGetA(const fw::Array<fw::Variant>& args) {
    return KeyedCall::Run<GridException>("gGet", args, [&]() -> std::optional<QStringList> {
        const qsizetype n = args.count();
        if (n >= 4)
            return std::nullopt;
        if (n == 1 && Is(args[0], "ID"))
            return GetIDs();
        throw GridException(QString());
    });
}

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
            // A row that holds no grid leaves the current grid as it was.
            const fw::Ref<Grid> chosen = GetGrid(rowArgument(args[1]));
            if (!chosen)
                throw fw::OutOfBoundsException(QString());
            grid = chosen;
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
