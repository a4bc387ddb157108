// The grid commands of every context: a script's key and arguments, as
// texts, go with the context's dictionary and vector stores to the current
// grid's keyed operations. Without a current grid nothing is called and the
// answer is empty; whatever the grid raises reaches the script unchanged.
#include "framework/core/Array.h"
#include "framework/core/Array2D.h"
#include "framework/script/TavroScript.h"
#include "grid/Grid.h"
#include "script/ScriptArrays.h"
#include "script/ScriptText.h"
#include "script/cScriptContext.h"
#include "util/StringU.h"

namespace tv {

namespace {

// The grid's answer as a script array of the element type the script sees.
template <class To, class From>
fw::script::ArrayRef<To> scriptArray(const fw::Array<From>& items) {
    auto array = fw::script::ArrayRef<To>::create();
    array.redim(items.count() - 1);
    for (qsizetype i = 0; i < items.count(); ++i)
        array.set(To(items[i]), i);
    return array;
}

template <class T>
fw::script::ArrayRef<T, 2> scriptArray(const fw::Array2D<T>& items) {
    auto array = fw::script::ArrayRef<T, 2>::create();
    array.redim(items.ubound(1), items.ubound(2));
    for (qsizetype i = 0; i < items.rows(); ++i)
        for (qsizetype j = 0; j < items.columns(); ++j)
            array.set(items(i, j), i, j);
    return array;
}

} // namespace

void cScriptContext::AddGridCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("gGet", &C::gGetT)
        .add("gGetI", &C::gGetI)
        .add("gGetD", &C::gGetD)
        .add("gGetB", &C::gGetB)
        .add("gGetW", &C::gGetW)
        .add("gGetX", &C::gGetX)
        .add("gSet", &C::gSet)
        .add("gLoad", &C::gLoad)
        .add("gGetA", &C::gGetA)
        .add("gGetAI", &C::gGetAI)
        .add("gGetA2S", &C::gGetA2S)
        .add("gGetA2D", &C::gGetA2D);
}

fw::Variant cScriptContext::gGetV(const Names& texts) {
    if (!mGrid)
        return fw::Variant();
    const fw::Array<fw::Variant> args = ScriptArrays::ValueArray(texts);
    if (!MayCallKeyed("gGet", args))
        return fw::Variant();
    return mGrid->gGet(args, hStore, vStore);
}

QString cScriptContext::gGet(const Names& texts) { return gGetV(texts).toString(); }
ScriptText cScriptContext::gGetT(const KeyArguments& texts) {
    if (!mGrid || !MayCallKeyed("gGet", texts.values))
        return {};
    return {mGrid->gGet(texts.values, hStore, vStore)};
}
qint64 cScriptContext::gGetI(const Names& texts) { return gGetV(texts).toInt64(); }
double cScriptContext::gGetD(const Names& texts) { return gGetV(texts).toDouble(); }
bool cScriptContext::gGetB(const Names& texts) { return gGetV(texts).toBool(); }
QString cScriptContext::gGetW(const Names& texts) { return StringU::XMLEsc(gGet(texts), true); }
void cScriptContext::gGetX(const Names& texts) { gGetV(texts); }

void cScriptContext::gSet(const Names& texts) {
    if (!mGrid)
        return;
    const fw::Array<fw::Variant> args = ScriptArrays::ValueArray(texts);
    if (MayCallKeyed("gSet", args))
        mGrid->gSet(args, hStore, vStore);
}

qint64 cScriptContext::gLoad(const Names& texts) {
    // The grid reads into a grid of its own and takes it over only when the
    // text was read, so a bad text leaves the current grid as it was.
    if (!mGrid)
        mGrid = Grid::New();
    return mGrid->gLoad(ScriptArrays::ValueArray(texts), hStore, vStore);
}

fw::script::ArrayRef<QString> cScriptContext::gGetA(const Names& texts) {
    if (!mGrid)
        return {};
    return scriptArray<QString>(mGrid->gGetA(ScriptArrays::ValueArray(texts)));
}

fw::script::ArrayRef<qint64> cScriptContext::gGetAI(const Names& texts) {
    if (!mGrid)
        return {};
    return scriptArray<qint64>(mGrid->gGetAI(ScriptArrays::ValueArray(texts)));
}

fw::script::ArrayRef<float, 2> cScriptContext::gGetA2S(const Names& texts) {
    if (!mGrid)
        return {};
    return scriptArray(mGrid->gGetA2S(ScriptArrays::ValueArray(texts)));
}

fw::script::ArrayRef<double, 2> cScriptContext::gGetA2D(const Names& texts) {
    if (!mGrid)
        return {};
    return scriptArray(mGrid->gGetA2D(ScriptArrays::ValueArray(texts)));
}

} // namespace tv
