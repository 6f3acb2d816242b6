/*
 * Draws random six-character names and hands each to the caller's create until it takes one,
 * giving up after 100 refusals.
 */
#include "leveldata/FreshName.h"

#include <cstddef>
#include <random>

namespace leveldata {

bool CreateUnderFreshName(const std::function<bool(const std::string& letters)>& create) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the closing null, 63 for 62 characters, so the highest index is 61 and the
    // null is never drawn.
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::string letters;
        for (int i = 0; i < 6; ++i) {
            letters += kLetters[letter(random)];
        }
        if (create(letters)) {
            return true;
        }
    }
    return false;
}

}  // namespace leveldata
