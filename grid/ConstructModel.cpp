// The construct's data, flag word, copies and dump.
#include "grid/Construct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "framework/core/Exceptions.h"
#include "framework/core/Text.h"
#include "grid/Categories.h"
#include "grid/DecodedNumber.h"
#include "grid/Grid.h"
#include "grid/Integers.h"
#include "util/OStream.h"
#include "util/StringU.h"

namespace tv {

void Construct::Constructor(const fw::Ref<Grid>& grid, std::int64_t count, double weight, std::uint32_t flags) {
    // Every value open ("?"), made as such rather than made empty and set.
    startValues(count, ValueCode::kOpen);
    setItsGrid(grid);
    Weight = weight;
    mPriority = flags;
    formsOfNoPlaces_ = true;
    mBins = 4;
}

fw::Ref<Construct> Construct::OfKind(const QString& letter) {
    if (fw::sameText(letter, QStringLiteral("R")))
        return fw::Ref<Ratings>::make();
    if (fw::sameText(letter, QStringLiteral("C")))
        return fw::Ref<Categories>::make();
    if (fw::sameText(letter, QStringLiteral("I")))
        return fw::Ref<Integers>::make();
    if (fw::sameText(letter, QStringLiteral("F")))
        return fw::Ref<Floats>::make();
    return {};
}

void Construct::setPriority(std::int64_t level) {
    if (level < 0 || level > 100)
        level = 100;
    mPriority = (mPriority & ~127u) + std::uint32_t(level);
}

void Construct::setmDP(std::int64_t dp) {
    dp = std::clamp<std::int64_t>(dp, -StringU::MaxDecimalPlaces, StringU::MaxDecimalPlaces);
    places_ = std::int8_t(dp);
    formsOfNoPlaces_ = false;
}

namespace {

// The powers and formats of every number of places a construct may show,
// made once: a grid of a million constructs holds one small number each
// for them.
struct PlacesForms {
    static constexpr int kCount = 2 * StringU::MaxDecimalPlaces + 1;
    std::array<double, kCount> pow;
    std::array<double, kCount> inv;
    std::array<QString, kCount> form;
    PlacesForms() {
        for (int k = 0; k < kCount; ++k) {
            const int dp = k - StringU::MaxDecimalPlaces;
            pow[std::size_t(k)] = std::pow(10.0, double(dp));
            inv[std::size_t(k)] = 1.0 / pow[std::size_t(k)];
            form[std::size_t(k)] = StringU::MakeDPFormat(dp, true);
        }
    }
};

const PlacesForms& placesForms() {
    static const PlacesForms forms;
    return forms;
}

// A construct keeps its places in five bits.
static_assert(StringU::MaxDecimalPlaces <= 15);

std::size_t placesAt(int places) { return std::size_t(places + StringU::MaxDecimalPlaces); }

} // namespace

double Construct::mDPPow() const { return placesForms().pow[placesAt(formsOfNoPlaces_ ? 0 : places_)]; }

double Construct::mDPInv() const { return placesForms().inv[placesAt(formsOfNoPlaces_ ? 0 : places_)]; }

const QString& Construct::mDPForm() const { return placesForms().form[placesAt(formsOfNoPlaces_ ? 0 : places_)]; }

QString Construct::LHP() const {
    return Ranges.count() > 1 ? Ranges[1]->Name : QString();
}

void Construct::setLHP(const QString& label) {
    if (Ranges.count() > 1)
        Ranges[1]->Name = label;
}

QString Construct::RHP() const {
    return Ranges.count() >= 3 ? Ranges[Ranges.ubound()]->Name : QString();
}

void Construct::setRHP(const QString& label) {
    if (Ranges.count() >= 3)
        Ranges[Ranges.ubound()]->Name = label;
}

fw::Ref<Construct> Construct::CopyConstructType(const fw::Ref<Grid>&) {
    throw fw::OverrideException();
}

fw::Ref<Construct> Construct::CloneType(const fw::Ref<Grid>& grid) {
    auto c = CopyConstructType(grid);
    c->Weight = Weight;
    c->setPriority(Priority());
    return c;
}

fw::Ref<Construct> Construct::Clone(const fw::Ref<Grid>& grid) {
    auto c = CloneType(grid);
    c->copyValuesOf(*this);
    return c;
}

fw::Ref<Construct> Construct::CloneSorted(const fw::Ref<Grid>& grid) {
    auto c = CloneType(grid);
    auto own = itsGrid();
    const std::int64_t ne = own->Getne();
    c->reserveValues(ne);
    for (std::int64_t i = 0; i < ne; ++i)
        c->Push(Value(own->GetESort(i)));
    return c;
}

fw::Ref<Construct> Construct::Copy(const fw::Ref<Grid>&) {
    throw fw::OverrideException();
}

void Construct::ownParts(const fw::Ref<Grid>& grid) {
    if (data)   // a compact store was copied with the object
        data = fw::Ref<VariantArray>::make(*data);
    for (qsizetype i = 0; i < Ranges.count(); ++i) {
        Ranges[i] = cRange::Copy(Ranges[i]);
        Ranges[i]->mCover = {};
    }
    ClearSwapList();
    IteratorReset();
    setItsGrid(grid);
}

void Construct::DumpConstruct(OStream& stream, bool flush) {
    for (std::int64_t i = 0; i < Count(); ++i)
        stream.Write(GetValStr(i, false) + QStringLiteral(", "));
    const QString id = GetIdentifierStr(QStringLiteral("\u2014"));
    if (flush)
        stream.Flushln(id, true);
    else
        stream.Writeln(id);
}

QString Construct::GetTypeCodeStr() { return {}; }
QString Construct::GetTypeStr() { return {}; }
void Construct::DecodeValStrs(std::int64_t, std::span<const QStringView>) {}

namespace {

// What is known of a first character: Unasked is 0, so a table of zeros
// knows nothing.
enum FirstIs : std::uint8_t { Unasked, Number, Code };

// The values of texts into out[0..]: what the grid's DecodeVal gives for each.
// With Fresh the places hold nil values made just now and the values are
// made in them, not assigned over them. firstIs keeps what is learnt of each
// first character (below) for the next call on the same grid.
template <bool Fresh>
void decodeValues(Grid& grid, fw::Variant* const out, std::span<const QStringView> texts, bool round,
                  std::array<std::uint8_t, 128>& firstIs) {
    const auto put = [out](std::size_t j, auto make) {
        if constexpr (Fresh)
            ::new (static_cast<void*>(out + j)) fw::Variant(make());   // a nil value needs no ending
        else
            out[j] = make();
    };
    // A file's values are numbers but for a few meta codes, and whether a
    // bare text is a meta code depends on its first character alone (the
    // grid's symbol map). So the grid decodes the first bare text of each
    // character, and later texts that start with a character of a number are
    // read as numbers here, without a call and a code text per value; what
    // is stored is exactly what DecodeVal gives.
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    // What is known of the digits, kept here, where the stores of the values
    // cannot change it (the table would be read again for every value), and
    // taken again whenever a first character is learnt.
    std::array<std::uint8_t, 10> digitIs;
    const auto takeDigits = [&] { std::copy_n(firstIs.begin() + u'0', digitIs.size(), digitIs.begin()); };
    takeDigits();
    // A number read from a text is finite or the text is refused: "1e999"
    // would be kept as infinity and written as "INF", which reopens as 0.
    const auto finite = [out, &texts](std::size_t j) {
        if (out[j].isNumeric() && !std::isfinite(out[j].toDouble()))
            throw fw::InvalidArgumentException(
                QStringLiteral("The value \"%1\" is not a finite number").arg(texts[j].trimmed().toString()));
    };
    for (std::size_t j = 0; j < texts.size(); ++j) {
        const QStringView text = texts[j];
        // Most values are a few plain digits, perhaps with a point: their
        // number is read here, in place, once their first character is known
        // to start a number. It is what DecodeVal gives: fifteen digits at
        // most are a whole number a double holds exactly, and one division
        // by a power of ten rounds it as the number reader does.
        const qsizetype length = text.size();
        const char16_t* const chars = text.utf16();
        if (const unsigned lead = length > 0 ? unsigned(chars[0] - u'0') : 10u;
            lead <= 9 && length <= 15 && digitIs[lead] == Number) {
            std::uint64_t whole = lead;
            qsizetype k = 1;
            const auto digits = [&] {
                for (unsigned digit; k < length && (digit = unsigned(chars[k] - u'0')) <= 9; ++k)
                    whole = whole * 10 + digit;
            };
            digits();
            int places = 0;   // after the point
            if (k < length && chars[k] == u'.') {
                const qsizetype point = k++;
                digits();
                places = int(k - point - 1);
            }
            if (k == length) {
                if (places == 0) {
                    if (round)
                        put(j, [&] { return fw::Variant::fromInt64(std::int64_t(whole)); });
                    else
                        put(j, [&] { return fw::Variant(double(whole)); });
                    continue;
                }
                if (!round) {
                    put(j, [&] { return fw::Variant(double(whole) / kTens[places]); });
                    continue;
                }
            }
        }
        if (GridDecoding::isBare(text) && text.front().unicode() < firstIs.size()) {
            std::uint8_t& kind = firstIs[text.front().unicode()];
            if (kind == Number) {
                put(j, [&] { return GridDecoding::decodedNumber(text, round); });
                finite(j);
                continue;
            }
            if (kind == Unasked) {
                put(j, [&] { return grid.DecodeVal(text, round); });
                finite(j);
                kind = out[j].isString() ? Code : Number;
                takeDigits();
                continue;
            }
        }
        put(j, [&] { return grid.DecodeVal(text, round); });
        finite(j);
    }
}

} // namespace

void Construct::BeginValues(std::int64_t count) {
    valuesDue_ = std::max<std::int64_t>(count, 0);
    if (compactKind_) {
        data = nullptr;
        codes_.clear();
        codes_.reserve(std::size_t(valuesDue_));
        return;
    }
    QList<fw::Variant>& values = data->list();
    values.clear();
    values.reserve(qsizetype(valuesDue_));
}

void Construct::EndValues() {
    if (!data) {
        if (std::int64_t(codes_.size()) < valuesDue_)
            codes_.resize(std::size_t(valuesDue_), ValueCode::kOpen);
        valuesDue_ = 0;
        return;
    }
    QList<fw::Variant>& values = data->list();
    if (values.size() < valuesDue_)
        values.insert(values.size(), qsizetype(valuesDue_) - values.size(), fw::Variant(QStringLiteral("?")));
    valuesDue_ = 0;
}

void Construct::StoreDecoded(std::int64_t first, std::span<const QStringView> texts, bool round) {
    const fw::Ref<Grid> grid = itsGrid();   // once for all the values
    const auto n = qsizetype(texts.size());
    if (n == 0)
        return;
    if (!data) {
        storeDecodedCodes(*grid, first, texts, round);
        return;
    }
    VariantArray& values = *data;
    if (first == values.count() && first < valuesDue_ && n <= valuesDue_ - first) {
        // The next values of a store being built: made where they go.
        QList<fw::Variant>& list = values.list();
        list.resize(qsizetype(first) + n);
        decodeValues<true>(*grid, list.data() + first, texts, round, grid->ValueLeads());
        return;
    }
    if (first < 0 || first > values.ubound() - (n - 1)) {
        // Stores what fits, then raises for the first index that does not.
        for (qsizetype j = 0; j < n; ++j)
            values[qsizetype(first) + j] = grid->DecodeVal(texts[std::size_t(j)], round);
        return;
    }
    std::array<std::uint8_t, 128> firstIs{};
    decodeValues<false>(*grid, values.list().data() + first, texts, round, firstIs);
}

void Construct::storeDecodedCodes(Grid& grid, std::int64_t first, std::span<const QStringView> texts, bool round) {
    const auto n = std::int64_t(texts.size());
    const auto count = std::int64_t(codes_.size());
    if (first == count && first < valuesDue_ && n <= valuesDue_ - first) {
        // The next values of a store being built, in the room made for them,
        // kept as codes while each has one. A few plain digits whose first
        // digit is known to start a number are the number itself (what the
        // general form's reader makes of them); every other text is decoded
        // as for the general form.
        std::array<std::uint8_t, 128>& leads = grid.ValueLeads();
        for (std::size_t j = 0; j < texts.size(); ++j) {
            const QStringView text = texts[j];
            const qsizetype length = text.size();
            const char16_t* const chars = text.utf16();
            if (length > 0 && length <= 5) {
                const unsigned lead = unsigned(chars[0] - u'0');
                if (lead <= 9 && leads[u'0' + lead] == Number) {
                    std::int32_t whole = std::int32_t(lead);
                    qsizetype k = 1;
                    for (unsigned digit; k < length && (digit = unsigned(chars[k] - u'0')) <= 9; ++k)
                        whole = whole * 10 + std::int32_t(digit);
                    if (k == length && round) {
                        if (const auto code = ValueCode::ofNumber(whole)) {
                            codes_.push_back(*code);
                            continue;
                        }
                    }
                }
            }
            fw::Variant v;
            decodeValues<false>(grid, &v, texts.subspan(j, 1), round, leads);
            const auto code = ValueCode::of(v);
            if (!code) {
                // A value without a code: the general form from here on.
                toGeneral();
                data->append(std::move(v));
                StoreDecoded(first + std::int64_t(j) + 1, texts.subspan(j + 1), round);
                return;
            }
            codes_.push_back(*code);
        }
        return;
    }
    std::array<fw::Variant, 64> block;
    if (first < 0 || first > count - n) {
        // Stores what fits, then raises for the first index that does not.
        for (std::int64_t j = 0; j < n; ++j)
            SetValue(first + j, grid.DecodeVal(texts[std::size_t(j)], round));
        return;
    }
    std::array<std::uint8_t, 128> firstIs{};
    for (std::size_t j = 0; j < texts.size();) {
        const std::size_t m = std::min(block.size(), texts.size() - j);
        decodeValues<false>(grid, block.data(), texts.subspan(j, m), round, firstIs);
        for (std::size_t t = 0; t < m; ++t)
            SetValue(first + std::int64_t(j + t), block[t]);
        j += m;
    }
}

void Construct::SetValStr(std::int64_t i, const QString&) { SetValue(i, fw::Variant(QStringLiteral("?"))); }
void Construct::SetValToEnd(std::int64_t, bool) {}
QString Construct::GetVStr(const fw::Variant&, bool) { return {}; }
void Construct::GetValues(fw::Array<QString>&) {}
bool Construct::WithinBounds() { return true; }
bool Construct::SameConstructID(const fw::Ref<Construct>&) { return false; }
void Construct::SetRange(const QString&, const QString&) {}
void Construct::Flip() {}
void Construct::ClearRangesN() {}
void Construct::MoveElementValue(std::int64_t, std::int64_t) {}
fw::Ref<fw::Array<QString>> Construct::GetTruthValA(std::int64_t, const QString&) { return {}; }
void Construct::GetDistrib(const fw::Array<double>&, double, fw::Array<double>&, fw::Array<double>&) {}
fw::Ref<fw::Array<QString>> Construct::GetDistribLab() { return {}; }

} // namespace tv
