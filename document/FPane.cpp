// The pane of a formatted-text document window.
#include "document/FPane.h"

#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/App.h"
#include "document/FWindow.h"
#include "framework/core/Text.h"
#include "framework/core/Fonts.h"
#include "framework/gui/TextUndo.h"
#include "text/ui/DocumentSaving.h"
#include "util/FileTypes.h"

namespace tv {

namespace {

// Custom properties ride along on Qt's formats without affecting the drawing, which lets
// paragraphs() read back what was written. The tag sits on block formats, the font name on
// character formats, and the style name on both. Two properties on the same format must not share
// a number.
constexpr int kTagProperty = QTextFormat::UserProperty + 1;
constexpr int kFontNameProperty = QTextFormat::UserProperty + 10;
constexpr int kStyleNameProperty = QTextFormat::UserProperty + 11;

// The name is kept as given beside the family it maps to, so that runOf can return the requested
// name even where fontFamily supplies a different one. Set fonts through here, or the two can
// drift apart.
void setFontName(QTextCharFormat& f, const QString& name) {
    f.setFontFamilies({fw::fontFamily(name)});
    f.setProperty(kFontNameProperty, name);
}

// The qualified name is needed: a plain colorOf(v) would find this function and call itself
// without end.
QColor colorOf(const fw::Variant& v) { return ReportPane::colorOf(v).toQColor(); }

// One inch is 72 points, a point a pixel.
double pixels(double inches) { return inches * 72; }
double pixels(const fw::Variant& inches) { return pixels(inches.toDouble()); }

// Sets only the property the key names and leaves the rest of the format unset, so merging it
// later overrides nothing else. A key not listed here changes nothing, which addParagraphStyle
// relies on when it offers each pair to both apply functions.
void applyCharacterPair(QTextCharFormat& f, const QString& key, const fw::Variant& value) {
    if (fw::sameText(key, QStringLiteral("Font")))
        setFontName(f, value.toString());
    else if (fw::sameText(key, QStringLiteral("Size")))
        f.setProperty(QTextFormat::FontPixelSize, int(value.toDouble()));
    else if (fw::sameText(key, QStringLiteral("Color")))
        f.setForeground(colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Bold")))
        f.setFontWeight(value.toBool() ? QFont::Bold : QFont::Normal);
    else if (fw::sameText(key, QStringLiteral("Italic")))
        f.setFontItalic(value.toBool());
    else if (fw::sameText(key, QStringLiteral("Underline")))
        f.setFontUnderline(value.toBool());
    else if (fw::sameText(key, QStringLiteral("StrikeThrough")))
        f.setFontStrikeOut(value.toBool());
    else if (fw::sameText(key, QStringLiteral("BackColor")))
        f.setBackground(colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Script"))) {
        // Any word other than "Sub" and "Super" puts the text back on the normal line, so "Base"
        // needs no test of its own.
        const QString s = value.toString();
        f.setVerticalAlignment(fw::sameText(s, QStringLiteral("Sub"))     ? QTextCharFormat::AlignSubScript
                               : fw::sameText(s, QStringLiteral("Super")) ? QTextCharFormat::AlignSuperScript
                                                                          : QTextCharFormat::AlignNormal);
    }
}

Qt::Alignment qtAlignment(ParagraphFormat::Alignment a) {
    switch (a) {
    case ParagraphFormat::Alignment::Centre:
        return Qt::AlignHCenter;
    case ParagraphFormat::Alignment::Right:
        return Qt::AlignRight;
    case ParagraphFormat::Alignment::Left:
        break;
    }
    // Left ends up here by leaving the switch, which also gives the function a result for a value
    // outside the enumeration.
    return Qt::AlignLeft;
}

void applyParagraphPair(QTextBlockFormat& f, const QString& key, const fw::Variant& value) {
    // Unlike the script words, an unlisted alignment word changes nothing, so the left alignment
    // preset by addParagraphStyle stays.
    if (fw::sameText(key, QStringLiteral("Align"))) {
        const QString a = value.toString();
        if (fw::sameText(a, QStringLiteral("Center")) || fw::sameText(a, QStringLiteral("C")))
            f.setAlignment(Qt::AlignHCenter);
        else if (fw::sameText(a, QStringLiteral("Right")) || fw::sameText(a, QStringLiteral("R")))
            f.setAlignment(Qt::AlignRight);
        else if (fw::sameText(a, QStringLiteral("Left")) || fw::sameText(a, QStringLiteral("L")))
            f.setAlignment(Qt::AlignLeft);
    } else if (fw::sameText(key, QStringLiteral("Spacing")))
        f.setLineHeight(value.toDouble() * 100, QTextBlockFormat::ProportionalHeight);
    else if (fw::sameText(key, QStringLiteral("Indent")))
        f.setTextIndent(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Left")))
        f.setLeftMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Right")))
        f.setRightMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("Before")))
        f.setTopMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("After")))
        f.setBottomMargin(pixels(value));
    else if (fw::sameText(key, QStringLiteral("ParaBackColor")))
        f.setBackground(colorOf(value));
}

