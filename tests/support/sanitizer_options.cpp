// Settings of the sanitizer build's test programs, compiled into them so
// that they hold however a test is started.

// Allocations that the system's font and display libraries keep for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
