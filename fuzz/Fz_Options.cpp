// The options dialog on a settings image. Input: the image (cut or padded to its size), read as the
// start-up reads it. The dialog opens on it and applies without an error; what it refuses (a number
// outside its field's bounds) is told in a message and leaves the settings as they were; what it
// applies, it applies again unchanged.
#include "core/Mod_Main_Sta.h"
#include "core/Mod_SysInf.h"
#include "fuzz/Fuzz.h"
#include "options/Frm_Option.h"
#include "platform/win32/Win_Dlg.h"
#include "runtime/Vb_File.h"

namespace qf {

namespace {

// Opens the dialog and presses 設定; true when it applied and closed.
bool Opt_Apply() {
    auto& f = forms::Instance<Frm_Option>();
    Expect_Err([&] { f.Show(); }, {});
    Check(f.Loaded(), "the dialog does not open");
    for (int page = 1; page <= 16; ++page) Expect_Err([&] { f.Prt_Opt_Pag(page); }, {});
    Expect_Err([&] { f.FBt_Update_Click(); }, {});
    if (!f.Loaded()) return true;
    Expect_Err([&] { f.FBt_Cancel_Click(); }, {});
    Check(!f.Loaded(), "the dialog does not close");
    return false;
}

}  // namespace

void Fz_Options(std::string_view data) {
    const Fresh_After fresh;  // the dialog and its windows go with the input
    Mod_Main::MMn_DatFdr = L"C:\\Data";
    if (!vb::Fso::FolderExists(L"C:\\Data")) vb::Fso::CreateFolder(L"C:\\Data");
    vb::Write_All_Bytes(L"C:\\Data\\VQ-Sta.PMR", "");
    Mod_SysInf::MSI_SysFP = L"C:\\Data\\VQ-Sys.PMR";
    std::string img(data.substr(0, Mod_SysInf::SysInf_Len));
    img.resize(Mod_SysInf::SysInf_Len, '\0');
    Expect_Err([&] { Mod_SysInf::Rea_SysInf_Img(img, Mod_SysInf::SysInfA, Mod_SysInf::SysInfB); }, {});
    Mod_SysInf::SysInfB.StaFL = L"C:\\Data\\";
    Expect_Err([] { Mod_SysInf::Lod_State(); }, {});
    // Messages about the fields are answered; the failure report must not come.
    win32::sim::Clear_Shown();
    win32::sim::Set_Answer_Source([](win32::sim::Dlg kind, const std::wstring&) {
        if (kind == win32::sim::Dlg::Message_Box) win32::sim::Answer_Message_Box(win32::IDOK);
    });
    const std::string before = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    const bool applied = Opt_Apply();
    std::string once = Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    if (!applied)
        Check(once == before, "a refused apply changed the settings");
    else
        Check(Opt_Apply() && Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB) == once,
              "applied settings change when applied again");
    win32::sim::Set_Answer_Source(nullptr);
    for (const auto& b : win32::sim::Shown_Boxes())
        Check(b.caption.find(L"システム障害") == std::wstring::npos, "failure report: " + Show(b.text));
}

}  // namespace qf
