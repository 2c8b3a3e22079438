#include "shell/LevelCatalogue.hpp"

#include <algorithm>
#include <stdexcept>

namespace {

// The classic module runs four levels on one set of classes.
LevelRow classic(int level, std::string screen, int classicLevel, int paidSlot, int price) {
    std::string scene = "Step" + std::to_string(classicLevel) + "_StudiolaN";
    return {.level = level, .screen = std::move(screen), .module = "StudiolaN", .classicLevel = classicLevel,
            .paidSlot = paidSlot, .price = price, .startCard = "Tutorial_StudiolaN",
            .pauseScreen = "PauseScreen_StudiolaN", .rewardScreen = "LevelUp_StudiolaN", .scenes = {scene}};
}

std::vector<LevelRow>& rows() {
    static std::vector<LevelRow> table{
        classic(1, "Level1", 1, 0, 0),
        classic(2, "Step6", 2, 6, 20),
        classic(3, "Step7", 3, 7, 40),
        classic(4, "Step8", 4, 8, 60),
        {.level = 5, .screen = "Step1", .module = "Step1", .paidSlot = 1, .price = 80,
         .levelupReward = 15, .taskupReward = 15,
         .startCard = "Tutorial_Step1", .pauseScreen = "PauseScreen_Step1", .rewardScreen = "LevelUp_Step1",
         .scenes = {"Step1A_Spinnet2", "Step1B_Spinnet2"},
         .frame = {.logo = "PYLogo_Step5", .panel = "mc_setting2_141", .coinAdd = "coindrop_133",
                   .coinAddLabel = "sdfsdf_136", .rewardBackdrop = "BlackPatch", .rewardPanelHides = true,
                   .doneButton = "Done_Step1", .rewardButtonsWait = false}},
        {.level = 6, .screen = "Step2", .module = "Step2", .paidSlot = 2, .price = 100,
         .levelupReward = 30,
         .startCard = "Tutorial_Step2", .pauseScreen = "PauseScreen_Step2", .rewardScreen = "LevelUp_Step2",
         .scenes = {"Step2_Spinnet2"},
         .frame = {.logo = "PYLogo_Step6", .rewardHasTaskUp = false}},
        {.level = 7, .screen = "Step3", .module = "Step3", .paidSlot = 3, .price = 150,
         .levelupReward = 15, .taskupReward = 15,
         .startCard = "Tutorial_Step3", .pauseScreen = "PauseScreen_Step3", .rewardScreen = "LevelUp_Step3",
         .scenes = {"Step3_Spinnet2"},
         .frame = {.logo = "PYLogo_Step7", .rewardClearsTaskUp = false, .coinRestAfterReward = 1}},
        {.level = 8, .screen = "Step4", .module = "Step4", .paidSlot = 4, .price = 200,
         .levelupReward = 15, .taskupReward = 15,
         .startCard = "Tutorial_Step4", .pauseScreen = "PauseScreen_Step4", .rewardScreen = "LevelUp_Step4",
         .scenes = {"Step4A_Spinnet2", "Step4B_Spinnet2"},
         .frame = {.logo = "PYLogo_Step8", .rewardShoe = "PemmyShoe_Step4"}},
        {.level = 9, .screen = "Step5", .module = "Step5", .paidSlot = 5, .price = 300,
         .levelupReward = 15, .taskupReward = 15,
         .startCard = "Tutorial_Step5", .pauseScreen = "PauseScreen_Step5", .rewardScreen = "LevelUp_Step5",
         .scenes = {"Step5A_Spinnet2", "Step5B_Spinnet2"},
         .frame = {.logo = "PYLogo_Step9", .pauseDarkens = false}},
    };
    return table;
}

std::string named(const LevelRow& r) { return "level " + std::to_string(r.level) + " (screen \"" + r.screen + "\")"; }

// What `row` takes that `other` has already: a second row there would sell or open the other's level.
// The classic rows share their module and differ in the classic level it runs.
std::string clash(const LevelRow& row, const LevelRow& other) {
    auto takes = [&](const std::string& what) {
        return "level catalogue: " + named(row) + " takes " + what + " of " + named(other);
    };
    if (row.level == other.level) return takes("the level number");
    if (row.screen == other.screen) return takes("the screen");
    if (row.module == other.module && (row.story() || other.story())) return takes("the module \"" + row.module + "\"");
    if (!row.story() && !other.story() && row.classicLevel == other.classicLevel)
        return takes("the classic level " + std::to_string(row.classicLevel));
    if (!row.free() && row.paidSlot == other.paidSlot) return takes("the paid slot " + std::to_string(row.paidSlot));
    return "";
}

} // namespace

namespace catalogue {

std::string problem() {
    const auto& table = rows();
    for (auto row = table.begin(); row != table.end(); ++row)
        for (auto other = table.begin(); other != row; ++other)
            if (std::string why = clash(*row, *other); !why.empty()) return why;
    return "";
}

const std::vector<LevelRow>& levels() { return rows(); }

const LevelRow* level(int number) {
    for (const auto& r : rows())
        if (r.level == number) return &r;
    return nullptr;
}

const LevelRow* byScreen(const std::string& screen) {
    for (const auto& r : rows())
        if (r.screen == screen) return &r;
    return nullptr;
}

const LevelRow* byModule(const std::string& module) {
    for (const auto& r : rows())
        if (r.module == module) return &r;
    return nullptr;
}

std::vector<const LevelRow*> classicLevels() {
    std::vector<const LevelRow*> out;
    for (const auto& r : rows())
        if (!r.story()) out.push_back(&r);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->classicLevel < b->classicLevel; });
    return out;
}

std::vector<int> prices() {
    std::vector<int> out;
    for (const auto& r : rows()) {
        if (static_cast<int>(out.size()) <= r.paidSlot) out.resize(static_cast<std::size_t>(r.paidSlot) + 1, 0);
        out[static_cast<std::size_t>(r.paidSlot)] = r.price;
    }
    return out;
}

void add(LevelRow row) {
    auto& table = rows();
    for (const auto& other : table)
        if (std::string why = clash(row, other); !why.empty()) throw std::invalid_argument(why);
    auto at = std::find_if(table.begin(), table.end(), [&](const LevelRow& r) { return r.level > row.level; });
    table.insert(at, std::move(row));
}

void remove(int number) {
    std::erase_if(rows(), [&](const LevelRow& r) { return r.level == number; });
}

} // namespace catalogue
