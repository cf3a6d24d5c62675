#pragma once

#include <QString>

namespace brevinkart {

// Gives the text of the third user-agent token (the app's version); asked
// anew for every request.
class ClientInfoProvider {
public:
    virtual ~ClientInfoProvider() = default;
    virtual QString GetClientInfo() const = 0;
};

}  // namespace brevinkart
