/*
 * Checks the ways a player meets the consent question: the game's own screen at start-up, the
 * package dialog, the toggle in the options, and the button that opens the policy page. Each test
 * boots a scene, sets the game language through the reader, presses the controls and then compares
 * the words shown and the answer stored. The screen and the options toggle write the data privacy
 * answer, while the dialog writes the separate global one. Tests that boot several times reset the
 * state first, because a stored answer or an old scene would change what the next boot does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>

#include "ads/ads_fixture.h"
#include "engine/device.h"
#include "engine/resources.h"
#include "engine/temp_folder.h"
#include "game/ads/ads_consent_manager.h"
#include "game/ads/button_services_consent.h"
#include "game/ads/privacy_policy_button.h"
#include "game/ads/vondrel_consent_dialog.h"
#include "game/ads/vondrel_consent_manager.h"
#include "platform/ads/consent.h"
#include "platform/ads/consent_dialog.h"
#include "platform/ads/native_alert.h"

namespace {

using platform::Consent;
using platform::ConsentStatus;

// The expected wording is spelled out here rather than read from the translation table, so a
// missing table cannot make a comparison pass. The adjacent literals join with nothing between
// them, so each piece carries its own trailing space.
constexpr const char* ENGLISH_CONSENT =
    "I hereby give my consent for Quenderlyn to disclose the advertising id of my device to network "
    "advertising "
    "companies to offer me in-game advertisements based on my personal preferences.";
constexpr const char* ENGLISH_EXPLANATION =
    "By checking the box I indicate that I know I can withdraw my consent at any time and that I can get "
    "more "
    "information about the use that Quenderlyn makes of my personal data by clicking the Privacy Policy "
    "button "
    "in Options.";
// Compared byte for byte, so the accented letters must be encoded here just as the game encodes
// them.
constexpr const char* SPANISH_CONSENT =
    "Por la presente, doy mi consentimiento para que Quenderlyn revele la id publicitaria de mi dispositivo "
    "a "
    "compañías de publicidad en red para que me ofrezcan anuncios en el juego en función de mis preferencias "
    "personales.";
constexpr const char* SPANISH_EXPLANATION =
    "Al marcar la casilla indico que sé que puedo retirar mi consentimiento en cualquier momento y que puedo "
    "conseguir más información acerca del uso que Quenderlyn hace de mis datos personales pulsando el botón "
    "Política de Privacidad en Opciones.";

class ConsentScreensTest : public testsupport::AdsTest {
protected:
    // Boots with the consent unanswered, in the game language given, until the screen is open.
    void OpenConsentScreen(int gameLanguage = 1) {
        Boot();
        // In these tests 1 is English and 2 is Spanish. The language is set after the boot but
        // before the screen opens, so the screen opens with it already in place.
        reader->ChangeDefaultLanguage(gameLanguage);
        Seconds(1.1f);
        ASSERT_TRUE(screen.panel->ActiveSelf());
    }
};

TEST_F(ConsentScreensTest, OpensInEnglishTickedAndSwitchesToSpanishAndBack) {
    OpenConsentScreen();
    EXPECT_EQ(screen.consent->text, ENGLISH_CONSENT);
    EXPECT_EQ(screen.description->text, ENGLISH_EXPLANATION);
    EXPECT_TRUE(screen.toggle->IsOn());
    EXPECT_EQ(screen.toggleLabel->text, "Yes");
    EXPECT_EQ(screen.doneLabel->text, "Done");
    // The language button names the language it would switch to, not the one on screen, so it
    // reads the opposite way round from the text above it.
    EXPECT_EQ(screen.languageLabel->text, "Español");
    EXPECT_TRUE(screen.done->interactable);

    ASSERT_TRUE(screen.language->Click());
    EXPECT_EQ(screen.consent->text, SPANISH_CONSENT);
    EXPECT_EQ(screen.description->text, SPANISH_EXPLANATION);
    EXPECT_EQ(screen.toggleLabel->text, "Sí");
    EXPECT_EQ(screen.doneLabel->text, "Hecho");
    EXPECT_EQ(screen.languageLabel->text, "English");

    screen.language->Click();
    EXPECT_EQ(screen.consent->text, ENGLISH_CONSENT);
    EXPECT_EQ(screen.languageLabel->text, "Español");
}

// Two language settings are at work: the long text opens in English even in a Spanish game, while
// the check box label takes the game language. "No" is the same word in both, so the "Sí" after
// the second click is what shows the label has kept to Spanish.
TEST_F(ConsentScreensTest, TheCheckBoxLabelFollowsTheGameLanguage) {
    OpenConsentScreen(2);
    EXPECT_EQ(screen.consent->text, ENGLISH_CONSENT);
    EXPECT_EQ(screen.toggleLabel->text, "Sí");
    screen.toggle->Click();
    EXPECT_EQ(screen.toggleLabel->text, "No");
    screen.toggle->Click();
    EXPECT_EQ(screen.toggleLabel->text, "Sí");
}

TEST_F(ConsentScreensTest, DoneRecordsTheAnswerAndContinues) {
    for (bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "cleared");
        // The reset clears memory but not the consent file, so the file is removed as well;
        // otherwise the answer from the first pass would already settle the question in the
        // second. The network settings are given again after the reset.
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
        std::filesystem::remove(folder.File(Consent::FILE_NAME));
        OpenConsentScreen();
        // The box opens ticked, so one click clears it and the ticked case needs none.
        if (!ticked) screen.toggle->Click();
        ASSERT_TRUE(screen.done->Click());
        EXPECT_EQ(Consent::DataPrivacyConsent(), ticked ? ConsentStatus::Granted : ConsentStatus::Revoked);
        EXPECT_FALSE(screen.panel->ActiveSelf());
        // The panel closes within the click, but the next scene is only active after a frame.
        Frame();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Menu");
    }
}

// The question comes before anything else on a first start: a table that is missing, or refused as
// damaged, must not leave the screen blank or its buttons without words.
TEST_F(ConsentScreensTest, WithoutAUsableTranslationTableTheScreenStillAsksInBothLanguages) {
    struct Case {
        const char* why;
        const char* table;  // nullptr: no table at all
    };
    // The byte E1 followed by a line break is not valid UTF-8, so this otherwise well-formed table
    // is refused as a whole. The missing case leaves the resource folder empty.
    const Case cases[] = {{"missing", nullptr},
                          {"refused", "LANGS|English|Spanish\nTITLE|Racer|Carreras\xE1\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ResetAll();
        platform::SimulatedNetworks::Configure(TestSettings());
        test_support::TempFolder resources;
        if (c.table != nullptr) {
            std::filesystem::create_directories(resources.File("Languages"));
            std::ofstream(resources.File("Languages/GameMessages.txt"), std::ios::binary) << c.table;
        }
        engine::Resources::SetRoot(resources.Path());
        // Puts the root back even when an ASSERT leaves the test early. Declared after the
        // temporary folder, it is destroyed before it, so the root does not point at a folder that
        // has gone.
        struct PackagedTableBack {
            ~PackagedTableBack() { engine::Resources::SetRoot(""); }
        } back;
        Boot();
        Seconds(1.1f);
        ASSERT_TRUE(screen.panel->ActiveSelf());
        // Shows that the table really was not in use, so the words compared below cannot have come
        // from it.
        EXPECT_FALSE(reader->dictLoaded);
        EXPECT_EQ(screen.consent->text, ENGLISH_CONSENT);
        EXPECT_EQ(screen.description->text, ENGLISH_EXPLANATION);
        EXPECT_EQ(screen.toggleLabel->text, "Yes");
        EXPECT_EQ(screen.doneLabel->text, "Done");
        EXPECT_EQ(screen.languageLabel->text, "Español");
        screen.language->Click();
        EXPECT_EQ(screen.consent->text, SPANISH_CONSENT);
        EXPECT_EQ(screen.description->text, SPANISH_EXPLANATION);
        EXPECT_EQ(screen.doneLabel->text, "Hecho");
        // The package dialog, the other way to answer, is whole too.
        std::shared_ptr<platform::ConsentDialog> dialog =
            game::VondrelConsentDialog::ConstructConsentDialog();
        EXPECT_EQ(dialog->title, "PRIVACY");
        EXPECT_EQ(std::get<platform::ConsentDialogText>(dialog->content[0]).text, ENGLISH_CONSENT);
    }
}

class VondrelConsentTest : public ConsentScreensTest {
protected:
    // Consent is granted before the boot, so the start-up screen does not ask and the dialog is
    // the only question left. The setup function has to run within Boot, because it fills the
    // pointer that is dereferenced on return.
    game::VondrelConsentManager& BootWithManager(int gameLanguage) {
        game::VondrelConsentManager* manager = nullptr;
        Consent::GrantDataPrivacyConsent();
        Boot(true, [this, &manager](engine::Scene& scene) {
            adman->nextSceneName.clear();
            manager = &scene.CreateObject("Vondrel").AddComponent<game::VondrelConsentManager>();
        });
        reader->ChangeDefaultLanguage(gameLanguage);
        return *manager;
    }
    // Collects the text elements in dialog order and passes over the toggle and the button, so two
    // texts come back from the four elements.
    static std::vector<std::string> Texts(const platform::ConsentDialog& dialog) {
        std::vector<std::string> texts;
        for (const auto& element : dialog.content)
            if (const auto* text = std::get_if<platform::ConsentDialogText>(&element))
                texts.push_back(text->text);
        return texts;
    }
    // Relies on the button being the last element; with any other kind there std::get throws. The
    // reference is good only as long as the dialog lives.
    static const platform::ConsentDialogButton& Button(const platform::ConsentDialog& dialog) {
        return std::get<platform::ConsentDialogButton>(dialog.content.back());
    }
};

TEST_F(VondrelConsentTest, TheDialogIsBuiltInEnglishInOrder) {
    BootWithManager(1);
    std::shared_ptr<platform::ConsentDialog> dialog = game::VondrelConsentDialog::ConstructConsentDialog();
    EXPECT_EQ(dialog->title, "PRIVACY");
    // Fatal on a mismatch, because the lines below index the elements by position: text, toggle,
    // text, button.
    ASSERT_EQ(dialog->content.size(), 4u);
    EXPECT_EQ(std::get<platform::ConsentDialogText>(dialog->content[0]).text, ENGLISH_CONSENT);
    const auto& toggle = std::get<platform::ConsentDialogToggle>(dialog->content[1]);
    EXPECT_EQ(toggle.id, "ADS_TOGGLE_ID");
    EXPECT_EQ(toggle.title, "");
    EXPECT_EQ(toggle.onText, "YES");
    EXPECT_EQ(toggle.offText, "NO");
    // The dialog starts switched off, unlike the game's own screen, whose box opens ticked.
    EXPECT_FALSE(toggle.isOn);
    EXPECT_TRUE(toggle.descriptionFollowsState);
    EXPECT_EQ(std::get<platform::ConsentDialogText>(dialog->content[2]).text, ENGLISH_EXPLANATION);
    const auto& button = Button(*dialog);
    EXPECT_EQ(button.id, "OK_BUTTON_ID");
    EXPECT_EQ(button.title, "DONE");
    EXPECT_EQ(button.titleColor, engine::Color::White());
    // Red and green are fractions of 255, here 66/255 and 179/255, which a float cannot hold
    // exactly, so they get a small tolerance. Blue and alpha are exactly 1 and can be compared
    // directly.
    EXPECT_NEAR(button.bodyColor.r, 0.25882354f, 1e-6f);
    EXPECT_NEAR(button.bodyColor.g, 0.7019608f, 1e-6f);
    EXPECT_EQ(button.bodyColor.b, 1.0f);
    EXPECT_EQ(button.bodyColor.a, 1.0f);
}

TEST_F(VondrelConsentTest, ASpanishGameGetsTheSpanishDialog) {
    game::VondrelConsentManager& manager = BootWithManager(2);
    manager.ShowConsentDialog();
    platform::ConsentDialog* dialog = platform::ConsentDialogs::Showing();
    ASSERT_NE(dialog, nullptr);
    // The title stays in English in a Spanish game; only the texts, the toggle words and the
    // button change.
    EXPECT_EQ(dialog->title, "PRIVACY");
    EXPECT_EQ(Texts(*dialog), (std::vector<std::string>{SPANISH_CONSENT, SPANISH_EXPLANATION}));
    const auto* toggle = dialog->FindToggle("ADS_TOGGLE_ID");
    ASSERT_NE(toggle, nullptr);
    // The dialog writes in capitals what the screen shows as "Sí", and the accent has to survive
    // that.
    EXPECT_EQ(toggle->onText, "SÍ");
    EXPECT_EQ(toggle->offText, "NO");
    EXPECT_EQ(toggle->title, "");
    EXPECT_EQ(Button(*dialog).title, "HECHO");
}

TEST_F(VondrelConsentTest, TheAnswerSetsGlobalConsentAndSettlesStartUp) {
    game::VondrelConsentManager& manager = BootWithManager(1);
    int endInitialize = 0;
    // Added after the boot, so the count covers only what the dialog's answer raises.
    game::Adman::OnEndInitialize.Add(this, [&endInitialize] { ++endInitialize; });
    manager.ShowConsentDialog();
    platform::ConsentDialog* dialog = platform::ConsentDialogs::Showing();
    ASSERT_NE(dialog, nullptr);
    // Not dismissible: the back button leaves it up.
    platform::ConsentDialogs::Dismiss();
    ASSERT_EQ(platform::ConsentDialogs::Showing(), dialog);
    // A second request while it is up is ignored.
    manager.ShowConsentDialog();
    EXPECT_EQ(platform::ConsentDialogs::Showing(), dialog);
    EXPECT_EQ(manager.vondrelDialog.get(), dialog);

    dialog->SetToggle("ADS_TOGGLE_ID", true);
    // The manager follows the toggle at once, but the consent itself is checked only after the
    // button, which is what closes the dialog and ends the wait at start-up.
    EXPECT_TRUE(manager.isGranted);
    dialog->PressButton("OK_BUTTON_ID");
    EXPECT_FALSE(platform::ConsentDialogs::IsShowingAnyConsentDialog());
    EXPECT_EQ(Consent::GlobalConsent(), ConsentStatus::Granted);
    EXPECT_EQ(endInitialize, 1);

    // The second dialog starts switched off again, whatever was answered before, so pressing the
    // button without touching the toggle turns the earlier grant into a revocation.
    manager.ShowConsentDialog();
    platform::ConsentDialogs::Showing()->PressButton("OK_BUTTON_ID");
    EXPECT_EQ(Consent::GlobalConsent(), ConsentStatus::Revoked);
}

class OptionsConsentTest : public ConsentScreensTest {
protected:
    game::ButtonServicesConsent& OpenOptions(int gameLanguage) {
        Boot(false);
        reader->ChangeDefaultLanguage(gameLanguage);
        engine::Scene& menu = engine::SceneManager::Active();
        // The batch stays open until the function returns, so the toggle is already wired to the
        // component when it ends. Callers run a frame before they look at the result.
        engine::Scene::Batch batch(menu);
        engine::SceneObject& options = menu.CreateObject("Options");
        engine::Toggle& toggle = options.AddComponent<engine::Toggle>();
        // Starts on, the opposite of the revoked answer in the test below, so finding it off there
        // proves that the component set it from the stored answer.
        toggle.SetIsOn(true, false);
        auto& consent = options.AddComponent<game::ButtonServicesConsent>();
        consent.consentToggle = &toggle;
        return consent;
    }
};

TEST_F(OptionsConsentTest, TheToggleShowsTheStoredAnswerWithoutAnAlert) {
    Consent::RevokeDataPrivacyConsent();
    game::ButtonServicesConsent& consent = OpenOptions(1);
    Frame();
    EXPECT_FALSE(consent.consentToggle->IsOn());
    EXPECT_FALSE(game::ButtonServicesConsent::Consent());
    // Bringing the toggle into line with the stored answer must not pass for a change by the
    // player, which would raise a confirmation.
    EXPECT_EQ(platform::NativeAlert::ShownCount(), 0);
}

TEST_F(OptionsConsentTest, ChangingTheAnswerConfirmsItInTheGameLanguage) {
    struct Case {
        int language;
        bool tick;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {1, false, "Advertising Consent Revoked.", "Privacy"},
        {1, true, "Advertising Consent Accepted.", "Privacy"},
        {2, false, "Consentimiento Publicitario Denegado.", "Privacidad"},
        {2, true, "Consentimiento Publicitario Aceptado.", "Privacidad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ResetAll();
        // Stores the opposite of the wanted answer, so that one click makes a real change. For a
        // tick, the stored answer is Revoked, the frame brings the toggle to off, and the click
        // turns it on and grants consent.
        c.tick ? Consent::RevokeDataPrivacyConsent() : Consent::GrantDataPrivacyConsent();
        game::ButtonServicesConsent& consent = OpenOptions(c.language);
        Frame();
        ASSERT_TRUE(consent.consentToggle->Click());
        EXPECT_EQ(Consent::DataPrivacyConsent(), c.tick ? ConsentStatus::Granted : ConsentStatus::Revoked);
        ASSERT_TRUE(platform::NativeAlert::IsShowing());
        EXPECT_EQ(platform::NativeAlert::Current()->title, c.title);
        EXPECT_EQ(platform::NativeAlert::Current()->message, c.message);
    }
}

// Stands in for the device's browser: it notes each address and reports success, so no page opens.
// The method is const, which is why the list is mutable.
class RecordingOpener : public engine::UrlOpener {
public:
    bool Open(const std::string& url) const override {
        opened.push_back(url);
        return true;
    }
    mutable std::vector<std::string> opened;
};

TEST_F(ConsentScreensTest, ThePrivacyPolicyButtonOpensThePolicyPage) {
    RecordingOpener opener;
    engine::Device::SetUrlOpener(&opener);
    Boot(false);
    engine::SceneObject& object = engine::SceneManager::Active().CreateObject("PrivacyPolicy");
    engine::Button& button = object.AddComponent<engine::Button>();
    auto& policy = object.AddComponent<game::PrivacyPolicyButton>();
    Frame();
    // The test never assigns the button, so the component must have found the one on its own
    // object by the end of the frame.
    EXPECT_EQ(policy.button, &button);
    button.Click();
    // The opener is a local that the device knows by pointer, so it is taken back before the first
    // ASSERT that could leave the test early.
    engine::Device::SetUrlOpener(nullptr);
    ASSERT_EQ(opener.opened.size(), 1u);
    // Only the scheme and the end of the path are fixed, so the host can change without breaking
    // this test.
    EXPECT_TRUE(opener.opened[0].starts_with("https://"));
    EXPECT_TRUE(opener.opened[0].ends_with("/terms-and-privacy-policy/"));
}

}  // namespace
