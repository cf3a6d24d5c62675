#pragma once

namespace brevinkart::ios {

// Names the running application (organisation, name and version) as the platform shows it and
// files its data under: the data, cache and settings locations of QStandardPaths and QSettings
// follow from these names. Call once, after the QGuiApplication exists and before anything asks
// for a folder.
void ApplyApplicationIdentity();

}  // namespace brevinkart::ios
