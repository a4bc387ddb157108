// Inserting document XML with its styles mapped by name: the fragment is
// parsed and read aside whole, and only then does the document change; its
// paragraph and character styles are matched to the document's by name,
// and those the inserted content uses but the document lacks are adopted.
#include <variant>

#include "document/FDocument.h"
#include "framework/core/Xml.h"
#include "richtext/FTCharacterStyle.h"
#include "richtext/FTInsertionPoint.h"
#include "richtext/FTParagraph.h"
#include "richtext/FTParagraphStyle.h"
#include "richtext/items/FTObject.h"

namespace tv {

namespace {

using ParagraphStyles = QHash<QString, fw::Ref<FTParagraphStyle>>;
using CharacterStyles = std::unordered_map<std::int64_t, fw::Ref<FTCharacterStyle>>;

// The children of the fragment's root that count, read aside, in order.
using FragmentPart = std::variant<ParagraphStyles, CharacterStyles, FTDocument::FragmentBlock>;

bool isElement(const fw::XmlNode& node, const char* name) {
    return node.type() == fw::XmlElementNode && node.name() == QLatin1String(name);
}

} // namespace

ParagraphStyles FDocument::xmlParagraphStylesMap(const fw::XmlNode& element) const {
    ParagraphStyles styles;
    const auto control = requireControl();
    bool first = true;
    for (auto e = element.firstChild(); e; e = e.nextSibling()) {
        if (e.type() != fw::XmlElementNode)
            continue;
        // The source's default paragraph style.
        if (first) {
            first = false;
            continue;
        }
        auto style = fw::Ref<FTParagraphStyle>::make(control, e);
        styles.insert(nameKey(style->getStyleName()), style);
    }
    return styles;
}

CharacterStyles FDocument::xmlCharacterStylesMap(const fw::XmlNode& element) const {
    CharacterStyles styles;
    const auto control = requireControl();
    for (auto e = element.firstChild(); e; e = e.nextSibling())
        if (e.type() == fw::XmlElementNode) {
            auto style = fw::Ref<FTCharacterStyle>::make(control, e);
            styles[style->getId()] = style;
        }
    return styles;
}

void FDocument::insertXml(const QString& text, bool takeAttributes, bool forceAttributes,
                          const std::function<void()>& beforeChange) {
    if (text.isEmpty()) {
        if (beforeChange)
            beforeChange();
        return;
    }
    // Everything is read before anything changes: a damaged paste or drop
    // raises here and loses nothing.
    std::vector<FragmentPart> parts;
    QString tag;
    {
        fw::XmlDocument xml;
        loadDocumentXml(xml, text);
        const auto root = xml.documentElement();
        const auto control = requireControl();
        for (auto child = root.firstChild(); child; child = child.nextSibling()) {
            if (isElement(child, "ParagraphStyles"))
                parts.emplace_back(xmlParagraphStylesMap(child));
            else if (isElement(child, "CharacterStyles"))
                parts.emplace_back(xmlCharacterStylesMap(child));
            else if (isElement(child, "Paragraphs"))
                parts.emplace_back(readFragmentBlock(control, child));
        }
        tag = root.getAttribute(QStringLiteral("tg"));
        // The parsed text goes before the content is placed, not beside it.
    }

    if (beforeChange)
        beforeChange();
    if (!getInsertionPoint()->getCurrentParagraph()) {
        markDirtyParagraphsForSpellCheck();
        UpdateStylesEditor(0);
        return;
    }
    if (isSelected())
        deleteSelected();
    FTObject::decodeTagData(*this, tag);
    for (auto& part : parts) {
        if (auto* styles = std::get_if<ParagraphStyles>(&part)) {
            paragraphStyleMap = std::move(*styles);
        } else if (auto* styles = std::get_if<CharacterStyles>(&part)) {
            characterStyleMap = std::move(*styles);
        } else {
            tempParagraphStyles.clear();
            placeFragmentBlock(std::get<FragmentBlock>(part), takeAttributes, forceAttributes);
            fixCharacterStyles();
        }
    }
    std::vector<FragmentBlock> read;
    for (auto& part : parts)
        if (auto* block = std::get_if<FragmentBlock>(&part))
            read.push_back(std::move(*block));
    parts.clear();
    releaseInSteps(read);
    markDirtyParagraphsForSpellCheck();
    UpdateStylesEditor(0);
}

void FDocument::prepareFragmentParagraph(const FragmentParagraph& fragment, const FTParagraph& target,
                                         bool takeAttributes) {
    // The paragraph's style by name: the document's, else the fragment's
    // adopted, else the default.
    adoptParagraphStyle(fragment.styleName);
    auto& scratch = *fragment.scratch;
    scratch.pa.edit().paragraphStyle = fragment.styleName.isEmpty() ? 0 : getParagraphStyleNum(fragment.styleName);
    const std::int64_t styleAfter = takeAttributes ? scratch.pa->paragraphStyle : target.getParagraphStyle();
    fixCharacterStyles(scratch, styleAfter, takeAttributes);
}

} // namespace tv
