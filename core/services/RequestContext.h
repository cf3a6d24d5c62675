#pragma once

#include <QString>

namespace brevinkart {

// The two context texts every product request carries: ContextA is the
// user's language (a culture name such as en-GB), ContextB the user's market
// (region code). Read at the moment a request is built, so a change applies to
// the next request at once.
class RequestContext {
public:
    virtual ~RequestContext() = default;
    virtual QString ContextA() const = 0;
    virtual QString ContextB() const = 0;
};

}  // namespace brevinkart
