/*
 * Follows a toggle through silent changes, announced changes and clicks, with a listener recording
 * each event so that both the state and the notifications can be compared.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"

namespace {

TEST(ToggleTest, NotifiesOnlyRealChangesAndWhenAsked) {
    engine::Scene scene("Ui");
    auto& toggle = scene.CreateObject("Sound").AddComponent<engine::Toggle>();
    std::vector<bool> seen;
    toggle.OnValueChanged.Add(&seen, [&seen](bool on) { seen.push_back(on); });

    toggle.SetIsOn(true, false);  // restoring a stored setting
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(true);  // no change, no event
    EXPECT_TRUE(seen.empty());
    toggle.SetIsOn(false);
    EXPECT_TRUE(toggle.Click());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    toggle.interactable = false;
    // A refused click returns false and leaves the state from the earlier click, on, so the
    // SetIsOn below is a real change and is announced.
    EXPECT_FALSE(toggle.Click());
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetIsOn(false);  // code may still set it
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
