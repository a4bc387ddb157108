/*
 * Keeps the tab stops of a paragraph in a shared array, edits and searches them, and converts the
 * list to and from its text forms and to RTF. The array is made only when a stop or another list
 * needs it, so reading goes through stopList, which copes with a missing array, and writing
 * through ownStopList. Lists may share one array, and changes made in place then show in all of
 * them until cloneTabStops gives a list its own. The decoders build a complete new list first and
 * put it in place last, so a refused text leaves the old stops untouched.
 */
#include "richtext/FTTabStops.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "richtext/FTDocument.h"
#include "richtext/FTTabStop.h"
#include "richtext/FTUtilities.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/rtf/RTFWriter.h"
#include "util/NumU.h"
#include "util/StringU.h"

namespace tv {

FTTabStops::FTTabStops(const fw::Ref<FormattedTextInterface>& control)
    : FTBase(control) {}

FTTabStops::FTTabStops(const fw::Ref<FormattedTextInterface>& control, const fw::Ref<FTDocument>& document)
    : FTBase(control, document) {}

// Without copy, the source is made to have an array even if it holds no stops, since two lists
// without one would have nothing to share. With copy, the source's array is held only until the
// clones replace it, and the source is not changed.
FTTabStops::FTTabStops(const FTTabStops& source, bool copy)
    : FTBase(source.parentControl(), source.doc()), ts_(copy ? source.ts_ : source.sharedStopList()) {
    if (copy)
        cloneTabStops();
}

fw::Ref<FTBase> FTTabStops::clone() const {
    return cloneList();
}

fw::Ref<FTTabStops> FTTabStops::cloneList() const {
    auto list = fw::Ref<FTTabStops>::make(parentControl(), doc());
    // An empty list gives a clone without an array.
    if (stopList().empty())
        return list;
    auto& stops = list->ownStopList();
    stops.reserve(stopList().size());
    for (const auto& s : stopList())
        stops.push_back(s->cloneStop());
    return list;
}

void FTTabStops::cloneTabStops() {
    // An empty array may be shared too; letting go of it here ends the sharing.
    if (!ts_ || ts_->empty()) {
        // Nothing to copy: no array of its own until a stop comes.
        ts_.reset();
        return;
    }
    auto stops = std::make_shared<StopList>();
    stops->reserve(ts_->size());
    for (const auto& s : stopList())
        stops->push_back(s->cloneStop());
    // Only this list's pointer changes. Lists that shared the former array keep it and its stops.
    ts_ = std::move(stops);
}

fw::Ref<FTTabStop> FTTabStops::makeStop(double position, std::int64_t kind, const QString& subType,
                                        std::int64_t style) const {
    return fw::Ref<FTTabStop>::make(parentControl(), doc(), position, kind, subType, style);
}

void FTTabStops::add(std::int64_t kind, double position, const QString& subType, std::int64_t style) {
    // No text form can carry such a leader: refused here, where edits enter
    // the list, rather than turned into other stops at the next reading.
    if (kind != 5 && !FTTabStop::isLeaderAllowed(subType))
        throw fw::InvalidArgumentException(
            QStringLiteral("A tab leader cannot hold a blank, a colon or a comma."));
    // A NaN position would compare false with all others, and the search below could not place it.
    // Both checks come before any change, so a refused stop leaves the list as it was.
    if (!std::isfinite(position))
        throw fw::InvalidArgumentException(QStringLiteral("A tab stop needs a finite position."));
    cached_ = false;
    auto stop = makeStop(position, kind, subType, style);
    auto& stops = ownStopList();
    // upper_bound finds the first stop that lies further right, so a new stop at 2 among 1, 2, 2,
    // 3 goes just before the 3. This relies on ascending positions, which sort restores after a
    // text in another order was read.
    const auto at = std::upper_bound(stops.begin(), stops.end(), position,
                                     [](double p, const fw::Ref<FTTabStop>& s) { return p < s->getPosition(); });
    stops.insert(at, stop);
}

void FTTabStops::clear() {
    cached_ = false;
    // The array is emptied in place rather than dropped, so lists sharing it become empty as well.
    if (ts_)
        ts_->clear();
}

void FTTabStops::sort() {
    if (!ts_)
        return;
    std::stable_sort(ts_->begin(), ts_->end(), [](const fw::Ref<FTTabStop>& a, const fw::Ref<FTTabStop>& b) {
        return a->getPosition() < b->getPosition();
    });
}

fw::Ref<FTTabStop> FTTabStops::operator[](std::int64_t index) const {
    // An empty list has LastIndex -1, so index 0 is refused there too.
    if (index < 0 || index > LastIndex())
        throw fw::OutOfBoundsException(QStringLiteral("Tab stop %1 of %2").arg(index).arg(count()));
    return stopList()[size_t(index)];
}

// Bars are passed over, as a tab never goes to them. The stop must lie strictly right of x: with
// stops at 1 and 2 inches, a tab at 72 points goes to the second, and startIndex becomes 2.
const FTTabStop* FTTabStops::find(double x, std::int64_t& startIndex) const {
    for (auto i = std::max<std::int64_t>(startIndex, 0); i < count(); ++i) {
        const auto& stop = stopList()[size_t(i)];
        if (stop->getTabType() == FTTabStop::TabType::Bar)
            continue;
        if (x < FTUtilities::getScaledLength(stop->getPosition(), 1, 72)) {
            startIndex = i + 1;
            return stop.get();
        }
    }
    // This puts startIndex beyond the list, so later tabs of the line skip the loop and go
    // straight to default stops. With two stops, 1 becomes 3.
    startIndex = std::max(startIndex, count()) + 1;
    const auto control = parentControl();
    // Held as the controls hold it, so that the default stops stay finite
    // numbers whatever interval a control reports.
    const double d = FTUtilities::storedDefaultTabStop(control ? control->DefaultTabStop() : 0.5);
    if (!defaultStop_)
        defaultStop_ = std::make_unique<FTTabStop>(fw::Ref<FormattedTextInterface>(), fw::Ref<FTDocument>(), 0, 1,
                                                   QString(), 0);
    // An interval of 0.5 inch is 36 points. From x = 30 the quotient is below 1 and rounds up to
    // 1, giving 0.5 inch; from x = 36 it is 36.1 / 36, which rounds up to 2 and gives 1 inch. The
    // added 0.1 keeps a tab already at a default stop from staying there.
    defaultStop_->setPosition(std::ceil((x + 0.1) / (d * 72)) * d);
    return defaultStop_.get();
}

// The commands that insert or move do nothing when no stop is given, and an index outside the list
// changes no stops.
FTTabStops& FTTabStops::setTabStop(std::int64_t index, const FTTabStop* stop) {
    cached_ = false;
    if (index == -1) {
        if (stop)
            add(stop->getType(), stop->getPosition(), stop->getSubType(), stop->getStyle());
    } else if (index == -2) {
        clear();
    } else if (index == -3) {
        if (stop)
            moveBy(stop->getPosition());
    } else if (index >= 0 && index <= LastIndex()) {
        // An index up to LastIndex exists only when there is an array, so ts_ is set here. The
        // replacement goes where its position belongs, not back to the index: with stops at 1, 2,
        // 3, replacing index 0 by a stop at 2.5 gives 2, 2.5, 3.
        ts_->erase(ts_->begin() + index);
        if (stop)
            add(stop->getType(), stop->getPosition(), stop->getSubType(), stop->getStyle());
    }
    return *this;
}

// All stops move by the same distance, so their order holds without a new sort. The stop objects
// themselves change, which lists sharing them see.
void FTTabStops::moveBy(double distance) {
    for (const auto& s : stopList())
        s->moveBy(distance);
}

bool FTTabStops::same(const FTTabStops& other) const {
    // Equal counts make each index below valid in both lists. Stops are compared place by place,
    // so the same stops in another order do not count as same.
    if (count() != other.count())
        return false;
    for (std::int64_t i = 0; i < count(); ++i)
        if (!stopList()[size_t(i)]->same(*other.stopList()[size_t(i)]))
            return false;
    return true;
}

// Box and rule ends are of kind 5 too, so they count here like plain bars.
bool FTTabStops::hasBarsx() const {
    return std::any_of(stopList().begin(), stopList().end(), [](const fw::Ref<FTTabStop>& s) { return s->isBar(); });
}

QString FTTabStops::encodeXML() const {
    // The stops' texts joined by blanks, appended in place into one text
    // with room for the usual stop ("1:0.5", a blank).
    QString out;
    out.reserve(qsizetype(stopList().size()) * 12);
    bool first = true;
    for (const auto& s : stopList()) {
        if (!first)
            out += QLatin1Char(' ');
        first = false;
        s->appendXML(out);
    }
    return out;
}

namespace {
// Splits a text form into its items after checking their number, so that a
// damaged "ts" cannot make a huge list.
QList<QStringView> splitItems(const QString& text, QChar separator) {
    // Splitting an empty text would give one empty item, and so a stop; no items are wanted.
    if (text.isEmpty())
        return {};
    // The items are counted before the list is made: two separators mean three items. Separators
    // in a row count as well, as empty items between them are kept. The views returned point into
    // the text, which must outlive them.
    if (text.count(separator) + 1 > FTTabStops::kMaxStops)
        throw fw::UnsupportedFormatException(
            QStringLiteral("The tab stops hold more than %1 stops.").arg(FTTabStops::kMaxStops));
    return QStringView(text).split(separator);
}

// Trailing fields may be left out: in "1:0.5" the sub-type and style are read as empty.
QStringView field(const QList<QStringView>& fields, int i) {
    return i < fields.size() ? fields[i] : QStringView();
}

double finitePosition(double v, QStringView item) {
    if (!std::isfinite(v))
        throw fw::UnsupportedFormatException(
            QStringLiteral("The tab stop \"%1\" has no usable position.").arg(item.toString()));
    return v;
}

// A leader of the script form holding a blank would be written as a stop of
// its own in the XML form and read back as other stops. (The script form's
// separators cannot reach a leader; the XML form's entities never make one.)
QString carriedLeader(const QString& leader, QStringView item) {
    if (!FTTabStop::isLeaderAllowed(leader))
        throw fw::UnsupportedFormatException(
            QStringLiteral("The tab stop \"%1\" has a leader with a blank, a colon or a comma.").arg(item.toString()));
    return leader;
}
} // namespace

// Kind, position, sub-type and style are read by place, and the stops keep the text's order
// without sorting. "4:3:.:7" becomes kind 4 at 3 inches with leader "." and style 7.
void FTTabStops::decodeXML(const QString& text) {
    StopList stops;
    const auto items = splitItems(text, QLatin1Char(' '));
    stops.reserve(size_t(items.size()));
    for (const auto& item : items) {
        const auto fields = item.split(QLatin1Char(':'));
        const auto kind = fw::toInt64(FTUtilities::readNumber(field(fields, 0)));
        const double position = finitePosition(FTUtilities::readNumber(field(fields, 1)), item);
        const QString subType = StringU::XMLRestore(field(fields, 2).toString(), true);
        auto style = fw::toInt64(FTUtilities::readNumber(field(fields, 3)));
        // No style is kept as -1 by both decoders; appendXML writes no style field for it.
        if (style == 0)
            style = -1;
        stops.push_back(makeStop(position, kind, subType, style));
    }
    // An empty text creates no array, but empties one that exists. The new stops are moved into
    // the present array, so lists sharing it get them too.
    if (ts_ || !stops.empty())
        ownStopList() = std::move(stops);
}

void FTTabStops::decodeScript(const QString& text) {
    StopList stops;
    const auto items = splitItems(text, QLatin1Char(','));
    stops.reserve(size_t(items.size()));
    const auto document = doc();
    for (const auto& item : items) {
        const auto fields = item.split(QLatin1Char(':'));
        const QStringView codeField = field(fields, 0).trimmed();
        // "L", an empty code and any unknown code all give a left stop.
        std::int64_t kind = 1;
        if (codeField.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            kind = 2;
        else if (codeField.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0)
            kind = 3;
        else if (codeField.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            kind = 4;
        else if (codeField.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
            kind = 5;
        const double points = finitePosition(FTUtilities::readNumber(field(fields, 1)), item);
        // The script form gives points, the stop holds inches to two decimals: 288 becomes 4, and
        // 100 becomes 1.39.
        const double position = NumU::RoundDP(points / 72, 2);
        // Blanks around a field are the list's spacing.
        const QString subType = carriedLeader(field(fields, 2).trimmed().toString(), item);
        const QString styleName = field(fields, 3).trimmed().toString();
        // The script form names the style, so its id can only be found with a document; otherwise
        // the stop gets none.
        std::int64_t style = document && !styleName.isEmpty() ? document->getCharacterStyleNum(styleName) : 0;
        if (style == 0)
            style = -1;
        stops.push_back(makeStop(position, kind, subType, style));
    }
    if (ts_ || !stops.empty())
        ownStopList() = std::move(stops);
}

void FTTabStops::encodeRTF(RTFWriter& writer) const {
    // A box's edges go out as bar stops, and the boxes as the paragraph's
    // borders in the colour of the first end, from the first begin to the
    // last end.
    const FTTabStop* boxEnd = nullptr;
    double left = -1, right = -1;
    for (const auto& s : stopList()) {
        // Each stop is written, bars included, before the box is worked out from the bars alone.
        writer.addTabStop(s->getType(), s->getSubType(), s->getPosition(), s->styleName());
        if (!s->isBar())
            continue;
        // A begin counts only while none was taken and no end was seen. With begins at 1 and 4 and
        // ends at 3 and 6, left is 1, right is 6 and the colour comes from the end at 3.
        if (s->getSubType().compare(QLatin1String("bl"), Qt::CaseInsensitive) == 0 && left < 0 && !boxEnd) {
            left = s->getPosition();
        } else if (s->getSubType().compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) {
            if (!boxEnd)
                boxEnd = s.get();
            right = std::max(right, s->getPosition());
        }
    }
    // Without an end there is no box, even if a begin was found. With an end but no begin, left
    // goes out as -1.
    if (boxEnd)
        writer.setParagraphBox(boxEnd->getColor(), left, right);
}

QString FTTabStops::str(const QString& listSeparator, const QString& fieldSeparator) const {
    QStringList items;
    for (const auto& s : stopList())
        items << s->str(fieldSeparator);
    return items.join(listSeparator);
}

QString FTTabStops::strLong(const QString& listSeparator, const QString& fieldSeparator) const {
    QStringList items;
    for (const auto& s : stopList())
        items << s->strLong(fieldSeparator, true);
    return items.join(listSeparator);
}

} // namespace tv
