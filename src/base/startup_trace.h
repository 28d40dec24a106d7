#pragma once
// A log of the start-up phases, for finding where start-up time goes:
//   ORVIK_STARTUP_TRACE=1 orvik-mouse --simulate
// prints one line per phase on stderr, "startup <ms> <phase>", the time
// counted from the program's static initialisation (the earliest point it
// can see, just after the dynamic loader is done). Without the variable every
// mark costs one test of a flag.
namespace orvik {

// Notes that the named phase has just ended.
void StartupMark(const char* phase);

}  // namespace orvik
