// The match tables as one HTML page: built in memory, saved readable by the
// user alone in the server's page folder and handed to the browser.
#include <memory>

#include <QDir>
#include <QUrl>

#include "analysis/match/GridMatches.h"
#include "analysis/match/MatchLists.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "grid/Grid.h"
#include "numeric/Int16MatrixT.h"
#include "util/OStream.h"
#include "util/FileU.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"
#include "util/StringU.h"
#include "framework/core/FolderItem.h"

namespace tv {

namespace {

// The name is fixed, so a newly saved page replaces the last one in the folder instead of adding
// to it.
const QString kPageName = QStringLiteral("TavroTemp.html");
// Group and others get no rights, since the page shows the grid's own element and construct texts.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Angle brackets, ampersands and double quotes become entities, so labels and terms typed by a
// user show as text and cannot open or close a tag.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Each word begins with a capital letter.
QString titleCase(const QString& text) {
    // Works on a copy and changes its characters in place; the caller's text stays as it was.
    QString out = text;
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        // Only white space starts a new word: "self-made man" becomes "Self-made Man", and "3rd"
        // stays as it is because the digit has already used up the start.
        start = c.isSpace();
    }
    return out;
}

// What a received grid's style may put into the page's style sheet.
bool isColour(const QString& s) {
    // Exactly six hex digits without a leading #, which the style sheet rules add themselves. A
    // missing field arrives as an empty string and fails here, so the default is taken.
    if (s.size() != 6)
        return false;
    for (const QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return true;
}

// Accepts plain decimal numbers such as "12" or "10.5". A sign, a unit, a second point or a point
// before the first digit is refused.
bool isSize(const QString& s) {
    qsizetype digits = 0;
    qsizetype points = 0;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && digits > 0 && points == 0)
            ++points;
        else
            return false;
    }
    // Digits on both sides of the point count towards the limit of six, and a trailing point as in
    // "12." is refused.
    return digits > 0 && digits <= 6 && !s.endsWith(QLatin1Char('.'));
}

// Letters of any script pass, but quotes, semicolons and braces do not: they would end the quoted
// name or the rule that cssFamily's result is written into.
bool isFontName(const QString& s) {
    if (s.trimmed().isEmpty() || s.size() > 100)
        return false;
    for (const QChar c : s)
        if (!c.isLetterOrNumber() && c != u' ' && c != u'-' && c != u'_' && c != u'.')
            return false;
    return true;
}

// The font as the style sheet names it: a generic family ("Sans-serif",
// the default style's) is a keyword, which a browser takes only unquoted;
// quoted, it is the name of a font that no machine has.
QString cssFamily(const QString& font) {
    static const QStringList generic{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                                     QStringLiteral("monospace"), QStringLiteral("cursive"),
                                     QStringLiteral("fantasy"), QStringLiteral("system-ui")};
    // The lower-case key is used for the comparison and also returned for a generic family:
    // "Sans-serif" gives sans-serif without quotes, while "Arial" keeps its spelling and gets
    // single quotes.
    const QString key = font.trimmed().toLower();
    return generic.contains(key) ? key : QLatin1Char('\'') + font + QLatin1Char('\'');
}

// Writes the page atomically, through the file layer that every save goes
// through, with the owner's permissions only; the file, or a null item with
// the reason in words in `why` (the system's for a refused write: "No
// space left on device").
fw::FolderItem writePrivately(const fw::FolderItem& folder, const QString& text, QString& why) {
    // Each failure leaves a short phrase in `why`, because HTMLTail puts it in brackets into the
    // sentence the user reads.
    if (folder.isNull()) {
        why = QStringLiteral("it could not be made");
        return {};
    }
    // The folder step can fail in two ways, by a null answer or by an exception; both are turned
    // into a null result with a reason, so the caller has one case to test.
    try {
        if (FileU::EnsureDirectory(folder, true).isNull()) {
            why = QStringLiteral("a file stands in its place");
            return {};
        }
    } catch (const fw::RuntimeException& e) {
        why = e.message();
        return {};
    }
    const QString path = QDir(folder.nativePath()).filePath(kPageName);
    // On this path the reason in `why` comes from the write itself.
    if (!fw::writeFileAtomically(path, fw::encodeText(text, false), false, why, kOwnerOnly))
        return {};
    return fw::FolderItem::fromNativePath(path);
}

} // namespace

