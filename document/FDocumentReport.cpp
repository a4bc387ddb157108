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

bool sameAttributes(const TextRun& a, const TextRun& b) {
    return a.characterStyle == b.characterStyle && a.font == b.font && a.size == b.size && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.color == b.color;
}

// The character keys of a style's pairs onto the style.
void applyCharacterPair(FTCharacterStyle& s, const QString& key, const fw::Variant& value) {
    if (fw::sameText(key, QStringLiteral("Font")))
        s.setFontName(value.toString().trimmed());
    else if (fw::sameText(key, QStringLiteral("Size")))
        s.setFontSize(std::int64_t(value.toDouble()));
    else if (fw::sameText(key, QStringLiteral("Color")))
        s.setTextColor(ReportPane::colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Bold")))
        s.setBold(value.toBool());
    else if (fw::sameText(key, QStringLiteral("Italic")))
        s.setItalic(value.toBool());
    else if (fw::sameText(key, QStringLiteral("Underline")))
        s.setUnderline(value.toBool());
    else if (fw::sameText(key, QStringLiteral("StrikeThrough")))
        s.setStrikeThrough(value.toBool());
    else if (fw::sameText(key, QStringLiteral("BackColor")))
        s.setBackgroundColor(ReportPane::colorOf(value));
    else if (fw::sameText(key, QStringLiteral("Script"))) {
        const QString level = value.toString();
        s.setScriptLevel(fw::sameText(level, QStringLiteral("Sub"))     ? -1
                         : fw::sameText(level, QStringLiteral("Super")) ? 1
                                                                        : 0);
    }
}

// The paragraph keys; false for a key that is not one.
bool applyParagraphPair(FTParagraphStyle& s, const QString& key, const fw::Variant& value) {
    if (fw::sameText(key, QStringLiteral("Align"))) {
        const QString a = value.toString();
        if (fw::sameText(a, QStringLiteral("Center")) || fw::sameText(a, QStringLiteral("C")))
            s.setAlignment(std::int64_t(Align::Center));
        else if (fw::sameText(a, QStringLiteral("Right")) || fw::sameText(a, QStringLiteral("R")))
            s.setAlignment(std::int64_t(Align::Right));
        else if (fw::sameText(a, QStringLiteral("Left")) || fw::sameText(a, QStringLiteral("L")))
            s.setAlignment(std::int64_t(Align::Left));
    } else if (fw::sameText(key, QStringLiteral("Spacing")))
        s.setLineSpacing(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("Indent")))
        s.setFirstIndent(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("Left")))
        s.setLeftMargin(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("Right")))
        s.setRightMargin(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("Before")))
        s.setBeforeSpace(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("After")))
        s.setAfterSpace(value.toDouble());
    else if (fw::sameText(key, QStringLiteral("ParaBackColor")))
        s.setParaBackgroundColor(ReportPane::colorOf(value));
    else
        return false;
    return true;
}

// The defined paragraph attributes of one style onto another.
void includeParagraph(FTParagraphStyle& s, const FTParagraphStyle& from) {
    s.Include(from);
    if (from.isAlignmentDefined())
        s.setAlignment(from.getAlignment());
    if (from.isLineSpacingDefined())
        s.setLineSpacing(from.getLineSpacing());
    if (from.isFirstIndentDefined())
        s.setFirstIndent(from.getFirstIndent());
    if (from.isLeftMarginDefined())
        s.setLeftMargin(from.getLeftMargin());
    if (from.isRightMarginDefined())
        s.setRightMargin(from.getRightMargin());
    if (from.isBeforeSpaceDefined())
        s.setBeforeSpace(from.getBeforeSpace());
    if (from.isAfterSpaceDefined())
        s.setAfterSpace(from.getAfterSpace());
    if (from.isParaBackgroundColorDefined())
        s.setParaBackgroundColor(from.getParaBackgroundColor());
}

fw::Ref<FTag> tagOf(const FTParagraph& p) {
    return p.tag.isObject() ? p.tag.toObject().as<FTag>() : fw::Ref<FTag>();
}

} // namespace

// --- writing ------------------------------------------------------------------------------

fw::Ref<FTParagraph> FDocumentReport::getLastParagraph() const {
    const FDocument& doc = reportDocument();
    return doc.getParagraph(doc.getParagraphCount() - 1);
}

fw::Ref<FTParagraph> FDocumentReport::lastParagraphOrNew() {
    auto p = getLastParagraph();
    return p ? p : reportDocument().addNewParagraph({});
}

