/*
 * Builds a small song library in memory and connects the pack panel, pack list and unlock dialog
 * to it, so that pack tests need no shipped songs. The library owns the packs and songs, while
 * groups, screens and tests hold plain pointers into it, valid as long as the fixture lives. A
 * test adds packs, gives them covers or audio, and only then opens a page, because the screens
 * read the library when they are shown or refreshed. TearDown takes the global state apart again
 * before the base fixture goes.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/AudioClip.h"
#include "engine/GameService.h"
#include "engine/Texture2D.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenLinks.h"
#include "game/screens/ScreenPictures.h"
#include "game/screens/UI_Notify.h"
#include "game/screens/UI_PackInfo.h"
#include "game/screens/UI_PackItem.h"
#include "game/screens/UI_PackSelectList.h"
#include "game/screens/UI_PackUnlockDialog.h"
#include "game/songs/RuntimePackData.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "support/FakeGameService.h"

namespace game_test {

// The shipped lobby pages with the pack panels, the pack list and the unlock dialog over a song
// library made in memory (every pack and song licence-valid and available unless a test says
// otherwise), on the home page, with a signed-out game service.
class PackScreensTest : public NavBarTest {
  protected:
    using Type = Game::SongPackType;

    // The base runs first because the controller and the audio controller used below come from it.
    void SetUp() override {
        NavBarTest::SetUp();
        library = std::make_shared<Game::SongSaveDataManager>();
        library->songListStatus = std::make_shared<Game::SongListStatus>();
        library->songListStatus->songSaveDataManager = library.get();
        // The shipped tables' pictures (content/UI/DifficultyDisplay.json).
        for (const char* t : {"A", "B", "C", "Last"}) {
            // The three lists stay parallel: entry 0 is for A, 1 for B, 2 for C and 3 for "Last".
            library->tapeColorView.push_back(std::string("UI/Difficulty/tape_cover_") + t);
            library->tapeRollColorView.push_back(std::string("UI/Difficulty/tape_roll_") + t);
            library->hardTypeBGSprite.push_back(std::string("UI/Difficulty/bg_") + t);
        }
        // Nothing is loaded from disk here, so the library is declared ready by hand.
        library->IsInit = true;
        service = std::make_shared<testing_support::FakeGameService>();
        service->signedIn = false;
        engine::GameService::Set(service);
        // The list and the dialog are connected here; the battle panel gets its pointers later, in
        // GoToBattle.
        List()->songSaveDataManager = library.get();
        Dialog()->songSaveDataManager = library.get();
        Dialog()->audioController = audio;
    }
    // Overlays are left while the library and service still exist. The base comes last, since the
    // controller used in the first step is its own.
    void TearDown() override {
        Controller()->TryLeaveAllOverlayPage();
        Game::UI_Notify::ResetStatics();
        Game::ScreenLinks::Reset();
        engine::GameService::Reset();
        NavBarTest::TearDown();
    }

    // A pack with a group of each type, `songs` songs a group ("<id>_<type><n>").
    Game::RuntimePackData* AddPack(const std::string& id, std::vector<Type> types, int songs = 2) {
        // Song ids use the number of the type and an index from 0, not the type's letter.
        // AddPack("Rock", {Type::A}, 3) makes three songs whose ids end in 0, 1 and 2.
        auto pack = std::make_shared<Game::RuntimePackData>();
        pack->id = id;
        pack->isLicenseValid = true;
        pack->songSaveDataManager = library.get();
        pack->coverPath = "covers/" + id + ".png";
        for (auto type : types) {
            auto group = std::make_shared<Game::RuntimeSongDataTypeDetail>();
            group->type = type;
            group->leaderboardID_Android = id + "_board_" + std::to_string(static_cast<int>(type));
            for (int i = 0; i < songs; ++i) {
                auto song = std::make_shared<Game::RuntimeSongData>();
                song->id = id + "_" + std::to_string(static_cast<int>(type)) + std::to_string(i);
                song->title = "Song " + song->id;
                song->author = "Quill";
                song->isLicenseValid = true;
                song->isUnlockByDefault = true;
                song->isNew = false;
                song->songSaveDataManager = library.get();
                song->coverPath = "covers/" + song->id + ".png";
                song->SetParentPack(pack.get(), type);
                // The group keeps a plain pointer, and the next line gives the library the shared
                // one that keeps the song alive after this loop.
                group->songDatas.push_back(song.get());
                library->songDatas.push_back(song);
            }
            pack->songDatas.push_back(group);
        }
        // Called once all groups and songs are in place, so that completing the pack sees its full
        // content.
        pack->LoadPackComplete();
        library->packDatas.push_back(pack);
        return pack.get();
    }
    // Writes the two fields directly instead of calling SetCurrentSongPackType, so select before a
    // panel is shown, or refresh it afterwards.
    void Select(const std::string& packId, Type type) {
        library->songListStatus->currentPackId = packId;
        library->songListStatus->currentSongPackType = type;
    }
    // A loaded cover of one flat colour for a pack or song.
    void GiveCover(const Game::DataBase& record, const engine::Color& c) {
        auto t = std::make_shared<engine::Texture2D>(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t->SetPixel(x, y, c);
        t->Apply();
        // The cache is keyed by cover path, so the record needs its path first; a second call for
        // the same record replaces the colour.
        library->cachedTexture[record.coverPath] = t;
    }
    // A loaded audio clip for a song (one second of silence).
    std::shared_ptr<engine::AudioClip> GiveAudio(Game::RuntimeSongData& song) {
        // 44100 samples at 44100 per second on one channel make the one second.
        auto clip = engine::AudioClip::Create(song.id, 44100, 1, 44100);
        song.song(clip);
        return clip;
    }

    // The battle page with its pack panel, injected and drawn for the library.
    Game::UI_PackInfo* GoToBattle() {
        // EXPECT is used because ASSERT cannot return from a function with a result. Callers must
        // therefore check for nullptr themselves.
        EXPECT_TRUE(nav->GoToPage("Battle"));
        Settle();
        auto* panel = Game::PackScreens::BattlePackInfo();
        EXPECT_NE(panel, nullptr);
        if (panel) Inject(*panel);
        return panel;
    }
    void Inject(Game::UI_PackInfo& panel) {
        panel.songSaveDataManager = library.get();
        panel.audioController = audio;
        // The refresh comes last, since it draws from the two pointers set above.
        panel.RefreshView();
    }
    Game::UI_PackSelectList* List() const {
        return Controller()->GetInjectionInstance<Game::UI_PackSelectList>();
    }
    Game::UI_PackUnlockDialog* Dialog() const {
        return Controller()->GetInjectionInstance<Game::UI_PackUnlockDialog>();
    }
    void OpenList() {
        Controller()->ShowOverlayViewPage(Game::PageNames::kPackList);
        Settle();
        ASSERT_TRUE(Live(Game::PageNames::kPackList));
    }
    // The list's entries in child order (the shown ones).
    std::vector<Game::UI_PackItem*> Entries() const {
        std::vector<Game::UI_PackItem*> out;
        auto* root = List()->root.Get();
        if (!root) return out;
        for (int i = 0; i < root->childCount(); ++i) {
            auto* child = root->GetChild(i)->gameObject();
            auto* item = child->GetComponent<Game::UI_PackItem>();
            // Hidden children are left out, so the size of the result is the number of entries
            // switched on in the list.
            if (item && child->activeSelf()) out.push_back(item);
        }
        return out;
    }
    Game::UI_PackItem* EntryOf(const std::string& packId) const {
        // Searches the shown entries only; a pack whose entry is hidden gives nullptr, just like
        // an unknown id.
        for (auto* item : Entries())
            if (item->data && item->data->id == packId) return item;
        return nullptr;
    }

    std::shared_ptr<Game::SongSaveDataManager> library;
    std::shared_ptr<testing_support::FakeGameService> service;
};

}  // namespace game_test
