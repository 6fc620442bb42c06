// Built into every program that links luntar_leak_check, in the sanitizer
// build only.
// fontconfig loses a few hundred bytes while it parses its configuration
// files, in the library itself and past any call to free them (FcFini does
// not reach them); the leak check is told to pass over what fontconfig
// allocates, so that it speaks of our own leaks alone, and to say nothing
// when it passed over some, so that the programs' messages stay theirs.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
