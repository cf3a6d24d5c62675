#pragma once

#include "core/services/DataRepositoryA.h"

namespace brevinkart {

// The second key-value repository type: the same members and behaviour as
// DataRepositoryA, for a second table.
template <IKeyedTextRecord T>
class DataRepositoryB : public detail::KeyedTextRepository<T> {
public:
    using detail::KeyedTextRepository<T>::KeyedTextRepository;
};

}  // namespace brevinkart
