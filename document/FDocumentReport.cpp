// Report output written into the pane's document.
#include "document/FDocumentReport.h"

#include <QStringList>

#include "document/FDocument.h"
#include "framework/core/Text.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionOffset.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTTabStops.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

using Align = FTParagraph::Alignment_Type;

// Left, and any value outside the enumeration, ends at the return below the switch.
Align alignmentOf(ParagraphFormat::Alignment a) {
    switch (a) {
    case ParagraphFormat::Alignment::Centre:
        return Align::Center;
    case ParagraphFormat::Alignment::Right:
        return Align::Right;
    case ParagraphFormat::Alignment::Left:
        break;
    }
    return Align::Left;
}

// The way back, for paragraphs(). Whatever is neither Center nor Right reads as Left, so such an
// alignment is not kept when a paragraph is read and formatted again.
ParagraphFormat::Alignment alignmentOf(Align a) {
    switch (a) {
    case Align::Center:
        return ParagraphFormat::Alignment::Centre;
    case Align::Right:
        return ParagraphFormat::Alignment::Right;
    default:
        return ParagraphFormat::Alignment::Left;
    }
}

FTTabStop::TabType tabTypeOf(TabStop::Kind kind) {
    switch (kind) {
    case TabStop::Kind::Centre:
        return FTTabStop::TabType::Center;
    case TabStop::Kind::Right:
        return FTTabStop::TabType::Right;
    case TabStop::Kind::Decimal:
        return FTTabStop::TabType::Decimal;
    case TabStop::Kind::Left:
        break;
    }
    return FTTabStop::TabType::Left;
}

// The stop's type arrives as a plain integer and is cast before the switch; a number with no case
// here reads as a left stop.
TabStop::Kind kindOf(std::int64_t type) {
    switch (FTTabStop::TabType(type)) {
    case FTTabStop::TabType::Center:
        return TabStop::Kind::Centre;
    case FTTabStop::TabType::Right:
        return TabStop::Kind::Right;
    case FTTabStop::TabType::Decimal:
        return TabStop::Kind::Decimal;
    default:
        return TabStop::Kind::Left;
    }
}

// Decides which neighbouring runs paragraphs() joins into one. An attribute added to TextRun has
// to be compared here too, or runs that differ only in it are merged and the second one's value is
// lost.
bool sameAttributes(const TextRun& a, const TextRun& b) {
    return a.characterStyle == b.characterStyle && a.font == b.font && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.color == b.color;
}


// Nil for a paragraph whose tag holds no object. Callers test the result before they use mCode or
// mLength.
fw::Ref<FTag> tagOf(const FTParagraph& p) {
    return p.tag.isObject() ? p.tag.toObject().as<FTag>() : fw::Ref<FTag>();
}

} // namespace

// --- writing ------------------------------------------------------------------------------

namespace {

// The text's lines, whatever their line-end convention; a text that ends
// with a line end gives a last, empty line.
QStringList linesOf(const QString& text) {
    // One pass: CR LF, CR and LF each end a line.
    QStringList lines;
    // The start of the line being collected. For "a\r\nb\n" it moves from 0 to 3 to 5, and the
    // lines are "a", "b" and an empty one.
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(from, i - from));
        // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    // Every line end moves from to at least 1, so 0 means none was found and the text is one line.
    // An empty text also gives one empty line, so the list is never empty.
    if (from == 0)
        return {text};
    lines.append(text.mid(from));
    return lines;
}

// The size a character-style form's letters lead with ("14BC"); 0 for none.
std::int64_t leadingSize(const QString& letters) {
    qsizetype n = 0;
    while (n < letters.size() && (letters[n].isDigit() || letters[n] == QLatin1Char('.')))
        ++n;
    return n == 0 ? 0 : std::int64_t(letters.left(n).toDouble());
}

