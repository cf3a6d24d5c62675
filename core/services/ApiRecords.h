#pragma once

namespace brevinkart {

// Makes every record the web service exchanges readable and writable as JSON,
// together with its shared, optional and list forms. Safe to call repeatedly;
// ApiClient calls it when constructed.
void RegisterApiRecords();

}  // namespace brevinkart
