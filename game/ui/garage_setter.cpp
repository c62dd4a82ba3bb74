/*
 * Draws the car shown in the garage and handles its buttons: buying it, opening the pop-up of one
 * statistic and finishing an upgrade early. SetSkin is the full redraw, run on car changes and
 * when an upgrade starts or ends; it also works out runningStat_, the row OnFrame counts down in.
 * The pop-up and that row are tied by comparing popUpStat_ with runningStat_. The coin, hard-coin
 * and video ways to own a car end in Unlock, which saves the unlock if needed, announces it and
 * selects the car.
 */
#include "game/ui/garage_setter.h"

#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ads/adman.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/video_purchase.h"
#include "game/localisation/sentence_id.h"
#include "game/localisation/sentences_reader.h"
#include "game/progression/car_selection.h"
#include "game/progression/clock_manager.h"
#include "game/progression/gui_manager.h"
#include "game/progression/item_info.h"
#include "game/progression/save_group.h"
#include "game/progression/shop_requests.h"
#include "game/progression/upgrade_manager.h"
#include "game/services/game_services_manager.h"

namespace game {
namespace {

// What differs between the three statistics.
struct StatLook {
    // The pointers to members let one OpenUpgrade serve all three statistics: each row names the
    // fields and the getter to read from whichever car is shown.
    stats stat;
    std::string ItemInfo::*name;
    std::string ItemInfo::*description;
    int (ItemInfo::*current)() const;
    const char* picture;
    int label;
};
// LookOf uses the enum value as the index, so the rows must stand in the order of `stats`. The
// button, bar and text arrays of the class follow the same order.
const StatLook LOOKS[GarageSetter::STAT_COUNT] = {
    {stats::SPEED, &ItemInfo::speedName, &ItemInfo::speedDescription, &ItemInfo::GetCurrentSpeed, "Speed",
     SentenceId::GARAGE_SPEED},
    {stats::BRAKES, &ItemInfo::brakesName, &ItemInfo::brakesDescription, &ItemInfo::GetCurrentBrakes,
     "Brakes", SentenceId::GARAGE_BRAKES},
    {stats::ACCEL, &ItemInfo::accelName, &ItemInfo::accelDescription, &ItemInfo::GetCurrentAccel, "Accel",
     SentenceId::GARAGE_ACCEL},
};

const StatLook& LookOf(stats stat) { return LOOKS[static_cast<int>(stat)]; }

// Null without a CarSelection or without a current item; callers give up on null, so a non-null
// car also means that CarSelection::instance was there.
ItemInfo* ShownCar() {
    return CarSelection::instance != nullptr ? CarSelection::instance->GetCurrentItem() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// ObjectOf and ParentOf pass null through and SetShown ignores it, so a widget the scene leaves
// unset needs no check at the call.
template <class Widget>
engine::SceneObject* ObjectOf(Widget* widget) {
    return widget != nullptr ? &widget->Object() : nullptr;
}

template <class Widget>
engine::SceneObject* ParentOf(Widget* widget) {
    return widget != nullptr ? widget->Object().Parent() : nullptr;
}

// Takes `price` from a balance, or asks for its shop when the balance is short (and takes nothing).
// The price and the car's unlock are saved as one group: a kill cannot take the coins and leave the car
// locked.
bool Buy(const ItemInfo& car, Currency currency, int price, const engine::Event<>& shortOf) {
    // Checked before anything enters the group, so a short balance leaves both the wallet and the
    // car as they were.
    if (!GuiManager::CanSpend(currency, price)) {
        shortOf.Raise();
        return false;
    }
    SaveGroup group;
    GuiManager::AddToBalance(group, currency, -price);
    group.Add(car.UnlockedKey(), true);
    // When the group is not committed, the result is the same false as for a short balance, but no
    // shop is asked for; the caller then skips Unlock.
    if (!group.Commit()) return false;
    // Announced only after the commit, so counters are not told of a spend that was not stored.
    GuiManager::NotifyChangeBalance(currency);
    return true;
}

// "01:00:00": each part with two digits at least.
std::string Duration(int seconds) { return ClockManager::DisplayForm(seconds); }

// A translated label, or the statistic's own name when there is no translation table.
std::string Caption(const StatLook& look) {
    std::string text = SentencesReader::Sentence(look.label);
    return text.empty() ? UpgradeManager::StatName(look.stat) : text;
}

}  // namespace

void GarageSetter::OnCreate() {
    // Slots 0, 1 and 2 are speed, brakes and acceleration, the order of LOOKS.
    if (upgradeButtons[0] != nullptr) upgradeButtons[0]->OnClick.Add<&GarageSetter::OpenUpgradeSpeed>(this);
    if (upgradeButtons[1] != nullptr) upgradeButtons[1]->OnClick.Add<&GarageSetter::OpenUpgradeBrakes>(this);
    if (upgradeButtons[2] != nullptr) upgradeButtons[2]->OnClick.Add<&GarageSetter::OpenUpgradeAccel>(this);
    if (unlockCoins != nullptr) unlockCoins->OnClick.Add<&GarageSetter::UnlockByCoins>(this);
    if (unlockHardCoins != nullptr) unlockHardCoins->OnClick.Add<&GarageSetter::UnlockByHardCoins>(this);
    if (unlockVideo != nullptr) unlockVideo->OnClick.Add<&GarageSetter::UnlockByVideo>(this);
    if (unlockVideoPurchase != nullptr)
        unlockVideoPurchase->OnClick.Add<&GarageSetter::UnlockByPurchaseVideo>(this);
    if (finishNowButton != nullptr) finishNowButton->OnClick.Add<&GarageSetter::FinishNow>(this);
}

void GarageSetter::OnEnable() {
    CarSelection::OnChangeCar.Add<&GarageSetter::SetSkin>(this);
    UpgradeManager::OnCompleteUpgrade.Add<&GarageSetter::UpgradeEnded>(this);
    UpgradeManager::OnStartUpgrade.Add<&GarageSetter::UpgradeStarted>(this);
    // GetUnlockReward has two overloads, one for each event, so lambdas pick between them. They
    // are registered under `this`, the key OnDisable removes them by.
    Adman::OnGetReward.Add(this, [this] { GetUnlockReward(); });
    VideoPurchase::OnCompletePurchase.Add(this, [this](const std::string& id) { GetUnlockReward(id); });
}

// The first drawing goes through the car change event, as later ones do, so its other listeners
// are told too.
void GarageSetter::OnStart() { CarSelection::NotifyChangeCar(); }

void GarageSetter::OnDisable() {
    CarSelection::OnChangeCar.Remove<&GarageSetter::SetSkin>(this);
    UpgradeManager::OnCompleteUpgrade.Remove<&GarageSetter::UpgradeEnded>(this);
    UpgradeManager::OnStartUpgrade.Remove<&GarageSetter::UpgradeStarted>(this);
    Adman::OnGetReward.Remove(this);
    VideoPurchase::OnCompletePurchase.Remove(this);
}

// Looked up on the shown car's object at each call, because the component belongs to the car and
// changes with it; null when that car carries none.
VideoPurchase* GarageSetter::ShownPurchase() const {
    const engine::SceneObject* shown =
        CarSelection::instance != nullptr ? CarSelection::instance->CurrentCarObject() : nullptr;
    return shown != nullptr ? shown->GetComponent<VideoPurchase>() : nullptr;
}

void GarageSetter::SetSkin() {
    const ItemInfo* car = ShownCar();
    if (car == nullptr || CarSelection::instance == nullptr) return;
    SetText(carName, car->itemName);
    // The index counts from zero, so the third of eight cars has index 2 and reads "3/8".
    SetText(carIndex, std::to_string(CarSelection::instance->GetIdexByItem(*car) + 1) + "/" +
                          std::to_string(CarSelection::instance->cars.size()));
    const bool owned = car->IsUnlocked();
    // The button's parent is hidden rather than the button, so whatever shares that parent goes
    // with it. ShowUnlockOffers then picks among the single buttons.
    SetShown(ParentOf(unlockCoins), !owned);
    // The upgrades are the owned car's: their buttons show exactly when the locked car's offers do not.
    for (engine::Button* button : upgradeButtons) SetShown(ParentOf(button), owned);
    // -1 means that no row of this car counts down, as when the upgrade under way belongs to
    // another car. It must be set before ShowRunningRow, which reads it.
    runningStat_ = UpgradeManager::GetCarId() == car->id ? static_cast<int>(UpgradeManager::GetStat()) : -1;
    shownTimeLeft_ = -1;  // a new car's row: its countdown is drawn at the next frame
    ShowRunningRow();
    DrawStats();
    if (!owned) ShowUnlockOffers(*car);
}

// The countdown and finish price sit in the row of the statistic being upgraded, and only there.
void GarageSetter::ShowRunningRow() {
    for (int i = 0; i < STAT_COUNT; ++i) {
        SetShown(ObjectOf(timeTexts[static_cast<std::size_t>(i)]), i == runningStat_);
        SetShown(ObjectOf(priceTexts[static_cast<std::size_t>(i)]), i == runningStat_);
    }
}

void GarageSetter::ShowUnlockOffers(const ItemInfo& car) {
    SetText(priceInCoins, std::to_string(car.priceInCoins));
    SetText(priceInHardCoins, std::to_string(car.priceInHardCoins));
    if (VideoPurchase* purchase = ShownPurchase()) {
        purchase->maxAmount = car.priceInVideos;
        if (priceInVideos != nullptr) purchase->SetSkin(*priceInVideos);
    }
    const std::pair<ItemInfo::unlockModes, engine::Button*> offers[] = {
        {ItemInfo::unlockModes::video, unlockVideo},
        {ItemInfo::unlockModes::softCoins, unlockCoins},
        {ItemInfo::unlockModes::hardCoins, unlockHardCoins},
        {ItemInfo::unlockModes::videoPurchase, unlockVideoPurchase},
    };
    // All four are hidden first, since the previous car may have offered other ways. A mode listed
    // twice just shows its button twice, and an empty list leaves none up.
    for (const auto& [mode, button] : offers) SetShown(ObjectOf(button), false);
    for (ItemInfo::unlockModes mode : car.unlockBy)
        for (const auto& [offered, button] : offers)
            if (offered == mode) SetShown(ObjectOf(button), true);
}

void GarageSetter::DrawStats() {
    const ItemInfo* car = ShownCar();
    if (car == nullptr) return;
    const int base[STAT_COUNT] = {car->speed, car->brakes, car->accel};
    const int current[STAT_COUNT] = {car->GetCurrentSpeed(), car->GetCurrentBrakes(), car->GetCurrentAccel()};
    const int total[STAT_COUNT] = {car->GetTotalSpeed(), car->GetTotalBrakes(), car->GetTotalAccel()};
    // The first unset base bar ends the loop, so the bars must be filled from the front; an unset
    // upgrade or limit bar is merely skipped.
    for (std::size_t i = 0; i < STAT_COUNT && barStatsBase[i] != nullptr; ++i) {
        // The cast comes before the division so that the fraction survives.
        barStatsBase[i]->fillAmount = static_cast<float>(base[i]) / STAT_SCALE;
        if (barStatsUpgrade[i] != nullptr)
            barStatsUpgrade[i]->fillAmount = static_cast<float>(current[i]) / STAT_SCALE;
        if (barStatsLimit[i] != nullptr)
            barStatsLimit[i]->SetValue(static_cast<float>(total[i]) / STAT_SCALE, false);
    }
}

void GarageSetter::OpenUpgradeSpeed() { OpenUpgrade(stats::SPEED); }
void GarageSetter::OpenUpgradeBrakes() { OpenUpgrade(stats::BRAKES); }
void GarageSetter::OpenUpgradeAccel() { OpenUpgrade(stats::ACCEL); }

void GarageSetter::OpenUpgrade(stats stat) {
    const ItemInfo* car = ShownCar();
    if (car == nullptr) return;
    const StatLook& look = LookOf(stat);
    const int level = UpgradeManager::LevelOf(*car, stat);
    // The member pointer binds tighter than +, so the name is fetched before the text is joined.
    // The getter call below needs its own parentheses, because a call binds tighter still.
    SetText(upgradeName, car->*look.name + " - Lv: " + std::to_string(level));
    SetText(upgradeDescription, car->*look.description);
    if (upgradeIcon != nullptr) upgradeIcon->sprite = look.picture;
    SetText(upgradeType, Caption(look));
    SetText(upgradeValue, std::to_string((car->*look.current)()));
    // Set before ShowRunningUpgrade, whose OnFrame call compares it with runningStat_ to decide
    // whether the pop-up's own texts are due.
    popUpStat_ = static_cast<int>(stat);
    if (UpgradeManager::IsUpgrading(*car, stat)) {
        ShowRunningUpgrade();
    } else {
        ShowUpgradeOffer(*car, level);
    }
    UpgradeManager::currentStat = stat;
    if (upgradePopUp != nullptr) {
        upgradePopUp->SetActive(true);
        upgradePopUp->SetAsLastSibling();
    }
}

// The next level's gain, duration and price; at the top of the tables, "MAX" and nothing to buy.
void GarageSetter::ShowUpgradeOffer(const ItemInfo& car, int level) {
    const int next = level + 1;
    // The shortest table sets the limit. With five entries in each, level 3 still offers entry 4,
    // while level 4 would need entry 5 and reads "MAX".
    const bool atTop = next >= static_cast<int>(car.upgradeTable.size()) ||
                       next >= static_cast<int>(car.timeTable.size()) ||
                       next >= static_cast<int>(car.priceTable.size());
    // Unchecked access: call it only where atTop is false. The conditional expressions below keep
    // to that, as they evaluate just the chosen branch.
    const auto at = [next](const std::vector<int>& table) { return table[static_cast<std::size_t>(next)]; };
    SetText(upgradeExtraValue, atTop ? "MAX" : "+" + std::to_string(at(car.upgradeTable)));
    SetText(upgradeTime, atTop ? "" : Duration(at(car.timeTable)));
    SetText(upgradePrice, atTop ? "" : std::to_string(at(car.priceTable)));
    SetShown(ObjectOf(startUpgradeButton), !atTop);
    SetShown(ObjectOf(finishNowButton), false);
}

// While the statistic is being upgraded the pop-up counts down and offers to finish for hard coins.
void GarageSetter::ShowRunningUpgrade() {
    SetText(upgradeExtraValue, "");
    SetShown(ObjectOf(startUpgradeButton), false);
    SetShown(ObjectOf(finishNowButton), true);
    // If the pop-up is still inactive here, this leaves its time and price alone; the next frame
    // finds it up, sees that shownInPopUp_ differs and fills them in.
    OnFrame();
}

// The wait runs: the pop-up has done its job and the row starts counting down.
void GarageSetter::UpgradeStarted() {
    SetShown(upgradePopUp, false);
    SetSkin();
}

// A pop-up counting down the upgrade that just ended has nothing left to show.
void GarageSetter::UpgradeEnded() {
    // Compared before SetSkin, which works out runningStat_ anew and may make it -1, losing track
    // of which statistic has just ended.
    if (runningStat_ >= 0 && popUpStat_ == runningStat_) SetShown(upgradePopUp, false);
    SetSkin();
}

void GarageSetter::FinishNow() {
    if (UpgradeManager::instance == nullptr) return;
    UpgradeManager::instance->FinishUpgrade();
}

// The countdown and its price change once a second: their texts are rebuilt only then, or when the
// upgrade's pop-up comes up, not every frame.
void GarageSetter::OnFrame() {
    if (runningStat_ < 0 || clock == nullptr || UpgradeManager::instance == nullptr) return;
    const bool popUpShown =
        popUpStat_ == runningStat_ && upgradePopUp != nullptr && upgradePopUp->ActiveSelf();
    // Either difference forces a redraw: the time going from 42 to 41, or the pop-up coming up
    // while the time is still 42.
    if (clock->timeLeft == shownTimeLeft_ && popUpShown == shownInPopUp_) return;
    shownTimeLeft_ = clock->timeLeft;
    shownInPopUp_ = popUpShown;
    // The -1 of an idle car has returned above, so the cast cannot wrap to a huge index.
    const std::size_t row = static_cast<std::size_t>(runningStat_);
    const std::string left = clock->GetCurrentTime(false);
    const std::string price = std::to_string(UpgradeManager::instance->GetCurrentFinishPrice());
    SetText(timeTexts[row], left);
    SetText(priceTexts[row], price);
    // The pop-up's time and price texts also serve the offers of the other statistics; writing on
    // would put this countdown over another statistic's duration and price.
    if (!popUpShown) return;
    SetText(upgradeTime, left);
    SetText(upgradePrice, price);
}

void GarageSetter::UnlockByCoins() {
    const ItemInfo* car = ShownCar();
    // Buy has already stored the unlock together with the price, so Unlock only has to announce
    // and select the car. A missing car stops before Buy is reached.
    if (car != nullptr && Buy(*car, Currency::Coins, car->priceInCoins, ShopRequests::OpenCoins)) Unlock();
}

void GarageSetter::UnlockByHardCoins() {
    const ItemInfo* car = ShownCar();
    if (car != nullptr && Buy(*car, Currency::HardCoins, car->priceInHardCoins, ShopRequests::OpenHardCoins))
        Unlock();
}

void GarageSetter::UnlockByVideo() {
    // The reward event carries no id, so this flag marks the request as the garage's own. It is
    // raised before the request, so that a reward given during the call still counts.
    active = true;
    RewardedVideo::Request("Garage unlock");
}

void GarageSetter::UnlockByPurchaseVideo() {
    // Only asks for the video with the car's id; the car is unlocked when OnCompletePurchase
    // reports a matching purchase.
    if (const ItemInfo* car = ShownCar()) VideoPurchase::ShowVideo.Raise(car->id);
}

void GarageSetter::GetUnlockReward() {
    // Rewards for videos asked for elsewhere arrive here as well and are dropped. Clearing the
    // flag first makes one request good for one unlock.
    if (!active) return;
    active = false;
    Unlock();
}

void GarageSetter::GetUnlockReward(const std::string& purchaseId) {
    const VideoPurchase* purchase = ShownPurchase();
    // Unlock works on the car shown now, so a purchase finished for a different one must not get
    // through.
    if (purchase == nullptr || purchase->id != purchaseId) return;
    active = false;
    Unlock();
}

void GarageSetter::Unlock() {
    const ItemInfo* car = ShownCar();
    if (car == nullptr) return;
    // This comes before the car change is announced, because SetSkin chooses between offers and
    // upgrades by IsUnlocked.
    if (!car->IsUnlocked()) car->SetUnlocked(true);  // a purchase saved it with its price
    CarSelection::NotifyChangeCar();
    CarSelection::instance->Select();
    // The announcement above came before Select, so one more redraw follows later and reads the
    // state Select has left.
    Invoke([this] { SetSkin(); }, REDRAW_DELAY);
    GameServicesManager::ReportAchievement("firstcar");
}

}  // namespace game