void FDocumentReport::styleRun(FTStyled& item, const FTParagraph& paragraph, const TextRun& run) const {
    FDocument& doc = reportDocument();
    item.updateWithStyle(doc.getParagraphStyle(paragraph.getParagraphStyle()).get());
    if (const std::int64_t id = doc.getCharacterStyleNum(run.characterStyle); id != 0)
        item.changeCharacterStyle(id);
    if (run.font)
        item.changeFont(*run.font);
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

void FDocumentReport::appendRun(const TextRun& run) {
    if (run.text.isEmpty())
        return;
    const auto p = lastParagraphOrNew();
    const auto control = reportDocument().requireControl();
    // Cells at TABs, pieces at line separators; each separator an item.
    QString cell;
    const auto flushCell = [&] {
        auto item = fw::Ref<FTStyleRun>::make(control, cell, true);
        styleRun(*item, *p, run);
        p->addObject(item);
        cell.clear();
    };
    for (const QChar c : run.text) {
        if (c == QLatin1Char('\t')) {
            flushCell();
            auto tab = fw::Ref<FTTab>::make(control, true);
            styleRun(*tab, *p, run);
            p->addObjectFast(tab);
        } else if (c == QChar::LineSeparator) {
            flushCell();
            p->addObjectFast(fw::Ref<FTSoftReturn>::make(control, true));
        } else {
            cell += c;
        }
    }
    if (!cell.isEmpty())
        flushCell();
    p->invalidateLength();
    p->updatePositions(true);
    p->makeDirty();
    contentAppended();
}

void FDocumentReport::appendParagraph() {
    FDocument& doc = reportDocument();
    const auto last = getLastParagraph();
    const auto p = doc.addNewParagraph(last);
    // A following line starts untagged.
    p->tag = fw::Variant();
    contentAppended();
}

void FDocumentReport::formatParagraph(const ParagraphFormat& change) {
    FDocument& doc = reportDocument();
    const auto p = lastParagraphOrNew();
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
    if (change.tabStops) {
        p->clearTabStops();
        for (const TabStop& s : *change.tabStops)
            p->addTabStop(std::int64_t(tabTypeOf(s.kind)), s.position, QString(), 0);
    }
    if (change.tag)
        p->tag = fw::Variant(fw::Ref<FTag>::make(*change.tag, p->getLength()));
    p->makeDirty();
    contentAppended();
}

void FDocumentReport::AppendChars(const QString& text) {
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t')))
        return;
    const auto p = getLastParagraph();
    if (!p || p->isEmpty())
        return;
    const auto run = p->getItem(p->getItemCount() - 1).as<FTStyleRun>();
    if (!run)
        return;
    run->appendText(text);
    p->invalidateLength();
    p->updatePositions(true);
    p->makeDirty();
    contentAppended();
}

bool FDocumentReport::isBlank() const {
    const FDocument& doc = reportDocument();
    const auto last = getLastParagraph();
    return doc.getParagraphCount() < 2 && (!last || last->getLength() == 0);
}

void FDocumentReport::setItsText(const QString& text) {
    reportDocument().setText(text);
    setInsertionEnd();
}

void FDocumentReport::AppendText(const QString& text, const QString& font, double size, const QString& letters,
                                 fw::Color color, const QString& tagSeparator) {
    ReportPane::AppendText(text, font, size, letters, color, tagSeparator);
}

void FDocumentReport::AppendText(const QString& text, const QString& characterStyle, const QString& letters) {
    ReportPane::AppendText(text, characterStyle, letters);
}

void FDocumentReport::AppendText1(const QString& text, const QString& characterStyle, const QString& letters) {
    ReportPane::AppendText(text, characterStyle, letters);
}

void FDocumentReport::AppendTextWithTabs(const fw::Ref<FTParagraph>&, const QString&, const QString&, double,
                                         const QString&, fw::Color) {}

void FDocumentReport::AppendTextWithTabs(const fw::Ref<FTParagraph>&, const QString&, std::int64_t, const QString&) {}

void FDocumentReport::AppendTextWithSoftReturns(const fw::Ref<FTParagraph>&, const QString&, std::int64_t,
                                                const QString&) {}

void FDocumentReport::newParagraph(const QString& paragraphStyle, const QString& text) {
    ReportPane::newParagraph(paragraphStyle, text);
}

fw::Ref<FTParagraph> FDocumentReport::newParagraph1(const QString& paragraphStyle, const QString& text) {
    appendParagraph();
    ReportPane::AppendText(text, QString(), QString());
    if (!paragraphStyle.isEmpty()) {
        ParagraphFormat change;
        change.style = paragraphStyle;
        formatParagraph(change);
    }
    return getLastParagraph();
}

fw::Ref<FTParagraph> FDocumentReport::nextParagraph() {
    if (!isBlank())
        appendParagraph();
    return getLastParagraph();
}

// --- named styles -------------------------------------------------------------------------

void FDocumentReport::addCharacterStyle(const QString& name, const QList<Pair>& pairs) {
    FDocument& doc = reportDocument();
    auto style = fw::Ref<FTCharacterStyle>::make(doc.requireControl(), name);
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        if (fw::sameText(key, QStringLiteral("Include"))) {
            if (const auto base = doc.getCharacterStyle(p.second.toString()))
                style->Include(*base);
        } else {
            applyCharacterPair(*style, key, p.second);
        }
    }
    // A style of that name already held keeps its id, so the runs that name it follow the new one.
    if (const std::int64_t id = doc.getCharacterStyleNum(name); id != 0)
        style->setId(id);
    doc.addCharacterStyle(style);
}

