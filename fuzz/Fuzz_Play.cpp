// A host session for the harnesses that play commands: a workbook folder on the harness drive, the
// host's own command interpreter, and the add-in connected as the editor connects it at start-up.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "addin/Addin_Start.h"
#include "fuzz/Fuzz.h"
#include "platform/forms/Form.h"
#include "platform/forms/Form_Driver.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe_Sim.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_Clock.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_State.h"

namespace qf {

namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* Pgm_Fdr = L"C:\\Program";

std::string Read_File(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The folder of the running program: the add-in's default files stand beside it.
fs::path Bin_Folder() {
    if (const char* b = std::getenv("QUILLET_BIN"); b && *b) return b;
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// The source tree: QUILLET_SRC, else the first folder up from here or from the program that holds
// examples/Sample.
fs::path Src_Folder() {
    if (const char* s = std::getenv("QUILLET_SRC"); s && *s) return s;
    for (fs::path p : {fs::current_path(), Bin_Folder()})
        for (; !p.empty() && p != p.root_path(); p = p.parent_path())
            if (fs::is_directory(p / "examples/Sample")) return p;
    throw std::runtime_error("no examples/Sample above the working folder or the program (set QUILLET_SRC)");
}

// The add-in's default files, as the build leaves them beside the program (read once).
const std::vector<Book_File>& Default_Files() {
    static const std::vector<Book_File> files = [] {
        std::vector<Book_File> out;
        for (const char* f : {"VQ-Sta.PMR", "VQ-KWd.txt", "VQ-LPt.txt", "標準書式.doc"})
            out.push_back({f, Read_File(Bin_Folder() / f)});
        return out;
    }();
    return files;
}

constexpr const wchar_t* Reg_File = L"C:\\Windows\\System32\\config\\registry.txt";

std::string Read_Or_Empty(const wchar_t* file) {
    return vb::Fso::FileExists(file) ? vb::Read_All_Bytes(file) : std::string();
}

// Registers the add-in as its installer does. Each session starts from the same registry, so the
// installer's result is kept from the first session and written as it is after that: registering
// reads and writes the whole registry file once for each key and value.
void Register(const std::wstring& lib) {
    struct Reg_Kept {
        std::wstring lib;
        std::string before, after;
        bool kept = false;
    };
    static Reg_Kept k;
    const std::string before = Read_Or_Empty(Reg_File);
    if (k.kept && lib == k.lib && before == k.before) {
        for (const wchar_t* f : {L"C:\\Windows", L"C:\\Windows\\System32", L"C:\\Windows\\System32\\config"})
            if (!vb::Fso::FolderExists(f)) vb::Fso::CreateFolder(f);
        vb::Write_All_Bytes(Reg_File, k.after);
        return;
    }
    Addin::Reg_Svr(lib);
    k = {lib, before, Read_Or_Empty(Reg_File), true};
}

}  // namespace

const std::vector<Book_File>& Sample_Book() {
    static const std::vector<Book_File> files = [] {
        std::vector<Book_File> out;
        for (const auto& e : fs::directory_iterator(Src_Folder() / "examples/Sample"))
            if (e.is_regular_file()) out.push_back({e.path().filename().string(), Read_File(e.path())});
        std::sort(out.begin(), out.end(), [](const Book_File& a, const Book_File& b) { return a.name < b.name; });
        return out;
    }();
    return files;
}

Play::Play(const std::vector<Book_File>& files, bool addin) : s(out) {
    static const bool linked = (Addin::Lnk_Lyr(), true);
    (void)linked;
    Fuzz_Env();
    // A fresh machine each time: the same input plays the same way.
    vb::Reset_All_State();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Fuzz_Drive(), ec)) fs::remove_all(e.path(), ec);
    vb::Set_System_Drive(Fuzz_Drive());
    vb::Clock::Reset();
    vb::Err().Clear();
    vb::Fso::CreateFolder(L"C:\\Work");
    vb::Fso::CreateFolder(Folder);
    for (const auto& f : files) vb::Write_All_Bytes(std::wstring(Folder) + L"\\" + vb::From_Utf8(f.name), f.bytes);
    s.commands = host::Make_Commands();
    s.vbe = vbe::VBE::Create();
    s.app = office::Application::Create(s.vbe);
    std::vector<std::wstring> warnings;
    s.workbooks = office::Open_Workbook_Tree(s.app, Folder, warnings);
    s.workbook = s.workbooks.front();
    host::Install_Answerer(s);
    if (addin) {
        // The library installed in C:\Program with its default files, registered as its installer does.
        const std::wstring lib = std::wstring(Pgm_Fdr) + L"\\ZunExl.so";
        vb::Fso::CreateFolder(Pgm_Fdr);
        for (const Book_File& f : Default_Files())
            vb::Write_All_Bytes(std::wstring(Pgm_Fdr) + L"\\" + vb::From_Utf8(f.name), f.bytes);
        vbe::sim::Register_Inproc(lib, &Addin::Get_Cls_Obj);
        Register(lib);
        vbe::sim::Load_Registered(*s.vbe->Addins());
    }
}

Play::~Play() {
    // Whatever the run left, the next harness starts from a quiet machine (the module state goes
    // with `fresh`, once the session is gone).
    vbe::sim::Register_Inproc(L"", nullptr);
    forms::Set_Modal_Answer(nullptr);
    forms::Set_Popup_Answer(nullptr);
}

bool Play::Run(const std::wstring& line) {
    script += line + L"\n";
    s.Run_Line(line);
    return Failure_Report().empty();
}

std::wstring Play::Failure_Report() const {
    for (const auto& b : win32::sim::Shown_Boxes())
        if (b.caption.find(L"システム障害") != std::wstring::npos) return b.text;
    return {};
}

void Play::Check_Clean(const std::string& what) const {
    const std::wstring report = Failure_Report();
    Check(report.empty(), what + ": the add-in's failure report\n" + Show(report) + "\nafter the script\n" +
                              vb::To_Utf8(script));
}

std::vector<std::wstring> Play::Bar_Paths() const {
    std::vector<std::wstring> out;
    std::function<void(const vbe::CommandBar&, const std::wstring&)> walk = [&](const vbe::CommandBar& bar,
                                                                              const std::wstring& path) {
        for (const auto& c : bar.Items()) {
            const std::wstring p = path + L"/" + c->Caption();
            if (c->Type() == vbe::msoControlPopup) walk(*c->CommandBar(), p);
            else out.push_back(p);
        }
    };
    for (const auto& b : *s.vbe->CommandBars()) walk(*b, b->Name());
    return out;
}

std::wstring Quoted(const std::wstring& text) {
    std::wstring q = L"\"";
    for (wchar_t c : text) {
        if (c == L'"' || c == L'\\') q += L'\\';
        q += c;
    }
    return q + L"\"";
}

}  // namespace qf
