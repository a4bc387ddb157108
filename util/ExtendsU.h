#pragma once
// The extension module: operations that extend a platform type and are
// called as if they were its methods; here each takes that value first.
#include <QString>

#include "framework/core/Array2D.h"
#include "framework/core/FolderItem.h"

namespace tv {
class OStream;
}

namespace tv::ExtendsU {

// Every "<" made "&lt;" and every ">" made "&gt;"; ampersands and quotes stay.
QString EncodeHTML(const QString& text);

// "true" or "false".
QString Str(bool flag);
// The value rounded to `places` decimals, without trailing zeros (NumU::RoundStr).
QString RoundStr(double value, int places);

// The destination becomes a copy of the source (its old contents go).
void Clone(fw::Array2D<double>& destination, const fw::Array2D<double>& source);
// " t" or " f" for every value, a line end after each row and one more after
// the last; to the log stream when `stream` is null.
void Write(const fw::Array2D<bool>& matrix, OStream* stream);

// --- file items (util/ExtendsUFiles.cpp) ----------------------------------------
// The native path of a file item; "" for a null item.
QString Path(const fw::FolderItem& f);

} // namespace tv::ExtendsU
