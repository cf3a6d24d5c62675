// The JSON reader on a product search reply.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/entities/SearchResult.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the serializer is built on the first input and reused by later ones; an empty
    // input is passed on like the others.
    static const toolkit::JsonSerializer json;
    fuzzing::CheckJsonRoundTrip(json, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                QMetaType::fromType<std::shared_ptr<brevinkart::SearchResult>>());
    return 0;
}
