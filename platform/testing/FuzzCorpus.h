// The inputs of a fuzz target's corpus folder, for the test that replays them through the
// fuzzer's driver: the seeds, and under "regressions/" the inputs that once found a fault.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace morvel::testing {

struct CorpusInput {
    std::filesystem::path path;
    std::string bytes;
    bool regression { false };

    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes.data()); }
    size_t size() const { return bytes.size(); }
};

// Every file below the folder, in path order; none when the folder is missing.
inline std::vector<CorpusInput> ReadCorpus(const std::filesystem::path& folder)
{
    std::vector<CorpusInput> inputs;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        CorpusInput input { entry.path(), std::string(std::istreambuf_iterator<char>(in), {}), false };
        for (const auto& step : std::filesystem::relative(entry.path(), folder))
            input.regression = input.regression || step == "regressions";
        inputs.push_back(std::move(input));
    }
    std::ranges::sort(inputs, {}, &CorpusInput::path);
    return inputs;
}

} // namespace morvel::testing
