/*
 * Hashes the content folders into one hex string: it gathers the files as paths relative to the
 * content root, sorts them, joins name, size and bytes of each into one buffer and takes the MD5
 * of that.
 */
#include "app/ContentIdentity.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Content.h"
#include "engine/crypto/Crypto.h"

namespace app {

std::string ContentIdentity() {
    namespace fs = std::filesystem;
    const fs::path root = engine::ContentDir();
    std::vector<fs::path> files;
    for (const char* folder : {"tables", "scenes", "templates"}) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec));
    }
    // Directory iteration promises no order, so without the sort two runs on the same files could
    // disagree.
    std::sort(files.begin(), files.end());
    std::string all;
    for (const fs::path& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string body = bytes.str();
        // Name and length first, so no two trees run together into the same bytes.
        all += file.generic_string() + '\0' + std::to_string(body.size()) + '\0' + body;
    }
    return engine::crypto::Md5Hex(all);
}

}  // namespace app
