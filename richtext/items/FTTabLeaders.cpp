#include "richtext/items/FTTabLeaders.h"

#include <algorithm>
#include <cmath>

#include "framework/core/TextMetrics.h"
#include "richtext/FormattedTextInterface.h"

namespace tv {

namespace {

// The leaders of a list (its first character divides them), each once.
std::vector<std::pair<QString, QString>> readLeaders(const QString& t) {
    std::vector<std::pair<QString, QString>> out;
    const QStringList pieces = t.split(t.at(0));
    out.reserve(std::size_t(pieces.size()));
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (std::none_of(out.begin(), out.end(), [&](const auto& l) { return l.first == pieces[i]; }))
            out.emplace_back(pieces[i], pieces[i]);
    return out;
}

} // namespace

void FTTabLeaders::setupLeaders(const QString& text) {
    // Every document starts from the default list, and most read it back
    // from their files: it is split once, and copied (its texts shared).
    static const auto defaults = readLeaders(defaultLeaders());
    if (text.isEmpty() || text == defaultLeaders())
        leaders_ = defaults;
    else
        leaders_ = readLeaders(text);
}

QString FTTabLeaders::encodeLeaders() const {
    return getDelimiter() + getLeaders().join(getDelimiter());
}

QStringList FTTabLeaders::getLeaders() const {
    QStringList out;
    for (const auto& [leader, cached] : leaders_)
        out << leader;
    return out;
}

qsizetype FTTabLeaders::indexOf(const QString& leader) const {
    for (size_t i = 0; i < leaders_.size(); ++i)
        if (leaders_[i].first == leader)
            return qsizetype(i);
    return -1;
}

QString FTTabLeaders::getLeaderStr(const QString& leader, std::int64_t count) {
    const std::int64_t b = leader.size();
    if (count <= 0 || b == 0)
        return {};
    // The count comes from a width divided by the leader's width: held so
    // that no width can ask for an endless text.
    const std::int64_t a = std::min(count, kMaxLeaderLength / b) * b;
    const qsizetype i = indexOf(leader);
    QString t = i >= 0 ? leaders_[size_t(i)].second : leader;
    if (t.size() >= a)
        return t.left(qsizetype(a));
    if (t.isEmpty())
        return {};
    while (t.size() < a)
        t += t;
    if (i >= 0)
        leaders_[size_t(i)].second = t;
    else
        leaders_.emplace_back(leader, t);
    return t.left(qsizetype(a));
}

QString FTTabLeaders::nextLeader(const QString& leader) const {
    const qsizetype i = indexOf(leader);
    return i + 1 < qsizetype(leaders_.size()) ? leaders_[size_t(i + 1)].first : QString();
}

QString FTTabLeaders::previousLeader(const QString& leader) const {
    if (leaders_.empty())
        return {};
    const qsizetype i = indexOf(leader);
    if (i < 0)
        return leaders_.back().first;
    return i > 0 ? leaders_[size_t(i - 1)].first : QString();
}

bool FTTabLeaders::addLeader(const QString& leader, FormattedTextInterface* control) {
    if (leader.isEmpty() || indexOf(leader) >= 0 || leader.contains(getDelimiter())) {
        if (control)
            control->beep();
        return false;
    }
    leaders_.emplace_back(leader, leader);
    return true;
}

bool FTTabLeaders::removeLeader(const QString& leader, FormattedTextInterface* control) {
    const qsizetype i = indexOf(leader);
    if (i < 0) {
        if (control)
            control->beep();
        return false;
    }
    leaders_.erase(leaders_.begin() + i);
    return true;
}

std::vector<std::pair<QString, QString>> FTTabLeaders::getLeadersMenu(std::int64_t width) {
    std::vector<std::pair<QString, QString>> menu{{QStringLiteral("None"), QStringLiteral("L")},
                                                  {QStringLiteral("-"), QString()}};
    const fw::TextFont system{QStringLiteral("System"), 12};
    for (const QString& leader : getLeaders()) {
        const double w = fw::textMetrics().width(system, leader);
        // A leader without width is shown once rather than an endless count.
        const std::int64_t n = w > 0 ? std::llround(double(width) / w) : 1;
        menu.emplace_back(getLeaderStr(leader, n), QStringLiteral("L") + leader);
    }
    return menu;
}

} // namespace tv
