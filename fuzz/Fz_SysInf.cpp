// The settings image "VQ-SysInf.PMR". Input: one mode byte, then the image. Mode 0 loads the bytes as
// the file from the data folder (any size); any other mode reads them (cut or padded to the image
// size) in memory. Either way the values end in their ranges, the add-in's start-up measures its
// fonts without an error, and writing the records and reading them back changes nothing.
#include <cmath>

#include "core/Mod_Main.h"
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "platform/forms/Form.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_File.h"

namespace qf {

namespace {

void Chk_Rng(const Mod_SysInf::Sys_Inf_A& a) {
    for (Mod_SysInf::Single s : {a.FntSz0, a.FntSz1, a.FntSz2})
        Check(s >= 1 && s <= 409, "font size out of range");
    for (Mod_SysInf::Single s :
         {a.ChtTop, a.ChtLft, a.ChtWid, a.ChtHgt, a.SrcTop, a.LstWid, a.InsHgt, a.ValCW2, a.SnpCW})
        Check(std::isfinite(s) && std::fabs(s) <= 1e6f, "window geometry out of range");
    for (Mod_SysInf::Single s : {a.ChtSpl, a.LstSpl, a.ExpSpl, a.ValSpl, a.InfSpl})  // InsSpl defaults to 0
        Check(s >= 10 && s <= 90, "splitter out of range");
    Check(a.FTime >= 0 && a.FTime <= 21474835, "focus-timer step out of range");
}

// The start-up step that turns the font settings into line metrics.
void Chk_Startup() {
    forms::Form frm(L"Frm_Fuzz");
    Expect_Err([&] { Mod_Main::Set_Drw_Inf(frm); }, {});
}

}  // namespace

void Fz_SysInf(std::string_view data) {
    if (data.empty()) return;
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
    const std::string_view body = data.substr(1);
    if (data[0] == 0) {
        const std::wstring fp = L"C:\\Data\\VQ-Sys.PMR";
        vb::Write_All_Bytes(fp, body);
        const bool odd = body.size() != Mod_SysInf::SysInf_Len;
        win32::sim::Clear_Shown();
        // Every message of the load is answered as the user would (a file of the right length may still
        // hold a path that cannot be used).
        win32::sim::Set_Answer_Source([](win32::sim::Dlg kind, const std::wstring&) {
            if (kind == win32::sim::Dlg::Message_Box) win32::sim::Answer_Message_Box(win32::IDOK);
        });
        Expect_Err([] { Mod_SysInf::Lod_SysInf(); }, {});
        win32::sim::Set_Answer_Source(nullptr);
        // A file of the right length may still hold a path that cannot be used: its one message names
        // the settings that went back to their defaults.
        const auto boxes = win32::sim::Shown_Boxes();
        const bool path_msg = !odd && boxes.size() == 1 &&
                              boxes[0].text.find(L"システム情報ファイルの次の設定は使用できないため") != std::wstring::npos;
        Check(boxes.size() == (odd ? 1u : 0u) || path_msg, "the user is told once of an unusable file");
        if (odd) {
            std::wstring bak;
            for (const std::wstring& f : vb::Fso::Files(L"C:\\Data"))
                if (f.size() > 4 && f.compare(f.size() - 4, 4, L".bak") == 0) bak = L"C:\\Data\\" + f;
            Check(!bak.empty() && vb::Read_All_Bytes(bak) == body, "the unusable file is not kept whole");
            vb::Fso::DeleteFile(bak);
        }
        Check(vb::Fso::FileSize(fp) == static_cast<int64_t>(Mod_SysInf::SysInf_Len),
              "no usable settings file afterwards");
    } else {
        std::string img(body.substr(0, Mod_SysInf::SysInf_Len));
        img.resize(Mod_SysInf::SysInf_Len, '\0');
        Expect_Err([&] { Mod_SysInf::Rea_SysInf_Img(img, Mod_SysInf::SysInfA, Mod_SysInf::SysInfB); }, {});
    }
    Chk_Rng(Mod_SysInf::SysInfA);
    Chk_Startup();
    // Written and read again, the records stay as they are.
    const std::string once = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    Mod_SysInf::Sys_Inf_A a;
    Mod_SysInf::Sys_Inf_B b;
    Mod_SysInf::Rea_SysInf_Img(once, a, b);
    Check(Mod_SysInf::Put_SysInf_Img(a, b) == once, "settings change when written and read back");
}

}  // namespace qf
