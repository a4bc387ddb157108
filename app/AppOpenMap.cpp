// Opening a net in a new net window.
#include "app/App.h"

#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "net/ui/MapWindow.h"
#include "util/SharedDialogs.h"
#include "util/cText.h"
#include "text/ui/MessageDialogs.h"
#include "util/ExtendsU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/WorkProgress.h"
#include "util/ui/GeneralUPlacement.h"

namespace tv {

namespace {

// The shortest side a stored window place may give a net window.
constexpr int kSmallestSide = 50;

// A locked net runs its interaction script as it opens. From a link in a
// document or from a paste the net may come from anyone, so the user is
// asked first; a net the user opened is trusted.
bool mayRunScript(const MapWindow& window, OpenSource source) {
    if (source == OpenSource::User)
        return true;
    return ConfirmDlg::Run(QStringLiteral("Run the script of the net \"%1\"?").arg(window.title()),
                           QStringLiteral("This net runs a script of its own when it opens. Run it only if you "
                                          "trust where the net comes from."),
                           const_cast<MapWindow*>(&window))
        == 1;
}

} // namespace

MapWindow* TavroApp::OpenMap(cText& text, std::int64_t mode, OpenSource source, QString* whyNot) {
    if (!MapWindow::Construct)
        return nullptr;  // no net window in this build: the caller falls back
    // The net is read before its window is made: a text that is no net
    // leaves no window behind, not even one that shows for a moment.
    fw::Ref<Map> read = Map::New();
    bool readable = false;
    try {
        readable = read->OpenText(text);
    } catch (const WorkStopped&) {
        // The wait for its pictures' disk was stopped: nothing opens, and
        // the user is told as for a stopped read of the net itself.
        if (read->ReadStopped())
            SayOpenStopped(text.file);
        throw;
    }
    if (!readable) {
        if (whyNot)
            *whyNot = read->ReadError();
        else
            GeneralU::ShowAlert(Map::kReadErrorTitle, read->ReadError(), nullptr);
        return nullptr;
    }
    MapWindow* window = MapWindow::Construct();
    MapCanvas& canvas = window->itsMapCanvas();
    canvas.setItsMap(read);
    canvas.AddLocalScripts();
    Map& map = *canvas.itsMap;
    // Below 1 counts as 1 and above 4 as 4: a new net from a default is not changed.
    if (mode > 1) {
        map.itsFile = fw::FolderItem();
        if (mode < 4)
            map.XChanged = true;
        if (mode == 3)
            map.EmptyMap();
    }
    window->LinkShowManager();
    const QString name = map.GetFileName();
    if (!name.isEmpty())
        window->setTitle(name);
    // Preparing the window must neither mark the net as changed nor clear a mark.
    const bool changed = map.XChanged;
    window->Init();
    map.XChanged = changed;
    canvas.CenterPos();
    if (map.itsFile.isNull() && mode != 2)
        window->SplitPosition(3, false);
    else
        window->SplitPosition(0, false);
    const QString place = map.Data(QStringLiteral("Window"));
    if (place.isEmpty()) {
        if (map.CountNodes() > 0)
            window->WindowSize(200, 200);
    } else {
        // Missing and non-numeric fields count as 0.
        const auto field = [&place](int n) {
            return int(StringU::sGetI(place, {fw::Variant(QStringLiteral(",")), fw::Variant(n)}));
        };
        // A damaged size (say "0") would make a window too small to see or
        // grab: such a side keeps the window's own length.
        const int width = field(3) >= kSmallestSide ? field(3) : window->contentWidth();
        const int height = field(4) >= kSmallestSide ? field(4) : window->contentHeight();
        ExtendsU::PlaceWindow(window, field(1), field(2), width, height, true);
        canvas.setOrigin(field(5), field(6));
        window->refresh();
    }
    window->TakeFirstKeys();
    if (map.Locked() && mayRunScript(*window, source))
        canvas.ScriptInteract(QStringLiteral("Run"), QString());
    return window;
}

} // namespace tv
