#pragma once
// The entry of a folder whose name matches a name ignoring letter case, as
// FolderItem::child looks for it when the exact name is not there.
//
//   fw::caseMatchIn("/home/ann/ServerData", "holidays.tgrid");   // "Holidays.tgrid", or ""
//
// A small folder is listed at every look-up. A large one (a web study's
// ServerData holds thousands of grids, and each post looks for names that
// are not there yet) keeps an index of its names ignoring case, which the
// system's change notices for the folder keep up to date: a look-up then
// costs the same whatever the folder holds. An index is dropped (and the
// folder listed again when next asked) whenever the notices cannot vouch for
// it: the path leads to another folder, the folder went, or notices were
// lost; where the system gives no notices, every look-up lists. Safe from
// any thread.
#include <QString>
#include <QStringList>

namespace fw {

// Every entry of the folder, hidden ones included, in no order.
QStringList entryNamesOf(const QString& folder);

// The one entry of `folder` (a path) that matches `name` ignoring letter
// case; "" when none does or more than one does (then only the exact name
// will do).
QString caseMatchIn(const QString& folder, const QString& name);

// How many entries a folder holds before its names are indexed; tests lower it.
int& caseIndexFrom();

} // namespace fw
