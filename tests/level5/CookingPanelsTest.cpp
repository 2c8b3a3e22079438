// The family, dish and pastry panels: members, unlocks by coins and by video, the pastry choice.
#include "level5/CookingRun.hpp"

#include "runtime/LocalStore.hpp"

using cooking_test::CookingRun;

namespace {

double storedCoins(CookingRun& t) {
    auto v = t.record().store()->persisted()["totalCoins"];
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
    return -1;
}

std::shared_ptr<rt::MovieClip> item(CookingRun& t, const std::string& path) {
    return std::dynamic_pointer_cast<rt::MovieClip>(t.driver->resolve(path));
}

// Burger for the member: the dish game to its Next, back on the family panel.
void cookBurger(CookingRun& t, const std::string& member) {
    t.chooseMember(member);
    t.tap("burger");
    t.frames(1);
    for (const char* src : {"DGbun", "DGegg", "DGbecon", "DGcheese", "DGbun"}) t.drag(src, "plate");
    ASSERT_TRUE(t.waitForNext());
    t.tap("btnNext");
    t.frames(1);
}

} // namespace

TEST(CookingPanels, FamilyPanelMarksMembersDoneAndOffersSkipThenDone) {
    CookingRun t;
    t.toFamilyPanel();
    auto panel = t.level()->selection;
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->getByPath("selectionPanel.btnPlay")->visible);
    EXPECT_FALSE(panel->getByPath("selectionPanel.btnSkip")->visible);
    t.tap("btngranny");
    EXPECT_TRUE(panel->getByPath("selectionPanel.btnPlay")->visible);
    t.tap("btnmom"); // the choice moves
    EXPECT_EQ(item(t, "selectionPanel.btngranny")->currentFrame(), 1);
    EXPECT_EQ(item(t, "selectionPanel.btnmom")->currentFrame(), 2);
    t.tap("btnPlay");
    t.frames(1);
    EXPECT_TRUE(t.level()->ismom);
    ASSERT_TRUE(t.level()->foodselection);
    t.tap("burger");
    t.frames(1);
    EXPECT_EQ(Step1::selFoodmom, "burger");
    EXPECT_EQ(Step1::selFoodgrandpa, "null");
    for (const char* src : {"DGbun", "DGegg", "DGbecon", "DGcheese", "DGbun"}) t.drag(src, "plate");
    ASSERT_TRUE(t.waitForNext());
    t.tap("btnNext");
    t.frames(1);
    EXPECT_EQ(item(t, "chkmom")->currentFrame(), 2);
    EXPECT_EQ(t.driver->resolve("selectionPanel.btnSkip.valueTxt") ? std::dynamic_pointer_cast<rt::TextField>(
                                                                       t.driver->resolve("selectionPanel.btnSkip.valueTxt"))->text
                                                                 : "",
              "Skip");
    for (const char* m : {"grandpa", "pemmy", "granny"}) cookBurger(t, m);
    auto skip = std::dynamic_pointer_cast<rt::TextField>(t.driver->resolve("selectionPanel.btnSkip.valueTxt"));
    EXPECT_EQ(skip->text, "Done");
    t.tap("btngrandpa"); // a done member stays done; Play stays hidden
    EXPECT_FALSE(t.level()->selection->getByPath("selectionPanel.btnPlay")->visible);
    t.tap("btnSkip");
    t.frames(1);
    EXPECT_TRUE(t.level()->pastryselection);
}

