#include "content/notification_toast_screen.h"

#include "content/screen_builder.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/adman_msg_setter.h"
#include "game/ui/notification_toast.h"

namespace content {

using namespace Screen;

// Above the pop-ups and the race screen.
constexpr int TOAST_SORT_ORDER = 50;

// Seconds the adverts' start-up message ("Ready to race!") stays over the menu it opens.
constexpr float ADVERTS_MESSAGE_SECONDS = 3.0f;
// In the strip between the menu's wallet row and its title band: a pop-up or the tutorial's card, which
// open under the title, never meets it (in the title band it wrote over the tutorial's welcome).
constexpr float ADVERTS_MESSAGE_TOP = 104.0f;
constexpr engine::Vector2 ADVERTS_MESSAGE_SIZE{700, 32};

// The ad manager's messages, raised as it opens the menu: on this canvas, which outlives the boot scene.
void AdvertsMessage(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::Text& text = Value(scene, canvas, "AdvertsMessage", At(TOP, {0, ADVERTS_MESSAGE_TOP}, ADVERTS_MESSAGE_SIZE),
                               SMALL_TEXT + 2, engine::TextAlignment::MiddleCenter, true, Palette::ACCENT);
    text.Object().AddComponent<game::AdmanMsgSetter>().showSeconds = ADVERTS_MESSAGE_SECONDS;
}

void BuildNotificationToast(engine::Scene& scene) {
    // The boot scene runs again when a scene was opened on its own; one toast is enough.
    if (engine::SceneManager::Persistent().Find("NotificationCanvas") != nullptr) return;
    engine::SceneObject& canvas = Canvas(scene, "NotificationCanvas", TOAST_SORT_ORDER);
    engine::Image& panel = Panel(scene, canvas, "Toast", At(TOP, {0, 120}, {620, 96}), Palette::PANEL);
    Panel(scene, panel.Object(), "Icon", At(LEFT, {16, 0}, {56, 56}), Palette::TEXT, "check");
    auto& toast = canvas.AddComponent<game::NotificationToast>();
    toast.panel = &panel.Object();
    toast.title = &Value(scene, panel.Object(), "Title", At(TOP_LEFT, {88, 12}, {516, 36}), SMALL_TEXT + 4,
                         engine::TextAlignment::MiddleLeft, true, Palette::ACCENT);
    toast.body = &Value(scene, panel.Object(), "Body", At(TOP_LEFT, {88, 50}, {516, 32}), SMALL_TEXT,
                        engine::TextAlignment::MiddleLeft, false);
    panel.Object().SetActive(false);
    AdvertsMessage(scene, canvas);
    engine::SceneManager::DontDestroyOnLoad(canvas);
}

}  // namespace content
