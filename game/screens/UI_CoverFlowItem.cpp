/*
 * Fills, poses and previews one cell that the flow reuses for different songs. Covers and audio
 * are loaded on first need: the method that lacks them starts the load and is called again by its
 * callback. Because the cell may show another song by then, songData is the key each callback
 * compares before it acts. The pulse is a tween on the cover root, ended when the content changes,
 * the cell is destroyed or the preview reports back.
 */
#include "game/screens/UI_CoverFlowItem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/audio/AudioController.h"
#include "game/screens/PackScreens.h"
#include "game/screens/ScreenParts.h"
#include "game/songs/RuntimeSongData.h"
#include "game/songs/SongSaveDataManager.h"
#include "gamesystem/ApplicationController.h"
#include "utility/components/palette/Gradient.h"
#include "utility/utilitys/TweenEase.h"

namespace Game {

void UI_CoverFlowItem::FindParts() {
    if (m_inited) return;
    m_inited = true;
    auto* root = gameObject();
    if (!animator.Get()) animator.Reset(root->GetComponent<engine::Animator>());
    if (!canvas.Get()) canvas.Reset(root->GetComponent<engine::Canvas>());
    FindPart(root, "CoverRoot", button);
    FindPart(root, "CoverRoot", coverRoot);
    FindPart(root, "CoverRoot/Loading", loading);
    // Cover comes before Reflection because the front entry is the one that receives the song's
    // texture; the others copy it from there.
    if (cover.empty()) {
        for (const char* path : {"CoverRoot/Cover", "CoverRoot/Reflection"}) {
            engine::Handle<engine::RawImage> image;
            FindPart(root, path, image);
            if (image.Get()) cover.push_back(image);
        }
    }
    FindPart(root, "Title", textTitle);
    FindPart(root, "Artist", textArtist);
    FindPart(root, "Tag/Difficulty", difficultyText);
    FindPart(root, "Tag", songTypeTag);
}

// Looked up on each call and not stored, so the field holds only what was injected. Gives null
// without an application controller, and a preview then does nothing.
AudioController* UI_CoverFlowItem::Audio() const {
    if (audioController) return audioController;
    auto* app = QuillbeamGames::GameSystem::ApplicationController::Instance;
    return app ? app->GetComponentLifeCycle<AudioController>() : nullptr;
}

SongSaveDataManager* UI_CoverFlowItem::Library() const {
    return PackScreens::Library(songSaveDataManager);
}

void UI_CoverFlowItem::Awake() {
    FindParts();
    if (auto* b = button.Get()) {
        b->onClick().AddListener([this] {
            // The index is read at the click, not when the listener is added, so a reused cell
            // reports the item it shows now.
            if (auto* c = context(); c && c->OnCellClicked) c->OnCellClicked(index());
        });
    }
}

void UI_CoverFlowItem::OnEnable() {
    // While the cell is off its animator cannot be posed, so the last known position is applied
    // again when it comes on.
    UpdatePosition(currentPosition);
}

void UI_CoverFlowItem::OnDestroy() {
    KillPulse();
}

void UI_CoverFlowItem::KillPulse() {
    // Kills by target, whatever tween runs on the cover root; the pulse's own kill handler then
    // sets the scale back to 1.
    if (auto* r = coverRoot.Get()) engine::TweenManager::Current().Kill(r->transform());
}

void UI_CoverFlowItem::UpdateContent(RuntimeSongData* const& song) {
    // Set before the refresh, since a load started there compares its song with this field when it
    // returns.
    songData = song;
    RefreshCover(song);
    KillPulse();
}

void UI_CoverFlowItem::RefreshCover(RuntimeSongData* song) {
    // Done before the null check, so a cell left without a song also returns to normal size.
    if (auto* r = coverRoot.Get()) r->SetLocalScale({1, 1, 1});
    if (!song) return;
    auto* first = cover.empty() ? nullptr : cover.front().Get();
    if (PackScreens::ShowCover(first, loading.Get(), *song)) {
        for (auto& c : cover)
            if (auto* image = c.Get()) image->SetTexture(first->texture());
    } else {
        if (first) {
            // Made transparent so that the previous song's cover does not show through while the
            // new one loads.
            auto c = first->color();
            c.a = 0;
            first->SetColor(c);
        }
        if (auto* l = loading.Get()) l->SetActive(true);
        engine::Handle<UI_CoverFlowItem> self(this);
        // The callback runs this method again, now with the cover at hand. Without the HasCover
        // test a failed load would start the next one, without end.
        song->LoadImage([self, song] {
            // A cell recycled to another song meanwhile keeps that song's cover.
            // An unreadable cover leaves the placeholder (the load logged why).
            if (auto* live = self.Get(); live && live->songData == song && song->HasCover())
                live->RefreshCover(song);
        });
    }
    // Outside the branch above, so title, artist and tag appear at once, even while the cover is
    // still loading.
    if (auto* t = textTitle.Get()) t->SetText("<sprite=4>" + song->title);
    if (auto* t = textArtist.Get()) t->SetText(song->author);
    if (auto* t = difficultyText.Get())
        t->SetText(SongSaveDataManager::GetSongTypeDisplayName(song->songPackType));
    if (auto* g = songTypeTag.Get(); g && Library()) {
        const auto pair = Library()->GetSongListPackTypeGradientColor(song->songPackType);
        g->SetVertex1(pair.Vertext1);
        g->SetVertex2(pair.Vertext2);
    }
}

void UI_CoverFlowItem::UpdatePosition(float position) {
    currentPosition = position;
    auto* a = animator.Get();
    if (a && a->isActiveAndEnabled() && a->HasState(0, kScrollState)) {
        // The position serves as the normalized time in the scroll state: 0 is its start, 0.5 its
        // middle, 1 its end. The zero speed set below keeps the animator from playing on from
        // there.
        a->Play(kScrollState, 0, position);
    } else {
        // Without a pose to hold, the cell is placed along the flow.
        FreeScrollCellBase::UpdatePosition(position);
    }
    if (a) a->SetSpeed(0);
    if (auto* c = canvas.Get()) {
        // Distance to the nearer edge, so both sides of the centre mirror each other: 0.25 and
        // 0.75 both give 0.25, then floor(2.5) = 2 and order 9992, while the centre at 0.5 gets
        // 9995. A position beyond an edge falls below the base: -0.25 gives 9987.
        const float fromEdge = position > 0.5f ? 1.0f - position : position;
        c->SetOverrideSorting(true);
        c->SetSortingOrder(kBaseSortingOrder + static_cast<int>(std::floor(10.0f * fromEdge)));
    }
}

void UI_CoverFlowItem::PreviewSong() {
    auto* song = songData;
    if (!song) return;
    // First pass without audio: only the load starts here, and the preview itself begins when the
    // callback calls this method again.
    if (!song->HasSong()) {
        engine::Handle<UI_CoverFlowItem> self(this);
        song->LoadSong([self, song] {
            // Only the song the cell still shows (a recycled cell previews nothing), and only
            // audio that came: a file that could not be read is not asked for again.
            if (auto* live = self.Get(); live && live->songData == song && song->HasSong())
                live->PreviewSong();
        });
        return;
    }
    auto* audio = Audio();
    if (!audio) return;
    engine::Handle<UI_CoverFlowItem> self(this);
    audio->PreviewMusic(
        song->song(), song->previewTime,
        [self] {
            auto* live = self.Get();
            auto* root = live ? live->coverRoot.Get() : nullptr;
            if (!root) return;
            // The starting size of the pulse: each round grows from 1.1 to 1.2 in half a second,
            // then jumps back to 1.1.
            root->SetLocalScale({1.1f, 1.1f, 1.1f});
            engine::Handle<engine::RectTransform> target(root);
            engine::ScaleTo(*root->transform(), 1.2f, 0.5f)
                .SetEase(
                    QuillbeamGames::EaseUtility::TweenEase(QuillbeamGames::EaseStyle::CubicEaseOut))
                .SetLoops(-1, engine::LoopType::Restart)
                .OnKill([target] {
                    // The target is held by its own handle, because the kill may come when the
                    // cell is already being destroyed.
                    if (auto* r = target.Get()) r->SetLocalScale({1, 1, 1});
                });
        },
        [self] {
            // The pulse loops without end, so it has to be killed explicitly here.
            if (auto* live = self.Get()) live->KillPulse();
        });
}

}  // namespace Game
