#pragma once

#include <QString>

namespace brevinkart {

// Opens the dialog that saves a shared list under a name of the customer's,
// for the list `identifier`, on the detail navigation of the root page. Only
// while the root page is the main page (not while, say, the update page
// replaces it). Answers whether the dialog was opened.
bool OpenSharedListLink(const QString& identifier);

}  // namespace brevinkart
