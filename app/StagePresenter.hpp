// Shows the stage in the window, redrawing only what changed since the last frame. Two ways:
// through an accelerated renderer into a texture of the window's size that is kept between frames
// (copied to the window whole), or straight into the window where it keeps what it shows; or, for the
// software renderer, straight into the window's own surface, uploading only the changed rectangles.
// The software renderer is also the choice where OpenGL itself would draw on the CPU.
#pragma once
#include <memory>
#include <string>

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
    // The software presenter when SDL's render driver is set to "software", when none is set and
    // OpenGL here draws on the CPU, or when no accelerated renderer can be made; null when neither
    // works.
    static std::unique_ptr<StagePresenter> open(SDL_Window* window);
    // True when the device folder (/dev) holds no GPU that OpenGL could draw with.
    static bool openGlDrawsOnTheCpu(const std::string& devices);
};

} // namespace app
