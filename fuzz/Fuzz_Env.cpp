// What every harness shares: findings, expected errors, the stand-in drive, the harness table.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/Mod_Main_Sta.h"
#include "fuzz/Fuzz.h"
#include "platform/office/Word_File.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace qf {

namespace {

// The drive lives as long as the process; it is made by the first harness call.
struct Env_State {
    // Empty until Fuzz_Env has made the folder, and that emptiness is what tells Fuzz_Env and
    // Rmv_Drive whether there is one.
    std::string drive;
    bool exit_hook = false;
};
Env_State env_;

// Runs from atexit. A copy made by In_Copy leaves through _exit, which skips this, so it cannot
// delete the drive its parent still uses. The error code keeps a failed removal from throwing
// during exit.
void Rmv_Drive() {
    std::error_code ec;
    if (!env_.drive.empty()) std::filesystem::remove_all(env_.drive, ec);
}

// The error chain and the Err object back to "no error", as after a handled error.
void Clr_Err() {
    Mod_Main::MMn_ErrInf = Mod_Main::Err_Inf{};
    Mod_Main::MMn_ErrCol.Clear();
    vb::Err().Clear();
}

}  // namespace

void Check(bool ok, const std::string& what) {
    if (!ok) throw Finding(what);
}

// Cuts before converting, so the cap counts wide characters and no UTF-8 sequence is split: 1000
// characters give the first 400, then "...(1000 characters)".
std::string Show(std::wstring_view s) {
    constexpr size_t cap = 400;
    std::string out = vb::To_Utf8(s.substr(0, cap));
    if (s.size() > cap) out += "...(" + std::to_string(s.size()) + " characters)";
    return out;
}

// Returns 0 when the step raises no runtime error, else the allowed number it raised. With an
// empty list, as Anl_Run passes, every runtime error becomes a finding.
long Expect_Err(const std::function<void()>& step, std::initializer_list<long> allowed) {
    long got = 0;
    try {
        step();
    } catch (const vb::Vb_Error& e) {
        got = e.Number;
        // Cleared before the number is judged, so the error state is reset whether this returns or
        // throws; the description is still read from the caught exception.
        Clr_Err();
        for (long a : allowed)
            if (a == got) return got;
        throw Finding("runtime error " + std::to_string(got) + ": " + Show(e.Description));
    }
    return got;
}

void Fuzz_Env() {
    if (env_.drive.empty()) {
        namespace fs = std::filesystem;
        // Memory-backed when the machine has it: the file readers run thousands of times a second.
        fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // mkdtemp writes the final name over the X's in this buffer, so it must be a writable
        // string and holds the real path afterwards.
        std::string tmpl = (base / "quillet-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary drive");
        env_.drive = tmpl;
        if (!env_.exit_hook) {
            env_.exit_hook = true;
            atexit(&Rmv_Drive);
        }
        // Needs env_.drive already set, since it hands that path to the runtime. Later calls skip
        // this block and only clear the error state, so a harness wanting fresh state must reset
        // it itself.
        Fresh_State();
    }
    Clr_Err();
}

const std::string& Fuzz_Drive() { return env_.drive; }

// The reset comes first, so that the drive and the box handler set after it stay in force. Files
// on the drive are not removed here.
void Fresh_State() {
    vb::Reset_All_State();
    vb::Set_System_Drive(env_.drive);
    Boxes_Are_Findings();
    Clr_Err();
}

int Fuzz_One(Harness_Fn harness, const uint8_t* data, size_t size) {
    try {
        // Inside the try, so failing to make the drive is reported like any other unexpected
        // exception.
        Fuzz_Env();
        harness(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Finding& f) {
        std::fprintf(stderr, "finding: %s\n", f.what());
        std::abort();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected exception: %s\n", e.what());
        std::abort();
    }
    return 0;
}

void Boxes_Are_Findings() {
    // Nobody answers a box under a fuzzer: showing one is a finding.
    win32::sim::Set_Unanswered_Handler([](const std::wstring& what) { throw Finding("unanswered box: " + Show(what)); });
}

// Bytes starting with the ZIP signature pass unchanged; others become parts named in order. "a",
// NUL, "b" gives a document.xml of "a" and a styles.xml of "b", with no further parts.
std::string Docx_Bytes(std::string_view data) {
    if (data.substr(0, 2) == "PK") return std::string(data);
    static constexpr const char* names[] = {"word/document.xml", "word/styles.xml", "word/settings.xml",
                                            "word/_rels/document.xml.rels"};
    std::vector<std::pair<std::string, std::string>> parts;
    // The limit must not exceed the number of names, which the loop indexes by part.
    auto split = Split_Nul(data, 4);
    for (size_t i = 0; i < split.size(); ++i) parts.push_back({names[i], std::string(split[i])});
    return office::word::Zip(parts, 0);
}

// The last part keeps any further NULs: "a", "b", "c", "d" joined by NULs with a limit of 3 leave
// "c", NUL, "d" together. At least one part comes back, even for empty input. The parts are views
// into the caller's bytes, which must outlive them.
std::vector<std::string_view> Split_Nul(std::string_view data, size_t max_parts) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < max_parts) {
        size_t nul = data.find('\0');
        if (nul == std::string_view::npos) break;
        parts.push_back(data.substr(0, nul));
        data.remove_prefix(nul + 1);
    }
    parts.push_back(data);
    return parts;
}

// LLVMFuzzerInitialize matches these names against the program's name after "fuzz_", so a harness
// needs a row here to be started.
const std::vector<Harness>& Harnesses() {
    static const std::vector<Harness> all = {
        {"regexp", &Fz_RegExp}, {"sysinf", &Fz_SysInf}, {"text_files", &Fz_Text_Files},
        {"updinf", &Fz_UpdInf}, {"rich_text", &Fz_Rich_Text},
        {"workbook", &Fz_Workbook},   {"analysis", &Fz_Analysis}, {"edits", &Fz_Edits},
        {"edits_wide", &Fz_Edits_Wide},
        {"frx", &Fz_Frx},
        {"indent", &Fz_Indent},
        {"labels", &Fz_Labels},
        {"docx", &Fz_Docx},
        {"code_page", &Fz_Code_Page},
        {"commands", &Fz_Commands},
        {"module_edit", &Fz_Module_Edit},
        {"sql", &Fz_Sql},
        {"snp_idx", &Fz_Snp_Idx},
        {"codetools", &Fz_Codetools},
        {"mov_wrd", &Fz_Mov_Wrd},
        {"options", &Fz_Options},
        {"snapshot", &Fz_Snapshot},
        {"fmt_doc", &Fz_Fmt_Doc},
        {"members", &Fz_Members},
        {"rep_val", &Fz_Rep_Val},
    };
    return all;
}

}  // namespace qf
