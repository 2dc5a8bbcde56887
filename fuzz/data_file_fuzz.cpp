// Fuzz target for the data-file reader: any input must decode or be rejected, never crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/BinaryGraph.h"
#include "engine/base/Exception.h"

namespace {
void Check(const uint8_t* data, size_t size) {
    try {
        engine::GraphValue v = engine::DecodeGraph(data, size);
        // A decoded tree must encode and decode to itself.
        auto again = engine::EncodeGraph(v);
        if (!(engine::DecodeGraph(again) == v) && v.GetKind() != engine::GraphValue::Kind::Null) {
            __builtin_trap();
        }
    } catch (const engine::SerializationException&) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(data, size);
    // The same bytes as a payload behind a valid header and checksum, so the parser itself is explored.
    std::vector<uint8_t> file = {'S', 'V', 'D', 'T', 1};
    file.insert(file.end(), data, data + size);
    uint32_t crc = engine::Crc32(file.data(), file.size());
    for (int i = 0; i < 4; ++i) {
        file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    Check(file.data(), file.size());
    return 0;
}
