// The garage's car browser: wrapping round both ends, the dots, and opening on the selected car.

#include "game/progression/car_selection.h"

#include "support/garage_fixture.h"

namespace {

class CarSelectionTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        OpenGarage();
    }
    // Gives the index of the one active model, -1 when none is active and -2 when more than one
    // is. Once at -2 the value stays there, so two or more active cars can't pass for a real
    // index.
    int ActiveCar() const {
        int active = -1;
        for (std::size_t i = 0; i < cars.size(); ++i)
            if (cars[i]->ActiveSelf()) active = active == -1 ? static_cast<int>(i) : -2;
        return active;
    }
};

TEST_F(CarSelectionTest, BrowsingWrapsRoundAndShowsExactlyOneCarWithItsDotLit) {
    EXPECT_EQ(selection->GetCurrentIndex(), 0);
    selection->Left();
    EXPECT_EQ(selection->GetCurrentIndex(), 2) << "left of the first is the last";
    EXPECT_EQ(ActiveCar(), 2);
    selection->Right();
    EXPECT_EQ(selection->GetCurrentIndex(), 0) << "right of the last is the first";
    selection->Right();
    // The index has gone 0, 2, 0, 1, so the middle car shows and its dot takes the lit colour.
    EXPECT_EQ(ActiveCar(), 1);
    EXPECT_FLOAT_EQ(selection->balls[1]->color.g, 1.0f);
    EXPECT_NEAR(selection->balls[1]->color.b, 35.0f / 255.0f, 1e-6);
    EXPECT_NEAR(selection->balls[0]->color.r, 27.0f / 255.0f, 1e-6);
    EXPECT_EQ(selection->GetCurrentItem()->id, "car_b");
}

TEST_F(CarSelectionTest, ClosingAndReopeningTheBrowserReturnToTheSelectedCar) {
    Car("car_c").SetUnlocked(true);
    Show("C");
    selection->Select();
    // Show only browses: car_c was chosen by Select, so moving on to B leaves the selection alone.
    Show("B");
    selection->Object().SetActive(false);
    EXPECT_EQ(selection->GetCurrentItem()->id, "car_c") << "closed, the browser is back on the selected car";
    selection->Object().SetActive(true);
    EXPECT_EQ(selection->GetCurrentItem()->id, "car_c");
    EXPECT_EQ(ActiveCar(), 2);
}

TEST_F(CarSelectionTest, AModelWithoutACatalogueCarIsNoCarAndACarWithoutAModelIsIndexZero) {
    // Models and catalogue cars are matched by the model's name, so renaming the model cuts the
    // link in both directions.
    cars[1]->name = "Nothing";
    EXPECT_EQ(selection->GetItemByIndex(1), nullptr);
    EXPECT_EQ(selection->GetItemByIndex(7), nullptr);
    // 0 is also the first car's real index, so the result alone doesn't tell a missing model from
    // the first one.
    EXPECT_EQ(selection->GetIdexByItem(Car("car_b")), 0);
    EXPECT_EQ(selection->GetIdexByItem(Car("car_c")), 2);
}

}  // namespace
