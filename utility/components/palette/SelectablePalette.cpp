/*
 * Compares the colours of one state with what each target holds now and writes just those that
 * differ, so callers may repeat a state freely. The palette's own colours are not altered here.
 */
#include "utility/components/palette/SelectablePalette.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Shadow.h"
#include "utility/components/palette/Gradient.h"

namespace QuillbeamGames {

bool SelectablePalette::SameColor(const engine::Color& a, const engine::Color& b) {
    // The limit applies to the summed squares: one channel off by 0.000005 gives 2.5e-11 and
    // counts as equal, while 0.00002 gives 4e-10 and does not.
    engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}

void SelectablePalette::ChangeColor(const PaletteSet& paletteSet, engine::Image* shadowImage,
                                    engine::Shadow* shadowComponent,
                                    Gradient* mainGradientComponent) const {
    if (shadowImage && !SameColor(shadowImage->color(), paletteSet.shadowColor))
        shadowImage->SetColor(paletteSet.shadowColor);
    if (shadowComponent && !SameColor(shadowComponent->effectColor(), paletteSet.shadowColor)) {
        shadowComponent->SetEffectColor(paletteSet.shadowColor);
    }
    if (mainGradientComponent) {
        if (!SameColor(mainGradientComponent->Vertex1(), paletteSet.color1))
            mainGradientComponent->SetVertex1(paletteSet.color1);
        if (!SameColor(mainGradientComponent->Vertex2(), paletteSet.color2))
            mainGradientComponent->SetVertex2(paletteSet.color2);
    }
}

}  // namespace QuillbeamGames