// Stop positions come in inches and go out in pixels: a stop at 1.5 becomes 108. A decimal stop is
// Qt's delimiter tab with a full stop as its delimiter, whatever the locale. tabStopsOf is the
// inverse, so a new kind has to be added to both.
QList<QTextOption::Tab> qtTabs(const QList<TabStop>& stops) {
    QList<QTextOption::Tab> tabs;
    for (const TabStop& s : stops) {
        switch (s.kind) {
        case TabStop::Kind::Left:
            tabs.append(QTextOption::Tab(pixels(s.position), QTextOption::LeftTab));
            break;
        case TabStop::Kind::Centre:
            tabs.append(QTextOption::Tab(pixels(s.position), QTextOption::CenterTab));
            break;
        case TabStop::Kind::Right:
            tabs.append(QTextOption::Tab(pixels(s.position), QTextOption::RightTab));
            break;
        case TabStop::Kind::Decimal:
            tabs.append(QTextOption::Tab(pixels(s.position), QTextOption::DelimiterTab, QLatin1Char('.')));
            break;
        }
    }
    return tabs;
}

QList<TabStop> tabStopsOf(const QList<QTextOption::Tab>& tabs) {
    QList<TabStop> stops;
    for (const QTextOption::Tab& t : tabs) {
        TabStop s;
        // Back from pixels to inches, so 108 gives 1.5 again.
        s.position = t.position / 72;
        switch (t.type) {
        case QTextOption::LeftTab:
            // A left tab keeps the kind a new TabStop starts with.
            break;
        case QTextOption::CenterTab:
            s.kind = TabStop::Kind::Centre;
            break;
        case QTextOption::RightTab:
            s.kind = TabStop::Kind::Right;
            break;
        case QTextOption::DelimiterTab:
            s.kind = TabStop::Kind::Decimal;
            break;
        }
        stops.append(s);
    }
    return stops;
}

// Every field is assigned, so none is left unset: a block without a style or tag property yields
// an empty string for it, as stringProperty does for a missing property.
ParagraphFormat formatOf(const QTextBlockFormat& f) {
    ParagraphFormat p;
    p.style = f.stringProperty(kStyleNameProperty);
    // The mask removes the vertical flags, which would otherwise make the comparisons below fail.
    // Whatever is neither centred nor right, justified text included, is reported as left.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    p.alignment = a == Qt::AlignHCenter ? ParagraphFormat::Alignment::Centre
                  : a == Qt::AlignRight ? ParagraphFormat::Alignment::Right
                                        : ParagraphFormat::Alignment::Left;
    p.spaceBefore = f.topMargin() / 72;
    p.tabStops = tabStopsOf(f.tabPositions());
    p.tag = f.stringProperty(kTagProperty);
    return p;
}

TextRun runOf(const QString& text, const QTextCharFormat& f) {
    TextRun run;
    run.text = text;
    run.characterStyle = f.stringProperty(kStyleNameProperty);
    // The stored name goes first, since the family list holds the mapped family. Text formatted
    // without setFontName falls back to its first family, and with no family either the font stays
    // unset.
    if (f.hasProperty(kFontNameProperty))
        run.font = f.stringProperty(kFontNameProperty);
    else if (const QStringList families = f.fontFamilies().toStringList(); !families.isEmpty())
        run.font = families.first();
    // Size is filled in only where a pixel size was set, and colour below only where a foreground
    // was; the run otherwise leaves them open.
    if (f.hasProperty(QTextFormat::FontPixelSize))
        run.size = f.intProperty(QTextFormat::FontPixelSize);
    // Bold, italic and underline are reported for every run, false included. Weights heavier than
    // Bold count as bold too.
    run.bold = f.fontWeight() >= QFont::Bold;
    run.italic = f.fontItalic();
    run.underline = f.fontUnderline();
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        run.color = fw::Color::fromQColor(f.foreground().color());
    return run;
}

} // namespace

FPane::FPane(QWidget* parent, const QString& name, int index) : LeastFormattedText(parent, name, index) {
    // Qt sends this signal for formatting as well as for text, so restyling marks the pane changed
    // too. The connection belongs to the document the editor holds now; an editor given another
    // document would need it made again.
    QObject::connect(qt()->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed > 0 || added > 0)
            XChanged = true;
    });
    fw::addUndoMenuHandlers(*this, qt());
    addMenuHandler(QStringLiteral("FileSave"), [this](int) {
        DoSave();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [this](int) {
        DoSaveAs();
        return true;
    });
}

