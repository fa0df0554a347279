#pragma once
// The start log (start.log in the data folder, written while UseStartLog is on) and the speed
// calibration of the engine's multiplication update index.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "panelkit/program/Global.h"

namespace tallixp {

// Four line breaks, then "New start log, now: <date> <time>".
void StartNewLog(Global& g);
// "<text>, time: <ms> ms".
void WriteStartLog(Global& g, std::string_view text);
// "FULL LOAD TIME: <ms since StartTime> ms".
void WriteLoadTime(Global& g);

// The calibration value of one trial: reads / 77000 * 50, rounded half to even.
std::int32_t CalibrationValue(std::int64_t timerReads);
// Five trials of `windowMs` each, counting clock readings until one reaches the trial's end
// (that reading included); the best trial's calibration value.
std::int32_t MeasureSpeed(const std::function<std::uint32_t()>& clock, std::uint32_t windowMs);
// Five trials of counting timer reads during 80 ms; the best becomes MultiUpdate (the setting
// and the value under Software\Tallix\Pro). The engine takes it at the next save or start.
std::int32_t CalibrateSpeed(Global& g);
// Whether the stored MultiUpdate reads as a calibration result (a whole number 0 .. 2^31 - 1).
bool StoredSpeedIsSound(Global& g);
// Calibrates while no skin is recorded, but only on the user's first start: a user who never
// picks a skin would otherwise pay the five trials at every start. A start that finds the
// stored result damaged calibrates too. True when it ran.
bool CalibrateOnFirstStart(Global& g);

}  // namespace tallixp
