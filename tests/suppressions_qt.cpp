// Leaks that the leak checker reports in the window tests but that belong to
// the system's libraries, which keep their caches until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
