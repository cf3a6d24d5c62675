/*
 * Adds the int counts in 64 bits, so large groups do not overflow.
 */
#include "app/shell/CountedGroup.h"

namespace brevinkart {

QString CountedGroup::CountText() const {
    qint64 sum = 0;
    for (const CountedEntry& entry : Items) sum += entry.Count;
    return QString::number(sum);
}

}  // namespace brevinkart
