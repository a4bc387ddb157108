// General commands of every context: delimited texts, a number clamp and a
// random number, 64-bit bit masks, Base64, and files in the program's folders.
#include <bit>

#include "framework/core/Codecs.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"
#include "script/cScriptContext.h"
#include "util/FileU.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

void cScriptContext::AddTextCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("sReplaceNth", &C::sReplaceNth)
        .add("sFind", &C::sFind)
        .add("StrIsPosNum", &C::StrIsPosNum)
        .add("sNumeric", &C::sNumeric)
        .add("sGet", &C::sGet)
        .add("sMake", &C::sMake)
        .add("sMakeDel", &C::sMakeDel)
        .add("NStr", &C::NStr)
        .add("MinMax", &C::MinMax)
        .add("GetRandom", &C::GetRandom)
        .add("bCount", &C::bCount)
        .add("bSet", &C::bSet)
        .add("bTest", &C::bTest)
        .add("Base64Encode", &C::Base64Encode)
        .add("Base64Decode", &C::Base64Decode);
}

QString cScriptContext::sReplaceNth(const QString& text, const QString& replacement, const QString& separator,
                                    qint64 n) {
    return StringU::ReplaceNthField(text, replacement, separator, qsizetype(n));
}

qint64 cScriptContext::sFind(const QString& text, const QString& item, const QString& separator) {
    return GeneralU::Find(text, item, separator);
}

bool cScriptContext::StrIsPosNum(const fw::script::Characters& text, qint64& position, qint64& value) {
    qsizetype pos = fw::script::unitPosition(text, position);
    std::int64_t read = 0;
    const bool any = StringU::IsPosNum(text.text, pos, read);
    if (any)
        position = fw::script::characterPosition(text, pos);
    value = read;
    return any;
}

bool cScriptContext::sNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString cScriptContext::sMake(const Names& texts) { return QStringList(texts.begin(), texts.end()).join(QLatin1Char('\t')); }

QString cScriptContext::sMakeDel(const QString& separator, const Names& texts) {
    return QStringList(texts.begin(), texts.end()).join(separator);
}

QString cScriptContext::NStr(double number, const QString& mask) { return StringU::NStr(number, mask); }

double cScriptContext::MinMax(double value, double lower, double upper) {
    if (lower > value)
        return lower;
    if (value > upper)
        return upper;
    return value;
}

qint64 cScriptContext::GetRandom(qint64 a, qint64 b) {
    if (a > b)
        std::swap(a, b);
    return GeneralU::gRandom ? GeneralU::gRandom->inRange(a, b) : a;
}

qint64 cScriptContext::bCount(qint64 mask) { return std::popcount(quint64(mask)); }

qint64 cScriptContext::bSet(qint64 value, qint64 mask, qint64 bits) {
    return qint64((quint64(value) & ~quint64(mask)) | (quint64(mask) & quint64(bits)));
}

bool cScriptContext::bTest(qint64 value, qint64 mask) { return (quint64(value) & quint64(mask)) != 0; }

QString cScriptContext::Base64Encode(const QByteArray& bytes) { return fw::encodeBase64(bytes, 76); }

QByteArray cScriptContext::Base64Decode(const QString& text) { return fw::decodeBase64(text); }

// ----- files -------------------------------------------------------------------------------------------------
// Every path goes through the file helpers' contained walk: a part that is
// "", "." or "..", a separator inside a part, or a link leading out of the
// folder names nothing, so a script never reaches outside the program's
// folders. A path this context may not reach is answered as one that names
// nothing: reading gives "", testing false, and writing, deleting and renaming
// do nothing.

void cScriptContext::AddFileCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("FileStr", &C::FileStr)
        .add("FileSave", &C::FileSave)
        .add("FileSave", &C::FileSave3)
        .add("FileAppend", &C::FileAppend)
        .add("FileExists", &C::FileExists)
        .add("FileDelete", &C::FileDelete)
        .add("FileRename", &C::FileRename);
}

QString cScriptContext::FileStr(const QString& path, const QString& folder) {
    if (!MayReachFile(path, folder, false))
        return QString();
    return FileU::GetFileData(path, folder);
}

void cScriptContext::FileSave(const QString& text, const QString& path, const QString& folder, bool bom,
                              const QString& fileType) {
    RefuseWriteOfUsersWord(path, folder);
    if (!MayReachFile(path, folder, true))
        return;
    // A write that did not happen is the script's error, not a silent pass.
    QString why;
    if (!FileU::SaveData(text, fileType, path, folder, bom, &why))
        throw fw::IOException(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, why));
}

void cScriptContext::FileAppend(const QString& text, const QString& path, const QString& folder) {
    RefuseWriteOfUsersWord(path, folder);
    if (!MayReachFile(path, folder, true))
        return;
    if (!FileU::AppendText(text, path, folder))
        throw fw::IOException(QStringLiteral("The file \"%1\" could not be written").arg(path));
}

bool cScriptContext::FileExists(const QString& path, const QString& folder, bool isFolder) {
    return MayReachFile(path, folder, false) && FileU::FolderItemExists(path, folder, isFolder);
}

void cScriptContext::FileDelete(const QString& path, const QString& folder) {
    RefuseWriteOfUsersWord(path, folder);
    if (MayReachFile(path, folder, true))
        FileU::DeleteFile(path, folder);
}

void cScriptContext::FileRename(const QString& newName, const QString& path, const QString& folder) {
    // The new name is one plain name in the same folder.
    if (newName.isEmpty() || newName == QLatin1String(".") || newName == QLatin1String("..")
        || newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\')))
        return;
    // Neither what is renamed nor the name it takes may be one of them.
    RefuseWriteOfUsersWord(path, folder);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    RefuseWriteOfUsersWord(slash < 0 ? newName : path.left(slash + 1) + newName, folder);
    if (MayReachFile(path, folder, true))
        FileU::RenameFile(path, folder, newName);
}

} // namespace tv
