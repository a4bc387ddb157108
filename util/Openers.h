#pragma once
// The openers by kind of window: each makes and shows the window for a text
// and answers it, or null when it cannot show the text as its kind. The
// subsystem that owns a kind of window registers its opener once at start-up;
// a kind without an opener opens as plain text. The plain text window
// registers the Text opener; without it no text can be shown, and opening
// raises UnsupportedFormatException.
//
//   tv::Openers::Register(tv::OpenerKind::Grid, [](tv::cText& t, std::int64_t) { return openGridWindow(t); });
//
// Documents and scripts have windows of the application object's own
// (TavroApp::OpenDoc, OpenScript); a registered Doc or Script opener takes
// their place.
//
// Modes (documents; the other kinds are always given 1): 1 the file itself,
// 2 a copy (no file, marked changed), 3 a copy of the styles (content removed,
// no file, marked changed), 4 new from a default document (no file, unchanged).
//
// A file is opened in the window of its kind through the file opener, which
// the application registers (TavroApp::OpenFile), so that code below the
// windows (a link in a text) can open one.
#include <cstdint>
#include <functional>

#include <QString>

#include "framework/core/FolderItem.h"

namespace fw {
class Window;
}

namespace tv {

class cText;

// Where an opening comes from. A net that runs a script of its own when it
// opens runs it at once only when the user chose the file; from a link in a
// document or a paste the user is asked first.
enum class OpenSource { User, Link, Paste };

enum class OpenerKind {
    Grid,     // a single grid, every grid kind
    Grids,    // a spreadsheet table of several grids: one window each, the last answered
    Socio,    // a grid collection
    IData,    // an integer data set
    Doc,      // a formatted document (document XML or RTF)
    Script,   // a script
    Text,     // plain text
};

using Opener = std::function<fw::Window*(cText& text, std::int64_t mode)>;
// A folder as a new grid collection.
using FolderOpener = std::function<fw::Window*(const fw::FolderItem& folder)>;
// A file in the window of its kind.
using FileOpener = std::function<void(const fw::FolderItem& file, OpenSource source)>;

namespace Openers {

// An empty opener removes the kind's opener.
void Register(OpenerKind kind, Opener opener);
// The kind's opener; empty when none is registered.
const Opener& Get(OpenerKind kind);
void RegisterFolder(FolderOpener opener);
const FolderOpener& GetFolder();
void RegisterFile(FileOpener opener);
// Opens the file through the file opener; nothing happens when none is registered.
void OpenFile(const fw::FolderItem& file, OpenSource source);

// The alert before a text that promised a kind ("grid", "net", "document")
// and does not read as one opens as plain text: the reader's reason, then
// that it opens as plain text (or why the plain text window cannot show it
// either, RefusedAsPlainText).
void SayOpensAsText(const cText& text, const QString& kind, QString reason);

// What a plain text window opens: a text it can show at once. A long text
// takes memory in proportion to its length, so a larger text is refused in
// words; lines of any length are shown (the window holds a long one in pieces).
struct PlainTextLimits {
    qsizetype maxBytes = qsizetype(16) << 20;       // of its file, or of the text in UTF-8
};
// The limits in force; tests set smaller ones and put them back.
PlainTextLimits& plainTextLimits();
// Why a plain text window cannot show the text, in words; "" when it can.
QString WhyNotPlainText(const cText& text);
// For an alert that ends by saying the text opens as plain text instead: ""
// when the plain text window can show it; otherwise why not, and the plain
// text opening that follows (TakeRefusalSaid) adds no alert of its own.
QString RefusedAsPlainText(const cText& text);
// True once for the text after RefusedAsPlainText refused it.
bool TakeRefusalSaid(const cText& text);

} // namespace Openers

} // namespace tv
