#include "framework/core/XmlWriter.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Xml.h"

#include <utility>

namespace fw {

void appendXmlAttributeValue(QString& out, const QString& value) {
    const char16_t* p = reinterpret_cast<const char16_t*>(value.utf16());
    const qsizetype n = value.size();
    // Plain characters are copied a stretch at a time; only the few that are
    // escaped or left out stop the scan.
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        if (to > from)
            out.append(QStringView(p + from, to - from));
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c >= 0x20 && c < 0xD800) {
            if (c != u'<' && c != u'>' && c != u'&' && c != u'"')
                continue;
        } else if (c >= 0xE000 && c < 0xFFFE) {
            continue;
        } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
            ++i;   // a surrogate pair stays
            continue;
        }
        flush(i);
        from = i + 1;
        switch (c) {
        case u'<': out.append(QLatin1String("&lt;")); break;
        case u'>': out.append(QLatin1String("&gt;")); break;
        case u'&': out.append(QLatin1String("&amp;")); break;
        case u'"': out.append(QLatin1String("&quot;")); break;
        case u'\t': out.append(QLatin1String("&#9;")); break;
        case u'\n': out.append(QLatin1String("&#10;")); break;
        case u'\r': out.append(QLatin1String("&#13;")); break;
        default: break;   // other controls, U+FFFE, U+FFFF, lone surrogates
        }
    }
    flush(n);
}

XmlWriter::XmlWriter(qsizetype reserve) {
    if (reserve > 0)
        out_.reserve(reserve);
}

void XmlWriter::writeDeclaration() {
    out_.append(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

void XmlWriter::closeStartTag() {
    if (inStartTag_) {
        out_.append(u'>');
        inStartTag_ = false;
    }
}

void XmlWriter::startElement(const QString& name) {
    closeStartTag();
    out_.append(u'<');
    out_.append(name);
    open_.push_back(name);
    inStartTag_ = true;
}

void XmlWriter::setAttribute(const QString& name, const QString& value) {
    if (!inStartTag_)
        throw XMLException(QStringLiteral("the attribute \"%1\" comes after the start tag").arg(name));
    out_.append(u' ');
    out_.append(name);
    out_.append(QLatin1String("=\""));
    appendXmlAttributeValue(out_, value);
    out_.append(u'"');
}

void XmlWriter::endElement() {
    if (open_.empty())
        throw XMLException(QStringLiteral("no element is open"));
    if (inStartTag_) {
        out_.append(QLatin1String("/>"));
        inStartTag_ = false;
    } else {
        out_.append(QLatin1String("</"));
        out_.append(open_.back());
        out_.append(u'>');
    }
    open_.pop_back();
}

void XmlWriter::writeNode(const XmlNode& node) {
    closeStartTag();
    out_.append(node.toString());
}

qsizetype XmlWriter::mark() {
    closeStartTag();
    return out_.size();
}

void XmlWriter::writeRaw(QStringView nodes) {
    closeStartTag();
    out_.append(nodes);
}

QString XmlWriter::take() {
    open_.clear();
    inStartTag_ = false;
    return std::exchange(out_, QString());
}

} // namespace fw
