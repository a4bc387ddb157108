// The script context of a net canvas: folders, lookup, running and reports.
#include "script/MapContext.h"

#include <algorithm>
#include <limits>

#include "framework/core/Numbers.h"
#include "framework/script/CommandTable.h"
#include "framework/script/TavroScript.h"
#include "net/Map.h"
#include "net/ui/MapCanvas.h"
#include "text/LogStream.h"
#include "util/GeneralU.h"
#include "util/ScriptFolders.h"
#include "util/ui/FolderConsent.h"

namespace tv {

namespace {

// The highest index a script may give the unnamed vector: growing it further
// would hold memory for millions of empty texts.
constexpr qint64 kLastVectorIndex = (qint64(1) << 20) - 1;

// What a net script reaches of its context: the unnamed vector, which holds
// its arguments when it starts and its answer in element 0 when it ends.
class NetScriptHost : public fw::script::ContextObject {
public:
    explicit NetScriptHost(MapContext& context) : context_(context) {}

    const fw::script::CommandTable* commands() const override {
        static const auto table = fw::script::CommandTable()
                                      .add("vGet", &NetScriptHost::vGetFirst)
                                      .add("vGet", &NetScriptHost::vGet)
                                      .add("vGetI", &NetScriptHost::vGetIFirst)
                                      .add("vGetI", &NetScriptHost::vGetI)
                                      .add("vSet", &NetScriptHost::vSetText)
                                      .add("vSet", &NetScriptHost::vSetInteger)
                                      .add("vCount", &NetScriptHost::vCount);
        return &table;
    }

    // The value at the index; "" past the end.
    QString vGet(qint64 index) const {
        const QStringList& values = context_.vector;
        checkIndex(index);
        return index < values.size() ? values[index] : QString();
    }
    QString vGetFirst() const { return vGet(0); }
    qint64 vGetI(qint64 index) const { return fw::toInt64(fw::val(vGet(index))); }
    qint64 vGetIFirst() const { return vGetI(0); }
    // Grows the vector with empty values up to the index when needed.
    void vSetText(const QString& value, qint64 index) {
        QStringList& values = context_.vector;
        checkIndex(index, std::max<qint64>(values.size() - 1, kLastVectorIndex));
        while (values.size() <= index)
            values.append(QString());
        values[index] = value;
    }
    void vSetInteger(qint64 value, qint64 index) { vSetText(QString::number(value), index); }
    qint64 vCount() const { return context_.vector.size(); }

private:
    static void checkIndex(qint64 index, qint64 last) {
        if (index < 0 || index > last)
            throw fw::OutOfBoundsException(
                QStringLiteral("Index %1 is out of bounds (0 to %2)").arg(index).arg(last));
    }
    // Only a negative index is refused when reading.
    static void checkIndex(qint64 index) { checkIndex(index, std::numeric_limits<qint64>::max()); }

