#pragma once
// The content checker: builds every scene and template (without running any component) and
// reports unknown types and fields, wrong value kinds, broken references and missing assets,
// each with its file and path.
#include <string>
#include <vector>

namespace engine {

struct ContentReport {
    int filesChecked = 0;
    std::vector<std::string> problems;
};

// Every scenes/*.json and templates/**/*.json under the content directory.
ContentReport CheckContent();
// One scene or template file (a path relative to the content directory).
void CheckContentFile(const std::string& relativePath, ContentReport& report);

}  // namespace engine