void GridMatches::HTMLHead(const QString& title) {
    OS = fw::Ref<OStream>::make(QStringLiteral("-0"), 2000);
    // Set before the first line is written, since O leaves the line end to the stream.
    OS->Seteol(GeneralU::gCRLF);
    // A field the page cannot take as it stands (a received grid's style may
    // hold anything) is the default style's field.
    const QStringList defaults = mGrid->DataDefault(QStringLiteral("Style")).toString().split(QLatin1Char(','));
    // Fields count from 1, the list from 0. When the style has fewer fields than asked for, `own`
    // is empty, which all three checks refuse, so the default style's field steps in. The default
    // itself is not checked.
    const auto field = [&](qsizetype n, bool (*valid)(const QString&)) {
        const QString own = n <= mstyles.count() ? mstyles[n - 1].trimmed() : QString();
        return valid(own) ? own : defaults.value(n - 1);
    };
    const QString size = field(1, isSize);
    // The whole number is for the sums in the heading rules, while `size` goes into the base rule
    // as text. With size 12 the title gets 16px, the table headings 14px and the column heads
    // 13px.
    const std::int64_t s = fw::toInt64(fw::val(size));
    const QString font = field(2, isFontName);
    const QString background = field(3, isColour);
    // Field 4 of the style is passed over; the page has no use for it.
    const QString elementColour = field(5, isColour);
    const QString constructColour = field(6, isColour);
    const QString valueColour = field(7, isColour);
    const auto px = [](std::int64_t n) { return QString::number(n) + QStringLiteral("px"); };

    O(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                     "\"http://www.w3.org/TR/html4/loose.dtd\">"));
    O(QStringLiteral("<html><head>"));
    O(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
    O(QStringLiteral("<title>") + escaped(title) + QStringLiteral("</title>"));
    O(QStringLiteral("<style>"));
    // The star rule matches each element directly, so a nested element takes its size from here
    // rather than from its parent. That is why later rules name both the heading and its
    // descendants, as in "h1, h1 *".
    O(QStringLiteral("* {font-family: ") + cssFamily(font) + QStringLiteral("; font-size: ") + size +
      QStringLiteral("px; line-height: 1.4; border-color: #") + valueColour + QStringLiteral(";}"));
    O(QStringLiteral("body {margin: 0 auto; padding: 2px; background: #") + background + QStringLiteral(";}"));
    O(QStringLiteral("h1, h2, h3 {text-align: center; line-height: 1.4; margin: 2px;}"));
    O(QStringLiteral("h1, h1 * {font-size: ") + px(s + 4) + QStringLiteral("; font-style: italic;}"));
    O(QStringLiteral("h2, h2 * {font-size: ") + px(s + 2) + QStringLiteral("; padding-top: 4px;}"));
    // The classes e and c are the ones HTMLMatches gives its headings for the element and the
    // construct table.
    O(QStringLiteral("h2.e, h2.e * {color: #") + elementColour + QStringLiteral(";}"));
    O(QStringLiteral("h2.c, h2.c * {color: #") + constructColour + QStringLiteral(";}"));
    O(QStringLiteral("table.cmat, table.emat {margin: 4px auto; width: auto; border-width: 2px; border-spacing: 0px; "
                     "border-style: solid; border-collapse: collapse;}"));
    O(QStringLiteral("table.cmat *, table.emat * {border-width: 1px 0 0 0; padding: 1px 2px; border-style: solid; "
                     "text-align: center; font-size: ") +
      size + QStringLiteral("px;}"));
    O(QStringLiteral("table.cmat th, table.emat th {border-width: 2px 0 1px 0; font-size: ") + px(s + 1) +
      QStringLiteral(";}"));
    O(QStringLiteral("table.emat td, table.emat th {padding: 1px 6px; color: #") + elementColour +
      QStringLiteral(";}"));
    O(QStringLiteral("table.cmat td, table.cmat th {text-align: right; padding-left: 6px; color: #") + constructColour +
      QStringLiteral(";}"));
    // Only the column heads of the together layout carry the class h, so there the value heads
    // take the value colour; in the separate layout they keep the colour of the items.
    O(QStringLiteral("table.cmat tr.h th+th, table.emat tr.h th+th {color: #") + valueColour + QStringLiteral(";}"));
    // The sibling selectors count cells. A construct label fills three: left pole, dash and right
    // pole, so the values begin at the fourth cell; an element label fills one and the values
    // begin at the second. A change to the cells in htmlLabel_ needs these rules changed too.
    O(QStringLiteral("table.cmat td+td, table.cmat th+th {padding: 0px;}"));
    O(QStringLiteral("table.cmat td+td+td, table.cmat th+th+th {text-align: left; padding-left: 2px; "
                     "padding-right: 6px;}"));
    O(QStringLiteral("table.cmat td+td+td+td, table.emat td+td {text-align: center; border-left-width: 1px; "
                     "padding: 1px 2px; color: #") +
      valueColour + QStringLiteral(";}"));
    // Rows of class a open a pair in the together layout; the thicker top line sets each pair off
    // from the one above.
    O(QStringLiteral("table.cmat tr.a td, table.emat tr.a td {border-top-width: 2px;}"));
    O(QStringLiteral("table.cmat th.a {text-align: center;}"));
    O(QStringLiteral("table.cmat tr.a {text-align: center;}"));
    O(QStringLiteral("</style>"));
    // The jump goes to the id on the title heading written next, so the two names must stay alike.
    O(QStringLiteral("</head><body onload=\"window.location='#myID';\">"));
    O(QStringLiteral("<h1 id=\"myID\">") + escaped(title) + QStringLiteral("</h1>"));
}

