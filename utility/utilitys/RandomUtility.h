#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "utility/utilitys/Utf8.h"

namespace QuillbeamGames {

// Random choice and shuffles. Shuffle draws from the class's own shared generator (seedable, a
// fixed default seed) or from a source set in its place; the weighted picks and the random texts
// draw from engine::Random. So every result is reproducible from the seeds. Main thread only:
// neither source is guarded.
class RandomUtility {
  public:
    // Seed of the shared generator at start and after Reset().
    static constexpr uint32_t kDefaultSeed = 5489u;

    // Shuffles in place from the back (Fisher-Yates with the shared generator) and returns the
    // same list. Lists of 0 or 1 elements are returned unchanged and draw nothing.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& source) {
        for (int i = static_cast<int>(source.size()) - 1; i >= 1; --i) {
            int j = NextShared(i + 1);
            T saved = std::move(source[i]);
            source[i] = std::move(source[j]);
            source[j] = std::move(saved);
        }
        return source;
    }

    // Shuffles in place from the front without any generator: element i swaps with the element
    // at (UTF-16 unit i of the seed) mod Count. The same seed and list give the same order.
    // Throws std::invalid_argument, changing nothing, when the seed is shorter than the list.
    template <class T>
    static std::vector<T>& ShuffleWithSeed(std::vector<T>& source, std::string_view seed) {
        const std::u16string units = Utf8::ToUtf16(seed);
        if (units.size() < source.size())
            throw std::invalid_argument("Seed length must more then source length");
        const size_t count = source.size();
        for (size_t i = 0; i < count; ++i) {
            size_t j = static_cast<size_t>(units[i]) % count;
            std::swap(source[i], source[j]);
        }
        return source;
    }

    // An index drawn with probability proportional to its weight; -1 when nothing was chosen
    // (empty list, every weight 0). A weight of 0 is never chosen when no weight is negative.
    static int RandomIndexByWeight(const std::vector<int>& itemWeightList);

    // Up to pickAmount distinct items drawn by weight without replacement. Every drawn pair in the
    // caller's list has its weight set to 0, so it cannot be drawn again.
    template <class T>
    static std::vector<T> RandomItemByWeight(std::vector<std::pair<T, int>>& itemWeightList,
                                             int pickAmount = 1) {
        std::vector<T> result;
        for (int pass = 0; pass < pickAmount; ++pass) {
            int64_t total = 0;
            for (const auto& pair : itemWeightList) total += pair.second;
            int64_t n = DrawOneTo(total);
            for (auto& pair : itemWeightList) {
                n -= pair.second;
                if (n < 1) {
                    result.push_back(pair.first);
                    pair.second = 0;
                    break;
                }
            }
        }
        return result;
    }

    // `length` lowercase hexadecimal characters taken from random version-4 identifiers
    // (empty for length <= 0).
    static std::string GetRandomString(int length);

    // `length` characters (code points) each picked uniformly from `source` (empty for
    // length <= 0). Throws std::invalid_argument when source is empty and length > 0.
    static std::string Random(std::string_view source, int length);

    // Reseeds the shared generator used by Shuffle.
    static void SetSeed(uint32_t seed);
    // A source of uniform 32-bit words that Shuffle draws from instead of the shared generator
    // (an empty function puts the shared generator back). The source is kept until replaced.
    using WordSource = std::function<uint32_t()>;
    static void SetSource(WordSource source);
    // Back to the shared generator at the default seed; test fixtures call it.
    static void Reset();

  private:
    // Uniform in [0, maxExclusive) from the shared generator, without modulo bias.
    static int NextShared(int maxExclusive);
    // Uniform in [1, total] from engine::Random; 1 when total < 1.
    static int64_t DrawOneTo(int64_t total);
};

}  // namespace QuillbeamGames
