// The text files of the data folder: the phrase list "VQ-Sta.PMR", the keyword file "VQ-KWd.txt" and
// the line-metric file "VQ-LPt.txt", all CP932. Input: one byte choosing the file, then its bytes.
#include <cstdlib>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"

namespace qf {

namespace {

std::vector<std::wstring> Items(const vb::Collection<std::wstring>& c) {
    std::vector<std::wstring> out;
    for (const std::wstring& s : c) out.push_back(s);
    return out;
}

// The phrase list: at most 99 phrases, none holding a CR nor longer than the bound. A list the
// session did not change leaves the file as it is. With a phrase added, a file past the bounds is kept
// as it is; a file written reads back as the list, each phrase without its trailing blanks.
void Phrases(std::string_view bytes) {
    // A file past the bounds or not in its format is told in a message, which is answered; the
    // failure report must not come.
    win32::sim::Clear_Shown();
    win32::sim::Set_Answer_Source([](win32::sim::Dlg kind, const std::wstring&) {
        if (kind == win32::sim::Dlg::Message_Box) win32::sim::Answer_Message_Box(win32::IDOK);
    });
    struct Answers_Off {
        ~Answers_Off() { win32::sim::Set_Answer_Source(nullptr); }
    } off;
    vb::Write_All_Bytes(L"C:\\Data\\VQ-Sta.PMR", bytes);
    Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
    Expect_Err([] { Mod_SysInf::Lod_State(); }, {});
    std::vector<std::wstring> first = Items(Mod_SysInf::StaCol);
    Check(first.size() <= static_cast<size_t>(Mod_SysInf::StaCol_Max), "more than 99 phrases");
    for (const std::wstring& s : first) {
        Check(s.find(L'\r') == std::wstring::npos, "a phrase holds a CR");
        Check(static_cast<long>(s.size()) <= Mod_SysInf::Sta_Max_Len, "a phrase past the bound");
    }
    bool past = false;
    Expect_Err([&] {
        const std::vector<std::wstring> all = Mod_Main::Get_Fil_Lin(L"C:\\Data\\VQ-Sta.PMR");
        past = all.size() > static_cast<size_t>(Mod_SysInf::StaCol_Max);
        for (const std::wstring& s : all)
            past = past || static_cast<long>(s.size()) > Mod_SysInf::Sta_Max_Len;
    }, {});
    Expect_Err([] { Mod_SysInf::Upd_State(); }, {});
    Check(vb::Read_All_Bytes(L"C:\\Data\\VQ-Sta.PMR") == bytes, "a list not changed was written");
    const std::wstring added = L"追加#||||#x";
    if (first.size() < static_cast<size_t>(Mod_SysInf::StaCol_Max)) Mod_SysInf::StaCol.Add(added);
    Expect_Err([] { Mod_SysInf::Upd_State(); }, {});
    const bool kept = vb::Read_All_Bytes(L"C:\\Data\\VQ-Sta.PMR") == bytes;
    for (const auto& b : win32::sim::Shown_Boxes())
        Check(b.caption.find(L"システム障害") == std::wstring::npos, "failure report: " + Show(b.text));
    if (past) Check(kept, "a file past the bounds written over");
    if (kept) return;
    if (first.size() < static_cast<size_t>(Mod_SysInf::StaCol_Max)) first.push_back(added);
    Expect_Err([] { Mod_SysInf::Lod_State(); }, {});
    std::vector<std::wstring> again = Items(Mod_SysInf::StaCol);
    Check(again.size() == first.size(), "phrases lost when saved and loaded");
    for (size_t i = 0; i < first.size() && i < again.size(); ++i)
        Check(again[i] == vb::RTrim(first[i]), "phrase changed when saved and loaded: " + Show(first[i]) + " / " + Show(again[i]));
}

// The keywords: each entry trimmed, not empty, not a comment.
void Keywords(std::string_view bytes) {
    vb::Write_All_Bytes(L"C:\\Data\\VQ-KWd.txt", bytes);
    Expect_Err([] { Mod_Main::Main_Init(); }, {});
    for (auto& dic : Mod_Main::MMn_KWdDic)
        dic.For_Each([](std::wstring_view key, const std::wstring&) {
            const std::wstring k(key);
            Check(!k.empty() && k == vb::Trim(k) && k[0] != L'/', "keyword kept as read: " + Show(k));
        });
}

// The line metrics: corrections stay in their range, and the start-up measures without an error.
void Metrics(std::string_view bytes) {
    vb::Write_All_Bytes(L"C:\\Data\\VQ-LPt.txt", bytes);
    Mod_SysInf::SysInfA.FntNm2 = L"ＭＳ ゴシック";
    Mod_SysInf::SysInfA.FntSz2 = 10;
    Mod_SysInf::SysInfA.FntNm1 = L"MIGU 1C";
    Mod_SysInf::SysInfA.FntSz1 = 10.5f;
    Mod_Main::Drw_Cor cor;
    Expect_Err([&] { cor = Mod_Main::Get_Drw_Cor(); }, {});
    Check(std::labs(cor.T) <= 999 && std::labs(cor.C) <= 999, "correction out of range");
    forms::Form frm(L"Frm_Fuzz");
    Expect_Err([&] { Mod_Main::Set_Drw_Inf(frm); }, {});
    vb::Fso::DeleteFile(L"C:\\Data\\VQ-LPt.txt");
}

}  // namespace

void Fz_Text_Files(std::string_view data) {
    if (data.empty()) return;
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
    switch (static_cast<unsigned char>(data[0]) % 3) {
        case 0: Phrases(data.substr(1)); break;
        case 1: Keywords(data.substr(1)); break;
        default: Metrics(data.substr(1)); break;
    }
}

}  // namespace qf