void FDocumentReport::addParagraphStyle(const QString& name, const QList<Pair>& pairs) {
    FDocument& doc = reportDocument();
    auto style = fw::Ref<FTParagraphStyle>::make(doc.requireControl(), name);
    style->setAlignment(std::int64_t(Align::Left));
    for (const Pair& p : pairs) {
        const QString key = p.first.toString();
        if (fw::sameText(key, QStringLiteral("Include"))) {
            const QString from = p.second.toString();
            if (doc.isParagraphStyleName(from))
                includeParagraph(*style, *doc.getParagraphStyleByName(from));
            else if (const auto base = doc.getCharacterStyle(from))
                style->Include(*base);
        } else if (!applyParagraphPair(*style, key, p.second)) {
            applyCharacterPair(*style, key, p.second);
        }
    }
    if (const std::int64_t id = doc.getParagraphStyleNum(name); id != 0)
        style->setId(id);
    doc.addParagraphStyle(style);
}

bool FDocumentReport::hasCharacterStyle(const QString& name) const { return reportDocument().isCharacterStyleName(name); }

bool FDocumentReport::hasParagraphStyle(const QString& name) const { return reportDocument().isParagraphStyleName(name); }

// --- state --------------------------------------------------------------------------------

fw::Color FDocumentReport::BackColor() const { return reportDocument().getPageBackgroundColor(); }

void FDocumentReport::setBackColor(fw::Color c) { reportDocument().setPageBackgroundColor(c); }

double FDocumentReport::marginWidth() const { return reportDocument().getMarginWidth(); }

double FDocumentReport::marginHeight() const { return reportDocument().getMarginHeight(); }

void FDocumentReport::setInsertionEnd() {
    FDocument& doc = reportDocument();
    if (const auto last = getLastParagraph())
        doc.setInsertionPoint(last, last->getLength(), false);
}

void FDocumentReport::selectRange(std::int64_t paragraph, std::int64_t start, std::int64_t end) {
    reportDocument().selectSegment(paragraph, start, paragraph, end);
}

void FDocumentReport::SelectLastText() {
    const auto last = getLastParagraph();
    if (!last)
        return;
    const auto tag = tagOf(*last);
    const std::int64_t length = last->getLength();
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
    const auto p = caret ? doc.getParagraph(caret->paragraph) : fw::Ref<FTParagraph>();
    const auto tag = p ? tagOf(*p) : fw::Ref<FTag>();
    return tag ? p->getText(false).mid(tag->mLength) : QString();
}

bool FDocumentReport::isDeleteOK() const {
    const FDocument& doc = reportDocument();
    if (doc.isSelected())
        return true;
    const auto caret = doc.getInsertionOffset();
    const auto p = caret ? doc.getParagraph(caret->paragraph) : fw::Ref<FTParagraph>();
    const auto tag = p ? tagOf(*p) : fw::Ref<FTag>();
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
        out.format.style = doc.isParagraphStyleIndex(styleId) ? doc.getParagraphStyle(styleId)->getStyleName() : QString();
        out.format.alignment = alignmentOf(p->getAlignment());
        out.format.spaceBefore = p->getBeforeParagraphSpace();
        QList<TabStop> stops;
        if (const auto ts = p->getTabStops())
            for (std::int64_t k = 0; k < ts->count(); ++k)
                stops.append(TabStop{kindOf((*ts)[k]->getType()), (*ts)[k]->getPosition()});
        out.format.tabStops = stops;
        const auto tag = tagOf(*p);
        out.format.tag = tag ? tag->mCode : QString();
        for (std::int64_t k = 0; k < p->getItemCount(); ++k) {
            const auto item = p->getItem(k);
            TextRun run;
            if (const auto styled = item.as<FTStyled>()) {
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
            if (const auto text = item.as<FTStyleRun>())
                run.text = text->getText();
            else if (item.is<FTTab>())
                run.text = QStringLiteral("\t");
            else if (item.is<FTSoftReturn>())
                run.text = QString(QChar::LineSeparator);
            else
                run.text = QString(QChar::ObjectReplacementCharacter);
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
