// Shows the stage in the window, redrawing only what changed since the last frame. Two ways:
// through an accelerated renderer into a texture of the window's size that is kept between frames
// (copied to the window whole), or straight into the window where it keeps what it shows; or, for the
// software renderer, straight into the window's own surface, uploading only the
// changed rectangles.
#pragma once
#include <memory>

struct SDL_Window;

namespace rt {
class Runtime;
}

namespace app {

class StagePresenter {
public:
    virtual ~StagePresenter() = default;
    // Draws what changed and shows it; does nothing on a still frame.
    virtual void present(rt::Runtime& run) = 0;
    // The next present draws everything (the window was exposed or resized).
    virtual void invalidate() = 0;
    // The software presenter when SDL's render driver is set to "software" or no accelerated
    // renderer can be made; null when neither works.
    static std::unique_ptr<StagePresenter> open(SDL_Window* window);
};

} // namespace app
