#pragma once
// Turns the game's events into analytics custom events with one fixed layout: "action" always,
// "label" only when it is not empty, "value" only when it is 0 or more (-1 means none).
// Lives in the boot scene for the whole run.

#include <string_view>

#include "engine/component.h"
#include "engine/static_state.h"

namespace game {

class AnalyticsManager : public engine::Component {
public:
    static inline AnalyticsManager* instance = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    static void SendEvent(std::string_view category, std::string_view action, std::string_view label = "",
                          int value = -1);
    static void SendScreen(std::string_view screen);
    static void SendTransaction(std::string_view orderId, std::string_view orderName, std::string_view currency,
                                float revenue);
    static void SendItem(std::string_view itemId, std::string_view itemName, std::string_view type, float price);
    static void SendSocial(std::string_view action, std::string_view network, std::string_view target);
    static void Init();

    static void Reset() { instance = nullptr; }
};

inline const engine::StaticState::Registrar analyticsManagerReset{"AnalyticsManager",
                                                                  &AnalyticsManager::Reset};

}  // namespace game
