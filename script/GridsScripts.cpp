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
    t.add("SetStreams", &C::SetStreams).add("SocioGet", &C::SocioGet).add("SocioSet", &C::SocioSet);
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

QString GridsScripts::SocioGet(const Names& keys) {
    GridsWindow* w = window();
    if (keys.size() >= 2 && fw::sameText(keys[0], QStringLiteral("Field")))
        return w->FieldRead(keys[1]);
    throw fw::RuntimeException(QStringLiteral("The collection's analyses are not available yet"));
}

void GridsScripts::SocioSet(const Names& keys) {
    GridsWindow* w = window();
    // The keys, then the value last.
    if (keys.size() >= 3 && fw::sameText(keys[0], QStringLiteral("Field"))) {
        w->FieldWrite(keys[1], keys.back());
        return;
    }
    if (keys.size() >= 2 && fw::sameText(keys[0], QStringLiteral("Configure"))) {
        w->FieldsConfigure(keys.back());
        return;
    }
    throw fw::RuntimeException(QStringLiteral("The collection's analyses are not available yet"));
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