    MapContext& context_;
};

} // namespace

MapContext::MapContext(MapCanvas* canvas) : canvas_(canvas) {}

void MapContext::Report(const QString&, const QString& text) {
    GeneralU::Log().Writeln(text);
    if (MapCanvas* canvas = canvas_.data()) {
        canvas->interactScript.clear();
        if (canvas->itsMap) {
            // The script gave the net back to the user: the net changed.
            if (canvas->itsMap->Locked() || !canvas->itsMap->Data(QStringLiteral("Interact")).isEmpty())
                canvas->itsMap->XChanged = true;
            canvas->itsMap->setData(QStringLiteral("Interact"), fw::Variant(QString()));
            canvas->itsMap->setLocked(false);
        }
    }
}

std::int64_t MapContext::vGetI(std::int64_t index) const {
    if (index < 0 || index >= vector.size())
        return 0;
    return fw::toInt64(fw::val(vector[index]));
}

void MapContext::ClearScripts() {
    compiled_.Clear();
    vector.clear();
}

void MapContext::Empty() {
    ClearScripts();
    vector.clear();
    canvas_.clear();
}

QStringList MapContext::GetScriptFilenames(const QString& subfolder, const QString& extension) const {
    return folders_.GetScriptFilenames(subfolder, extension);
}

void MapContext::ScriptFolderAdd(const QString& name) {
    ScriptFolders added;
    added.Add(name);
    for (const fw::FolderItem& folder : added.Folders())
        folders_.AddBack(folder);
}

void MapContext::ScriptFolderAddAll(const QString& name, const fw::FolderItem& folder) {
    if (folder.isNull())
        return;
    const fw::FolderItem child = folder.child(name);
    if (!child.isNull() && child.isFolder() && folders_.AddFront(child))
        netFolders_.append(child);
}

const QList<fw::FolderItem>& MapContext::Folders() const { return folders_.Folders(); }

fw::FolderItem MapContext::FindScript(const QString& path) const {
    // "/Name/Entry": the file Entry (with the extension) in a folder Name.
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const QString relative = path.mid(1);
    if (relative.count(QLatin1Char('/')) != 1 || relative.contains(QLatin1Char('\\'))
        || relative.contains(QLatin1String("..")))
        return {};
    return folders_.FileInScriptsFolder(relative + kExtension);
}

bool MapContext::MayRun(const fw::FolderItem& file) {
    const QString at = file.nativePath();
    const auto own = std::find_if(netFolders_.begin(), netFolders_.end(), [&](const fw::FolderItem& f) {
        return at.startsWith(f.nativePath() + QLatin1Char('/'));
    });
    if (own == netFolders_.end())
        return true;
    return FolderConsent::Agreed(*own, QStringLiteral("Run the scripts that came with this net?"),
                                 QStringLiteral("The net's folder holds scripts of its own (\"%1\"). Run them only if "
                                                "you trust where the net comes from.")
                                     .arg(own->nativePath()),
                                 canvas_ ? canvas_->window() : nullptr);
}

void MapContext::ScriptRun(const QString& path, const QStringList& arguments, const fw::Variant& interaction) {
    vector = arguments;
    const QString name = path.section(QLatin1Char('/'), -1);
    try {
        const fw::FolderItem file = FindScript(path);
        if (file.isNull())
            throw fw::IOException(QStringLiteral("The script \"%1\" was not found").arg(path));
        if (!MayRun(file))
            throw fw::IOException(QStringLiteral("The script \"%1\" was not allowed to run").arg(path));
        if (Runner)
            Runner(*this, file, interaction);
        else
            RunFile(file);
    } catch (const fw::RuntimeException& e) {
        Report(QStringLiteral("Script"), QStringLiteral("Exception in ") + name + QStringLiteral(" -- ") + e.message());
    } catch (const std::exception& e) {
        Report(QStringLiteral("Script"),
               QStringLiteral("Exception in ") + name + QStringLiteral(" -- ") + QString::fromUtf8(e.what()));
    }
}

void MapContext::RunFile(const fw::FolderItem& file) {
    const auto script = compiled_.Get(file, [this](fw::script::TavroScript& made) {
        made.setContext(std::make_shared<NetScriptHost>(*this));
        made.onPrint = [](const QString& text) { GeneralU::Log().Writeln(text); };
        made.onCompilerError = [this](int line, int number, const QString& message) {
            failure_ = QStringLiteral("Compile error at line %1, number %2 -- %3").arg(line).arg(number).arg(message);
            return true;
        };
        made.onRuntimeError = [this](const fw::RuntimeException& e, int line) {
            failure_ = QStringLiteral("Runtime error at line %1 -- %2").arg(line).arg(e.message());
        };
    });
    // A script is not run from within itself.
    if (script->state() == 1)
        return;
    failure_.clear();
    script->run();
    if (!failure_.isEmpty())
        throw fw::RuntimeException(failure_);
}

} // namespace tv
