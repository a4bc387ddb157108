#pragma once
// The document of a formatted-text pane: the rich-text document with its
// style tables indexed both ways (character styles also by name, paragraph
// styles also by id, so the report output and the paragraphs find a style in
// one keyed lookup), paragraphs that start with no space after them, and the
// pane told the page margins at the end of every load.
//
//   auto doc = fw::Ref<FDocument>::make();   // made as every document is:
//   doc->Constructor(control);               // bound (the control's background
//   doc->init();                             // shades the border), one paragraph
//   doc->getCharacterStyleNum(QStringLiteral("Em"));   // 0: no such style
//
// Least form: inserted XML does not yet map its styles by name (the base's
// insertion runs), and the style-run repair and the undo of style-table
// changes are not built; the style panel that would ask for them is not
// built either.
#include <cstdint>
#include <unordered_map>

#include <QHash>
#include <QString>

#include "richtext/FTDocument.h"

namespace tv {

// What the document asks of the pane that shows it (FPane).
class FDocumentHost {
public:
    virtual ~FDocumentHost() = default;
    // The page margins, inches, after a document was read.
    virtual void XMLMargins(double left, double right, double top, double bottom) = 0;
    // The style panel to rebuild its menus (kind 0).
    virtual void updateStylesEditor(std::int64_t kind) = 0;
};

class FDocument : public FTDocument {
public:
    QString className() const override { return QStringLiteral("FDocument"); }

    // --- the style tables, indexed ------------------------------------------------------
    // The table's entry under its id, then the name index. A second style
    // under a name already indexed takes the name; both ids stay.
    void addCharacterStyle(const fw::Ref<FTCharacterStyle>& style) override;
    // The table's entry under its name, then the id index.
    void addParagraphStyle(const fw::Ref<FTParagraphStyle>& style) override;
    void clearCharacterStyles() override;
    // The default paragraph style stays.
    void clearParagraphStyles() override;
    // The indexed style of that id, else the default paragraph style.
    fw::Ref<FTParagraphStyle> getParagraphStyle(std::int64_t id) const override;
    bool hasCharacterStyle(const QString& name) const override { return isCharacterStyleName(name); }
    bool isCharacterStyleName(const QString& name) const;
    bool isCharacterStyleIndex(std::int64_t id) const { return bool(getCharacterStyle(id)); }
    bool isParagraphStyleIndex(std::int64_t id) const { return paragraphStyleIndices_.contains(id); }
    bool isParagraphStyleName(const QString& name) const { return hasParagraphStyle(name); }
    // 0 when the table holds no style of that name ("" among them).
    std::int64_t getParagraphStyleNum(const QString& name) const;
    std::int64_t getCharacterStyleNum(const QString& name) const;
    // Nothing for a name not held. Runs, paragraphs and stops keep the id
    // they carry; an unknown paragraph style id reads as the default style.
    void deleteCharacterStyle(const QString& name);
    void deleteParagraphStyle(const QString& name);
    // The style under the empty name when the table has one, else the
    // default paragraph style.
    fw::Ref<FTParagraphStyle> getDefaultParagraphStyle() const;

    // --- paragraphs and loading ---------------------------------------------------------
    // The base's new paragraph, with no space after it.
    fw::Ref<FTParagraph> addNewParagraph(const fw::Ref<FTParagraph>& after) override;
    // The pane that shows the document gets the page margins.
    void EndXMLLoad() override;
    // The pane's style panel asked to rebuild (through the pane).
    void UpdateStylesEditor(std::int64_t kind);
    // The pane that shows the document, which the document cannot reach
    // through its control's interface (the drawn control is a widget); nil
    // for none. Without one, a control that is itself a host is asked.
    void setHost(FDocumentHost* host) { host_ = host; }

protected:
    // Reading builds into an FDocument, so its paragraphs find the read
    // styles through the same indexes.
    fw::Ref<FTDocument> makeReadDocument() const override;

private:
    FDocumentHost* host() const;
    // Both indexes made again from the tables (after a read replaced them).
    void rebuildStyleIndexes();
    static QString nameKey(const QString& name) { return name.toCaseFolded(); }

    FDocumentHost* host_ = nullptr;
    QHash<QString, fw::Ref<FTCharacterStyle>> characterStyleNames_;
    std::unordered_map<std::int64_t, fw::Ref<FTParagraphStyle>> paragraphStyleIndices_;
};

} // namespace tv
