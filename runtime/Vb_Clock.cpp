#include "runtime/Vb_Clock.h"

#include <cmath>

#include "runtime/Vb_State.h"

namespace vb {
namespace {

constexpr double k_sec_per_day = 86400.0;
constexpr double k_ms_per_day = 86400000.0;

// Days from 1970-01-01 of a proleptic Gregorian date (month and day already in range).
constexpr long long Days_From_Civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

struct Civil {
    long long y;
    unsigned m, d;
};

Civil Civil_From_Days(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// 1899-12-30, day 0 of the OLE calendar, counted from 1970-01-01.
constexpr long long k_ole_epoch = -25569;

// OLE dates before day 0 keep the time of day as a positive fraction of a negative day number
// (-1.25 is 1899-12-29 06:00). Linear days run straight through 0, so arithmetic works on them.
double Linear_From_Ole(Date_T d) {
    if (d >= 0) return d;
    const double day = std::trunc(d);
    return day + (day - d);
}

Date_T Ole_From_Linear(double x) {
    if (x >= 0) return x;
    const double day = std::floor(x);
    const double frac = x - day;
    return frac == 0 ? day : day - frac;
}

// A date split into whole days and seconds of the day, rounded to the second as the original does
// (23:59:59.6 is the next day's 00:00:00).
struct Split_Date {
    long long days;  // since 1899-12-30
    long secs;       // 0 .. 86399
};

Split_Date Split(Date_T d) {
    const long long total = std::llround(Linear_From_Ole(d) * k_sec_per_day);
    long long days = total / 86400;
    long long secs = total % 86400;
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    return {days, static_cast<long>(secs)};
}

// The counter's 0 stands for 2026-01-05 09:00:00 until someone sets another base.
constexpr Date_T k_default_base = static_cast<double>(Days_From_Civil(2026, 1, 5) - k_ole_epoch) + 9.0 / 24.0;

// The clock's state.
struct State {
    uint64_t ms = 0;              // virtual milliseconds since the counter's 0
    Date_T base = k_default_base; // the date and time the counter's 0 stands for
};
State g;

State_Reset g_reg(L"Vb_Clock", &Clock::Reset);

}  // namespace

namespace Clock {
uint32_t Ms() {
    return static_cast<uint32_t>(g.ms);
}
uint64_t Ms64() {
    return g.ms;
}
void Advance(uint64_t ms) {
    g.ms += ms;
}
void Set_Ms(uint64_t ms) {
    g.ms = ms;
}
void Set_Base(Date_T at_zero) {
    g.base = at_zero;
}
Date_T Base() {
    return g.base;
}
void Reset() {
    g = State{};
}
}  // namespace Clock

Date_T Now() {
    const double lin = Linear_From_Ole(Clock::Base()) + static_cast<double>(g.ms) / k_ms_per_day;
    // Keep the result on whole milliseconds so that Timer and Format see exact values.
    return Ole_From_Linear(std::round(lin * k_ms_per_day) / k_ms_per_day);
}

Date_T Date() {
    return static_cast<double>(Split(Now()).days);
}

double Timer() {
    const double lin = Linear_From_Ole(Now());
    const double ms = std::round((lin - std::floor(lin)) * k_ms_per_day);
    return ms / 1000.0;
}

Date_T DateSerial(int year, int month, int day) {
    // Months and days out of range roll over, as in the original: month 13 is January of the next
    // year, day 0 the last day of the previous month.
    const long long m0 = static_cast<long long>(month) - 1;
    const long long carry = m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);  // floor(m0 / 12)
    const long long y = year + carry;
    const long long m = m0 - carry * 12 + 1;
    const long long days = Days_From_Civil(y, static_cast<unsigned>(m), 1) + day - 1 - k_ole_epoch;
    return static_cast<double>(days);
}

Date_T TimeSerial(int hour, int minute, int second) {
    const long long secs = static_cast<long long>(hour) * 3600 + static_cast<long long>(minute) * 60 + second;
    return Ole_From_Linear(static_cast<double>(secs) / k_sec_per_day);
}

int Year(Date_T d) {
    return static_cast<int>(Civil_From_Days(Split(d).days + k_ole_epoch).y);
}
int Month(Date_T d) {
    return static_cast<int>(Civil_From_Days(Split(d).days + k_ole_epoch).m);
}
int Day(Date_T d) {
    return static_cast<int>(Civil_From_Days(Split(d).days + k_ole_epoch).d);
}
int Hour(Date_T d) {
    return static_cast<int>(Split(d).secs / 3600);
}
int Minute(Date_T d) {
    return static_cast<int>(Split(d).secs / 60 % 60);
}
int Second(Date_T d) {
    return static_cast<int>(Split(d).secs % 60);
}

int Weekday(Date_T d) {
    // Day 0 (1899-12-30) was a Saturday.
    const long long w = ((Split(d).days + 6) % 7 + 7) % 7;
    return static_cast<int>(w) + 1;
}

}  // namespace vb