// The stream is made in HTMLHead, so that must run before anything is written with O.
void GridMatches::O(const QString& line) { OS->Writeln(line); }

// The caller opens the first cell and closes the last one, and `cell` must name the tag it uses,
// td or th. For a construct the text in between closes and reopens that tag twice, which yields
// three cells.
QString GridMatches::htmlLabel_(std::int64_t index, bool elements, const QString& cell) {
    if (elements)
        return escaped(GetE(index, num, nte));
    QString right;
    // GetC also fills `right`, so it has to run before the return expression reads it.
    const QString left = GetC(index, num, ntc, right);
    return escaped(left) + QStringLiteral("</") + cell + QStringLiteral("><") + cell + QStringLiteral(">&mdash;</") +
           cell + QStringLiteral("><") + cell + QLatin1Char('>') + escaped(right);
}

void GridMatches::HTMLMatches(const Int16MatrixT& table, bool elements) {
    const auto term = [this](const char* key) { return mGrid->Data(QLatin1String(key)).toString(); };
    O(QStringLiteral("<div.GM>"));
    // The switches are crossed on purpose: element matches are computed over the constructs, so
    // their heading reports the construct selection and weights, and the other way round. The
    // threshold is kept in hundredths, so 8000 is passed as 80 per cent.
    if (elements)
        O(QStringLiteral("<h2 class=\"e\"> Matches between ") + escaped(term("Es")) +
          escaped(MatchesSelWtStr(csel, cwt, true, power, thr * 0.01)) + QStringLiteral("</h2>"));
    else
        O(QStringLiteral("<h2 class=\"c\"> Matches between ") + escaped(term("Cs")) +
          escaped(MatchesSelWtStr(esel, ewt, false, power, thr * 0.01)) + QStringLiteral("</h2>"));
    // Both lists start empty, and SetupComparison leaves a list as passed for a choice of typ it
    // does not handle.
    fw::Array<std::int64_t> rows, cols;
    SetupComparison(elements, table.Bound(), rows, cols);

    // The separate layout heads its column with the singular term, the together layout with the
    // plural. The construct head spans three columns to cover the three cells of a label.
    const QString head = sep ? (elements ? QStringLiteral("<table class=\"emat\"><tr><th>") +
                                               escaped(titleCase(term("E"))) + QStringLiteral("</th><th>M%</th>")
                                         : QStringLiteral("<table class=\"cmat\"><tr><th class=\"a\" colspan=\"3\">") +
                                               escaped(titleCase(term("C"))) + QStringLiteral("</th><th>M%</th>"))
                             : (elements ? QStringLiteral("<table class=\"emat\"><tr class=\"h\"><th>") +
                                               escaped(titleCase(term("Es"))) + QStringLiteral("</th><th>M%</th>")
                                         : QStringLiteral("<table class=\"cmat\"><tr class=\"h\"><th class=\"a\" "
                                                          "colspan=\"3\">") +
                                               escaped(titleCase(term("Cs"))) + QStringLiteral("</th><th>M%</th>"));
    // Written without a line end because the heading row is still open; the next call adds the T
    // and R heads when asked and closes it.
    P(head);
    O(idx ? QStringLiteral("<th> T </th><th> R </th></tr>") : QStringLiteral("</tr>"));
    if (sep)
        writeHTMLSeparate_(table, elements, rows, cols);
    else
        writeHTMLTogether_(table, elements, rows, cols);
    O(QStringLiteral("</table>"));
    O(QStringLiteral("</div>"));
}

namespace {

// Matches are stored in hundredths of a per cent: 8350 is scaled to 83.5 before it is formatted.
QString htmlValue(std::int64_t v) {
    return StringU::NStr(double(v) * 0.01, QStringLiteral("#.0"), QStringLiteral(" "));
}

} // namespace

