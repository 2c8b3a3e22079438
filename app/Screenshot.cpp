/*
 * Paints white, then the stage, then the overlay on top of it, onto a canvas of the stage's own
 * size, so the picture does not depend on any window size; both failures fill `error` before
 * returning false.
 */
#include "app/Screenshot.hpp"

#include "runtime/SdlRenderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace app {

bool drawScreenshot(rt::Runtime& run, const std::string& pngPath, std::string& error) {
    rt::SoftwareCanvas canvas(rt::Stage::WIDTH, rt::Stage::HEIGHT);
    if (!canvas.valid()) {
        error = canvas.error();
        return false;
    }
    canvas.renderer().clear(0xFFFFFF);
    canvas.draw(run.stage());
    canvas.draw(*run.overlay());
    if (IMG_SavePNG(canvas.surface(), pngPath.c_str()) != 0) {
        error = pngPath + ": " + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace app
