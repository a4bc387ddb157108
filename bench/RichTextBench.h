#pragma once
// What the rich-text benchmarks share before they measure: the application
// and the installed benchmark fonts.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>

#include "bench/BenchApplication.h"
#include "bench/RichTextKit.h"

namespace tavrobench {

// The application made and every benchmark font installed; otherwise the
// benchmark is skipped with the missing font's name, and false.
inline bool readyToMeasureText(benchmark::State& state) {
    ensureApplication();
    if (const QString missing = missingBenchFont(); !missing.isEmpty()) {
        state.SkipWithError(QStringLiteral("the font %1 is not installed").arg(missing).toStdString().c_str());
        return false;
    }
    return true;
}

// The generated document of about 200 pages written twice, as document XML
// at docPath and as Qt's HTML of the same text at htmlPath; otherwise the
// benchmark is skipped and false.
inline bool writeGeneratedDocument(benchmark::State& state, const QString& docPath, const QString& htmlPath) {
    auto generated = generatedDocument(145);
    QFile f(docPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(generated->getDoc()->getXML().toUtf8()) < 0) {
        state.SkipWithError("the document file cannot be written");
        return false;
    }
    QFile h(htmlPath);
    if (!h.open(QIODevice::WriteOnly) || h.write(qtTwin(*generated->getDoc())->toHtml().toUtf8()) < 0) {
        state.SkipWithError("the HTML file cannot be written");
        return false;
    }
    return true;
}

} // namespace tavrobench
