// The registration of the system's document kinds.
#include "net/FileTypes.h"

#include "framework/core/Text.h"

namespace tv {

namespace {

// Built at the first call, so it does not depend on the order in which globals start. An empty
// list doubles as the mark that nothing is registered yet.
QList<FileTypeInfo>& registry() {
    static QList<FileTypeInfo> kinds;
    return kinds;
}

} // namespace

void FileTypes::Register() {
    if (IsRegistered())
        return;
    const QString creator = QStringLiteral("Qvkt");
    registry() = {
        {QStringLiteral("Tavro Grids"), QStringLiteral("tgrids"), creator, true},
        {QStringLiteral("Tavro Net"), QStringLiteral("tnet"), creator, true},
        {QStringLiteral("Tavro Grid"), QStringLiteral("tgrid"), creator, true},
        {QStringLiteral("Tavro Script"), QStringLiteral("tavroscript"), creator, true},
        {QStringLiteral("Tavro Document"), QStringLiteral("tavrodoc"), QString(), true},
    };
}

bool FileTypes::IsRegistered() { return !registry().isEmpty(); }

const QList<FileTypeInfo>& FileTypes::All() { return registry(); }

// Returns a copy, so the caller holds no reference into the list.
std::optional<FileTypeInfo> FileTypes::Named(const QString& name) {
    for (const FileTypeInfo& k : registry())
        if (fw::sameText(k.name, name))
            return k;
    return std::nullopt;
}

QList<fw::FileType> FileTypes::DialogTypes(const QString& name) {
    if (name.isEmpty() || fw::sameText(name, QStringLiteral("any")))
        return {};
    // A registered kind is offered in its registered spelling, so "tavro grid" gives "Tavro Grid"
    // with "tgrid"; an unknown name keeps the caller's spelling and has no extension.
    if (const auto kind = Named(name))
        return {{kind->name, {kind->extension}}};
    return {{name, {}}};
}

} // namespace tv
