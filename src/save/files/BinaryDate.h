#pragma once

#include <cstdint>

/// A moment as the archive holds it: the low 62 bits count ticks of 100 ns since the year 1. With the top bit set they
/// are in UTC and are meant to be shown in local time; without it they are taken as they stand.
namespace BinaryDate {

/// By the device's clock.
int64_t Now();
/// The local day, counted from 1 January of the year 1, by the device's present offset.
int64_t LocalDay(int64_t date);
bool IsToday(int64_t date);

}  // namespace BinaryDate
