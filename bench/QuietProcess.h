#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

// The batch tool run as a user runs it, with its output thrown away, once per benchmark
// iteration: each run's wall time is the iteration's time, and the median and the peak
// resident size of the runs are reported as counters.

// Runs args (args[0] the executable, never looked up in PATH) once per iteration of
// state. A run that cannot start, or one that must succeed and does not, ends the
// benchmark with an error naming pszWhat.
void TimeQuietProcess(benchmark::State& state, std::vector<std::string> args, const char* pszWhat,
                      bool bMustSucceed);
