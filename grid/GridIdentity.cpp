// Names, identifiers, the file and the window of a grid.
#include "grid/Grid.h"

#include <cmath>

#include "framework/core/Numbers.h"
#include "framework/core/Text.h"
#include "grid/GridWindowInterface.h"
#include "util/ExtendsU.h"
#include "util/FileU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Composes the texts that identify a grid, keeps its links to a file and a window, and finds an
// element or construct equal to a given one. Most texts start from keyed values read through
// text(); the file, the window title and mShownTitle step in when those are empty. The bits that
// choose the parts of an identifier are stored in the "Style" value and travel from itsID through
// GetIdentifier to MakeGridID. GetShownIdentifier sits on top of that chain and adds the last
// fallbacks.
QString text(Grid& g, const char* key) { return g.Data(QString::fromLatin1(key)).toString(); }

} // namespace

QString Grid::GetName(bool useFile) {
    const QString name = text(*this, "Name");
    // GetName and GetFileName fall back on each other. Passing false ends the exchange after one
    // step; without it, a grid with neither name nor file would recurse without end.
    if (name.isEmpty() && useFile)
        return GetFileName(false);
    return name;
}

QString Grid::GetFileName(bool useName) {
    if (!mFile.isNull())
        return FileU::StripExtension(mFile.name());
    return useName ? GetName(false) : QString();
}

