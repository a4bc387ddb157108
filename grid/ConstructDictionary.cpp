// The construct's keyed form: every key a fixed word followed by the caller's
// suffix, so that several constructs can share one dictionary. Writing gives
// more keys than reading takes (poles and identifier are for the reader only).
#include "grid/Construct.h"

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

void Construct::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, const fw::Ref<fw::Dictionary>& dictionary,
                            const QString& suffix) {
    Constructor(grid, count, 1, 0);
    SetDictionary(dictionary, suffix);
}

void Construct::GetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    auto put = [&](const char* key, const fw::Variant& v) { dictionary->setValue(QString::fromLatin1(key) + suffix, v); };
    put("Type", GetTypeCodeStr());
    put("Name", GetNameStr());
    put("Note", note);
    put("Range", GetRangeStr(GeneralU::gDEL));
    put("Weight", fw::str(Weight));
    put("Labels", GetLabels(QStringLiteral(" ")).list().join(GeneralU::gDEL));
    put("Level", QString::number(Priority()));
    put("PlotCat", PlotCat());
    put("Bins", fw::Variant::fromInt64(mBins));
    put("Output", Output());
    put("Ordered", Ordered());
    put("Select", Selected());
    // The poles as read: GetEndStr swaps them itself for a reversed construct.
    put("L", GetEndStr(false, true));
    put("R", GetEndStr(true, true));
    put("LHP", GetEndRangeStr(rev));
    put("RHP", GetEndRangeStr(!rev));
    put("Identifier", GetIdentifierStr(QStringLiteral("\u2014")));
}

void Construct::SetDictionary(const fw::Ref<fw::Dictionary>& dictionary, const QString& suffix) {
    auto has = [&](const char* key) { return dictionary->hasKey(QString::fromLatin1(key) + suffix); };
    auto get = [&](const char* key) { return dictionary->value(QString::fromLatin1(key) + suffix); };

    // A dictionary of another kind changes nothing.
    if (has("Type") && !fw::sameText(fw::left(get("Type").toString(), 1), GetTypeCodeStr()))
        return;
    if (has("Name"))
        SetNameStr(StringU::CleanGridStr(get("Name").toString()));
    if (has("Note"))
        note = StringU::CleanGridStr(get("Note").toString());
    if (has("Weight"))
        Weight = get("Weight").toDouble();
    if (has("Select"))
        setSelected(get("Select").toBool());
    if (has("Level"))
        setPriority(get("Level").toInt64());
    // The scale first, so that the labels are laid out over the new one.
    if (has("Range"))
        SetRangeStr(get("Range").toString(), GeneralU::gDEL);
    if (has("Labels")) {
        fw::Array<QString> lines(get("Labels").toString().split(GeneralU::gDEL));
        SetLabels(lines);
    }
    if (has("PlotCat"))
        setPlotCat(get("PlotCat").toBool());
    if (has("Bins"))
        mBins = get("Bins").toInt64();
    if (has("Output"))
        setOutput(get("Output").toBool());
    if (has("Ordered"))
        setOrdered(get("Ordered").toBool());
}

} // namespace tv
