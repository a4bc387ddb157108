// Reads arbitrary bytes as an XML document. Text that is not well-formed must
// raise XMLException and nothing else. A document that was read must write
// out as text that reads back as the same document.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tavrofuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fw::XmlDocument doc;
    try {
        doc.loadXml(tavrofuzz::bytes(data, size));
    } catch (const fw::XMLException&) {
        return 0;
    }
    const QString written = doc.toString();
    fw::XmlDocument again(written);  // raises, and so fails, when what we wrote is not XML
    if (again.toString() != written)
        std::abort();
    (void)doc.toString(2);
    return 0;
}
