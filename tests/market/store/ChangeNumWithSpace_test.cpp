/*
 * Pins the exact rich text for padding: "42" at width 5 gets three zeros inside the colour tag.
 */
#include "market/store/ChangeNumWithSpace.hpp"

#include <gtest/gtest.h>

TEST(ChangeNumWithSpace, PadsWithColouredZeros) {
    EXPECT_EQ(ChangeNumWithSpace::Change("42", 5), "<color='#6D0E00'>000</color>42");
    EXPECT_EQ(ChangeNumWithSpace::Change("12345", 5), "<color='#6D0E00'>12345");
    EXPECT_EQ(ChangeNumWithSpace::Change("123456", 5), "<color='#6D0E00'>123456");
}
