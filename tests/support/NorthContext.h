#pragma once

#include <QString>

#include "core/services/RequestContext.h"

namespace testsupport {

// The request context the tests ask in: English for the northern region, the region whose
// prices and stores the sample service serves first. A test may set another language or region.
class NorthContext : public brevinkart::RequestContext {
public:
    QString ContextA() const override { return Language; }
    QString ContextB() const override { return Region; }

    QString Language = QStringLiteral("en-GB");
    QString Region = QStringLiteral("north");
};

}  // namespace testsupport
