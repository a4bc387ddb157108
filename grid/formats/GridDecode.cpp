// Reading a whole grid: the reader chosen by the text's file kind, and the
// completion every successful read ends with.
#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "framework/core/Exceptions.h"
#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/Element.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/ValueCode.h"
#include "text/LogStream.h"
#include "util/cText.h"
#include "util/GeneralU.h"
#include "util/StringU.h"
#include "util/VersionU.h"
#include "util/WorkProgress.h"

namespace tv {

namespace {

void logLine(const QString& line) { GeneralU::Log().Flushln(line, true); }

} // namespace

namespace {

// The layout a file kind promises, as the user knows it.
QString layoutName(std::int64_t kind) {
    switch (kind) {
    case cText::kOldGrid:
    case cText::kOldGrid2: return QStringLiteral("older Tavro grid");
    case cText::kWebGrid: return QStringLiteral("grid web page");
    case cText::kGrid: return QStringLiteral("Tavro grid");
    case cText::kSpreadsheet: return QStringLiteral("spreadsheet table of grids");
    case cText::kInduction: return QStringLiteral("induction cases");
    case cText::kFlexi: return QStringLiteral("Flexigrid");
    case cText::kGPack: return QStringLiteral("GPack grid");
    case cText::kIdioGrid:
    case cText::kIdioGridIni: return QStringLiteral("Idiogrid");
    case cText::kGridSuite: return QStringLiteral("GridSuite XML");
    default: return QStringLiteral("grid");
    }
}

} // namespace

namespace {

// The line (from 1) of the text on which the record of `key` ("E1") starts,
// 0 when no line holds it: a native text's line keyed so, a web page's
// input named so. A key met twice is found where it is first met.
std::int64_t recordLine(cText& source, const QString& key) {
    // A text read from its bytes is made again only now.
    if (source.TextReleased())
        source.MakeTextAgain();
    const QString start = source.GetType() == cText::kWebGrid
                              ? QStringLiteral("<input type=\"hidden\" name=\"") + key + QLatin1Char('"')
                              : key + source.Delimiter();
    const QString data = source.GetData();
    std::int64_t line = 1;
    for (qsizetype at = 0; at < data.size(); ++line) {
        if (QStringView(data).sliced(at).startsWith(start, Qt::CaseInsensitive))
            return line;
        const qsizetype cr = data.indexOf(QLatin1Char('\r'), at);
        if (cr < 0)
            break;
        at = cr + 1;
    }
    return 0;
}

} // namespace

namespace {

// A construct's scale as its stored values are held to it.
struct ScaleBounds {
    explicit ScaleBounds(Construct& c)
        : low(c.Ranges[0]->Min), high(c.Ranges[0]->Max),
          // A stored real number is the point less Min: it may come back to
          // the scale's end a rounding off.
          slack(1e-9 * std::max({1.0, std::abs(low), std::abs(high)})) {}
    bool off(double stored) const {
        const double x = low + stored;
        return !std::isfinite(x) || x < low - slack || x > high + slack;
    }
    double low, high, slack;
};

} // namespace

bool Grid::OffItsScale(Construct& c, double stored) {
    if (c.Ranges.count() == 0)
        return false;
    return ScaleBounds(c).off(stored);
}

QString Grid::OffScaleWhy(const HeldValue& held) {
    const fw::Ref<Construct> c = Constructs->GetConstruct(held.construct);
    const double low = c->Ranges[0]->Min, high = c->Ranges[0]->Max;
    const QString element =
        held.element < Elements->Count() ? Elements->GetElement(held.element)->name : QString();
    QString why = QStringLiteral("construct %1 \u201C%2\u201D holds %3 for element %4 \u201C%5\u201D")
                      .arg(held.construct + 1)
                      .arg(c->GetName(), held.text)
                      .arg(held.element + 1)
                      .arg(element);
    if (held.line > 0) {
        why += QStringLiteral(" on line %1").arg(held.line);
        if (!held.record.isEmpty())
            why += QStringLiteral(" (record %1)").arg(held.record);
    }
    why += QStringLiteral(", off its scale of %1 to %2").arg(fw::str(low), fw::str(high));
    // A file that numbers the scale otherwise than by its points says so.
    if (held.fileLow != low)
        why += QStringLiteral(", which the file holds as %1 to %2")
                   .arg(fw::str(held.fileLow), fw::str(held.fileLow + high - low));
    return why;
}

bool Grid::KeepsOffScaleNote(std::int64_t k, std::int64_t j) const {
    const HeldValue& noted = mDecodeOffScale;
    return noted.construct < 0 || k < noted.construct || (k == noted.construct && j < noted.element);
}

QString Grid::ValueOffScale(cText& source) {
    // A native text, and a web page of one, holds each value as its offset
    // from the scale's start, which is what the user finds there; a reader
    // of another layout notes a value off its scale as its file holds it.
    const std::int64_t kind = source.GetType();
    return valueOffScale(kind == cText::kGrid || kind == cText::kWebGrid, &source);
}

QString Grid::ValueOffScale() { return valueOffScale(true, nullptr); }

QString Grid::valueOffScale(bool offsets, cText* source) {
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    for (std::size_t k = 0; k < constructs.size(); ++k) {
        Construct& c = *constructs[k];
        if (c.Ranges.count() == 0)
            continue;
        // A look at every value of a large grid is a step of its open.
        WorkProgress::reportWorking(WorkProgress::Stage::Reading);
        const std::int64_t n = c.ValueCount();
        const std::int16_t* const codes = c.CompactCodes();
        const fw::Variant* const values = c.GeneralValues();
        const ScaleBounds scale(c);
        std::int64_t bad = 0;
        double value = 0;
        for (; bad < n; ++bad) {
            const bool number = codes ? ValueCode::isNumber(codes[bad]) : values[bad].isNumeric();
            value = !number ? 0 : codes ? double(codes[bad]) : values[bad].toDouble();
            if (number && scale.off(value))
                break;
        }
        if (bad == n)
            continue;
        if (mDecodeOffScale.construct == std::int64_t(k) && mDecodeOffScale.element == bad)
            return OffScaleWhy(mDecodeOffScale);
        const double low = c.Ranges[0]->Min;
        HeldValue held;
        held.construct = std::int64_t(k);
        held.element = bad;
        held.text = fw::str(offsets ? value : low + value);
        held.fileLow = offsets ? 0 : low;
        if (offsets && source) {
            const QString key = QStringLiteral("E") + QString::number(bad);
            held.line = recordLine(*source, key);
            if (held.line > 0)
                held.record = key;
        }
        return OffScaleWhy(held);
    }
    return {};
}

void Grid::NotRead(const QString& reason) {
    mDecodeReason = reason;
    logLine(QStringLiteral("   Grid not read: ") + reason);
}

std::int64_t Grid::Decode(const fw::Ref<cText>& text) { return Decode(*text); }

std::int64_t Grid::DecodeOnScale(cText& source, QString* offScale) {
    if (offScale)
        offScale->clear();
    const std::int64_t code = Decode(source);
    // Over a limit a reader may have read part of the grid: that part too
    // is held to its scales.
    if (code == 1)
        return code;
    const QString why = ValueOffScale(source);
    if (why.isEmpty())
        return code;
    NotRead(why);
    if (offScale)
        *offScale = why;
    return 1;
}

bool Grid::DecodeOnScale(const fw::Ref<fw::Dictionary>& records, const QString& delimiter, QString* offScale) {
    if (offScale)
        offScale->clear();
    mDecodeOffScale = HeldValue();
    if (!Decode(records, delimiter) || DecodeCheck() != 0)
        return false;
    const QString why = ValueOffScale();
    if (why.isEmpty())
        return true;
    NotRead(why);
    if (offScale)
        *offScale = why;
    return false;
}

std::int64_t Grid::Decode(cText& source) {
    const std::int64_t code = DecodeSource(source);
    // A text refused is shown as plain text, or its bytes looked at again:
    // a text let go of while its bytes were read is made again.
    if (code != 0 && source.TextReleased()) {
        try {
            source.MakeTextAgain();
        } catch (const std::bad_alloc&) {
            mDecodeReason = GeneralU::OutOfMemoryReason();
            mDecodeOutOfMemory = true;
        }
    }
    return code;
}

std::int64_t Grid::DecodeSource(cText& source) {
    mDecodeOver = 0;
    mDecodeReason.clear();
    mDecodeOutOfMemory = false;
    mDecodeHeadRead = false;
    mDecodeNothingOfAGrid = false;
    mDecodeOffScale = HeldValue();
    const std::int64_t kind = source.GetType();
    bool read = false;
    try {
        switch (kind) {
        case cText::kOldGrid:
            read = DecodeOld(source.GetData());
            break;
        case cText::kOldGrid2:
            read = DecodeTG(source.GetData());
            break;
        case cText::kWebGrid:
            read = Decode(DecodeWeb(source, GeneralU::gDEL), GeneralU::gDEL);
            break;
        case cText::kGrid: {
            const QString delimiter = source.Delimiter();
            source.IncPtr(1);
            read = DecodeNative(source, delimiter);
            break;
        }
        case cText::kSpreadsheet:
            read = DecodeOneSSGrid(source.GetData());
            break;
        case cText::kInduction:
            read = DecodeInduct(source);
            break;
        case cText::kFlexi:
            read = DecodeFlexi(source);
            break;
        case cText::kGPack:
            read = DecodeGPack(source.GetData());
            break;
        case cText::kIdioGrid:
            read = DecodeIdioGrid(source.GetData());
            break;
        case cText::kIdioGridIni:
            read = DecodeIdioGridN(source.GetData());
            break;
        case cText::kGridSuite:
            // Its kind is known by the grid schema it names.
            mDecodeHeadRead = true;
            read = DecodeGridSuite(source.GetData());
            break;
        default:
            break;
        }
    } catch (const std::bad_alloc&) {
        // What was made of the text goes with the exception; the user reads
        // why in words, never the exception's name.
        mDecodeReason = GeneralU::OutOfMemoryReason();
        mDecodeOutOfMemory = true;
        logLine(QStringLiteral("   Grid decode failed: ") + mDecodeReason);
        return 1;
    } catch (const fw::RuntimeException& e) {
        // A damaged file is "not read", never an internal error; the log keeps why.
        mDecodeReason = e.message().isEmpty() ? GeneralU::ExceptionStr(e) : e.message();
        logLine(QStringLiteral("   Grid decode failed: ") + GeneralU::ExceptionStr(e));
        return 1;
    } catch (const std::exception& e) {
        mDecodeReason = QString::fromUtf8(e.what());
        logLine(QStringLiteral("   Grid decode failed: ") + mDecodeReason);
        return 1;
    }
    if (VersionU::Trace(2))
        logLine(QStringLiteral("   Grid decode ") + GridU::TextOf(Data(QStringLiteral("UID"))));
    if (read) {
        const std::int64_t code = DecodeCheck();
        if (code == 2 || code == 3)
            mDecodeOver = code;
        else
            return code;
    }
    // Refused before its layout's head was found, and for no reason of the
    // reader's own.
    mDecodeNothingOfAGrid = !mDecodeHeadRead && mDecodeOver == 0 && mDecodeReason.isEmpty();
    if (mDecodeOver == 2)
        mDecodeReason = QStringLiteral("It has more elements than a grid can hold (%1).").arg(mLimitE);
    else if (mDecodeOver == 3)
        mDecodeReason = QStringLiteral("It has more constructs than a grid can hold (%1).").arg(mLimitC);
    else if (mDecodeReason.isEmpty())
        mDecodeReason = QStringLiteral("It does not hold a whole grid in the %1 layout.").arg(layoutName(kind));
    return mDecodeOver != 0 ? mDecodeOver : 1;
}

void Grid::EndDecodedValues() {
    for (std::int64_t k = 0, n = Constructs->Count(); k < n; ++k)
        Constructs->ReadConstruct(k)->EndValues();
}

void Grid::EndDecodedValuesLeaving() noexcept {
    // It runs while a std::bad_alloc unwinds too: it makes no list of the
    // constructs, and a second failure ends here, never leaving the scope
    // guard that calls it (which would end the program). A reading left
    // early is refused, so a construct left short is never shown.
    try {
        EndDecodedValues();
    } catch (const std::bad_alloc&) {
    }
}

std::int64_t Grid::DecodeCheck() {
    static const char* const labels[][2] = {
        {"E", "element"}, {"Es", "elements"}, {"C", "construct"}, {"Cs", "constructs"}};
    for (const auto& label : labels) {
        const QString key = QString::fromLatin1(label[0]);
        if (GridU::TextOf(Data(key)).isEmpty())
            setData(key, QString::fromLatin1(label[1]));
    }
    ResetSorts(true, true);
    if (mLimitE < Elements->Count())
        return 2;
    if (mLimitC < Constructs->Count())
        return 3;
    if (GridU::TextOf(Data(QStringLiteral("UID"))).size() < 7)
        SetTimeDatePlaceUID(QString());
    GridU::FixGridStyles(self());
    return 0;
}

} // namespace tv
