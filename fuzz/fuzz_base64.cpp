// Decodes arbitrary text as base64 into a buffer of the documented size, then checks that a
// re-encoding of the bytes decodes back to them.

#include "settings/base64.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<uint8_t> buffer(Base64DecodedCapacity(size));
    long n = Base64Decode(text, size, buffer.data(), buffer.size());
    if (n < -1 || n > long(buffer.size())) {
        std::abort();
    }
    std::string encoded = Base64Encode(data, size);
    std::vector<uint8_t> back;
    if (!Base64Decode(encoded, back) || back.size() != size ||
        (size > 0 && std::memcmp(back.data(), data, size) != 0)) {
        std::abort();
    }
    return 0;
}