// The letter may stand anywhere in the form and in either case.
bool hasLetter(const QString& letters, char letter) {
    return letters.contains(QLatin1Char(letter), Qt::CaseInsensitive);
}

// The paragraph's alignment from the letters: centre before right before
// left; none of them leaves it.
void alignByLetters(FTParagraph& p, const QString& letters) {
    // An empty result leaves the paragraph's alignment as it was. The inner call reads the
    // letters, the outer one turns the answer into the paragraph's own enumeration.
    if (const auto a = ParagraphFormat::alignmentOf(letters))
        p.setAlignment(alignmentOf(*a));
}

} // namespace

// For a document without paragraphs the index asked for is -1. Callers that need a paragraph go
// through lastParagraphOrNew() or test for nil.
fw::Ref<FTParagraph> FDocumentReport::getLastParagraph() const {
    const FDocument& doc = reportDocument();
    return doc.getParagraph(doc.getParagraphCount() - 1);
}

fw::Ref<FTParagraph> FDocumentReport::lastParagraphOrNew() {
    auto p = getLastParagraph();
    return p ? p : reportDocument().addNewParagraph({});
}

// A tag left on the new line would make getInput() and isDeleteOK() treat its first characters as
// a prompt.
fw::Ref<FTParagraph> FDocumentReport::followingParagraph(const fw::Ref<FTParagraph>& p) {
    auto next = reportDocument().addNewParagraph(p);
    // A following line starts untagged.
    next->tag = fw::Variant();
    return next;
}

// "a\t\tb" becomes a run "a", a tab, an empty run, a tab and a run "b". The style callback is
// called for each of these five items, tabs included, so it must set only what both kinds share.
void FDocumentReport::appendCells(FTParagraph& p, const QString& text, const std::function<void(FTStyled&)>& style) {
    // An empty text adds nothing; otherwise n TABs give n + 1 cells, empty ones included.
    if (text.isEmpty())
        return;
    FDocument& doc = reportDocument();
    const auto control = doc.requireControl();
    // Fetched once for the whole line; an id the document does not know gives the default
    // paragraph style.
    const auto paragraphStyle = doc.getParagraphStyle(p.getParagraphStyle());
    // Every run placed marks the paragraph dirty, and each mark resets all
    // of its items: held to the one mark at the end, a line of n cells
    // resets its items once, not n times.
    const FTParagraph::DirtyBatch batch(p);
    qsizetype from = 0;
    for (;;) {
        const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
        auto run = fw::Ref<FTStyleRun>::make(control, tab < 0 ? text.mid(from) : text.mid(from, tab - from), true);
        // The paragraph style's attributes go in first, so that whatever the callback sets wins
        // over them.
        run->updateWithStyle(paragraphStyle.get());
        style(*run);
        p.addObject(run);
        if (tab < 0)
            break;
        auto item = fw::Ref<FTTab>::make(control, true);
        item->updateWithStyle(paragraphStyle.get());
        style(*item);
        p.addObjectFast(item);
        from = tab + 1;
    }
    // Brings length and positions up to date once all items are in, after tabs were added with
    // addObjectFast. Callers rely on it: AppendText reads getLength() right after this to size a
    // tag.
    p.invalidateLength();
    p.updatePositions(true);
    p.makeDirty();
}

void FDocumentReport::AppendTextWithTabs(const fw::Ref<FTParagraph>& p, const QString& text, const QString& font,
                                         double size, const QString& letters, fw::Color color) {
    // Any letters at all decide all three switches, on or off. "B" gives bold without italic or
    // underline, and "C" alone turns all three off. Empty letters keep what the paragraph style
    // gave.
    const bool switches = !letters.isEmpty();
    const bool bold = hasLetter(letters, 'B'), italic = hasLetter(letters, 'I'), underline = hasLetter(letters, 'U');
    appendCells(*p, text, [&](FTStyled& item) {
        item.setFont(font);
        // The fraction is cut off: 10.5 becomes 10.
        item.setFontSize(std::int64_t(size));
        item.textColor = color;
        if (switches) {
            item.bold = bold;
            item.italic = italic;
            item.underline = underline;
        }
        // Colour and switches are written straight into the item's fields, so reset() has to come
        // after the last of them.
        item.reset();
    });
    // Outside appendCells, so the alignment is applied even when the text is empty and no run was
    // added.
    alignByLetters(*p, letters);
}

