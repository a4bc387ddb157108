// Nets by file and name, and the current net's queries and changes by key.
#include "framework/core/Text.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "net/Map.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/cText.h"
#include "util/FileU.h"

namespace tv {


void cScriptContext::AddNetCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("nOpen", &C::nOpenT)
        .add("NetOpen", &C::NetOpen)
        .add("nOpen", &C::nOpen0)
        .add("nOpenFID", &C::nOpenFID)
        .add("nNew", &C::nNew0)
        .add("nNew", &C::nNew)
        .add("nStore", &C::nStore)
        .add("nRetrieve", &C::nRetrieve)
        .add("nGet", &C::nGet)
        .add("nGetI", &C::nGetI)
        .add("nGetB", &C::nGetB)
        .add("nGetD", &C::nGetD)
        .add("nGetX", &C::nGetX)
        .add("nSet", &C::nSet)
        .add("nGetA", &C::nGetA)
        .add("nGetAI", &C::nGetAI)
        .add("nGetA2I", &C::nGetA2I);
}

// The nOpen forms and NetOpen all end here. A null item, a missing file, a folder and a file that
// can't be read as a net answer false, and the current net stays as it was.
bool cScriptContext::NetOpenFile(const fw::FolderItem& file) {
    if (file.isNull() || !file.exists() || file.isFolder())
        return false;
    // Read into a new net: a file that is no net leaves the current one.
    const fw::Ref<Map> read = Map::New();
    cText text(file);
    // Map's Decode answers true for success, the reverse of Grid's, where 0 means that the text
    // was read.
    if (!read->Decode(text))
        return false;
    mMap = read;
    return true;
}

// The form with a name alone looks in one fixed program folder; NetOpen lets the script name the
// folder.
bool cScriptContext::nOpenT(const QString& name) { return NetOpen(name, QStringLiteral("Tavro")); }

bool cScriptContext::NetOpen(const QString& name, const QString& folder) {
    return NetOpenFile(ReachableFile(name, folder));
}

bool cScriptContext::nOpen0() { return NetOpenFile(ChosenFile(QStringLiteral("nOpen"))); }

bool cScriptContext::nOpenFID(QString& identifier) { return NetOpenFile(FileOfIdentifier(identifier)); }

void cScriptContext::nNew0() { nNew(0); }

// Starts an empty net in place of the current one. With a current grid the new net is also given
// styles made from it, as styleBits asks; without a grid the bits have no effect. nNew0 passes 0.
void cScriptContext::nNew(qint64 styleBits) {
    mMap = Map::New();
    if (mGrid)
        GridU::MakeGridStyles(mMap, mGrid, styleBits);
}

void cScriptContext::nStore(const QString& name) {
    // Asks CurrentMap() as the queries do, so what is stored is the net that they would answer
    // from. It is kept by reference, and without a net Nil is stored.
    const fw::Ref<Map> map = CurrentMap();
    mMaps->setValue(name, map ? fw::Variant(fw::Ref<fw::Object>(map)) : fw::Variant());
}

void cScriptContext::nRetrieve(const QString& name) {
    const fw::Variant found = mMaps->lookup(name, fw::Variant());
    // An unknown name leaves mMap null, as a stored Nil does, so the previous net is not kept.
    mMap = found.isNil() ? fw::Ref<Map>() : found.toRef<Map>();
}

// Serves the four typed queries and nGetX. A call that MayCallKeyed turns down gives the same Nil
// as having no net, so a script can't tell the two apart by the answer.
fw::Variant cScriptContext::nGetV(const Names& texts) {
    const fw::Ref<Map> map = CurrentMap();
    if (!map)
        return fw::Variant();
    const fw::Array<fw::Variant> args = ScriptArrays::ValueArray(texts);
    if (!MayCallKeyed("nGet", args))
        return fw::Variant();
    return map->nGet(args, hStore, vStore);
}

QString cScriptContext::nGet(const Names& texts) { return nGetV(texts).toString(); }
qint64 cScriptContext::nGetI(const Names& texts) { return nGetV(texts).toInt64(); }
bool cScriptContext::nGetB(const Names& texts) { return nGetV(texts).toBool(); }
double cScriptContext::nGetD(const Names& texts) { return nGetV(texts).toDouble(); }
// Asks the net and drops the answer, for keys that are called for what they do.
void cScriptContext::nGetX(const Names& texts) { nGetV(texts); }

void cScriptContext::nSet(const Names& texts) {
    // The reference is held for the whole call, so the net stays alive even if the current net is
    // replaced meanwhile.
    if (const fw::Ref<Map> map = CurrentMap())
        map->nSet(ScriptArrays::ValueArray(texts), hStore, vStore);
}

fw::script::ArrayRef<QString> cScriptContext::nGetA(const Names& texts) {
    const fw::Ref<Map> map = CurrentMap();
    if (!map)
        return {};
    return ScriptArrays::FromArray<QString>(map->nGetA(ScriptArrays::ValueArray(texts)));
}

fw::script::ArrayRef<qint64> cScriptContext::nGetAI(const Names& texts) {
    const fw::Ref<Map> map = CurrentMap();
    if (!map)
        return {};
    return ScriptArrays::FromArray<qint64>(map->nGetAI(ScriptArrays::ValueArray(texts)));
}

fw::script::ArrayRef<qint64, 2> cScriptContext::nGetA2I(const Names& texts) {
    const fw::Ref<Map> map = CurrentMap();
    if (!map)
        return {};
    const auto rows = map->nGetA2I(ScriptArrays::ValueArray(texts));
    auto out = fw::script::ArrayRef<qint64, 2>::create();
    // Each row has five numbers, so the second bound is fixed at 4. Three rows give redim(2, 4),
    // or 15 cells; no rows give a first bound of -1, and the loop copies nothing.
    out.redim(rows.count() - 1, 4);
    for (qsizetype i = 0; i < rows.count(); ++i)
        for (int j = 0; j < 5; ++j)
            out.set(rows[i][size_t(j)], i, j);
    return out;
}

} // namespace tv
