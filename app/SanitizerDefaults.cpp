// Settings for AddressSanitizer builds of the program (the test runs use them).
//
// A window brings in the desktop's libraries (D-Bus through SDL, Mesa's OpenGL
// driver and its LLVM compiler, X11), which keep a few allocations until the
// process ends. Those are theirs, not ours: they are listed here so that the
// leak check at exit still fails on our own leaks. Mesa unloads its driver
// before that check runs, which would leave its allocations without a library
// name to match; so in these builds libraries are never unloaded.
#if defined(__SANITIZE_ADDRESS__)

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libSDL2\n"
           "leak:libasound.so\n"
           "leak:libpulse\n";
}

extern "C" int dlclose(void*) { return 0; }

#endif
