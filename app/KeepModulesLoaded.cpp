// Sanitized builds only: libraries opened at run time (Mesa's GL driver, the sound plug-ins
// SDL loads) are never unloaded. LeakSanitizer scans a library's globals for pointers to
// what it still owns; once the library is unmapped that memory looks leaked and its
// report names no module. Keeping every library mapped until the process ends lets the
// leak check see those pointers, so it reports only real leaks. The executable's own
// definition is found before libc's, for every library that calls dlclose.
extern "C" int dlclose(void* /*handle*/) { return 0; }
