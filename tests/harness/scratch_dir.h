// Directories of a test's own. Every one lies under ZU_TEST_TMP when it is
// set (ctest sets it to the build tree's testtmp, so a run leaves nothing
// behind elsewhere and two clones' runs never meet), else in the system's
// temporary directory. Nothing of the editor comes in here: the eolfix
// tests use it too.
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zu::test {

inline std::filesystem::path scratchRoot() {
    const char* base = std::getenv("ZU_TEST_TMP");
    return base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
}

// A new, empty directory named prefix and a unique part, in root (made
// first if need be); "" when none can be made.
inline std::string makeScratchDirectory(const std::string& prefix,
                                        const std::filesystem::path& root = scratchRoot()) {
    std::error_code ignored;
    std::filesystem::create_directories(root, ignored);
    std::string name = (root / (prefix + "-XXXXXX")).string();
    return ::mkdtemp(name.data()) ? name : std::string();
}

// A scratch directory made with the object and removed, with all it holds,
// with it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "zu-scratch", const std::filesystem::path& root = scratchRoot())
        : path_(makeScratchDirectory(prefix, root)) {}
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // "" when the directory could not be made.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace zu::test
