// Saving a grid as a one-grid document file: the byte-order mark and the
// native text, written atomically a record at a time; a grid its file could not give back as
// it is (WhyNotSaved) is not written, and the old file stays.
#include <cmath>
#include <vector>

#include "framework/core/Numbers.h"
#include "grid/Construct.h"
#include "grid/ConstructVector.h"
#include "grid/Element.h"
#include "grid/ElementVector.h"
#include "grid/Grid.h"
#include "grid/GridU.h"
#include "grid/GridWindowInterface.h"
#include "util/FileTypes.h"
#include "util/FileU.h"
#include "util/OwnFileSave.h"

namespace tv {

namespace {

bool notFinite(double v) { return !std::isfinite(v); }

} // namespace

QString Grid::WhyNotSaved() {
    for (qsizetype i = 0; i < mData->count(); ++i) {
        // Refused where a key comes in; this is the last guard.
        const QString key = GridU::TextOf(mData->key(i));
        if (const QString why = GridU::KeyRefusal(key); !why.isEmpty())
            return why;
        if (const fw::Variant v = mData->valueAt(i); v.isNumeric() && notFinite(v.toDouble()))
            return QStringLiteral("the keyed value \"%1\" is not a finite number (%2)").arg(key, fw::str(v.toDouble()));
    }
    const std::vector<fw::Ref<Construct>> constructs = Constructs->GetConstructs();
    for (std::size_t k = 0; k < constructs.size(); ++k) {
        Construct& c = *constructs[k];
        for (const fw::Ref<cRange>& r : c.Ranges)
            if (notFinite(r->Min) || notFinite(r->Max))
                return QStringLiteral("a range of construct %1 (\"%2\") has an end that is not a finite number")
                    .arg(k + 1)
                    .arg(c.GetName());
        // A store of codes holds small whole numbers only.
        if (const fw::Variant* values = c.GeneralValues())
            for (std::int64_t i = 0; i < c.Count(); ++i)
                if (values[i].isNumeric() && notFinite(values[i].toDouble()))
                    return QStringLiteral("the value of element %1 on construct %2 (\"%3\") is not a finite number (%4)")
                        .arg(i + 1)
                        .arg(k + 1)
                        .arg(c.GetName(), fw::str(values[i].toDouble()));
    }
    for (std::int64_t i = 0; i < Elements->Count(); ++i)
        if (const fw::Ref<Element> e = Elements->GetElement(i); notFinite(e->Weight))
            return QStringLiteral("the weight of element %1 (\"%2\") is not a finite number (%3)")
                .arg(i + 1)
                .arg(e->name, fw::str(e->Weight));
    return {};
}

bool Grid::Save(const fw::FolderItem& file) {
    mSaveFailure.clear();
    mSaveFailureReason.clear();
    mSaveRefused.clear();
    if (file.isNull())
        return false;
    if (const QString why = WhyNotSaved(); !why.isEmpty()) {
        mSaveRefused = why;
        return false;
    }
    FileU::FileNote written;
    // Written a record at a time: a large grid's text is never held whole.
    if (!FileU::SaveDataInPieces([this](const auto& put) { EncodeInPieces(QStringLiteral("TavroGrid"), put); },
                                 file, true, &mSaveFailureReason, &written)) {
        mSaveFailure = file.nativePath();
        return false;
    }
    // This grid's own file, written with this grid: its window's next Save
    // writes over it without asking. A copy written elsewhere leaves the note
    // of its own file as it was.
    if (file == mFile)
        mFileNote = written;
    if (RecentUpdate)
        RecentUpdate(file);
    return true;
}

bool Grid::Save(const fw::Ref<GridWindowInterface>& window) {
    mSaveFailure.clear();
    mSaveRefused.clear();
    if (mFile.isNull())
        return SaveAs(window);
    bool savedAs = false;
    FileU::OwnFileSave save(mFile, mFileNote, window ? window->Widget() : nullptr, [&] { savedAs = SaveAs(window); });
    if (!save.mayWrite())
        return savedAs;
    // Save(file) notes what it wrote inside the hold.
    const fw::FolderItem file = mFile;
    if (!save.write([&] { return Save(file); }))
        return savedAs;
    // Only a written file matches the grid: a refused or failed write keeps
    // the window marked as changed.
    if (window) {
        window->Changed = false;
        window->GridSaved();
    }
    return true;
}

bool Grid::SaveAs(const fw::Ref<GridWindowInterface>& window) {
    // The dialog's proposal and the new title come from the window.
    mSaveFailure.clear();
    mSaveRefused.clear();
    if (!window)
        return false;
    const QString path = FileTypes::ChooseSaveFile(QStringLiteral("Tavro Grid"), window->Title() + QStringLiteral(".tgrid"));
    if (path.isEmpty())
        return false;
    // A Save As that does not write keeps the grid's old file and the
    // window's old title, so that a later Save does not go to a file that was
    // never made.
    const fw::FolderItem oldFile = mFile;
    const QString oldTitle = window->Title();
    const auto restore = [&] {
        setitsFile(oldFile);
        window->setTitle(oldTitle);
    };
    setitsFile(fw::FolderItem::fromNativePath(path));
    window->setTitle(FileU::StripExtension(mFile.name()));
    bool saved = false;
    try {
        saved = Save(window);
    } catch (...) {
        restore();
        throw;
    }
    if (!saved)
        restore();
    return saved;
}

bool Grid::SaveInFolder(const QString& name, const QString& folder) {
    return Save(FileU::MakeFolderItem(name, FileU::GetFolder(folder), false));
}

} // namespace tv
