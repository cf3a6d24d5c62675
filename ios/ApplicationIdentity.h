#pragma once

namespace brevinkart::ios {

// Names the running application (name and version) as the platform shows it and files its data
// under. Call once, after the QGuiApplication exists and before anything asks for a folder.
void ApplyApplicationIdentity();

}  // namespace brevinkart::ios
