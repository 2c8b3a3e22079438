// One libFuzzer program a target: built with -DPEMMY_FUZZ_TARGET=<function>.
#include "fuzz/Targets.hpp"

#include <iostream>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::cerr.rdbuf(nullptr); // the runtime's log lines would drown the fuzzer's own
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::PEMMY_FUZZ_TARGET(data, size);
}
