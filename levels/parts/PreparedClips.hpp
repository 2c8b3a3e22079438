// The clips a story scene prepares and shows: the clips its script shows by label (kept, or made
// anew each time for fresh labels), the drag images put on the carried proxy, and each character's
// holder with the clip shown there. The scene says when a clip is shown; this part keeps the books.
#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace rt {
class DisplayObject;
class MovieClip;
} // namespace rt

class PreparedClips {
public:
    // One character: its current holder, the clip shown there and that clip's label.
    struct Character {
        std::shared_ptr<rt::MovieClip> holder; // currentBaby1, currentMom, ... (a clip placed on the scene)
        std::shared_ptr<rt::MovieClip> shown;  // currentBaby, currentMom1, ... (the clip it shows)
        std::string label;                     // currentPemmy, currentMom, ... (kept when taken out)
    };

    // A prepared clip or drag image: the label the script shows it by, its class, and whether it is
    // made anew each time it is shown.
    struct Entry {
        const char* label;
        const char* className;
        bool fresh = false;
    };

    // The clips of the scene (its class names the misses).
    explicit PreparedClips(const rt::DisplayObject& scene) : scene_(scene) {}

    // A clip of the class under the instance name, or null (an unknown class is a miss).
    static std::shared_ptr<rt::MovieClip> make(const std::string& className, const std::string& name);
    // Prepares a clip of the class, kept under the label that scripts pass.
    std::shared_ptr<rt::MovieClip> prepare(const std::string& label, const std::string& className);
    // Registers a label whose clip is made anew each time it is shown.
    void prepareFresh(const std::string& label, const std::string& className);
    // Prepares a drag image (fresh: made anew each time it is asked for).
    void prepareDragImage(const std::string& name, const std::string& className, bool fresh);
    // Prepares every clip and every drag image of the tables.
    void prepareAll(std::span<const Entry> clips, std::span<const Entry> dragImages);

    // The prepared clip of the label (made anew for fresh labels), or null (an unknown label is a miss).
    std::shared_ptr<rt::MovieClip> clip(const std::string& label);
    // The drag image of the name, or null.
    std::shared_ptr<rt::MovieClip> dragImage(const std::string& name);

    // The character's record (made empty on first use).
    Character& character(const std::string& who) { return characters_[who]; }
    // Puts the clip of the label in the character's holder, in place of whatever prepared clip it
    // shows, and records it as shown; null (nothing changed) when there is no such clip.
    std::shared_ptr<rt::MovieClip> show(const std::string& who, const std::string& label);
    // The label the character shows ("" when its holder shows nothing, unless it goes by label).
    std::string posture(const std::string& who, bool byLabel) const;

private:
    // Keeps the clip under the label, in place of the one kept there before.
    void keep(const std::string& label, std::shared_ptr<rt::MovieClip> c);

    const rt::DisplayObject& scene_;
    std::map<std::string, Character> characters_;
    std::map<std::string, std::shared_ptr<rt::MovieClip>> clips_;
    // How many labels of clips_ name each prepared clip: a holder gives up whatever of them it shows.
    std::unordered_map<const rt::DisplayObject*, int> labelsOf_;
    std::map<std::string, std::string> freshClips_;
    std::map<std::string, std::shared_ptr<rt::MovieClip>> dragImages_;
    std::map<std::string, std::string> freshDragImages_;
};
