#pragma once
// The records of a collection file (".tgrids"), read from its body text and
// written back. The body is lines of TAB-separated fields:
//
//   <TAB>S<TAB>0<TAB>title<TAB>identifier flags<TAB>power<TAB>
//   D<TAB>n              then n lines: key<TAB>value (line ends as U+FFFD)
//   G<TAB>n              then n lines: one file identifier each
//   A<TAB>state<TAB>…    the content analysis: its line of grid numbers and
//                        its layout lines, kept as they stand
//
// Reading refuses a body that is not a collection ("Not a TavroGrids file")
// and one whose counts do not fit the lines present ("The collection file is
// damaged: line 5: …"); nothing is returned then. A body that ends after
// its D record, where the G record belongs, is an empty collection. A content record that does not fit
// the grids (a grid number that is not a row) is dropped and the reason kept
// in contentProblem, so the collection still opens.
//
//   const tv::GridsFile f = tv::GridsFile::parse(body);   // throws GridsFileException
//   f.identifiers.size();                                  // the grids
//   f.format();                                            // the same records again
#include <cstdint>
#include <functional>
#include <utility>

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tv {

struct GridsFile {
    static inline const QString kNotCollection = QStringLiteral("Not a TavroGrids file");
    static inline const QString kDamaged = QStringLiteral("The collection file is damaged: ");
    // The most of a collection file that is read: its grids are files of
    // their own, so a larger one holds no collection.
    static constexpr qint64 kMaxFileBytes = qint64(128) << 20;

    QString title;
    std::int64_t idFlags = 2;
    QString power = QStringLiteral("1.0");
    // The window's settings in stored order; values hold CR where a line ended.
    QList<std::pair<QString, QString>> settings;
    // One stored file identifier per grid, in list order.
    QStringList identifiers;
    // The content-analysis record as stored (its "A" line first), or empty.
    QStringList content;
    // Where the content record starts: its "A" line's place in the body
    // (0 for the first line), so that its refusals name the file's lines.
    qsizetype contentLine = 0;
    // Why a stored content record was dropped ("line 7: …"); empty when none was.
    QString contentProblem;

    // Throws GridsFileException with the reason in words.
    static GridsFile parse(const QString& body);
    // Whether the body is a collection refused as damaged (not merely not a
    // collection at all).
    static bool IsDamaged(const QString& body);
    // The body (without the byte-order mark), every line ended by the
    // system's line end; always with a G record, so an empty collection
    // reads back as one.
    QString format() const;
    // The same text handed to `put` a line at a time, never held whole.
    void formatInPieces(const std::function<void(QStringView)>& put) const;

    bool operator==(const GridsFile&) const = default;
};

} // namespace tv
