// The driver of a fuzz target where libFuzzer is not at hand (a gcc build): runs every file of
// the corpus folders given, then a number of inputs made from them by small random edits
// (deterministic, so a failure repeats). `fuzz_x [--runs N] DIR|FILE...`
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Tokens that decoders of our formats meet at their edges.
constexpr std::string_view kTokens[] = {"1e999", "-1e999",  "[",    "{",    "]",          "}",
                                        "\"",    "\\u0000", "\xFF", "\xC3", "//",         "/*",
                                        ",",     "\n",      "\r\n", "-0.0", "2147483648", "NaN",
                                        "null",  "@",       "$",    "#",    "=="};

std::string Mutate(std::string input, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 5) {
            case 0:  // flip a byte
                if (at < input.size()) input[at] = static_cast<char>(random());
                break;
            case 1:  // insert a token
                input.insert(at, kTokens[random() % std::size(kTokens)]);
                break;
            case 2:  // cut a run
                if (at < input.size()) input.erase(at, random() % 16);
                break;
            case 3:  // repeat a run
                if (at < input.size()) input.insert(at, input.substr(at, 1 + random() % 32));
                break;
            default:  // keep only a prefix
                input.resize(at);
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 0;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::atol(argv[++i]);
            continue;
        }
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file()) files.push_back(entry.path());
        } else {
            files.emplace_back(arg);
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
    }
    for (const std::string& input : corpus) Run(input);
    std::mt19937 random(20261223);
    for (long n = 0; n < runs; ++n)
        Run(Mutate(corpus.empty() ? std::string() : corpus[random() % corpus.size()], random));
    std::printf("%zu corpus inputs and %ld made from them ran without a crash\n", corpus.size(),
                runs);
    return 0;
}
