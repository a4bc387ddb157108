#pragma once
// The openers of grid files, registered once at start-up: a single grid (every
// kind Grid::Decode reads) and a spreadsheet table of several grids.
namespace tv {

void RegisterGridOpeners();

} // namespace tv
