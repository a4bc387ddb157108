#pragma once
// The system's own document kinds, registered once at process start before
// the application object is made. On this platform a registration tells the
// file dialogs which extension a kind carries, so that saving a "Tavro Grid"
// offers the "*.tgrid" filter.
//
//   tv::FileTypes::Register();
//   tv::FileTypes::Named("tavro net")->extension;     // "tnet"
//   tv::FileTypes::DialogTypes("Tavro Text");          // {{"Tavro Text", {}}}: any file
#include <optional>

#include <QList>
#include <QString>

#include "framework/gui/Dialogs.h"

namespace tv {

struct FileTypeInfo {
    QString name;        // "Tavro Grid"
    QString extension;   // without the dot
    QString creator;     // four-letter creator code, empty for none
    bool conformsToText = true;
};

class FileTypes {
public:
    // Registers the five document kinds; running it again changes nothing.
    static void Register();
    static bool IsRegistered();
    // The registered kinds in the order of registration (empty before Register).
    static const QList<FileTypeInfo>& All();
    // The kind of that name, letter case ignored; none when not registered.
    static std::optional<FileTypeInfo> Named(const QString& name);
    // What a file dialog offers for a kind name: the kind with its extension
    // when registered, else the name over any file; nothing for an empty name
    // or "any".
    static QList<fw::FileType> DialogTypes(const QString& name);
};

} // namespace tv
