#include "services/local/random_id.h"

#include <random>

namespace services::local {

std::string RandomHex(int digits) {
    // std::random_device reads the kernel's random source on Linux: ids from two folders never collide in
    // practice, which is what keeps a new file from landing on an old player's save folder.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::string text;
    text.reserve(static_cast<std::size_t>(digits));
    unsigned bits = 0;
    int left = 0;
    for (int i = 0; i < digits; ++i) {
        if (left < 4) {
            bits = source();
            left = 32;
        }
        text.push_back(kDigits[bits & 15u]);
        bits >>= 4;
        left -= 4;
    }
    return text;
}

}  // namespace services::local
