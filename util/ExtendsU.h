#pragma once
// The extension module: operations that extend a platform type and are
// called as if they were its methods; here each takes that value first.
#include <cstdint>

#include <QString>

#include "framework/core/Array2D.h"
#include "framework/core/Color.h"
#include "framework/core/Dictionary.h"
#include "framework/core/FolderItem.h"

namespace tv {
class OStream;
class VariantVector;
} // namespace tv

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

// --- colours and dictionaries (util/GeneralUColours.cpp, util/GeneralUDict.cpp) ---
// The halves on menus, window placement and list boxes are declared with
// their GeneralU topics in util/ui/.

// True only when the transparency byte is 255.
bool IsTransparent(fw::Color c);

// --- dictionaries --------------------------------------------------------------
// A key's text form is Variant::toString; prefixes are compared ignoring case.
// Values are shared, never copied. A nil dictionary raises NilObjectException.

// Every source entry whose key text begins with the prefix, stored in the
// target under the text key without the prefix ("_Note" → "Note", "_" → "").
void CopyPrefixed(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source,
                  const QString& prefix);
// Every source entry: under its own key when the prefix is empty, else under
// the text key prefix + key text.
void CopyAll(const fw::Ref<fw::Dictionary>& target, const fw::Ref<fw::Dictionary>& source,
             const QString& prefix);
// The dictionary stored under the key (emptied when clear), or a new empty one
// stored there. A value that is not a dictionary raises IllegalCastException;
// a nil value gives nil (clear false) or raises NilObjectException (clear true).
fw::Ref<fw::Dictionary> hAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, bool clear);
// The vector stored under the key, cut or padded to n values (the first n
// kept), or a new one of n nil values stored there. A value that is not a
// vector raises IllegalCastException; a nil one NilObjectException.
fw::Ref<VariantVector> vAdd(const fw::Ref<fw::Dictionary>& dict, const fw::Variant& key, std::int64_t n);

// The listing of the dictionary: for each entry the indent, the key's text,
// ": " and the value's text, a line end. A nested dictionary (indented by two
// blanks at every depth) or vector starts on the next line; any other object
// is "**Object**".
QString Dump(const fw::Ref<fw::Dictionary>& dict, const QString& indent);

} // namespace tv::ExtendsU