// Here the letters only add to the character style: without "B" a bold style stays bold, unlike in
// the overload that takes a font. "14B" means size 14 and bold.
void FDocumentReport::AppendTextWithTabs(const fw::Ref<FTParagraph>& p, const QString& text,
                                         std::int64_t characterStyle, const QString& letters) {
    const std::int64_t size = leadingSize(letters);
    const bool bold = hasLetter(letters, 'B'), italic = hasLetter(letters, 'I'), underline = hasLetter(letters, 'U');
    appendCells(*p, text, [&](FTStyled& item) {
        // The character style goes first, because size and switches from the letters must override
        // it. Id 0 leaves the look of the paragraph style.
        if (characterStyle != 0)
            item.changeCharacterStyle(characterStyle);
        if (size > 0)
            item.setFontSize(size);
        if (bold)
            item.bold = true;
        if (italic)
            item.italic = true;
        if (underline)
            item.underline = true;
        item.reset();
    });
    alignByLetters(*p, letters);
}

void FDocumentReport::AppendTextWithSoftReturns(const fw::Ref<FTParagraph>& p, const QString& text,
                                                std::int64_t characterStyle, const QString& letters) {
    // Character 11, the vertical tab, marks a soft return inside a line.
    if (!text.contains(QChar(11))) {
        AppendTextWithTabs(p, text, characterStyle, letters);
        return;
    }
    // n marks give n + 1 pieces. An empty piece adds no run, so two marks in a row give two
    // adjacent soft returns.
    const QStringList pieces = text.split(QChar(11));
    const auto control = reportDocument().requireControl();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            p->addObjectFast(fw::Ref<FTSoftReturn>::make(control, true));
        AppendTextWithTabs(p, pieces[i], characterStyle, letters);
    }
    // Needed although each piece refreshes the paragraph itself: in "a" followed by a mark, the
    // last piece is empty, appendCells returns at once, and the soft return just added would
    // otherwise not be counted in the length.
    p->invalidateLength();
    p->updatePositions(true);
    p->makeDirty();
}

void FDocumentReport::AppendText(const QString& text, const QString& font, double size, const QString& letters,
                                 fw::Color color, const QString& tagSeparator) {
    // The first line continues the paragraph that is last now; only the lines after it open new
    // ones.
    auto p = lastParagraphOrNew();
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            p = followingParagraph(p);
        const QString& line = lines[i];
        // An empty separator must be ruled out first, because indexOf finds an empty string at 0
        // and every line would then be tagged.
        const qsizetype at = tagSeparator.isEmpty() ? -1 : line.indexOf(tagSeparator);
        if (at < 0) {
            AppendTextWithTabs(p, line, font, size, letters, color);
            continue;
        }
        // What follows a second separator is dropped.
        QString shown = line.mid(at + tagSeparator.size());
        // The test for -1 matters: truncate() treats a negative position as 0 and would empty the
        // text. With separator "|", "k1|Name: |x" shows "Name: " and keeps "k1" as the tag's code.
        shown.truncate(shown.indexOf(tagSeparator) < 0 ? shown.size() : shown.indexOf(tagSeparator));
        AppendTextWithTabs(p, shown, font, size, letters, color);
        // Made after the text is in, since the length marks where the prompt ends. It counts the
        // whole paragraph: 3 characters already there and 6 shown give 9.
        p->tag = fw::Variant(fw::Ref<FTag>::make(line.left(at), p->getLength()));
    }
    contentAppended();
}

