// The XML cursor: one node of a document tree that the xml commands move
// over, read and build. The cursor stays from run to run of the context.
// Documents are fw::XmlDocument trees: attribute order kept, no entity
// expanded and nothing fetched.
#include "framework/core/Exceptions.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "framework/gui/Application.h"
#include "script/ScriptArrays.h"
#include "script/cScriptContext.h"
#include "util/SharedDialogs.h"
#include "util/GeneralU.h"
#include "util/StringU.h"

namespace tv {

namespace {

// Drives one XML cursor by command words. Each script command ends in xmlv, which runs xmlStep and
// adds the call's values to the message of an error. xmlStep chooses first by the number of values
// (one moves or reads, two read an attribute, three build) and then by the word. Two members carry
// the state between calls: xmlN, the node the cursor is on, and xmlDoc_, the document that makes
// new nodes. NewDocument or OpenDocument therefore has to come before any other command can do
// useful work.
bool is(const QString& word, const char* name) { return fw::sameText(word, QLatin1String(name)); }

} // namespace

void cScriptContext::AddXmlCommands(fw::script::CommandTable& t) {
    using C = cScriptContext;
    t.add("xmlv", &C::xmlvN).add("xmlI", &C::xmlI).add("xmlB", &C::xmlB).add("xml", &C::xml).add("xmlX", &C::xmlX);
}

fw::Variant cScriptContext::xmlv(const std::vector<fw::Variant>& values) {
    // Set before the step runs, so a call that fails counts as use too.
    xmlUsed_ = true;
    try {
        return xmlStep(values);
    } catch (const fw::RuntimeException& e) {
        fw::Array<fw::Variant> all;
        for (const fw::Variant& v : values)
            all.append(v);
        // The values are the useful part of the message, as xmlStep throws with an empty text. A
        // failed call with "Attribut" and "id" ends in " XML(Attribut, id)".
        throw fw::XMLException(e.message() + QStringLiteral(" XML(") +
                               StringU::JoinVariants(all, QStringLiteral(", ")) + QLatin1Char(')'));
    }
}

fw::Variant cScriptContext::xmlStep(const std::vector<fw::Variant>& values) {
    if (values.empty() || values.size() > 3)
        throw fw::XMLException(QString());
    const QString word = values[0].toString();
    // A reference, not a copy: assigning to n moves the context's cursor itself.
    fw::XmlNode& n = xmlN;
    if (values.size() == 1) {
        // Returns the number of children and steps onto the first. A result of 0 means the cursor
        // stayed where it was, and -1 that there is no cursor.
        if (is(word, "Down")) {
            if (!n)
                return fw::Variant::fromInt64(-1);
            const int children = n.childCount();
            if (children > 0)
                n = n.firstChild();
            return fw::Variant::fromInt64(children);
        }
        if (is(word, "Up")) {
            if (n)
                n = n.parent();
            return {};
        }
        if (is(word, "Top")) {
            if (n)
                n = n.ownerDocument();
            return {};
        }
        // After the last sibling the cursor climbs to the parent and the answer is false. A loop
        // of Down and then Next thus ends where it began: with 3 children, Down gives 3, Next
        // gives true, true, false, and the cursor is back on the parent.
        if (is(word, "Next")) {
            if (!n)
                return fw::Variant(false);
            const fw::XmlNode next = n.nextSibling();
            if (next) {
                n = next;
                return fw::Variant(true);
            }
            n = n.parent();
            return fw::Variant(false);
        }
        // Unlike Next, this does not fall back on the parent: stepping back from a first child
        // leaves the cursor empty, and then only NewDocument or OpenDocument sets it again.
        if (is(word, "Previous")) {
            if (n)
                n = n.previousSibling();
            return {};
        }
        if (is(word, "NewDocument")) {
            // Document and cursor change together, because NewElement makes its nodes in xmlDoc_
            // and appends them at the cursor.
            xmlDoc_ = fw::XmlDocument();
            n = xmlDoc_;
            return {};
        }
        if (is(word, "OpenDocument")) {
            CheckUserAtScreen(QStringLiteral("OpenDocument"));
            // Let go before the dialog opens, so a cancelled choice leaves no cursor, while
            // xmlDoc_ still holds the earlier document.
            n = fw::XmlNode();
            const QString chosen = ChooseOpenFile();
            if (!chosen.isEmpty()) {
                // Read into a new document; the cursor moves only when it was read.
                fw::XmlDocument read(fw::FolderItem::fromNativePath(chosen).readAll());
                xmlDoc_ = read;
                n = xmlDoc_;
            }
            return {};
        }
        if (is(word, "Text")) {
            if (!n)
                return fw::Variant(QString());
            // A long walk past other children lets the application breathe:
            // once after each child that is no text. The cursor's node is
            // held here, so a command run meanwhile cannot pull it away.
            const fw::XmlNode parent = n;
            for (fw::XmlNode c = parent.firstChild(); c; c = c.nextSibling()) {
                // Only direct children are looked at, and the first text child ends the walk;
                // later pieces of text are not joined to it.
                if (c.type() == 3)
                    return fw::Variant(c.value());
                fw::yieldToEvents();
            }
            return {};
        }
        // The word is checked before the cursor, so a misspelt word is an error even when the
        // cursor is empty, while a known one then gives nil.
        const bool reading = is(word, "Name") || is(word, "LocalName") || is(word, "Prefix") ||
                             is(word, "NameSpace") || is(word, "Type") || is(word, "Value") || is(word, "String") ||
                             is(word, "AttributeCount");
        if (!reading)
            throw fw::XMLException(QString());
        if (!n)
            return {};
        if (is(word, "Name"))
            return fw::Variant(n.name());
        if (is(word, "LocalName"))
            return fw::Variant(n.localName());
        if (is(word, "Prefix"))
            return fw::Variant(n.prefix());
        if (is(word, "NameSpace"))
            return fw::Variant(n.namespaceURI());
        if (is(word, "Type"))
            return fw::Variant::fromInt64(n.type());
        if (is(word, "Value"))
            return fw::Variant(n.value());
        // Starts a new line between tags that touch: "<a><b/></a>" comes out as three lines. Tags
        // with text between them stay on one line.
        if (is(word, "String"))
            return fw::Variant(fw::replaceAll(n.toString(), QStringLiteral("><"),
                                              QLatin1Char('>') + GeneralU::gEOL + QLatin1Char('<')));
        // AttributeCount
        if (n.type() != 1)
            return {};
        return fw::Variant::fromInt64(n.attributeCount());
    }
    if (values.size() == 2) {
        if (is(word, "Attribute")) {
            if (!n || n.type() != 1)
                return {};
            return fw::Variant(n.getAttribute(values[1].toString()));
        }
        if (is(word, "AttributeName")) {
            if (!n || n.type() != 1)
                return {};
            const qint64 i = values[1].toInt64();
            // Attributes are numbered from 0, so 3 of them allow 0 to 2. The test is made on the
            // 64-bit value, before the cast to int could wrap a large number into range.
            if (i < 0 || i >= n.attributeCount())
                return {};
            return fw::Variant(n.attributeName(int(i)));
        }
        throw fw::XMLException(QString());
    }
    if (is(word, "NewAttribute")) {
        // On a node that is no element the command does nothing and reports nothing.
        if (n && n.type() == 1)
            n.setAttribute(values[1].toString(), values[2].toString());
        return {};
    }
    if (is(word, "NewElement")) {
        if (!n)
            return {};
        // The cursor only ever moves within the document it was put on.
        fw::XmlDocument& document = xmlDoc_;
        fw::XmlNode element = document.createElement(values[1].toString());
        const QString text = values[2].toString();
        // An empty text adds no text node, so "Text" on such an element gives nil, not an empty
        // string.
        if (!text.isEmpty())
            element.appendChild(document.createTextNode(text));
        // The element becomes the last child and then the cursor, so the next NewElement nests
        // inside it: "a" then "b" gives b within a. To add a sibling instead, the script goes Up
        // first.
        n.appendChild(element);
        n = element;
        return {};
    }
    throw fw::XMLException(QString());
}

fw::Variant cScriptContext::xmlvN(const fw::script::ParamArray<fw::Variant>& values) { return xmlv(values); }

// Nil becomes 0, so a missing node or attribute cannot be told from a real 0.
qint64 cScriptContext::xmlI(const Names& texts) {
    const fw::Variant v = xmlv(ScriptArrays::ValueVector(texts));
    return v.isNil() ? 0 : v.toInt64();
}
// Suits "Next" as a loop condition; commands that return nil read as false.
bool cScriptContext::xmlB(const Names& texts) {
    const fw::Variant v = xmlv(ScriptArrays::ValueVector(texts));
    return v.isNil() ? false : v.toBool();
}
QString cScriptContext::xml(const Names& texts) { return xmlv(ScriptArrays::ValueVector(texts)).toString(); }
void cScriptContext::xmlX(const Names& texts) { xmlv(ScriptArrays::ValueVector(texts)); }

} // namespace tv
