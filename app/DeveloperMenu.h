#pragma once
// The Developer menu: one item for each developer window command, captioned
// by its name. The program adds it at start-up only when the environment
// variable TAVRO_DEVELOPER is set; otherwise the menu bar is as shipped.
namespace tv {

// Adds the menu before the Help menu, once.
void InstallDeveloperMenu();

} // namespace tv
