#pragma once
// The openers of grid collections, registered once at start-up: a collection
// file (kind 14) and a folder, each as a new collection window.
namespace tv {

void RegisterGridsOpeners();

} // namespace tv
