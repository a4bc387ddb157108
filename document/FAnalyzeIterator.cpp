// The structural dump of a formatted document.
#include "document/FAnalyzeIterator.h"

#include <map>

#include <QStringList>

#include "framework/core/Numbers.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTDocument.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTLine.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"
#include "text/LogStream.h"
#include "util/OStream.h"
#include "util/GeneralUAlerts.h"
#include "util/GeneralUConstants.h"

namespace tv {

namespace {

// Callers pass their stream pointer through here, so a nil one is turned into the log before
// anything is bound or written. Doing it twice is harmless: a resolved stream comes back as
// itself.
OStream& streamOr(OStream* stream) {
    if (stream)
        return *stream;
    return GeneralU::Log();
}

QString num(std::int64_t n) { return QString::number(n); }

QString boolText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The longest run text the dump quotes.
constexpr std::int64_t kExcerpt = 25;

// A nil control gives a nil document rather than an error. The style dumps then write nothing, not
// even their heading, and AnalyzeText takes its unselected branch.
fw::Ref<FTDocument> documentOf(const fw::Ref<FormattedTextInterface>& control) {
    return control ? control->getDoc() : fw::Ref<FTDocument>();
}

// A template because the two tables hold different style classes; only getStyleName and getId are
// needed of them. The number in front is the place in the table counted from 1, not the id.
// Entries are dereferenced untested, so the table must hold no nil.
template <class Styles>
void writeStyles(OStream& os, const QString& heading, const Styles& styles) {
    os.Writeln(heading);
    std::int64_t n = 0;
    for (const auto& s : styles)
        os.Writeln(QStringLiteral("  ") + num(++n) + QStringLiteral(": ") + s->getStyleName() + QStringLiteral(", ") +
                   num(s->getId()));
    os.Writeln();
}

} // namespace

// OS is a reference and stays bound to this stream for the handler's life, so the stream must
// outlive the handler.
FAnalyzeIterator::FAnalyzeIterator(OStream* stream) : OS(streamOr(stream)) {}

void FAnalyzeIterator::Analyze(const fw::Ref<FormattedTextInterface>& control, const QString& title, bool flush,
                               bool selectionOnly, bool styleTables, OStream* stream) {
    // Resolved once and handed on by address, so that every part of the dump lands in the same
    // stream.
    OStream& os = streamOr(stream);
    if (styleTables) {
        AnalyzeParagraphStyles(control, &os);
        AnalyzeCharacterStyles(control, &os);
    }
    AnalyzeText(control, selectionOnly, &os);
    if (!title.isEmpty())
        os.Writeln(QStringLiteral("***") + title + QStringLiteral("***") + GeneralU::gEOL);
    // DocEnd flushes the text part by itself, whatever this argument says. This flush delivers
    // what came after it, the title line.
    if (flush)
        os.Flushln(QString(), true);
}

void FAnalyzeIterator::AnalyzeText(const fw::Ref<FormattedTextInterface>& control, bool selectionOnly,
                                   OStream* stream) {
    // A fresh handler for each walk, so the item counter starts clean. It is declared before the
    // walker, which keeps a pointer to it, and is therefore destroyed after it.
    FAnalyzeIterator handler(&streamOr(stream));
    FTIterator walker(control, &handler);
    const auto d = documentOf(control);
    if (selectionOnly && d && d->isSelected()) {
        // These references hold both ends of the selection while the walk uses the bare pointers
        // taken from them.
        fw::Ref<FTInsertionOffset> start, end;
        d->getSelectionRange(start, end);
        walker.runfull(start.get(), end.get());
    } else {
        // Two nil ends stand for the whole document. A selection-only dump comes here too when
        // nothing is selected.
        walker.runfull(nullptr, nullptr);
    }
}

void FAnalyzeIterator::AnalyzeCharacterStyles(const fw::Ref<FormattedTextInterface>& control, OStream* stream) {
    if (const auto d = documentOf(control))
        writeStyles(streamOr(stream), QStringLiteral("Character Styles"), d->characterStyles());
}

void FAnalyzeIterator::AnalyzeParagraphStyles(const fw::Ref<FormattedTextInterface>& control, OStream* stream) {
    if (const auto d = documentOf(control))
        writeStyles(streamOr(stream), QStringLiteral("Paragraph Styles"), d->paragraphStyles());
}

QString FAnalyzeIterator::getTabStopsStr(const FTParagraph&, std::int64_t) const { return QString(); }

void FAnalyzeIterator::DocStart() {
    const auto caret = doc->getInsertionOffset();
    OS.Writeln(QStringLiteral("Document Caret at paragraph ") + num(caret->paragraph) + QStringLiteral(" offset ") +
               num(caret->offset) + QStringLiteral(" bias ") + boolText(caret->bias));
    fw::Ref<FTInsertionOffset> start, end;
    doc->getSelectionRange(start, end);
    // Two ends that compare equal enclose no text, so just the caret line is written for them.
    if (!start || !end || start->operator_compare(end.get()) == 0)
        return;
    OS.Writeln(QStringLiteral("  Selection from paragraph ") + num(start->paragraph) + QStringLiteral(" offset ") +
               num(start->offset) + QStringLiteral(" bias ") + boolText(start->bias) +
               QStringLiteral("  to paragraph ") + num(end->paragraph) + QStringLiteral(" offset ") +
               num(end->offset) + QStringLiteral(" bias ") + boolText(end->bias));
}

void FAnalyzeIterator::ParaStart(const FTParagraph& paragraph, std::int64_t index) {
    OS.Writeln(QStringLiteral("  Paragraph ") + num(index) + QStringLiteral(": ") + QStringLiteral("  Style = ") +
               num(paragraph.getParagraphStyle()) + QStringLiteral("  Len = ") + num(paragraph.getLength()) +
               QStringLiteral("  Lines = ") + num(paragraph.getLineCount()) + QStringLiteral(" TabStops: ") +
               getTabStopsStr(paragraph, 6));
    // Items reported between here and ParaEnd are numbered from 0 within their paragraph.
    cnt = 0;
}

// Serves both listings, the items as the walk reports them and those of each composed line, so an
// item normally shows up twice in a dump. The casts pick the tag; a class none of them knows is
// still listed, as Unknown, and still counted.
void FAnalyzeIterator::WriteObject(FTObject& item) {
    QString line = QStringLiteral("      Item ") + num(cnt) + QStringLiteral(": ");
    if (auto* run = dynamic_cast<FTStyleRun*>(&item)) {
        line += QStringLiteral("TXT ") + WriteObjectParam(item) + WriteStyle(item);
        // An empty run gets no quotes at all, which tells it from a run holding blanks.
        if (run->getLength() > 0) {
            line += QStringLiteral(" \"") + run->getText().left(kExcerpt);
            // The dots mark a cut: a run of 30 characters shows 25 and the dots, one of exactly 25
            // shows whole without them.
            if (run->getLength() > kExcerpt)
                line += QStringLiteral("...");
            line += QLatin1Char('"');
        }
    } else if (dynamic_cast<FTPicture*>(&item)) {
        line += QStringLiteral("PIC ") + WriteObjectParam(item);
    } else if (auto* tab = dynamic_cast<FTTab*>(&item)) {
        line += QStringLiteral("TAB ") + fw::str(tab->getTabPosition()) + QStringLiteral(" \"") + tab->getLeader() +
                QLatin1Char('"') + WriteObjectParam(item) + WriteStyle(item);
    } else if (dynamic_cast<FTSoftReturn*>(&item)) {
        line += QStringLiteral("SR ") + WriteObjectParam(item);
    } else {
        line += QStringLiteral("Unknown ") + WriteObjectParam(item);
    }
    OS.Writeln(line);
    ++cnt;
}

QString FAnalyzeIterator::WriteObjectParam(FTObject& item) const {
    return QStringLiteral(" ID = ") + num(item.getId()) + QStringLiteral(" WID = ") + fw::str(item.getWidth(1, 0)) +
           QStringLiteral(" LEN = ") + num(item.getLength()) + QStringLiteral(" SP = ") +
           num(item.getStartPosition()) + QStringLiteral(" EP = ") + num(item.getEndPosition());
}

// Gives an empty string for an item that carries no character style, so callers append the result
// without asking. A bold, underlined item of style 3 in Arial 12 gives " STY = 3 Arial 12 B U".
QString FAnalyzeIterator::WriteStyle(const FTObject& item) const {
    const auto* styled = dynamic_cast<const FTStyled*>(&item);
    if (!styled)
        return QString();
    QString s = QStringLiteral(" STY = ") + num(styled->getCharacterStyle()) + QLatin1Char(' ') + styled->font() +
                QLatin1Char(' ') + num(styled->getFontSize());
    if (styled->bold)
        s += QStringLiteral(" B");
    if (styled->italic)
        s += QStringLiteral(" I");
    if (styled->underline)
        s += QStringLiteral(" U");
    if (styled->strikeThrough)
        s += QStringLiteral(" S");
    return s;
}

// Runs after the paragraph's items have been listed. The lines and both checks read the paragraph
// itself, not what the walk reported.
void FAnalyzeIterator::ParaEnd(const FTParagraph& paragraph) {
    WriteLines(paragraph);
    CheckIDs(paragraph);
    CheckStructure(paragraph);
}

void FAnalyzeIterator::WriteLines(const FTParagraph& paragraph) {
    cnt = 0;
    for (std::int64_t i = 0; i < paragraph.getLineCount(); ++i) {
        const auto line = paragraph.getLine(i);
        QString text = line->getText();
        // Character 11, a vertical tab, is shown as a visible ↵ so that it cannot break up the
        // dump's line. Only the local copy of the text changes.
        text.replace(QChar(11), QChar(0x21B5));
        OS.Writeln(QStringLiteral("    Line ") + num(i) + QStringLiteral(": Items = ") + num(line->getItemCount()) +
                   QStringLiteral(" Len = ") + num(line->getLength()) + QStringLiteral("  \"") + text +
                   QLatin1Char('"'));
        WriteLine(*line);
    }
}

void FAnalyzeIterator::WriteLine(const FTLine& line) {
    for (std::int64_t i = 0; i < line.getItemCount(); ++i)
        if (const auto item = line.getItem(i))
            WriteObject(*item);
}

// Counts ids within this one paragraph; the same id in two paragraphs goes unnoticed. Ids 7, 9, 7,
// 7 give "7: 3".
void FAnalyzeIterator::CheckIDs(const FTParagraph& paragraph) {
    // Ordered by first appearance, as the paragraph holds them.
    std::map<std::int64_t, std::int64_t> counts;
    // The map sorts by id, so the order of first appearance is kept separately.
    std::vector<std::int64_t> order;
    for (const auto& item : paragraph.items())
        if (counts[item->getId()]++ == 0)
            order.push_back(item->getId());
    QStringList entries;
    for (const auto id : order)
        if (counts[id] > 1)
            entries << num(id) + QStringLiteral(": ") + num(counts[id]);
    OS.Writeln(entries.isEmpty() ? QStringLiteral("    ID's Distinct")
                                 : QStringLiteral("    Duplicate ID's: ") + entries.join(QStringLiteral("; ")));
}

// Looks at both neighbours of every item that is not a run. A gap between two such items is
// therefore reported from each side: tab, run, tab, tab gives "at start; after 2; before 3; at
// end". A paragraph without items passes.
void FAnalyzeIterator::CheckStructure(const FTParagraph& paragraph) {
    const auto& items = paragraph.items();
    const auto isRun = [&](std::size_t i) { return dynamic_cast<const FTStyleRun*>(items[i].get()) != nullptr; };
    QStringList entries;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (isRun(i))
            continue;
        if (i == 0)
            entries << QStringLiteral("at start");
        else if (!isRun(i - 1))
            entries << QStringLiteral("before ") + num(std::int64_t(i));
        // Tested before looking at i + 1, which would otherwise index past the last item.
        if (i + 1 == items.size())
            entries << QStringLiteral("at end");
        else if (!isRun(i + 1))
            entries << QStringLiteral("after ") + num(std::int64_t(i));
    }
    OS.Writeln(entries.isEmpty() ? QStringLiteral("    Structure OK")
                                 : QStringLiteral("    Missing style runs: ") + entries.join(QStringLiteral("; ")));
}

// Ends the walk by delivering the text, so a dump made through AnalyzeText alone needs no flush
// from its caller.
void FAnalyzeIterator::DocEnd() { OS.Flushln(GeneralU::gEOL, true); }

} // namespace tv
