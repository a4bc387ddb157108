#pragma once
// The record the least formatted-text control keeps beside its Qt text:
// the page (size and margins in inches) and the document's named character
// and paragraph styles, as far as the report streams need them. The text
// itself lives in the control's QTextDocument. Least form: the rich-text
// engine's own document (richtext/FTDocument.h) replaces it when the control
// is built over the engine.
//
//   doc.getMarginWidth() * 72;   // the width inside the margins, in points
#include <QHash>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include "framework/core/Variant.h"

namespace tv {

class FormattedTextPage : public fw::Object {
public:
    // Scripts see the control's document under the engine's name.
    QString className() const override { return QStringLiteral("FTDocument"); }

    // The page and its margins, in inches: US Letter with one-inch margins.
    double pageWidth = 8.5;
    double pageHeight = 11;
    double marginLeft = 1;
    double marginRight = 1;
    double marginTop = 1;
    double marginBottom = 1;

    // The four texts of the document XML's "version" element (creator, file
    // type, file version, document tag): carried from reading to writing.
    QString xmlCreator;
    QString xmlFileType;
    QString xmlFileVersion;
    QString xmlDocumentTag;

    // The page less its top and bottom margins, and less its left and right ones.
    double getMarginHeight() const { return pageHeight - marginTop - marginBottom; }
    double getMarginWidth() const { return pageWidth - marginLeft - marginRight; }

    // Named styles; names compare ignoring case.
    struct ParagraphStyle {
        QTextBlockFormat block;
        QTextCharFormat chars;
    };
    bool hasCharacterStyle(const QString& name) const { return characterStyles_.contains(name.toLower()); }
    bool hasParagraphStyle(const QString& name) const { return paragraphStyles_.contains(name.toLower()); }
    // The style of that name; the document's plain style (number 0) for "" or an unknown name.
    QTextCharFormat characterStyle(const QString& name) const { return characterStyles_.value(name.toLower()); }
    ParagraphStyle paragraphStyle(const QString& name) const { return paragraphStyles_.value(name.toLower()); }
    void setCharacterStyle(const QString& name, const QTextCharFormat& f) { characterStyles_.insert(name.toLower(), f); }
    void setParagraphStyle(const QString& name, const ParagraphStyle& s) { paragraphStyles_.insert(name.toLower(), s); }

private:
    QHash<QString, QTextCharFormat> characterStyles_;
    QHash<QString, ParagraphStyle> paragraphStyles_;
};

} // namespace tv
