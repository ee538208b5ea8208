// What the host tests of the add-in's windows share: a copy of the sample in the test's drive, a fresh
// HOME, and one quillet session on the copy that must end with status 0 and without a failure report.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Test_Env.h"

namespace qh {

class Host_Session : public qt::Test_Env {
protected:
    void SetUp() override {
        qt::Test_Env::SetUp();
        book_ = Drive() + "/Sample";
        std::filesystem::copy(Src_Path("examples/Sample"), book_, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(Drive() + "/home");
    }
    // One session of quillet on the copy with a fresh HOME and the test's drive; its whole output.
    std::string Session(const std::string& script) {
        const std::string path = Drive() + "/script.txt";
        std::ofstream(path, std::ios::binary) << script;
        // A session that hangs is killed, and fails the test, long before the test program's own limit.
        const std::string cmd = "HOME='" + Drive() + "/home' timeout 300 '" + Bin_Path("quillet") + "' open '" + book_ + "' --script '" +
                                path + "' --drive '" + Drive() + "' 2>&1";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
            EXPECT_EQ(pclose(p), 0) << out;
        }
        EXPECT_EQ(out.find("システム障害"), std::string::npos) << out;
        return out;
    }
    std::string book_;
};

// The output of the n-th (from 0) run of a command, up to the next prompt.
inline std::string Value_Part(const std::string& out, const std::string& command, int n = 0) {
    size_t at = out.find("quillet> " + command + "\n");
    while (at != std::string::npos && n-- > 0) at = out.find("quillet> " + command + "\n", at + 1);
    if (at == std::string::npos) return {};
    const size_t end = out.find("quillet> ", at + 1);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace qh
