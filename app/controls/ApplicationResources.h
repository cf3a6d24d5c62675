#pragma once

namespace toolkit::ui {
class ResourceDictionary;
}

namespace brevinkart::controls {

// Fills the application's resources: the styles of the shell and, as entries 1 and 2, the
// not-empty-to-flag converter and the price converter (the latter resolves its services through
// the service resolver, so the container must be installed first).
void FillApplicationResources(toolkit::ui::ResourceDictionary& resources);

}  // namespace brevinkart::controls
