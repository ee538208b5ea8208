// Workbook folders: exported modules and the manifest "workbook.txt". Input: the manifest, then each
// module file, separated by NUL bytes; a module's first byte picks its extension. A folder that opens
// is saved whole, opened again in a fresh editor, and must hold the same modules with the same code;
// a save that refuses (text CP932 cannot hold) must leave the files as they were.
#include <functional>
#include <map>

#include "fuzz/Fuzz.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "platform/vbe/Vbe_Sim.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace qf {

namespace {

constexpr const wchar_t* Book = L"C:\\Book";
constexpr const wchar_t* Exts[] = {L".bas", L".cls", L".frm", L".doccls"};

// An editor with the folder open.
struct Opened {
    std::shared_ptr<office::Application> app;
    std::shared_ptr<office::Workbook> wb;
};

Opened Open() {
    Opened o;
    o.app = office::Application::Create(vbe::VBE::Create());
    o.wb = office::Open_Workbook_Folder(o.app, Book);
    return o;
}

// Each module's type and code, by name; read through the driver, which reaches the modules of a
// project locked for viewing too (its VBComponents raises 50289, as the editor's does).
std::map<std::wstring, std::pair<int, std::wstring>> Modules(const Opened& o) {
    std::map<std::wstring, std::pair<int, std::wstring>> out;
    auto prj = o.app->VBE()->ActiveVBProject();
    for (const auto& comp : *vbe::sim::Components(*prj)) {
        auto cm = comp->CodeModule();
        std::wstring code;
        for (long i = 1; i <= cm->CountOfLines(); ++i) (code += cm->Line(i)) += L"\n";
        out[comp->Name()] = {static_cast<int>(comp->Type()), code};
    }
    return out;
}

// Every file of the folder and its bytes.
std::map<std::wstring, std::string> Files() {
    std::map<std::wstring, std::string> out;
    for (const std::wstring& f : vb::Fso::Files(Book)) out[f] = vb::Read_All_Bytes(std::wstring(Book) + L"\\" + f);
    return out;
}

// Runs the step; the description of a runtime error it raises goes to `why` before the error goes on.
void Described(const std::function<void()>& step, std::wstring& why) {
    try {
        step();
    } catch (const vb::Vb_Error& e) {
        why = e.Description;
        throw;
    }
}

// Whether an error's text starts with the file it concerns: "file(line): " or "file: " (the folder's
// own name for what concerns the folder). The manifest is always named with its line. A save may
// name the module instead, by the name its file gives it.
bool Names_A_File(const std::wstring& why, const std::vector<std::wstring>& names, bool saving) {
    auto named = [&](const std::wstring& who, bool line) {
        if (why.rfind(who, 0) != 0 || why.size() <= who.size()) return false;
        const wchar_t next = why[who.size()];
        return next == L'(' || (!line && next == L':');
    };
    // The folder, or the workbook in it ("C:\\Book\\Book.xlsm: the workbook is open already").
    if (why.rfind(std::wstring(Book) + L"\\", 0) == 0 || named(Book, false)) return true;
    for (const std::wstring& n : names)
        if (named(n, n == L"workbook.txt") || named(std::wstring(Book) + L"\\" + n, false)) return true;
    if (saving) {
        const size_t end = why.find_first_of(L"(:");
        return end != std::wstring::npos && end > 0 && why.find(L' ') > end;  // a module's name, then its line or ":"
    }
    return false;
}

}  // namespace

void Fz_Workbook(std::string_view data) {
    const Fresh_After fresh;  // the editors and their windows go with the input
    if (vb::Fso::FolderExists(Book)) vb::Fso::DeleteFolder(Book);
    vb::Fso::CreateFolder(Book);
    auto parts = Split_Nul(data, 9);
    std::vector<std::wstring> names;  // the files written
    if (!parts[0].empty()) {
        vb::Write_All_Bytes(std::wstring(Book) + L"\\workbook.txt", parts[0]);
        names.push_back(L"workbook.txt");
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        names.push_back(L"M" + std::to_wstring(i) + Exts[static_cast<unsigned char>(parts[i][0]) % 4]);
        vb::Write_All_Bytes(std::wstring(Book) + L"\\" + names.back(), parts[i].substr(1));
    }
    // A malformed folder is refused with 1004 "file(line): what" (the manifest always with its line).
    Opened wb;
    std::wstring why;
    if (Expect_Err([&] { Described([&] { wb = Open(); }, why); }, {1004}) != 0) {
        Check(Names_A_File(why, names, false), "an error that names no file of the folder: " + Show(why));
        return;
    }
    const auto before = Modules(wb);
    const auto files = Files();
    long saved = 0;  // files written
    if (Expect_Err([&] { Described([&] { saved = office::Save_Workbook_Folder(wb.wb, true); }, why); }, {1004}) != 0) {
        Check(Names_A_File(why, names, true), "a refused save that names no file or module: " + Show(why));
        Check(Files() == files, "a refused save changed the folder");
        return;
    }
    // Nothing was edited: every module is written back byte for byte (odd bytes, line ends, names).
    Check(Files() == files, "saving every module unedited changed a file");
    Opened again;
    Expect_Err([&] { again = Open(); }, {});
    const auto after = Modules(again);
    for (const auto& [name, m] : before) {
        auto it = after.find(name);
        Check(it != after.end(), "module lost on save and reopen: " + Show(name));
        Check(it->second.first == m.first, "module changed its type: " + Show(name));
        Check(it->second.second == m.second, "code of " + Show(name) + " changed on save and reopen:\n" +
                                                 Show(m.second) + "\n---\n" + Show(it->second.second));
    }
    Check(after.size() == before.size(), "modules appeared on save and reopen");
}

}  // namespace qf