void FDocumentReport::appendStyledLines(const QString& text, const QString& characterStyle, const QString& letters,
                                        bool softReturns) {
    // A name the document does not hold gives 0 as well, so the text then appears in the paragraph
    // style's look, as if no name had been passed.
    const std::int64_t id = characterStyle.isEmpty() ? 0 : reportDocument().getCharacterStyleNum(characterStyle);
    auto p = lastParagraphOrNew();
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            p = followingParagraph(p);
        if (softReturns)
            AppendTextWithSoftReturns(p, lines[i], id, letters);
        else
            AppendTextWithTabs(p, lines[i], id, letters);
    }
    contentAppended();
}

void FDocumentReport::AppendText(const QString& text, const QString& characterStyle, const QString& letters) {
    appendStyledLines(text, characterStyle, letters, true);
}

// Differs from AppendText in one point: a character 11 stays in the run's text and makes no soft
// return.
void FDocumentReport::AppendText1(const QString& text, const QString& characterStyle, const QString& letters) {
    appendStyledLines(text, characterStyle, letters, false);
}

void FDocumentReport::newParagraph(const QString& paragraphStyle, const QString& text) {
    FDocument& doc = reportDocument();
    auto p = getLastParagraph();
    // The one empty paragraph of a fresh pane takes the first styled line.
    if (!p || doc.getParagraphCount() >= 2 || !p->getText(false).isEmpty())
        p = doc.addNewParagraph({});
    // Set before the text is written, because appendCells takes the look of new runs from the
    // paragraph's style. An unknown name gives id 0, the default style, whereas newParagraph1
    // ignores an unknown name.
    if (!paragraphStyle.isEmpty())
        p->setParagraphStyle(doc.getParagraphStyleNum(paragraphStyle), true);
    p->makeDirty();
    // Goes to the document's last paragraph, which is p at this point.
    if (!text.isEmpty())
        AppendText(text, QString(), QString());
    contentAppended();
}

fw::Ref<FTParagraph> FDocumentReport::newParagraph1(const QString& paragraphStyle, const QString& text) {
    FDocument& doc = reportDocument();
    const auto last = getLastParagraph();
    // Adds a paragraph even when the last one is empty, unlike newParagraph and nextParagraph.
    const auto p = last ? followingParagraph(last) : doc.addNewParagraph({});
    if (!text.isEmpty())
        AppendText(text, QString(), QString());
    // Applied after the text, so the runs already in p are covered by setParagraphStyle. With
    // "a\nb" only the paragraph of "a" is styled here.
    if (const std::int64_t id = paragraphStyle.isEmpty() ? 0 : doc.getParagraphStyleNum(paragraphStyle); id != 0)
        p->setParagraphStyle(id, true);
    contentAppended();
    // Not always p: after "a\nb" the caller gets the paragraph that holds "b".
    return getLastParagraph();
}

fw::Ref<FTParagraph> FDocumentReport::nextParagraph() {
    FDocument& doc = reportDocument();
    const auto last = getLastParagraph();
    // Three cases: no paragraph yet, so one is made; a single empty one, which is kept and
    // returned; anything else, where a new one follows.
    if (!last)
        doc.addNewParagraph({});
    else if (doc.getParagraphCount() >= 2 || !last->getText(false).isEmpty())
        followingParagraph(last);
    contentAppended();
    return getLastParagraph();
}

void FDocumentReport::appendRun(const TextRun& run) {
    if (run.text.isEmpty())
        return;
    const auto p = lastParagraphOrNew();
    const auto control = reportDocument().requireControl();
    // The line separator is what paragraphs() writes for a soft return, and appendCells splits the
    // TABs, so the text of a run read back can be passed in here again.
    const QStringList pieces = run.text.split(QChar::LineSeparator);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            p->addObjectFast(fw::Ref<FTSoftReturn>::make(control, true));
        appendCells(*p, pieces[i], [&](FTStyled& item) { styleRun(item, run); });
    }
    contentAppended();
}