void FPane::Event_EnableMenuItems() {
    fw::enableUndoMenuItems(qt());
    LeastFormattedText::Event_EnableMenuItems();
}

// ---------------------------------------------------------------------------
// saving

void FPane::DoSave() {
    // Without a file the work goes to DoSaveAs, which calls back here once it has one. This cannot
    // loop, because DoSaveAs returns when no file is chosen.
    if (itsFile.isNull()) {
        DoSaveAs();
        return;
    }
    // The changed mark is cleared only after a successful write. CheckClose depends on this to
    // tell whether saving worked.
    if (WriteDocument(getXML(), itsFile, true, trueWindow()))
        XChanged = false;
    App().RecentUpdate(itsFile);
}

// A cancelled choice leaves itsFile as it was, so the pane stays tied to its earlier file, if it
// had one.
void FPane::DoSaveAs() {
    const fw::FolderItem file = ChooseSaveAs(trueWindow(), FileTypes::TavroDoc().Name);
    if (file.isNull())
        return;
    itsFile = file;
    DoSave();
}

// An unchanged pane returns false at once, without asking. The callback reports success by looking
// at XChanged after DoSave, so a cancelled file choice or a failed write counts as not saved.
bool FPane::CheckClose() {
    if (!XChanged)
        return false;
    return KeepOpenForSaving(trueWindow(), QStringLiteral("text"), [this] {
        DoSave();
        return !XChanged;
    });
}

// ---------------------------------------------------------------------------
// writing

void FPane::appendRun(const TextRun& run) {
    // An empty run is dropped along with its attributes; nothing of it shows up in paragraphs().
    if (run.text.isEmpty())
        return;
    // The named style is the base and the run's own attributes go on top, so a run in a red style
    // with its own blue colour comes out blue. The style must therefore be fetched before any of
    // the tests below.
    QTextCharFormat f = getDoc().characterStyle(run.characterStyle);
    if (!run.characterStyle.isEmpty())
        f.setProperty(kStyleNameProperty, run.characterStyle);
    if (run.font)
        setFontName(f, *run.font);
    if (run.size)
        f.setProperty(QTextFormat::FontPixelSize, int(*run.size));
    if (run.bold)
        f.setFontWeight(*run.bold ? QFont::Bold : QFont::Normal);
    if (run.italic)
        f.setFontItalic(*run.italic);
    if (run.underline)
        f.setFontUnderline(*run.underline);
    if (run.color)
        f.setForeground(run.color->toQColor());
    // A separate cursor on the document does the writing, so the user's caret and selection do not
    // decide where the text goes. insertText turns a line feed in the text into a new block.
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    c.insertText(run.text, f);
}

