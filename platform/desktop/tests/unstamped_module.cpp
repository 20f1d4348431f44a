// A module as an earlier build made it: an entry, but no stamp of this build.
extern "C" __attribute__((visibility("default"))) int TallimoPaintPng() {
    return 0;
}
