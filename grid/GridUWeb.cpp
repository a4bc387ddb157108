// The web page through which a grid is handed to the web grid server and
// completed in a browser.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/NetworkOnly.h"
#include "framework/core/OwnerOnlyFiles.h"
#include "framework/core/Thread.h"
#include "framework/core/Timer.h"
#include "grid/Construct.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "util/OStream.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/HttpRequest.h"
#include "util/ServerU.h"
#include "util/StringU.h"
#include "util/TimeU.h"

namespace tv::GridU {

namespace {

// A text inside a JavaScript string in single quotes within an HTML script
// element: quotes, backslashes, mark-up characters and line breaks are
// written as escapes, so the text can neither end the string nor the element.
QString scriptString(const QString& text) {
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'\'' || u == u'"' || u == u'<' || u == u'>' || u == u'&' || u < u' ' ||
            u == 0x2028 || u == 0x2029)
            s += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return s;
}

// 128 random bits from the system's source, as 32 hexadecimal digits: no
// one can guess them.
QString randomHex() {
    QRandomGenerator* random = QRandomGenerator::system();
    return QStringLiteral("%1%2")
        .arg(random->generate64(), 16, 16, QLatin1Char('0'))
        .arg(random->generate64(), 16, 16, QLatin1Char('0'));
}

QString randomPageName() { return QStringLiteral("Tavro") + randomHex() + QStringLiteral(".html"); }

// The page's own mark, which its post carries: a second post of one page
// (Back, then Continue again) is known by it.
const QString kTokenField = QStringLiteral("NimbrelToken");
constexpr qsizetype kTokenLength = 32;

// The page of the transfer in progress; removed once the browser has had
// its time to load it, or when the next transfer begins.
fw::FolderItem& pendingPage() {
    static fw::FolderItem page;
    return page;
}

// The pending page's path and its file's identity, for its removal at the
// program's end however it ends: a Quit or the display's loss (exit, and
// with it atexit) or a signal (the end without questions leaves through
// quick_exit). Plain values, which no destructor takes away before the
// handler runs; only the page written here goes, not a file that took its
// name since.
char gPageAtTheEnd[4096] = {};
dev_t gPageDevice = 0;
ino_t gPageInode = 0;

void removePageAtTheEnd() {
    struct stat st {};
    if (gPageAtTheEnd[0] && ::lstat(gPageAtTheEnd, &st) == 0 && st.st_dev == gPageDevice && st.st_ino == gPageInode)
        ::unlink(gPageAtTheEnd);
    gPageAtTheEnd[0] = 0;
}

void removeAtTheEnd(const fw::FolderItem& page) {
    static const bool registered = std::atexit(removePageAtTheEnd) == 0 && std::at_quick_exit(removePageAtTheEnd) == 0;
    gPageAtTheEnd[0] = 0;
    const QByteArray path = QFile::encodeName(page.nativePath());
    struct stat st {};
    if (!registered || path.size() >= qsizetype(sizeof gPageAtTheEnd) || ::lstat(path.constData(), &st) != 0)
        return;
    gPageDevice = st.st_dev;
    gPageInode = st.st_ino;
    std::memcpy(gPageAtTheEnd, path.constData(), size_t(path.size()) + 1);
}

// The folders of the pages and of the list of those made.
fw::FolderItem gridPagesFolder() { return FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerDocs")); }
fw::FolderItem gridPagesList() {
    return FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerData")).child(QStringLiteral("Grid pages.txt"));
}

// The pages listed as made, in every run; none when the list is not there
// or is no file of its size.
QStringList listedGridPages() {
    const fw::FolderItem list = gridPagesList();
    QByteArray bytes;
    QString why;
    if (list.isNull() || !fw::readRegularFile(list.nativePath(), ServerU::kMaxGridPageList, bytes, why))
        return {};
    return ServerU::GridPageNames(bytes);
}

// The page's name joins the list before the page is written, so that its
// address says its time is over at every later start however this run
// ends (a kill leaves no time for anything). A list that cannot be written
// costs only that answer: such an address then finds no page at all.
void listGridPage(const QString& name) {
    QStringList names = listedGridPages();
    names.append(name);
    if (names.size() > ServerU::kExpiredPages)
        names.remove(0, names.size() - ServerU::kExpiredPages);
    const fw::FolderItem list = gridPagesList();
    QString why;
    try {
        // The user's alone, as every file of the server's folders; a list
        // an earlier version left open to others is closed to them too.
        const fw::OwnerOnlyFiles privately;
        if (!list.isNull() && !FileU::EnsureDirectory(list.parent(), true).isNull())
            (void)fw::writeFileAtomically(list.nativePath(), ServerU::GridPageList(names), false, why,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } catch (const fw::RuntimeException&) {
        // The folder cannot be made: the list stays as it was.
    }
}

void removePage(const fw::FolderItem& page) {
    if (page.isNull())
        return;
    try {
        if (page.exists())
            page.remove();
    } catch (const fw::RuntimeException&) {
        // A page that cannot be removed now is tried again by the next transfer.
        return;
    }
    // Its address now says that its time is over.
    ServerU::PageExpired(page.name());
    if (pendingPage() == page) {
        pendingPage() = fw::FolderItem();
        gPageAtTheEnd[0] = 0;
    }
}

// The bytes of a text as a browser posts it in a URL-encoded form: UTF-8,
// letters, digits and "*-._" as they are, a blank as "+", any other byte as
// "%XX", and every line break (CR, LF or the two) as CR LF. A text read
// from the page's mark-up (a field's name or value) has each NUL read as
// U+FFFD, which is three bytes. With `quoted` the text is counted as the
// page writes a value (StringU::QuoteEOLSubstitute): each '"' as the quote
// mark and each line break as the line-end mark. Counted from the text where
// it stands: a grid of a hundred megabytes is counted without a copy of any
// of its texts.
// A byte of UTF-8 outside the plain ones takes "%XX".
constexpr qsizetype kEscaped = 3;
constexpr qsizetype kReplacement = 3 * kEscaped;   // U+FFFD, three bytes of UTF-8

// What each ASCII character posts: letters, digits, "*-._" and the blank one
// byte, the rest "%XX".
constexpr std::array<std::uint8_t, 128> kAsciiBytes = [] {
    std::array<std::uint8_t, 128> t{};
    for (int u = 0; u < 128; ++u) {
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '*' ||
                           u == '-' || u == '.' || u == '_' || u == ' ';
        t[std::size_t(u)] = plain ? 1 : kEscaped;
    }
    return t;
}();

// The count, each character taken as `rule` writes it.
template <class Rule>
qsizetype countPosted(QStringView text, bool fromMarkUp, bool quoted, Rule rule) {
    qsizetype bytes = 0;
    const qsizetype n = text.size();
    const QChar* const c = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = rule(c[i].unicode());
        if (u < 0x80) {
            if (u == u'\r' || u == u'\n') {
                bytes += quoted ? kReplacement : 6;
                if (u == u'\r' && i + 1 < n && rule(c[i + 1].unicode()) == u'\n')
                    ++i;
            } else if (u == 0 && fromMarkUp) {
                bytes += kReplacement;
            } else {
                // The quote mark stands for '"': a control character, escaped as well.
                bytes += quoted && u == u'"' ? kEscaped : kAsciiBytes[u];
            }
        } else if (u < 0x800) {
            bytes += 2 * kEscaped;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(rule(c[i + 1].unicode()))) {
            bytes += 4 * kEscaped;
            ++i;
        } else {
            // UTF-8 writes a lone surrogate as "?".
            bytes += QChar::isSurrogate(u) ? kEscaped : 3 * kEscaped;
        }
    }
    return bytes;
}

qsizetype urlEncodedSize(QStringView text, bool fromMarkUp, bool quoted = false,
                         Construct::RecordPiece how = Construct::RecordPiece::AsItStands) {
    if (how == Construct::RecordPiece::AsItStands)
        return countPosted(text, fromMarkUp, quoted, [](char16_t u) { return u; });
    return countPosted(text, fromMarkUp, quoted, [how](char16_t u) { return Construct::RecordChar(u, how); });
}

// How long a grid's page serves: "2 minutes" for the page's life of
// 120,000 ms.
QString pageLife() {
    const int seconds = (gTransferPageLife + 999) / 1000;
    const bool minutes = seconds >= 60 && seconds % 60 == 0;
    return minutes ? StringU::CountStr(seconds / 60, QStringLiteral("minute"), QStringLiteral("minutes"))
                   : StringU::CountStr(seconds, QStringLiteral("second"), QStringLiteral("seconds"));
}

// How long a grid's page serves and to whom, as the alert that gives its
// address says it.
QString pageLifeInWords() {
    return QStringLiteral("The address serves for %1 after the web button is pressed, and only until it is pressed "
                          "again or Tavro ends: it is for the browser you open it in now, on this computer or, with Remote ticked "
                          "on the TavroServe tab of the start window, on another that the server lets in. After "
                          "that, it tells whoever opens it that its time is over.")
        .arg(pageLife());
}

// The server log's line for a page just made, which the researcher sees
// whether or not a browser opens: its address, its grid, and until when it
// serves.
QString pageMadeLine(const QString& name, Grid& grid) {
    fw::Date until;
    until.setTotalSeconds(until.totalSeconds() + double((gTransferPageLife + 999) / 1000));
    const QString gridName = grid.Data(QStringLiteral("Name")).toString();
    return QStringLiteral("The page /%1 of %2 serves for %3, until %4, and only until the web button is pressed "
                          "again or Tavro ends; after that its address says that its time is over and to ask you for a new one")
        .arg(name,
             gridName.isEmpty() ? QStringLiteral("a grid without a name")
                                : QStringLiteral("the grid ") + ServerU::Loggable(gridName, 200),
             pageLife(), TimeU::IntTime(until));
}

void refuseLargePage(const QString& why) {
    GeneralU::ShowAlert(QStringLiteral("The grid is too large for its web page"),
                        QStringLiteral("Its page would post ") + why +
                            QStringLiteral(", so no page was written and no browser was opened; the grid stays as it "
                                           "is."),
                        nullptr);
}

} // namespace

qsizetype PagePostedBytes(Grid& grid, const QString& action, qsizetype most, const std::function<void()>& between) {
    // The page writes each value with its line ends quoted and "&", "<" and
    // ">" as entities (Grid::EncodeField), which the browser reads back:
    // what it posts is the quoted value. Its script posts the action (a text
    // of the script's), Continue the field's own "OK" where the script does
    // not run: the page posts the larger of the two one way or the other.
    qsizetype bytes = urlEncodedSize(QStringLiteral("NimbrelAction"), true) + 1 +
                      std::max(urlEncodedSize(action, false), urlEncodedSize(QStringLiteral("OK"), true)) +
                      urlEncodedSize(kTokenField, true) + 1 + kTokenLength + 1;
    const auto counted = [&] {
        if (between)
            between();
        return bytes <= most;
    };
    grid.EncodeEach(
        QStringLiteral("Nimbrel"),
        [&](const QString& key, const QString& value) {
            bytes += urlEncodedSize(key, true) + 1 + urlEncodedSize(value, true, true) + 1;
            return counted();
        },
        [&](const QString& key, Construct& c) {
            bytes += urlEncodedSize(key, true) + 1;
            // No line end is split between two pieces: only the note keeps
            // its line ends, and it is one piece.
            c.EncodeInPieces(
                [&](QStringView piece, Construct::RecordPiece how) { bytes += urlEncodedSize(piece, true, true, how); });
            bytes += 1;
            return counted();
        });
    return bytes;
}

QString NimbrelHTML(Grid& grid, const QString& action) {
    return NimbrelHTML(grid, action, gServerAddress ? gServerAddress() : QString());
}

QString NimbrelHTML(Grid& grid, const QString& action, const QString& serverAddress) {
    // A stream of the page's own, so that pages may be made on several
    // threads at once.
    OStream page(QStringLiteral("-0"), 2000);
    const auto O = [&page](const QString& line) { page.Writeln(line); };
    O(QStringLiteral("<!DOCTYPE html>"));
    O(QStringLiteral("<html><head><base HREF=\"http://") + serverAddress.toHtmlEscaped() +
      QStringLiteral("/Nimbrel/\">"));
    O(QStringLiteral("<meta charset=\"utf-8\">"));
    // A phone lays out a page without this line 980 pixels wide and shows it
    // shrunk to its screen.
    O(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    O(QStringLiteral("<script src=\"/jquery.js\"></script>"));
    O(QStringLiteral("<script src=\"/NB/Nimbrel.js\"></script>"));
    O(QStringLiteral("<link rel=\"stylesheet\" href=\"/NB/Nimbrel.css\">"));
    O(QStringLiteral("<title>Nimbrel ") + grid.Data(QStringLiteral("Name")).toString().toHtmlEscaped() +
      QStringLiteral("</title>"));
    O(QStringLiteral("</head><body>"));
    O(QStringLiteral("<form action=\"Tavrola\" method=\"post\" name=\"grid\" accept-charset=\"utf-8\">"));
    O(grid.Encode(QStringLiteral("Nimbrel")));
    // The page script puts the action into the form and posts it by itself.
    // Where scripts are off the page says that Continue must be pressed, and
    // the button posts the form, with the action "OK" that it has always
    // given.
    O(QStringLiteral("<input type=\"hidden\" name=\"NimbrelAction\" value=\"OK\">"));
    O(QStringLiteral("<input type=\"hidden\" name=\"") + kTokenField + QStringLiteral("\" value=\"") + randomHex() +
      QStringLiteral("\">"));
    O(QStringLiteral("<noscript><p class=\"nimbrel-status\">Scripts are off in this browser, so the page cannot send "
                     "the grid by itself: press Continue to send it.</p></noscript>"));
    O(QStringLiteral("<button type=\"submit\" id=\"OK\">Continue</button>"));
    O(QStringLiteral("</form>"));
    O(QStringLiteral("<script>$(document).ready(doBtn('") + scriptString(action) + QStringLiteral("'));</script>"));
    O(QStringLiteral("</body></html>"));
    return page.GetString(true);
}

bool NimbrelTransfer(const fw::Ref<Grid>& grid, const QString& action) {
    Grid& g = *grid;
    const QString address = gServerAddress ? gServerAddress() : QString();
    if (address.isEmpty()) {
        GeneralU::ShowAlert(QStringLiteral("The web grid server is off"),
                            QStringLiteral("Switch the server on (\"Active\" in the start window) to complete the "
                                           "grid in a browser."),
                            nullptr);
        return false;
    }
    // The server refuses a post of more fields or bytes than a grid page may
    // send: a page it would refuse is not written. The fields are counted
    // before anything is made, so a grid of a million constructs is told at
    // once.
    // The records, the action and the page's mark.
    const qsizetype fields = g.EncodedRecords() + 2;
    if (fields > ServerU::kMaxFormFields) {
        refuseLargePage(QStringLiteral("%1 fields back, and the web grid server takes at most %2 from a page")
                            .arg(fields)
                            .arg(ServerU::kMaxFormFields));
        return false;
    }
    // Counted from the grid's own records, where they stand, before any copy
    // is made: a page the server would refuse is never made nor copied for,
    // which for a grid of eighty megabytes took most of a second and left
    // the program larger by twice its size. The count stops at the cap, so
    // it reads no more than the page may hold.
    // Counted on the main thread, which reads the grid where it stands, in
    // parts: the web server's clients are answered between them, and
    // nothing else moves meanwhile, so the grid stays as it is.
    qsizetype bytes = 0;
    {
        const std::optional<fw::NetworkOnly> only =
            QCoreApplication::instance() ? std::make_optional<fw::NetworkOnly>() : std::nullopt;
        double partEnds = fw::Clock::microseconds() + gPageCopyPartMicroseconds;
        bytes = PagePostedBytes(g, action, HttpRequest::kMaxBody, [&] {
            if (!only || fw::Clock::microseconds() < partEnds)
                return;
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            partEnds = fw::Clock::microseconds() + gPageCopyPartMicroseconds;
        });
    }
    if (bytes > HttpRequest::kMaxBody) {
        refuseLargePage(QStringLiteral("more than %1 back, the most the web grid server takes from a page")
                            .arg(fw::sizeInWords(HttpRequest::kMaxBody)));
        return false;
    }
    // The page of a large grid takes seconds to make: it is made from a copy
    // on a thread of its own, and the web server goes on answering its
    // clients meanwhile, also while the copy is made on the main thread, a
    // few milliseconds at a time. Nothing of the copy is shared, and the
    // thread has returned before the page is read here. The thread lets the
    // copy's constructs and elements go as well, which would take the main
    // thread a third as long as making the copy.
    Grid::CopyingToEncode copying(g);
    QString page;
    std::exception_ptr failed;
    fw::Thread making;
    making.setRun([&](fw::Thread&) {
        try {
            page = NimbrelHTML(*copying.copy(), action, address);
            if (gPageMadeForTests)
                gPageMadeForTests();
            copying.dropContents();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    fw::runServingTheNetwork(making, [&copying] {
        if (gPageCopyPartForTests && !gPageCopyPartForTests())
            return false;
        return copying.copySome(fw::Clock::microseconds() + gPageCopyPartMicroseconds);
    });
    if (failed)
        std::rethrow_exception(failed);

    removePage(pendingPage());
    const fw::FolderItem folder = gridPagesFolder();
    const QString name = randomPageName();
    fw::FolderItem file;
    QString why = QStringLiteral("the folder cannot be made");
    bool saved = false;
    {
        // The page holds the grid: the user's alone, as its folder is.
        const fw::OwnerOnlyFiles privately;
        try {
            if (!FileU::EnsureDirectory(folder, true).isNull())
                file = folder.child(name);
        } catch (const fw::RuntimeException&) {
            // The folder cannot be made: said below.
        }
        if (!file.isNull())
            listGridPage(name);
        saved = !file.isNull() && FileU::SaveData(page, QStringLiteral("Tavro Text"), file, false, &why);
    }
    if (!saved) {
        GeneralU::ShowAlert(QStringLiteral("The page for the browser could not be saved"),
                            QStringLiteral("No page could be written into the folder ") + folder.nativePath() +
                                QStringLiteral(" (%1), so no browser was opened; the grid stays as it is.").arg(why),
                            nullptr);
        return false;
    }
    pendingPage() = file;
    removeAtTheEnd(file);
    fw::callLater(gTransferPageLife, [file] { removePage(file); });
    if (gServerLog)
        gServerLog(pageMadeLine(name, g));
    // With a ticket: the browser the page opens in takes the key that the
    // server asks of the user's own browser, for this page, its post and
    // the thanks after it.
    const QString link = ServerU::OwnerAddress(address, QLatin1Char('/') + name);
    // Where no browser can be opened the page is there all the same: its
    // address lets the user open it in a browser of their own.
    FileU::OpenInBrowserOrSay(QUrl(link), QStringLiteral("the grid's page"), pageLifeInWords());
    return true;
}

void SweepEarlierPages() {
    for (const QString& name : listedGridPages())
        ServerU::PageExpired(name);
    const fw::FolderItem folder = gridPagesFolder();
    if (folder.isNull() || !folder.isFolder())
        return;
    const QStringList names =
        QDir(folder.nativePath()).entryList({QStringLiteral("Tavro*.html")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        if (!ServerU::IsGridPageName(name))
            continue;
        // Its address says that its time is over even where the file cannot
        // go: the server answers so before any script serves the file.
        ::unlink(QFile::encodeName(folder.child(name).nativePath()).constData());
        ServerU::PageExpired(name);
    }
}

} // namespace tv::GridU