QString Grid::GetNameEC(bool elements, bool capitalise) {
    const std::int64_t n = elements ? Elements->Count() : Constructs->Count();
    // Only a count of exactly 1 takes the singular: 0 and 2 elements both read "Es".
    QString word = elements ? text(*this, n == 1 ? "E" : "Es") : text(*this, n == 1 ? "C" : "Cs");
    if (capitalise && !word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

QString Grid::GetWtStr(bool weightedElements, bool weightedConstructs, bool bracket) {
    QString r;
    if (weightedElements && weightedConstructs)
        r = QStringLiteral("Weighted ") + text(*this, "Es") + QStringLiteral(" & ") + text(*this, "Cs");
    else if (weightedElements)
        r = QStringLiteral("Weighted ") + text(*this, "Es");
    else if (weightedConstructs)
        r = QStringLiteral("Weighted ") + text(*this, "Cs");
    if (bracket)
        r = QStringLiteral(" [") + r + QLatin1Char(']');
    return r;
}

std::int64_t Grid::itsID() {
    return fw::toInt64(std::trunc(fw::val(fw::nthField(text(*this, "Style"), QStringLiteral(","), 16))));
}

void Grid::setitsID(std::int64_t flags) {
    // Replaces field 16 alone and writes the whole list back, so the other settings in "Style"
    // survive.
    setData(QStringLiteral("Style"),
            StringU::ReplaceNthField(text(*this, "Style"), QString::number(flags), QStringLiteral(","), 16));
}

// A flags value of -1 asks for the stored bits. The empty separator selects MakeGridID's layout
// with brackets and a colon.
QString Grid::GetIdentifier(std::int64_t flags) { return MakeGridID(flags == -1 ? itsID() : flags, QString()); }

QString Grid::GetShownIdentifier(std::int64_t flags) {
    const QString id = GetIdentifier(flags);
    // The tests here and for the title trim, so a text of blanks alone counts as missing, but the
    // text returned is untrimmed. The result is never empty, since "Untitled" closes the chain.
    if (!id.trimmed().isEmpty())
        return id;
    if (const QString title = ShownTitle(); !title.trimmed().isEmpty())
        return title;
    const QString file = GetFileName(false);
    return file.isEmpty() ? QStringLiteral("Untitled") : file;
}

QString Grid::ShownTitle() {
    // The local reference keeps the window alive through both Title() calls. A window with a blank
    // title counts like no window.
    if (const fw::Ref<GridWindowInterface> window = ItsWindow(); window && !window->Title().trimmed().isEmpty())
        return window->Title();
    return mShownTitle;
}

QString Grid::MakeGridID(std::int64_t flags, const QString& separator) {
    // The low eight bits choose the parts. If none is set, the name is used, so 256 becomes 258
    // and the higher bits stay as they were.
    if ((flags & 255) == 0)
        flags += 2;
    QStringList parts;
    if (flags & 2) {
        const QString name = text(*this, "Name");
        if (!name.isEmpty())
            parts << name;
    }
    if (flags & 4) {
        const QString note = text(*this, "Note");
        // Brackets set the note off only when no separator does and something stands before it.
        if (!note.isEmpty())
            parts << ((separator.isEmpty() && !parts.isEmpty()) ? QLatin1Char('(') + note + QLatin1Char(')') : note);
    }
    if (flags & 8)
        parts << text(*this, "Date");
    if (flags & 16)
        parts << text(*this, "Time");
    // Handled last although it is shown first, because the colon form joins the ID to whatever
    // part came out first. With flags 7, name "Soil", note "draft" and ID "G1", an empty separator
    // gives "G1: Soil (draft)" and ", " gives "G1, Soil, draft".
    if (flags & 1) {
        QString id = text(*this, "ID");
        // The fallback is the file name with its extension, and after that "UID".
        if (id.isEmpty() && !mFile.isNull())
            id = mFile.name();
        if (id.isEmpty())
            id = text(*this, "UID");
        if (separator.isEmpty() && !parts.isEmpty())
            parts[0] = id + QStringLiteral(": ") + parts[0];
        else
            parts.prepend(id);
    }
    return parts.join(separator.isEmpty() ? QStringLiteral(" ") : separator);
}

QString Grid::MakeGridID(std::int64_t flags, std::int64_t index, const QString& kind, const QString& separator) {
    QString r = MakeGridID(flags, separator);
    // The index counts from 0 and is shown from 1: flags 258 and index 2 turn "Soil" into "Soil
    // 3".
    if (flags & 256)
        r += (separator.isEmpty() ? QStringLiteral(" ") : separator) + QString::number(index + 1);
    if (!kind.isEmpty() && (flags & 512)) {
        // Any kind other than "E" is read as a construct, so index must be a place in the list
        // that kind selects.
        const QString note = fw::sameText(kind, QStringLiteral("E")) ? Elements->GetElement(index)->note
                                                                      : Constructs->GetConstruct(index)->note;
        if (!note.isEmpty())
            r += QStringLiteral(": ") + note;
    }
    return r;
}

fw::FolderItem Grid::itsFile() { return mFile; }

void Grid::setitsFile(const fw::FolderItem& file) { mFile = file; }

QString Grid::Path() { return mFile.isNull() ? QString() : ExtendsU::Path(mFile); }

QString Grid::MakeGridFID(const fw::FolderItem& folder) {
    return mFile.isNull() ? QString() : FileU::GetFID(mFile, folder);
}

// The grid holds its window weakly: it does not keep the window alive, and the result is null once
// the window is gone.
fw::Ref<GridWindowInterface> Grid::ItsWindow() { return window_.lock(); }

void Grid::setItsWindow(const fw::Ref<GridWindowInterface>& window) { window_ = window; }

bool Grid::WindowSetup(const QString& title) {
    // A grid gets at most one window through here, and none while no Construct function is
    // installed.
    if (ItsWindow() || !GridWindowInterface::Construct)
        return false;
    auto w = GridWindowInterface::Construct(self());
    w->InitFromGrid();
    // Set after InitFromGrid, so the caller's title has the last word before the window shows.
    w->setTitle(title);
    w->Show();
    return true;
}

std::int64_t Grid::SameElement(const fw::Ref<Element>& element) {
    for (std::int64_t i = 0; i < Elements->Count(); ++i)
        if (Elements->GetElement(i)->SameElement(element))
            return i;
    return -1;
}

// This grid's constructs are compared unreversed; the given one as it stood
// when called (its end texts are taken first).
std::int64_t Grid::SameConstruct(const fw::Ref<Construct>& construct) {
    const QString left = construct->GetEndStr(false, true);
    const QString right = construct->GetEndStr(true, true);
    for (std::int64_t j = 0; j < Constructs->Count(); ++j) {
        auto c = Constructs->GetConstruct(j);
        // Left is compared only with left and right only with right, so the same two texts the
        // other way round do not match. The lowest matching index wins.
        if (fw::sameText(c->GetEndStr(false, true), left) && fw::sameText(c->GetEndStr(true, true), right))
            return j;
    }
    return -1;
}

} // namespace tv
