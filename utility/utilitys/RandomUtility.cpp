/*
 * Supplies random integers, weighted picks and random text from two separate origins. NextShared
 * reads the injected source if one is set and otherwise a seeded generator, and SetSeed, SetSource
 * and Reset affect only that path. The weighted picks and both text methods draw from
 * engine::Random instead, so reseeding here does not make them repeat.
 */
#include "utility/utilitys/RandomUtility.h"

#include <climits>
#include <random>

#include "engine/Random.h"

namespace QuillbeamGames {

namespace {

std::mt19937& Shared() {
    static std::mt19937 r(RandomUtility::kDefaultSeed);
    return r;
}

RandomUtility::WordSource& Injected() {
    static RandomUtility::WordSource source;
    return source;
}

// Uniform in [0, range) from a 32-bit generator, rejecting the biased tail.
template <class Generator>
uint64_t UniformBelow(Generator& g, uint64_t range) {
    // Returns without drawing, so the generator does not advance, and a range of 0 never reaches
    // the modulo.
    if (range <= 1) return 0;
    if (range <= (uint64_t{1} << 32)) {
        const uint64_t span = uint64_t{1} << 32;
        // The limit is the largest multiple of range that fits. For range 10 it is 4294967290, so
        // the top six values are drawn again and each remainder stays equally likely.
        const uint64_t limit = span - span % range;
        uint64_t x;
        do x = g();
        while (x >= limit);
        return x % range;
    }
    const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    uint64_t x;
    do x = (static_cast<uint64_t>(g()) << 32) | g();
    while (x >= limit);
    return x % range;
}

const char kHex[] = "0123456789abcdef";

// The 32 hex digits of a random version-4 identifier, without hyphens.
std::string NewIdentifierText() {
    uint8_t bytes[16];
    auto& engine = engine::Random::Engine();
    for (int i = 0; i < 16; i += 4) {
        uint32_t v = engine();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string text;
    text.reserve(32);
    for (uint8_t b : bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 0x0F]);
    }
    return text;
}

}  // namespace

int RandomUtility::NextShared(int maxExclusive) {
    if (auto& source = Injected()) {
        return static_cast<int>(UniformBelow(source, static_cast<uint64_t>(maxExclusive)));
    }
    return static_cast<int>(UniformBelow(Shared(), static_cast<uint64_t>(maxExclusive)));
}

int64_t RandomUtility::DrawOneTo(int64_t total) {
    if (total < 1) return 1;  // nothing to draw from (every weight 0, or negative weights)
    // Strictly below INT_MAX, so that total + 1 still fits in an int.
    if (total < INT_MAX) return engine::Random::Range(1, static_cast<int>(total) + 1);
    // Sums beyond the int range are drawn in 64 bits instead of wrapping around.
    return 1 + static_cast<int64_t>(
                   UniformBelow(engine::Random::Engine(), static_cast<uint64_t>(total)));
}

int RandomUtility::RandomIndexByWeight(const std::vector<int>& itemWeightList) {
    int64_t total = 0;
    for (int w : itemWeightList) total += w;
    int64_t n = DrawOneTo(total);
    // Walks down the weights until the draw is used up. For weights 2, 0, 3 a draw of 3 goes to 1,
    // 1, -2 and picks index 2; the zero weight cannot be picked. If all weights are 0 or the list
    // is empty, the result is -1.
    for (size_t i = 0; i < itemWeightList.size(); ++i) {
        n -= itemWeightList[i];
        if (n < 1) return static_cast<int>(i);
    }
    return -1;
}

std::string RandomUtility::GetRandomString(int length) {
    if (length <= 0) return {};
    std::string text;
    while (text.size() < static_cast<size_t>(length)) text += NewIdentifierText();
    // Whole 32-digit pieces are joined and then cut: length 40 builds 64 digits and keeps the
    // first 40.
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string RandomUtility::Random(std::string_view source, int length) {
    if (length <= 0) return {};
    // Picking code points rather than bytes keeps multi-byte characters whole. A character
    // repeated in the source is drawn proportionally more often.
    const std::u32string characters = Utf8::CodePoints(source);
    if (characters.empty())
        throw std::invalid_argument("RandomUtility::Random: the source text is empty");
    std::string text;
    for (int i = 0; i < length; ++i) {
        int k = engine::Random::Range(0, static_cast<int>(characters.size()));
        Utf8::Append(text, characters[static_cast<size_t>(k)]);
    }
    return text;
}

void RandomUtility::SetSeed(uint32_t seed) {
    Shared().seed(seed);
}

// An empty source hands NextShared back to the seeded generator, which continues from where it
// stopped.
void RandomUtility::SetSource(WordSource source) {
    Injected() = std::move(source);
}

// Both steps are needed for a repeatable sequence: dropping the source alone would leave the
// generator at its old position.
void RandomUtility::Reset() {
    Injected() = nullptr;
    SetSeed(kDefaultSeed);
}

}  // namespace QuillbeamGames
