// The options dialog's test fixture: default settings with a data folder and an empty phrase file,
// the dialog opened modeless, and the settings image read and written by offset.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "core/Mod_Main_Sta.h"
#include "core/Mod_Main_Ui.h"
#include "core/Mod_Service.h"
#include "core/Mod_SysInf.h"
#include "options/Frm_Option.h"
#include "options/Frm_Option_Tbl.h"
#include "platform/forms/Form_Driver.h"
#include "platform/win32/Win_Dlg.h"
#include "platform/win32/Win_Gdi.h"
#include "runtime/Code_Page.h"
#include "runtime/Vb_File.h"
#include "runtime/Vb_Str.h"
#include "tests/support/addin/Ui_Env.h"

namespace opt_t {

inline constexpr const wchar_t* Dat = L"C:\\Dat";

// The codes option buttons store, button by button.
inline const std::map<std::wstring, std::vector<int>> Opt_Codes = {
    {L"FOp_DspLN", {0, 1, 2}},    {L"FOp_ScrBr", {1, 2, 0}}, {L"FOp_SepCh", {0, 1}},
    {L"FOp_CCpSc", {0, 1}},       {L"FOp_SrcSN", {0, 1}},    {L"FOp_SrcSE", {0, 1}},
    {L"FOp_AScSc", {0, 1, 2, 3}}, {L"FOp_DspSt", {0, 1, 2}},
};

inline long Get_Int(const std::string& img, int ofs, int len) {
    uint32_t u = 0;
    for (int i = len - 1; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(img[ofs + i]);
    return len == 1 ? static_cast<long>(u) : static_cast<int32_t>(u);
}
inline void Put_Int(std::string& img, int ofs, int len, long v) {
    for (int i = 0; i < len; ++i)
        img[ofs + i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
inline void Put_Str(std::string& img, int ofs, int len, const std::wstring& s) {
    for (int i = 0; i < len; ++i) {
        const wchar_t c = i < static_cast<int>(s.size()) ? s[i] : L' ';
        img[ofs + 2 * i] = static_cast<char>(c & 0xFF);
        img[ofs + 2 * i + 1] = static_cast<char>(c >> 8);
    }
}
inline void Put_Sng(std::string& img, int ofs, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put_Int(img, ofs, 4, static_cast<long>(u));
}

// The first offset at which two images differ, -1 when they are the same.
inline long First_Dif(const std::string& a, const std::string& b) {
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return static_cast<long>(i);
    return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

class Opt_Env : public qt::Ui_Env {
protected:
    void SetUp() override {
        Ui_Env::SetUp();
        Mod_Main::MMn_DatFdr = Dat;
        vb::Fso::CreateFolder(Dat);
        Mod_SysInf::MSI_SysFP = std::wstring(Dat) + L"\\VQ-Sys.PMR";
        Mod_SysInf::SysInfB.StaFL = std::wstring(Dat) + L"\\";
        // A field the start-up never wrote holds NULs, which the dialog stores back as blanks.
        Mod_SysInf::SysInfB.OffPt = L"";
        vb::Write_All_Bytes(std::wstring(Dat) + L"\\VQ-Sta.PMR", "");
        Mod_SysInf::Lod_State();
        win32::sim::Clear_Shown();
    }

    static std::string Img() { return Mod_SysInf::Put_SysInf_Img(Mod_SysInf::SysInfA, Mod_SysInf::SysInfB); }
    static void Set_Img(const std::string& img) {
        Mod_SysInf::Get_SysInf_Img(img, Mod_SysInf::SysInfA, Mod_SysInf::SysInfB);
    }

    Frm_Option& Open() {
        auto& f = forms::Instance<Frm_Option>();
        f.Show();
        return f;
    }
    static void Page(Frm_Option& f, int page) { forms::sim::Press(*f.FLx_Menu, std::to_wstring(page)); }
    static forms::Control& Ctl(Frm_Option& f, const Opt_Tbl::Row& r) {
        return forms::sim::Find(f, Opt_Tbl::Ctl_Nam(r));
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> out;
        for (const auto& b : win32::sim::Shown_Boxes())
            if (b.kind == win32::sim::Dlg::Message_Box) out.push_back(b.text);
        return out;
    }
    static size_t Dialogs(win32::sim::Dlg kind) {
        size_t n = 0;
        for (const auto& b : win32::sim::Shown_Boxes()) n += b.kind == kind;
        return n;
    }
    // A message as the system box shows it.
    static std::wstring Msg(const std::wstring& text) { return Mod_Service::Srv_Msg_Txt(text); }
    static std::wstring Bad(const std::wstring& name) { return Msg(name + L"が不正です。   "); }
};

}  // namespace opt_t
