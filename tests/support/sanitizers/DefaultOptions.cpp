// The sanitizers of a test program read the suppression files kept in scripts/sanitizers: they
// name the libraries (Mesa, libglvnd, SDL, X11, ALSA) whose allocations last until the process
// ends and whose threads run outside the project's code. Options given in the environment
// (LSAN_OPTIONS, TSAN_OPTIONS) come after these and win.
#if defined(__SANITIZE_ADDRESS__)
// No tracking of dynamic TLS blocks through __tls_get_addr: on this glibc the runtime misreads
// the blocks of the GL driver's libraries, and the leak checker's exit pass then scans a bogus
// range and dies ("Tracer caught signal 11"), or not, by the program's layout. Static TLS and
// the threads' stacks are still scanned.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
extern "C" const char* __lsan_default_options() {
    return "suppressions=" RIDER_SANITIZER_DIR "/lsan.supp";
}
#endif
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() {
    return "suppressions=" RIDER_SANITIZER_DIR "/tsan.supp";
}
#endif
