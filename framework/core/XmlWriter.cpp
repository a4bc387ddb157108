#include "framework/core/XmlWriter.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TextScan.h"
#include "framework/core/Xml.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace fw {

namespace {

// Characters XML 1.0 cannot carry are dropped; & < > " become entities, and
// TAB, LF and CR references in a value (a reader would turn them into
// spaces) but only CR in text (it would come back as LF).
void appendEscaped(QString& out, const QString& value, bool inAttribute) {
    // constData, not utf16: utf16 copies a text that does not own its
    // characters (a literal) to end it with a null, on every call.
    const char16_t* p = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    // Plain characters are copied a stretch at a time; the search stops
    // only at those that may be escaped or left out.
    static constexpr PlainCharacters kPlain{0x20, 0xD800, {u'<', u'>', u'&', u'"'}};
    qsizetype from = 0;
    const auto flush = [&](qsizetype to) {
        if (to > from)
            out.append(QStringView(p + from, to - from));
    };
    for (qsizetype i = findNotPlain(p, 0, n, kPlain); i < n; i = findNotPlain(p, i, n, kPlain)) {
        const char16_t c = p[i];
        if (c >= 0xE000 && c < 0xFFFE) {
            ++i;
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
            i += 2;   // a surrogate pair stays
            continue;
        }
        if (!inAttribute && (c == u'\t' || c == u'\n')) {
            ++i;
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
        ++i;
    }
    flush(n);
}

} // namespace

void appendXmlAttributeValue(QString& out, const QString& value) { appendEscaped(out, value, true); }

void appendXmlText(QString& out, const QString& text) { appendEscaped(out, text, false); }

XmlWriter::XmlWriter(qsizetype reserve) {
    if (reserve > 0)
        out_.reserve(reserve);
}

void XmlWriter::setSink(std::function<void(QStringView)> sink, qsizetype chunk) {
    sink_ = std::move(sink);
    chunk_ = std::max<qsizetype>(chunk, 1);
    out_.reserve(std::max(out_.size(), chunk_ + chunk_ / 8));
    passOn();
}

void XmlWriter::passOn() {
    // Within a start tag its attributes may follow yet: the part waits.
    if (!sink_ || inStartTag_ || out_.size() < chunk_)
        return;
    sink_(out_);
    out_.resize(0);
}

void XmlWriter::reserveMore(qsizetype characters) {
    if (sink_)
        return;
    if (characters > 0 && out_.capacity() - out_.size() < characters)
        out_.reserve(out_.size() + characters);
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
    writeAttributeName(name);
    appendXmlAttributeValue(out_, value);
    out_.append(u'"');
}

void XmlWriter::setAttribute(const QString& name, QLatin1StringView value) {
    // Latin-1 asks for escapes only below a blank and at & < > ": a value
    // with one of those takes the general path.
    const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == '<' || u == '>' || u == '&' || u == '"';
    });
    if (!plain) {
        setAttribute(name, QString(value));
        return;
    }
    writeAttributeName(name);
    out_.append(value);
    out_.append(u'"');
}

void XmlWriter::writeAttributeName(const QString& name) {
    if (!inStartTag_)
        throw XMLException(QStringLiteral("the attribute \"%1\" comes after the start tag").arg(name));
    // ` name="` goes in as one piece: the writer is called for every
    // attribute of every run, and each append has its own checks.
    char16_t head[64];
    if (const qsizetype k = name.size(); k + 3 <= qsizetype(std::size(head))) {
        head[0] = u' ';
        std::copy_n(reinterpret_cast<const char16_t*>(name.constData()), k, head + 1);
        head[k + 1] = u'=';
        head[k + 2] = u'"';
        out_.append(QStringView(head, k + 3));
    } else {
        out_.append(u' ');
        out_.append(name);
        out_.append(QLatin1String("=\""));
    }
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
    passOn();
}

void XmlWriter::writeNode(const XmlNode& node) {
    closeStartTag();
    node.appendTo(out_);
    passOn();
}

qsizetype XmlWriter::mark() {
    closeStartTag();
    return out_.size();
}

void XmlWriter::writeRaw(QStringView nodes) {
    closeStartTag();
    out_.append(nodes);
    passOn();
}

QString XmlWriter::take() {
    open_.clear();
    inStartTag_ = false;
    if (sink_) {
        if (!out_.isEmpty())
            sink_(out_);
        out_.clear();
        return {};
    }
    return std::exchange(out_, QString());
}

} // namespace fw