void FDocumentReport::appendParagraph() {
    // In a document without paragraphs the nil goes on to addNewParagraph, the same call
    // lastParagraphOrNew() makes.
    followingParagraph(getLastParagraph());
    contentAppended();
}

void FDocumentReport::styleRun(FTStyled& item, const TextRun& run) const {
    // The named style comes first, so that each attribute given in the run overrides it. An
    // attribute left unset keeps what the style, or else the paragraph style, gave.
    if (const std::int64_t id = reportDocument().getCharacterStyleNum(run.characterStyle); id != 0)
        item.changeCharacterStyle(id);
    if (run.font)
        item.changeFont(*run.font);
    // Whole sizes only: 11.5 is stored as 11.
    if (run.size)
        item.changeSize(std::int64_t(*run.size));
    if (run.bold)
        item.bold = *run.bold;
    if (run.italic)
        item.italic = *run.italic;
    if (run.underline)
        item.underline = *run.underline;
    if (run.color)
        item.textColor = *run.color;
    item.reset();
}

void FDocumentReport::formatParagraph(const ParagraphFormat& change) {
    FDocument& doc = reportDocument();
    const auto p = lastParagraphOrNew();
    // The style has to be handled first: it clears the tab stops and the tag, and would wipe out
    // those given in the same change. An unknown name gives id 0 and so the default style's
    // settings.
    if (change.style) {
        const std::int64_t id = doc.getParagraphStyleNum(*change.style);
        p->setParagraphStyle(id, true);
        p->updateSettings(*doc.getParagraphStyle(id));
        p->clearTabStops();
        p->tag = fw::Variant();
    }
    if (change.alignment)
        p->setAlignment(alignmentOf(*change.alignment));
    if (change.spaceBefore)
        p->setBeforeSpace(*change.spaceBefore);
    // A list that is present but empty removes all stops of the paragraph; only an absent one
    // leaves them alone.
    if (change.tabStops) {
        p->clearTabStops();
        for (const TabStop& s : *change.tabStops)
            p->addTabStop(std::int64_t(tabTypeOf(s.kind)), s.position, QString(), 0);
    }
    // The prompt ends at the length the paragraph has now, so its text must be appended before
    // this call. What comes after counts as input.
    if (change.tag)
        p->tag = fw::Variant(fw::Ref<FTag>::make(*change.tag, p->getLength()));
    p->makeDirty();
    contentAppended();
}



namespace {

// What a run appended in another's stead takes of it.
void copyLook(const FTStyled& from, FTStyled& to) {
    // Starts from the target's own look, so the members not listed here keep their values when the
    // whole look is put back.
    FTCharacterLook look = to.look();
    look.characterStyle = from.characterStyle();
    look.fontName = from.font();
    look.fontSize = from.fontSize();
    look.scriptLevel = from.scriptLevel();
    look.characterSpacing = from.characterSpacing();
    to.changeLook(look);
    to.bold = from.bold;
    to.italic = from.italic;
    to.underline = from.underline;
    to.strikeThrough = from.strikeThrough;
    to.textColor = from.textColor;
    to.backgroundColor = from.backgroundColor;
    to.reset();
}

} // namespace

