// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every program of a sanitizer build (the tests, payquell, payquell-cli and the
// fuzzers), so that no way of starting one needs an environment variable to pass.

// The font configuration library keeps its font lists for the life of the process and frees
// nothing at exit; on a machine whose font cache has not been built yet (a fresh install)
// the leak checker reports them when a program that drew a report ends. The message bus
// library does the same with a buffer of the accessibility bridge's connection when a window
// test on a real X server ends before the bus has answered. Neither is ours to free.
extern "C" const char* __lsan_default_suppressions(); // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions()  // NOLINT(bugprone-reserved-identifier)
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

// A suppression used is not worth a word: the tests compare what the programs write to the
// error stream, and the list would be added to it at exit.
extern "C" const char* __lsan_default_options(); // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_options()  // NOLINT(bugprone-reserved-identifier)
{
    return "print_suppressions=0";
}
