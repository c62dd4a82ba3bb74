// The boot scene and the menu it opens, built by the game's own scene builders.

#include <algorithm>
#include <string>
#include <vector>

#include "content/scene_registry.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_hit_test.h"
#include "engine/ui/ui_rect.h"
#include "game/localisation/msg_manager.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/gui_manager.h"
#include "game/progression/serialization_manager.h"
#include "game/ui/garage_setter.h"
#include "game/ui/msg_timeout.h"
#include "game/ui/pop_up_manager.h"
#include "game/ui/race_hud_setter.h"
#include "platform/ads/advert_overlay.h"
#include "platform/ads/consent.h"
#include "ui/game_fixture.h"

namespace {

class MenuScreenTest : public GameTest {
protected:
    // Boots on a device in `locale`, for a player who has answered the consent question, and runs until
    // the menu is up (the ad manager opens it after its one-second wait).
    void Boot(const char* locale) {
        platform::Consent::GrantDataPrivacyConsent();
        test_support::ScopedEnv all("LC_ALL", nullptr);
        test_support::ScopedEnv messages("LC_MESSAGES", nullptr);
        test_support::ScopedEnv lang("LANG", locale);
        content::RegisterScenes();
        ASSERT_EQ(engine::SceneManager::BuildIndex("Boot"), 0);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Boot"));
        RunFor(1.1);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    }
    static engine::SceneObject* Find(const std::string& path) {
        return engine::SceneManager::Active().Find("MenuCanvas/" + path);
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->text : "<missing " + path + ">";
    }
    static engine::Button& ButtonOf(const std::string& path) {
        engine::SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<engine::Button>();
    }
};

TEST_F(MenuScreenTest, BootOpensTheMenuInEnglishWithTheWallet) {
    game::GuiManager::SetCoins(1250);
    Boot("en_US.UTF-8");
    EXPECT_NE(game::SentencesReader::instance, nullptr);
    EXPECT_EQ(TextOf("Title"), "ARCADE RACER");
    EXPECT_EQ(TextOf("QuickRaceButton/Caption"), "QUICK RACE");
    EXPECT_EQ(TextOf("GarageButton/Caption"), "GARAGE");
    EXPECT_EQ(TextOf("TopBar/CoinsButton/Amount"), "1250");
    EXPECT_EQ(TextOf("TopBar/GemsButton/Amount"), "0");
    EXPECT_EQ(TextOf("TopBar/GasButton/Amount"), "10/10");
    EXPECT_EQ(TextOf("TopBar/Level/Number"), "1");
    EXPECT_EQ(TextOf("TopBar/PxText"), "0/60");
    // Every overlay starts hidden.
    for (const char* overlay : {"PolePosition", "Loading", "Options", "CoinsPopUp", "GemsPopUp", "GasPopUp",
                                "FreeCoinsPanel", "FreeCoinsResult"})
        EXPECT_FALSE(Shown(overlay)) << overlay << " should be hidden";
}

TEST_F(MenuScreenTest, EachBootStartsASessionWithNoRaces) {
    game::SerializationManager::SaveFile("SessionRaces", 5);
    Boot("en_US.UTF-8");
    EXPECT_EQ(game::SerializationManager::ReadFileInt("SessionRaces", -1), 0);
}

TEST_F(MenuScreenTest, SpanishDeviceGetsSpanishMenuTexts) {
    Boot("es_ES.UTF-8");
    EXPECT_EQ(TextOf("QuickRaceButton/Caption"), "CARRERA RÁPIDA");
    EXPECT_EQ(TextOf("GarageButton/Caption"), "GARAJE");
    EXPECT_EQ(TextOf("SeasonButton/Caption"), "TEMPORADA");
    EXPECT_EQ(TextOf("OptionsButton/Caption"), "OPCIONES");
    EXPECT_EQ(TextOf("TopBar/LevelCaption"), "NIVEL");
}

TEST_F(MenuScreenTest, ShopButtonsOpenTheirPopUps) {
    game::SerializationManager::SaveFile("tutorial_currentState", 3);  // the pole offer is past the tutorial
    Boot("en_US.UTF-8");
    ButtonOf("TopBar/GasButton").Click();
    ASSERT_TRUE(Shown("GasPopUp"));
    ButtonOf("TopBar/CoinsButton").Click();
    ASSERT_TRUE(Shown("CoinsPopUp"));

    ButtonOf("QuickRaceButton").Click();
    ASSERT_TRUE(Shown("PolePosition"));
    // The ad manager of the boot scene plays the video once the network has filled it; the game stands
    // still under it, and the video watched to the end grants the pole position.
    ASSERT_TRUE(ButtonOf("PolePosition/Panel/PoleVideoButton").Click());
    Frames(100);
    ASSERT_TRUE(platform::AdvertOverlay::IsOpen());
    EXPECT_EQ(platform::AdvertOverlay::Model().kind, platform::AdKind::Rewarded);
    const double gameTime = engine::Time::GameTime();
    Frames(500);
    ASSERT_TRUE(platform::AdvertOverlay::IsOpen());
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    Frames(300);
    EXPECT_FALSE(platform::AdvertOverlay::IsOpen());
    EXPECT_TRUE(game::PolePositionReward::poleReward);
    EXPECT_FALSE(Shown("PolePosition"));
}

// A level gained with the menu open (as a reward, or a developer's gift): the message panel shows one of
// the level-up sentences in the player's language, and the experience text and bar measure what is
// left against the new level's requirement.
void ExpectLevelUpShownInLanguage(int language) {
    game::GuiManager::SetPlayerLevel(2);
    game::GuiManager::SetPlayerPx(0);
    engine::EngineLoop::Frame(0.02f);
    game::GuiManager::SetPlayerPx(143 + 24);  // level 3 needs 143 more; 24 of level 4's 241 are left
    engine::SceneObject* panel =
        engine::SceneManager::Active().Find("MenuCanvas/Messages/MessageCloseButton");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    const std::string shown = panel->Find("Text")->GetComponent<engine::Text>()->text;
    std::vector<std::string> sentences;
    for (int k = game::SentenceId::FIRST_LEVEL_UP; k <= game::SentenceId::LAST_LEVEL_UP; ++k)
        sentences.push_back(game::SentencesReader::instance->Translation(k, language));
    EXPECT_NE(std::find(sentences.begin(), sentences.end(), shown), sentences.end()) << shown;

    engine::SceneObject* pxText = engine::SceneManager::Active().Find("MenuCanvas/TopBar/PxText");
    EXPECT_EQ(pxText->GetComponent<engine::Text>()->text, "24/241");
    for (int i = 0; i < 150; ++i) engine::EngineLoop::Frame(0.02f);  // the bar's rise takes 2 s
    engine::SceneObject* fill = engine::SceneManager::Active().Find("MenuCanvas/TopBar/PxTrack/PxFill");
    EXPECT_NEAR(fill->GetComponent<engine::Image>()->fillAmount, 24.0f / 241.0f, 1e-4f);
}

TEST_F(MenuScreenTest, LevelUpShowsItsMessageInEnglish) {
    Boot("en_US.UTF-8");
    ExpectLevelUpShownInLanguage(1);
    EXPECT_EQ(TextOf("Messages/MessageCloseButton/Text").rfind("Level up!", 0), 0u);
}

TEST_F(MenuScreenTest, LevelUpShowsItsMessageInSpanish) {
    Boot("es_ES.UTF-8");
    ExpectLevelUpShownInLanguage(2);
    EXPECT_EQ(TextOf("Messages/MessageCloseButton/Text").rfind("¡Subes de nivel!", 0), 0u);
}

// True when `object` is `root` or lies below it.
bool IsWithin(const engine::SceneObject* object, const engine::SceneObject* root) {
    for (; object != nullptr; object = object->Parent())
        if (object == root) return true;
    return false;
}

// A pop-up or overlay is drawn above every widget it covers and takes their clicks: a press at the
// centre of a button beneath it lands on the pop-up (its backdrop takes it, so nothing is pressed) or
// on one of the pop-up's own buttons, never on the button beneath.
TEST_F(MenuScreenTest, OpenPopUpsTakeTheClicksOfEveryButtonBeneath) {
    Boot("en_US.UTF-8");
    engine::Input::SetScreenSize(1280, 720);
    game::MsgManager::SendMsg("A notice");  // the message panel is covered too
    const char* beneath[] = {
        "QuickRaceButton",  "GarageButton",      "SeasonButton",       "OptionsButton",
        "TopBar/GasButton", "TopBar/GemsButton", "TopBar/CoinsButton", "Messages/MessageCloseButton"};
    for (const char* path : beneath) ASSERT_TRUE(Shown(path)) << path;
    for (const char* overlay : {"CoinsPopUp", "GemsPopUp", "GasPopUp", "Options", "RateMe", "VersionNotes",
                                "PolePosition", "Loading", "FreeCoinsPanel", "FreeCoinsResult"}) {
        engine::SceneObject* popUp = Find(overlay);
        popUp->SetActive(true);
        for (const char* path : beneath) {
            const engine::Vector2 centre = Find(path)->GetComponent<engine::UiRect>()->ScreenRect().Center();
            const engine::Selectable* hit = engine::UiHitTest::Find(engine::SceneManager::Active(), centre);
            EXPECT_TRUE(hit == nullptr || IsWithin(&hit->Object(), popUp))
                << overlay << " lets " << hit->Object().Path() << " be pressed at the centre of " << path;
        }
        popUp->SetActive(false);
    }
}

// The rects of the menu's own widgets at a screen size: none overlaps another, all inside the screen.
void ExpectNoOverlap(int width, int height) {
    engine::Input::SetScreenSize(width, height);
    const char* widgets[] = {"Title",
                             "QuickRaceButton",
                             "GarageButton",
                             "SeasonButton",
                             "OptionsButton",
                             "TopBar/Level",
                             "TopBar/PxTrack",
                             "TopBar/PxText",
                             "TopBar/GasButton",
                             "TopBar/GemsButton",
                             "TopBar/CoinsButton"};
    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const char* path : widgets) {
        engine::SceneObject* object = engine::SceneManager::Active().Find(std::string("MenuCanvas/") + path);
        ASSERT_NE(object, nullptr) << path;
        rects.emplace_back(path, object->GetComponent<engine::UiRect>()->ScreenRect());
    }
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const engine::Rect& a = rects[i].second;
        EXPECT_GE(a.x, 0.0f) << rects[i].first;
        EXPECT_GE(a.y, 0.0f) << rects[i].first;
        EXPECT_LE(a.XMax(), static_cast<float>(width)) << rects[i].first;
        EXPECT_LE(a.YMax(), static_cast<float>(height)) << rects[i].first;
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const engine::Rect& b = rects[j].second;
            const bool overlap = a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
            EXPECT_FALSE(overlap) << rects[i].first << " overlaps " << rects[j].first << " at " << width
                                  << "x" << height;
        }
    }
}

