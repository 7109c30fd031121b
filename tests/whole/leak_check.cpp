// These tests draw through the system's GL driver, as the driver's scripts do; it keeps memory it never gives
// back and unloads itself before the leak check could tell its allocations from ours. The game's own are
// checked by the unit tests, which draw on a recording device; here the address and undefined-behaviour checks
// stay on.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int __lsan_is_turned_off() {
    return 1;
}
#endif
