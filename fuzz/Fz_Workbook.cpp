// Workbook folders: exported modules and the manifest "workbook.txt". Input: the manifest, then each
// module file, separated by NUL bytes; a module's first byte picks its extension. A folder that opens
// is saved whole, opened again in a fresh editor, and must hold the same modules with the same code;
// a save that refuses (text CP932 cannot hold) must leave the files as they were.
#include <map>

#include "fuzz/Fuzz.h"
#include "platform/office/Workbook_Folder.h"
#include "platform/vbe/Vbe.h"
#include "runtime/Vb_Err.h"
#include "runtime/Vb_File.h"

namespace qf {

namespace {

constexpr const wchar_t* Book = L"C:\\Book";
constexpr const wchar_t* Exts[] = {L".bas", L".cls", L".frm", L".doccls"};

// Each module's type and code, by name.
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

std::map<std::wstring, std::pair<int, std::wstring>> Modules(const Opened& o) {
    std::map<std::wstring, std::pair<int, std::wstring>> out;
    auto prj = o.app->VBE()->ActiveVBProject();
    for (const auto& comp : *prj->VBComponents()) {
        auto cm = comp->CodeModule();
        std::wstring code;
        for (long i = 1; i <= cm->CountOfLines(); ++i) code += cm->Line(i) + L"\n";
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

}  // namespace

void Fz_Workbook(std::string_view data) {
    if (vb::Fso::FolderExists(Book)) vb::Fso::DeleteFolder(Book);
    vb::Fso::CreateFolder(Book);
    auto parts = Split_Nul(data, 9);
    if (!parts[0].empty()) vb::Write_All_Bytes(std::wstring(Book) + L"\\workbook.txt", parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        const std::wstring name = std::wstring(Book) + L"\\M" + std::to_wstring(i) +
                                  Exts[static_cast<unsigned char>(parts[i][0]) % 4];
        vb::Write_All_Bytes(name, parts[i].substr(1));
    }
    // A malformed folder is refused with 1004 "file(line): what".
    Opened wb;
    if (Expect_Err([&] { wb = Open(); }, {1004}) != 0) return;
    const auto before = Modules(wb);
    const auto files = Files();
    long saved = 0;  // files written
    if (Expect_Err([&] { saved = office::Save_Workbook_Folder(wb.wb, true); }, {1004}) != 0) {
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
