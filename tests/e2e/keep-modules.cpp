// Preloaded into the sanitised program of an end-to-end run: libraries are
// never unloaded. System plugins (media back ends and the drivers they load)
// are unloaded at exit while their own globals still hold what they
// allocated; the leak check, which runs after, no longer sees those globals
// and reports their memory as lost, in a module it cannot even name.
extern "C" int dlclose(void*) { return 0; }
