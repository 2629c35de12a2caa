#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace Game {

// The screens' pictures from the content root, put in the resources table at start-up: the
// labels' inline sprite sets (kTextSpritesFile names its atlas and lists each set's sprites,
// registered as engine::TextSpriteSet::kResourcePrefix + the set's name) and the pictures of
// the first-death explanation, the bubble's pointer, the run's heart and the reward overlay's
// tapes (sprites under kFirstDeathPicture, kBubblePointer, kHeart and kTapeA to kTapeC, from
// those paths + ".png"). A file
// that is missing or malformed is logged with its name and field and left out; the screens
// then show no picture there. Main thread only.
class ScreenPictures {
  public:
    static constexpr const char* kTextSpritesFile = "UI/TextSprites.json";
    static constexpr const char* kFirstDeathPicture = "UI/tut_die_img";
    static constexpr const char* kBubblePointer = "UI/bubble_pointer";
    static constexpr const char* kHeart = "UI/heart";
    // The reward overlay's tapes by difficulty (A, B, C).
    static constexpr const char* kTapeA = "UI/tape_a";
    static constexpr const char* kTapeB = "UI/tape_b";
    static constexpr const char* kTapeC = "UI/tape_c";
    // The notification dots' mark.
    static constexpr const char* kDot = "UI/dot";

    // Loads everything, with the pictures that the difficulty display tables
    // (SongDisplayTables::kDefaultFile) name; returns how many sprite sets were registered.
    static int Load();
    // The sprite ids among `ids` whose picture (id + ".png") the built-in content lacks.
    static std::vector<std::string> MissingPictures(const std::vector<std::string>& ids);
    // The sets of a description text over its atlas; `file` names the text in messages. A
    // sprite whose rectangle is malformed or leaves the atlas keeps its place in its set (so the
    // later indices stay) and draws nothing.
    static int RegisterTextSprites(const std::string& text,
                                   const std::shared_ptr<engine::Texture2D>& atlas,
                                   const std::string& file);
};

}  // namespace Game
