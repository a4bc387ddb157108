/*
 * Turns parser events into beeps in two layers. The framework's reader calls the protected virtual
 * methods, each of which passes its arguments on to a public Event_ handler, and the handler calls
 * beep(). The handlers can also be called directly, without a parse. The arguments do not affect
 * the result, since the handlers ignore them.
 */
#pragma once
// The event reader of the XML self-test: every parser event sounds the
// system beep once, so a developer hears how the reader walks a text. The
// handlers that answer a question answer false. `beeps` counts them.
//
//   tv::cXML x;
//   x.parse(QStringLiteral("<a>b</a>"));   // start and end of document and
//                                         // element, characters: five beeps
#include <QString>

#include "framework/core/Xml.h"

namespace tv {

class cXML : public fw::XmlReader {
public:
    cXML() = default;

    // No handler sets this back to 0 when a document starts, so an object that parses twice adds
    // the second text's events to the first's. Compare the values before and after a parse, or use
    // a new object.
    int beeps = 0;

    void Event_XmlDecl(const QString&, const QString&, bool) { beep(); }
    void Event_StartPrefixMapping(const QString&, const QString&) { beep(); }
    void Event_StartElement(const QString&, const fw::XmlAttributeList&) { beep(); }
    void Event_StartDocument() { beep(); }
    void Event_StartDoctypeDecl(const QString&, const QString&, const QString&, bool) { beep(); }
    void Event_StartCDATA() { beep(); }
    void Event_SkippedEntity(const QString&, bool) { beep(); }
    void Event_ProcessingInstruction(const QString&, const QString&) { beep(); }
    // The comma expression beeps first and then yields false as the answer.
    bool Event_NotStandalone() { return beep(), false; }
    void Event_NotationDecl(const QString&, const QString&, const QString&, const QString&) { beep(); }
    bool Event_ExternalEntityRef(const QString&, const QString&, const QString&, const QString&) {
        return beep(), false;
    }
    void Event_EntityDecl(const QString&, bool, const QString&, const QString&, const QString&, const QString&,
                          const QString&) {
        beep();
    }
    void Event_EndPrefixMapping(const QString&) { beep(); }
    void Event_EndElement(const QString&) { beep(); }
    void Event_EndDocument() { beep(); }
    void Event_EndDoctypeDecl() { beep(); }
    void Event_EndCDATA() { beep(); }
    void Event_ElementDecl(const QString&, const QString&) { beep(); }
    void Event_Default(const QString&) { beep(); }
    void Event_Comment(const QString&) { beep(); }
    // Beeps once for each call, however long the text is, so a text delivered in several pieces
    // would count several times.
    void Event_Characters(const QString&) { beep(); }
    void Event_AttlistDecl(const QString&, const QString&, const QString&, const QString&, bool) { beep(); }

protected:
    // The events the framework's reader raises.
    void startDocument() override { Event_StartDocument(); }
    // Start and end of the document count as events too: "<a></a>" gives four beeps, two for the
    // document and two for the element.
    void endDocument() override { Event_EndDocument(); }
    void xmlDecl(const QString& v, const QString& e, bool s) override { Event_XmlDecl(v, e, s); }
    void startDoctypeDecl(const QString& n, const QString& s, const QString& p, bool i) override {
        Event_StartDoctypeDecl(n, s, p, i);
    }
    void endDoctypeDecl() override { Event_EndDoctypeDecl(); }
    void startElement(const QString& n, const fw::XmlAttributeList& a) override { Event_StartElement(n, a); }
    void endElement(const QString& n) override { Event_EndElement(n); }
    void characters(const QString& t) override { Event_Characters(t); }
    void startCDATA() override { Event_StartCDATA(); }
    void endCDATA() override { Event_EndCDATA(); }
    void comment(const QString& t) override { Event_Comment(t); }
    void processingInstruction(const QString& t, const QString& d) override { Event_ProcessingInstruction(t, d); }

private:
    // The handlers reach the sound and the count only through this method, so the two stay in
    // step. A new handler should call it exactly once, or `beeps` no longer equals the number of
    // events.
    void beep();
};

} // namespace tv
