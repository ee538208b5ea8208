// The virtual clock and the OLE date arithmetic.
#include "runtime/Vb_Clock.h"

#include "runtime/Vb_State.h"
#include "tests/support/Test_Env.h"

namespace {

using namespace vb;

struct Vb_Clock : qt::Test_Env {};

TEST_F(Vb_Clock, Now_Timer_And_Ms_Follow_The_Counter) {
    EXPECT_EQ(Now(), DateSerial(2026, 1, 5) + TimeSerial(9, 0, 0));
    EXPECT_EQ(Date(), DateSerial(2026, 1, 5));
    EXPECT_DOUBLE_EQ(Timer(), 9 * 3600.0);
    Clock::Advance(1500);
    EXPECT_EQ(Clock::Ms(), 1500u);
    EXPECT_DOUBLE_EQ(Timer(), 9 * 3600.0 + 1.5);
    Clock::Advance(15ull * 3600 * 1000);  // past midnight
    EXPECT_EQ(Date(), DateSerial(2026, 1, 6));
    EXPECT_EQ(Hour(Now()), 0);
    EXPECT_DOUBLE_EQ(Timer(), 1.5);

    Clock::Set_Ms((1ull << 32) + 5);  // timeGetTime wraps, the 64-bit counter does not
    EXPECT_EQ(Clock::Ms(), 5u);
    EXPECT_EQ(Clock::Ms64(), (1ull << 32) + 5);

    Clock::Set_Base(DateSerial(2030, 6, 1));
    Clock::Set_Ms(0);
    EXPECT_EQ(Now(), DateSerial(2030, 6, 1));
    Reset_All_State();  // the clock's own reset is registered
    EXPECT_EQ(Now(), DateSerial(2026, 1, 5) + TimeSerial(9, 0, 0));
}

TEST_F(Vb_Clock, Serials_Roll_Over_And_Parts_Read_Back) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 1, 1), 2);
    EXPECT_EQ(DateSerial(2024, 13, 1), DateSerial(2025, 1, 1));
    EXPECT_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateSerial(2024, 0, 1), DateSerial(2023, 12, 1));
    EXPECT_EQ(DateSerial(2024, -13, 1), DateSerial(2022, 11, 1));
    EXPECT_DOUBLE_EQ(TimeSerial(25, 0, 0), 1 + 1 / 24.0);

    const Date_T d = DateSerial(2024, 2, 29) + TimeSerial(23, 59, 58);
    EXPECT_EQ(Year(d), 2024);
    EXPECT_EQ(Month(d), 2);
    EXPECT_EQ(Day(d), 29);
    EXPECT_EQ(Hour(d), 23);
    EXPECT_EQ(Minute(d), 59);
    EXPECT_EQ(Second(d), 58);
    EXPECT_EQ(Weekday(d), 5);            // Thursday
    EXPECT_EQ(Weekday(0), 7);            // 1899-12-30 was a Saturday
    EXPECT_EQ(Day(d + 1.6 / 86400), 1);  // 23:59:59.6 rounds to the next day's 00:00:00
    EXPECT_EQ(Month(d + 1.6 / 86400), 3);
    // Before day 0 the fraction is a positive time of a negative day: -1.25 is 1899-12-29 06:00.
    EXPECT_EQ(Day(-1.25), 29);
    EXPECT_EQ(Hour(-1.25), 6);
}

}  // namespace
