// The registration of the system's document kinds.
#include "util/FileTypes.h"

#include "framework/core/Text.h"
#include "util/SharedDialogs.h"

namespace tv {

namespace {

// The values are positions in the list that Register fills, so the two orders must stay the same.
// KindCount, being last, is the number of kinds.
enum Kind { Grids, Net, Grid, Script, Doc, KindCount };

// Made at the first call, so it is ready whenever another function here asks for it.
QList<FileType>& all() {
    static QList<FileType> kinds;
    return kinds;
}

// Before registration the list is empty and its size differs from KindCount, so the static empty
// kind is returned instead of reading past the end.
const FileType& kind(Kind k) {
    static const FileType none;
    return all().size() == KindCount ? all().at(k) : none;
}

FileType makeKind(const char* name, const char* extension, const char* creator, const char* identifier) {
    FileType t;
    t.Name = QString::fromLatin1(name);
    t.Extension = QString::fromLatin1(extension);
    t.CreatorCode = QString::fromLatin1(creator);
    t.ConformsTo = QStringLiteral("public.text");
    t.Identifier = QString::fromLatin1(identifier);
    return t;
}

} // namespace

void FileTypes::Register() {
    // A second run must not assign the list again: the accessors hand out references to its
    // elements.
    if (!all().isEmpty())
        return;
    all() = {
        makeKind("Tavro Grids", ".tgrids", "Qvkt", "org.tavrola.tavro.grids"),
        makeKind("Tavro Net", ".tnet", "Qvkt", "org.tavrola.tavro.net"),
        makeKind("Tavro Grid", ".tgrid", "Qvkt", "org.tavrola.tavro.grid"),
        makeKind("Tavro Script", ".tavroscript", "Qvkt", "org.tavrola.tavro.script"),
        makeKind("Tavro Document", ".tavrodoc", "", "org.tavrola.tavro.document"),
    };
}

const FileType& FileTypes::TavroGrids() { return kind(Grids); }
const FileType& FileTypes::TavroNet() { return kind(Net); }
const FileType& FileTypes::TavroGrid() { return kind(Grid); }
const FileType& FileTypes::TavroScript() { return kind(Script); }
const FileType& FileTypes::TavroDoc() { return kind(Doc); }
const QList<FileType>& FileTypes::pAllFileTypes() { return all(); }

// Gives a copy, so a caller may keep it apart from the list.
std::optional<FileType> FileTypes::Named(const QString& name) {
    for (const FileType& k : all())
        if (fw::sameText(k.Name, name))
            return k;
    return std::nullopt;
}

QList<fw::FileType> FileTypes::DialogTypes(const QString& name) {
    if (name.isEmpty() || fw::sameText(name, QStringLiteral("any")))
        return {};
    // File filters want the extension without its dot: mid(1) makes "tgrid" of ".tgrid".
    if (const auto k = Named(name))
        return {{k->Name, {k->Extension.mid(1)}}};
    // The longer text that ChooseSaveFile passes on as the name is recognised too, here with
    // letter case counting, and is kept as the shown name.
    for (const FileType& k : all())
        if (name == ExtensionAddedName(k))
            return {{name, {k.Extension.mid(1)}}};
    return {{name, {}}};
}

QString FileTypes::ExtensionAddedName(const FileType& kind) {
    return QStringLiteral("%1 (%2 is added to other names)").arg(kind.Name, kind.Extension);
}

QString FileTypes::ChooseSaveFile(const QString& name, const QString& proposal) {
    if (const auto kind = Named(name); kind && !kind->Extension.isEmpty())
        return tv::ChooseSaveFile(ExtensionAddedName(*kind), proposal, kind->Extension);
    // The tv:: prefix is needed: the bare name would find this member and call it again without
    // end.
    return tv::ChooseSaveFile(name, proposal);
}

} // namespace tv
