#pragma once

#include <QObject>
#include <memory>

#include "core/entities/DataRecord06.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

// The web service's answer to an item registration: Status 1 accepts the
// item (Item is then the item to store); 2, 3 and 4 are refusal reasons.
struct RegistrationReply {
    Q_GADGET
    Q_PROPERTY(std::shared_ptr<brevinkart::DataRecord06> Item MEMBER Item)
    Q_PROPERTY(int Status MEMBER Status)

public:
    static constexpr int Accepted = 1;

    std::shared_ptr<DataRecord06> Item;
    int Status = 0;
};

TOOLKIT_JSON_RECORD(RegistrationReply)

}  // namespace brevinkart
