#pragma once

#include <QString>

#include "core/services/RequestContext.h"

namespace testsupport {

// The request context the tests ask in: English for the northern region, the region whose
// prices and stores the sample service serves first.
class NorthContext : public brevinkart::RequestContext {
public:
    QString ContextA() const override { return QStringLiteral("en-GB"); }
    QString ContextB() const override { return QStringLiteral("north"); }
};

}  // namespace testsupport