TEST_F(MenuScreenTest, NothingOverlapsAtCommonWindowSizes) {
    Boot("en_US.UTF-8");
    ExpectNoOverlap(1280, 720);
    ExpectNoOverlap(1920, 1080);
    ExpectNoOverlap(1024, 768);
    ExpectNoOverlap(2400, 1080);  // a wide phone
    engine::Input::SetScreenSize(1280, 720);
}

// The garage's arrows to the other cars stay clear of the statistics panel and answer a press, whatever
// the window's shape.
TEST_F(MenuScreenTest, TheGaragesCarArrowsCanBePressedAtCommonWindowSizes) {
    Boot("en_US.UTF-8");
    ButtonOf("GarageButton").Click();
    for (const auto& [w, h] : {std::pair{1280, 720}, {1024, 768}, {2400, 1080}}) {
        engine::Input::SetScreenSize(w, h);
        const engine::Rect stats = Find("Garage/Stats")->GetComponent<engine::UiRect>()->ScreenRect();
        for (const char* arrow : {"Garage/PrevCarButton", "Garage/NextCarButton"}) {
            const engine::Rect r = Find(arrow)->GetComponent<engine::UiRect>()->ScreenRect();
            EXPECT_LE(r.XMax(), stats.x) << arrow << " at " << w << "x" << h;
            const engine::Selectable* hit =
                engine::UiHitTest::Find(engine::SceneManager::Active(), r.Center());
            EXPECT_EQ(hit, Find(arrow)->GetComponent<engine::Selectable>())
                << arrow << " at " << w << "x" << h;
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

// A notice goes away by itself a few seconds after its last message, so it does not stay over the screens
// opened after it; a tap puts it away at once.
TEST_F(MenuScreenTest, ANoticeGoesAwayByItselfAFewSecondsAfterItsLastMessage) {
    Boot("en_US.UTF-8");
    const char* notice = "Messages/MessageCloseButton";
    const float seconds = Find("Messages")->GetComponent<game::MsgTimeout>()->seconds;
    game::MsgManager::SendMsg("Upgrade ready");
    ASSERT_TRUE(Shown(notice));
    RunFor(seconds - 1.0f);
    game::MsgManager::SendMsg("Level up");
    RunFor(1.5);
    EXPECT_TRUE(Shown(notice)) << "the second message has its own time";
    EXPECT_EQ(TextOf(notice + std::string("/Text")), "Level up");
    RunFor(seconds);
    EXPECT_FALSE(Shown(notice));

    game::MsgManager::SendMsg("Tapped");
    ButtonOf(notice).Click();
    EXPECT_FALSE(Shown(notice));
}

// "Not enough coins" titles a shop pop-up only when a spender found the player short; opened from the
// wallet's buttons (with plenty of each) the same pop-up makes a plain offer.
TEST_F(MenuScreenTest, AShopPopUpSaysThePlayerIsShortOnlyWhenTheyWere) {
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
    Boot("en_US.UTF-8");
    const struct {
        const char* button;
        const char* popUp;
        engine::Event<>& request;
        const char* shortText;
        const char* plainText;
    } cases[] = {
        {"TopBar/CoinsButton", "CoinsPopUp", game::PopUpManager::OpenCoins, "Not enough coins", "More coins"},
        {"TopBar/GemsButton", "GemsPopUp", game::PopUpManager::OpenHardCoins, "Not enough gems", "More gems"},
        {"TopBar/GasButton", "GasPopUp", game::PopUpManager::OpenGas, "Out of gas!", "Fill the tank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popUp);
        const std::string shortMessage = c.popUp + std::string("/Panel/Message");
        const std::string plainMessage = c.popUp + std::string("/Panel/PlainMessage");
        ButtonOf(c.button).Click();
        ASSERT_TRUE(Shown(c.popUp));
        EXPECT_FALSE(Shown(shortMessage));
        ASSERT_TRUE(Shown(plainMessage));
        EXPECT_NE(TextOf(plainMessage).find(c.plainText), std::string::npos) << TextOf(plainMessage);
        Find(c.popUp)->SetActive(false);

        c.request.Raise();
        ASSERT_TRUE(Shown(c.popUp));
        EXPECT_FALSE(Shown(plainMessage));
        ASSERT_TRUE(Shown(shortMessage));
        EXPECT_NE(TextOf(shortMessage).find(c.shortText), std::string::npos) << TextOf(shortMessage);
        Find(c.popUp)->SetActive(false);
    }
}

// The shapes of common windows and screens: 16:9 at two sizes, 4:3 at two, a 20:9 phone and a 2400x1080 one.
const std::pair<int, int> BANNER_CHECK_SIZES[] = {{1280, 720}, {1920, 1080}, {1024, 768},
                                                  {800, 600},  {1600, 720},  {2400, 1080}};

bool UnderTheBanner(const engine::Rect& r) {
    engine::SceneObject* banner = engine::SceneManager::Persistent().Find("AdvertCanvas/Banner");
    const engine::Rect under = banner->GetComponent<engine::UiRect>()->ScreenRect();
    return r.x < under.XMax() && under.x < r.XMax() && r.y < under.YMax() && under.y < r.YMax();
}

// The advert banner along the bottom covers no live button of what is on screen, nor the pieces of it
// named in `shown` (outlines and hints that point at buttons), at each of the window shapes.
void ExpectClearOfTheBanner(const std::string& view, const std::vector<std::string>& shown = {}) {
    ASSERT_NE(engine::SceneManager::Persistent().Find("AdvertCanvas/Banner"), nullptr);
    for (const auto& [width, height] : BANNER_CHECK_SIZES) {
        engine::Input::SetScreenSize(width, height);
        engine::EngineLoop::Frame(0.02f);  // a tutorial mask follows its button's place
        std::vector<engine::Selectable*> widgets;
        engine::SceneManager::Active().FindComponents(widgets);
        int checked = 0;
        for (const engine::Selectable* widget : widgets) {
            if (!widget->Object().ActiveInHierarchy() || !widget->IsInteractable()) continue;
            ++checked;
            EXPECT_FALSE(UnderTheBanner(widget->Object().GetComponent<engine::UiRect>()->ScreenRect()))
                << view << ": " << widget->Object().Path() << " under the banner at " << width << "x"
                << height;
        }
        EXPECT_GT(checked, 0) << view;
        // In a race the HUD's boxes too: what the player reads while driving.
        if (const auto* hud = engine::SceneManager::Active().FindComponent<game::RaceHudSetter>()) {
            for (const engine::SceneObject* box : hud->boxes) {
                ASSERT_NE(box, nullptr);
                EXPECT_FALSE(UnderTheBanner(box->GetComponent<engine::UiRect>()->ScreenRect()))
                    << view << ": " << box->Path() << " under the banner at " << width << "x" << height;
            }
        }
        for (const std::string& path : shown) {
            engine::SceneObject* piece = engine::SceneManager::Active().Find("MenuCanvas/" + path);
            ASSERT_NE(piece, nullptr) << path;
            ASSERT_TRUE(piece->ActiveInHierarchy()) << view << ": " << path << " is not on screen";
            EXPECT_FALSE(UnderTheBanner(piece->GetComponent<engine::UiRect>()->ScreenRect()))
                << view << ": " << path << " under the banner at " << width << "x" << height;
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

// Every screen and pop-up of the menus a player past the tutorial can open: the menu, the garage with a
// locked car (its prices) or an owned one (its select button) and an upgrade's pop-up, the season and a
// stage, the options, the shop pop-ups, the rating offer, the news and the pole-position offer.
TEST_F(MenuScreenTest, TheAdvertBannerCoversNoLiveControlOfTheMenusOrTheirPopUps) {
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
    Boot("en_US.UTF-8");
    ExpectClearOfTheBanner("menu");
    ButtonOf("GarageButton").Click();
    ExpectClearOfTheBanner("garage, the starter car");
    auto* garage = engine::SceneManager::Active().FindComponent<game::GarageSetter>();
    ASSERT_NE(garage, nullptr);
    garage->OpenUpgradeSpeed();
    ASSERT_TRUE(garage->upgradePopUp->ActiveInHierarchy());
    ExpectClearOfTheBanner("garage, an upgrade's pop-up");
    garage->upgradePopUp->SetActive(false);
    ButtonOf("Garage/NextCarButton").Click();
    ASSERT_TRUE(Shown("Garage/Unlock/BuyCoinsButton"));
    ExpectClearOfTheBanner("garage, a locked car");
    ButtonOf("Garage/BackButton").Click();

    ButtonOf("SeasonButton").Click();
    RunFor(1.0);  // the season's story comes up once
    if (engine::SceneObject* story = Find("Story_season")) story->SetActive(false);
    ExpectClearOfTheBanner("season");
    ButtonOf("Season/Stages/StageButton_stage01").Click();
    ExpectClearOfTheBanner("stage pop-up");
    Find("Season/StagePopUp")->SetActive(false);
    Find("Season")->SetActive(false);
    Find("QuickRaceButton")->SetActive(true);

    ButtonOf("OptionsButton").Click();
    ExpectClearOfTheBanner("options");
    ButtonOf("Options/Panel/BackButton").Click();

    for (const char* popUp :
         {"CoinsPopUp", "GemsPopUp", "GasPopUp", "RateMe", "VersionNotes", "FreeCoinsPanel", "FreeCoinsResult"}) {
        Find(popUp)->SetActive(true);
        ExpectClearOfTheBanner(popUp);
        Find(popUp)->SetActive(false);
    }
    // Last: closing the offer launches the race.
    ButtonOf("QuickRaceButton").Click();
    ASSERT_TRUE(Shown("PolePosition"));
    ExpectClearOfTheBanner("pole-position offer");
}

// The adverts' start-up message ("Ready to race!") shows as the menu opens, when a new player's tutorial
// card is up too: it never writes over the card's words at any window shape (it once sat on the welcome).
TEST_F(MenuScreenTest, TheAdvertsStartUpMessageWritesOverNoneOfTheTutorialsWords) {
    Boot("en_US.UTF-8");
    engine::SceneObject* message = engine::SceneManager::Persistent().Find("NotificationCanvas/AdvertsMessage");
    ASSERT_NE(message, nullptr);
    engine::SceneObject* card = Find("Tutorial/MainPanel");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->ActiveInHierarchy());
    std::vector<engine::Text*> words;
    card->GetComponentsInChildren(words);
    ASSERT_FALSE(words.empty());
    for (const auto& [width, height] : BANNER_CHECK_SIZES) {
        engine::Input::SetScreenSize(width, height);
        const engine::Rect m = message->GetComponent<engine::UiRect>()->ScreenRect();
        for (const engine::Text* text : words) {
            if (!text->Object().ActiveInHierarchy() || text->text.empty()) continue;
            const engine::Rect t = text->Object().GetComponent<engine::UiRect>()->ScreenRect();
            EXPECT_FALSE(m.x < t.XMax() && t.x < m.XMax() && m.y < t.YMax() && t.y < m.YMax())
                << "the message over " << text->Object().Path() << " at " << width << "x" << height;
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

// The tutorial's outlines and hints at each step, with the buttons they leave live.
TEST_F(MenuScreenTest, TheAdvertBannerCoversNoOutlineOrHintOfTheTutorial) {
    struct Step {
        const char* view;
        int state;
        const char* opens;  // the button pressed to reach the mask, or none
        std::string mask;
    };
    const Step steps[] = {
        {"tutorial, the first race", 0, nullptr, "Tutorial/MaskQuickRace"},
        {"tutorial, the garage", 1, nullptr, "Tutorial/MaskGarage"},
        {"tutorial, the car to buy", 1, "GarageButton", "Garage/MaskBuyCar"},
        {"tutorial, back to the menu", 2, "GarageButton", "Garage/MaskBack"},
        {"tutorial, the season", 2, nullptr, "Tutorial/MaskSeason"},
    };
    Boot("en_US.UTF-8");
    for (const Step& step : steps) {
        game::SerializationManager::SaveFile("tutorial_currentState", step.state);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu"));
        if (engine::SceneObject* card = Find("Tutorial/MainPanel")) card->SetActive(false);
        if (step.opens != nullptr) {
            ButtonOf(step.opens).Click();
            RunFor(1.0);
            if (engine::SceneObject* card = Find("Garage/GaragePanel")) card->SetActive(false);
        }
        // The way back is uncovered once the car is bought, which this step skips.
        if (step.mask == "Garage/MaskBack") Find(step.mask)->SetActive(true);
        std::vector<std::string> pieces;
        for (const char* side : {"OutlineTop", "OutlineBottom", "OutlineLeft", "OutlineRight", "Hint"})
            pieces.push_back(step.mask + "/" + side);
        ExpectClearOfTheBanner(step.view, pieces);
    }
}

// In a race, during the countdown and once racing: the pause button, the view switch, the touch pads, the
// brake prompt (shown as a brake window would) and the HUD's boxes all stay clear of the banner.
TEST_F(MenuScreenTest, TheAdvertBannerCoversNoRaceControlAndNoHudBox) {
    game::SerializationManager::SaveFile("tutorial_currentState", 3);
    Boot("en_US.UTF-8");
    ButtonOf("QuickRaceButton").Click();
    ASSERT_TRUE(ButtonOf("PolePosition/Panel/PoleNoThanksButton").Click());
    RunFor(1.5);
    ASSERT_NE(engine::SceneManager::Active().FindComponent<game::RaceHudSetter>(), nullptr)
        << "no race: " << engine::SceneManager::ActiveSceneName();
    engine::SceneObject* brake = engine::SceneManager::Active().Find("RaceCanvas/BrakeButton");
    ASSERT_NE(brake, nullptr);
    for (const char* moment : {"countdown", "racing"}) {
        brake->SetActive(true);
        ExpectClearOfTheBanner(moment);
        brake->SetActive(false);
        RunFor(5.0);
    }
}

// Every stage card of the season lies wholly on screen, clear of the banner, and its stars under its
// name, at the shapes of common screens: 16:9, 4:3, a 20:9 phone and a 2400x1080 one.
TEST_F(MenuScreenTest, EverySeasonCardIsOnScreenWhateverItsShape) {
    Boot("en_US.UTF-8");
    ButtonOf("SeasonButton").Click();
    RunFor(1.0);
    if (engine::SceneObject* story = Find("Story_season")) story->SetActive(false);
    const std::pair<int, int> sizes[] = {{1280, 720}, {1920, 1080}, {1024, 768},
                                         {800, 600},  {1600, 720},  {2400, 1080}};
    ExpectClearOfTheBanner("season");
    for (const auto& [w, h] : sizes) {
        engine::Input::SetScreenSize(w, h);
        std::vector<engine::Button*> buttons;
        Find("Season/Stages")->GetComponentsInChildren(buttons);
        ASSERT_EQ(buttons.size(), game::GuiManager::Stages().size());
        for (const engine::Button* card : buttons) {
            const engine::Rect r = card->Object().GetComponent<engine::UiRect>()->ScreenRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.XMax() <= w && r.YMax() <= h)
                << card->Object().Path() << " off the " << w << "x" << h << " screen";
            auto rectOf = [card](const char* part) {
                return card->Object().Find(part)->GetComponent<engine::UiRect>()->ScreenRect();
            };
            const engine::Rect name = rectOf("Name"), stars = rectOf("Stars");
            EXPECT_LE(name.YMax(), stars.y) << card->Object().Path() << " at " << w << "x" << h;
            EXPECT_GT(name.height, 0.0f);
        }
    }
    engine::Input::SetScreenSize(1280, 720);
}

}  // namespace
