// A fuzz target's body without libFuzzer: runs LLVMFuzzerTestOneInput once on every file of the
// folders named (their seeds), in the order of their names, so that the seeds are a test of the
// plain and the sanitizer build (tests/CMakeLists.txt). Each input is copied into a buffer of its
// own exact size, as libFuzzer hands it over, so that AddressSanitizer sees a read one past its
// end. The target's checks trap; the driver names each seed before it runs, so the last name
// printed is the seed that failed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i], error))
            if (entry.is_regular_file()) seeds.push_back(entry.path());
        if (error) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.message().c_str());
            return 2;
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "no seeds in the folders named\n");
        return 2;
    }
    std::sort(seeds.begin(), seeds.end());
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    for (const auto& seed : seeds) {
        std::ifstream file(seed, std::ios::binary);
        std::vector<char> bytes(std::filesystem::file_size(seed));
        if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "%s: cannot be read\n", seed.c_str());
            return 2;
        }
        std::fprintf(stderr, "seed %s (%zu bytes)\n", seed.c_str(), bytes.size());
        const std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::fprintf(stderr, "%zu seeds run\n", seeds.size());
    return 0;
}
