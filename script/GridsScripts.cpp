// The grid-collection window's script context.
#include "script/GridsScripts.h"

#include "collection/ui/GridsWindow.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Fonts.h"
#include "framework/core/Text.h"
#include "text/ui/EditPaneStream.h"
#include "util/GeneralU.h"

namespace tv {

namespace {

fw::Ref<EditPaneStream> paneStream(EditPane* pane) {
    auto stream = fw::Ref<EditPaneStream>::make(pane, QStringLiteral("-0"), 1000);
    stream->SetTextAll(QString(), 9, 0, fw::fontFamily(QStringLiteral("monospace")));
    stream->SetFormat(QStringLiteral("-##0.00"));
    return stream;
}

} // namespace

GridsScripts::GridsScripts(GridsWindow* window, EditPane* query, EditPane* result)
    : hostWindow_(window), hasWindow_(window != nullptr), mqStream(paneStream(query)), mrStream(paneStream(result)) {
    mWindow = window;
}

GridsScripts::~GridsScripts() = default;

const fw::script::CommandTable* GridsScripts::commands() const {
    static const fw::script::CommandTable table = WithBase(&AddCollectionCommands);
    return &table;
}

void GridsScripts::AddCollectionCommands(fw::script::CommandTable& t) {
    using C = GridsScripts;
    t.add("SetStreams", &C::SetStreams)
        .add("SocioGet", &C::SocioGet)
        .add("SocioSet", &C::SocioSet)
        .add("SocioGetB", &C::SocioGetB)
        .add("SocioGetI", &C::SocioGetI)
        .add("SocioGetD", &C::SocioGetD)
        .add("SocioGetAI", &C::SocioGetAI)
        .add("SocioGetA2D", &C::SocioGetA2D)
        .add("SocioGetA2I", &C::SocioGetA2I)
        .add("SocioGetAD", &C::SocioGetAD)
        .add("SocioGetA3D", &C::SocioGetA3D)
        .add("SocioData", &C::SocioData)
        .add("SocioGetA", &C::SocioGetA);
}

void GridsScripts::SetStreams() {
    streamsSet_ = true;
    wStoreSet(QString(), mrStream);
    wStoreSet(QStringLiteral("r"), mrStream);
    wStoreSet(QStringLiteral("q"), mqStream);
}

void GridsScripts::StoresEmptied() {
    if (streamsSet_ && mrStream && mqStream)
        SetStreams();
}

GridsWindow* GridsScripts::window() const {
    if (!hasWindow_ || !hostWindow_)
        throw fw::NilObjectException(QStringLiteral("The collection window is gone"));
    return static_cast<GridsWindow*>(hostWindow_.data());
}

void GridsScripts::Alert(const QString& title, const QString& text) {
    GeneralU::ShowAlert(title, text, hostWindow_.data());
}

void GridsScripts::Empty() {
    cScriptContext::Empty();
    hasWindow_ = false;
    hostWindow_ = nullptr;
}

} // namespace tv
