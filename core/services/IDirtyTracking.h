#pragma once

namespace brevinkart {

// An object that wants to know that one of its properties was changed through
// SetPropertyHelper, which sets IsDirty on every change (and never clears it).
class IDirtyTracking {
public:
    virtual ~IDirtyTracking() = default;
    virtual bool IsDirty() const = 0;
    virtual void SetIsDirty(bool dirty) = 0;
};

}  // namespace brevinkart
