#pragma once

#include "core/services/ClientInfoProvider.h"

namespace brevinkart::ios {

// The app's version (QCoreApplication::applicationVersion) as the client token of every request.
class ApplicationVersionInfo final : public ClientInfoProvider {
public:
    QString GetClientInfo() const override;
};

}  // namespace brevinkart::ios
