// The counting operator new has to be linked into each test program that counts allocations; the engine
// suite keeps the one source, and this suite builds it too rather than keeping a copy.
#include "engine/allocation_counter.cpp"
