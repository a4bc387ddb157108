#pragma once
// The openers of grid collections, registered once at start-up: a collection
// file (kind 14) and a folder, each as a new collection window.
namespace tv {

void RegisterGridsOpeners();

// Whether the last collection text the opener refused was damaged (its
// reason already shown), rather than no collection at all: the caller then
// shows neither the text nor a second message, and nothing is read again.
bool LastCollectionWasDamaged();

} // namespace tv
