/*
 * Packs game events into named parameter lists and passes them to the platform's analytics. The
 * senders are static and use no member state, so callers don't need the instance. The component
 * itself only registers that instance, logs its start and keeps its object across scene loads.
 */
#include "game/services/analytics_manager.h"

#include <string>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "platform/analytics.h"

namespace game {

using platform::Analytics;

void AnalyticsManager::OnCreate() { instance = this; }

void AnalyticsManager::OnStart() {
    Init();
    engine::SceneManager::DontDestroyOnLoad(Object());
}

void AnalyticsManager::OnDestroy() {
    // A newer component may have taken over the instance by now; only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void AnalyticsManager::SendEvent(std::string_view category, std::string_view action, std::string_view label,
                                 int value) {
    Analytics::Parameters parameters;
    parameters.emplace_back("action", std::string(action));
    // An event with action "Later" and the defaults carries the action alone. A value of 0 is
    // still sent, since only negative numbers mean none.
    if (!label.empty()) parameters.emplace_back("label", std::string(label));
    if (value >= 0) parameters.emplace_back("value", value);
    Analytics::CustomEvent(category, parameters);
}

void AnalyticsManager::SendScreen(std::string_view screen) {
    // The screen is part of the event's name, not a parameter: "Menu" is sent as "Screen - Menu".
    Analytics::CustomEvent("Screen - " + std::string(screen));
}

void AnalyticsManager::SendTransaction(std::string_view orderId, std::string_view orderName,
                                       std::string_view currency, float revenue) {
    Analytics::CustomEvent("Transaction", {{"orderID", std::string(orderId)},
                                           {"orderName", std::string(orderName)},
                                           {"currency", std::string(currency)},
                                           {"revenue", revenue}});
}

void AnalyticsManager::SendItem(std::string_view itemId, std::string_view itemName, std::string_view type,
                                float price) {
    Analytics::CustomEvent("Item", {{"itemId", std::string(itemId)},
                                    {"itemName", std::string(itemName)},
                                    {"type", std::string(type)},
                                    {"price", price}});
}

void AnalyticsManager::SendSocial(std::string_view action, std::string_view network, std::string_view target) {
    Analytics::CustomEvent("Social", {{"action", std::string(action)},
                                      {"network", std::string(network)},
                                      {"target", std::string(target)}});
}

void AnalyticsManager::Init() { engine::Log::Debug("Analytics initialized"); }

}  // namespace game
