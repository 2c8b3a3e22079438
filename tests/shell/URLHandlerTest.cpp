#include "support/TestRun.hpp"

#include "links/GrownUpGate.hpp"
#include "links/URLHandler.hpp"
#include "runtime/AssetLibrary.hpp"
#include "runtime/Links.hpp"
#include "runtime/Settings.hpp"

using testing_support::TestRun;

namespace {

std::string s(const std::string& key) { return rt::settings().get(key); }

// A run with the drawing kit, which holds the grown-up gate every live link goes through.
struct KitRun : TestRun {
    KitRun() {
        std::string error;
        auto kit = rt::AssetLibrary::loadFile(PEMMY_TEST_DIR "/../assets/kit/kit.lib", error);
        if (!kit) ADD_FAILURE() << error;
        else run.libraries().add(kit);
    }
};

// What the two live calls open after setPortal with the key.
std::pair<std::string, std::string> opened(const std::string& portal) {
    URLHandler handler;
    URLHandler::setPortal(portal);
    // The gate takes one address at a time: closed, it takes the next.
    if (auto gate = GrownUpGate::shown()) gate->close();
    URLHandler::getGameLink("PYSpinnet2");
    if (auto gate = GrownUpGate::shown()) gate->close();
    URLHandler::openMainSiteURL();
    const auto& h = rt::Links::history();
    if (h.size() < 2) return {};
    return {h[h.size() - 2].url, h.back().url};
}

} // namespace

TEST(URLHandler, TheLiveLinksOfEachPortal) {
    KitRun t;
    URLHandler::resetForRun();
    std::string pygMore = s("links.pygBase") + s("links.category") + "-games";
    struct Case {
        const char* portal;
        std::string rateUs, logo;
    };
    for (const auto& c : {Case{"GP", s("links.product.GP"), s("links.home.PYG")},
                          Case{"APPS", s("links.moreGames.APPS"), s("links.home.PYG")},
                          Case{"AZS", s("links.moreGames.AZS"), s("links.home.PYG")},
                          Case{"ZGP", s("links.product.ZGP"), s("links.home.ZGP")},
                          Case{"PYG", pygMore, s("links.home.PYG")}}) {
        EXPECT_EQ(opened(c.portal), std::make_pair(c.rateUs, c.logo)) << c.portal;
        EXPECT_EQ(URLHandler::PORTAL, c.portal);
    }
    // Each waits for a grown-up at the gate.
    ASSERT_TRUE(GrownUpGate::shown());
    EXPECT_FALSE(rt::Links::history().back().opened);
    EXPECT_EQ(rt::Links::history().back().reason, GrownUpGate::HELD_REASON);
}

TEST(URLHandler, AnUnknownKeyKeepsThePreviousPortalsAddresses) {
    KitRun t;
    URLHandler::resetForRun();
    EXPECT_EQ(URLHandler::mainsiteURL, s("links.home.ZGP"));
    EXPECT_FALSE(URLHandler::mainsiteURLRequest);
    opened("GP");
    EXPECT_EQ(opened("gp"), std::make_pair(s("links.moreGames.GP"), s("links.home.PYG")));
    EXPECT_EQ(URLHandler::PORTAL, "gp");
    // Making the handler again rebuilds only the table and PYGMore.
    auto table = URLHandler::gameURLS;
    URLHandler again;
    EXPECT_NE(URLHandler::gameURLS, table);
    EXPECT_EQ(URLHandler::gameURLS->gamesurls, table->gamesurls);
    EXPECT_EQ(URLHandler::PORTAL, "gp");
    EXPECT_EQ(URLHandler::playmoregamesURLRequest, s("links.moreGames.GP"));
}

TEST(URLHandler, ThisProductsRow) {
    TestRun t;
    GameURL table;
    EXPECT_EQ(table.cell("PYSpinnet2", "GP"), s("links.product.GP"));
    EXPECT_EQ(table.cell("PYSpinnet2", "ZGP"), s("links.product.ZGP"));
    for (const char* portal : {"PYG", "APPS", "AZS"}) EXPECT_EQ(table.cell("PYSpinnet2", portal), "") << portal;
    EXPECT_FALSE(table.cell("PYSpinnet2", "XX"));
    EXPECT_FALSE(table.cell("NoSuchProduct", "GP"));
}
