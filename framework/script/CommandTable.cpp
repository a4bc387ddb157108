/*
 * Keeps the commands in the order they were added, with an index by lower-cased name, so that
 * lookups ignore case and overloads of a name sit together.
 */
#include "framework/script/CommandTable.h"

namespace fw::script {

QString Command::signature() const {
    QStringList ps;
    for (const ParamInfo& p : params)
        ps << (p.byRef ? QStringLiteral("ByRef ") : p.paramArray ? QStringLiteral("ParamArray ") : QString())
                  + typeName(p.type);
    QString s = name + QLatin1Char('(') + ps.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (result.k != TK::Void)
        s += QStringLiteral(" → ") + typeName(result);
    return s;
}

CommandTable& CommandTable::push(Command c) {
    // Written as `i + 1 < size` because size() is unsigned: with no parameters, `size() - 1` would
    // wrap to a huge bound.
    for (size_t i = 0; i + 1 < c.params.size(); ++i)
        if (c.params[i].paramArray)
            qFatal("ParamArray must be the last parameter of %s", qPrintable(c.name));
    commands_.push_back(std::make_shared<const Command>(std::move(c)));
    // The index holds plain pointers; they stay good when commands_ grows, since each Command has
    // its own allocation.
    byName_[commands_.back()->name.toLower()].push_back(commands_.back().get());
    return *this;
}

const std::vector<const Command*>* CommandTable::find(const QString& name) const {
    auto it = byName_.constFind(name.toLower());
    return it == byName_.constEnd() ? nullptr : &it.value();
}

bool CommandTable::hasClass(const QString& name) const {
    return classes_.contains(name, Qt::CaseInsensitive);
}

QString CommandTable::dump() const {
    QStringList lines;
    for (const auto& c : commands_)
        lines << c->signature();
    return lines.join(QLatin1Char('\n'));
}

} // namespace fw::script