void FDocumentReport::AppendChars(const QString& text) {
    if (text.isEmpty())
        return;
    const auto p = lastParagraphOrNew();
    // True for text that can join an existing run, since a tab needs its own item and a line end
    // its own paragraph.
    const bool oneCell =
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\t'));
    // isEmpty() is asked first because an empty paragraph has no item at count - 1. A last item
    // that is not a text run gives nil and leads to the general path.
    if (const auto run = p->isEmpty() ? fw::Ref<FTStyleRun>() : kindRef<FTStyleRun>(p->getItem(p->getItemCount() - 1));
        run && oneCell) {
        run->appendText(text);
        p->invalidateLength();
        p->updatePositions(true);
        p->makeDirty();
        contentAppended();
        return;
    }
    // Text with cells or lines, or after a tab item or a soft return, is
    // written as a report line would be, in the look of the paragraph's last run.
    fw::Ref<FTStyleRun> model;
    // Searches from the end and stops at the first text run found, passing over tabs and soft
    // returns.
    for (std::int64_t i = p->getItemCount() - 1; i >= 0 && !model; --i)
        model = kindRef<FTStyleRun>(p->getItem(i));
    // No run to take a look from, so the text takes the paragraph style's.
    if (!model) {
        AppendText1(text, QString(), QString());
        return;
    }
    auto current = p;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            current = followingParagraph(current);
        // After "x", the text "y\tz\nw" adds a new run "y", a tab and a run "z" to this paragraph,
        // and "w" to the next. All take the look of "x", as model stays the same for every line.
        appendCells(*current, lines[i], [&](FTStyled& item) { copyLook(*model, item); });
    }
    contentAppended();
}


bool FDocumentReport::isBlank() const {
    const FDocument& doc = reportDocument();
    const auto last = getLastParagraph();
    // Either no paragraph at all or a single one of length 0; two empty paragraphs are not blank.
    return doc.getParagraphCount() < 2 && (!last || last->getLength() == 0);
}

void FDocumentReport::setItsText(const QString& text) {
    reportDocument().setText(text);
    setInsertionEnd();
}

// --- named styles -------------------------------------------------------------------------

bool FDocumentReport::hasCharacterStyle(const QString& name) const { return reportDocument().isCharacterStyleName(name); }

bool FDocumentReport::hasParagraphStyle(const QString& name) const { return reportDocument().isParagraphStyleName(name); }

// --- state --------------------------------------------------------------------------------

fw::Color FDocumentReport::BackColor() const { return reportDocument().getPageBackgroundColor(); }

void FDocumentReport::setBackColor(fw::Color c) { reportDocument().setPageBackgroundColor(c); }

double FDocumentReport::marginWidth() const { return reportDocument().getMarginWidth(); }

double FDocumentReport::marginHeight() const { return reportDocument().getMarginHeight(); }

void FDocumentReport::setInsertionEnd() {
    FDocument& doc = reportDocument();
    // With no paragraph the caret stays where it is.
    if (const auto last = getLastParagraph())
        doc.setInsertionPoint(last, last->getLength(), false);
}

// Both offsets count within the same paragraph.
void FDocumentReport::selectRange(std::int64_t paragraph, std::int64_t start, std::int64_t end) {
    reportDocument().selectSegment(paragraph, start, paragraph, end);
}

void FDocumentReport::SelectLastText() {
    const auto last = getLastParagraph();
    if (!last)
        return;
    const auto tag = tagOf(*last);
    const std::int64_t length = last->getLength();
    // Clamped because mLength was fixed when the tag was made and the text may have become shorter
    // since. With a prompt of 6 characters and a length of 9, 6 to 9 is selected. Without a tag
    // the whole paragraph is.
    const std::int64_t start = tag ? std::min(tag->mLength, length) : 0;
    if (start < length) {
        selectRange(last->getAbsoluteIndex(), start, length);
        return;
    }
    // Nothing to select: an empty selection at that place.
    FDocument& doc = reportDocument();
    doc.deselectAll();
    doc.setInsertionPoint(last, start, false);
}

QString FDocumentReport::getInput() const {
    const FDocument& doc = reportDocument();
    const auto caret = doc.getInsertionOffset();
    // The caret's paragraph, which need not be the last one that SelectLastText() works on.
    const auto p = caret ? doc.getParagraph(caret->paragraph) : fw::Ref<FTParagraph>();
    const auto tag = p ? tagOf(*p) : fw::Ref<FTag>();
    // For "Name: Bob" with mLength 6 this gives "Bob". A text shorter than the prompt gives an
    // empty string, and so does a paragraph without a tag.
    return tag ? p->getText(false).mid(tag->mLength) : QString();
}

