/*
 * Finds the camera that draws the pages and appends it to this object's camera stack, remembering
 * success so that Start can skip a second attempt.
 */
#include "game/camera/CameraStackControl.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "viewsystem/ViewController.h"

namespace Game {

engine::Camera* CameraStackControl::PageCamera() {
    auto* pages = ViewSystem::ViewController::Instance.Get();
    auto* canvas = pages ? pages->GetCanvas() : nullptr;
    return canvas ? canvas->worldCamera() : nullptr;
}

bool CameraStackControl::StackOnto(engine::Camera* base, engine::Camera* page) {
    if (!base || !page || base == page) return false;
    auto& stack = base->cameraStack;
    // Already stacked counts as success, so repeated calls add no duplicate.
    if (std::find(stack.begin(), stack.end(), page) != stack.end()) return true;
    // Drawn only from the stack from now on, over the base camera's picture.
    page->renderType = engine::CameraRenderType::Overlay;
    stack.push_back(page);
    return true;
}

bool CameraStackControl::StackPageCamera() {
    // StackOnto runs on every call, but an earlier success is kept even if the page camera can no
    // longer be found.
    m_stacked = StackOnto(GetComponent<engine::Camera>(), PageCamera()) || m_stacked;
    return m_stacked;
}

}  // namespace Game
