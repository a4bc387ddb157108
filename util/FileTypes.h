#pragma once
// The system's five document kinds, registered once at process start before
// the application object is made and unchanged afterwards. On this platform a
// kind tells the file choosers which extension to offer ("Tavro Grid" offers
// the "*.tgrid" filter) and lets drop targets recognise the system's files.
//
//   tv::FileTypes::Register();
//   tv::FileTypes::TavroNet().Extension;                 // ".tnet"
//   tv::FileTypes::DialogTypes("Tavro Text");              // {{"Tavro Text", {}}}: any file
#include <optional>

#include <QList>
#include <QString>

#include "framework/core/FileType.h"

namespace tv {

// One document kind as declared to the platform.
struct FileType {
    QString Name;           // display name, "Tavro Grid"
    QString Extension;      // with its dot, ".tgrid"
    QString TypeCode;       // empty for every kind
    QString CreatorCode;    // "Qvkt", empty for documents
    QString MIMEType;       // empty for every kind
    bool Imported = false;
    QString ConformsTo;     // "public.text"
    QString Identifier;     // reverse-domain, one per kind
};

class FileTypes {
public:
    // Fills the five kinds in the order of the accessors below; running it
    // again changes nothing.
    static void Register();

    // Each kind; an empty kind before Register.
    static const FileType& TavroGrids();
    static const FileType& TavroNet();
    static const FileType& TavroGrid();
    static const FileType& TavroScript();
    static const FileType& TavroDoc();
    // All five in the order above; empty before Register.
    static const QList<FileType>& pAllFileTypes();

    // The kind of that display name, letter case ignored; none when no kind has it.
    static std::optional<FileType> Named(const QString& name);
    // What a file chooser offers for a kind name: the kind with its extension
    // when it is one of the five (or its ExtensionAddedName), else the name
    // over any file; nothing for an empty name or "any".
    static QList<fw::FileType> DialogTypes(const QString& name);
    // A kind's name as a Save As that adds the kind's extension to any
    // other name shows it: "Tavro Document (.tavrodoc is added to other
    // names)".
    static QString ExtensionAddedName(const FileType& kind);
    // The save chooser for a file of the kind of that name, proposing
    // `proposal`; "" when cancelled. A registered kind's extension is added
    // to a chosen name that does not end in it (tv::ChooseSaveFile), so that
    // the file is listed by the kind's own filter when it is looked for
    // again; another name's chooser adds nothing.
    static QString ChooseSaveFile(const QString& name, const QString& proposal);
};

} // namespace tv
