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

// Gives the collection window's scripts their output streams, their command table and their way to
// the window. The constructor wraps the two panes in one stream each. SetStreams enters those
// streams in the store and sets a flag, and StoresEmptied reads the flag to enter them again.
// Access to the window goes through window(), which raises once the window is gone or Empty has
// let go of it.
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
    // Built on the first call and shared by all contexts of this class, so it must hold nothing
    // that belongs to one window.
    static const fw::script::CommandTable table = WithBase(&AddCollectionCommands);
    return &table;
}

void GridsScripts::AddCollectionCommands(fw::script::CommandTable& t) {
    using C = GridsScripts;
    t.add("SetStreams", &C::SetStreams).add("SocioGet", &C::SocioGet).add("SocioSet", &C::SocioSet);
}

void GridsScripts::SetStreams() {
    streamsSet_ = true;
    // The default name and "r" share one stream, so text written under either lands in the same
    // pane.
    wStoreSet(QString(), mrStream);
    wStoreSet(QStringLiteral("r"), mrStream);
    wStoreSet(QStringLiteral("q"), mqStream);
}

void GridsScripts::StoresEmptied() {
    if (streamsSet_ && mrStream && mqStream)
        SetStreams();
}

GridsWindow* GridsScripts::window() const {
    // hostWindow_ turns null by itself when the widget is destroyed; hasWindow_ is false for a
    // context made without a window or already emptied.
    if (!hasWindow_ || !hostWindow_)
        throw fw::NilObjectException(QStringLiteral("The collection window is gone"));
    return static_cast<GridsWindow*>(hostWindow_.data());
}

namespace {

fw::Array<fw::Variant> keyedArguments(const Names& keys) {
    fw::Array<fw::Variant> args;
    for (const QString& key : keys)
        args.append(fw::Variant(key));
    return args;
}

} // namespace

QString GridsScripts::SocioGet(const Names& keys) {
    return window()->SocioGet(keyedArguments(keys), HStore(), VStore()).toString();
}

void GridsScripts::SocioSet(const Names& keys) { window()->SocioSet(keyedArguments(keys), HStore(), VStore(), mGrid); }

void GridsScripts::Alert(const QString& title, const QString& text) {
    GeneralU::ShowAlert(title, text, hostWindow_.data());
}

void GridsScripts::Empty() {
    cScriptContext::Empty();
    hasWindow_ = false;
    hostWindow_ = nullptr;
}

} // namespace tv