bool FDocumentReport::isDeleteOK() const {
    const FDocument& doc = reportDocument();
    if (doc.isSelected())
        return true;
    const auto caret = doc.getInsertionOffset();
    const auto p = caret ? doc.getParagraph(caret->paragraph) : fw::Ref<FTParagraph>();
    const auto tag = p ? tagOf(*p) : fw::Ref<FTag>();
    // Strictly less, so the prompt's last character is kept: with mLength 6 the answer is false at
    // offset 6 and true from 7 on. A tag implies that a caret was found, so caret is not nil here.
    return tag && tag->mLength < caret->offset;
}

QString FDocumentReport::itsText() const { return reportDocument().getText(); }

// --- reading back -------------------------------------------------------------------------

QList<TextParagraph> FDocumentReport::paragraphs() const {
    const FDocument& doc = reportDocument();
    QList<TextParagraph> list;
    for (std::int64_t i = 0; i < doc.getParagraphCount(); ++i) {
        const auto p = doc.getParagraph(i);
        TextParagraph out;
        const std::int64_t styleId = p->getParagraphStyle();
        // getParagraphStyle() alone would answer an unknown id with the default style and report
        // its name; the index test makes it an empty name instead.
        out.format.style = doc.isParagraphStyleIndex(styleId) ? doc.getParagraphStyle(styleId)->getStyleName() : QString();
        out.format.alignment = alignmentOf(p->getAlignment());
        out.format.spaceBefore = p->getBeforeParagraphSpace();
        QList<TabStop> stops;
        if (const auto ts = p->getTabStops())
            for (std::int64_t k = 0; k < ts->count(); ++k)
                stops.append(TabStop{kindOf((*ts)[k]->getType()), (*ts)[k]->getPosition()});
        // Set even when there are no stops, so passing this format to formatParagraph() clears the
        // stops of the target as well.
        out.format.tabStops = stops;
        const auto tag = tagOf(*p);
        out.format.tag = tag ? tag->mCode : QString();
        for (std::int64_t k = 0; k < p->getItemCount(); ++k) {
            const auto item = p->getItem(k);
            TextRun run;
            // Tabs carry a look just as text runs do, and are read through the same branch.
            if (const auto styled = kindRef<FTStyled>(item)) {
                const auto cs = doc.getCharacterStyle(styled->getCharacterStyle());
                run.characterStyle = cs ? cs->getStyleName() : QString();
                run.font = styled->font();
                run.size = double(styled->fontSize());
                run.bold = styled->bold;
                run.italic = styled->italic;
                run.underline = styled->underline;
                run.color = styled->textColor;
            }
            else if (!out.runs.isEmpty())
                // A soft return or a picture goes with the text before it.
                run = out.runs.last();
            // Each branch assigns the text, so a run copied from the one before keeps only its
            // attributes. A tab, a soft return and any other object count as one character each.
            if (const auto text = kindRef<FTStyleRun>(item))
                run.text = text->getText();
            else if (isKindOf<FTTab>(item))
                run.text = QStringLiteral("\t");
            else if (isKindOf<FTSoftReturn>(item))
                run.text = QString(QChar::LineSeparator);
            else
                run.text = QString(QChar::ObjectReplacementCharacter);
            // Empty cells leave no run of their own; the TABs around them keep their place. Items
            // "a", tab, empty, tab, "b" in one look come back as the single run "a\t\tb".
            if (run.text.isEmpty())
                continue;
            if (!out.runs.isEmpty() && sameAttributes(out.runs.last(), run))
                out.runs.last().text += run.text;
            else
                out.runs.append(run);
        }
        list.append(out);
    }
    return list;
}

} // namespace tv
