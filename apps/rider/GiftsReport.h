#pragma once
#include <string>
#include <vector>

namespace rider {

// The store's daily gifts as `rider ui`'s "gifts" line prints them, one line each:
// "gift Small: 25 coins, claimable" or "gift Small: 25 coins, claimed 2026-12-27 (local)".
struct GiftsReport {
    // "no store" when the pages hold no store.
    static std::vector<std::string> Lines();
};

}  // namespace rider