void FPane::appendParagraph() {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    // The formats are passed explicitly because insertBlock without them copies the block before.
    // The new paragraph thus starts with no style, stops or tag until formatParagraph sets them.
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void FPane::formatParagraph(const ParagraphFormat& change) {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    // Groups the style and the single changes into one undo step.
    c.beginEditBlock();
    // A style replaces the whole block format, dropping stops, tag and alignment, and an empty
    // name resets the block to plain defaults. It has to come before the merge below, which it
    // would otherwise wipe out: "Heading" with alignment Left in one change ends up left-aligned.
    if (change.style) {
        FormattedTextPage::ParagraphStyle style;
        if (!change.style->isEmpty()) {
            style = getDoc().paragraphStyle(*change.style);
            style.block.setProperty(kStyleNameProperty, *change.style);
        }
        c.setBlockFormat(style.block);
        // This is the format of the block itself; text already in the paragraph keeps its own.
        c.setBlockCharFormat(style.chars);
    }
    // Starts empty and receives only the fields that are set, so the merge leaves the others as
    // they are. A change with nothing but a tag keeps margins and stops.
    QTextBlockFormat f;
    if (change.alignment)
        f.setAlignment(qtAlignment(*change.alignment));
    if (change.spaceBefore)
        f.setTopMargin(pixels(*change.spaceBefore));
    if (change.tabStops)
        f.setTabPositions(qtTabs(*change.tabStops));
    if (change.tag)
        f.setProperty(kTagProperty, *change.tag);
    c.mergeBlockFormat(f);
    c.endEditBlock();
}

void FPane::AppendChars(const QString& text) {
    // Text with a line break or a tab is refused whole, not cut at that character.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t')))
        return;
    QTextDocument* d = qt()->document();
    const QTextBlock last = d->lastBlock();
    // A block's length counts its closing separator, so 1 means an empty paragraph, with no text
    // whose format could be continued.
    if (last.length() <= 1)
        return;
    // The last character before the separator: a block at position 10 holding "ab" has length 3,
    // and 10 + 3 - 2 = 11 is the "b". After a tab, soft return or embedded object nothing is
    // added.
    const QChar end = d->characterAt(last.position() + last.length() - 2);
    if (end == QLatin1Char('\t') || end == QChar::LineSeparator || end == QChar::ObjectReplacementCharacter)
        return;
    QTextCursor c(d);
    c.movePosition(QTextCursor::End);
    // charFormat gives the format of the character before the cursor, so the new text continues
    // the last run's look.
    c.insertText(text, c.charFormat());
}

bool FPane::isBlank() const {
    const QTextDocument* d = qt()->document();
    // Two empty paragraphs are not blank; it takes a single block with no text.
    return d->blockCount() < 2 && d->lastBlock().text().isEmpty();
}

void FPane::Finalize() {
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    // The cursor is a copy, so moving it does nothing to the editor until it is set here.
    // Scrolling follows, since it goes by the editor's own caret.
    qt()->setTextCursor(c);
    qt()->ensureCursorVisible();
    qt()->viewport()->update();
}

// ---------------------------------------------------------------------------
// state

fw::Color FPane::BackColor() const { return fw::Color::fromQColor(qt()->palette().color(QPalette::Base)); }

void FPane::setBackColor(fw::Color c) {
    QPalette p = qt()->palette();
    p.setColor(QPalette::Base, c.toQColor());
    // The palette above is a copy and has to be handed back to take effect. BackColor reads the
    // same Base role.
    qt()->setPalette(p);
}

void FPane::setItsText(const QString& text) {
    QString t = text;
    // The pairs must be replaced before the lone CRs, or "a\r\nb" would become "a\n\nb" and gain
    // an empty paragraph.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Replaces the content in place and clears the undo history, so the former text cannot be
    // brought back by undo.
    qt()->setPlainText(t);
    QTextCursor c(qt()->document());
    c.movePosition(QTextCursor::End);
    qt()->setTextCursor(c);
}

QString FPane::itsText() const {
    // toPlainText already turns soft returns into line feeds, so they too come out as CR and
    // cannot be told from paragraph ends.
    QString t = qt()->toPlainText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t;
}

void FPane::SetMode(int mode) {
    // In a window of another class, or with none, the cast gives null and the call does nothing.
    if (auto* w = dynamic_cast<FWindow*>(trueWindow()))
        w->SetModeMenu(mode);
}

// ---------------------------------------------------------------------------
// named styles

void FPane::addCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    QTextCharFormat f;
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        // Merging copies only the properties the included style sets, at its place in the list:
        // "Bold" false followed by an "Include" of a bold style ends up bold, the other order does
        // not.
        if (fw::sameText(key, QStringLiteral("Include")))
            f.merge(getDoc().characterStyle(p.second.toString()));
        else
            applyCharacterPair(f, key, p.second);
    }
    // Stored after the loop, so an "Include" of the style's own name looks up whatever was stored
    // before, not the half-built format.
    getDoc().setCharacterStyle(name, f);
}

void FPane::addParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    FormattedTextPage::ParagraphStyle s;
    // Set before the pairs are read, so an "Align" pair or the alignment of an included style can
    // override it.
    s.block.setAlignment(Qt::AlignLeft);
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        if (fw::sameText(key, QStringLiteral("Include"))) {
            const FormattedTextPage::ParagraphStyle base = getDoc().paragraphStyle(p.second.toString());
            s.block.merge(base.block);
            s.chars.merge(base.chars);
        } else {
            // Each pair is offered to both functions; their keys do not overlap, so "Bold" reaches
            // only the characters and "Align" only the block.
            applyCharacterPair(s.chars, key, p.second);
            applyParagraphPair(s.block, key, p.second);
        }
    }
    getDoc().setParagraphStyle(name, s);
}

bool FPane::hasCharacterStyle(const QString& name) const { return ftDocument().hasCharacterStyle(name); }

bool FPane::hasParagraphStyle(const QString& name) const { return ftDocument().hasParagraphStyle(name); }

// ---------------------------------------------------------------------------
// reading back

QList<TextParagraph> FPane::paragraphs() const {
    QList<TextParagraph> list;
    // A Qt document has at least one block, so the list is never empty. An empty paragraph has no
    // fragments and appears with its format but without runs.
    for (QTextBlock b = qt()->document()->begin(); b.isValid(); b = b.next()) {
        TextParagraph p;
        p.format = formatOf(b.blockFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            p.runs.append(runOf(it.fragment().text(), it.fragment().charFormat()));
        list.append(p);
    }
    return list;
}

} // namespace tv
