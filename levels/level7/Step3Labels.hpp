// The prepared clips of the level-7 scene: the label a script shows a clip by, and its class.
#pragma once
#include "runtime/ClassRegistry.hpp"

#include <vector>

struct Step3Label {
    const char* label;
    const char* className;
};

// Made once per scene object.
const std::vector<Step3Label>& step3Clips();
// Made anew each time they are shown (the clips that hold the doll).
const std::vector<Step3Label>& step3FreshClips();
// The drag images carried on Dobject.
const std::vector<Step3Label>& step3DragImages();

// The cat's landing clips ("catdollnormal", "catdropdoll") are drawn this far right of their
// registration point, so the landing offsets of the script put the cat where it lands.
constexpr double CAT_LANDING_ART_X = 400;

// Defines every level-7 clip class that carries scripts.
void defineStep3Clips(rt::ClassRegistry& registry);