void GridMatches::writeHTMLSeparate_(const Int16MatrixT& table, bool elements, const fw::Array<std::int64_t>& rows,
                                     const fw::Array<std::int64_t>& cols) {
    forEachBlock_(
        table, rows, cols, [&](std::int64_t a, const matchlists::MatchList& list, std::int64_t lo, std::int64_t hi) {
            // The block's heading row fills the value columns with an empty cell: three columns
            // wide when T and R are shown, otherwise one.
            O(QStringLiteral("<tr><th>") + htmlLabel_(a, elements, QStringLiteral("th")) +
              (idx ? QStringLiteral("</th><th colspan=\"3\"></th></tr>") : QStringLiteral("</th><th></th></tr>")));
            matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
                // Tied matches share one set of value cells. For three ties the first row carries
                // cells spanning three rows, and the other two rows hold only their labels.
                const QString span = g.size() == 1
                                         ? QString()
                                         : QStringLiteral(" rowspan=\"") + QString::number(g.size()) + QLatin1Char('"');
                QString cells = QStringLiteral("<td") + span + QStringLiteral(">&nbsp; ") + htmlValue(g.value) +
                                QStringLiteral(" &nbsp;</td>");
                // The order, marker and then rank, must follow the T and R heads. One marker
                // serves the whole group, because equal values lie on one side of the thirds.
                if (idx)
                    cells += QStringLiteral("<td") + span + QStringLiteral(">&nbsp; ") + MakeMarker(g.last, lo, hi) +
                             QStringLiteral(" &nbsp;</td><td") + span + QStringLiteral(">&nbsp; ") + fw::str(g.rank) +
                             QStringLiteral(" &nbsp;</td>");
                for (qsizetype p = g.first; p <= g.last; ++p) {
                    O(QStringLiteral("<tr><td>") + htmlLabel_(list.seconds[p], elements, QStringLiteral("td")) +
                      QStringLiteral("</td>") + cells + QStringLiteral("</tr>"));
                    // Emptied after the first row, as the spanning cells already cover the rest of
                    // the group.
                    cells.clear();
                }
            });
        });
}

void GridMatches::writeHTMLTogether_(const Int16MatrixT& table, bool elements, const fw::Array<std::int64_t>& rows,
                                     const fw::Array<std::int64_t>& cols) {
    // The values, firsts and seconds run in parallel, so one position gives a match and both of
    // its items.
    const matchlists::MatchList list = matchlists::pairMatches(table, rows, cols);
    std::int64_t lo = -1, hi = -1;
    SetupTriage(list.values, lo, hi);
    matchlists::forEachGroup(list.values, thr, [&](const matchlists::TieGroup& g) {
        // A pair takes two rows, one for each item, so the span is twice the group: three tied
        // pairs give a rowspan of 6.
        const QString open =
            QStringLiteral("<td rowspan=\"") + QString::number(2 * g.size()) + QStringLiteral("\">&nbsp; ");
        QString cells = open + htmlValue(g.value) + QStringLiteral(" &nbsp;</td>");
        if (idx)
            cells += open + MakeMarker(g.last, lo, hi) + QStringLiteral(" &nbsp;</td>") + open + fw::str(g.rank) +
                     QStringLiteral(" &nbsp;</td>");
        // Runs from the group's last position back to its first, unlike the separate layout. The
        // shared cells go with whichever pair is written first.
        for (qsizetype q = g.last; q >= g.first; --q) {
            // The first item's row carries the class a and the shared cells; the second item's row
            // has its label alone, since the cells above reach down into it.
            O(QStringLiteral("<tr class=\"a\"><td>") + htmlLabel_(list.firsts[q], elements, QStringLiteral("td")) +
              QStringLiteral("</td>") + cells + QStringLiteral("</tr><tr><td>") +
              htmlLabel_(list.seconds[q], elements, QStringLiteral("td")) + QStringLiteral("</td></tr>"));
            cells.clear();
        }
    });
}

void GridMatches::HTMLTail() {
    O(QStringLiteral("</body></html>"));
    O(QString());
    // Up to here the page exists only in the stream; nothing has been written to disk.
    const QString page = OS->GetString(true);
    // The server's page folder, as the grid's web page uses: the page is
    // found there again when no browser shows it.
    const fw::FolderItem folder =
        PageFolder.isNull() ? FileU::GetFolder(QStringLiteral("Tavro")).child(QStringLiteral("ServerDocs")) : PageFolder;
    QString why;
    // Assigned on failure too, so a null item replaces the page of an earlier call.
    pageFile = writePrivately(folder, page, why);
    if (pageFile.isNull()) {
        // The reason is filled into the last literal alone, before the pieces are joined, so a
        // percent sign in the folder's path is left untouched.
        GeneralU::ShowAlert(QStringLiteral("The match page could not be saved"),
                            QStringLiteral("No page could be written into the folder ") +
                                (folder.isNull() ? QStringLiteral("ServerDocs of the documents folder") : folder.nativePath()) +
                                QStringLiteral(" (%1), so no browser was opened.").arg(why),
                            nullptr);
        // Leaves before the browser call, so an older page still in the folder is not opened as if
        // it were the new one.
        return;
    }
    // The path is turned into a file URL first, which takes care of characters such as spaces or #
    // in folder names.
    FileU::OpenInBrowserOrSay(QUrl::fromLocalFile(pageFile.nativePath()), QStringLiteral("the match page"));
}

} // namespace tv
