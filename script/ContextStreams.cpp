// The context's output streams (wStore): plain text buffers and result
// windows, the host window's title, and opening a stored link.
#include "document/ui/FWindow.h"
#include "document/ui/FWindowStream.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/gui/Window.h"
#include "net/Map.h"
#include "script/cScriptContext.h"
#include "util/OStream.h"
#include "util/Openers.h"
#include "util/FileU.h"

namespace tv {

// Stores named output streams in wStore and lets scripts write to them, read them back or point
// them at windows. The write commands go through wEnsure, which makes a plain buffer the first
// time a name is used. wEnsureWindow and wOpenWindow put a window stream under a name instead, so
// later writes to that name reach the window without the script changing its calls. The title
// commands act on the host window in mWindow, and wOpenURL works on its link alone, without
// touching the streams.
void cScriptContext::AddStreamCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    // One script name may be added several times, once for each method that answers it: write,
    // write1 and write0 all serve "write". A new overload must be added here as well as declared.
    t.add("write", &C::write)
        .add("write", &C::write1)
        .add("write", &C::write0)
        .add("writeln", &C::writeln)
        .add("writeln", &C::writeln1)
        .add("writeln", &C::writeln0)
        .add("wFlush", &C::wFlush)
        .add("wFlush", &C::wFlush0)
        .add("wFlushln", &C::wFlushln)
        .add("wFlushln", &C::wFlushln0)
        .add("writeStream", &C::writeStream)
        .add("writeStream", &C::writeStream1)
        .add("wSetChanged", &C::wSetChanged)
        .add("wSetChanged", &C::wSetChanged1)
        .add("wEnsureWindow", &C::wEnsureWindow)
        .add("wEnsureWindow", &C::wEnsureWindow1)
        .add("wOpenWindow", &C::wOpenWindow)
        .add("wOpenWindow", &C::wOpenWindow1)
        .add("wGetStream", &C::wGetStream)
        .add("WindowTitle", &C::WindowTitle)
        .add("WindowSetTitle", &C::WindowSetTitle)
        .add("wOpenURL", &C::wOpenURL);
}

fw::Ref<OStream> cScriptContext::wEnsure(const QString& name) {
    // An entry already under the name is kept whatever its kind, so a name bound to a window
    // stream gives that window stream back. The stream is stored as a plain object reference, and
    // toRef turns it into an OStream again.
    if (!wStore->hasKey(name))
        wStore->setValue(name, fw::Variant(fw::Ref<fw::Object>(fw::Ref<OStream>::make(QStringLiteral("-0"), 2000))));
    return wStore->value(name).toRef<OStream>();
}

// Replaces what the name held; nothing written to the earlier stream is carried over.
void cScriptContext::wStoreSet(const QString& name, const fw::Ref<OStream>& stream) {
    wStore->setValue(name, fw::Variant(fw::Ref<fw::Object>(stream)));
}

// None of these commands needs the name to exist: even a flush or wSetChanged on an unknown name
// leaves a new buffer in wStore.
void cScriptContext::write(const QString& text, const QString& name) { wEnsure(name)->Write(text); }
void cScriptContext::writeln(const QString& text, const QString& name) { wEnsure(name)->Writeln(text); }
void cScriptContext::wFlush(const QString& text, const QString& name) { wEnsure(name)->Flush(text); }
void cScriptContext::wFlushln(const QString& text, const QString& name) { wEnsure(name)->Flushln(text, true); }
void cScriptContext::wSetChanged(bool changed, const QString& name) { wEnsure(name)->SetChanged(changed); }

void cScriptContext::writeStream(const QString& source, const QString& target) {
    // Tested before wEnsure, so an unknown source does not create an empty target as a side
    // effect.
    if (!wStore->hasKey(source))
        return;
    const fw::Ref<OStream> to = wEnsure(target);
    const fw::Ref<OStream> from = wStore->value(source).toRef<OStream>();
    to->Write(*from);
}

QString cScriptContext::wGetStream(const QString& name) { return wGetStreamClear(name, true); }

