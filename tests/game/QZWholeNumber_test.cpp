#include "util/QZWholeNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace VEXA_FILE_NAMESPACE {

// Integer parts toward zero up to the int range's very ends; NaN,
// infinities and anything beyond the ends are refused, the output left as
// it was.
TEST(QZWholeNumberTest, TakesTheIntegerPartOfWhatAnIntHoldsAndRefusesTheRest)
{
    constexpr int kUntouched = 77;
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        double value;
        bool taken;
        int whole;
    };
    const Case cases[] = {
        {1.9, true, 1},
        {-1.9, true, -1},
        {-0.5, true, 0},
        {2147483647.9, true, 2147483647},
        {-2147483648.9, true, -2147483647 - 1},
        {2147483648.0, false, kUntouched},
        {-2147483649.0, false, kUntouched},
        {1e10f, false, kUntouched},
        {-3e9f, false, kUntouched},
        {std::nan(""), false, kUntouched},
        {infinity, false, kUntouched},
        {-infinity, false, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int whole = kUntouched;
        EXPECT_EQ(QZWholeNumber(c.value, whole), c.taken);
        EXPECT_EQ(whole, c.whole);
    }
}

} // namespace VEXA_FILE_NAMESPACE
