// The JSON reader on the store list, the longest reply the app reads.
#include <QList>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/entities/Store.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const toolkit::JsonSerializer json;
    fuzzing::CheckJsonRoundTrip(json, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                QMetaType::fromType<QList<std::shared_ptr<brevinkart::Store>>>());
    return 0;
}