// Tries three things in turn: the stream already under the name, then a visible document window
// with that title, and last a new window.
void cScriptContext::wEnsureWindow(const QString& title, const QString& name) {
    CheckUserAtScreen(QStringLiteral("wEnsureWindow"));
    if (wStore->hasKey(name)) {
        // A plain buffer under the name gives null here, so it falls through and is later replaced
        // by a window stream.
        const auto stream = wStore->value(name).toRef<OStream>().as<FWindowStream>();
        // A window the user closed no longer takes text: the stream keeps
        // it alive, hidden, so a closed window is one no longer shown.
        if (stream && stream->IsOpen() && stream->window()->isVisible()
            && stream->GetTitle().compare(title, Qt::CaseInsensitive) == 0)
            return;
    }
    // The first visible match wins, and case is ignored: "Results" finds a window titled
    // "results".
    for (fw::Window* w : fw::Window::windows()) {
        auto* document = dynamic_cast<FWindow*>(w);
        if (!document || !document->isVisible() || document->title().compare(title, Qt::CaseInsensitive) != 0)
            continue;
        // A window's open stream is shared rather than doubled; a new stream is made on the same
        // window only when there is none or it is closed.
        fw::Ref<FWindowStream> stream = document->itsWindowStream();
        if (!stream || !stream->IsOpen())
            stream = FWindowStream::create(document, QStringLiteral("-0"), 1000);
        wStoreSet(name, stream);
        return;
    }
    wOpenWindow(title, name);
}

// Makes a new window stream without looking for an existing title, so calling it twice with the
// same name leaves only the second under that name.
void cScriptContext::wOpenWindow(const QString& title, const QString& name) {
    CheckUserAtScreen(QStringLiteral("wOpenWindow"));
    wStoreSet(name, FWindowStream::create(title, QStringLiteral("-0"), 1000));
}

// A framework window answers with its own title, any other widget with Qt's window title, and no
// host window with an empty text.
QString cScriptContext::WindowTitle() const {
    if (const auto* w = dynamic_cast<const fw::Window*>(mWindow.data()))
        return w->title();
    return mWindow ? mWindow->windowTitle() : QString();
}

void cScriptContext::WindowSetTitle(const QString& title) {
    if (auto* w = dynamic_cast<fw::Window*>(mWindow.data()))
        w->setTitle(title);
    else if (mWindow)
        mWindow->setWindowTitle(title);
}

// The link is both input and output: it is rewritten only when one of the program's documents is
// found, and stays as given on every other path.
bool cScriptContext::wOpenURL(QString& link) {
    // The desktop is the user's: a script run where nobody is at the screen
    // opens nothing on it, neither a browser tab nor a window.
    CheckUserAtScreen(QStringLiteral("wOpenURL"));
    static const QString kScheme = QStringLiteral("file://");
    if (!link.startsWith(kScheme, Qt::CaseInsensitive)) {
        // Web pages only: a script never hands another scheme to the desktop.
        const QUrl url(link.trimmed());
        const QString scheme = url.scheme().toLower();
        // Trimming happens only in this branch, so a file link with a leading blank misses the
        // prefix test above, is parsed here with scheme "file", and is refused.
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return false;
        return FileU::OpenWithDesktop(url);
    }
    const fw::Ref<Map> net = CurrentMap();
    // Without a current map there is no base folder, and a null item is passed on.
    const fw::FolderItem base = net ? net->itsFile.parent() : fw::FolderItem();
    // The lookup works on a copy, so a failed one cannot alter the caller's link.
    QString found = link;
    const fw::FolderItem file = FileU::GetFolderItemFromFID(found, base);
    if (file.isNull() || !file.exists() || file.isFolder())
        return false;
    // The program's own documents only: anything else would run whatever
    // the desktop does with that kind of file.
    const QString name = file.name();
    for (const char* own : {".tgrid", ".tnet", ".tgrids", ".tavrodoc"})
        if (name.endsWith(QLatin1String(own), Qt::CaseInsensitive)) {
            link = found;
            // The ending must match to its last letter: "a.tgrids" does not end in ".tgrid", so it
            // goes to the desktop, while "a.tgrid" opens through Openers. Either way the answer is
            // true once the file is handed over, whatever comes of the opening.
            if (name.endsWith(QLatin1String(".tgrid"), Qt::CaseInsensitive)
                || name.endsWith(QLatin1String(".tnet"), Qt::CaseInsensitive))
                Openers::OpenFile(file, OpenSource::Link);
            else
                FileU::OpenWithDesktop(QUrl::fromLocalFile(file.nativePath()));
            return true;
        }
    return false;
}

} // namespace tv