TEST(CookingPanels, DishUnlocksByCoinsByVideoAndOneCoinShort) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
    };
    for (auto c : {Case{"exactly the price", 20, true}, Case{"one coin short", 19, false}}) {
        CookingRun t;
        t.toFamilyPanel();
        t.chooseMember("grandpa");
        t.record().TotalCoins = c.coins;
        auto toast = item(t, "foodselectionPanel.frenchtoast");
        EXPECT_EQ(toast->currentLabel(), "locked") << c.name;
        EXPECT_EQ(std::dynamic_pointer_cast<rt::TextField>(toast->getByPath("intag.priceText"))->text, "20");
        t.tap("frenchtoast");
        if (c.bought) {
            EXPECT_EQ(t.record().requiredAmt, 20);
            t.script("tap btnBuyObject\nframes 30");
            EXPECT_EQ(t.record().TotalCoins, 0) << c.name;
            EXPECT_EQ(toast->currentLabel(), "unlocked") << c.name;
            EXPECT_TRUE(t.record().isStar_frenchtoast);
            // The star's forced write takes the purchase and the coins to disk with it.
            auto disk = t.record().store()->persisted();
            EXPECT_EQ(disk["isFreeFrenchtoast"], rt::StoreValue{true});
            EXPECT_EQ(disk["isStarFrenchtoast"], rt::StoreValue{true});
            EXPECT_EQ(storedCoins(t), 0);
            EXPECT_TRUE(t.level()->foodselection->child<rt::MovieClip>("starfrenchtoast")->isPlaying() ||
                        t.level()->foodselection->child<rt::MovieClip>("starfrenchtoast")->currentFrame() > 1);
            t.tap("frenchtoast"); // one more tap cooks it
            t.frames(1);
            EXPECT_TRUE(t.dishAs<FrenchToast_Step1>()) << c.name;
        } else {
            EXPECT_TRUE(t.shell().isOutOfCoinsScreen) << c.name;
            EXPECT_EQ(t.record().TotalCoins, 19);
            EXPECT_EQ(toast->currentLabel(), "locked");
        }
    }
    // By video: unlocked with its star, 10 coins, saved at once; the panel stays.
    CookingRun t;
    t.toFamilyPanel();
    t.chooseMember("pemmy");
    auto biscuit = item(t, "foodselectionPanel.biscuit");
    EXPECT_EQ(biscuit->currentLabel(), "video");
    t.script("tap biscuit\nadvert close\nframes 1");
    EXPECT_EQ(biscuit->currentLabel(), "video"); // a video left early unlocks nothing
    EXPECT_EQ(t.record().TotalCoins, 1000);
    t.script("tap biscuit\nadvert finish\nframes 1");
    EXPECT_EQ(biscuit->currentLabel(), "unlocked");
    EXPECT_TRUE(t.record().isFree_biscuit);
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_EQ(storedCoins(t), 1010);
    EXPECT_TRUE(t.level()->foodselection && t.level()->shows(t.level()->foodselection));
    // No video to be had: the notice, and nothing changes.
    t.script("ads off\ntap chocosandwich\nframes 1");
    EXPECT_EQ(item(t, "foodselectionPanel.chocosandwich")->currentLabel(), "video");
}

TEST(CookingPanels, ThePriceComesFromThePriceTableNotFromTheTag) {
    CookingRun t;
    t.toFamilyPanel();
    t.chooseMember("grandpa");
    t.record().TotalCoins = 5;
    auto tag = std::dynamic_pointer_cast<rt::TextField>(t.driver->resolve("foodselectionPanel.oat.intag.priceText"));
    tag->text = "1"; // a tag that shows something else must not change the price
    t.tap("oat");
    EXPECT_FALSE(t.shell().isBuyObjectScreen);
    EXPECT_TRUE(t.shell().isOutOfCoinsScreen);
    EXPECT_EQ(t.record().TotalCoins, 5);
}

TEST(CookingPanels, APastryIsChosenOnlyOnceItsVideoHasPaid) {
    CookingRun t;
    t.toFamilyPanel();
    t.level()->createPastrySelection();
    t.frames(2);
    auto panel = t.level()->pastryselection;
    EXPECT_FALSE(panel->getByPath("pastryPanel.btnAddPastry")->visible);
    t.tap("blackforest");
    EXPECT_EQ(Step1::selectedPastry, "blackforest");
    EXPECT_TRUE(panel->getByPath("pastryPanel.btnAddPastry")->visible);
    // A video left before its end: the earlier choice stands.
    t.script("tap chocolate\nadvert close\nframes 1");
    EXPECT_EQ(Step1::selectedPastry, "blackforest");
    EXPECT_EQ(item(t, "pastryPanel.chocolate")->currentLabel(), "video");
    // Watched to the end: that pastry, asked for, is unlocked and chosen; the reward is saved at once.
    t.script("tap rasberry");
    std::dynamic_pointer_cast<PastrySelection_Step1>(panel)->str = "btnSetting"; // a later press does not matter
    t.script("advert finish\nframes 1");
    EXPECT_TRUE(t.record().isFree_rasberry);
    EXPECT_EQ(Step1::selectedPastry, "rasberry");
    EXPECT_TRUE(panel->getByPath("pastryPanel.rasberry")->glow() != nullptr);
    EXPECT_EQ(panel->getByPath("pastryPanel.blackforest")->glow(), nullptr);
    EXPECT_EQ(t.record().TotalCoins, 1010);
    EXPECT_EQ(storedCoins(t), 1010);
    t.tap("btnAddPastry");
    t.frames(1);
    EXPECT_TRUE(Step1::cookingMiniGameDone);
    EXPECT_EQ(Step1::selectedPastry, "rasberry");
    EXPECT_TRUE(t.level()->scene(0)); // the kitchen's second visit
}
