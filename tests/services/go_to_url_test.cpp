// Buttons that open web pages: a scene-set address, and the publisher's page of the options menu.

#include "game/services/go_to_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "game/services/button_services.h"
#include "services/services_fixture.h"
#include "support/recording_url_opener.h"

namespace {

// The opener records addresses so that tests can inspect them. It belongs to the fixture, so its
// list starts empty for each test and grows over several clicks within one.
class GoToUrlTest : public testsupport::ServicesTest {
protected:
    // Loads a new menu with a single link and returns its button after one frame. The reference is
    // good until the next scene load, so callers click it straight away.
    engine::Button& LinkButton(const std::string& url) {
        engine::Button* button = nullptr;
        engine::SceneManager::Register("Menu", [&button, url](engine::Scene& scene) {
            engine::SceneObject& object = scene.CreateObject("Link");
            button = &object.AddComponent<engine::Button>();
            // Nothing here connects the click to the link: sharing one object with the button has
            // to be enough.
            object.AddComponent<game::GoToURL>().url = url;
        });
        engine::SceneManager::LoadSceneNow("Menu");
        engine::EngineLoop::Frame(0.02f);
        return *button;
    }
    testsupport::RecordingUrlOpener opener;
};

TEST_F(GoToUrlTest, ItsButtonOpensItsAddressOnlyIfItIsAWebAddress) {
    LinkButton("https://www.quenderlyn.com/").Click();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://www.quenderlyn.com/"});
    LinkButton("file:///etc/passwd").Click();
    // The count is still one from the first click, so the file address was refused and never
    // reached the opener.
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST_F(GoToUrlTest, MoreGamesOpensThePublishersStorePage) {
    engine::SceneManager::Register("Menu", [](engine::Scene& scene) {
        scene.CreateObject("Services").AddComponent<game::ButtonServices>();
    });
    engine::SceneManager::LoadSceneNow("Menu");
    auto* services = engine::SceneManager::Active().FindComponent<game::ButtonServices>();
    ASSERT_NE(services, nullptr);
    // The services buttons are left unset and no frame has run, as opening the page needs neither.
    services->ButtonMoreGames();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], services->moreGamesUrl);
    EXPECT_TRUE(opener.opened[0].starts_with("https://play.google.com/store/apps/developer?id="));
}

}  // namespace
