// Every input of fuzz/corpus/<harness>/ (the seeds and each input that once found a fault) runs
// through its harness again in the ordinary build, so a fault the fuzzers found stays mended.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/Fuzz.h"
#include "runtime/Vb_State.h"
#include "tests/support/Test_Env.h"

namespace {

namespace fs = std::filesystem;

std::string Read_File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Fuzz_Replay : public qt::Test_Env, public ::testing::WithParamInterface<qf::Harness> {};

TEST_P(Fuzz_Replay, Every_Corpus_Input_Passes_Its_Harness) {
    const qf::Harness& h = GetParam();
    fs::path dir = fs::path(Src_Path("fuzz/corpus")) / h.Name;
    ASSERT_TRUE(fs::is_directory(dir)) << "no corpus for " << h.Name;
    std::vector<fs::path> files;
    // Inputs made from outside files carry their licence beside them as "LICENSE.<input>".
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string().rfind("LICENSE", 0) != 0) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "empty corpus for " << h.Name;
    for (const fs::path& f : files) {
        std::string data = Read_File(f);
        try {
            qf::Fuzz_Env();
            h.Fn(data);
        } catch (const qf::Finding& e) {
            ADD_FAILURE() << h.Name << "/" << f.filename().string() << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << h.Name << "/" << f.filename().string() << ": unexpected exception " << e.what();
        }
    }
}

// The fuzzing build makes a program fuzz_<name> for each harness its list names (QF_HARNESSES), and
// that program finds its harness by name in the table: the two name the same harnesses (a name of the
// list may carry a mark after a colon, :slow).
class Fuzz_Harnesses : public qt::Test_Env {};

TEST_F(Fuzz_Harnesses, The_Build_List_And_The_Table_Name_The_Same_Harnesses) {
    const std::string cmake = Read_File(fs::path(Src_Path("fuzz/CMakeLists.txt")));
    const std::string key = "set(QF_HARNESSES ";
    const size_t at = cmake.find(key);
    ASSERT_NE(at, std::string::npos);
    std::istringstream list(cmake.substr(at + key.size(), cmake.find(')', at) - at - key.size()));
    std::set<std::string> listed, table;
    for (std::string entry; list >> entry;) {
        const std::string name = entry.substr(0, entry.find(':'));
        EXPECT_TRUE(listed.insert(name).second) << name << " listed twice";
    }
    for (const auto& h : qf::Harnesses()) EXPECT_TRUE(table.insert(h.Name).second) << h.Name << " twice in the table";
    EXPECT_EQ(listed, table);
}

INSTANTIATE_TEST_SUITE_P(Harnesses, Fuzz_Replay, ::testing::ValuesIn(qf::Harnesses()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
