// The one virtual clock. Nothing reads the real time: timeGetTime, Now, Timer, the stand-in timers
// and Sleep all run on this millisecond counter, which the host program or a test moves.
#pragma once
#include <cstdint>

namespace vb {

// Dates are OLE automation dates, as the original language keeps them: days since 1899-12-30,
// the time of day as the fraction.
using Date_T = double;

namespace Clock {
uint32_t Ms();                  // milliseconds since the clock started (timeGetTime), wraps at 2^32
uint64_t Ms64();                // the same without wrapping
void Advance(uint64_t ms);      // moves time forward
void Set_Ms(uint64_t ms);       // sets the counter (tests)
void Set_Base(Date_T at_zero);  // the date and time the counter's 0 stands for
Date_T Base();
void Reset();                   // counter 0, base 2026-01-05 09:00:00
}  // namespace Clock

Date_T Now();   // base + counter, to the millisecond
Date_T Date();  // Now without the time
double Timer(); // seconds since midnight, with fractions

Date_T DateSerial(int year, int month, int day);
Date_T TimeSerial(int hour, int minute, int second);
int Year(Date_T d);
int Month(Date_T d);
int Day(Date_T d);
int Hour(Date_T d);
int Minute(Date_T d);
int Second(Date_T d);
int Weekday(Date_T d);  // 1 = Sunday

}  // namespace vb
