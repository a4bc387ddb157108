#pragma once
// One paragraph of a rich-text document: its items in order (runs, tabs,
// soft returns, markers, pictures, custom objects), its packed attributes
// `pa`, its tab stops, and the composed lines and page slices of the layout.
// It holds its items, lines and slices; they point back to it weakly. Its
// stored index always equals its place in the document.
//
// Its operations live in the .cpp files of the areas that specify them:
// FTParagraph.cpp (the record, items, attributes), FTParagraphContent.cpp,
// FTParagraphXml.cpp, FTParagraphLayout.cpp and FTParagraphDraw.cpp as
// they are built.
#include <cstdint>
#include <vector>

#include <QString>

#include "richtext/FTBase.h"
#include "richtext/FTUtilities.h"

namespace fw {
class XmlDocument;
class XmlNode;
}

namespace tv {

class FTObject;
class FTLine;
class FTParagraphProxy;
class FTTabStops;
class FTInsertionPoint;
class FTSpellCheckWord;
class FTPicture;

class FTParagraph : public FTBase {
public:
    // Stored files and scripts see these values.
    enum class Alignment_Type : std::int64_t { None = 0, Left = 1, Center = 2, Right = 3 };

    FTParagraph() = default;
    ~FTParagraph() override;
    // A new empty paragraph of the control's document with a fresh id and an
    // empty tab-stop list.
    // The document is the control's unless given (a document making its
    // first paragraph before its control holds it).
    static fw::Ref<FTParagraph> make(const fw::Ref<FormattedTextInterface>& control,
                                     const fw::Ref<FTDocument>& document = {});

    QString className() const override { return QStringLiteral("FTParagraph"); }

    // 1, 2 and 3 stay; every other value gives None.
    static Alignment_Type GetAlignmentFromValue(std::int64_t value);

    // The packed attributes.
    FTUtilities::ParagraphAttributes pa;

    std::int64_t getId() const { return id_; }
    void setId(std::int64_t id) { id_ = id; }
    // The paragraph's index in the document, as stored.
    std::int64_t getAbsoluteIndex() const { return index_; }
    void setAbsoluteIndex(std::int64_t index) { index_ = index; }

    // --- items --------------------------------------------------------------------------
    std::int64_t getItemCount() const { return std::int64_t(items_.size()); }
    // Nil when out of range.
    fw::Ref<FTObject> getItem(std::int64_t index) const;
    // Least form: appends an item and binds it to this paragraph.
    void appendItem(const fw::Ref<FTObject>& item);
    // True when the paragraph holds no items at all.
    bool isEmpty() const { return items_.empty(); }
    // The characters of the paragraph: the sum of its items' lengths (the
    // paragraph's end is not counted); cached until the items change.
    std::int64_t getLength() const;
    void invalidateLength() { length_ = -1; }

    // --- attributes ---------------------------------------------------------------------
    FTUtilities::ParagraphAttributes getParagraphAttributes() const { return pa; }
    // Replaces the record whole; marks nothing dirty.
    void setParagraphAttributes(const FTUtilities::ParagraphAttributes& attributes) { pa = attributes; }
    bool hasBackground() const { return pa.backgroundColor.value() != 0xFFFFFFFF; }
    fw::Ref<FTTabStops> getTabStops() const { return tabStops_; }
    void setTabStops(const fw::Ref<FTTabStops>& stops) { tabStops_ = stops; }
    // The attributes and tab stops (copied) of the source; with the flag also
    // its named style.
    void copyParagraphStyle(const FTParagraph& source, bool withStyle);
    void setParagraphStyle(std::int64_t styleId);
    // Page or normal view and decorations (bars, rules) among the stops.
    bool useBars() const;
    // Page or normal view and box backgrounds among the stops.
    bool useBoxes() const;

    // --- composition --------------------------------------------------------------------
    // Marks the paragraph for composition: its index joins the document's
    // dirty list and its caches are reset.
    void makeDirty();
    // The line holding the offset from `firstLine` on; see the line layout.
    // Without lines: line 0, offset 0.
    void findLine(std::int64_t firstLine, std::int64_t offset, bool bias, std::int64_t& lineIndex,
                  std::int64_t& lineOffset) const;
    fw::Ref<FTLine> getLine(std::int64_t index) const;
    std::int64_t getLineCount() const { return std::int64_t(lines_.size()); }
    std::int64_t getLineLength(std::int64_t fromLine, std::int64_t toLine) const;
    std::int64_t getProxyItemCount() const { return std::int64_t(proxies_.size()); }
    fw::Ref<FTParagraphProxy> getProxyItem(std::int64_t index) const;
    fw::Ref<FTParagraphProxy> getProxyById(std::int64_t id) const;
    void getInsertionPoint(std::int64_t firstLine, const FTInsertionPoint& caret, double& x, double& y,
                           double& height, double& ascent) const;
    void checkSpaceApply(bool& apply) const;

    // --- what the items ask of their paragraph (FTParagraphContent.cpp) -------------------
    // Least forms of the paragraph model's operations.
    // Binds the item and appends it, merging and numbering nothing.
    void addObjectFast(const fw::Ref<FTObject>& item);
    // Inserts at the index (appends past the end), numbering when asked.
    void insertObject(std::int64_t index, const fw::Ref<FTObject>& item, bool renumber);
    // Splits the item at the index before its position pos (a fresh id for the right part).
    void splitItem(std::int64_t index, std::int64_t pos);
    // Numbers the items from 1 when forced or when they moved.
    void updatePositions(bool force);
    bool positionsChanged = true;
    // The own background, or the style's when the paragraph has none of its own.
    fw::Color getBackgroundColor() const;
    void notifyChangeScale();
    void deselectResizePictures();
    fw::Ref<FTPicture> hasResizeModePicture() const;
    // The pictures' stored forms refreshed, when the control allows it.
    void updateData();
    void ChangeHyperLinkColor(fw::Color normal, fw::Color rollover, fw::Color visited, fw::Color disabled,
                              bool ulNormal, bool ulRollover, bool ulVisited, bool ulDisabled);
    // The item elements of a paragraph element, appended as items. An item
    // that refuses its element (a damaged picture) is left out and the
    // reason goes to the document's readProblems; the rest still reads.
    void addXmlNode(const fw::XmlNode& element);
    // The items' elements appended to the paragraph's element.
    void getItemsXML(fw::XmlDocument& document, fw::XmlNode& element) const;

    // --- content (declared for the paragraph model) -------------------------------------
    fw::Ref<FTParagraph> cloneParagraph(bool newId) const;
    fw::Ref<FTParagraph> cloneRange(std::int64_t start, std::int64_t end) const;
    void removeEmptyStyleRuns();
    void changeMisspelledWord(std::int64_t start, std::int64_t end, bool misspelled);
    void spellCheckParagraph();
    void setParent(const fw::Ref<FormattedTextInterface>& control) override;

protected:
    std::vector<fw::Ref<FTObject>> items_;
    std::vector<fw::Ref<FTLine>> lines_;
    std::vector<fw::Ref<FTParagraphProxy>> proxies_;
    fw::Ref<FTTabStops> tabStops_;

private:
    std::int64_t id_ = 0;
    std::int64_t index_ = 0;
    mutable std::int64_t length_ = -1;
};

} // namespace tv
