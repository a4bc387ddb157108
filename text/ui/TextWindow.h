#pragma once
// The plain text window: one resizable document window filled by one plain
// text pane, `txt`. It shows files opened as text, new texts and the output
// of a TWindowStream (the log window, text reports). The pane does the
// editing, saving, printing and script running; the window binds the menu
// commands to it, shows the pane's text-style dialog only while it is the
// active window, asks the pane before closing, sizes itself to its text on
// request and holds the stream that writes into it until it closes.
//
//   auto* w = new tv::TextWindow;           // 500 × 400, "Untitled", shown
//   w->txt()->Init(source);
//   w->WindowSize(300, 200, "", 0, false);  // fits the text, at least 300 × 200
#include <memory>

#include <QByteArray>
#include <QString>

#include "framework/core/Ref.h"
#include "framework/gui/Window.h"
#include "text/ui/EditPane.h"

namespace fw {
class Thread;
}

namespace tv {

class TWindowStream;
class cText;

class TextWindow : public fw::Window {
public:
    TextWindow();
    ~TextWindow() override;

    // The stream writing into this window; nil when none does. Cleared when
    // the window closes.
    fw::Ref<TWindowStream> itsWindowStream;
    // False for a window of output nobody typed (the log): closing it asks
    // nothing, whatever was written into it.
    bool AsksToSave = true;

    EditPane* txt() const { return txt_; }

    // A new window on a text read from a file: the pane takes the whole text
    // and is bound to its file, so that saving writes back to the file that
    // was opened; not changed, shown from its top, titled with the file's
    // name. The caller has made sure that the text fits a window
    // (Openers::WhyNotPlainText).
    static TextWindow* Show(const cText& text);

    // Sizes the window to its text (the widest line in the font, size and
    // boldness given, plus 24; the text's height plus 40), at least the
    // minimums and at most the main screen's available area, then places and
    // shows it. An empty font means the pane's, a size of 0 the pane's.
    void WindowSize(int minWidth, int minHeight, const QString& font, double size, bool bold);

    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Close() override;
    bool Event_CancelClose(bool appQuitting) override;
    // The text as it was read from its file (a damaged grid shown as its
    // text), whatever the pane noted as it was filled: nobody's work.
    bool changedOnlyByItsOpen() const override;
    void Event_EnableMenuItems() override;

    // Menu commands: Execute and Style are handled; Print, Save and Save As
    // do their work and leave the command unhandled.
    bool _TextExecute_Action();
    bool _TextStyle_Action();
    bool _FilePrint_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();

private:
    // The digest of the text read from its file as its Save writes it, for
    // a window shown on one, and its length in the pane. It is wanted only
    // once the text has changed, so that the open does not wait for it: it
    // is made from the text the pane was filled with on a thread of its own
    // (openedDigestMade_ once that thread has ended) and taken by
    // openedDigest().
    bool openedDigestWanted_ = false;
    mutable QByteArray openedDigest_;
    mutable std::shared_ptr<QByteArray> openedDigestMade_;
    mutable std::unique_ptr<fw::Thread> openedDigestThread_;
    int openedLength_ = 0;
    void digestOpened(const QString& read);
    const QByteArray& openedDigest() const;
    // Whether the text is still the one read, as last told with these line
    // ends: every change of the pane's text forgets it, so that a keep's
    // round that asks of an unchanged window digests nothing, and a text of
    // another length is told without a digest.
    mutable bool onlyByOpen_ = false;
    mutable bool onlyByOpenKnown_ = false;
    mutable QString onlyByOpenLineEnds_;
    EditPane* txt_;
};

} // namespace tv
